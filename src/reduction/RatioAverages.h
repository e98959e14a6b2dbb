#pragma once

// The ten ratio slots averaged over the whole signal interval by RoMa (ratio of the mean count
// rates), AMoR (mean of the slice ratios) and MEDoR (median of the slice ratios), without any
// outlier rejection.

#include "core/Store.h"

namespace zelkor::reduction {

// Raises RunTimeError on a failure; what it wrote until then stays.
void calcRatiosNoRejection(Store& s);

// Pearson correlation of the blank-corrected count rates of the columns tmpV2 and tmpV3 over the
// signal interval, about the stored signal means, into linR. When it cannot be computed (one
// column constant at its mean) linR stays 0.
void Lin_Regr(Store& s);

}  // namespace zelkor::reduction
