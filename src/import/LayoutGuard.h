#pragma once

// What the rows of an open master record rest on beyond their titles: its rows were read from
// their data files with the import layout in force and computed with the processing method and
// the common-lead correction in force. Every path that takes a layout (the import window's Apply,
// a default file loaded from any window or at start-up) keeps the one that reads those files as
// they were read, a default file keeps the method and the common-lead correction too, and no row
// is saved read with another layout than the record's other rows. The record asks, while it is
// loaded (mst::recordInProcess), whatever mode the windows are in.

#include <string>
#include <vector>

namespace zelkor {
struct AnalysisArea;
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
// those of `now` (another reader, or other lines and columns) and otherwise than any row of the
// record was read, each with the layout its row was read with (or `now`'s, where the record keeps
// none) and the one of `taken`; a few named and the rest counted. Empty when no master record is
// open or none is read otherwise: a layout rows of the record were read with can be set back.
std::vector<std::string> masterFilesReadOtherwise(const WindowArea& window,
                                                  const MasterArea& master, const ProgramArea& prog,
                                                  const SettingsArea& now,
                                                  const SettingsArea& taken);

// Before the analysis in memory is saved into row `row` of the loaded record: empty where its
// file was read with the layout the record's other rows of that layout were read with (or none
// was, or it came from no file); where those rows already differ among themselves, with the
// layout most of them were read with. Else why not, after `notDone`, naming which rows were
// read how.
std::string rowLayoutRefusal(const MasterArea& master, const ProgramArea& prog,
                             AnalysisArea& analysis, int row, const std::string& notDone);

// Loads the default file at path (files::Load_Defaults) as the current default file: taken, it
// becomes `defaultFilePath` and `defaultFileName`, and the analysis in memory is to be reduced
// again with the settings it brought (settingsInForceChanged); refused, nothing changes, those two
// included. Under a loaded master record, the settings its rows rest on stay as in force, and the
// user is told which and why, in one message: the layout where it would read the record's files
// otherwise, the processing method ("Method") and the common-lead correction ("setComm_Pb");
// files::Load_Defaults keeps what its titles and units state. True when the file was taken.
// The one load of a default file: the start window's and the time-selection window's "Load
// defaults from file" and start-up all come here.
// The message ends with `waysToClose` (Program::waysToCloseMaster), and what the record kept is
// remembered with what the file states, for sayKeptSettingsOfClosedRecord.
// Takes the store: the loading itself does (files::Load_Defaults sets the settings, the file's
// name, the plot scale and the new-file flag), and the guard reads the open record.
bool loadDefaultFile(Store& s, platform::Platform& platform, const std::string& path,
                     const std::string& waysToClose);

// Once no master record is open (a folder listed for a new master file closed it): where settings
// that the record kept as they were, when the default file the windows name was loaded, differ
// from what that file states (and the user has not changed them since), the user is told which,
// once, and how to take the file's values. Nothing where the windows name another file by then.
// Takes the store: the settings, the file's name and the record's state.
void sayKeptSettingsOfClosedRecord(Store& s, platform::Platform& platform);

}  // namespace zelkor::import
