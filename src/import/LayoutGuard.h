#pragma once

// The import layout under an open master record: its rows were read from their data files with
// the layout in force, so every path that takes a layout (the import window's Apply, a default
// file loaded from any window or at start-up) keeps the one that reads those files as they were
// read.

#include <string>
#include <vector>

namespace zelkor {
struct MasterArea;
struct ProgramArea;
struct SettingsArea;
struct Store;
struct WindowArea;
namespace platform {
class Platform;
}
}  // namespace zelkor

namespace zelkor::import {

// The data files of the open master record that the layouts of `taken` read otherwise than
// those of `now` (another reader, or other lines and columns), each with both layouts; a few
// named and the rest counted. Empty when no master record is open or none is read otherwise.
std::vector<std::string> masterFilesReadOtherwise(const WindowArea& window,
                                                  const MasterArea& master, const ProgramArea& prog,
                                                  const SettingsArea& now,
                                                  const SettingsArea& taken);

// Loads the default file at path (files::Load_Defaults) as the current default file: taken, it
// becomes `defaultFilePath` and `defaultFileName`, and the analysis in memory is to be reduced
// again with the settings it brought (settingsInForceChanged); refused, nothing changes, those two
// included. Under an open master record whose files its layout would read otherwise, the layout in
// force stays and the user is told. True when the file was taken.
// Takes the store: the loading itself does (files::Load_Defaults sets the settings, the file's
// name, the plot scale and the new-file flag), and the guard reads the open record.
bool loadDefaultFile(Store& s, platform::Platform& platform, const std::string& path);

}  // namespace zelkor::import
