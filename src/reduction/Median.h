#pragma once

// Medians of the shared list medianData, as the ratio step and the robust slope use them.

#include "core/Store.h"

namespace zelkor::reduction {

// The median of medianData(sigStart..sigEnd) (nSigSlices values, at least 2) into medianResult,
// the sorted values into medianSorted at the same positions, and the 95 % half width from the
// median table into medianCI. The table ends at 1000 values; beyond it medianCI is "n. c.".
void Median(Store& s);

// The same for the n values medianData(first..first + n - 1), n at least 2.
void medianOfList(Store& s, long first, long n);

// The median of the nSlopes slopes in medianData(1..nSlopes) into medianResult and the two
// Kendall-Theil confidence slopes into kendallSlopeHi and kendallSlopeLo.
void Median_Kendall(Store& s);

}  // namespace zelkor::reduction
