#pragma once

// A master record that takes no write: opened for reading only (another program had it open, and
// the user chose so; files/MasterOpenElsewhere), or holding rows of an older meaning that neither
// their cells nor their data files could bring to the present one (files/OlderMeanings). The
// state belongs to the record loaded (mst::recordInProcess), whatever window shows it and
// whatever mode the start window is in: a table pasted there leaves it as it was. Every save of a
// row or a rejection, the bulk runs and the drift window ask here before anything is written or
// asked, and the windows show the mark it gives and grey what would write.

#include <string>

namespace zelkor {
struct MasterArea;
struct ProgramArea;
}  // namespace zelkor

namespace zelkor::files {

enum class ReadOnly {
    no,
    forReading,    // opened for reading only: another program had it open
    olderMeaning,  // rows of an older meaning keep results out of it
};

// Why the loaded record takes no write; ReadOnly::no where none is loaded.
ReadOnly recordReadOnly(const MasterArea& master, const ProgramArea& prog);

// The time-selection window's mark over its save buttons ("Read only: ..."), empty where the
// record takes writes.
std::string readOnlyMark(const MasterArea& master, const ProgramArea& prog);
// The status line of the drift window for such a record, empty where it takes writes.
std::string readOnlyStatus(const MasterArea& master, const ProgramArea& prog);

// Why nothing may be written into the loaded record, after `notDone` ("The row is not saved"),
// with the ways on; empty where it may.
std::string recordWriteRefusal(const MasterArea& master, const ProgramArea& prog,
                               const std::string& notDone);

}  // namespace zelkor::files
