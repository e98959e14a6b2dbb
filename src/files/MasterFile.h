#pragma once

// The master file (".mst"): one measurement sequence as tab-separated text (cp1252, CR LF line
// ends): ten header lines, a column-number line, a unit line and one line per row of the master
// record. The writer always writes the whole file from the store; the reader takes a file back into
// the store and sets the sequence phase.

#include <string>

#include "core/FileStamp.h"

namespace zelkor {

struct MasterArea;
struct ProgramArea;
struct WindowArea;
struct Store;
namespace platform {
class Platform;
}
namespace forms {
class Grid;
}
}  // namespace zelkor

namespace zelkor::files {

// Writes the master record to path, by mode (the file list's modes):
//  0  a new sequence: the record is taken from rows, the file list's grid (grid row 0 the titles,
//     rows 2 to nFiles + 1 the files; row 1, the units, is not read) and the counters start at 0;
//  1  a rewrite of the current file;
//  3  "save as" under a new name: writes as mode 1 does.
// Modes 0 and 3 never replace an existing file. The record is checked before anything is written,
// and never written narrower than the one in memory; a failed write leaves the previous file as it
// was. Returns true when the file was written.
// Takes the store: the record, its width by the analysis, its header's settings and drift figures.
bool Save_Master(Store& s, platform::Platform& platform, const std::string& path, int mode = 1,
                 const forms::Grid* rows = nullptr);

// Reads the master file at path (the current layout, or the older one without header lines) into
// the store and sets `mstPhase`; the settings that its column titles and units name (averaging
// methods, age-error form, detection limit) become those in force. A missing, short or damaged file
// shows a message naming it and leaves the store as it was. Returns true when the file was taken.
// Takes the store: it fills the record and its header, the drift figures and the settings.
bool Load_Master(Store& s, platform::Platform& platform, const std::string& path);

// The log file beside the master file: its extension replaced by ".log" (".log" appended to a name
// without one, or to a master file that is itself named ".log").
std::string logPathFor(const std::string& mstPath);

// Why the master file at path (or, with `log`, the log of its drift correction) may not be
// written over now: empty when the file stands as this store last read or wrote it, or when the
// store never saw one there. Else the message, after `notDone` ("The row is not saved"), names
// the file, says whether it was changed, replaced or removed, and the ways on: opening the master
// file again (naming the rows and the correction saved here since it was read, which that gives
// up) or saving the record under another name.
std::string changedOnDiskRefusal(const MasterArea& master, const std::string& path, bool log,
                                 const std::string& notDone);
// Notes the file at path (and, for a master file, the log beside it) as this store now knows it.
void noteSeenOnDisk(MasterArea& master, const std::string& path, const FileStamp& stamp);

// Opens the master file at path for work (the start window's and the time-selection window's
// "Open master file"): where another program has it open, the user is told and chooses to work on
// it all the same, to open it for reading only, or not to open it (files/MasterOpenElsewhere);
// then Load_Master. True when the file was taken.
// Takes the store: as Load_Master, and the claim of the file.
bool openMasterFile(Store& s, platform::Platform& platform, const std::string& path);

// A row of an opened master record is being processed: only then is there a sequence to save
// under another name. Individual processing, and a new file list still waiting for its folder or
// for its first save, have none (saving them would write a master file without rows).
bool sequenceRowOpen(const WindowArea& window, const MasterArea& master, const ProgramArea& prog);

}  // namespace zelkor::files
