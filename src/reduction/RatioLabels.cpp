/*
 * Formats and derives the figures of the small ratio table on the view from results already held
 * in ResultsArea. ratioCaption builds the "value ± per cent" captions that writeRatioLabels puts
 * on the mean, median and time-zero labels of slots 1 to 5. computeDownHoleIndicators fills
 * tableMeanText and endStartRatio from the slice ratios and the rejection flags.
 * negativeInterceptAdopted decides whether showNegativeIntercept shows its warning label.
 */
#include "reduction/RatioLabels.h"

#include <cmath>

#include "core/Store.h"
#include "reduction/RatioStats.h"
#include "reduction/ReductionMath.h"
#include "reduction/ResultView.h"
#include "reduction/ResultsStep.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

// Rounds each part before formatting, so 2.345 per cent appears as 2.3 whatever decimals the value
// takes.
std::string ratioCaption(double value, int decimals, double uncertaintyPct) {
    return vb::generalNumber(vb::Round(value, decimals)) + "  \u00B1 " +
           vb::generalNumber(vb::Round(uncertaintyPct, 1));
}

std::string ratioCaption(double value, int decimals, const Value& uncertaintyPct) {
    // Only non-empty text that does not parse as a number takes this branch; a numeric
    // uncertainty, text or not, goes through strictNumber.
    if (isNotComputable(uncertaintyPct))
        // An uncertainty that could not be computed is stored as "n. c." and shown as "n.c.".
        return vb::generalNumber(vb::Round(value, decimals)) + "  \u00B1 n.c.";
    return ratioCaption(value, decimals, strictNumber(uncertaintyPct));
}

void computeDownHoleIndicators(const ProgramArea& prog, const SelectionArea& sel,
                               ResultsArea& res) {
    // These casts cut a fractional bound toward zero; they do not round halves to even as whole()
    // does.
    const long first = static_cast<long>(strictNumber(sel.sigStart)),
               last = static_cast<long>(strictNumber(sel.sigEnd));

    // Any edition other than 1 or 4 leaves tableMeanText as it was. Edition 1 writes nothing for a
    // slot whose mean or intercept is exactly 0.
    if (prog.edition == 1) {
        for (int k = 1; k <= 5; ++k)
            if (res.meanRej(k) != 0.0 && res.tzeroVal(k) != 0.0)
                res.tableMeanText(k) =
                    vb::generalNumber(vb::Round(res.meanRej(k) / res.tzeroVal(k), 2));
    } else if (prog.edition == 4) {
        // The solution edition compares the first half of the signal with the second; the
        // middle slice counts in both.
        const long half = static_cast<long>(std::floor(first + strictNumber(sel.nSigSlices) / 2.0));
        // With first = 10 and nSigSlices = 9 (last = 18), half = floor(14.5) = 14, so 10..14 and
        // 14..18 each average 5 slices.
        for (int k = 1; k <= 5; ++k) {
            double sum1 = 0.0, sum2 = 0.0;
            for (long i = first; i <= half; ++i) sum1 += res.sliceRatio(i, k);
            for (long i = half; i <= last; ++i) sum2 += res.sliceRatio(i, k);
            const double m1 = checked::div(sum1, static_cast<double>(half - first + 1));
            const double m2 = checked::div(sum2, static_cast<double>(last - half + 1));
            res.tableMeanText(k) = vb::generalNumber(vb::Round(checked::div(m1, m2), 2));
        }
    }

    // Sums, not means, of the accepted slices of each end: an unequal number of accepted slices
    // shows in the ratio. With an odd count the two ends share the middle slice.
    const long m = static_cast<long>(std::floor((last - first) / 2.0));
    // With first = 10 and last = 18, m = 4 and the ends are 10..14 and 14..18. With last = 19, m =
    // floor(4.5) = 4 and the ends are 10..14 and 15..19.
    double startSum = 0.0, endSum = 0.0;
    for (long i = first; i <= first + m; ++i)
        if (sel.rejFlag(i) < 1) startSum += res.sliceRatio(i, 1);
    for (long i = last - m; i <= last; ++i)
        if (sel.rejFlag(i) < 1) endSum += res.sliceRatio(i, 1);
    // Only slot 1 (206Pb over 238U) enters this ratio. Rejected slices add nothing to either sum.
    res.endStartRatio = vb::Round(checked::div(endSum, startSum), 2);
}

bool negativeInterceptAdopted(const SettingsArea& set, const ResultsArea& res) {
    // Slot 4 is never checked, so its negative intercept never raises the warning.
    for (int k : {1, 2, 3, 5})
        if (res.tzeroVal(k) < 0.0 && strictNumber(set.setUserAver(k)) == 4.0) return true;
    return false;
}

void writeRatioLabels(const SettingsArea& set, const AnalysisArea& an, const ResultsArea& res,
                      ResultView& v) {
    // A row whose isotopes the file lacks keeps its captions.
    auto rowOn = [&](int k) {
        // An index of 0 marks an absent analyte. Slot 5 and any other slot count as always
        // present.
        switch (k) {
            case 1:
                return an.idxU238 != 0;
            case 2:
                return an.idxU235 != 0;
            case 3:
                return an.idxTh232 != 0 && an.idxPb208 != 0;
            case 4:
                return an.idxTh232 != 0 && an.idxU238 != 0;
            default:
                return true;
        }
    };
    auto decimals = [&](int k) {
        return static_cast<int>(checked::toInt16(strictNumber(set.setDec(k))));
    };

    for (int k = 1; k <= 5; ++k) {
        if (!rowOn(k)) continue;
        // Any setting other than 1 shows the mean with rejection, whose uncertainty reads "n.c."
        // when that mean is 0 or below.
        if (strictNumber(set.setUserAver(k)) == 1.0)
            v.lblMean(k).Caption =
                reduction::ratioCaption(res.romaVal(k), decimals(k), res.romaRSE(k));
        else
            v.lblMean(k).Caption = reduction::ratioCaption(res.meanRej(k), decimals(k),
                                                           reduction::rseRejReported(res, k));
        // The median caption does not depend on the chosen average.
        v.lblMedi(k).Caption =
            reduction::ratioCaption(res.medorVal(k), decimals(k), res.medorRSE(k));
        // A setting of 1 takes the band sigma, which may be text; any other value takes the stored
        // intercept RSE.
        const Value tzeroErr = strictNumber(set.setTzerEr) == 1.0
                                   ? reduction::tzeroBandSigma(res, k)
                                   : Value(res.tzeroRSE(k));
        v.lblTz(k).Caption = reduction::ratioCaption(res.tzeroVal(k), decimals(k), tzeroErr);
    }
}

void showNegativeIntercept(const SettingsArea& set, const ResultsArea& res, ResultView& v) {
    // Hiding first makes every call reset the label, so a warning from an earlier result does not
    // stay visible.
    v.lblNegativeTz.Visible = false;
    if (reduction::negativeInterceptAdopted(set, res)) v.lblNegativeTz.Visible = true;
}

}  // namespace zelkor::reduction
