// Processing every standard or every sample of a sequence in one run: each row is opened, reduced
// with the selection the previous file had (or the pre-defined one) and saved.

#include "core/MasterColumns.h"
#include "runtime/VbText.h"
#include "timeselect/frm2_UP.h"

namespace zelkor {

namespace {

const std::string hyphens(45, '-');

const std::string standardsQuestion =
    "\rThis automatic procedure will process all standard files and the master file will be "
    "OVERWRITTEN.\r\rWARNING!  This procedure results in a blind generation of data. It is NOT "
    "RECOMMENDED at the first processing of the standard files.\r\r" +
    hyphens +
    "\r\rIn case of re-processing standard files by a modified setting DO NOT USE the option "
    "'Apply prompt pre-defined selection'.\r\rAfter re-processing standard files you should "
    "re-process also all sample.\r\r\rRun processing?\r\r";

const std::string samplesQuestion =
    "\rThis automatic procedure will process all sample files and the master file will be "
    "OVERWRITTEN.\r\rWARNING!  This procedure results in a blind generation of data. It is NOT "
    "RECOMMENDED at the first processing of the files.        \r\r" +
    hyphens +
    "\r\rIn case of re-processing DO NOT USE the option 'Apply prompt pre-defined "
    "selection'.\r\r\rRun processing?\r\r";

}  // namespace

void frm2_UP::processAll(bool standards) {
    s.msgText = standards ? standardsQuestion : samplesQuestion;
    if (prog.platform.msgBox(s.msgText, s.programTitle, platform::Icon::Question,
                             platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    s.saveAction = 1;
    MousePointer = forms::vbHourglass;

    int lastSaved = 0;
    for (s.batchRow = 1; s.batchRow <= s.nFiles; ++s.batchRow) {
        const int r = s.batchRow;
        if (isStandardRow(r) != standards) continue;
        if (s.mstMatrix(mst::remark, r).toText() == "rejected") continue;
        // The row on screen keeps the user's own selection; every other row is opened and
        // reduced. The reduction offers the save buttons again only when it completed.
        bool reduced = true;
        if (r != s.curRow) {
            cmdTarolEs(1).Enabled = false;
            openRow(r);
            reduced = cmdTarolEs(1).Enabled;
        }
        s.uselessFlag = false;
        s.newLineOrigRow = "";
        if (!reduced || !storeRow()) {
            MousePointer = forms::vbDefault;
            warn("The processing stopped at row " + vb::generalNumber(r) + " (" +
                 s.mstMatrix(mst::fileName, r).toText() +
                 "): its analysis could not be completed and saved with the selection of the "
                 "previous file.\r\rThe rows before it are saved. Select the intervals of this "
                 "file and save it, then run the processing again.");
            if (lastSaved != 0) Status_Bar();
            return;
        }
        lastSaved = r;
    }
    MousePointer = forms::vbDefault;
    // As after an ordinary save: the next row of the phase's kind is opened, which also shows the
    // counters and, after the last standard, declares the correction due.
    if (lastSaved != 0) openRow(stepRow(lastSaved, 1));
}

void frm2_UP::cmdProcStd_Click() {
    processAll(true);
}

void frm2_UP::cmdProcSamp_Click() {
    processAll(false);
}

}  // namespace zelkor
