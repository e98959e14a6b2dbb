#pragma once

// A row of the master record reduced again from its data file: the file beside the master file
// read with the settings the record states, the selection and corrections the row holds taken
// over, in a store of its own, so the analysis in memory and the windows stay as they are. What
// it gives back tells which meaning an earlier version's row holds, and brings it to the present
// one.

#include "files/OlderMeanings.h"

namespace zelkor {
struct MasterArea;
struct ProgramArea;
struct SettingsArea;
struct StatTablesArea;
namespace platform {
class Platform;
}
}  // namespace zelkor

namespace zelkor::sequence {

// Row `row` reduced again from the file it names in the master file's folder: its figures, or
// why there are none (the file missing or unreadable, the stored selection outside it, a
// reduction that fails). The reduction takes the program's constants, the settings and the
// statistical tables into a store of its own; the record gives the row and its folder.
files::RowReading reduceRowAgain(const ProgramArea& prog, const SettingsArea& settings,
                                 const StatTablesArea& tables, const MasterArea& master, int row);

// At the opening of a master record: its rows of an earlier version's meaning brought to the
// present one where their cells or data files allow, and what is brought or still keeps the
// record from results named in one message.
void settleOlderMeanings(MasterArea& master, const ProgramArea& prog, const SettingsArea& settings,
                         const StatTablesArea& tables, platform::Platform& platform);

}  // namespace zelkor::sequence
