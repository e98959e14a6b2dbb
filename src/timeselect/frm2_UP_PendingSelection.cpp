// NOT_BUILT_YET: the mouse selection of intervals, the selection refinement and the pre-defined
// selection buttons of the time-selection window. The handlers are wired and do nothing yet.

#include "timeselect/frm2_UP.h"

namespace zelkor {

void frm2_UP::pict1_MouseDown(int, int, float, float) {}  // NOT_BUILT_YET: marks a bound
void frm2_UP::pict1_MouseUp(int, int, float, float) {}
void frm2_UP::pict2_MouseDown(int, int, float, float) {}  // NOT_BUILT_YET: marks a bound
void frm2_UP::pict2_MouseUp(int, int, float, float) {}    // NOT_BUILT_YET: resets VScroll1
void frm2_UP::lblBeam_St_Click() {}                       // NOT_BUILT_YET: manual signal start
void frm2_UP::txtSD_KeyPress(int&) {}  // NOT_BUILT_YET: Enter reruns the outlier test
void frm2_UP::txtSD_LostFocus() {}     // NOT_BUILT_YET: checks the s.d. factor
void frm2_UP::cmdReject_Click() {}     // NOT_BUILT_YET: rejects the outliers
void frm2_UP::VScroll1_Change() {}     // NOT_BUILT_YET: y zoom of the count-rate plot
void frm2_UP::VScroll1_GotFocus() {}
void frm2_UP::VScroll2_Change() {}      // NOT_BUILT_YET: slices per point of the ratio plot
void frm2_UP::VScroll3_Change() {}      // NOT_BUILT_YET: scale of the ratio plot
void frm2_UP::chkBzzPrompt_Click() {}   // NOT_BUILT_YET: stores setBzz_Prompt
void frm2_UP::cmdZizeges_Click() {}     // NOT_BUILT_YET: starts the refinement
void frm2_UP::cmdAccept_Click() {}      // NOT_BUILT_YET: takes the refined selection
void frm2_UP::WaszPrompt_Click() {}     // NOT_BUILT_YET: help note of the pre-defined selection
void frm2_UP::chkPrePrompt_Click() {}   // NOT_BUILT_YET: stores setPrePrompt
void frm2_UP::cmdPre_DefSel_Click() {}  // NOT_BUILT_YET: applies the pre-defined selection

}  // namespace zelkor
