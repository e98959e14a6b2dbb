#pragma once

// Selection refinement.

#include "core/Limits.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct RefinementArea {
    VbArray<double, limits::slices> bzzValues, bzzSorted68, bzzCdf68, bzzSorted75, bzzCdf75;
    double cdfT = 0, bzzStat68 = 0, bzzStat75 = 0, bzzTerm = 0, bzzRange = 0;
    double bzzStart = 0, bzzEnd = 0, bzzBest = 0, bzzRef68 = 0, bzzRef75 = 0;
    bool bzzPending = false, bzzApply = false;
};

}  // namespace zelkor
