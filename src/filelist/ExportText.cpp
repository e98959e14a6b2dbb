/*
 * Shared building blocks of the sequence exports: cells are written into tab-separated text,
 * column lists come from a range or from the selected export's Expo entries, and cells are read as
 * numbers for comparison. SequenceRows reads the type, the rejection remark, the reanalysis flag
 * and the file number of each row from the Store once, so the export loops can ask by row index
 * alone.
 */
#include "filelist/ExportText.h"

#include <algorithm>
#include <cmath>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::filelist::exports {

void appendCell(std::string& out, const Value& cell) {
    if (cell.isText())
        out += cell.text();
    else if (!cell.isEmpty())
        out += cell.toText();
}

void appendCells(std::string& out, const Store& s, int r, const std::vector<int>& columns,
                 const std::string* title) {
    // Every column, the last one included, is followed by a TAB; appendCells adds no line end.
    for (int c : columns) {
        if (c == 0 && r == 0 && title)
            out += *title;
        else
            appendCell(out, s.mstMatrix(c, r));
        out += tab;
    }
}

std::vector<int> columnRange(int first, int last) {
    std::vector<int> columns;
    for (int c = first; c <= last; ++c) columns.push_back(c);
    return columns;
}

std::vector<int> listedColumns(const Store& s) {
    // The smaller of the record's last column and Expo's upper bound, so a short Expo list is
    // never read past its end.
    const long last = std::min<long>(mst::recordLastCol(s), s.Expo.ubound());
    std::vector<int> columns;
    for (long p = 0; p <= last; ++p) {
        const Value& entry = s.Expo(p);
        if (entry.isBlank()) continue;
        const long c = entry.toLong();
        if (c < 0 || c > s.mstMatrix.upper1)
            throw RunTimeError(RunTimeCode::SubscriptOutOfRange, entry.toText());
        columns.push_back(static_cast<int>(c));
    }
    return columns;
}

double cellNumber(const Value& cell) {
    try {
        return leadingNumber(cell);
    } catch (const RunTimeError&) {
        // A master cell such as "1e400": its sign is all that the comparisons can use.
        const std::string t = cell.toText();
        const auto first = t.find_first_not_of(" \t\n");
        // The first character other than space, tab or newline decides: " -1e400" gives -HUGE_VAL,
        // while "1e400" or a text of whitespace only gives HUGE_VAL.
        return first != std::string::npos && t[first] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
}

std::string computedText(double x) {
    return std::isfinite(x) ? vb::generalNumber(x) : notComputable;
}

SequenceRows::SequenceRows(const Store& s)
    : m_nFiles(s.nFiles), m_lastRow(s.nFiles + (s.nMultiProc > 0 ? s.nMultiProc : 0)) {
    // One slot per row, so row r indexes directly; slot 0 stays empty.
    const auto n = static_cast<std::size_t>(m_lastRow) + 1;
    m_types.resize(n);
    m_rejected.resize(n);
    m_reanalysis.resize(n);
    m_groups.resize(n);
    for (int r = 1; r <= m_lastRow; ++r) {
        const auto i = static_cast<std::size_t>(r);
        m_types[i] = s.mstMatrix(mst::rowType, r).toText();
        m_rejected[i] = s.mstMatrix(mst::remark, r).toText() == "rejected";
        m_reanalysis[i] = mst::isReanalysis(s, r);
        if (m_reanalysis[i]) continue;
        // Only a whole file number within the rows can name a source row.
        const double no = cellNumber(s.mstMatrix(mst::fileNo, r));
        // The range test comes before the int cast, so the cast never overflows: 3 joins group 3,
        // while 3.5, 0 or an infinity joins none.
        if (no >= 1 && no <= m_lastRow && no == static_cast<double>(static_cast<int>(no)))
            m_groups[static_cast<std::size_t>(no)].push_back(r);
    }
}

const std::vector<int>& SequenceRows::group(int i) const {
    // No bounds check: i must lie within 0 to lastRow.
    return m_groups[static_cast<std::size_t>(i)];
}

std::string legendLine(const Store& s, const std::string& what) {
    std::string line = "Zelkor  " + s.mstHeader(2, 1) + "  -  " + what +
                       " of processed Laser-ICP-MS U/Pb data         ";
    line += "MR = measured isotope ratio      ";
    line += "FF = fractionation factor      ";
    line += "FcR = fractionation corrected isotope ratio      ";
    line += "'er' prefix = error - mode of calculation determined by the user";
    line += "  ####  Drift correction between the standards was done by: ";
    line += s.driftMethodText;
    line += lineEnd;
    return line;
}

}  // namespace zelkor::filelist::exports
