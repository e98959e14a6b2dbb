#include "reduction/RatioAverages.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "reduction/Median.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"

namespace zelkor::reduction {

namespace {

// Pearson correlation of the count rates of analyte columns a and b over the signal slices `used`
// accepts, about the stored signal means.
template <typename Used>
double correlation(const SelectionArea& sel, const ResultsArea& res, long a, long b, Used used) {
    double sumXY = 0, sumXX = 0, sumYY = 0;
    const long first = whole(sel.sigStart), last = whole(sel.sigEnd);
    for (long i = first; i <= last; ++i) {
        if (!used(i)) continue;
        const double dx = res.cpsBlk(i, a) - res.sigMean(a);
        const double dy = res.cpsBlk(i, b) - res.sigMean(b);
        sumXY += dx * dy;
        sumXX += dx * dx;
        sumYY += dy * dy;
        // An overflowing sum leaves the correlation uncomputed.
        if (!std::isfinite(sumXY) || !std::isfinite(sumXX) || !std::isfinite(sumYY)) return 0;
    }
    const double product = sumYY * sumXX;
    if (product == 0 || !std::isfinite(product)) return 0;
    // Rounding can carry |r| a hair past 1, which would make the RoMa error's root negative.
    return std::clamp(sumXY / std::sqrt(product), -1.0, 1.0);
}

// RoMa of the ten slots from the signal means, scatters and errors as they stand, with the
// correlation of the two count rates over the slices `used` accepts.
template <typename Used>
void ratiosOfMeans(const AnalysisArea& an, const SelectionArea& sel, ResultsArea& res, Used used) {
    for (int k = 1; k <= 10; ++k) res.romaVal(k) = res.romaSD(k) = 0;
    for (int k = 1; k <= 10; ++k) {
        const SlotColumns c = slotColumns(an, k);
        if (res.sigMean(c.den) != 0)
            res.romaVal(k) = checked::div(res.sigMean(c.num), res.sigMean(c.den));
    }
    for (int k = 1; k <= 10; ++k) {
        const SlotColumns c = slotColumns(an, k);
        const double mN = res.sigMean(c.num), mD = res.sigMean(c.den);
        if (mN == 0 || mD == 0) continue;
        const double r = k == 4 ? correlation(sel, res, c.den, c.num, used)
                                : correlation(sel, res, c.num, c.den, used);
        const double rn = res.sigSD(c.num) / mN, rd = res.sigSD(c.den) / mD;
        res.romaSD(k) = checked::finite(res.romaVal(k) * checked::sqrt(rn * rn + rd * rd));
        const double a = res.sigRSE(c.num) / 100, b = res.sigRSE(c.den) / 100;
        double radicand = a * a + b * b - 2 * r * a * b;
        // Never below (|a| - |b|)^2 >= 0 while |r| <= 1; a negative hair is rounding.
        if (radicand < 0 && -radicand <= 1e-12 * (a * a + b * b)) radicand = 0;
        res.romaRSE(k) = checked::finite(100 * checked::sqrt(radicand));
    }
}

}  // namespace

double Lin_Regr(const SelectionArea& sel, const ResultsArea& res, long a, long b) {
    return correlation(sel, res, a, b, [](long) { return true; });
}

void ratiosOfMeansWithRejection(const AnalysisArea& an, const SelectionArea& sel,
                                ResultsArea& res) {
    ratiosOfMeans(an, sel, res, [&sel](long i) { return sel.rejFlag(i) < 1; });
}

void calcRatiosNoRejection(Store& s) {
    for (int k = 1; k <= 10; ++k) {
        s.tmpArr(k) = 0;
        s.amorMean(k) = s.amorSD(k) = s.amorSDv(k) = 0;
        s.romaVal(k) = s.romaSD(k) = 0;
        s.medorVal(k) = 0;
        s.medorErr(k) = 0.0;
        s.medorRSE(k) = 0.0;
    }

    const long first = whole(s.sigStart), last = whole(s.sigEnd);
    const double n = strictNumber(s.nSigSlices);

    // A slice whose denominator was 0 or below has no ratio: it is left out of every average.
    long count[11] = {};
    for (long i = first; i <= last; ++i)
        for (int k = 1; k <= 10; ++k) count[k] += hasRatio(s, i, k) ? 1 : 0;

    // AMoR.
    if (n > 3 && strictNumber(s.sigEnd) > s.beamStart + 2) {
        double sum[11] = {};
        for (long i = first; i <= last; ++i)
            for (int k = 1; k <= 10; ++k)
                if (hasRatio(s, i, k)) sum[k] += s.sliceRatio(i, k);
        for (int k = 1; k <= 10; ++k)
            if (count[k] > 0) s.amorMean(k) = checked::div(sum[k], static_cast<double>(count[k]));

        double q[11] = {}, qValid[11] = {};
        int den[11] = {};
        for (int k = 1; k <= 10; ++k) den[k] = slotColumns(s, k).den;
        for (long i = first; i <= last; ++i) {
            for (int k = 1; k <= 10; ++k) {
                if (!hasRatio(s, i, k)) continue;
                const double d = s.sliceRatio(i, k) - s.amorMean(k);
                q[k] += d * d;
                // A slice counts for the plotted spread only where the denominator was measured.
                if (s.rawSignal(i, den[k]) != 0) {
                    qValid[k] += d * d;
                    s.tmpArr(k) += 1;
                }
            }
        }
        for (int k = 1; k <= 10; ++k) {
            if (count[k] > 1)
                s.amorSD(k) = checked::sqrt(checked::div(q[k], static_cast<double>(count[k] - 1)));
            // One or two valid slices give no spread; the plot then leaves the slot out.
            if (s.tmpArr(k) > 2) s.amorSDv(k) = checked::sqrt(qValid[k] / (s.tmpArr(k) - 1));
        }
    }

    // RoMa, from the means over the whole signal interval.
    ratiosOfMeans(s, s, s, [](long) { return true; });

    // MEDoR, over the slices with a ratio, listed from the signal start on.
    long listed[11] = {};
    std::vector<double> values;
    for (int k = 1; k <= 10; ++k) {
        const SlotColumns c = slotColumns(s, k);
        if (k > 5 && (s.sigMean(c.num) == 0 || s.sigMean(c.den) == 0)) continue;
        values.clear();
        for (long i = first; i <= last; ++i) {
            if (k <= 5) {
                if (hasRatio(s, i, k)) values.push_back(s.sliceRatio(i, k));
            } else if (s.cpsBlk(i, c.den) > zeroCountRate) {
                values.push_back(checked::div(s.cpsBlk(i, c.num), s.cpsBlk(i, c.den)));
            }
        }
        listed[k] = static_cast<long>(values.size());
        if (listed[k] < 2) {
            s.medorErr(k) = notComputable;
            s.medorRSE(k) = notComputable;
            continue;
        }
        const ListMedian median = Median(s, values);
        s.medorVal(k) = median.median;
        s.medorErr(k) = median.ci;
    }
    // The half-width is a 95 % interval that already narrows with the count; the one-sigma error
    // that the other methods report is that half-width over the matching Student t.
    for (int k = 1; k <= 10; ++k) {
        if (s.medorVal(k) == 0) continue;
        const double t = studentT95(s, listed[k] - 1);
        if (!s.medorErr(k).isNumber() || !(t > 0)) {
            s.medorRSE(k) = notComputable;
            continue;
        }
        s.medorRSE(k) = checked::div(100 * s.medorErr(k).number() / t, s.medorVal(k));
    }
}

}  // namespace zelkor::reduction
