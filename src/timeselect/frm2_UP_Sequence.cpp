// The window's side of the record work in sequence/: what the result row takes from the controls,
// the guard before a row is stored, and the bulk buttons handing the window's own steps to the
// bulk run.

#include <string>

#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "files/MeasuredFactors.h"
#include "files/RecordReadOnly.h"
#include "runtime/NumberRules.h"
#include "sequence/BulkProcessing.h"
#include "sequence/ResultRow.h"
#include "sequence/SaveRow.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

namespace {

// The correction switches, the mercury isotope and the detection limits as the window shows them.
sequence::RowInputs rowInputs(const frm2_UP& w) {
    sequence::RowInputs in;
    in.hgCorrection = static_cast<int>(w.chkHgCorr.Value) == 1;
    in.hgIsotope = w.lblQUOXiso(8).Caption;
    in.commonLeadCorrection = static_cast<int>(w.chkCommLead.Value) == 1;
    in.commonLeadAvailable = w.chkCommLead.Enabled;
    for (int p = 1; p <= 15; ++p)
        in.detectionLimits[static_cast<std::size_t>(p)] = w.lblLoD(p).Caption;
    in.processed = w.prog.platform.now();
    return in;
}

// Why a row opened by a bulk run has no completed reduction to store: the selection the previous
// file handed on, and whether this file could take it. Empty when the reduction completed.
std::string notReducedText(const Store& s, bool reduced) {
    if (reduced) return "";
    const bool selected = !s.sigStart.isBlank() && !s.sigEnd.isBlank() && !s.blkStart.isBlank() &&
                          !s.blkEnd.isBlank();
    const bool handed = !s.sigStartPrev.isBlank() && !s.sigEndPrev.isBlank() &&
                        !s.blkStartPrev.isBlank() && !s.blkEndPrev.isBlank();
    auto slices = [](int n) { return std::to_string(n) + (n == 1 ? " slice" : " slices"); };
    if (!selected && !handed)
        return "the file before it handed on no selection to reduce its file with.";
    if (!selected && s.nSlices != s.nSlicesPrev)
        return "its file has " + slices(s.nSlices) + " and the file before it " +
               slices(s.nSlicesPrev) +
               ": a selection is handed on only to a file of as many slices, so this one has "
               "none to be reduced with.";
    if (!selected) return "its file has no selection to be reduced with.";
    return "its reduction with the blank " + s.blkStart.toText() + " to " + s.blkEnd.toText() +
           " and the signal " + s.sigStart.toText() + " to " + s.sigEnd.toText() +
           " did not complete.";
}

// What the analysis in memory is where it is not of the current row's data file: a table pasted
// on the start window, or a file opened on its own. Empty where it is, or where none is held.
std::string otherAnalysisThanRow(const Store& s) {
    if (!s.analysisOwned || s.curRow < 1 || s.curRow > s.nFiles) return "";
    const std::string name = s.mstMatrix(mst::fileName, s.curRow).toText();
    if (s.analysisName == name && s.analysisPath == s.mstDataDir + name) return "";
    if (s.analysisName == " pasted from clipboard ") return "the table pasted from the clipboard";
    return "of the data file " + s.analysisName;
}

}  // namespace

int frm2_UP::resultAnalyteCount() const {
    return sequence::resultAnalyteCount(s);
}

std::vector<Value> frm2_UP::buildResultRow(bool rejected) const {
    return sequence::buildResultRow(s, rowInputs(*this), rejected);
}

bool frm2_UP::isStandardRow(int r) const {
    return sequence::isStandardRow(s, r);
}

int frm2_UP::stepRow(int from, int direction) const {
    return sequence::stepRow(s, from, direction);
}

