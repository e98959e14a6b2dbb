// The save buttons, the rejection of a useless analysis, the remark editor and the comment panel of
// an extra selection stored in a new row behind the sequence.

#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "files/ExportFile.h"
#include "files/MasterFile.h"
#include "files/RecordReadOnly.h"
#include "files/UserText.h"
#include "runtime/VbText.h"
#include "sequence/SaveRow.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

using files::cleanUserText;

namespace {

// A row counts as not yet processed for the button's own count while its column 30 reads 0.
bool notProcessed(const Store& s, int row) {
    const Value& v = s.mstMatrix(mst::mr68, row);
    return v.isNumber() ? v.number() == 0 : vb::Val(v.toText()) == 0;
}

}  // namespace

std::vector<forms::Prop<bool>*> frm2_UP::rowChangingSwitches() {
    std::vector<forms::Prop<bool>*> switches;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &cmdTarolEs(0), &cmdTarolEs(1), &cmdTarolEs(2), &cmdUseless, &cmdOpenNext,
             &cmdOpenPrev, &cmdProcStd, &cmdProcSamp, &cmdOpen, &cmdOpenSeq, &cmdRemark, &cmdSave,
             &pict1, &pict2, &pictStatus})
        switches.push_back(&c->Enabled);
    for (int i : {0, 1, 2, 4}) switches.push_back(&mnuFile1(i).Enabled);
    return switches;
}

void frm2_UP::takePanelLocks() {
    if (panelLocked) return;
    panelLocked = true;
    panelEnabledBefore.clear();
    for (forms::Prop<bool>* enabled : rowChangingSwitches()) {
        panelEnabledBefore.push_back(*enabled);
        *enabled = false;
    }
}

void frm2_UP::releasePanelLocks() {
    if (!panelLocked) return;
    panelLocked = false;
    const std::vector<forms::Prop<bool>*> switches = rowChangingSwitches();
    for (std::size_t i = 0; i < switches.size(); ++i)
        *switches[i] = i < panelEnabledBefore.size() ? panelEnabledBefore[i] : true;
    panelEnabledBefore.clear();
}

frm2_UP::PanelLockHold::PanelLockHold(frm2_UP& w) : m_w(w) {
    if (m_w.panelHoldDepth++ != 0) return;
    // The locks are taken back in the order they were taken: the panel's over the record's.
    m_w.releasePanelLocks();
    m_w.releaseRecordLocks();
}

frm2_UP::PanelLockHold::~PanelLockHold() {
    if (--m_w.panelHoldDepth != 0) return;
    m_w.takeRecordLocks();
    if (m_w.pictCommentNewLine.Visible) m_w.takePanelLocks();
}

void frm2_UP::showRecordState() {
    // Outside any procedure that decides the buttons, the hold gives them back their own states
    // and greys them again where the record asks it now.
    const PanelLockHold hold(*this);
}

std::vector<forms::Prop<bool>*> frm2_UP::recordLockedSwitches() {
    const bool loaded = mst::recordInProcess(s, s);
    const bool readOnly = files::recordReadOnly(s, s) != files::ReadOnly::no;
    std::vector<forms::Control*> locked;
    // A rejection writes too, and no row of the record could be saved again to take it back.
    if (!loaded || readOnly)
        locked = {&cmdTarolEs(0), &cmdTarolEs(1), &cmdTarolEs(2), &cmdUseless,
                  &cmdProcStd,    &cmdProcSamp,   &cmdRemark};
    // No master loaded: nothing can be stepped through, shown or corrected as a row of one either.
    if (!loaded)
        locked.insert(locked.end(), {&cmdSave, &cmdOpenNext, &cmdOpenPrev, &cmdOpenSeq, &cmdShowTab,
                                     &cmdPlot, &cmdInterpolation, &pictStatus});
    // While standards are processed or the correction is due a file is saved only into its own
    // row, whatever the window showed before this row.
    else if (!readOnly && s.seqMode.isTrue() && (s.mstPhase == 1 || s.mstPhase == 2))
        locked.push_back(&cmdTarolEs(2));
    std::vector<forms::Prop<bool>*> switches;
    for (forms::Control* c : locked) switches.push_back(&c->Enabled);
    if (!loaded) {
        for (int i : {2, 4}) switches.push_back(&mnuFile1(i).Enabled);
        // Export > "Show table and select export type" is the "Table" button's way to the
        // master's table: with none loaded it would show an empty table whose exports fail.
        switches.push_back(&mnuExport2(1).Enabled);
    }
    return switches;
}

