#pragma once

// Storing a result row into the master record and the master file, the record's counters and the
// order in which a sequence visits its rows.

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "platform/Platform.h"
#include "sequence/ResultRow.h"

namespace zelkor::sequence {

using mst::isStandardRow;
// Opening row r after the correction was saved: a standard row it rests on (correctionRestsOn) is
// shown with the warning that a new save of it leaves the correction as it is.
void warnOfFittedStandard(const ProgramArea& prog, const MasterArea& master, platform::Platform& io,
                          int r);
// Whether the saved drift correction rests on row r as it stands: a standard row of the sequence
// once the correction is saved (phase 3 of the U-Pb edition). Its factors were fitted to the
// standards' ratios, the sensitivities in the header come from the primary standards' count rates
// and the standard-matching figures from the secondary standards' ages: a new analysis of such a
// row goes into a line of its own, and the row is never rejected.
bool correctionRestsOn(const ProgramArea& prog, const MasterArea& master, int r);
// Prepares the extra row of a further selection of row `source` behind the sequence (its file name
// and number and its factors taken over, the rest empty) and returns it; 0, with nothing changed,
// when the record has no room for it. The row's width follows the layout of the analysis, as the
// row writer's.
int prepareExtraRow(MasterArea& master, const ProgramArea& prog, const AnalysisArea& analysis,
                    int source);
// Counts nFilesDone and nStdDone from the record.
void recountDone(MasterArea& master);
// The next row (direction 1) or previous row (-1) of the phase's kind, after one turn at most.
int stepRow(const MasterArea& master, int from, int direction);
// What came of storing a row; true when both the record and the file hold it.
struct RowStore {
    enum Outcome {
        stored,
        refused,     // the row was not stored: a message said why (the analysis, the record)
        notWritten,  // the master file could not be written (a message said why): the row and
                     // the counters are as before, whatever the analysis
        declined,    // the file read is not the one the row was computed from, and the user
                     // chose to keep the row's results
    };
    Outcome outcome = refused;
    explicit operator bool() const { return outcome == stored; }
};

// Puts `remark` into the remark of row `row` and rewrites the master file mstPath at once, so that
// a remark taken is in the file whatever is saved later, or ended without a save. A file that
// cannot be written (the writer said why: read only, changed by another program ...) leaves the
// row's remark as it was; false then. A correction the drift window put into the record and that
// was not saved stays out of the file, as a row's save would leave it.
// Takes the store: the master file is written from the whole record.
bool storeRemark(Store& s, platform::Platform& io, int row, const std::string& remark);

// Builds the result row of the analysis (as rejected when asked), commits it into row curRow,
// recounts and rewrites the master file mstPath. A row that cannot be built is reported and
// stores nothing; a failed write takes the row and the counters back. Before the correction is
// saved, the row voids any correction the drift window put in the record
// (mst::takeOutWaitingCorrection).
// A row the saved correction rests on is refused with a message (correctionRestsOn), and so is
// any row, a rejection too, of a record open for reading only (files::recordWriteRefusal) and any
// row read with another import layout than the record's other rows (import::rowLayoutRefusal).
// Takes the store: the row is built from the settings, the analysis, its results and ages.
RowStore storeResultRow(Store& s, platform::Platform& io, const RowInputs& in, bool rejected);

}  // namespace zelkor::sequence
