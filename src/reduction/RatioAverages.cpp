#include "reduction/RatioAverages.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "core/Limits.h"
#include "reduction/Median.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"

namespace zelkor::reduction {

namespace {

// Pearson correlation of the count rates of analyte columns a and b about their stored signal
// means, summed a slice at a time.
class Correlation {
public:
    Correlation() = default;
    Correlation(const ResultsArea& res, long a, long b)
        : m_a(a), m_b(b), m_meanA(res.sigMean(a)), m_meanB(res.sigMean(b)) {}

    // Adds the slice whose count rates, by column, are `rates`.
    template <typename Rates>
    void add(const Rates& rates) {
        if (m_overflowed) return;
        const double dx = rates[m_a] - m_meanA;
        const double dy = rates[m_b] - m_meanB;
        m_sumXY += dx * dy;
        m_sumXX += dx * dx;
        m_sumYY += dy * dy;
        // An overflowing sum leaves the correlation uncomputed.
        if (!std::isfinite(m_sumXY) || !std::isfinite(m_sumXX) || !std::isfinite(m_sumYY))
            m_overflowed = true;
    }

    double value() const {
        if (m_overflowed) return 0;
        const double product = m_sumYY * m_sumXX;
        if (product == 0 || !std::isfinite(product)) return 0;
        // Rounding can carry |r| a hair past 1, which would make the RoMa error's root negative.
        return std::clamp(m_sumXY / std::sqrt(product), -1.0, 1.0);
    }

private:
    long m_a = 0, m_b = 0;
    double m_meanA = 0, m_meanB = 0;
    double m_sumXY = 0, m_sumXX = 0, m_sumYY = 0;
    bool m_overflowed = false;
};

// Adds the signal slices `used` accepts to each of the correlations, in one pass over the slices.
template <typename Used>
void correlate(const SelectionArea& sel, const ResultsArea& res, std::span<Correlation*> of,
               Used used) {
    const long first = whole(sel.sigStart), last = whole(sel.sigEnd);
    const SliceCells cps(res.cpsBlk);
    for (long i = first; i <= last; ++i) {
        if (!used(i)) continue;
        const auto rates = cps.row(i);
        for (Correlation* c : of) c->add(rates);
    }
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
    // The correlations of the slots whose means are both set.
    Correlation correlation[11];
    Correlation* wanted[10];
    std::size_t nWanted = 0;
    for (int k = 1; k <= 10; ++k) {
        const SlotColumns c = slotColumns(an, k);
        if (res.sigMean(c.num) == 0 || res.sigMean(c.den) == 0) continue;
        correlation[k] = k == 4 ? Correlation(res, c.den, c.num) : Correlation(res, c.num, c.den);
        wanted[nWanted++] = &correlation[k];
    }
    correlate(sel, res, std::span(wanted, nWanted), used);
    for (int k = 1; k <= 10; ++k) {
        const SlotColumns c = slotColumns(an, k);
        const double mN = res.sigMean(c.num), mD = res.sigMean(c.den);
        if (mN == 0 || mD == 0) continue;
        const double r = correlation[k].value();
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
    Correlation c(res, a, b);
    Correlation* of[] = {&c};
    correlate(sel, res, of, [](long) { return true; });
    return c.value();
}

void ratiosOfMeansWithRejection(const AnalysisArea& an, const SelectionArea& sel,
                                ResultsArea& res) {
    ratiosOfMeans(an, sel, res, [&sel](long i) { return sel.rejFlag(i) < 1; });
}

void calcRatiosNoRejection(const AnalysisArea& an, const SelectionArea& sel,
                           const StatTablesArea& tab, ResultsArea& res) {
    for (int k = 1; k <= 10; ++k) {
        res.tmpArr(k) = 0;
        res.amorMean(k) = res.amorSD(k) = res.amorSDv(k) = 0;
        res.romaVal(k) = res.romaSD(k) = 0;
        res.medorVal(k) = 0;
        res.medorErr(k) = 0.0;
        res.medorRSE(k) = 0.0;
    }

    const long first = whole(sel.sigStart), last = whole(sel.sigEnd);
    const double n = strictNumber(sel.nSigSlices);
    const ResultsArea& in = res;
    const RatioColumns slot(in, first, last);
    const SliceCells cps(in.cpsBlk);

    // The MEDoR lists (of the slots with their two means, below): the ratios of the slices with
    // one, from the signal start on.
    bool medianed[11] = {};
    bool overflowed[11] = {};  // a ratio of the slot overflows: its median fails
    SlotColumns column[11];
    std::vector<double> valuesOf[11];
    // A column outside the arrays fails at RoMa's means, before any list is used.
    auto inArrays = [](int j) { return j >= 0 && j <= limits::analytes; };
    for (int k = 1; k <= 10; ++k) {
        const SlotColumns c = column[k] = slotColumns(an, k);
        medianed[k] = k <= 5 || (inArrays(c.num) && inArrays(c.den) && res.sigMean(c.num) != 0 &&
                                 res.sigMean(c.den) != 0);
        if (medianed[k])
            valuesOf[k].reserve(static_cast<std::size_t>(std::max(last - first + 1, 0L)));
    }

    // A slice whose denominator was 0 or below has no ratio: it is left out of every average.
    // The counts, the sums for AMoR and the MEDoR lists are taken in one sweep over the slices.
    long count[11] = {};
    double sum[11] = {};
    for (long i = first; i <= last; ++i) {
        const auto rates = cps.row(i);
        for (int k = 1; k <= 5; ++k) {
            if (slot.none[k][i] != 0) continue;
            const double r = slot.ratio[k][i];
            ++count[k];
            sum[k] += r;
            valuesOf[k].push_back(r);
        }
        for (int k = 6; k <= 10; ++k) {
            if (slot.none[k][i] == 0) {
                ++count[k];
                sum[k] += slot.ratio[k][i];
            }
            // A user slot's list takes the ratio of the count rates wherever the denominator is
            // above zero.
            const SlotColumns& c = column[k];
            if (!medianed[k] || overflowed[k] || !(rates[c.den] > zeroCountRate)) continue;
            const double q = rates[c.num] / rates[c.den];
            if (std::isfinite(q))
                valuesOf[k].push_back(q);
            else
                overflowed[k] = true;
        }
    }

    // AMoR.
    if (n > 3 && strictNumber(sel.sigEnd) > sel.beamStart + 2) {
        double mean[11] = {};
        for (int k = 1; k <= 10; ++k)
            if (count[k] > 0) res.amorMean(k) = checked::div(sum[k], static_cast<double>(count[k]));
        for (int k = 1; k <= 10; ++k) mean[k] = res.amorMean(k);

        double q[11] = {}, qValid[11] = {}, valid[11] = {};
        const SliceCells raw(an.rawSignal);
        for (long i = first; i <= last; ++i) {
            const auto signal = raw.row(i);
            for (int k = 1; k <= 10; ++k) {
                if (slot.none[k][i] != 0) continue;
                const double d = slot.ratio[k][i] - mean[k];
                q[k] += d * d;
                // A slice counts for the plotted spread only where the denominator was measured.
                if (signal[column[k].den] != 0) {
                    qValid[k] += d * d;
                    valid[k] += 1;
                }
            }
        }
        for (int k = 1; k <= 10; ++k) res.tmpArr(k) = valid[k];
        for (int k = 1; k <= 10; ++k) {
            if (count[k] > 1)
                res.amorSD(k) =
                    checked::sqrt(checked::div(q[k], static_cast<double>(count[k] - 1)));
            // One or two valid slices give no spread; the plot then leaves the slot out.
            if (valid[k] > 2) res.amorSDv(k) = checked::sqrt(qValid[k] / (valid[k] - 1));
        }
    }

    // RoMa, from the means over the whole signal interval.
    ratiosOfMeans(an, sel, res, [](long) { return true; });

    // MEDoR, over the lists taken above.
    long listed[11] = {};
    for (int k = 1; k <= 10; ++k) {
        if (!medianed[k]) continue;
        // The step stops at the slot whose ratio overflows, the slots before it done.
        if (overflowed[k]) throw RunTimeError(RunTimeCode::Overflow);
        const std::vector<double>& values = valuesOf[k];
        listed[k] = static_cast<long>(values.size());
        if (listed[k] < 2) {
            res.medorErr(k) = notComputable;
            res.medorRSE(k) = notComputable;
            continue;
        }
        const ListMedian median = Median(tab, values);
        res.medorVal(k) = median.median;
        res.medorErr(k) = median.ci;
    }
    // The half-width is a 95 % interval that already narrows with the count; the one-sigma error
    // that the other methods report is that half-width over the matching Student t.
    for (int k = 1; k <= 10; ++k) {
        if (res.medorVal(k) == 0) continue;
        const double t = studentT95(tab, listed[k] - 1);
        if (!res.medorErr(k).isNumber() || !(t > 0)) {
            res.medorRSE(k) = notComputable;
            continue;
        }
        res.medorRSE(k) = checked::div(100 * res.medorErr(k).number() / t, res.medorVal(k));
    }
}

}  // namespace zelkor::reduction
