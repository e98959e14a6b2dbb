#include "core/MasterColumns.h"
#include "core/Program.h"
#include "core/Store.h"
#include "drift/ApplyCorrection.h"
#include "drift/DriftSave.h"
#include "filelist/frm_FileList.h"
#include "files/AgeErrorLevels.h"
#include "files/OpeningNotes.h"
#include "files/RecordReadOnly.h"
#include "files/StandardsInUse.h"
#include "import/DataSources.h"
#include "import/LayoutGuard.h"
#include "sequence/RowReduction.h"
#include "settings/frm1_Settings.h"
#include "timeselect/frm2_UP.h"
#include "timeselect/frmHelp1.h"

namespace zelkor {

namespace {

// A control the user can press now: shown and enabled, in shown and enabled panels, on a shown
// window.
bool canPress(forms::Control& c) {
    for (forms::Control* at = &c; at; at = at->parent().asControl())
        if (!at->Visible() || !at->Enabled()) return false;
    return c.parent().containerForm().Visible();
}

bool canPress(forms::Menu& m) {
    for (forms::Menu* at = &m; at; at = at->parentMenu())
        if (!at->Visible() || !at->Enabled()) return false;
    return true;
}

}  // namespace

using filelist::frm_FileList;
using settings::frm1_Settings;
using timeselect::frm2_UP;
using timeselect::frmHelp1;

void Program::showStartWindow() {
    form<frm1_Settings>().Show();
}

void Program::showTimeSelectionWindow() {
    form<frm2_UP>().Show();
}

void Program::showHelpWindow() {
    form<frmHelp1>().Show();
}

void Program::openDataFile() {
    form<frm2_UP>().Open_Manager();
}

forms::Color Program::analyteColour(int k) {
    return form<frm2_UP>().lblQUOXiso(k).ForeColor;
}

std::string Program::waysToCloseMaster() {
    auto* start = loadedForm<frm1_Settings>();
    auto* up = loadedForm<frm2_UP>();
    const bool startShown = start && start->Visible();
    const bool upShown = up && up->Visible();
    const std::string upCreate = "File > \"Create a master file\" in the time-selection window";
    std::string create = upCreate;
    if (startShown && canPress(start->cmdCreate))
        create = "\"Create a master file\" on the start window";
    else if (upShown && canPress(up->mnuFile1(1)))
        create = upCreate;
    else if (upShown && canPress(up->cmdSaveRemark))
        // The remark editor greys the File menu until it is closed, and only its own button
        // closes it with the text typed kept.
        create =
            "first close the remark panel of the time-selection window with \"Save "
            "remark\" (while it is open, its File menu is grey), then " +
            upCreate;
    else if (upShown && canPress(up->cmdOK))
        create =
            "first close the comment panel of the time-selection window with \"OK\", "
            "which saves the selection in a new line (while it is open, its File menu is "
            "grey), then " +
            upCreate;
    else if (startShown && canPress(start->cmdOK1))
        create = "\"Next Step\" on the start window, then " + upCreate;
    else if (startShown && canPress(start->cmdChooseUP))
        create =
            "\"Browse and next step\" on the start window with any data file, then " + upCreate;
    const std::string exit = startShown ? "\"Exit\" on the start window"
                             : upShown  ? "File > \"Exit\" in the time-selection window"
                                        : "\"Exit\"";
    return "Two ways close it: " + create +
           ", then, in the \"List of files\" window, \"Open an arbitrary  file in the target "
           "directory\" and any file of a folder (listing a folder closes the open master file; "
           "the rows saved in it stay as they are); or end Zelkor with " +
           exit + " and start it again.";
}

void Program::masterClosed() {
    // The window may still show a row of it: it names no master, and greys what needs one.
    if (auto* up = loadedForm<frm2_UP>()) up->showRecordState();
    if (auto* start = loadedForm<frm1_Settings>()) start->mnuFile(3).Enabled = false;
    // Settings the closed record kept as they were differ from the default file the windows
    // name: said once more, now that nothing keeps them.
    import::sayKeptSettingsOfClosedRecord(s, platform);
}

void Program::recordWritesChanged() {
    if (auto* up = loadedForm<frm2_UP>()) up->showRecordState();
}

void Program::analysisReplaced() {
    if (auto* up = loadedForm<frm2_UP>()) up->dropShownAnalysis();
}

void Program::settingsLoaded() {
    if (auto* up = loadedForm<frm2_UP>()) up->followSettingsInForce();
}

void Program::masterOpened() {
    if (auto* up = loadedForm<frm2_UP>()) up->remarkEditorOnAnotherMaster();
    // What the opening finds is said at its end, in one message where the record takes no write.
    // A standard the table lacks is named at the opening, not first by a refused correction.
    std::vector<files::OpeningNote> notes;
    notes.push_back({files::missingMaterialsText(s, s, s), platform::Icon::Exclamation});
    // The file list shows or builds another record than the one just read. A new list still
    // waiting (whatever mode a save left meanwhile) was made for another directory, and its
    // counters are the record's now: ordering or saving it would rewrite the master just read.
    // It is closed as it stands; the record keeps what was read.
    if (auto* list = loadedForm<frm_FileList>()) list->Unload();
    // A correction waiting in the drift window was made for the record that was open before: its
    // factors would be saved into the one just read.
    closeDriftWindow();
    // No new list waits any more: the record is processed, and the settings its titles and units
    // name are guarded from its opening on, not only from its first save.
    if (s.fileListMode == 0 || s.fileListMode == 3) s.fileListMode = 1;
    // Its rows are read again only from their own files, with their own layout and integration;
    // a file recorded by its bytes alone is its row's where it gives every figure the row holds.
    notes.push_back(import::checkRowSources(s, s, s, [this](int r, std::string bytes) {
        return sequence::fileOfRowFigures(s, s, s, s, r, std::move(bytes));
    }));
    // Rows an earlier version saved with another meaning than the rows to come: brought to it
    // where their cells or their data files (read as the line above leaves the settings) allow;
    // what cannot be brought keeps results out of the record.
    for (files::OpeningNote& note : sequence::settleOlderMeanings(
             s, s, s, s,
             [this](const std::vector<int>& rows) { return drift::restateStandardRows(s, rows); }))
        notes.push_back(std::move(note));
    // Age errors its reading gave at their stated level come first, as they did before the rows
    // were looked at; whether they are stored is known only now.
    const bool readOnly = files::recordReadOnly(s, s) != files::ReadOnly::no;
    if (!s.rowsLeveledAtReading.empty())
        notes.insert(notes.begin(), {files::leveledAge76Text(s, s.rowsLeveledAtReading, !readOnly),
                                     platform::Icon::Information});
    s.rowsLeveledAtReading.clear();
    // The row it shows next, whose data file is not there: said in the opening's one message
    // with the rest, not in a box of its own after it.
    const std::string shown = s.mstMatrix(mst::fileName, s.curRow).toText();
    const std::string missing = timeselect::missingSequenceFile(s, shown);
    notes.push_back({missing, platform::Icon::Exclamation});
    s.dataFileMissingSaid = missing.empty() ? std::string() : s.mstDataDir + shown;
    // A record that takes no write says so in one message, with all the opening found; so does
    // one whose row on screen cannot be read, which the rest of its notes mostly explain.
    files::showOpeningNotes(platform, s.programTitle, notes, readOnly || !missing.empty());
    // A correction saved without its log gets it now, once the opening has told whether the
    // record takes writes: one that takes none gets nothing beside it.
    drift::writeMissingLog(s, platform);
    // Read only or not, as the record just read is, even where no row of it is opened.
    recordWritesChanged();
}

}  // namespace zelkor
