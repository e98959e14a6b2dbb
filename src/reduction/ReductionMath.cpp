#include "reduction/ReductionMath.h"

namespace zelkor::reduction {

SlotColumns slotColumns(const Store& s, int k) {
    switch (k) {
        case 1:
            return {s.idxPb206, s.idxU238};
        case 2:
            return {s.idxPb207, s.idxU235};
        case 3:
            return {s.idxPb208, s.idxTh232};
        case 4:
            return {s.idxTh232, s.idxU238};
        case 5:
            return {s.idxPb207, s.idxPb206};
        default: {
            const int m = k - 5;
            return {s.ratioAnalyteIndex(2 * m - 2), s.ratioAnalyteIndex(2 * m - 1)};
        }
    }
}

bool timeZero(const Store& s, double& x0) {
    if (s.setTzero.equals(0)) {
        x0 = strictNumber(s.sigStart);
    } else if (s.setTzero.equals(1)) {
        x0 = s.beamStart;
    } else if (s.setTzero.equals(2)) {
        x0 = s.beamStart + strictNumber(s.setDelay);
    } else {
        return false;
    }
    return true;
}

}  // namespace zelkor::reduction
