// Saving the analysis on screen as a row of the master record, rewriting the master file and
// moving on to the next row of the same kind.

#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "files/MasterFile.h"
#include "reduction/ReductionMath.h"
#include "timeselect/frm2_UP.h"

namespace zelkor {

using files::Save_Master;

bool frm2_UP::isStandardRow(int r) const {
    const std::string type = s.mstMatrix(mst::rowType, r).toText();
    return !type.empty() && type[0] == 'S';
}

void frm2_UP::recountDone() {
    s.nFilesDone = 0;
    s.nStdDone = 0;
    for (int r = 1; r <= s.nFiles; ++r) {
        const Value& remark = s.mstMatrix(mst::remark, r);
        // A row rejected before it was ever processed has no date; it is finished all the same,
        // or the standards phase could never end.
        const bool rejected =
            remark.isText() && remark.text() == "rejected" && !s.mstMatrix(mst::mr68, r).isBlank();
        if (s.mstMatrix(mst::procDate, r).isBlank() && !rejected) continue;
        ++s.nFilesDone;
        if (s.mstMatrix(mst::rowType, r).toText() == "STD") ++s.nStdDone;
    }
}

int frm2_UP::stepRow(int from, int direction) const {
    if (s.nFiles <= 0) return from;
    const bool wantStandard = s.mstPhase == 1 || s.mstPhase == 2;
    int r = from;
    // One turn over the rows at most: with no row of the wanted kind the row stays.
    for (int n = 0; n < s.nFiles + 1; ++n) {
        r += direction;
        if (r < 1) r = s.nFiles;
        if (r > s.nFiles) r = 1;
        if (isStandardRow(r) == wantStandard) return r;
    }
    return from;
}

bool frm2_UP::storeRow() {
    // A rejection asked for by a save that returns silently must not carry over to a later save.
    const bool rejected = s.uselessFlag;
    s.uselessFlag = false;
    if (s.sigStart.isBlank() || s.sigEnd.isBlank() || s.blkStart.isBlank() || s.blkEnd.isBlank())
        return false;
    // A further selection is stored in a new line; its data file is the one of the row it came
    // from.
    const int fileRow =
        s.newLineOrigRow.isBlank() ? s.curRow : static_cast<int>(strictNumber(s.newLineOrigRow));
    if (fileRow >= 1 && fileRow <= limits::rows && !analysisBelongsToRow(fileRow)) return false;
    if (rejected) s.saveAction = 1;

    std::vector<Value> row;
    try {
        if (s.curRow < 1 || s.curRow > limits::rows)
            throw std::out_of_range("row outside the record");
        row = buildResultRow(rejected);
    } catch (const std::exception&) {
        prog.platform.msgBox(
            "Error occurred while saving and opening the next file.\r\r The calculated values are "
            "not reliable.\r\r Try to select another ranges, please.",
            s.programTitle, platform::Icon::Exclamation);
        return false;
    }

    // Commit the complete row; a failed file write takes it back, so the record and the file
    // on disk stay alike.
    std::vector<Value> before(row.size());
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
        before[static_cast<std::size_t>(c)] = s.mstMatrix(c, s.curRow);
        s.mstMatrix(c, s.curRow) = row[static_cast<std::size_t>(c)];
    }
    const int filesDone = s.nFilesDone, stdDone = s.nStdDone, listMode = s.fileListMode;
    recountDone();
    s.fileListMode = 1;
    const std::string path = s.mstPath;
    if (!Save_Master(s, prog.platform, path)) {
        for (int c = 0; c < static_cast<int>(before.size()); ++c)
            s.mstMatrix(c, s.curRow) = before[static_cast<std::size_t>(c)];
        s.nFilesDone = filesDone;
        s.nStdDone = stdDone;
        s.fileListMode = listMode;
        return false;
    }
    return true;
}

void frm2_UP::Save_And() {
    // Nothing is stored or left while the comment panel waits for its OK.
    if (pictCommentNewLine.Visible) {
        s.uselessFlag = false;
        return;
    }
    if (!storeRow()) return;
    if (!s.newLineOrigRow.isBlank()) {
        s.curRow = static_cast<int>(strictNumber(s.newLineOrigRow));
        s.newLineOrigRow = "";
    }
    const bool stepping = s.mstPhase >= 1 && s.mstPhase <= 3;
    if (stepping && (s.saveAction == 0 || s.saveAction == 1))
        s.curRow = stepRow(s.curRow, s.saveAction == 0 ? -1 : 1);
    if (stepping) openRow(s.curRow);
}

}  // namespace zelkor
