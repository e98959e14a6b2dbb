#pragma once

// The last step of the reduction of one analysis: the adopted ratios and the results written on
// the time-selection window (its A_9a_Writing_data_on_window_WITH_rejection).

#include "runtime/Value.h"

namespace zelkor {
struct Store;
struct ResultsArea;
struct SettingsArea;
}  // namespace zelkor

namespace zelkor::reduction {

struct ResultView;

// The one-sigma relative error (%) of slot k's time-zero value from its 95 % confidence band:
// the half-width over the band's Student t; "n. c." where the band has none.
Value tzeroBandSigma(const ResultsArea& res, int k);

// adoptedValue and adoptedErr of the ten ratio slots by each slot's averaging method (1 RoMa,
// 2 AMoR with rejection, 3 MEDoR, 4 Tzero with the error setTzerEr chooses, both one sigma). A slot
// with any other method keeps what it held.
void adoptRatios(const SettingsArea& set, ResultsArea& res);

// The common-lead correction computed the common shares of this analysis (they are not "n.c.").
bool commonLeadComputed(const ResultsArea& res);

// The results step: remark, adopted ratios, correction switches, common-lead shares, selection
// markers and ratio labels; in the samples phase the corrected ratios, their uncertainty shares,
// the ages and the quality indicators. After fresh count rates (corrStage 1) it corrects them for
// mercury and common lead, runs the chain after the blank correction again and fills the result
// grid; when the 204 signal the common-lead correction rested on comes out below 0 after that
// chain, it refuses the correction (leadRefused) and reduces the analysis again from the blank
// correction on. A failure raises RunTimeError.
// Takes the store: it runs the chain after the blank correction again.
void writeResults(Store& s, ResultView& v);

}  // namespace zelkor::reduction
