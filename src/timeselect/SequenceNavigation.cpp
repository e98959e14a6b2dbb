// Moving through a sequence: opening a row's data file, stepping to the next or previous row of
// the phase's kind after a save or on request, opening a master file, the File menu and writing
// the master file under another name.

#include <tuple>
#include <utility>

#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "filelist/frm_FileList.h"
#include "files/ExportFile.h"
#include "files/MasterFile.h"
#include "runtime/NumberRules.h"
#include "runtime/VbText.h"
#include "settings/SaveRequest.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

using filelist::frm_FileList;

using files::Strip_Path;

namespace {

constexpr const char* masterFilter = "All Files (*.*)|*.*|Master Files (*.mst)|*.mst";

}  // namespace

std::string frm2_UP::standardsCountText() const {
    if (s.nStdDone == s.nStdFiles) return vb::generalNumber(s.nStdFiles) + " (ALL DONE)";
    return vb::generalNumber(s.nStdFiles) + " (" + vb::generalNumber(s.nStdDone) + " done)";
}

std::string frm2_UP::samplesCountText() const {
    const std::string samples = vb::generalNumber(s.nFiles - s.nStdFiles);
    if (s.nFilesDone == s.nFiles && s.nStdDone == s.nStdFiles) return samples + " (ALL DONE)";
    if (s.mstPhase == 3 && s.nStdDone == s.nStdFiles)
        return samples + " (" + vb::generalNumber(s.nFilesDone - s.nStdFiles) + " done)";
    return samples;
}

void frm2_UP::showSequencePhase() {
    if (s.mstPhase == 1 || s.mstPhase == 2) {
        lblRizsa(3).Caption = "Sequential processing of standard files";
        lblMiKeszul.Caption = "Sequential processing of standard files";
    }
    if (s.mstPhase == 3) {
        lblRizsa(3).Caption = "Sequential processing of sample files";
        lblMiKeszul.Caption = "Sequential processing of sample files";
        pictInterpolation.Visible = false;
        pictSeq.Enabled = true;
        pict2.Enabled = true;
    }
}

void frm2_UP::Sequence_next(const std::string& fileName) {
    const RowWork work(*this);
    const PanelLockHold hold(*this);
    // The selection of the file on screen is handed on by Open_Manager itself.
    s.newFileOpened = 1;
    s.corrStage = 1;
    if (fileName.empty()) return;
    // A row of the master opened is processed as a row of its sequence, whatever the window
    // showed before (a table pasted on the start window goes on as individual processing): the
    // window is set up for the sequence, and the reduction offers the row's saves.
    s.seqMode = true;
    s.dataFileName = fileName;
    s.dataFilePath = s.mstDataDir + fileName;
    Open_Manager();
    // The window names the row's file below even when it could not be read: the results of the
    // file shown before go with their name.
    if (!s.analysisOwned) clearResultGrid();

    const bool laser = s.edition != 4;
    showSequencePhase();
    if (s.mstPhase == 3) {
        if (laser) cmdPlot.Enabled = true;
        // A standard opened among the samples is shown, not stored again: it stays locked until a
        // new selection completes a reduction.
        if (laser && isStandardRow(s.curRow))
            for (forms::Control* c : std::initializer_list<forms::Control*>{
                     &cmdTarolEs(0), &cmdTarolEs(1), &cmdTarolEs(2), &cmdOpenNext, &cmdOpenPrev,
                     &cmdUseless})
                c->Enabled = false;
    }
    applySequenceLocks();
    lblmicsoda.Caption = "  " + s.dataFileName + "  ";
    lblPos.Caption = vb::generalNumber(s.curRow);
    if (!s.mstMatrix(mst::mr68, s.curRow).isBlank())
        lblPos.Caption = lblPos.Caption() + "  (processed)";
    lblStdFiNum.Caption = standardsCountText();
    // All primary standards done and no correction stored yet: the correction is due.
    if (laser && s.mstMatrix(mst::ff68, 1).isBlank() && s.nStdDone == s.nStdFiles) {
        s.mstPhase = 2;
        pictInterpolation.Visible = true;
    }
    lblSamFiNum.Caption = samplesCountText();
}

void frm2_UP::openRow(int row) {
    // Stepping through rows a listing left behind would make them a sequence again, with a
    // correction due and a master file written from them.
    if (mst::recordClosed(s, s)) return;
    s.curRow = row;
    Sequence_next(s.mstMatrix(mst::fileName, row).toText());
}

void frm2_UP::stepAndOpen(int direction) {
    // Panel open on an extra row: no row may be left until it is closed.
    if (pictCommentNewLine.Visible) return;
    openRow(s.mstPhase >= 1 && s.mstPhase <= 3 ? stepRow(s.curRow, direction) : s.curRow);
}

