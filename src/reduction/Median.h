#pragma once

// Medians of a list of values, as the ratio step and the robust slope use them. The caller builds
// the list; the store gives the median table and the slice count.

#include <span>

#include "core/Store.h"
#include "runtime/Value.h"

namespace zelkor::reduction {

// The median of a list and the 95 % half width of that median.
struct ListMedian {
    double median = 0;
    Value ci;  // "n. c." when it cannot be computed
};

// The median of the values (at least 2) and the 95 % half width from the median table. The table
// ends at 1000 values; beyond it the half width is "n. c.".
ListMedian Median(const StatTablesArea& tab, std::span<const double> values);

// The median of a list of pair slopes and the two Kendall-Theil confidence slopes.
struct KendallMedian {
    double slope = 0, slopeHi = 0, slopeLo = 0;
};

// The median of the slopes (at least 1) with the confidence slopes for the nSigSlices slices the
// pairs were taken from.
KendallMedian Median_Kendall(const SelectionArea& sel, std::span<const double> slopes);

}  // namespace zelkor::reduction
