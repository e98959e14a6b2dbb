#pragma once

// Ratio statistics over the slices the outlier test accepted.

#include "core/Store.h"

namespace zelkor::reduction {

// meanRej, sdRej (about the regression with rejection) and rseRej of the ten slots; the signal
// end is first clamped to the last slice. Raises RunTimeError.
void ratioMeansWithRejection(const AnalysisArea& an, SelectionArea& sel, ResultsArea& res);

// skewRatio and tableSkewText of slots 1 to 5. With three accepted slices or fewer the skewness is
// not computable: 0 and "n.c.". Raises RunTimeError.
void ratioSkewness(const AnalysisArea& an, const SelectionArea& sel, ResultsArea& res);

// tableEPEText of slots 1 to 5: the observed scatter of the two count rates over
// their Poisson scatter per slice. Raises RunTimeError.
void extraPoissonFactors(const SettingsArea& set, const AnalysisArea& an, ResultsArea& res);

// Whether accepted slice i enters the statistics with rejection of slot k: it has a ratio there
// (for a user ratio, its denominator's count rate is also above 0).
bool usedWithRejection(const AnalysisArea& an, const ResultsArea& res, long i, int k);

// rseRej(k) as it is shown and adopted: "n. c." where the mean with rejection is 0 or below.
Value rseRejReported(const ResultsArea& res, int k);

}  // namespace zelkor::reduction
