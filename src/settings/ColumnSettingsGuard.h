#pragma once

// The settings windows' guard for an open master file: a setting that its column titles or units
// state cannot change while its rows are being filled, or one column would hold values computed
// or given two ways.

#include <string>
#include <vector>

#include "core/MasterSettings.h"

namespace zelkor {
class Program;
struct SettingsArea;
}  // namespace zelkor

namespace zelkor::settings {

// True when the settings an Apply would take agree with the open master file; otherwise shows
// which do not, why and what to do, and returns false (nothing may be applied).
bool acceptColumnSettings(Program& prog, const mst::ColumnSettings& taken);

// True when the table of standards would keep every name that the open master file's standards
// use (`names`: the names of the table to be taken, by column). The drift correction finds a
// standard's nominal values by the name its rows carry, so a renamed or removed entry would leave
// them without any. Otherwise says which entry, why, and how to close the master file before
// pressing the button captioned `pressed` again, and returns false.
bool acceptStandardNames(Program& prog, const std::vector<std::string>& names,
                         const std::string& pressed);

// True when the import layouts an Apply would take read every data file of the open master file
// as the layouts in force do, or as rows of the record were read
// (import::masterFilesReadOtherwise): a row read otherwise would not agree with them. Otherwise
// shows which files would be read otherwise, and how their rows were read, and returns false
// (nothing may be applied).
bool acceptImportLayout(Program& prog, const SettingsArea& taken);

}  // namespace zelkor::settings
