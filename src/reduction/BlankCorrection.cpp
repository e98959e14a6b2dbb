/*
 * Turns the raw slice signals of one analysis into blank-corrected count rates and the statistics
 * and ratios built on them. blankCorrectNoRejection fixes the order: blank statistics come before
 * the subtraction that uses blkMean, sigMean is set before signalScatter reads it, and cpsBlk is
 * complete before sliceRatios and countLowSlices read it. Analytes and slices are numbered from 1,
 * so each per-analyte vector holds n + 1 entries with entry 0 unused.
 */
#include "reduction/BlankCorrection.h"

#include <vector>

#include "core/Limits.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"

namespace zelkor::reduction {

namespace {

// Blank mean and scatter of every analyte over all blank slices. Each analyte's sums run over the
// slices in order.
void blankStatsPlain(const AnalysisArea& an, ResultsArea& res, long b0, long b1, double nBlk) {
    const int n = an.nAnalytes;
    const SliceCells raw(an.rawSignal);
    // The blank range is checked before the column pointers below are indexed directly from b0 to
    // b1.
    raw.checkSlices(b0, b1);
    std::vector<double> sum(static_cast<std::size_t>(n) + 1, 0.0);
    for (int k = 1; k <= n; ++k) {
        const double* c = raw.column(k);
        for (long j = b0; j <= b1; ++j) sum[k] += c[j];
    }
    for (int k = 1; k <= n; ++k) {
        res.blkMean(k) = checked::div(sum[k], nBlk);
        // Only an exact zero is replaced; a negative blank mean stays as it is.
        if (res.blkMean(k) == 0) res.blkMean(k) = 0.0001;
    }
    std::vector<double> mean(static_cast<std::size_t>(n) + 1, 0.0), q(mean);
    for (int k = 1; k <= n; ++k) mean[k] = res.blkMean(k);
    for (int k = 1; k <= n; ++k) {
        const double* c = raw.column(k);
        for (long j = b0; j <= b1; ++j) {
            const double d = c[j] - mean[k];
            q[k] += d * d;
        }
    }
    for (int k = 1; k <= n; ++k) {
        // Sample scatter with nBlk - 1 in the divisor; for blank values 3, 5 and 7 the mean is 5,
        // the squared deviations sum to 8 and blkSD is sqrt(8 / 2) = 2.
        res.blkSD(k) = checked::sqrt(checked::div(q[k], nBlk - 1));
        if (res.blkSD(k) == 0) res.blkSD(k) = 0.0001;
    }
}

// The same without each analyte's lowest and highest blank value (the earliest slice on ties; one
// slice only when it is both).
void blankStatsWithoutMinMax(const AnalysisArea& an, ResultsArea& res, long b0, long b1,
                             double nBlk) {
    for (int k = 1; k <= an.nAnalytes; ++k) {
        // Strict comparisons keep the first slice that reaches an extreme, so if all values are
        // equal, the lowest and highest fall on the same slice.
        double lo = 1e15, hi = -1e15;
        int loSlice = 0, hiSlice = 0;
        for (long j = b0; j <= b1; ++j) {
            const double v = an.rawSignal(j, k);
            if (v < lo) {
                lo = v;
                loSlice = static_cast<int>(j);
            }
            if (v > hi) {
                hi = v;
                hiSlice = static_cast<int>(j);
            }
        }
        res.minSlice(k) = loSlice;
        res.maxSlice(k) = hiSlice;
    }
    // The count of values kept: nBlk - 2 when the lowest and highest are on different slices, nBlk
    // - 1 when one slice is both. With 10 blank slices and distinct extremes, 8 values are
    // averaged and the scatter divides by 7.
    auto used = [&](int k) { return res.minSlice(k) == res.maxSlice(k) ? nBlk - 1 : nBlk - 2; };
    for (int k = 1; k <= an.nAnalytes; ++k) {
        double sum = 0;
        for (long j = b0; j <= b1; ++j)
            if (j != res.minSlice(k) && j != res.maxSlice(k)) sum += an.rawSignal(j, k);
        res.blkMean(k) = checked::div(sum, used(k));
        if (res.blkMean(k) == 0) res.blkMean(k) = 0.0001;
    }
    for (int k = 1; k <= an.nAnalytes; ++k) {
        double q = 0;
        for (long j = b0; j <= b1; ++j) {
            if (j == res.minSlice(k) || j == res.maxSlice(k)) continue;
            const double d = an.rawSignal(j, k) - res.blkMean(k);
            q += d * d;
        }
        res.blkSD(k) = checked::sqrt(checked::div(q, used(k) - 1));
        if (res.blkSD(k) == 0) res.blkSD(k) = 0.0001;
    }
}

}  // namespace

void blankStatistics(const Value& setMinMaxBL, const AnalysisArea& an, const SelectionArea& sel,
                     ResultsArea& res) {
    const long b0 = whole(sel.blkStart), b1 = whole(sel.blkEnd);
    const double nBlk = strictNumber(sel.nBlkSlices);
    // setMinMaxBL picks the variant; any other value leaves blkMean and blkSD as they were.
    if (setMinMaxBL.equals(0))
        blankStatsPlain(an, res, b0, b1, nBlk);
    else if (setMinMaxBL.equals(1))
        blankStatsWithoutMinMax(an, res, b0, b1, nBlk);
}

void blankCorrectNoRejection(const SettingsArea& set, AnalysisArea& an, SelectionArea& sel,
                             ResultsArea& res) {
    // Later correction stages reuse the count rates written on the first pass instead of
    // overwriting them.
    if (res.corrStage > 1) return;

    // A signal interval running past the last slice is cut back and its slice count recomputed:
    // sigStart 50, sigEnd 120 and 100 slices give sigEnd 100 and nSigSlices 51.
    if (strictNumber(sel.sigEnd) > an.nSlices) {
        sel.sigEnd = an.nSlices;
        sel.nSigSlices = strictNumber(sel.sigEnd) - strictNumber(sel.sigStart) + 1;
    }

    blankStatistics(set.setMinMaxBL, an, sel, res);
    const long b1 = whole(sel.blkEnd);

    // Blank correction of the whole analysis, not only of the intervals.
    {
        const int n = an.nAnalytes;
        std::vector<double> mean(static_cast<std::size_t>(n) + 1, 0.0);
        for (int k = 1; k <= n; ++k) mean[k] = res.blkMean(k);
        const SliceCells raw(an.rawSignal);
        // Every slice is corrected, so the blank-corrected count rate exists outside the selected
        // intervals too.
        raw.checkSlices(1, an.nSlices);
        for (int k = 1; k <= n; ++k) {
            const double* in = raw.column(k);
            double* out = res.cpsBlk.line(k, an.nSlices);
            for (int j = 1; j <= an.nSlices; ++j) {
                const double v = in[j] - mean[k];
                // An exact zero becomes zeroCountRate. sliceRatios treats a denominator not above
                // zeroCountRate as missing, so such slices give no ratio.
                out[j] = v == 0 ? zeroCountRate : v;
            }
        }
    }

    // A uranium isotope that the file lacked follows the measured one through 238U/235U.
    if (set.Method.equals(1)) {
        const double uu = strictNumber(set.UU8_5);
        if (set.set235_Calc.equals(1) && an.idxU235 != 0)
            for (long j = b1; j <= an.nSlices; ++j)
                res.cpsBlk(j, an.idxU235) = checked::div(res.cpsBlk(j, an.idxU238), uu);
        if (set.set235_Calc.equals(2) && an.idxU238 != 0)
            for (long j = b1; j <= an.nSlices; ++j)
                res.cpsBlk(j, an.idxU238) = checked::finite(res.cpsBlk(j, an.idxU235) * uu);
    }

    // These signal bounds are read after any clipping above, so the means use the shortened
    // interval.
    const long s0 = whole(sel.sigStart), s1 = whole(sel.sigEnd);
    const double nSig = strictNumber(sel.nSigSlices);
    {
        const int n = an.nAnalytes;
        const SliceCells cps(res.cpsBlk);
        cps.checkSlices(s0, s1);
        std::vector<double> sum(static_cast<std::size_t>(n) + 1, 0.0);
        for (int k = 1; k <= n; ++k) {
            const double* c = cps.column(k);
            for (long j = s0; j <= s1; ++j) sum[k] += c[j];
        }
        for (int k = 1; k <= n; ++k) {
            res.sigMean(k) = checked::div(sum[k], nSig);
            if (res.sigMean(k) == 0) res.sigMean(k) = 0.0001;
        }
    }
    // Needs the sigMean values just stored.
    signalScatter(an, sel, res);

    // Copies before the mercury and common-lead corrections, which always start from them.
    for (long j = b1; j <= an.nSlices; ++j) {
        res.cps204Uncorr(j) = res.cpsBlk(j, an.idxPb204);
        res.cps206Uncorr(j) = res.cpsBlk(j, an.idxPb206);
        res.cps207Uncorr(j) = res.cpsBlk(j, an.idxPb207);
        res.cps208Uncorr(j) = res.cpsBlk(j, an.idxPb208);
    }
    for (int c : {an.idxPb204, an.idxPb206, an.idxPb207, an.idxPb208})
        res.sigMeanUncorr(c) = res.sigMean(c);

    sliceRatios(an, sel, res);
    countLowSlices(an, sel, res);
}

void signalScatter(AnalysisArea& an, const SelectionArea& sel, ResultsArea& res) {
    const long s0 = whole(sel.sigStart), s1 = whole(sel.sigEnd);
    const double nSig = strictNumber(sel.nSigSlices);
    const int n = an.nAnalytes;
    const SliceCells cps(res.cpsBlk);
    cps.checkSlices(s0, s1);
    std::vector<double> mean(static_cast<std::size_t>(n) + 1, 0.0), q(mean);
    for (int k = 1; k <= n; ++k) mean[k] = res.sigMean(k);
    for (int k = 1; k <= n; ++k) {
        const double* c = cps.column(k);
        for (long j = s0; j <= s1; ++j) {
            const double d = c[j] - mean[k];
            q[k] += d * d;
        }
    }
    for (int k = 1; k <= n; ++k) {
        res.sigSD(k) = checked::sqrt(checked::div(q[k], nSig - 1));
        // RSE in per cent is 100 · SD / sqrt(n) / mean, taken before the 0.0001 floor, so a zero
        // scatter gives an RSE of 0. For SD 2, n 4 and mean 100 it is 100 · 1 / 100 = 1 %.
        res.sigRSE(k) =
            checked::div(100 * checked::div(res.sigSD(k), checked::sqrt(nSig)), res.sigMean(k));
        if (res.sigSD(k) == 0) res.sigSD(k) = 0.0001;
    }
    res.sigRSE(an.nAnalytes) = res.sigRSE(an.nAnalytes) * 1.01;
}

void sliceRatios(const AnalysisArea& an, const SelectionArea& sel, ResultsArea& res) {
    const long s0 = whole(sel.sigStart), s1 = whole(sel.sigEnd);
    // Standard slots need both isotopes; user slots need both signal means positive.
    bool write[11] = {};
    // Slots 1 to 5 need both column indexes set (above 0); slots 6 to 10 are judged by the signal
    // means of their columns.
    for (int k = 1; k <= 10; ++k) {
        const SlotColumns c = slotColumns(an, k);
        write[k] =
            k <= 5 ? (c.num > 0 && c.den > 0) : (res.sigMean(c.num) > 0 && res.sigMean(c.den) > 0);
    }
    // Each slot's slices are allocated once, as far as the signal goes.
    if (s0 <= s1 && s1 >= 0 && s1 <= limits::slices) {
        res.noRatio.reserve(s1);
        res.sliceRatio.reserve(s1);
    }
    for (long j = s0; j <= s1; ++j) {
        for (int k = 1; k <= 10; ++k) {
            if (!write[k]) continue;
            const SlotColumns c = slotColumns(an, k);
            // A denominator of 0 or below (low-count 235U of a glass) gives no ratio rather than
            // one of 1e8 that would swamp every average of the slot.
            const double den = res.cpsBlk(j, c.den);
            // The negated comparison also gives no ratio when the denominator is NaN.
            const bool none = !(den > zeroCountRate);
            res.noRatio(j, k) = none ? 1 : 0;
            res.sliceRatio(j, k) = none ? 0.0 : checked::div(res.cpsBlk(j, c.num), den);
        }
    }
}

void countLowSlices(AnalysisArea& an, const SelectionArea& sel, const ResultsArea& res) {
    const long s0 = whole(sel.sigStart), s1 = whole(sel.sigEnd);
    // Counts are reset for every possible analyte, not just the present ones, so an earlier
    // analysis with more analytes leaves no stale counts.
    for (int k = 1; k <= limits::analytes; ++k) an.nLowSlices(k) = 0;
    const int n = an.nAnalytes;
    const SliceCells cps(res.cpsBlk);
    cps.checkSlices(s0, s1);
    std::vector<int> low(static_cast<std::size_t>(n) + 1, 0);
    for (int k = 1; k <= n; ++k) {
        const double* c = cps.column(k);
        // The bound is inclusive: a count rate of exactly 0.01 counts as low.
        for (long j = s0; j <= s1; ++j) low[k] += c[j] <= 0.01 ? 1 : 0;
    }
    for (int k = 1; k <= n; ++k) an.nLowSlices(k) = low[k];
}

}  // namespace zelkor::reduction
