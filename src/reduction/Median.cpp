#include "reduction/Median.h"

#include <algorithm>
#include <vector>

#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

namespace {

std::vector<double> sorted(std::span<const double> values) {
    std::vector<double> v(values.begin(), values.end());
    std::sort(v.begin(), v.end());
    return v;
}

// The median of the sorted values.
double middle(const std::vector<double>& v) {
    const std::size_t n = v.size();
    if (n < 1) throw RunTimeError(RunTimeCode::DivisionByZero);
    if (n % 2 == 0) return checked::finite(v[n / 2 - 1] + v[n / 2]) / 2;
    return v[n / 2];
}

}  // namespace

ListMedian Median(const Store& s, std::span<const double> values) {
    const long n = static_cast<long>(values.size());
    // A list of one value has no spread to speak of; the program has always refused it.
    if (n < 2) throw RunTimeError(RunTimeCode::DivisionByZero);
    const std::vector<double> v = sorted(values);
    ListMedian out;
    out.median = middle(v);

    if (n > 1000) {
        // The median table ends at 1000 values: no interval rather than a made-up one.
        out.ci = notComputable;
        return out;
    }
    const long k = checked::toInt32(s.medianRank(n));
    const double z = s.medianZ(n);
    if (k < 1 || k > n) throw RunTimeError(RunTimeCode::SubscriptOutOfRange);
    const double lo = v[static_cast<std::size_t>(k - 1)];
    const double hi = v[static_cast<std::size_t>(n - k)];
    out.ci = checked::div(1.96 * (hi - lo), 2 * z);
    return out;
}

KendallMedian Median_Kendall(const Store& s, std::span<const double> slopes) {
    const long N = static_cast<long>(slopes.size());
    if (N < 1) throw RunTimeError(RunTimeCode::DivisionByZero);
    const std::vector<double> v = sorted(slopes);
    KendallMedian out;
    out.slope = middle(v);

    const double n = strictNumber(s.nSigSlices);
    const double C = 1.96 * checked::sqrt(n * (n - 1) * (2 * n + 5) / 18);
    // With few slices the confidence ranks fall outside the list; they then stop at its ends.
    auto at = [&v, N](double r) {
        const long k = static_cast<long>(vb::Round(r, 0));
        return v[static_cast<std::size_t>(std::clamp(k, 1L, N) - 1)];
    };
    out.slopeHi = at((N + C) / 2 + 1);
    out.slopeLo = at((N - C) / 2);
    return out;
}

}  // namespace zelkor::reduction
