#pragma once

// Quality indicators of an analysis in the samples phase: the elongation ratio (down-hole
// fractionation of 206Pb/238U against 207Pb/206Pb) and the discordance of the 206Pb/238U age
// against the 207Pb/235U and the 207Pb/206Pb age, each graded by a back colour.

#include <optional>

#include "forms/Color.h"

namespace zelkor {
struct ResultsArea;
}

namespace zelkor::reduction {

// Back colour of a discordance in per cent; a value on a band boundary takes the first band that
// includes it.
forms::Color discordanceColour(double d);

// Relative scatter of the 206Pb/238U slice ratios over that of the 207Pb/206Pb slice ratios,
// rounded to one decimal; nothing when either mean or scatter is not positive.
std::optional<double> elongationRatio(const ResultsArea& res);

// Back colour of a (rounded) elongation ratio: orange outside 0.8 to 1.2.
forms::Color elongationColour(double e);

// 100 x (1 - age68 / ageOther) in per cent; nothing when it cannot be formed (either age not
// positive).
std::optional<double> discordancePct(double age68, double ageOther);

}  // namespace zelkor::reduction
