#pragma once

// The two outlier tests of the signal slices on the five main ratio slots. Both start from cleared
// flags and leave grubbsFlag (the slot that flagged a slice), rejFlag (with rejection on),
// nOutliers and nSigAccepted.

#include <functional>

#include "core/Store.h"

namespace zelkor::reduction {

// The averaging method (1 to 4) by which slot k (1 to 5) is tested, 0 when its test switch is off
// or its method is none of the four.
int testedMethod(const SettingsArea& set, int k);

// The outcome when no outlier test is chosen: no slice is flagged or rejected, and nSigAccepted
// counts every signal slice.
void noOutlierTest(const AnalysisArea& an, SelectionArea& sel);

// One-step test: a slice is flagged when its ratio lies more than kSD standard deviations from
// the slot's mean (or, for a Tzero slot, from its line without rejection).
void oneStepOutlierTest(const SettingsArea& set, const AnalysisArea& an, SelectionArea& sel,
                        const ResultsArea& res, double kSD);

// Iterative Grubbs test: pass by pass the most extreme unflagged slice of each tested slot is
// flagged when its statistic exceeds the critical value, up to grubbsMaxIter passes; `refit`
// refits the lines of the Tzero slots over the unflagged slices before every pass after a flag.
// A failure raises RunTimeError: the flags so far stay, rejection and the marked slice are not
// applied.
// Takes the store: settings, Grubbs tables, analytes and results in; flags and grubbsMaxIter out.
void grubbsTest(Store& s, const std::function<void()>& refit);

// The same test rescanning every slice of every tested slot on every pass, as grubbsTest does only
// where values at the edge of the double range could spoil running sums: the same flags.
// Takes the store: as grubbsTest.
void grubbsTestByRescan(Store& s, const std::function<void()>& refit);

}  // namespace zelkor::reduction
