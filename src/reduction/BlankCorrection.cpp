#include "reduction/BlankCorrection.h"

#include <vector>

#include "core/Limits.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"

namespace zelkor::reduction {

namespace {

// Blank mean and scatter of every analyte over all blank slices. Each analyte's sums run over the
// slices in order, a slice's analytes side by side.
void blankStatsPlain(Store& s, long b0, long b1, double nBlk) {
    const int n = s.nAnalytes;
    const SliceRows raw(s.rawSignal);
    std::vector<double> sum(static_cast<std::size_t>(n) + 1, 0.0);
    for (long j = b0; j <= b1; ++j) {
        const double* r = raw(j);
        for (int k = 1; k <= n; ++k) sum[k] += r[k];
    }
    for (int k = 1; k <= n; ++k) {
        s.blkMean(k) = checked::div(sum[k], nBlk);
        if (s.blkMean(k) == 0) s.blkMean(k) = 0.0001;
    }
    std::vector<double> mean(static_cast<std::size_t>(n) + 1, 0.0), q(mean);
    for (int k = 1; k <= n; ++k) mean[k] = s.blkMean(k);
    for (long j = b0; j <= b1; ++j) {
        const double* r = raw(j);
        for (int k = 1; k <= n; ++k) {
            const double d = r[k] - mean[k];
            q[k] += d * d;
        }
    }
    for (int k = 1; k <= n; ++k) {
        s.blkSD(k) = checked::sqrt(checked::div(q[k], nBlk - 1));
        if (s.blkSD(k) == 0) s.blkSD(k) = 0.0001;
    }
}

// The same without each analyte's lowest and highest blank value (the earliest slice on ties; one
// slice only when it is both).
void blankStatsWithoutMinMax(Store& s, long b0, long b1, double nBlk) {
    for (int k = 1; k <= s.nAnalytes; ++k) {
        double lo = 1e15, hi = -1e15;
        int loSlice = 0, hiSlice = 0;
        for (long j = b0; j <= b1; ++j) {
            const double v = s.rawSignal(j, k);
            if (v < lo) {
                lo = v;
                loSlice = static_cast<int>(j);
            }
            if (v > hi) {
                hi = v;
                hiSlice = static_cast<int>(j);
            }
        }
        s.minSlice(k) = loSlice;
        s.maxSlice(k) = hiSlice;
    }
    auto used = [&](int k) { return s.minSlice(k) == s.maxSlice(k) ? nBlk - 1 : nBlk - 2; };
    for (int k = 1; k <= s.nAnalytes; ++k) {
        double sum = 0;
        for (long j = b0; j <= b1; ++j)
            if (j != s.minSlice(k) && j != s.maxSlice(k)) sum += s.rawSignal(j, k);
        s.blkMean(k) = checked::div(sum, used(k));
        if (s.blkMean(k) == 0) s.blkMean(k) = 0.0001;
    }
    for (int k = 1; k <= s.nAnalytes; ++k) {
        double q = 0;
        for (long j = b0; j <= b1; ++j) {
            if (j == s.minSlice(k) || j == s.maxSlice(k)) continue;
            const double d = s.rawSignal(j, k) - s.blkMean(k);
            q += d * d;
        }
        s.blkSD(k) = checked::sqrt(checked::div(q, used(k) - 1));
        if (s.blkSD(k) == 0) s.blkSD(k) = 0.0001;
    }
}

}  // namespace

void blankStatistics(Store& s) {
    const long b0 = whole(s.blkStart), b1 = whole(s.blkEnd);
    const double nBlk = strictNumber(s.nBlkSlices);
    if (s.setMinMaxBL.equals(0))
        blankStatsPlain(s, b0, b1, nBlk);
    else if (s.setMinMaxBL.equals(1))
        blankStatsWithoutMinMax(s, b0, b1, nBlk);
}

void blankCorrectNoRejection(Store& s) {
    if (s.corrStage > 1) return;

    if (strictNumber(s.sigEnd) > s.nSlices) {
        s.sigEnd = s.nSlices;
        s.nSigSlices = strictNumber(s.sigEnd) - strictNumber(s.sigStart) + 1;
    }

    blankStatistics(s);
    const long b1 = whole(s.blkEnd);

    // Blank correction of the whole analysis, not only of the intervals.
    {
        const int n = s.nAnalytes;
        std::vector<double> mean(static_cast<std::size_t>(n) + 1, 0.0);
        for (int k = 1; k <= n; ++k) mean[k] = s.blkMean(k);
        const SliceRows raw(s.rawSignal);
        for (int j = 1; j <= s.nSlices; ++j) {
            const double* in = raw(j);
            double* out = s.cpsBlk.line(j);
            for (int k = 1; k <= n; ++k) {
                const double v = in[k] - mean[k];
                out[k] = v == 0 ? zeroCountRate : v;
            }
        }
    }

    // A uranium isotope that the file lacked follows the measured one through 238U/235U.
    if (s.Method.equals(1)) {
        const double uu = strictNumber(s.UU8_5);
        if (s.set235_Calc.equals(1) && s.idxU235 != 0)
            for (long j = b1; j <= s.nSlices; ++j)
                s.cpsBlk(j, s.idxU235) = checked::div(s.cpsBlk(j, s.idxU238), uu);
        if (s.set235_Calc.equals(2) && s.idxU238 != 0)
            for (long j = b1; j <= s.nSlices; ++j)
                s.cpsBlk(j, s.idxU238) = checked::finite(s.cpsBlk(j, s.idxU235) * uu);
    }

    const long s0 = whole(s.sigStart), s1 = whole(s.sigEnd);
    const double nSig = strictNumber(s.nSigSlices);
    {
        const int n = s.nAnalytes;
        const SliceRows cps(s.cpsBlk);
        std::vector<double> sum(static_cast<std::size_t>(n) + 1, 0.0);
        for (long j = s0; j <= s1; ++j) {
            const double* r = cps(j);
            for (int k = 1; k <= n; ++k) sum[k] += r[k];
        }
        for (int k = 1; k <= n; ++k) {
            s.sigMean(k) = checked::div(sum[k], nSig);
            if (s.sigMean(k) == 0) s.sigMean(k) = 0.0001;
        }
    }
    signalScatter(s);

    // Copies before the mercury and common-lead corrections, which always start from them.
    for (long j = b1; j <= s.nSlices; ++j) {
        s.cps204Uncorr(j) = s.cpsBlk(j, s.idxPb204);
        s.cps206Uncorr(j) = s.cpsBlk(j, s.idxPb206);
        s.cps207Uncorr(j) = s.cpsBlk(j, s.idxPb207);
        s.cps208Uncorr(j) = s.cpsBlk(j, s.idxPb208);
    }
    for (int c : {s.idxPb204, s.idxPb206, s.idxPb207, s.idxPb208})
        s.sigMeanUncorr(c) = s.sigMean(c);

    sliceRatios(s);
    countLowSlices(s);
}

void signalScatter(Store& s) {
    const long s0 = whole(s.sigStart), s1 = whole(s.sigEnd);
    const double nSig = strictNumber(s.nSigSlices);
    const int n = s.nAnalytes;
    const SliceRows cps(s.cpsBlk);
    std::vector<double> mean(static_cast<std::size_t>(n) + 1, 0.0), q(mean);
    for (int k = 1; k <= n; ++k) mean[k] = s.sigMean(k);
    for (long j = s0; j <= s1; ++j) {
        const double* r = cps(j);
        for (int k = 1; k <= n; ++k) {
            const double d = r[k] - mean[k];
            q[k] += d * d;
        }
    }
    for (int k = 1; k <= n; ++k) {
        s.sigSD(k) = checked::sqrt(checked::div(q[k], nSig - 1));
        s.sigRSE(k) =
            checked::div(100 * checked::div(s.sigSD(k), checked::sqrt(nSig)), s.sigMean(k));
        if (s.sigSD(k) == 0) s.sigSD(k) = 0.0001;
    }
    s.sigRSE(s.nAnalytes) = s.sigRSE(s.nAnalytes) * 1.01;
}

void sliceRatios(Store& s) {
    const long s0 = whole(s.sigStart), s1 = whole(s.sigEnd);
    // Standard slots need both isotopes; user slots need both signal means positive.
    bool write[11] = {};
    for (int k = 1; k <= 10; ++k) {
        const SlotColumns c = slotColumns(s, k);
        write[k] =
            k <= 5 ? (c.num > 0 && c.den > 0) : (s.sigMean(c.num) > 0 && s.sigMean(c.den) > 0);
    }
    for (long j = s0; j <= s1; ++j) {
        for (int k = 1; k <= 10; ++k) {
            if (!write[k]) continue;
            const SlotColumns c = slotColumns(s, k);
            // A denominator of 0 or below (low-count 235U of a glass) gives no ratio rather than
            // one of 1e8 that would swamp every average of the slot.
            const double den = s.cpsBlk(j, c.den);
            const bool none = !(den > zeroCountRate);
            s.noRatio(j, k) = none ? 1 : 0;
            s.sliceRatio(j, k) = none ? 0.0 : checked::div(s.cpsBlk(j, c.num), den);
        }
    }
}

void countLowSlices(Store& s) {
    const long s0 = whole(s.sigStart), s1 = whole(s.sigEnd);
    for (int k = 1; k <= limits::analytes; ++k) s.nLowSlices(k) = 0;
    const int n = s.nAnalytes;
    const SliceRows cps(s.cpsBlk);
    std::vector<int> low(static_cast<std::size_t>(n) + 1, 0);
    for (long j = s0; j <= s1; ++j) {
        const double* r = cps(j);
        for (int k = 1; k <= n; ++k) low[k] += r[k] <= 0.01 ? 1 : 0;
    }
    for (int k = 1; k <= n; ++k) s.nLowSlices(k) = low[k];
}

}  // namespace zelkor::reduction
