/*
 * Maps each of the ten ratio slots to its numerator and denominator analyte columns, and chooses
 * the time-zero abscissa from the settings.
 */
#include "reduction/ReductionMath.h"

namespace zelkor::reduction {

SlotColumns slotColumns(const AnalysisArea& an, int k) {
    switch (k) {
        case 1:
            return {an.idxPb206, an.idxU238};
        case 2:
            return {an.idxPb207, an.idxU235};
        case 3:
            return {an.idxPb208, an.idxTh232};
        case 4:
            return {an.idxTh232, an.idxU238};
        case 5:
            return {an.idxPb207, an.idxPb206};
        default: {
            const int m = k - 5;
            // The user slots take consecutive entries: slot 6 reads entries 0 and 1, slot 7
            // entries 2 and 3, up to slot 10 with 8 and 9.
            return {an.ratioAnalyteIndex(2 * m - 2), an.ratioAnalyteIndex(2 * m - 1)};
        }
    }
}

bool timeZero(const SettingsArea& set, const SelectionArea& sel, double& x0) {
    // x0 is written only when true is returned.
    if (set.setTzero.equals(0)) {
        x0 = strictNumber(sel.sigStart);
    } else if (set.setTzero.equals(1)) {
        x0 = sel.beamStart;
    } else if (set.setTzero.equals(2)) {
        x0 = sel.beamStart + strictNumber(set.setDelay);
    } else {
        return false;
    }
    return true;
}

}  // namespace zelkor::reduction
