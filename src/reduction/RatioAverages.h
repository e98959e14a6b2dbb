#pragma once

// The ten ratio slots averaged over the whole signal interval by RoMa (ratio of the mean count
// rates), AMoR (mean of the slice ratios) and MEDoR (median of the slice ratios), without any
// outlier rejection.

#include "core/Store.h"

namespace zelkor::reduction {

// Raises RunTimeError on a failure; what it wrote until then stays.
void calcRatiosNoRejection(const AnalysisArea& an, const SelectionArea& sel,
                           const StatTablesArea& tab, ResultsArea& res);

// RoMa once more from the count-rate statistics with rejection: the ratio of the means over the
// accepted slices, with its error, so that the value adopted for a RoMa slot leaves out the slices
// the outlier test rejected on every pass of the reduction alike.
void ratiosOfMeansWithRejection(const AnalysisArea& an, const SelectionArea& sel, ResultsArea& res);

// Pearson correlation of the blank-corrected count rates of the analyte columns a and b over the
// signal interval, about the stored signal means. 0 when it cannot be computed (one column
// constant at its mean, or a sum that overflows).
double Lin_Regr(const SelectionArea& sel, const ResultsArea& res, long a, long b);

}  // namespace zelkor::reduction
