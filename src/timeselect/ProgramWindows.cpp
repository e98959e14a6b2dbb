#include "core/Program.h"
#include "core/Store.h"
#include "drift/ApplyCorrection.h"
#include "drift/DriftSave.h"
#include "filelist/frm_FileList.h"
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

void Program::recordWritesChanged() {
    if (auto* up = loadedForm<frm2_UP>()) up->applyReadOnlyState();
}

void Program::analysisReplaced() {
    if (auto* up = loadedForm<frm2_UP>()) up->dropShownAnalysis();
}

void Program::settingsLoaded() {
    if (auto* up = loadedForm<frm2_UP>()) up->followSettingsInForce();
}

void Program::masterOpened() {
    if (auto* up = loadedForm<frm2_UP>()) up->remarkEditorOnAnotherMaster();
    // A standard the table lacks is named at once, not first by a refused correction.
    files::warnOfMissingMaterials(s, s, s, platform);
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
    // Its rows are read again only from their own files, with their own layout and integration.
    import::checkRowSources(s, s, s, platform);
    // Rows an earlier version saved with another meaning than the rows to come: brought to it
    // where their cells or their data files (read as the line above leaves the settings) allow;
    // what cannot be brought keeps results out of the record.
    sequence::settleOlderMeanings(s, s, s, s, platform, [this](const std::vector<int>& rows) {
        return drift::restateStandardRows(s, rows);
    });
    // A correction saved without its log gets it now, once the opening has told whether the
    // record takes writes: one that takes none gets nothing beside it.
    drift::writeMissingLog(s, platform);
    // Read only or not, as the record just read is, even where no row of it is opened.
    recordWritesChanged();
}

}  // namespace zelkor
