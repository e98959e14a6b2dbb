// Saving a result row into the master record and rewriting the master file; the counters of the
// record and the row step of a sequence.

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "files/MasterFile.h"
#include "files/MeasuredFactors.h"
#include "files/RecordReadOnly.h"
#include "import/DataSources.h"
#include "import/LayoutGuard.h"
#include "sequence/SaveRow.h"

namespace zelkor::sequence {

using files::Save_Master;

void warnOfFittedStandard(const ProgramArea& prog, const MasterArea& master, platform::Platform& io,
                          int r) {
    if (!correctionRestsOn(prog, master, r)) return;
    io.msgBox(
        "You have already finished the processing of standard files and the drift correction is "
        "already done.\r\rData calculated by new processing of the selected standard file will be "
        "saved in the master file, but they will not influence the drift correction. For an other "
        "drift correction you have to create a new master file.\r\rThe new data are saved in a "
        "new line below the sequence: the standard's own row keeps the values the correction was "
        "computed from, and it cannot be rejected. The exports list the standard's own row "
        "only, so that each spot counts once.\r\r",
        "Standard files only to view, not for computing.", platform::Icon::Exclamation);
}

bool correctionRestsOn(const ProgramArea& prog, const MasterArea& master, int r) {
    return prog.edition != 4 && master.mstPhase == 3 && r >= 1 && r <= master.nFiles &&
           isStandardRow(master, r);
}

int prepareExtraRow(MasterArea& master, const ProgramArea& prog, const AnalysisArea& analysis,
                    int source) {
    // The first extra row comes after the title row of the further selections.
    const int multiProc = master.nMultiProc == 0 ? 1 : master.nMultiProc;
    const int row = master.nFiles + multiProc + 1;
    if (row > limits::rows || source < 1 || source > limits::rows) return 0;
    master.nMultiProc = multiProc + 1;
    master.mstMatrix(mst::fileName, master.nFiles + 1) = "Multiple selections from the data files";
    // The new row holds nothing but what it takes from its source row, also where the record
    // still holds cells of rows it no longer counts (a file list closed after a folder was
    // listed).
    for (int c = 0; c <= mst::recordEnd(prog, analysis); ++c) master.mstMatrix(c, row) = Value();
    for (int c : {mst::fileName, mst::fileNo})
        master.mstMatrix(c, row) = master.mstMatrix(c, source);
    for (int c = mst::ff68; c <= mst::ff76Err; ++c)
        master.mstMatrix(c, row) = master.mstMatrix(c, source);
    return row;
}

void recountDone(MasterArea& master) {
    master.nFilesDone = 0;
    master.nStdDone = 0;
    for (int r = 1; r <= master.nFiles; ++r) {
        const Value& remark = master.mstMatrix(mst::remark, r);
        // A row rejected before it was ever processed has no date; it is finished all the same,
        // or the standards phase could never end.
        const bool rejected = remark.isText() && remark.text() == "rejected" &&
                              !master.mstMatrix(mst::mr68, r).isBlank();
        if (master.mstMatrix(mst::procDate, r).isBlank() && !rejected) continue;
        ++master.nFilesDone;
        if (master.mstMatrix(mst::rowType, r).toText() == "STD") ++master.nStdDone;
    }
}

int stepRow(const MasterArea& master, int from, int direction) {
    if (master.nFiles <= 0) return from;
    const bool wantStandard = master.mstPhase == 1 || master.mstPhase == 2;
    int r = from;
    // One turn over the rows at most: with no row of the wanted kind the row stays.
    for (int n = 0; n < master.nFiles + 1; ++n) {
        r += direction;
        if (r < 1) r = master.nFiles;
        if (r > master.nFiles) r = 1;
        if (isStandardRow(master, r) == wantStandard) return r;
    }
    return from;
}

namespace {

// Puts the source of the analysis in memory beside row r (none where it came from no file);
// returns the row's former one.
std::optional<DataSource> takeRowSource(Store& s, int r) {
    std::optional<DataSource> before;
    if (auto at = s.rowSource.find(r); at != s.rowSource.end()) before = at->second;
    if (const std::optional<DataSource> source = import::analysisSourceForRow(s))
        s.rowSource[r] = *source;
    else
        s.rowSource.erase(r);
    return before;
}

}  // namespace

RowStore storeResultRow(Store& s, platform::Platform& io, const RowInputs& in, bool rejected) {
    const RowStore refused{RowStore::refused};
    const std::string notDone = rejected ? "The row is not rejected" : "The row is not saved";
    // A record open for reading only takes nothing, not even a rejection: the rejection would
    // drop the spot from the exports, and no row of such a record can be saved again to take it
    // back. Asked of the record, whatever mode the windows are in.
    if (const std::string readOnly = files::recordWriteRefusal(s, s, notDone); !readOnly.empty()) {
        io.msgBox(readOnly, s.programTitle, platform::Icon::Exclamation);
        return refused;
    }
    // A row read with another layout than the record's other rows of its kind would not agree
    // with them (its count rates, its slices): neither its results nor a rejection is stored.
    if (const std::string layout = import::rowLayoutRefusal(s, s, s, s.curRow, notDone);
        !layout.empty()) {
        io.msgBox(layout, s.programTitle, platform::Icon::Exclamation);
        return refused;
    }
    // Results computed otherwise than the master file's titles and units say cannot stand in its
    // columns (settings applied for a new file list waiting beside it included); a rejection
    // stores no result and may go ahead.
    if (!rejected) {
        const auto conflicts = mst::rowSettingConflicts(s);
        if (!conflicts.empty()) {
            io.msgBox(mst::conflictMessage(
                          "The row is not saved: these settings differ from those that the "
                          "master file's column titles and units name, under which its rows are "
                          "computed. Set them back as listed (the errors of ages in 'Preferences "
                          "for Export', the others in the defaults window).",
                          conflicts),
                      s.programTitle, platform::Icon::Exclamation);
            return refused;
        }
        // Factors that carry the standards' common lead take nothing without the user's word.
        if (!files::mayStoreOnFactors(s, s, io)) return refused;
    }
    // The saved correction was computed from the standard rows as they stand; the record keeps
    // them so, or its factors, sensitivities and standard-matching figures would rest on values
    // it no longer holds. The time-selection window saves a new analysis of such a row in a line
    // of its own.
    if (correctionRestsOn(s, s, s.curRow)) {
        io.msgBox(notDone + ": the drift correction saved in the master file " + s.mstName +
                      " was computed from this standard as its row stands, and the row keeps "
                      "what the correction rests on.\r\rA new analysis of the standard can be "
                      "saved in a new line; for another drift correction you have to create a new "
                      "master file.",
                  s.programTitle, platform::Icon::Exclamation);
        return refused;
    }
    // The row records the file its analysis was read from: that file must still be the one
    // there, and a row saved before from another file of the name is replaced only on the
    // user's word.
    if (const std::string changed = import::changedSinceReadRefusal(s, notDone); !changed.empty()) {
        io.msgBox(changed, s.programTitle, platform::Icon::Exclamation);
        return refused;
    }
    if (const std::string other = import::otherFileQuestion(s, s, s.curRow);
        !other.empty() && io.msgBox(other, s.programTitle, platform::Icon::Question,
                                    platform::Buttons::YesNo) != platform::Answer::Yes)
        return {RowStore::declined};
    std::vector<Value> row;
    try {
        if (s.curRow < 1 || s.curRow > limits::rows)
            throw std::out_of_range("row outside the record");
        row = buildResultRow(s, in, rejected);
    } catch (const std::exception&) {
        io.msgBox(
            "Error occurred while saving and opening the next file.\r\r The calculated values are "
            "not reliable.\r\r Try to select another ranges, please.",
            s.programTitle, platform::Icon::Exclamation);
        return refused;
    }

    // Commit the complete row; a failed file write takes it back, so the record and the file
    // on disk stay alike.
    std::vector<Value> before(row.size());
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
        before[static_cast<std::size_t>(c)] = s.mstMatrix(c, s.curRow);
        s.mstMatrix(c, s.curRow) = row[static_cast<std::size_t>(c)];
    }
    // A correction waiting in the drift window was fitted to the standards' ratios as they stood:
    // a row saved anew voids it, so that neither the record nor the file keeps factors, corrected
    // ratios or ages that the row's new ratios never gave (the window asks for the interpolation
    // again).
    const int filesDone = s.nFilesDone, stdDone = s.nStdDone, listMode = s.fileListMode;
    const mst::WaitingCorrection correction = mst::takeOutWaitingCorrection(s, s, s);
    // The record keeps which file the row was computed from and how it was read.
    const std::optional<DataSource> sourceBefore = takeRowSource(s, s.curRow);
    import::completeRowFigures(s, s);
    recountDone(s);
    s.fileListMode = 1;
    const std::string path = s.mstPath;
    if (!Save_Master(s, io, path, 1)) {
        mst::putBackWaitingCorrection(s, s, correction);
        for (int c = 0; c < static_cast<int>(before.size()); ++c)
            s.mstMatrix(c, s.curRow) = before[static_cast<std::size_t>(c)];
        s.nFilesDone = filesDone;
        s.nStdDone = stdDone;
        s.fileListMode = listMode;
        if (sourceBefore)
            s.rowSource[s.curRow] = *sourceBefore;
        else
            s.rowSource.erase(s.curRow);
        return {RowStore::notWritten};
    }
    // Saved now, the row holds its ratios as measured (or, rejected, enters no fit).
    s.rowMeaningUnknown.erase(s.curRow);
    if (std::find(s.rowsSavedHere.begin(), s.rowsSavedHere.end(), s.curRow) ==
        s.rowsSavedHere.end())
        s.rowsSavedHere.push_back(s.curRow);
    return {RowStore::stored};
}

bool storeRemark(Store& s, platform::Platform& io, int row, const std::string& remark) {
    const Value before = s.mstMatrix(mst::remark, row);
    s.mstMatrix(mst::remark, row) = remark;
    const mst::WaitingCorrection correction = mst::takeOutWaitingCorrection(s, s, s);
    const bool written = Save_Master(s, io, s.mstPath, 1);
    mst::putBackWaitingCorrection(s, s, correction);
    if (!written) s.mstMatrix(mst::remark, row) = before;
    return written;
}

}  // namespace zelkor::sequence
