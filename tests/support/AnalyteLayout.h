#pragma once

// The analyte layout of the synthetic analyses and sequences: columns 1 238U, 2 235U, 3 232Th,
// 4 208Pb, 5 207Pb, 6 206Pb, 7 204Pb.

#include "core/Store.h"

namespace zelkor::test {

inline const char* const sevenAnalyteNames[] = {"",      "238U",  "235U",  "232Th",
                                                "208Pb", "207Pb", "206Pb", "204Pb"};

inline void sevenAnalytes(Store& s) {
    s.nAnalytes = 7;
    s.idxU238 = 1;
    s.idxU235 = 2;
    s.idxTh232 = 3;
    s.idxPb208 = 4;
    s.idxPb207 = 5;
    s.idxPb206 = 6;
    s.idxPb204 = 7;
    for (int k = 1; k <= 7; ++k) s.analyteName(k) = sevenAnalyteNames[k];
}

}  // namespace zelkor::test
