#pragma once

// Straight lines of the ratio slots against the slice number, evaluated at time zero.

#include <vector>

#include "core/Store.h"

namespace zelkor::reduction {

// Slots 1 to 5 over every signal slice, with their residual deviation and the copies of slot 1
// taken without rejection. Raises RunTimeError at the first failure.
// Takes the store: the settings, the analysis, the selection and the results.
void linRegrNoRejection(Store& s);

// Slots 1 to 5 over the slices the Grubbs test has not flagged yet. Raises RunTimeError.
// Takes the store: the settings, the analysis, the selection and the results.
void linRegrForGrubbs(Store& s);

// Whether the fits of slots 1 to 5 leave slot k alone because an isotope it needs is absent.
bool skipMainSlot(const AnalysisArea& an, int k);

// All ten slots over the accepted slices, with the parallel-intercept and confidence errors of
// the time-zero values. A statement that fails is skipped and the variable it would have written
// keeps its value; nothing is raised. With fewer than 3 accepted slices the confidence error is
// "n. c.".
// Takes the store: the settings, the analysis, the selection, the statistical tables and the
// results.
void linRegrWithRejection(Store& s);

// What the confidence band of a line at time zero is made of.
struct ConfidenceSums {
    double tValue = 0;      // Student's t for n - 2 degrees of freedom
    double xMean = 0;       // mean slice number
    double sumXXdev = 0;    // Sxx
    double seEstimate = 0;  // standard error of estimate
};

// The confidence sums of the line a + b x through the series y (y[i] for slice i) over the
// accepted slices of the selection whose value is above 0, n of them (those of the slot that have
// a ratio). Nothing for fewer than 3. Raises RunTimeError.
ConfidenceSums Confidence_Tz(const SelectionArea& sel, const StatTablesArea& tab,
                             const std::vector<double>& y, double a, double b, long n);

}  // namespace zelkor::reduction
