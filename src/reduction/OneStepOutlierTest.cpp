#include <cmath>

#include "reduction/OutlierTests.h"
#include "reduction/ReductionMath.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

int testedMethod(const SettingsArea& set, int k) {
    const Value* switches[] = {nullptr,        &set.setOL_68,  &set.setOL_75,
                               &set.setOL_082, &set.setOL_382, &set.setOL_76};
    if (!switches[k]->equals(1)) return 0;
    for (int m = 1; m <= 4; ++m)
        if (set.setUserAver(k).equals(m)) return m;
    return 0;
}

void oneStepOutlierTest(const SettingsArea& set, const AnalysisArea& an, SelectionArea& sel,
                        const ResultsArea& res, double kSD) {
    for (int i = 1; i <= an.nSlices; ++i) sel.rejFlag(i) = 0;
    for (int i = 1; i <= an.nSlices; ++i) sel.grubbsFlag(i) = 0;
    const long nSig = whole(sel.nSigSlices);
    sel.nSigAccepted = static_cast<int>(nSig);
    sel.nOutliers = 0;
    if (nSig < 3) return;

    int method[6] = {};
    for (int k = 1; k <= 5; ++k) method[k] = testedMethod(set, k);

    const long first = whole(sel.sigStart), last = whole(sel.sigEnd);
    for (long i = first; i <= last; ++i) {
        // A later slot overwrites an earlier one: a slice keeps the highest flagging slot.
        for (int k = 1; k <= 5; ++k) {
            double d = 0, sd = 0;
            // A slice without a ratio in the slot has nothing to test there.
            if (method[k] == 0 || !hasRatio(res, i, k)) continue;
            if (method[k] == 4) {
                d = std::fabs(res.sliceRatio(i, k) - lineAt(res, k, static_cast<double>(i)));
                sd = res.regSE(k);
            } else {
                d = std::fabs(res.sliceRatio(i, k) - res.amorMean(k));
                sd = res.amorSD(k);
            }
            if (d > kSD * sd) sel.grubbsFlag(i) = k;
        }
    }
    for (long i = first; i <= last; ++i)
        if (sel.grubbsFlag(i) > 0) sel.nOutliers += 1;
    if (set.rejup.equals(1)) {
        sel.nSigAccepted = static_cast<int>(nSig - sel.nOutliers);
        for (long i = first; i <= last; ++i)
            if (sel.grubbsFlag(i) > 0) sel.rejFlag(i) = sel.grubbsFlag(i);
    }
}

void noOutlierTest(const AnalysisArea& an, SelectionArea& sel) {
    // Rejections of an earlier run go with its marks: without a test every slice is in use.
    for (int i = 1; i <= an.nSlices; ++i) sel.rejFlag(i) = 0;
    for (int i = 1; i <= an.nSlices; ++i) sel.grubbsFlag(i) = 0;
    sel.nOutliers = 0;
    sel.nSigAccepted = static_cast<int>(whole(sel.nSigSlices));
}

}  // namespace zelkor::reduction
