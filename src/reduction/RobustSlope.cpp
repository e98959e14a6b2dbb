#include "reduction/RobustSlope.h"

#include <cmath>

#include "core/Store.h"
#include "reduction/Median.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

void kendallNoRejection(Store& s) {
    const long first = whole(s.sigStart), last = whole(s.sigEnd);
    constexpr int maxSlopes = 9999;  // the list holds no more

    // Slopes of all pairs of signal slices with a positive 238U count rate.
    s.nSlopes = 0;
    bool tooMany = false;
    for (long i = first; i <= last && !tooMany; ++i) {
        if (!(s.cpsBlk(i, s.idxU238) > 0)) continue;
        for (long j = i + 1; j <= last; ++j) {
            if (!(s.cpsBlk(j, s.idxU238) > 0)) continue;
            if (s.nSlopes == maxSlopes) {
                tooMany = true;
                break;
            }
            s.nSlopes += 1;
            s.medianData(s.nSlopes) =
                (s.sliceRatio(j, 1) - s.sliceRatio(i, 1)) / static_cast<double>(j - i);
        }
    }
    if (tooMany || s.nSlopes == 0) {
        // No median slope of that list: nothing that looks like a result.
        s.kendallSlope = s.kendallSlopeHi = s.kendallSlopeLo = 0;
        s.kendallIntercept = s.kendallIntHi = s.kendallIntLo = 0;
        s.kendallTzero = s.kendallTzHi = s.kendallTzLo = 0;
        return;
    }
    reduction::Median_Kendall(s);
    s.kendallSlope = s.medianResult;

    // The lines pass through the median ratio at the median slice number.
    for (long i = first; i <= last; ++i) s.medianData(i) = s.sliceRatio(i, 1);
    reduction::Median(s);
    const double ratio = s.medianResult;
    for (long i = first; i <= last; ++i) s.medianData(i) = static_cast<double>(i);
    reduction::Median(s);
    const double slice = s.medianResult;
    s.kendallIntercept = ratio - slice * s.kendallSlope;
    s.kendallIntHi = ratio - slice * s.kendallSlopeHi;
    s.kendallIntLo = ratio - slice * s.kendallSlopeLo;

    double x0 = 0;
    if (!reduction::timeZero(s, x0)) return;
    s.kendallTzero = s.kendallIntercept + s.kendallSlope * x0;
    const double hi = s.kendallIntHi + s.kendallSlopeHi * x0;
    const double lo = s.kendallIntLo + s.kendallSlopeLo * x0;
    s.kendallTzHi =
        vb::Round(std::fabs(checked::div(100 * (hi - s.kendallTzero), s.kendallTzero)), 1);
    s.kendallTzLo =
        vb::Round(std::fabs(checked::div(100 * (lo - s.kendallTzero), s.kendallTzero)), 1);
}

}  // namespace zelkor::reduction
