#pragma once

// What the three exports of a sequence share: how they walk, type and group the rows of the master
// record, how cells are written into the text, and the legend line of the full and selected
// exports. Every line of an export ends in a carriage return alone.

#include <string>
#include <vector>

#include "runtime/Value.h"

namespace zelkor {
struct Store;
}

namespace zelkor::filelist::exports {

constexpr char tab = '\t';
constexpr char lineEnd = '\r';

// The cell as it stands: a text unchanged, a number in its general form, nothing for an empty cell.
void appendCell(std::string& out, const Value& cell);

// The cells of row r at the given columns, each followed by a TAB. In the head line (row 0) column
// 0 shows `title` in place of the record's cell, when a title is given.
void appendCells(std::string& out, const Store& s, int r, const std::vector<int>& columns,
                 const std::string* title = nullptr);

// The columns first..last in order.
std::vector<int> columnRange(int first, int last);

// The master columns of the selected export's list: for each position 0 to the record's last column
// whose entry is not empty, the column it names, in position order. Raises RunTimeError when an
// entry names no column 0 to 400.
std::vector<int> listedColumns(const Store& s);

// The number of a cell as the exports compare it: the leading number of its text ("." decimals),
// 0 for an empty or non-numeric cell, an infinity of its sign for a number beyond the double range.
double cellNumber(const Value& cell);

// A number the export computed, in its general form; "n. c." when it cannot be written as a number
// (infinite or not a number), as for a zero divisor.
std::string computedText(double x);

// The rows of the master record as the exports walk them: rows 1 to nFiles are the files of the
// sequence; when nMultiProc is above 0 the title row of the multiple selections and the extra
// selections follow, up to nFiles + nMultiProc.
//
// Every export of a master holds each spot once and agrees on which analyses a group holds: a
// standard's new analysis after the drift correction (mst::isReanalysis) is the same spot as the
// standard's row, whose analysis the correction, its evaluation and the sensitivities rest on, so
// no export lists it, in a group or in one block.
class SequenceRows {
public:
    explicit SequenceRows(const Store& s);

    int nFiles() const { return m_nFiles; }
    int lastRow() const { return m_lastRow; }

    // The remark of the row is exactly "rejected".
    bool rejected(int r) const { return m_rejected[static_cast<std::size_t>(r)]; }
    // The row is listed where an export walks the rows in one block: not rejected, and no new
    // analysis of a standard after the correction.
    bool listed(int r) const { return !rejected(r) && !m_reanalysis[static_cast<std::size_t>(r)]; }
    bool isPrimary(int r) const { return type(r) == "STD"; }
    // The row type is "St_" followed by k.
    bool isStandard(int r, int k) const { return type(r) == "St_" + std::to_string(k); }
    bool isSample(int r) const { return type(r).empty(); }

    // The group of source row i: every row 1..lastRow whose file number equals i, in row order
    // (the row itself and the extra selections stored from its file), but a new analysis of a
    // standard after the correction.
    const std::vector<int>& group(int i) const;

private:
    const std::string& type(int r) const { return m_types[static_cast<std::size_t>(r)]; }

    int m_nFiles = 0;
    int m_lastRow = 0;
    std::vector<std::string> m_types;
    std::vector<bool> m_rejected;
    std::vector<bool> m_reanalysis;
    std::vector<std::vector<int>> m_groups;
};

// The legend line that opens the full and the selected export; `what` names the export
// ("Full export", "Selected export").
std::string legendLine(const Store& s, const std::string& what);

}  // namespace zelkor::filelist::exports
