#pragma once

// A row of the master record reduced again from its data file: the file beside the master file
// read with the settings the record states, the selection and corrections the row holds taken
// over, in a store of its own, so the analysis in memory and the windows stay as they are. What
// it gives back tells which meaning an earlier version's row holds, and brings it to the present
// one.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DataSource.h"
#include "files/OlderMeanings.h"
#include "files/OpeningNotes.h"

namespace zelkor {
struct MasterArea;
struct ProgramArea;
struct SettingsArea;
struct StatTablesArea;
}  // namespace zelkor

namespace zelkor::sequence {

// Row `row` reduced again from the file it names in the master file's folder (of its `bytes`
// where they were read already): its figures, or why there are none (the file missing or
// unreadable, the stored selection outside it, a reduction that fails). The reduction takes the
// program's constants, the settings and the statistical tables into a store of its own; the
// record gives the row and its folder.
files::RowReading reduceRowAgain(const ProgramArea& prog, const SettingsArea& settings,
                                 const StatTablesArea& tables, const MasterArea& master, int row,
                                 std::optional<std::string> bytes = std::nullopt);

// Forms again the corrected figures of standard rows under the stored drift correction whose
// measured ratios were brought back; false where it could not.
using RestateStandards = std::function<bool(const std::vector<int>& rows)>;

// Row `row`'s data file, of the `bytes` read from it, where the row holds every figure that file,
// reduced again, gives (rowHoldsFigures): the file the row was saved from, as that reading took
// it (its size, hashes and layout). Nothing where the file gives other figures, or none.
std::optional<DataSource> fileOfRowFigures(const ProgramArea& prog, const SettingsArea& settings,
                                           const StatTablesArea& tables, const MasterArea& master,
                                           int row, std::string bytes);

// At the opening of a master record: its rows of an earlier version's meaning brought to the
// present one where their cells or data files allow. Returns what the user is to be told: what is
// brought or still keeps the record from results, in one note; then factors an earlier version
// fitted to standards with their common lead, in another. Standards under the stored correction
// whose measured ratios are brought have their corrected figures formed again by `restate`;
// where it cannot, they keep what they held.
std::vector<files::OpeningNote> settleOlderMeanings(MasterArea& master, const ProgramArea& prog,
                                                    const SettingsArea& settings,
                                                    const StatTablesArea& tables,
                                                    const RestateStandards& restate);

}  // namespace zelkor::sequence
