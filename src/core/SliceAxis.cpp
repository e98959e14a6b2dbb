/*
 * Maps slice numbers to plot x and back, and places interval-bound labels so they stay within the
 * plot.
 */
#include "core/SliceAxis.h"

#include <algorithm>
#include <cmath>

#include "runtime/Checked.h"

namespace zelkor {

double sliceToX(double slice, long nSlices, double width) {
    return checked::div(width * slice, static_cast<double>(nSlices));
}

long xToSlice(double x, long nSlices, double width) {
    // Adding 0.5 before floor rounds to the nearest slice: x 2.6, width 10, 4 slices gives 1.54,
    // slice 1.
    return checked::toInt32(std::floor(checked::div(x, width) * nSlices + 0.5));
}

float boundLabelLeft(double plotLeft, double plotWidth, double x, double labelWidth,
                     bool endLabel) {
    const double left = plotLeft + (endLabel ? x : x - labelWidth);
    // The max with 0 keeps a label wider than the plot at plotLeft.
    return static_cast<float>(std::min(left, plotLeft + std::max(0.0, plotWidth - labelWidth)));
}

}  // namespace zelkor
