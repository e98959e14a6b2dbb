#pragma once

// How the file list hands an export to the user: the text goes onto the clipboard and then, when
// expSave is 1, into a file the user names in a save dialog.

#include <functional>
#include <string>

#include "runtime/Value.h"

namespace zelkor {

struct Store;
namespace platform {
class Platform;
}
}  // namespace zelkor

namespace zelkor::filelist {

// The proposed export file: the master file's path less its last three characters, followed by
// the extension ("C:\run\0-run.mst" and "FOR-ISOPLOT" give "C:\run\0-run.FOR-ISOPLOT").
std::string proposedExportPath(const Store& s, const Value& extension);

// True when the file at path is the open master file, its correction log, any master file (".mst",
// in any case) or a data file of its sequence (rows 1 to nFiles, in the master file's folder): an
// export never replaces a record, its log or its measurements.
bool isRecordFile(const Store& s, const std::string& path);

// Builds the export and delivers it. The clipboard is replaced only once the whole text is built;
// a failure while building, or a Cancel in the save dialog, ends the export with `failureMessage`
// (the clipboard then keeps what it held, or the new table after a Cancel). Returns true when the
// export reached the clipboard and, if one was asked for, the file.
bool deliverExport(Store& s, platform::Platform& platform,
                   const std::function<std::string(const Store&)>& build, const Value& extension,
                   const std::string& failureMessage);

}  // namespace zelkor::filelist
