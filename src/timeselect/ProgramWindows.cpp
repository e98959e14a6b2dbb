#include "core/Program.h"
#include "core/Store.h"
#include "drift/ApplyCorrection.h"
#include "filelist/frm_FileList.h"
#include "files/AgeErrorLevels.h"
#include "files/OpeningNotes.h"
#include "files/RecordReadOnly.h"
#include "files/StandardsInUse.h"
#include "import/DataSources.h"
#include "sequence/RowReduction.h"
#include "settings/frm1_Settings.h"
#include "timeselect/frm2_UP.h"
#include "timeselect/frmHelp1.h"

namespace zelkor {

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

void Program::masterClosed() {
    if (auto* up = loadedForm<frm2_UP>()) up->mnuFile1(2).Enabled = false;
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
    // a file recorded by its bytes alone is its row's where it gives the row's figures.
    notes.push_back(import::checkRowSources(
        s, s, s, [this](int r) { return sequence::rowHoldsFileFigures(s, s, s, s, r); }));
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
    // A record that takes no write says so in one message, with all the opening found.
    files::showOpeningNotes(platform, s.programTitle, notes, readOnly);
}

}  // namespace zelkor