void frm2_UP::Save_And() {
    const RowWork work(*this);
    // Nothing is stored or left while the comment panel waits for its OK.
    if (pictCommentNewLine.Visible) {
        s.uselessFlag = false;
        return;
    }
    if (!storeRow()) {
        undoSaveStart();
        return;
    }
    saveStart.noted = false;
    if (!s.newLineOrigRow.isBlank()) {
        s.curRow = static_cast<int>(strictNumber(s.newLineOrigRow));
        s.newLineOrigRow = "";
    }
    const bool stepping = s.mstPhase >= 1 && s.mstPhase <= 3;
    if (stepping && (s.saveAction == 0 || s.saveAction == 1))
        s.curRow = stepRow(s.curRow, s.saveAction == 0 ? -1 : 1);
    if (stepping) openRow(s.curRow);
}

void frm2_UP::noteSaveStart() {
    saveStart = {true, s.nFilesDone, s.nStdDone, s.nMultiProc, s.curRow};
}

void frm2_UP::undoSaveStart() {
    if (!saveStart.noted) return;
    saveStart.noted = false;
    s.nFilesDone = saveStart.filesDone;
    s.nStdDone = saveStart.stdDone;
    if (s.nMultiProc != saveStart.multiProc && s.curRow > s.nFiles) {
        // The extra line prepared for the selection holds nothing saved: it goes, and the row it
        // was taken from is current again.
        for (int c = 0; c <= mst::recordEnd(s); ++c) s.mstMatrix(c, s.curRow) = Value();
        if (saveStart.multiProc == 0) s.mstMatrix(mst::fileName, s.nFiles + 1) = Value();
        s.curRow = saveStart.row;
        s.newLineOrigRow = "";
    }
    s.nMultiProc = saveStart.multiProc;
}

void frm2_UP::cmdOpenNext_Click() {
    stepAndOpen(1);
}

void frm2_UP::cmdOpenPrev_Click() {
    stepAndOpen(-1);
}

void frm2_UP::cmdOpen_Click() {
    s.hgMoreFix = 0;
    s.hgIsoFixed = 0;
    CMDialog2.filter = masterFilter;
    CMDialog2.filterIndex = 2;
    CMDialog2.initialDir = s.seqDataDir;
    CMDialog2.fileName = "";
    const std::optional<std::string> path = prog.platform.openFile(CMDialog2);
    if (!path || path->empty()) return;
    // A file the reader refuses changes nothing: the record in memory keeps its own path, so a
    // later save cannot write it over the refused file.
    if (!files::openMasterFile(s, prog.platform, *path)) return;
    // Only a master opened makes the window a sequence's: an opening cancelled or refused over a
    // pasted table leaves it individual processing, with nothing to save into a master row.
    s.seqMode = true;
    const size_t cut = path->find_last_of("\\/");
    s.mstDataDir = cut == std::string::npos ? std::string() : path->substr(0, cut + 1);
    s.mstPath = *path;
    s.mstName = Strip_Path(*path);

    // The first primary standard while standards are processed, the first other row afterwards.
    int row = 1;
    for (int r = s.nFiles; r >= 1; --r) {
        const bool primary = s.mstMatrix(mst::rowType, r).toText() == "STD";
        if ((s.mstPhase == 1 || s.mstPhase == 2) == primary) row = r;
    }
    if (s.mstPhase < 1 || s.mstPhase > 3) row = 1;
    s.curRow = row;
    prog.masterOpened();
    const std::string fileName = s.mstMatrix(mst::fileName, row).toText();
    if (fileName.empty()) return;
    s.dataFileName = fileName;
    s.dataFilePath = s.mstDataDir + fileName;
    if (s.edition == 4) s.mstPhase = 3;
    pictInterpolation.Visible = false;
    s.openOnActivate = true;
    Show();
    Sequence_next(fileName);
}

bool frm2_UP::saveMasterAs(const std::string& title) {
    if (!settings::saveMasterFileAs(prog, CMDialog1)) return false;
    Caption = title + s.mstName;
    return true;
}

void frm2_UP::cmdSave_Click() {
    saveMasterAs("Zelkor  ---  Master file:  ");
}

void frm2_UP::cmdOpenSeq_Click() {
    s.fileListMode = 1;
    prog.form<frm_FileList>().Show();
}

void frm2_UP::mnuFile1_Click(int Index) {
    switch (Index) {
        case 0:
            cmdOpen_Click();
            break;
        case 1:
            s.seqMode = true;
            s.fileListMode = 0;
            prog.form<frm_FileList>().Show();
            break;
        case 2:
            saveMasterAs("Zelkor v." + s.progVersion + "  ---  Master file:  ");
            break;
        case 4:
            cmdOpenSeq_Click();
            break;
        case 6:
            prog.End();
            break;
        default:
            break;
    }
}

}  // namespace zelkor::timeselect
