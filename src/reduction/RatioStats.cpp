#include "reduction/RatioStats.h"

#include <cmath>

#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

void ratioMeansWithRejection(const AnalysisArea& an, SelectionArea& sel, ResultsArea& res) {
    if (strictNumber(sel.sigEnd) > an.nSlices) {
        sel.sigEnd = an.nSlices;
        sel.nSigSlices = strictNumber(sel.sigEnd) - strictNumber(sel.sigStart) + 1;
    }
    const long first = whole(sel.sigStart), last = whole(sel.sigEnd);
    const double n = sel.nSigAccepted;

    // Each slot averages the accepted slices that have a ratio in it; a slice whose denominator
    // was 0 or below (for a user ratio, whose denominator's count rate is not above 0) has none.
    const SelectionArea& flags = sel;
    const ResultsArea& in = res;
    const RatioColumns slot(in, first, last);
    const SliceCells cps(in.cpsBlk);
    int den[11] = {};
    for (int k = 6; k <= 10; ++k) den[k] = slotColumns(an, k).den;
    // Whether accepted slice i, with these count rates, takes part in slot k, as
    // usedWithRejection tells.
    auto used = [&slot, &den](long i, const auto& rates, int k) {
        return slot.none[k][i] == 0 && (k <= 5 || rates[den[k]] > zeroCountRate);
    };

    // The sums for the means and the residuals about each slot's line (which stand already), every
    // slot in one pass over the slices.
    double a[11] = {}, b[11] = {};
    for (int k = 1; k <= 10; ++k) {
        a[k] = res.regIntercept(k);
        b[k] = res.regSlope(k);
    }
    long count[11] = {};
    double sum[11] = {}, q[11] = {};
    for (long i = first; i <= last; ++i) {
        if (flags.rejFlag(i) >= 1) continue;
        const auto rates = cps.row(i);
        const double x = static_cast<double>(i);
        for (int k = 1; k <= 10; ++k) {
            if (!used(i, rates, k)) continue;
            const double r = slot.ratio[k][i];
            sum[k] += r;
            ++count[k];
            const double e = r - (a[k] + b[k] * x);
            q[k] += e * e;
        }
    }
    for (int k = 1; k <= 10; ++k)
        res.meanRej(k) = count[k] > 0 ? checked::div(sum[k], static_cast<double>(count[k])) : 0.0;
    // One accepted slice has no scatter: the step ends here with its message.
    if (n < 2) throw RunTimeError(RunTimeCode::DivisionByZero);

    for (int k = 1; k <= 10; ++k) {
        const double nk = static_cast<double>(count[k]);
        res.sdRej(k) = nk < 2 ? 0.0 : checked::sqrt(checked::div(q[k], nk - 1));
        // A mean of 0 or below has no relative error; none of an earlier file stands for it.
        res.rseRej(k) = 0.0;
        if (res.meanRej(k) > 0 && nk >= 2)
            res.rseRej(k) =
                checked::div(100 * checked::div(res.sdRej(k), checked::sqrt(nk)), res.meanRej(k));
    }
}

bool usedWithRejection(const AnalysisArea& an, const ResultsArea& res, long i, int k) {
    if (!hasRatio(res, i, k)) return false;
    return k <= 5 || res.cpsBlk(i, slotColumns(an, k).den) > zeroCountRate;
}

Value rseRejReported(const ResultsArea& res, int k) {
    if (res.meanRej(k) > 0) return res.rseRej(k);
    return std::string(notComputable);
}

void ratioSkewness(const AnalysisArea& an, const SelectionArea& sel, ResultsArea& res) {
    const long first = whole(sel.sigStart), last = whole(sel.sigEnd);
    const bool normalised[6] = {
        false,           an.idxU238 != 0, an.idxU235 != 0, an.idxTh232 != 0, an.idxTh232 != 0,
        an.idxPb206 != 0};
    const bool shown[6] = {
        false, true, an.idxU235 != 0, an.idxTh232 != 0 && an.idxPb208 != 0, an.idxTh232 != 0, true};

    // The accepted slices with a ratio in the slot, as usedWithRejection tells for these slots.
    const RatioColumns slot(res, first, last);
    double mean[6] = {}, sd[6] = {};
    for (int k = 1; k <= 5; ++k) {
        mean[k] = res.meanRej(k);
        sd[k] = res.sdRej(k);
    }
    double cubes[6] = {}, count[6] = {};
    for (long i = first; i <= last; ++i) {
        if (sel.rejFlag(i) >= 1) continue;
        for (int k = 1; k <= 5; ++k) {
            if (slot.none[k][i] != 0) continue;
            count[k] += 1;
            if (!(sd[k] > 0)) continue;
            const double d = slot.ratio[k][i] - mean[k];
            cubes[k] += d * d * d;
        }
    }
    for (int k = 1; k <= 5; ++k) {
        const double n = count[k];
        if (n <= 3) {
            // Too few slices to normalise: a plain sum of cubes is no skewness.
            res.skewRatio(k) = 0;
            if (shown[k]) res.tableSkewText(k) = "n.c.";
            continue;
        }
        res.skewRatio(k) = checked::finite(cubes[k]);
        if (normalised[k] && res.sdRej(k) != 0) {
            const double sd = res.sdRej(k);
            res.skewRatio(k) = checked::div(n * cubes[k], (n - 1) * (n - 2) * sd * sd * sd);
        }
        if (shown[k]) res.tableSkewText(k) = vb::Format(res.skewRatio(k), "0.0");
    }
}

void extraPoissonFactors(const SettingsArea& set, const AnalysisArea& an, ResultsArea& res) {
    struct Pair {
        int colA, posA, colB, posB;
        bool written;
    };
    const Pair pairs[6] = {
        {},
        {an.idxU238, 1, an.idxPb206, 6, true},
        {an.idxU235, 2, an.idxPb207, 5, an.idxU235 != 0},
        {an.idxTh232, 3, an.idxPb208, 4, an.idxTh232 != 0 && an.idxPb208 != 0},
        {an.idxTh232, 3, an.idxU238, 1, an.idxTh232 != 0},
        {an.idxPb206, 6, an.idxPb207, 5, true},
    };
    for (int k = 1; k <= 5; ++k) {
        const Pair& p = pairs[k];
        if (!p.written) continue;
        const double mA = res.sigMean(p.colA), mB = res.sigMean(p.colB);
        const double rA = checked::div(res.sigSD(p.colA), mA),
                     rB = checked::div(res.sigSD(p.colB), mB);
        const double observed = checked::sqrt(rA * rA + rB * rB);
        // The counts of one slice are its count rate times the dwell time.
        const double dA = strictNumber(set.dwellTime(p.posA)),
                     dB = strictNumber(set.dwellTime(p.posB));
        const double poisson =
            checked::sqrt(std::fabs(checked::div(1.0, dA * mA) + checked::div(1.0, dB * mB)));
        res.tableEPEText(k) = vb::Format(checked::div(observed, poisson), "0.0") + " x";
    }
}

}  // namespace zelkor::reduction
