#include "reduction/Median.h"

#include <algorithm>
#include <vector>

#include "reduction/ReductionMath.h"
#include "reduction/Selection.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

namespace {

// The values as a list in which each place asked for holds what a full sort would put there: a
// selection per place rather than a sort of every value.
class OrderStatistics {
public:
    explicit OrderStatistics(std::span<const double> values) : m_v(values.begin(), values.end()) {}
    std::size_t size() const { return m_v.size(); }
    // The p-th smallest value (from 0).
    double at(std::size_t p) {
        selectPlace(m_v, p, [](double x, double y) { return x < y; });
        return m_v[p];
    }
    // The median.
    double middle() {
        const std::size_t n = m_v.size();
        if (n < 1) throw RunTimeError(RunTimeCode::DivisionByZero);
        if (n % 2 == 1) return at(n / 2);
        const double upper = at(n / 2);
        // Below the upper middle value lie the n/2 smallest: the lower one is their largest.
        const double lower = *std::max_element(m_v.begin(), m_v.begin() + static_cast<long>(n / 2));
        return checked::finite(lower + upper) / 2;
    }

private:
    std::vector<double> m_v;
};

}  // namespace

ListMedian Median(const StatTablesArea& tab, std::span<const double> values) {
    const long n = static_cast<long>(values.size());
    // A list of one value has no spread to speak of; the program has always refused it.
    if (n < 2) throw RunTimeError(RunTimeCode::DivisionByZero);
    OrderStatistics v(values);
    ListMedian out;
    out.median = v.middle();

    if (n > 1000) {
        // The median table ends at 1000 values: no interval rather than a made-up one.
        out.ci = notComputable;
        return out;
    }
    const long k = checked::toInt32(tab.medianRank(n));
    const double z = tab.medianZ(n);
    if (k < 1 || k > n) throw RunTimeError(RunTimeCode::SubscriptOutOfRange);
    const double lo = v.at(static_cast<std::size_t>(k - 1));
    const double hi = v.at(static_cast<std::size_t>(n - k));
    out.ci = checked::div(1.96 * (hi - lo), 2 * z);
    return out;
}

KendallMedian Median_Kendall(const SelectionArea& sel, std::span<const double> slopes) {
    const long N = static_cast<long>(slopes.size());
    if (N < 1) throw RunTimeError(RunTimeCode::DivisionByZero);
    OrderStatistics v(slopes);
    KendallMedian out;
    out.slope = v.middle();

    const double n = strictNumber(sel.nSigSlices);
    const double C = 1.96 * checked::sqrt(n * (n - 1) * (2 * n + 5) / 18);
    // With few slices the confidence ranks fall outside the list; they then stop at its ends.
    auto at = [&v, N](double r) {
        const long k = static_cast<long>(vb::Round(r, 0));
        return v.at(static_cast<std::size_t>(std::clamp(k, 1L, N) - 1));
    };
    out.slopeHi = at((N + C) / 2 + 1);
    out.slopeLo = at((N - C) / 2);
    return out;
}

}  // namespace zelkor::reduction
