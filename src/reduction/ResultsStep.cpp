#include "reduction/ResultsStep.h"

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "reduction/Ages.h"
#include "reduction/CorrectionSwitches.h"
#include "reduction/FractionationCorrection.h"
#include "reduction/RatioLabels.h"
#include "reduction/RatioStats.h"
#include "reduction/ReductionMath.h"
#include "reduction/ReductionSteps.h"

namespace zelkor::reduction {

Value tzeroBandSigma(const ResultsArea& res, int k) {
    // The band's half-width is a 95 % interval; every error the program adds, weighs or prints
    // as a standard error is one sigma, as the median's is: the half-width over its Student t.
    const Value& ci = res.tzeroCIpct(k);
    if (!ci.isNumber()) return ci;
    if (ci.number() == 0.0) return 0.0;
    if (!(res.tzeroT(k) > 0.0)) return std::string(notComputable);
    return ci.number() / res.tzeroT(k);
}

bool commonLeadComputed(const ResultsArea& res) {
    return res.comPb6Pct.isNumber() || res.comPb7Pct.isNumber() || res.comPb8Pct.isNumber();
}

void adoptRatios(const SettingsArea& set, ResultsArea& res) {
    for (int k = 1; k <= 10; ++k) {
        const double method = strictNumber(set.setUserAver(k));
        if (method == 1.0) {
            res.adoptedValue(k) = res.romaVal(k);
            res.adoptedErr(k) = res.romaRSE(k);
        } else if (method == 2.0) {
            res.adoptedValue(k) = res.meanRej(k);
            res.adoptedErr(k) = rseRejReported(res, k);
        } else if (method == 3.0) {
            res.adoptedValue(k) = res.medorVal(k);
            res.adoptedErr(k) = res.medorRSE(k);
        } else if (method == 4.0) {
            res.adoptedValue(k) = res.tzeroVal(k);
            const double errForm = strictNumber(set.setTzerEr);
            if (errForm == 0.0)
                res.adoptedErr(k) = res.tzeroRSE(k);
            else if (errForm == 1.0)
                res.adoptedErr(k) = tzeroBandSigma(res, k);
        }
    }
}

void writeResults(Store& s, ResultView& v) {
    v.lblRemark.Caption = "  " + s.mstMatrix(mst::remark, s.curRow).toText() + "  ";
    reduction::adoptRatios(s, s);
    // Until the common-lead correction has run on these count rates, the adopted ratios are the
    // measured ones.
    if (s.corrStage != 2) {
        for (int k = 1; k <= 10; ++k) {
            s.measuredValue(k) = s.adoptedValue(k);
            s.measuredErr(k) = s.adoptedErr(k);
        }
    }
    if (s.edition == 1) showCorrectionSwitches(s, s, s, v);
    showCommonLeadShares(s, s, s, v);
    placeSelectionMarkers(s, s, v);
    writeRatioLabels(s, s, s, v);
    // The grid's Mean/Tzero column and the end/start ratio, which the labels do not show.
    computeDownHoleIndicators(s, s, s);
    showNegativeIntercept(s, s, v);

    // Corrected ratios, ages and discordance exist only once the sequence's drift correction
    // has been accepted.
    if (s.mstPhase == 3) {
        reduction::correctRatiosForFractionation(s);
        showUncertaintyShares(s, s, v);
        reduction::computeAges(s, s, s, s.corrStage);
        showQualityIndicators(s, s, s, v);
    }

    // First pass after fresh count rates: correct them for mercury and common lead and
    // repeat the later steps on the corrected rates. The correction sets corrStage to 2 first, so
    // the nested chain does not come back here.
    if (s.corrStage == 1) {
        runStep(Step::hgCommonLeadCorrection, s, v);
        runStepsAfterBlankCorrection(s, v);
        // The correction rested on a 204 signal that comes out below 0 over the slices the outlier
        // test kept: the window refuses it for this analysis and its row says so, so no figure may
        // carry it. The analysis is reduced again from fresh count rates without it.
        if (!s.leadRefused && commonLeadComputed(s) && pb204Negative(s, s)) {
            s.leadRefused = true;
            s.corrStage = 1;
            runStep(Step::blankCorrection, s, v);
            runStepsAfterBlankCorrection(s, v);
            return;
        }
        runStep(Step::resultsGrid, s, v);
    }
}

}  // namespace zelkor::reduction
