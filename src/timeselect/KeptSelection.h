#pragma once

// What a change of the selection writes before the reduction has judged it: the selection with its
// press positions, counts, Signal ON and marked slice, the blank statistics a placement computes
// for the signal-start search, and the labels of the bounds above and beside the plots. A change
// that the reduction refuses is undone from it wholly, so that the window, a rerun and every output
// (summary line, copied line, saved row) keep the selection that was reduced.

#include <string>
#include <vector>

#include "core/Limits.h"
#include "core/Store.h"
#include "runtime/VbArray.h"

namespace zelkor::timeselect {

class frm2_UP;

class KeptSelection {
public:
    KeptSelection(const Store& s, frm2_UP& w);
    void restore(Store& s, frm2_UP& w) const;

private:
    struct LabelState {
        std::string caption;
        float left;
        bool visible;
    };
    SelectionArea m_selection;
    int m_corrStage;
    VbArray<double, limits::analytes> m_blkMean, m_blkSD;
    VbArray<int, limits::analytes> m_minSlice, m_maxSlice;
    std::vector<LabelState> m_labels;
};

}  // namespace zelkor::timeselect
