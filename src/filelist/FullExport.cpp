/*
 * Builds two TAB-separated text exports of the master record from the Store. fullExportText writes
 * a legend line, a title row whose first cell carries the master file's name, a unit row, and then
 * the record rows: primary standard first, then each standard type, then the samples. It uses
 * SequenceRows to sort rows by kind and to expand a source row into its group. utExportText writes
 * a fixed heading line and then every row from 0 to lastRow, each with the listed columns followed
 * by the analyte-block columns.
 */
#include "filelist/FullExport.h"

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "filelist/ExportText.h"

namespace zelkor::filelist {

using exports::appendCells;
using exports::lineEnd;
using exports::tab;

std::string fullExportText(const Store& s) {
    // Every column from 0 up to the record's last column, in order.
    const std::vector<int> all = exports::columnRange(0, mst::recordLastCol(s));
    const exports::SequenceRows rows(s);
    std::string out = exports::legendLine(s, "Full export");
    // Cells run to about 8 characters; reserving spares most of the regrowth of a large record.
    out.reserve((static_cast<std::size_t>(rows.lastRow()) + 3) * all.size() * 8);

    const auto line = [&](int r) {
        appendCells(out, s, r, all);
        out += lineEnd;
    };
    const auto groupLines = [&](int i) {
        for (int j : rows.group(i)) line(j);
    };

    const std::string title = "Master file:  " + s.mstName;
    appendCells(out, s, 0, all, &title);
    out += lineEnd;
    for (int c : all) {
        out += s.mstUnits(c);
        out += tab;
    }
    out += lineEnd;

    // Primary rows are written one at a time. Standards and samples below go through groupLines,
    // so each extra selection follows its source row.
    for (int r = 1; r <= rows.nFiles(); ++r)
        if (rows.isPrimary(r)) line(r);
    out += lineEnd;
    // Each standard kind, from 1 to nStdTypes, gets its own block closed by an empty line.
    for (int k = 1; k <= s.nStdTypes; ++k) {
        for (int i = 1; i <= rows.nFiles(); ++i)
            if (rows.isStandard(i, k)) groupLines(i);
        out += lineEnd;
    }
    out += lineEnd;
    for (int i = 1; i <= rows.nFiles(); ++i)
        if (rows.isSample(i)) groupLines(i);
    return out;
}

std::string utExportText(const Store& s) {
    std::vector<int> columns = exports::listedColumns(s);
    const std::vector<int> blocks = exports::columnRange(s.nFixCols + 1, mst::recordLastCol(s));
    columns.insert(columns.end(), blocks.begin(), blocks.end());
    const exports::SequenceRows rows(s);
    // Passed as the title so the head line's first cell is written empty instead of holding the
    // record's own title.
    const std::string emptyTitle;

    std::string out = "* * *  Zelkor  -  Export of all processed Laser-ICP-MS U/Pb data";
    out += lineEnd;
    for (int r = 0; r <= rows.lastRow(); ++r) {
        appendCells(out, s, r, columns, &emptyTitle);
        out += lineEnd;
    }
    return out;
}

}  // namespace zelkor::filelist
