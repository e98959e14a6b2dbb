#pragma once

#include "core/Store.h"

namespace zelkor::reduction {

// sigMean, sigSD and sigRSE of every analyte over the accepted signal slices (with setMinMax = 1
// also without each analyte's lowest and highest count rate). Nothing is written with fewer than
// 4 accepted slices. Raises RunTimeError.
// Takes the store: setMinMax, the accepted slices and the analyte count in, the results out.
void countRateStatsWithRejection(Store& s);

}  // namespace zelkor::reduction
