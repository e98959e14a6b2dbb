#pragma once

// Range finding and the linear and logarithmic fits of the drift-correction window's sequence plot.
// The x value of a point is its position i (1..nData); a point takes part in a fit when its yData
// reads as a number above 0 and its driftRejFlag is below 1.

#include <optional>

#include "core/Store.h"
#include "platform/Platform.h"

namespace zelkor::drift {

// rangeMax, rangeMin and rangeFirst over the non-empty rangeData (only unrejected positions while
// scaleAllData is False, which the window sets when "Scale only to unrejected data" is ticked).
void Find_MinMax(Store& s);

// y = linA + linB x with correlation linR and the scatter measures linAverDiff, linAverDiffProc.
// Two points give the line through them; fewer than two a notice. A numeric failure shows the
// regression's error message and ends the fit, keeping what was already assigned.
void Lin_Regr_Drift(Store& s, platform::Platform& platform);

// y = logA + logB ln(x), likewise; it needs three points.
void Log_Regr_Drift(Store& s, platform::Platform& platform);

// The same least-squares model as a value, for a step that must not act on a stale or partial
// fit: y = a + b x, x the position or (logarithmic) its natural logarithm, with the scatter
// measures. Nothing, and no message, when fewer than three points are usable or the arithmetic
// fails.
struct DriftLine {
    double a = 0, b = 0, averDiff = 0, averDiffProc = 0;
};
std::optional<DriftLine> driftLineFit(const Store& s, bool logarithmic);

}  // namespace zelkor::drift
