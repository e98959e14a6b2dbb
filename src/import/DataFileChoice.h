#pragma once

// Choosing a raw data file: the dialog every window that opens a data file shows.

#include <string>

#include "core/Program.h"
#include "platform/Platform.h"

namespace zelkor::import {

// The file-dialog filter of raw data files; entry 5 offers the registered types, entry 1 all files.
inline constexpr const char* dataFileFilter =
    "All Files (*.*)|*.*|Comma Delimited Files (*.csv)|*.csv|Perkin-Elmer Export Files "
    "(*.xl)|*.xl|Element 2 Export Files (*.txt)|*.txt|All Registered File Typ (*.csv, *.xl, "
    "*.txt)|*.csv; *.xl; *.txt";

// The folder of a path: everything before its last separator ("" when it has none).
std::string folderOf(const std::string& path);

// The data-file dialog (all files when `setBrowse` is 1, else the registered types, no initial
// folder). A chosen file becomes the current one (`dataFilePath`, `dataFileName`, `lastDataDir`);
// returns false when the dialog was cancelled, changing nothing.
bool chooseDataFile(Program& prog, platform::FileDialog& dlg);

}  // namespace zelkor::import
