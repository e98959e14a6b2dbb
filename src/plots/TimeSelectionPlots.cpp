#include "timeselect/frm2_UP.h"

namespace zelkor {

// The three plots of the time-selection window, called by the reduction where the window redraws.
// NOT_BUILT_YET: the count-rate curves, the time-resolved ratio plot and the concordia scatter are
// not drawn; the plot surfaces stay empty.
void frm2_UP::C_draw_UP() {}
void frm2_UP::C_draw_UPratio() {}
void frm2_UP::C_draw_XY() {}

}  // namespace zelkor

namespace zelkor {

// NOT_BUILT_YET: the layout of the plots and panels when the window changes size.
void frm2_UP::Form_Resize() {}

}  // namespace zelkor
