/*
 * Numeric helpers shared by the plots: blank-safe numbers and colours from settings, and decade
 * counts and logarithmic heights for the count-rate scale. They also cover band positions,
 * averaged-point indices, the blue-to-red slice ramp and Wetherill age-tick steps.
 */
#include "plots/PlotGeometry.h"

#include <cmath>

#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::plots {

double number(const Value& v) {
    return v.isBlank() ? 0.0 : v.toDouble();
}

forms::Color settingColor(const Value& v) {
    return static_cast<forms::Color>(checked::toInt32(number(v)));
}

int decadeCount(double yMax) {
    // Values below 10 give no decades. For example, 12345 counts 10, 100, 1000 and 10000 and
    // returns 4. The cap of 400 stops the loop for huge or infinite values.
    if (yMax < 10) return 0;
    // Powers of ten are compared directly: a logarithm can fall just short of a whole number.
    int n = 0;
    for (double p = 10; p <= yMax && n < 400; p *= 10) ++n;
    return n;
}

double logHeight(double v, double height, double logTop) {
    // Non-positive rates are drawn at 1e-5 instead of reaching log10. A logTop of 0 throws through
    // checked::div.
    const double value = v <= 0 ? 0.00001 : v;
    return height - checked::div(0.9 * height * std::log10(value), logTop);
}

double bandCentre(int k) {
    return 0.14 + 0.12 * (k - 1);
}

std::vector<long> averagedPoints(long sigStart, long sigEnd, long f) {
    std::vector<long> points;
    if (f < 1) return points;
    // Points start one step after sigStart: a window of 1..10 with f 3 gives 4, 7 and 10. An f
    // below 1 gives no points.
    for (long i = sigStart + f; i <= sigEnd; i += f) points.push_back(i);
    return points;
}

forms::Color rampColor(long i, long first, long n) {
    // f runs from 0 at the first slice, giving blue (0, 0, 254), towards 1. When i − first equals
    // n, the result is pure red.
    const double f = checked::div(static_cast<double>(i - first), static_cast<double>(n));
    return forms::RGB(static_cast<int>(vb::Round(254 * f, 0)), 0,
                      static_cast<int>(vb::Round(254 * (1 - f), 0)));
}

double wetherillTickStep(double tMax) {
    double step = 10;
    // Each larger threshold overrides the step: a tMax of 300 gives 50, and 2000 gives 500.
    if (tMax > 100) step = 20;
    if (tMax > 200) step = 50;
    if (tMax > 400) step = 100;
    if (tMax > 1500) step = 500;
    return step;
}

}  // namespace zelkor::plots
