#pragma once

// What follows the reading of an analysis, for a file and a pasted table alike: the isotopes the
// reduction cannot do without, signals measured as voltages made count rates, a single missing
// uranium isotope computed from the other, and the columns of the user ratios.

#include <string>

namespace zelkor {
struct AnalysisArea;
struct SettingsArea;
}  // namespace zelkor

namespace zelkor::import {

// The isotopes the reduction needs that the analysis lacks ("206Pb", "207Pb", "238U or 235U"),
// joined by commas; empty when none is missing.
std::string missingIsotopes(const AnalysisArea& an);

// Voltages to count rates, the missing uranium isotope, the user ratios' columns. A result beyond
// the double range raises RunTimeError, possibly half done.
void completeAnalysis(SettingsArea& settings, AnalysisArea& an);

}  // namespace zelkor::import
