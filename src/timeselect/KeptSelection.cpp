/*
 * Snapshots the Store's selection, corrStage, blank statistics and slice limits, plus the caption,
 * position and visibility of eleven window labels, and writes all of them back on restore.
 */
#include "timeselect/KeptSelection.h"

#include <array>

#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

namespace {

// The labels a press rule or a placement writes.
std::array<forms::Label*, 11> selectionLabels(frm2_UP& w) {
    // The order of this list is what pairs each kept label state with its label in restore.
    return {&w.lblLow,      &w.lblUpp,    &w.lblSec1,   &w.lblSec2,  &w.lblMeasSel, &w.lblBLKshow,
            &w.lblBLKtolig, &w.lblSecBL1, &w.lblSecBL2, &w.lblLowBL, &w.lblUppBL};
}

}  // namespace

KeptSelection::KeptSelection(const Store& s, frm2_UP& w)
    : m_selection(s),
      m_corrStage(s.corrStage),
      m_blkMean(s.blkMean),
      m_blkSD(s.blkSD),
      m_minSlice(s.minSlice),
      m_maxSlice(s.maxSlice) {
    for (forms::Label* l : selectionLabels(w))
        m_labels.push_back({l->Caption, l->Left, l->Visible});
}

void KeptSelection::restore(Store& s, frm2_UP& w) const {
    // Assigning through the SelectionArea base overwrites only that part of the Store.
    static_cast<SelectionArea&>(s) = m_selection;
    s.corrStage = m_corrStage;
    s.blkMean = m_blkMean;
    s.blkSD = m_blkSD;
    s.minSlice = m_minSlice;
    s.maxSlice = m_maxSlice;
    std::size_t k = 0;
    for (forms::Label* l : selectionLabels(w)) {
        const LabelState& kept = m_labels[k++];
        l->Caption = kept.caption;
        l->Left = kept.left;
        l->Visible = kept.visible;
    }
}

}  // namespace zelkor::timeselect
