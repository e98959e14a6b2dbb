#pragma once

// Storing a result row into the master record and the master file, the record's counters and the
// order in which a sequence visits its rows.

#include "core/Store.h"
#include "platform/Platform.h"
#include "sequence/ResultRow.h"

namespace zelkor::sequence {

// A standard row: its type begins with "S" (the primary "STD" and the secondary ones).
bool isStandardRow(const MasterArea& master, int r);
// Opening row r after the correction was fitted to the primary standards: a primary standard row
// is shown with the warning that a new save of it leaves the correction as it is.
void warnOfFittedStandard(const MasterArea& master, platform::Platform& io, int r);
// Counts nFilesDone and nStdDone from the record.
void recountDone(MasterArea& master);
// The next row (direction 1) or previous row (-1) of the phase's kind, after one turn at most.
int stepRow(const MasterArea& master, int from, int direction);
// Builds the result row of the analysis (as rejected when asked), commits it into row curRow,
// recounts and rewrites the master file mstPath. A row that cannot be built is reported and
// stores nothing; a failed write takes the row and the counters back. Before the correction is
// saved, the row voids any correction the drift window put in the record (mst::clearCorrection).
// True when both the record and the file hold the row.
// Takes the store: the row is built from the settings, the analysis, its results and ages.
bool storeResultRow(Store& s, platform::Platform& io, const RowInputs& in, bool rejected);

}  // namespace zelkor::sequence
