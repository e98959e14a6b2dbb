#include "reduction/RatioStats.h"

#include <cmath>

#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

void ratioMeansWithRejection(Store& s) {
    if (strictNumber(s.sigEnd) > s.nSlices) {
        s.sigEnd = s.nSlices;
        s.nSigSlices = strictNumber(s.sigEnd) - strictNumber(s.sigStart) + 1;
    }
    const long first = whole(s.sigStart), last = whole(s.sigEnd);
    const double n = s.nSigAccepted;

    // Each slot averages the accepted slices that have a ratio in it; a slice whose denominator
    // was 0 or below (for a user ratio, whose denominator's count rate is not above 0) has none.
    long count[11] = {};
    double sum[11] = {};
    for (long i = first; i <= last; ++i) {
        if (s.rejFlag(i) >= 1) continue;
        for (int k = 1; k <= 10; ++k) {
            if (!usedWithRejection(s, i, k)) continue;
            sum[k] += s.sliceRatio(i, k);
            ++count[k];
        }
    }
    for (int k = 1; k <= 10; ++k)
        s.meanRej(k) = count[k] > 0 ? checked::div(sum[k], static_cast<double>(count[k])) : 0.0;
    // One accepted slice has no scatter: the step ends here with its message.
    if (n < 2) throw RunTimeError(RunTimeCode::DivisionByZero);

    for (int k = 1; k <= 10; ++k) {
        double q = 0;
        for (long i = first; i <= last; ++i) {
            if (s.rejFlag(i) >= 1 || !usedWithRejection(s, i, k)) continue;
            const double e = s.sliceRatio(i, k) - lineAt(s, k, static_cast<double>(i));
            q += e * e;
        }
        const double nk = static_cast<double>(count[k]);
        s.sdRej(k) = nk < 2 ? 0.0 : checked::sqrt(checked::div(q, nk - 1));
        // A mean of 0 or below has no relative error; none of an earlier file stands for it.
        s.rseRej(k) = 0.0;
        if (s.meanRej(k) > 0 && nk >= 2)
            s.rseRej(k) =
                checked::div(100 * checked::div(s.sdRej(k), checked::sqrt(nk)), s.meanRej(k));
    }
}

bool usedWithRejection(const Store& s, long i, int k) {
    if (!hasRatio(s, i, k)) return false;
    return k <= 5 || s.cpsBlk(i, slotColumns(s, k).den) > zeroCountRate;
}

Value rseRejReported(const Store& s, int k) {
    if (s.meanRej(k) > 0) return s.rseRej(k);
    return std::string(notComputable);
}

void ratioSkewness(Store& s) {
    const long first = whole(s.sigStart), last = whole(s.sigEnd);
    const bool normalised[6] = {false,           s.idxU238 != 0,  s.idxU235 != 0,
                                s.idxTh232 != 0, s.idxTh232 != 0, s.idxPb206 != 0};
    const bool shown[6] = {
        false, true, s.idxU235 != 0, s.idxTh232 != 0 && s.idxPb208 != 0, s.idxTh232 != 0, true};

    double cubes[6] = {}, count[6] = {};
    for (long i = first; i <= last; ++i) {
        if (s.rejFlag(i) >= 1) continue;
        for (int k = 1; k <= 5; ++k) {
            if (!usedWithRejection(s, i, k)) continue;
            count[k] += 1;
            if (!(s.sdRej(k) > 0)) continue;
            const double d = s.sliceRatio(i, k) - s.meanRej(k);
            cubes[k] += d * d * d;
        }
    }
    for (int k = 1; k <= 5; ++k) {
        const double n = count[k];
        if (n <= 3) {
            // Too few slices to normalise: a plain sum of cubes is no skewness.
            s.skewRatio(k) = 0;
            if (shown[k]) s.tableSkewText(k) = "n.c.";
            continue;
        }
        s.skewRatio(k) = checked::finite(cubes[k]);
        if (normalised[k] && s.sdRej(k) != 0) {
            const double sd = s.sdRej(k);
            s.skewRatio(k) = checked::div(n * cubes[k], (n - 1) * (n - 2) * sd * sd * sd);
        }
        if (shown[k]) s.tableSkewText(k) = vb::Format(s.skewRatio(k), "0.0");
    }
}

void extraPoissonFactors(Store& s) {
    struct Pair {
        int colA, posA, colB, posB;
        bool written;
    };
    const Pair pairs[6] = {
        {},
        {s.idxU238, 1, s.idxPb206, 6, true},
        {s.idxU235, 2, s.idxPb207, 5, s.idxU235 != 0},
        {s.idxTh232, 3, s.idxPb208, 4, s.idxTh232 != 0 && s.idxPb208 != 0},
        {s.idxTh232, 3, s.idxU238, 1, s.idxTh232 != 0},
        {s.idxPb206, 6, s.idxPb207, 5, true},
    };
    for (int k = 1; k <= 5; ++k) {
        const Pair& p = pairs[k];
        if (!p.written) continue;
        const double mA = s.sigMean(p.colA), mB = s.sigMean(p.colB);
        const double rA = checked::div(s.sigSD(p.colA), mA), rB = checked::div(s.sigSD(p.colB), mB);
        const double observed = checked::sqrt(rA * rA + rB * rB);
        // The counts of one slice are its count rate times the dwell time.
        const double dA = strictNumber(s.dwellTime(p.posA)), dB = strictNumber(s.dwellTime(p.posB));
        const double poisson =
            checked::sqrt(std::fabs(checked::div(1.0, dA * mA) + checked::div(1.0, dB * mB)));
        s.tableEPEText(k) = vb::Format(checked::div(observed, poisson), "0.0") + " x";
    }
}

}  // namespace zelkor::reduction