void frm2_UP::releaseRecordLocks() {
    for (auto& [enabled, before] : recordLocksBefore) *enabled = before;
    recordLocksBefore.clear();
}

void frm2_UP::takeRecordLocks() {
    // The record's own state, whatever mode the window is in: a table pasted on the start window
    // leaves the master loaded, and read only.
    const std::string mark = files::readOnlyMark(s, s);
    lblReadOnly.Visible = !mark.empty();
    lblMiKeszul.Visible = mark.empty();
    if (!mark.empty()) lblReadOnly.Caption = mark;
    // A master closed (a folder listed for a new one) leaves neither its name nor its counts.
    if (!mst::recordInProcess(s, s)) {
        Caption = noMasterTitle();
        for (forms::Label* l : {&lblAllFile, &lblStdFiNum, &lblSamFiNum, &lblPos}) l->Caption = "";
        pictStatus.Cls();
        // Nor the phase it was in: the next row opened says its own again.
        lblRizsa(3).Caption = "Select time interval for calculation";
        lblMiKeszul.Caption = "No master file open";
    }
    if (!recordLocksBefore.empty()) return;
    for (forms::Prop<bool>* enabled : recordLockedSwitches()) {
        recordLocksBefore.emplace_back(enabled, *enabled);
        *enabled = false;
    }
}

void frm2_UP::openCommentPanel() {
    pictCommentNewLine.Width = 3495;
    // While the panel waits, no selection, save or row change may move the window off its row,
    // and no remark may be edited on the extra row it prepares.
    pictCommentNewLine.Visible = true;
    takePanelLocks();
}

void frm2_UP::closeCommentPanel() {
    pictCommentNewLine.Visible = false;
    releasePanelLocks();
}

bool frm2_UP::rowNotYetSeen() const {
    return rowWorkDepth > 0 || displayPending();
}

void frm2_UP::cmdTarolEs_Click(int Index) {
    if (rowNotYetSeen()) return;
    // The panel waits for its OK on an extra row that is not written yet; its source row must
    // stay known until then.
    if (pictCommentNewLine.Visible) return;
    if (s.curRow == 0) {
        s.curRow = 1;
        return;
    }
    txtRemark.Visible = false;
    cmdSaveRemark.Visible = false;
    cmdOK.Visible = true;
    noteSaveStart();
    if (notProcessed(s, s.curRow)) {
        if (s.nStdFiles > s.nStdDone)
            ++s.nStdDone;
        else
            ++s.nFilesDone;
    }
    s.newLineOrigRow = "";
    if (Index == 2) {
        const int row = sequence::prepareExtraRow(s, s, s, s.curRow);
        if (row == 0) {
            s.nFilesDone = saveStart.filesDone;
            s.nStdDone = saveStart.stdDone;
            s.nMultiProc = saveStart.multiProc;
            saveStart.noted = false;
            warn("The master record is full: no further selection can be saved in a new line.");
            return;
        }
        s.newLineOrigRow = s.curRow;
        s.curRow = row;
        openCommentPanel();
        comboSuggestions.SetFocus();
    }
    s.saveAction = Index;
    if (Index != 2) Save_And();
}

void frm2_UP::cmdOK_Click() {
    if (rowNotYetSeen()) return;
    closeCommentPanel();
    const int col = s.edition == 4 ? mst::remark : mst::fileName;
    s.mstMatrix(col, s.curRow) =
        s.mstMatrix(col, s.curRow).toText() + cleanUserText(comboSuggestions.Text);
    Save_And();
}

