#pragma once

// Straight lines of the ratio slots against the slice number, evaluated at time zero.

#include "core/Store.h"

namespace zelkor::reduction {

// Slots 1 to 5 over every signal slice, with their residual deviation and the copies of slot 1
// taken without rejection. Raises RunTimeError at the first failure.
void linRegrNoRejection(Store& s);

// Slots 1 to 5 over the slices the Grubbs test has not flagged yet. Raises RunTimeError.
void linRegrForGrubbs(Store& s);

// All ten slots over the accepted slices, with the parallel-intercept and confidence errors of
// the time-zero values. A statement that fails is skipped and the variable it would have written
// keeps its value; nothing is raised. With fewer than 3 accepted slices the confidence error is
// "n. c.".
void linRegrWithRejection(Store& s);

// Student's t, mean slice number, Sxx and the standard error of estimate of the line linA + linB x
// through yData over the accepted slices with positive values. Raises RunTimeError.
void Confidence_Tz(Store& s);
// The same for a line through n accepted slices (those of the slot that have a ratio).
void Confidence_Tz(Store& s, long n);

}  // namespace zelkor::reduction
