#pragma once

#include "core/Store.h"

namespace zelkor::reduction {

// sigMean, sigSD and sigRSE of every analyte over the accepted signal slices (with setMinMax = 1
// also without each analyte's lowest and highest count rate). Nothing is written with fewer than
// 4 accepted slices, nor with setMinMax other than 0 or 1. Raises RunTimeError.
void countRateStatsWithRejection(const Value& setMinMax, const AnalysisArea& an,
                                 const SelectionArea& sel, ResultsArea& res);

}  // namespace zelkor::reduction
