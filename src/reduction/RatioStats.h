#pragma once

// Ratio statistics over the slices the outlier test accepted.

#include "core/Store.h"

namespace zelkor::reduction {

// meanRej, sdRej (about the regression with rejection) and rseRej of the ten slots; the signal
// end is first clamped to the last slice. Raises RunTimeError.
void ratioMeansWithRejection(Store& s);

// skewRatio and tableSkewText of slots 1 to 5. With three accepted slices or fewer the skewness is
// not computable: 0 and "n.c.". Raises RunTimeError.
void ratioSkewness(Store& s);

// epeFactor and tableEPEText of slots 1 to 5: the observed scatter of the two count rates over
// their Poisson scatter per slice. Raises RunTimeError.
void extraPoissonFactors(Store& s);

}  // namespace zelkor::reduction
