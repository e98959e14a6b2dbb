#include "settings/SaveRequest.h"

#include <optional>
#include <string>

#include "core/Program.h"
#include "core/Store.h"
#include "files/DefaultFile.h"
#include "files/ExportFile.h"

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
    Save_Defaults(s, s, prog.platform, path);
}

}  // namespace zelkor::settings
