// NOT_BUILT_YET: saving result rows, remarks, navigation through the sequence, bulk processing and
// the status strip of the time-selection window. The handlers are wired and do nothing yet.

#include "drift/DriftQuantities.h"
#include "timeselect/frm2_UP.h"

namespace zelkor {

void frm2_UP::cmdOpen_Click() {}     // NOT_BUILT_YET: opens a master file
void frm2_UP::cmdOpenSeq_Click() {}  // NOT_BUILT_YET: shows the file list
void frm2_UP::cmdPlot_Click() {
    drift::openCorrectionPlot(s);
    prog.showDriftWindow();
}
void frm2_UP::cmdOpenNext_Click() {}  // NOT_BUILT_YET: opens the next row
void frm2_UP::cmdOpenPrev_Click() {}  // NOT_BUILT_YET: opens the previous row
void frm2_UP::cmdSave_Click() {}      // NOT_BUILT_YET: duplicates the master file
void frm2_UP::cmdProcStd_Click() {}   // NOT_BUILT_YET: processes all standards
void frm2_UP::cmdRemark_Click() {}    // NOT_BUILT_YET: opens the remark editor
void frm2_UP::cmdProcSamp_Click() {}  // NOT_BUILT_YET: processes all samples
void frm2_UP::cmdInterpolation_Click() {
    drift::startCorrection(s);
    prog.showDriftWindow();
}
void frm2_UP::cmdSaveRemark_Click() {}                         // NOT_BUILT_YET: saves the remark
void frm2_UP::cmdOK_Click() {}                                 // NOT_BUILT_YET: saves in a new line
void frm2_UP::pictStatus_MouseDown(int, int, float, float) {}  // NOT_BUILT_YET: opens a row
void frm2_UP::mnuFile1_Click(int) {}                           // NOT_BUILT_YET: the File menu

}  // namespace zelkor
