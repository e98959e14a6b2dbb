#pragma once

// U-Pb and Pb-Pb ages of the current analysis from its fractionation-corrected ratios, and the
// rounded values that the result grid, the master row and the exports show.

#include <optional>

#include "runtime/Value.h"

namespace zelkor {
struct AgesArea;
struct ProgramArea;
struct SettingsArea;
}  // namespace zelkor

namespace zelkor::reduction {

// Age in years of a radiogenic daughter/parent ratio by the decay equation; nothing when the
// ratio is not positive.
std::optional<double> decayAge(double ratio, double lambda);

// The one-sided (lower) uncertainty in years of that age: the age difference that the ratio
// lowered by its relative uncertainty (per cent) gives. Nothing when the lowered ratio leaves no
// age (1 + R - R e / 100 not positive).
std::optional<double> decayAgeLowerErr(double ratio, double relErrPct, double lambda, double age);

// Rounded output of one age (Ma) and its uncertainty (Ma), in per cent of the age or in Ma as
// setAgeErr says, to setDecOut decimals: empty texts while the age is not set, an empty error text
// unless the error is above 0 (and, in per cent, the age too). An age that is not computable
// ("n. c.") gives "n. c." for both, an error that is not computable "n. c." for the error.
void ageOutputs(const SettingsArea& set, const Value& age, const Value& err, Value& ageOut,
                Value& errOut);

// Computes age68, age75, age82, age76 (Ma) and their uncertainties from ratioCc/ratioCcErr, takes
// the first-pass copies while corrStage is 1, and renews the rounded output values. Raises
// RunTimeError where the 207Pb/206Pb age search fails; the results step reports it.
void computeAges(const ProgramArea& prog, const SettingsArea& set, AgesArea& ages, int corrStage);

}  // namespace zelkor::reduction
