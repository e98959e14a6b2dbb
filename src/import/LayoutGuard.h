#pragma once

// The import layout under an open master record: its rows were read from their data files with
// the layout in force, so every path that takes a layout (the import window's Apply, a default
// file loaded from any window or at start-up) keeps the one that reads those files as they were
// read.

#include <string>
#include <vector>

namespace zelkor {
struct SettingsArea;
struct Store;
namespace platform {
class Platform;
}
}  // namespace zelkor

namespace zelkor::import {

// The data files of the open master record that the layouts of `taken` read otherwise than
// those of `now` (another reader, or other lines and columns), each with both layouts; a few
// named and the rest counted. Empty when no master record is open or none is read otherwise.
// Takes the store: whether a master is open, and its rows' file names.
std::vector<std::string> masterFilesReadOtherwise(const Store& s, const SettingsArea& now,
                                                  const SettingsArea& taken);

// Loads the default file at path (files::Load_Defaults) as the current default file: taken, it
// becomes `defaultFilePath` and `defaultFileName`, and the analysis in memory is to be reduced
// again with the settings it brought (settingsInForceChanged); refused, nothing changes, those two
// included. Under an open master record whose files its layout would read otherwise, the layout in
// force stays and the user is told. True when the file was taken.
// Takes the store: the settings, the default file's name and path, and the open record.
bool loadDefaultFile(Store& s, platform::Platform& platform, const std::string& path);

}  // namespace zelkor::import
