#pragma once

// The time axis of the time-selection plots: slices 1..nSlices spread over a plot `width` wide, so
// that slice i sits at width * i / nSlices. Interval bounds, their labels and the mouse all use
// this one pair.

namespace zelkor {

// The x (in the plot's own units) of slice number `slice`. Raises RunTimeError when nSlices is 0.
double sliceToX(double slice, long nSlices, double width);

// The slice nearest to x: Int(x / width * nSlices + 0.5). Raises RunTimeError when width is 0.
long xToSlice(double x, long nSlices, double width);

}  // namespace zelkor
