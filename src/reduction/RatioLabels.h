#pragma once

// The small result table of the time-selection window (mean, median and time-zero intercept of
// the five main ratios) and two indicators of down-hole fractionation.

#include <string>

#include "runtime/Value.h"

namespace zelkor {
struct ProgramArea;
struct ResultsArea;
struct SelectionArea;
struct SettingsArea;
}  // namespace zelkor

namespace zelkor::reduction {

// "value  ± uncertainty": the value to the slot's decimals, the relative uncertainty in per cent
// to one decimal, both in the general number form.
std::string ratioCaption(double value, int decimals, double uncertaintyPct);
// The same with an uncertainty that may be a text such as "n. c.", which is shown as it stands.
std::string ratioCaption(double value, int decimals, const Value& uncertaintyPct);

// Mean/Tzero ratio of the five main slots (tableMeanText) and the end/start ratio of 206Pb/238U
// (endStartRatio). Raises RunTimeError when the first half of the signal sums to 0.
void computeDownHoleIndicators(const ProgramArea& prog, const SelectionArea& sel, ResultsArea& res);

// True when a slot adopts its time-zero intercept (slots 1, 2, 3 and 5) and the intercept is
// negative.
bool negativeInterceptAdopted(const SettingsArea& set, const ResultsArea& res);

}  // namespace zelkor::reduction
