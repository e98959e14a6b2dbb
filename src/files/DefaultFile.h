#pragma once

// The default file (".def"): a user's processing settings as 288 lines in a fixed order, written
// item by item (texts quoted, numbers with ".", logicals as #TRUE#/#FALSE#, empty as nothing) and
// read back by position. The layout is one table, shared by the writer and the reader.

#include <functional>
#include <string>
#include <vector>

#include "runtime/Value.h"

namespace zelkor {

struct ProgramArea;
struct SettingsArea;
struct Store;
namespace platform {
class Platform;
}
}  // namespace zelkor

namespace zelkor::files {

// One item of a default-file line: either a setting or a fixed item (a key text, a
// filler, a header sentence) that is written as it stands and dropped when read.
struct DefaultItem {
    Value fixed;
    std::function<Value(const SettingsArea&)> get;         // empty for a fixed item
    std::function<void(SettingsArea&, const Value&)> set;  // empty: the item is read and dropped
};

struct DefaultLine {
    std::vector<DefaultItem> items;
    bool readWhole = false;  // the reader drops the whole line unread (the pre-selection prompt)
};

inline constexpr int defaultFileLineCount = 288;

// The lines of a default file in file order; element 0 is line 1.
const std::vector<DefaultLine>& defaultFileLayout();

// The exact bytes (cp1252, CR LF line ends) of a default file holding the settings.
std::string defaultFileBytes(const SettingsArea& settings);

// Writes the default file to path, asking before it replaces an existing file. A settings text
// that the file would hold altered (a character outside its code page) is refused with a message
// naming it, before the question. Returns true when the file was written.
bool Save_Defaults(const ProgramArea& prog, const SettingsArea& settings,
                   platform::Platform& platform, const std::string& path);

// Reads the default file at path into the settings. A file of a refused version, a missing,
// short or damaged file shows its message and leaves every setting as it was; `defaultFileName`
// then goes back to previousName (the name the caller replaced before the call).
// Returns true when the settings were taken from the file.
// Takes the store: it sets the settings, the file's name, the plot scale and the new-file flag.
bool Load_Defaults(Store& s, platform::Platform& platform, const std::string& path,
                   const std::string& previousName);

}  // namespace zelkor::files
