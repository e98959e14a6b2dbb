#pragma once

// Selection refinement.
//
// Written by timeselect/ (SelectionRefinement) and core/Store (Clear_Data).

#include "core/Limits.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct RefinementArea {
    VbArray<double, limits::slices> bzzValues, bzzSorted68, bzzCdf68, bzzSorted75, bzzCdf75;
    double bzzStat68 = 0, bzzStat75 = 0, bzzRange = 0;
    double bzzStart = 0, bzzEnd = 0, bzzBest = 0, bzzRef68 = 0, bzzRef75 = 0;
    bool bzzPending = false, bzzApply = false;
};

}  // namespace zelkor
