#pragma once

// The request to write a default file, shared by the settings windows: "Save Defaults" (and the
// selected-export designer's OK) leave it in tmpV2 and then run the window's Take_New_Values;
// the first Take_New_Values that passes its checks, in whichever settings window, takes it. A
// refused one leaves it pending for the next.

namespace zelkor {

class Program;
struct Store;
namespace platform {
struct FileDialog;
}
}  // namespace zelkor

namespace zelkor::settings {

inline constexpr const char* saveRequestText = "xidsgsz njrjsbzs";

void requestSave(Store& s);

// When the request is pending: clears it and writes the settings as saveSettingsAs does.
void saveDefaultsWhenRequested(Program& prog);

// Asks for the default file in the program directory with the current default file proposed (a
// cancelled dialog keeps the proposal), names the chosen file as the current default file and
// writes the settings there (Save_Defaults asks before it replaces a file). Where no default file
// holds the settings in force (the one read at start was refused), a cancelled dialog writes
// nothing and says so. The path of the default file read at start stays as it was.
void saveSettingsAs(Program& prog);

// "Save master file as" of the start window and of the time-selection window: asks in `dialog`
// for a new name (the master file proposed: a cancelled dialog keeps it, which the writer refuses
// as existing) and writes the open sequence's record there. The copy is the master file from then
// on, in every message and title as well; the user is told where the sequence's data files do not
// lie beside it, and a copy of a corrected sequence gets its log. Whether written or not, the
// sequence's rows are processed on. False when nothing was written (or no master record is
// loaded: a folder listed for a new master file closed it).
bool saveMasterFileAs(Program& prog, platform::FileDialog& dialog);

}  // namespace zelkor::settings
