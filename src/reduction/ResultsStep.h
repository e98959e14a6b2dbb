#pragma once

// The last step of the reduction of one analysis: the adopted ratios and the results written on
// the time-selection window (frm2_UP::A_9a_Writing_data_on_window_WITH_rejection).

namespace zelkor {
struct Store;
}

namespace zelkor::reduction {

// adoptedValue and adoptedErr of the ten ratio slots by each slot's averaging method (1 RoMa,
// 2 AMoR with rejection, 3 MEDoR, 4 Tzero with the error setTzerEr chooses). A slot with any other
// method keeps what it held.
void adoptRatios(Store& s);

}  // namespace zelkor::reduction
