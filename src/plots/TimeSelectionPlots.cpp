#include "timeselect/frm2_UP.h"

namespace zelkor {

// The three plots of the time-selection window. They draw nothing yet; the reduction calls them
// where the window redraws.
void frm2_UP::C_draw_UP() {}
void frm2_UP::C_draw_UPratio() {}
void frm2_UP::C_draw_XY() {}

}  // namespace zelkor

namespace zelkor {

// NOT_BUILT_YET: the layout of the plots and panels when the window changes size.
void frm2_UP::Form_Resize() {}

}  // namespace zelkor