sequence::RowStore frm2_UP::storeRow() {
    // A rejection asked for by a save that returns silently must not carry over to a later save.
    const bool rejected = s.uselessFlag;
    s.uselessFlag = false;
    if (s.sigStart.isBlank() || s.sigEnd.isBlank() || s.blkStart.isBlank() || s.blkEnd.isBlank())
        return {};
    // A record that takes no write says so before anything is asked or a line prepared.
    if (const std::string readOnly = files::recordWriteRefusal(
            s, s, rejected ? "The row is not rejected" : "The row is not saved");
        !readOnly.empty()) {
        warn(readOnly);
        return {};
    }
    // A new analysis of a standard the saved correction rests on goes into a line of its own: the
    // standard's row keeps what the correction was computed from. Asked before that line is made,
    // a No about the record's factors leaves no empty line behind.
    if (!rejected && s.newLineOrigRow.isBlank() && sequence::correctionRestsOn(s, s, s.curRow)) {
        if (!files::mayStoreOnFactors(s, s, prog.platform)) return {};
        const int source = s.curRow;
        const int extra = sequence::prepareExtraRow(s, s, s, source);
        if (extra == 0) {
            warn(
                "The row is not saved: the drift correction rests on this standard as its row "
                "stands, and the master record is full, so the new analysis cannot be saved in a "
                "new line.");
            return {};
        }
        s.mstMatrix(mst::fileName, extra) =
            s.mstMatrix(mst::fileName, extra).toText() + mst::reanalysisNote;
        s.newLineOrigRow = source;
        s.curRow = extra;
    }
    // A further selection is stored in a new line; its data file is the one of the row it came
    // from.
    const int fileRow =
        s.newLineOrigRow.isBlank() ? s.curRow : static_cast<int>(strictNumber(s.newLineOrigRow));
    if (fileRow >= 1 && fileRow <= limits::rows && !analysisBelongsToRow(fileRow)) return {};
    if (rejected) s.saveAction = 1;
    const sequence::RowStore stored =
        sequence::storeResultRow(s, prog.platform, rowInputs(*this), rejected);
    if (stored) prog.rowSaved();
    return stored;
}

void frm2_UP::processAll(bool standards) {
    if (mst::recordClosed(s, s)) return;
    sequence::BulkSteps steps;
    bool reportedError = false;
    steps.openForSaving = [this, &reportedError](int row) {
        // The reduction offers the save buttons only when it completed.
        cmdTarolEs(1).Enabled = false;
        preDefinedRefused = false;
        const long messages = resultView.messagesShown;
        openRow(row);
        reportedError = resultView.messagesShown != messages;
    };
    steps.rowFileRead = [this] { return s.analysisOwned; };
    steps.rowReportedError = [this, &reportedError]() -> std::string {
        if (preDefinedRefused)
            return "the pre-defined selection (\"Apply prompt\") could not be placed on its file, "
                   "for the reason shown before this message, so it was not saved.";
        if (reportedError)
            return "the reduction of its file with the selection of the previous file reported "
                   "the error shown before this message, so it was not saved.";
        return "";
    };
    steps.storeOnScreen = [this] {
        return cmdTarolEs(1).Enabled ? storeRow() : sequence::RowStore{};
    };
    steps.whyNotReduced = [this] { return notReducedText(s, cmdTarolEs(1).Enabled); };
    steps.openRow = [this](int row) { openRow(row); };
    steps.showBusy = [this](bool busy) {
        MousePointer = busy ? forms::vbHourglass : forms::vbDefault;
    };
    steps.showStatus = [this] { Status_Bar(); };
    steps.mayStoreResults = [this] { return files::mayStoreOnFactors(s, s, prog.platform); };
    steps.otherAnalysisOnScreen = [this] { return otherAnalysisThanRow(s); };
    sequence::processAll(s, s, prog.platform, standards, steps);
}

void frm2_UP::cmdProcStd_Click() {
    processAll(true);
}

void frm2_UP::cmdProcSamp_Click() {
    processAll(false);
}

}  // namespace zelkor::timeselect
