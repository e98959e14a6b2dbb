#pragma once

// Selection refinement.
//
// Written by timeselect/ (SelectionRefinement; mouse selection and opening a file drop a pending
// refinement).

namespace zelkor {

struct RefinementArea {
    double bzzStat68 = 0, bzzStat75 = 0, bzzRange = 0;
    double bzzStart = 0, bzzEnd = 0, bzzBest = 0, bzzRef68 = 0, bzzRef75 = 0;
    bool bzzPending = false;  // a proposal of the refinement search waits to be accepted
};

}  // namespace zelkor
