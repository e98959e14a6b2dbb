/*
 * Shows the open-file dialog for a raw data file and records the chosen file's path, name and
 * folder in the store.
 */
#include "import/DataFileChoice.h"

#include <optional>

#include "core/Store.h"
#include "files/ExportFile.h"

namespace zelkor::import {

using files::Strip_Path;

bool chooseDataFile(Program& prog, platform::FileDialog& dlg) {
    Store& s = prog.s;
    dlg.fileName = "";
    dlg.filter = dataFileFilter;
    dlg.filterIndex = s.setBrowse.equals(1) ? 1 : 5;
    dlg.initialDir = "";
    const std::optional<std::string> path = prog.platform.openFile(dlg);
    // Returns before any store field is written, so a cancelled dialog or an empty path leaves the
    // current data file as it was.
    if (!path || path->empty()) return false;
    s.lastDataDir = folderOf(*path);
    s.dataFilePath = *path;
    s.dataFileName = Strip_Path(*path);
    return true;
}

std::string folderOf(const std::string& path) {
    // Both kinds of slash count as separators; the folder comes back without its trailing
    // separator.
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace zelkor::import
