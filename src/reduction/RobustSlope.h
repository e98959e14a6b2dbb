#pragma once

// The Kendall-Theil line of the 206Pb/238U slice ratios (the median of the pairwise slopes) and its
// time-zero value; no step of the reduction runs it.

namespace zelkor {
struct Store;
}

namespace zelkor::reduction {

// kendallSlope, kendallIntercept and kendallTzero with their upper and lower bounds, over the
// signal slices with a positive 238U count rate; all 0 when there are no slopes or more than the
// list holds.
// Takes the store: the settings, the analysis, the selection, the statistical tables and the
// results.
void kendallNoRejection(Store& s);

}  // namespace zelkor::reduction
