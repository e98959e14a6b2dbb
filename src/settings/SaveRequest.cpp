#include "settings/SaveRequest.h"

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
    platform::FileDialog dlg;
    dlg.filter = "Default Files (*.def)|*.def|All Files (*.*)|*.*|";
    dlg.filterIndex = 1;
    dlg.initialDir = s.appPath;
    dlg.fileName = s.defaultFilePath;
    const std::string path = prog.platform.saveFile(dlg).value_or(s.defaultFilePath);
    s.defaultFileName = stripPath(path);
    Save_Defaults(s, s, prog.platform, path);
}

}  // namespace zelkor::settings
