#pragma once

// The arithmetic of the time-selection plots that does not depend on a window: scale tops, tick
// steps, band positions and colour ramps. Kept apart so that the numbers can be checked without
// drawing anything.

#include <cfloat>
#include <cmath>
#include <optional>
#include <vector>

#include "forms/Color.h"
#include "runtime/RunTimeError.h"
#include "runtime/Value.h"

namespace zelkor::plots {

// The pixel size the plots assume when they step along a curve one screen column at a time.
constexpr double twipsPerPixel = 15.0;

// A store value as a number; one that is not set (empty, or empty text) counts as 0.
double number(const Value& v);

// A colour setting (a colour number) as a colour.
forms::Color settingColor(const Value& v);

// A coordinate handed to a surface is a single-precision number: one that does not fit raises
// RunTimeError (overflow), so that a plot reports it rather than drawing at infinity.
inline double toSingle(double x) {
    if (!(std::fabs(x) <= FLT_MAX)) throw RunTimeError(RunTimeCode::Overflow);
    return static_cast<float>(x);
}

// The number of decade ticks of a logarithmic count-rate scale whose top is yMax: the count of
// digits of its whole part, less 1 (0 below 10).
int decadeCount(double yMax);

// The count-rate plot's logarithmic height for a count rate v: v at or below 0 counts as 1e-5.
// Raises RunTimeError when logTop (the decimal logarithm of the scale top) is 0.
double logHeight(double v, double height, double logTop);

// The centre of the band of ratio k (1 to 7) of the ratio plot, as a share of the plot's height.
double bandCentre(int k);

// The slices at which the averaged stretch of the ratio plot places its points for blocks of f
// slices over the signal interval sigStart..sigEnd: sigStart + f, sigStart + 2f, ... up to
// sigEnd. Each point joins the mean of the f slices before it to the mean of the f from it on.
std::vector<long> averagedPoints(long sigStart, long sigEnd, long f);

// The colour of slice i of an interval starting at `first` that holds n slices: blue at the
// start, turning to red towards the end (the ablation depth).
forms::Color rampColor(long i, long first, long n);

// The step in Ma between the age ticks of the Wetherill concordia whose largest age is tMax Ma.
double wetherillTickStep(double tMax);

}  // namespace zelkor::plots
