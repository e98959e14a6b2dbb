#pragma once

// Accepting an interpolation: the chosen model of the ratio on display, evaluated at every row of
// the sequence, gives each row its fractionation factor and the factor's uncertainty in per cent,
// which the correction of the standards (and later of every sample) divides by.

#include <optional>
#include <string>

#include "drift/FitModels.h"

namespace zelkor::drift {

enum class AcceptOutcome {
    accepted,
    notARatio,     // a blank, mercury ratio or signal is on display: never accepted
    unchangeable,  // the correction is saved (phase 3): nothing is written any more
    refused,       // no valid model: the ratio stays to be done; a message said why
};

struct AcceptResult {
    AcceptOutcome outcome = AcceptOutcome::refused;
    std::string methodName;  // the window marks the ratio "done by " + methodName
};

inline constexpr const char* toBeDone = "  to be done";

// Accepts the interpolation `method` (the selected method option; nothing when none is selected,
// freeDegree the number in the degree list) of ratio plotWhat (0..3). The model and its band are
// fitted here from the series on display, so the factors never come from a fit of another quantity
// or from a band a drawing left behind. For rows 1..nData: the factor rounded to 5 decimals into
// columns 38 + 2 plotWhat and 100 x its one-sigma uncertainty (factorSigma) / factor rounded to 2
// decimals (1 for the zigzag) into 39 + 2 plotWhat; then corrShort, corrText, the header cell (7 +
// plotWhat, 5) and nRejected. With set75_Ratio = 1 columns 40 and 41 read "n. c.", and so do 42 and
// 43 when the primary standard has no nominal 208Pb/232Th. Nothing is written unless every row gets
// a positive factor.
AcceptResult acceptInterpolation(Store& s, platform::Platform& platform,
                                 std::optional<Method> method, int freeDegree);

}  // namespace zelkor::drift
