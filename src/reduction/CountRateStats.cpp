#include "reduction/CountRateStats.h"

#include <vector>

#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"

namespace zelkor::reduction {

namespace {

// Mean of analyte j over the slices `used` accepts, divided by n; exactly 0 becomes 0.0001.
template <typename Used>
void mean(ResultsArea& res, int j, long first, long last, double n, Used used) {
    double sum = 0;
    for (long i = first; i <= last; ++i)
        if (used(i)) sum += res.cpsBlk(i, j);
    res.sigMean(j) = checked::div(sum, n);
    if (res.sigMean(j) == 0) res.sigMean(j) = 0.0001;
}

// Scatter and relative standard error about that mean; a scatter of exactly 0 becomes 0.0001 only
// after the RSE is taken, so a constant count rate has an RSE of 0.
template <typename Used>
void scatter(ResultsArea& res, int j, long first, long last, double n, Used used) {
    double q = 0;
    for (long i = first; i <= last; ++i) {
        if (!used(i)) continue;
        const double d = res.cpsBlk(i, j) - res.sigMean(j);
        q += d * d;
    }
    res.sigSD(j) = checked::sqrt(checked::div(q, n - 1));
    res.sigRSE(j) =
        checked::div(100 * checked::div(res.sigSD(j), checked::sqrt(n)), res.sigMean(j));
    if (res.sigSD(j) == 0) res.sigSD(j) = 0.0001;
}

// Mean, scatter and relative standard error of every analyte over the accepted slices; each
// analyte's sums run over the slices in order, and an analyte whose scatter fails leaves the later
// analytes' figures as they were.
void plainStats(const AnalysisArea& an, const SelectionArea& sel, ResultsArea& res, long first,
                long last, double n) {
    const int na = an.nAnalytes;
    const auto size = static_cast<std::size_t>(na) + 1;
    const SliceCells cps(res.cpsBlk);
    cps.checkSlices(first, last);
    // The accepted slices, found once for every analyte's sums.
    std::vector<long> accepted;
    for (long i = first; i <= last; ++i)
        if (sel.rejFlag(i) < 1) accepted.push_back(i);
    std::vector<double> sum(size, 0.0), q(size, 0.0), means(size, 0.0);
    for (int j = 1; j <= na; ++j) {
        const double* c = cps.column(j);
        for (long i : accepted) sum[j] += c[i];
    }
    for (int j = 1; j <= na; ++j) {
        means[j] = checked::div(sum[j], n);
        if (means[j] == 0) means[j] = 0.0001;
    }
    for (int j = 1; j <= na; ++j) {
        const double* c = cps.column(j);
        for (long i : accepted) {
            const double d = c[i] - means[j];
            q[j] += d * d;
        }
    }
    for (int j = 1; j <= na; ++j) {
        res.sigMean(j) = means[j];
        res.sigSD(j) = checked::sqrt(checked::div(q[j], n - 1));
        res.sigRSE(j) =
            checked::div(100 * checked::div(res.sigSD(j), checked::sqrt(n)), res.sigMean(j));
        if (res.sigSD(j) == 0) res.sigSD(j) = 0.0001;
    }
}

}  // namespace

void countRateStatsWithRejection(const Value& setMinMax, const AnalysisArea& an,
                                 const SelectionArea& sel, ResultsArea& res) {
    const double nAcc = sel.nSigAccepted;
    if (nAcc < 4) return;
    const long first = whole(sel.sigStart), last = whole(sel.sigEnd);

    if (setMinMax.equals(0)) {
        plainStats(an, sel, res, first, last, nAcc);
    } else if (setMinMax.equals(1)) {
        // Lowest and highest count rate of each analyte, rejected slices included, the first
        // slice winning ties.
        for (int j = 1; j <= an.nAnalytes; ++j) {
            double lo = 1e15, hi = -1e15;
            for (long i = first; i <= last; ++i) {
                const double v = res.cpsBlk(i, j);
                if (v < lo) {
                    lo = v;
                    res.minSlice(j) = static_cast<int>(i);
                }
                if (v > hi) {
                    hi = v;
                    res.maxSlice(j) = static_cast<int>(i);
                }
            }
        }
        // Then the means of all analytes, then their scatter, each over the accepted slices other
        // than its lowest and highest, counted afresh.
        auto used = [&res, &sel](int j) {
            return [&res, &sel, j](long i) {
                return i != res.minSlice(j) && i != res.maxSlice(j) && sel.rejFlag(i) < 1;
            };
        };
        std::vector<double> n(static_cast<std::size_t>(an.nAnalytes) + 1, 0.0);
        for (int j = 1; j <= an.nAnalytes; ++j) {
            for (long i = first; i <= last; ++i)
                if (used(j)(i)) n[j] += 1;
            mean(res, j, first, last, n[j], used(j));
        }
        for (int j = 1; j <= an.nAnalytes; ++j) scatter(res, j, first, last, n[j], used(j));
    } else {
        return;
    }
    res.sigRSE(an.nAnalytes) = res.sigRSE(an.nAnalytes) * 1.01;
}

}  // namespace zelkor::reduction
