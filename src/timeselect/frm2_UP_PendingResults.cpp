// NOT_BUILT_YET: the exports of one analysis, the per-slice table and the window's options, menus
// and help notes. The handlers are wired and do nothing yet.

#include "timeselect/frm2_UP.h"

namespace zelkor {

void frm2_UP::cmdCopyMas_Click() {}     // NOT_BUILT_YET: copies the analysis
void frm2_UP::cmdShowTab_Click() {}     // NOT_BUILT_YET: shows the master table
void frm2_UP::cmdApp_Click() {}         // NOT_BUILT_YET: appends the summary file
void frm2_UP::cmdCopyHead_Click() {}    // NOT_BUILT_YET: copies results with their heads
void frm2_UP::cmdCopy_Click() {}        // NOT_BUILT_YET: copies results
void frm2_UP::cmdCopySel_Click() {}     // NOT_BUILT_YET: copies the selected slices
void frm2_UP::comboFusion_Click() {}    // NOT_BUILT_YET: stores setFusion
void frm2_UP::cmdWaszZero_Click() {}    // NOT_BUILT_YET: help note
void frm2_UP::cmdSett_Click() {}        // NOT_BUILT_YET: shows the defaults window
void frm2_UP::cmdHorizLines_Click() {}  // NOT_BUILT_YET: toggles the caption
void frm2_UP::optLo_MouseUp(int, int, float, float) {}  // NOT_BUILT_YET: logarithmic scale
void frm2_UP::optLi_MouseUp(int, int, float, float) {}  // NOT_BUILT_YET: linear scale
void frm2_UP::txtYMaxInp_KeyPress(int&) {}              // NOT_BUILT_YET: y maximum
void frm2_UP::lblQUOXiso_MouseDown(int, int, int, float, float) {}  // NOT_BUILT_YET: colours
void frm2_UP::cmdWaszSzinek_Click() {}  // NOT_BUILT_YET: help note of the status strip
void frm2_UP::chkRatio_Click(int) {}    // NOT_BUILT_YET: redraws the ratio plot
void frm2_UP::chkLinReg_Click() {}      // NOT_BUILT_YET: redraws the ratio plot
void frm2_UP::chkI_Click(int) {}        // NOT_BUILT_YET: redraws the count-rate plot
void frm2_UP::cmdWasXY_Click() {}       // NOT_BUILT_YET: help note of the scatter plot
void frm2_UP::chkCommLead_MouseUp(int, int, float, float) {}  // NOT_BUILT_YET: correction
void frm2_UP::cmdIsochron_Click() {}                        // NOT_BUILT_YET: zooms the scatter plot
void frm2_UP::optConcord_Click(int) {}                      // NOT_BUILT_YET: stores setConcordia
void frm2_UP::Combo7_Click() {}                             // NOT_BUILT_YET: stores setBzzPlot
void frm2_UP::Combo8_Click() {}                             // NOT_BUILT_YET: stores setBzzMethod
void frm2_UP::chkHgCorr_MouseUp(int, int, float, float) {}  // NOT_BUILT_YET: correction
void frm2_UP::lblXYcorr_Click() {}                          // NOT_BUILT_YET: corrected scatter
void frm2_UP::lblCoP7_DblClick() {}                         // NOT_BUILT_YET: common-lead note
void frm2_UP::lblMaxCps_Click() {}
void frm2_UP::mnuDefault_Click(int) {}  // NOT_BUILT_YET: the Defaults menu
void frm2_UP::mnuExport2_Click(int) {}  // NOT_BUILT_YET: the Export menu
void frm2_UP::hlp2_Click(int) {}        // NOT_BUILT_YET: the Help menu

}  // namespace zelkor
