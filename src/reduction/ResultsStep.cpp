#include "timeselect/frm2_UP.h"

namespace zelkor {

// The results step, the mercury and common-lead corrections and the result grid. Until they are
// written here, a run of the reduction ends with the ratio statistics.
void frm2_UP::A_9a_Writing_data_on_window_WITH_rejection() {}
void frm2_UP::A_1b_Corr_Hg_CommonPb() {}
void frm2_UP::A_9b_Writing_table_on_window() {}

} // namespace zelkor