void frm2_UP::cmdUseless_Click() {
    if (rowNotYetSeen() || pictCommentNewLine.Visible) return;
    s.uselessFlag = true;
    s.saveAction = 1;
    noteSaveStart();
    if (s.nStdFiles > s.nStdDone && s.curRow >= 1 && notProcessed(s, s.curRow)) ++s.nStdDone;
    s.newLineOrigRow = "";
    Save_And();
}

bool frm2_UP::remarkEditorOpen() const {
    return pictCommentNewLine.Visible && cmdSaveRemark.Visible;
}

bool frm2_UP::followRecordInRemarkEditor() {
    if (!remarkEditorOpen() || s.curRow < 1) return false;
    const std::string remark = s.mstMatrix(mst::remark, s.curRow).toText();
    if (remarkEditPath == s.mstPath && remarkEditRow == s.curRow && remarkEditShown == remark)
        return false;
    remarkEditPath = s.mstPath;
    remarkEditRow = s.curRow;
    remarkEditShown = remark;
    txtRemark.Text = remark;
    return true;
}

void frm2_UP::sayRemarkNotSaved(const std::string& why) {
    const std::string typed = txtRemark.Text;
    if (!remarkEditorOpen() || typed == remarkEditShown) return;
    warn("The remark typed for row " + vb::generalNumber(remarkEditRow) + " of " +
         files::Strip_Path(remarkEditPath) + " was not saved: " + why +
         "\r\rThe text typed was:\r\r" + typed +
         "\r\rOpen that row again to add it to its remark.");
}

void frm2_UP::remarkEditorOnAnotherMaster() {
    if (remarkEditPath != s.mstPath)
        sayRemarkNotSaved("another master file was opened before it was saved.");
    followRecordInRemarkEditor();
}

void frm2_UP::cmdRemark_Click() {
    openCommentPanel();
    lblRizsa(32).Caption = "Add / modify remark";
    txtRemark.Width = 3255;
    txtRemark.Visible = true;
    remarkEditPath = s.mstPath;
    remarkEditRow = s.curRow;
    remarkEditShown = s.mstMatrix(mst::remark, s.curRow).toText();
    txtRemark.Text = remarkEditShown;
    cmdSaveRemark.Visible = true;
    cmdOK.Visible = false;
    txtRemark.SetFocus();
}

void frm2_UP::cmdSaveRemark_Click() {
    // The text was typed for the row the editor was opened on. When another master file, another
    // row or another remark came under the editor meanwhile, it is not stored over that row's
    // remark: the editor shows that remark now and says why.
    // The row on screen is a row of the loaded record whatever mode the window is in (a table
    // pasted on the start window leaves the master loaded and navigable). Only a record closed
    // by a folder listed for a new master file leaves the text no row to go to (row 0 holds the
    // titles); the panel then closes, so that the master file can be opened again.
    if (!mst::recordInProcess(s) || s.curRow < 1) {
        const std::string typed = txtRemark.Text;
        closeCommentPanel();
        warn(
            "The remark was not saved: no row of a master file is open (listing a folder for a "
            "new master file closed the one that was open).\r\rThe text typed was:\r\r" +
            typed + "\r\rOpen the master file again and add the remark to its row.");
        return;
    }
    if (followRecordInRemarkEditor()) {
        warn(
            "The remark was not saved: the row it was typed for is no longer the row on screen "
            "(another master file or row was opened meanwhile).\r\rThe editor now shows the "
            "remark of row " +
            vb::generalNumber(s.curRow) + ".");
        return;
    }
    closeCommentPanel();
    // Written at once: a remark held only in memory would be lost by ending the program, or by
    // opening the master again, before another row is saved.
    const std::string typed = cleanUserText(txtRemark.Text);
    if (!sequence::storeRemark(s, prog.platform, s.curRow, typed))
        warn(
            "The remark was not saved: the master file could not be written, as the message "
            "before this one said.\r\rThe text typed was:\r\r" +
            typed + "\r\rOnce the master file can be written, add the remark to its row again.");
}

}  // namespace zelkor::timeselect
