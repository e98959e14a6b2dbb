#pragma once

// The time axis of the time-selection plots: slices 1..nSlices spread over a plot `width` wide, so
// that slice i sits at width * i / nSlices. Interval bounds, their labels and the mouse all use
// this one pair.

namespace zelkor {

// The x (in the plot's own units) of slice number `slice`. Raises RunTimeError when nSlices is 0.
double sliceToX(double slice, long nSlices, double width);

// The slice nearest to x: Int(x / width * nSlices + 0.5). Raises RunTimeError when width is 0.
long xToSlice(double x, long nSlices, double width);

// The left edge of the label of an interval bound at `x` (twips from the plot's left edge) under a
// plot at `plotLeft`, `plotWidth` wide: a start label ends at the bound, an end label begins there,
// but never runs past the plot's right edge, where the panel beside it would cover its digits (a
// signal running to the last slice).
float boundLabelLeft(double plotLeft, double plotWidth, double x, double labelWidth, bool endLabel);

}  // namespace zelkor
