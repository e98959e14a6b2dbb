/*
 * Fits a Kendall-Theil line to the slot-1 slice ratios against slice number over the signal
 * interval, using only pairs of slices whose 238U rate after blank correction is positive.
 * Median_Kendall turns the pairwise slopes into a slope with upper and lower bounds. Each of the
 * three lines passes through the median ratio at the median slice number. The time-zero value
 * comes from the central line, and its bounds are stored as rounded percent deviations from it.
 */
#include "reduction/RobustSlope.h"

#include <cmath>
#include <vector>

#include "core/Limits.h"
#include "core/Store.h"
#include "reduction/Median.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

void kendallNoRejection(Store& s) {
    const long first = whole(s.sigStart), last = whole(s.sigEnd);
    constexpr long maxSlopes = limits::medianValues - 1;  // beyond it the line is not computed

    // Slopes of all pairs of signal slices with a positive 238U count rate.
    std::vector<double> slopes;
    bool tooMany = false;
    for (long i = first; i <= last && !tooMany; ++i) {
        if (!(s.cpsBlk(i, s.idxU238) > 0)) continue;
        for (long j = i + 1; j <= last; ++j) {
            if (!(s.cpsBlk(j, s.idxU238) > 0)) continue;
            // The check comes before the push, so exactly maxSlopes slopes still give a result;
            // only a further qualifying pair marks the list as overfull.
            if (static_cast<long>(slopes.size()) == maxSlopes) {
                tooMany = true;
                break;
            }
            slopes.push_back((s.sliceRatio(j, 1) - s.sliceRatio(i, 1)) /
                             static_cast<double>(j - i));
        }
    }
    if (tooMany || slopes.empty()) {
        // No median slope of that list: nothing that looks like a result.
        s.kendallSlope = s.kendallSlopeHi = s.kendallSlopeLo = 0;
        s.kendallIntercept = s.kendallIntHi = s.kendallIntLo = 0;
        s.kendallTzero = s.kendallTzHi = s.kendallTzLo = 0;
        return;
    }
    const reduction::KendallMedian slope = reduction::Median_Kendall(s, slopes);
    s.kendallSlope = slope.slope;
    s.kendallSlopeHi = slope.slopeHi;
    s.kendallSlopeLo = slope.slopeLo;

    // The lines pass through the median ratio at the median slice number.
    std::vector<double> values;
    // The medians take every slice of the interval, including those whose 238U rate was not
    // positive.
    for (long i = first; i <= last; ++i) values.push_back(s.sliceRatio(i, 1));
    const double ratio = reduction::Median(s, values).median;
    values.clear();
    for (long i = first; i <= last; ++i) values.push_back(static_cast<double>(i));
    const double slice = reduction::Median(s, values).median;
    s.kendallIntercept = ratio - slice * s.kendallSlope;
    s.kendallIntHi = ratio - slice * s.kendallSlopeHi;
    s.kendallIntLo = ratio - slice * s.kendallSlopeLo;

    double x0 = 0;
    // Without a time zero, kendallTzero and its bounds are left as they were.
    if (!reduction::timeZero(s, s, x0)) return;
    s.kendallTzero = s.kendallIntercept + s.kendallSlope * x0;
    const double hi = s.kendallIntHi + s.kendallSlopeHi * x0;
    const double lo = s.kendallIntLo + s.kendallSlopeLo * x0;
    // Example: a time-zero value of 2.0 and an upper line value of 2.1 give |100·0.1/2.0| = 5.0 %.
    s.kendallTzHi =
        vb::Round(std::fabs(checked::div(100 * (hi - s.kendallTzero), s.kendallTzero)), 1);
    s.kendallTzLo =
        vb::Round(std::fabs(checked::div(100 * (lo - s.kendallTzero), s.kendallTzero)), 1);
}

}  // namespace zelkor::reduction
