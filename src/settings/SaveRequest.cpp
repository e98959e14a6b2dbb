#include "settings/SaveRequest.h"

#include <optional>
#include <string>

#include "core/MasterSettings.h"
#include "core/Program.h"
#include "core/Store.h"
#include "drift/DriftSave.h"
#include "files/DefaultFile.h"
#include "files/ExportFile.h"
#include "files/MasterFile.h"
#include "import/DataSources.h"

namespace zelkor::settings {

using files::Save_Defaults;
using files::stripPath;

void requestSave(Store& s) {
    s.tmpV2 = saveRequestText;
}

void saveDefaultsWhenRequested(Program& prog) {
    Store& s = prog.s;
    if (!s.tmpV2.equals(std::string(saveRequestText))) return;
    s.tmpV2 = std::string();
    saveSettingsAs(prog);
}

void saveSettingsAs(Program& prog) {
    Store& s = prog.s;
    platform::FileDialog dlg;
    dlg.filter = "Default Files (*.def)|*.def|All Files (*.*)|*.*|";
    dlg.filterIndex = 1;
    dlg.initialDir = s.appPath;
    dlg.fileName = s.defaultFilePath;
    const std::optional<std::string> chosen = prog.platform.saveFile(dlg);
    if (!chosen && s.defaultFilePath.empty()) {
        prog.platform.msgBox(
            "The settings were not saved: no default file holds the settings in force. Choose a "
            "file name in the dialog to save them.",
            s.programTitle, platform::Icon::Information);
        return;
    }
    const std::string path = chosen.value_or(s.defaultFilePath);
    s.defaultFileName = stripPath(path);
    // The file named now holds the settings in force, those an open master keeps included.
    if (Save_Defaults(s, s, prog.platform, path)) s.keptSettings.clear();
}

bool saveMasterFileAs(Program& prog, platform::FileDialog& dialog) {
    Store& s = prog.s;
    // The loaded record is copied whatever the windows show (a table pasted meanwhile leaves it
    // as it was); a folder listed for a new master file closed it.
    if (!mst::recordInProcess(s)) return false;
    dialog.filter = "Master Files (*.mst)|*.mst|All Files (*.*)|*.*|";
    dialog.filterIndex = 1;
    dialog.initialDir = s.appPath;
    dialog.fileName = s.mstPath;
    const std::string path = prog.platform.saveFile(dialog).value_or(s.mstPath);
    const bool written = files::Save_Master(s, prog.platform, path, 3);
    s.fileListMode = 1;
    if (!written) return false;
    s.mstPath = path;
    s.mstName = path;
    // The copy is claimed here and takes writes, whatever the record it was made of took.
    prog.recordWritesChanged();
    import::warnOfDataFilesElsewhere(s, s, prog.platform, path);
    // A copy of a corrected sequence has its log from the start, as the original has.
    drift::writeMissingLog(s, prog.platform);
    return true;
}

}  // namespace zelkor::settings
