#include "reduction/Median.h"

#include <algorithm>
#include <vector>

#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

namespace {

// Sorts medianData(first..last) into medianSorted(first..last).
void sortList(Store& s, long first, long last) {
    std::vector<double> v;
    v.reserve(static_cast<std::size_t>(std::max(0L, last - first + 1)));
    for (long i = first; i <= last; ++i) v.push_back(s.medianData(i));
    std::sort(v.begin(), v.end());
    for (long i = first; i <= last; ++i) s.medianSorted(i) = v[static_cast<std::size_t>(i - first)];
}

// The median of n sorted values starting at position first.
double middle(const Store& s, long first, long n) {
    if (n < 1) throw RunTimeError(RunTimeCode::DivisionByZero);
    if (n % 2 == 0)
        return checked::finite(s.medianSorted(first + n / 2 - 1) + s.medianSorted(first + n / 2)) /
               2;
    return s.medianSorted(first + n / 2);
}

}  // namespace

void Median(Store& s) {
    medianOfList(s, whole(s.sigStart), whole(s.nSigSlices));
}

void medianOfList(Store& s, long first, long n) {
    const long last = first + n - 1;
    // A list of one value has no spread to speak of; the program has always refused it.
    if (n < 2) throw RunTimeError(RunTimeCode::DivisionByZero);
    sortList(s, first, last);
    s.medianResult = middle(s, first, n);

    if (n > 1000) {
        // The median table ends at 1000 values: no interval rather than that of an earlier median.
        s.medianCI = notComputable;
        return;
    }
    const long k = checked::toInt32(s.medianRank(n));
    const double z = s.medianZ(n);
    if (k < 1 || k > n) throw RunTimeError(RunTimeCode::SubscriptOutOfRange);
    const double lo = s.medianSorted(first + k - 1);
    const double hi = s.medianSorted(last - k + 1);
    s.medianCI = checked::div(1.96 * (hi - lo), 2 * z);
}

void Median_Kendall(Store& s) {
    const long N = s.nSlopes;
    if (N < 1) throw RunTimeError(RunTimeCode::DivisionByZero);
    sortList(s, 1, N);
    s.medianResult = middle(s, 1, N);

    const double n = strictNumber(s.nSigSlices);
    const double C = 1.96 * checked::sqrt(n * (n - 1) * (2 * n + 5) / 18);
    // With few slices the confidence ranks fall outside the list; they then stop at its ends.
    auto rank = [N](double r) {
        const long k = static_cast<long>(vb::Round(r, 0));
        return std::clamp(k, 1L, N);
    };
    s.kendallSlopeHi = s.medianSorted(rank((N + C) / 2 + 1));
    s.kendallSlopeLo = s.medianSorted(rank((N - C) / 2));
}

}  // namespace zelkor::reduction
