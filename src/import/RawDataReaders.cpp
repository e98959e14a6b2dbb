#include "import/RawDataReaders.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Store.h"
#include "files/TabText.h"
#include "files/TextFile.h"
#include "import/DataSources.h"
#include "import/IsotopeRecognition.h"
#include "import/NamesLine.h"
#include "import/TableText.h"
#include "platform/Platform.h"
#include "runtime/HeadNames.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::import {

using files::joinPath;
using files::readFileBytes;
using files::splitFields;

namespace {

std::string lastThree(const std::string& path) {
    return path.size() <= 3 ? path : path.substr(path.size() - 3);
}

// Whether a field begins with a number as the leading-number conversion reads it (blanks, tabs
// and line feeds do not count).
bool beginsWithNumber(std::string_view field) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < field.size() && (field[i] == ' ' || field[i] == '\t' || field[i] == '\n')) ++i;
    };
    skipBlanks();
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i, skipBlanks();
    if (i < field.size() && field[i] == '.') ++i, skipBlanks();
    return i < field.size() && field[i] >= '0' && field[i] <= '9';
}

bool holdsNumber(const std::vector<std::string_view>& fields) {
    return std::any_of(fields.begin(), fields.end(), beginsWithNumber);
}

bool wholeNumberCell(std::string_view field) {
    double v = 0.0;
    return vb::wholeNumber(field, v);
}

// Whether a cell is a number between quotation marks ("0.25", with blanks around it or not).
bool quotedNumberCell(std::string_view field) {
    field = vb::headName(field);
    double v = 0.0;
    return field.size() > 2 && field.front() == '"' && field.back() == '"' &&
           vb::wholeNumber(field.substr(1, field.size() - 2), v);
}

// A number between quotation marks that holds the separator ("1,455,745.95" in a comma-separated
// line), as it stands with its quotes; empty when the line has none.
std::string_view numberCutBySeparator(std::string_view line, char sep) {
    for (std::size_t open = line.find('"'); open != std::string_view::npos;) {
        const std::size_t close = line.find('"', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view inside = line.substr(open + 1, close - open - 1);
        if (inside.find(sep) != std::string_view::npos) {
            std::string packed;
            for (char c : inside)
                if (c != sep) packed += c;
            double v = 0.0;
            if (!packed.empty() && packed.size() < 40 && vb::wholeNumber(packed, v) &&
                inside.find_first_of("0123456789") != std::string_view::npos)
                return line.substr(open, close - open + 1);
        }
        open = line.find('"', close + 1);
    }
    return {};
}

// What the separators in a quoted number stand for, and the way on: thousands separators where
// they group its digits by three before a decimal point or more than once ("1,455,745.95"), a
// decimal comma where they cannot ("132353,5"); a single group of three ("1,455") may be either.
struct NumberCut {
    std::string what, wayOn;
};
NumberCut numberCut(std::string_view cut, char sep) {
    const std::string_view inside = cut.substr(1, cut.size() - 2);
    const std::size_t point = inside.find('.');
    const std::string_view whole = inside.substr(0, point);
    std::size_t group = 0, separators = 0;
    bool grouped = true;
    for (std::size_t i = whole.size(); i-- > 0;) {
        if (whole[i] == sep) {
            grouped = grouped && group == 3;
            group = 0;
            ++separators;
        } else if (whole[i] >= '0' && whole[i] <= '9') {
            ++group;
        }
    }
    grouped = grouped && separators > 0 && group >= 1 && group <= 3;
    const std::string thousands =
        "Save the file again with numbers without thousands separators (a spreadsheet's number "
        "format without the 1000 separator) and open it again.";
    if (grouped && (point != std::string_view::npos || separators > 1))
        return {"thousands separators", thousands};
    if (grouped)
        return {"a thousands separator or a decimal comma",
                "Save the file again with numbers without thousands separators and with \".\" "
                "as the decimal point (in the spreadsheet's number format and language settings) "
                "and open it again."};
    return {"a decimal comma", decimalPointWayOn};
}

std::string separatorWord(char sep) {
    return sep == '\t' ? "tabs" : sep == ',' ? "commas" : std::string("\"") + sep + "\"";
}

bool blankField(std::string_view field) {
    return field.find_first_not_of(" \t") == std::string_view::npos;
}

// The way on where a line of names between the blocks gives their times in another unit: a file
// of its own is read in the unit its time head states only where the program reads that unit.
constexpr const char* timeUnitWayOn =
    ", its time head stating a unit the program reads (\"Time [Sec]\" for seconds, \"Time "
    "[ms]\" for milliseconds)";

// The parse proper; a refusal is thrown as its reason.
struct Refusal {
    std::string why;
};

// A cell as the user sees it in a message: the file's text, cut short when it is long.
std::string quoted(std::string_view cell) {
    const std::size_t shown = 40;
    std::string text = vb::fileTextToUtf8(std::string(cell.substr(0, shown)));
    if (cell.size() > shown) text += "...";
    return "\"" + text + "\"";
}

std::string lineText(std::size_t index) {
    return "Line " + std::to_string(index + 1);
}

// The cells of one data line, each read whole: a number in part, a text or a missing cell would
// give the analysis figures that the file does not hold.
class DataLine {
public:
    DataLine(const std::vector<std::string>& heads, const RawLayout& layout)
        : m_heads(heads),
          m_first(static_cast<std::size_t>(std::max(layout.first, 1L))),
          m_time(layout.first > 1 && layout.time > 0 ? static_cast<std::size_t>(layout.time) : 0) {
        // Every named column from the first analyte column on, and the time column, must be
        // reached; columns under an empty head (a separator at the end of the line of names) are
        // no analytes.
        for (std::size_t k = m_first; k <= heads.size(); ++k)
            if (!heads[k - 1].empty()) m_needed = k;
        m_needed = std::max(m_needed, m_time);
        // Empty heads at the end of the line of names name no column: a value under them is one
        // the line holds beyond its names, as it is where the line of names has no such heads.
        m_named = heads.size();
        while (m_named > 0 && heads[m_named - 1].empty()) --m_named;
        m_named = std::max(m_named, m_time);
    }

    bool timed() const { return m_time > 0; }
    bool needsCells() const { return m_needed > 0; }

    // The analyte cells of the line (from the first analyte column on) and its time.
    void read(std::size_t index, const std::vector<std::string_view>& fields,
              std::vector<double>& row, double& time) const {
        if (fields.size() < m_needed) {
            const std::size_t k = fields.size() + 1;
            throw Refusal{lineText(index) + " ends after " + std::to_string(fields.size()) +
                          (fields.size() == 1 ? " field" : " fields") + ": it has no cell of " +
                          columnText(k) + ". A line cut short is not read as zeros."};
        }
        // A value beyond the heads: past the fields of the line of names, a decimal comma is the
        // likely cause (it cuts a number into two fields); under an empty head at its end, the
        // file has a column it names no head for.
        for (std::size_t k = m_heads.size() + 1; k <= fields.size(); ++k) {
            if (blankField(fields[k - 1])) continue;
            throw Refusal{lineText(index) + " has more fields (" + std::to_string(fields.size()) +
                          ") than the line of analyte names (" + std::to_string(m_heads.size()) +
                          "): field " + std::to_string(k) + " holds " + quoted(fields[k - 1]) +
                          ". Are its numbers written with a decimal comma? " + decimalPointWayOn};
        }
        for (std::size_t k = m_named + 1; k <= fields.size() && k <= m_heads.size(); ++k) {
            if (blankField(fields[k - 1])) continue;
            std::string why = lineText(index) + ", column " + std::to_string(k) + " holds " +
                              quoted(fields[k - 1]) +
                              ", but the line of analyte names gives that column no head (its "
                              "last head stands in column " +
                              std::to_string(m_named) +
                              "). Give the column a head in the file, or remove it.";
            if (k >= 2)
                why +=
                    " Should the value belong to the cell before it (" +
                    quoted(std::string(fields[k - 2]) + "," + std::string(fields[k - 1])) +
                    "), the file's numbers are written with a decimal comma: " + decimalPointWayOn;
            throw Refusal{why};
        }
        if (m_time > 0) time = cell(index, fields, m_time);
        row.clear();
        for (std::size_t k = m_first; k <= m_heads.size() && k <= fields.size(); ++k) {
            // Under an empty head an empty cell stays the 0 it always was; beyond the last name
            // only blanks stand (checked above).
            if (m_heads[k - 1].empty() && (fields[k - 1].empty() || k > m_named))
                row.push_back(0.0);
            else
                row.push_back(cell(index, fields, k));
        }
    }

private:
    std::string columnText(std::size_t k) const {
        std::string text = "column " + std::to_string(k);
        if (k == m_time) return text + " (the time column)";
        if (k <= m_heads.size() && !m_heads[k - 1].empty()) text += " (" + m_heads[k - 1] + ")";
        return text;
    }

    double cell(std::size_t index, const std::vector<std::string_view>& fields,
                std::size_t k) const {
        double v = 0.0;
        bool outOfRange = false;
        if (vb::wholeNumber(fields[k - 1], v, &outOfRange)) return v;
        const std::string where = lineText(index) + ", " + columnText(k) + ": ";
        if (outOfRange)
            throw Refusal{where + quoted(fields[k - 1]) + " is beyond the range of numbers."};
        if (blankField(fields[k - 1])) throw Refusal{where + "the cell is empty."};
        if (decimalCommaNumber(fields[k - 1]))
            throw Refusal{where + quoted(fields[k - 1]) +
                          " is written with a decimal comma, which is not read (the decimal "
                          "point is \".\"). " +
                          decimalPointWayOn};
        throw Refusal{where + quoted(fields[k - 1]) +
                      " is not a number as a whole (the decimal point is \".\"). A cell is "
                      "never read in part."};
    }

    const std::vector<std::string>& m_heads;
    std::size_t m_first, m_time, m_needed = 0, m_named = 0;
};

// Whether two lines hold the same cells, each taken as the name it holds (a byte-order mark
// before the line and blanks around its cells are none of it); blank cells at the end do not count.
bool sameCells(const std::vector<std::string_view>& a, std::string_view line, char sep) {
    std::vector<std::string_view> b;
    splitFields(line, sep, b);
    auto filled = [](const std::vector<std::string_view>& cells) {
        std::size_t n = cells.size();
        while (n > 0 && blankField(cells[n - 1])) --n;
        return n;
    };
    const std::size_t n = filled(a);
    if (n != filled(b)) return false;
    for (std::size_t k = 0; k < n; ++k)
        if (vb::headName(a[k]) != vb::headName(b[k])) return false;
    return true;
}

// Whether a line without any number between slices stood above the first slice too (the line of
// units, as exports joined block after block write them, a second byte-order mark before it too):
// no slice.
bool repeatsLineAbove(const std::vector<std::string_view>& fields,
                      std::span<const std::string_view> above, char sep) {
    for (std::string_view line : above)
        if (!line.empty() && sameCells(fields, line, sep)) return true;
    return false;
}

// Whether a line without any number between slices that names no column plainly is no slice, so
// that leaving it out counts the slices as the file does: a comment ("# block 2", "Block 2": a word
// in fewer cells than the heads fill, or behind "#"). A line that marks values as missing
// (noValueMark) is none: it stands where a slice would.
bool noSliceBetween(const std::vector<std::string_view>& fields, std::size_t namedHeads) {
    if (std::any_of(fields.begin(), fields.end(), noValueMark)) return false;
    std::size_t filled = 0;
    bool word = false;
    for (std::string_view f : fields) {
        if (blankField(f)) continue;
        ++filled;
        word = word || std::any_of(f.begin(), f.end(), [](char c) {
                   return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          static_cast<unsigned char>(c) >= 0x80;
               });
    }
    const auto first = std::find_if_not(fields.begin(), fields.end(), blankField);
    const bool hashed = first != fields.end() && vb::headName(*first).starts_with('#');
    return word && (hashed || filled < std::max<std::size_t>(namedHeads, 2));
}

void parse(const std::vector<std::string_view>& lines, char sep, const RawLayout& layout,
           AnalysisTable& t, std::string_view& namesLine) {
    std::size_t next = 0;
    auto require = [&](const char* what) -> std::string_view {
        if (next >= lines.size()) throw Refusal{std::string("The file ends before ") + what + "."};
        return lines[next++];
    };

    for (long n = 1; n <= layout.iso - 1; ++n) require("its line of analyte names");
    // The line of analyte names: field k is the head of column k (no quoting; a separator at the
    // end makes a last, empty head), each the name it holds without blanks around it.
    namesLine = require("its line of analyte names");
    const std::size_t namesLineNumber = next;
    std::vector<std::string> heads;
    readHeads(vb::fileTextToUtf8(std::string(namesLine)), sep, heads);
    if (heads.size() > maxAnalysisColumns)
        throw Refusal{"The line of analyte names has more than " +
                      std::to_string(maxAnalysisColumns) + " fields."};
    const std::size_t nFields = heads.size();
    std::vector<std::string_view> fields;

    for (long n = 1; n <= layout.dat - layout.iso - 1; ++n) require("its first data line");

    // Columns before `first` are not analytes; the time column counts the file's own fields.
    if (layout.first > 1) {
        if (static_cast<std::size_t>(layout.first - 1) >= nFields)
            throw Refusal{"The first analyte column (" + std::to_string(layout.first) +
                          ") lies beyond the " + std::to_string(nFields) +
                          " fields of the line of analyte names."};
        if (layout.time > 0 && static_cast<std::size_t>(layout.time) > nFields)
            throw Refusal{"The time column (" + std::to_string(layout.time) + ") lies beyond the " +
                          std::to_string(nFields) + " fields of the line of analyte names."};
    }
    const DataLine reader(heads, layout);

    // Data lines. An empty line (or one of bare separators, a spreadsheet's empty row) is no
    // slice; nor is a line without any number before the first slice (a units line) or after the
    // last (the "Printed: ..." footer of many exports). Between slices such a line is no slice
    // where it plainly is none (noSliceBetween); any other ("NaN", "#N/A", "-", a row of texts
    // of its own) is refused: it may stand where a slice stood, and left out it would count every
    // later slice one short, so that a selection in slices would land on others than the file's.
    // A line between slices that names columns is a line of names again (namesBetween), which
    // may begin with a mass number ("206Pb"): no slice where it names the columns as the line of
    // analyte names does, and refused where it names one otherwise, since the slices after it
    // would be read under heads not theirs. One name beside words that name nothing is a note,
    // taken as any other line without a number, unless it states the times' unit otherwise than
    // the time head, in whatever words: then it is refused as such a line of names.
    std::vector<std::vector<double>> rows;
    std::vector<double> times;
    std::size_t lastTimeLine = 0;
    std::size_t firstQuoted = 0;  // the first line (from 1) of numbers in quotes, 0: none
    std::string_view quotedCell;
    std::size_t refusedLine = 0;  // the first line (from 1) after a slice that is refused
    std::string namedOtherwise;   // what it names otherwise, when it is a line of names
    bool otherUnit = false;       // what it names otherwise is the times' unit
    bool unitNote = false;        // it names no column, only states the times' unit otherwise
    std::size_t firstSlice = 0;   // the index of the first slice's line
    const auto namedHeads = static_cast<std::size_t>(
        std::count_if(heads.begin(), heads.end(), [](const std::string& h) { return !h.empty(); }));
    const auto firstColumn = static_cast<std::size_t>(std::max(layout.first, 1L));
    const std::size_t timeColumn =
        layout.first > 1 && layout.time > 0 ? static_cast<std::size_t>(layout.time) : 0;
    std::vector<std::string> cells;
    bool note = false;  // the line last asked is a note of one name (namesBetween)
    // A line between slices is asked whether it is a line of names again only where it does not
    // read as a slice: a slice's cells are numbers, which name no column, and a long file's
    // slices cost no look for names.
    auto namesAgain = [&](std::string_view line) {
        note = false;
        if (std::any_of(fields.begin(), fields.end(), wholeNumberCell) ||
            std::any_of(fields.begin(), fields.end(), noValueMark))
            return false;
        readHeads(vb::fileTextToUtf8(std::string(line)), sep, cells);
        NamesBetween names = namesBetween(cells, heads, firstColumn, timeColumn);
        note = names.note;
        if (names.names && !names.otherwise.empty() && refusedLine == 0) {
            refusedLine = next + 1;
            namedOtherwise = std::move(names.otherwise);
            otherUnit = names.timeUnit;
            unitNote = names.unitNote;
        }
        return names.names;
    };
    for (; next < lines.size(); ++next) {
        const std::string_view line = lines[next];
        if (line.empty()) continue;
        // A quoted number that holds the separator (thousands separators, a decimal comma) is cut
        // into several cells, which would read as other numbers than the file holds.
        if (const std::string_view cut = numberCutBySeparator(line, sep); !cut.empty()) {
            const NumberCut as = numberCut(cut, sep);
            throw Refusal{lineText(next) + ": the number " + vb::fileTextToUtf8(std::string(cut)) +
                          " is written with " + as.what + " between quotation marks, and its " +
                          separatorWord(sep) +
                          " cut it into several cells: the reader takes no quoting. " + as.wayOn};
        }
        splitFields(line, sep, fields);
        if (fields.size() > maxAnalysisColumns)
            throw Refusal{lineText(next) + " has more than " + std::to_string(maxAnalysisColumns) +
                          " fields."};
        if (!holdsNumber(fields)) {
            if (std::all_of(fields.begin(), fields.end(), blankField)) continue;
            if (!rows.empty()) {
                if (repeatsLineAbove(fields, std::span(lines).first(firstSlice), sep)) continue;
                if (namesAgain(line)) continue;
                if (refusedLine == 0 && !noSliceBetween(fields, namedHeads)) refusedLine = next + 1;
                continue;
            }
            if (firstQuoted == 0)
                for (std::string_view f : fields)
                    if (quotedNumberCell(f)) {
                        firstQuoted = next + 1;
                        quotedCell = f;
                        break;
                    }
            continue;
        }
        // A line with a number that does not read as a slice may still be a line of names again
        // ("206Pb,207Pb"), or a note of one name in mass-first spelling ("206Pb", as "Pb206" is
        // one); where the reader needs no cell, every such line would read as one.
        const std::size_t before = rows.size();
        const bool afterSlice = before > 0;
        if (afterSlice && !reader.needsCells() && namesAgain(line)) continue;
        double time = 0.0;
        std::optional<Refusal> unread;
        try {
            reader.read(next, fields, rows.emplace_back(), time);
        } catch (Refusal& r) {
            rows.pop_back();
            if (afterSlice && (namesAgain(line) || (note && noSliceBetween(fields, namedHeads))))
                continue;
            unread = std::move(r);
        }
        if (refusedLine > 0 && !namedOtherwise.empty())
            throw Refusal{
                "Line " + std::to_string(refusedLine) + " (" + quoted(lines[refusedLine - 1]) +
                (unitNote ? ") gives the times otherwise than "
                          : ") is a line of names again, but it names the columns "
                            "otherwise than ") +
                "the line of analyte names (line " + std::to_string(namesLineNumber) +
                "): " + namedOtherwise +
                (unitNote ? ". The times after it would be read as the time head of line "
                          : ". The slices after it would be read under the heads of line ") +
                std::to_string(namesLineNumber) + (unitNote ? " gives them" : "") +
                ". Save the slices after line " + std::to_string(refusedLine) +
                " as a file of their own, headed by a line of analyte names that names "
                "each of their columns as they stand" +
                (otherUnit ? timeUnitWayOn : "") + ", and open each file on its own." +
                (unitNote ? " Where the line is a note that says nothing of the times "
                            "after it, write it without the unit, or remove it, and "
                            "open the file again."
                          : "")};
        if (refusedLine > 0)
            throw Refusal{"Line " + std::to_string(refusedLine) + " holds no number (" +
                          quoted(lines[refusedLine - 1]) + ") though slices follow it (line " +
                          std::to_string(next + 1) +
                          "): left out, it would count every later slice one short, so that a "
                          "selection in slices would land on other slices than the file's. "
                          "Remove the line from the file, or write its figures, and open it "
                          "again."};
        if (before >= maxAnalysisSlices)
            throw Refusal{"The file has more than " + std::to_string(maxAnalysisSlices) +
                          " data lines."};
        if (unread) throw std::move(*unread);
        if (before == 0) firstSlice = next;
        if (!reader.timed()) continue;
        // The selection in seconds and the time labels need times that run forward. Times that
        // stay equal are written more coarsely than the slices follow each other (0.05 s slices
        // with one decimal, whole seconds): the selection in seconds says so where it is applied.
        if (!times.empty() && time < times.back())
            throw Refusal{"The times go back: line " + std::to_string(next + 1) + " gives " +
                          vb::generalNumber(time) + " after " + vb::generalNumber(times.back()) +
                          " on line " + std::to_string(lastTimeLine + 1) +
                          ". Check the time column of the layout (Customize Import)."};
        times.push_back(time);
        lastTimeLine = next;
    }
    // Numbers in quotes are text to the reader: the file's data lines hold no number it takes.
    if (rows.empty() && firstQuoted > 0)
        throw Refusal{"Line " + std::to_string(firstQuoted) +
                      " writes its numbers between quotation marks (" +
                      vb::fileTextToUtf8(std::string(vb::headName(quotedCell))) +
                      "), which the reader takes as text: the quotation marks are part of a "
                      "cell. Remove them from the file (a text editor's Replace does it) and open "
                      "it again."};
    if (rows.empty()) throw Refusal{"The file holds no data line."};

    t.names = heads;
    t.firstColumn = 1;
    if (layout.first > 1) {
        t.names.erase(t.names.begin(), t.names.begin() + (layout.first - 1));
        t.firstColumn = static_cast<int>(layout.first);
    }
    t.slices = std::move(rows);
    t.times = std::move(times);
    if (reader.timed()) t.timeHead = heads[static_cast<std::size_t>(layout.time) - 1];
}

// The reader's message, and what it found wrong, so that the user can mend the file or the layout.
void showReadFailure(Store& s, platform::Platform& platform, const std::string& path,
                     const std::string& why) {
    std::string text =
        "Error occurred while trying to load file: " + path + " , please retry or check the file.";
    if (!why.empty()) text += "\r\r" + why;
    platform.msgBox(text, s.programTitle, platform::Icon::Exclamation);
}

// The example file in the defaults directory has its own fixed layout (lines 2 and 3, analytes
// from column 2) and leaves the user's ".xl" settings alone.
RawLayout layoutFor(const Store& s, RawReader reader, const std::string& path) {
    if (reader == RawReader::XL && path == joinPath(s.defaultsDir, exampleDataFileName))
        return RawLayout{2, 3, 2, s.setXLtime.toLong()};
    return rawLayoutFor(s, reader, path);
}

bool runReader(Store& s, platform::Platform& platform, RawReader reader, const std::string& path) {
    s.nSlicesPrev = s.nSlices;
    std::string error;
    if (readRawData(s, reader, path, error)) return true;
    showReadFailure(s, platform, path, error);
    return false;
}

}  // namespace

bool parseRawData(const std::string& bytes, char sep, const RawLayout& layout, AnalysisTable& table,
                  std::string& error) {
    const TableLines text = tableLines(bytes);
    std::string_view namesLine;
    try {
        parse(text.lines, sep, layout, table, namesLine);
        return true;
    } catch (const Refusal& r) {
        error = r.why;
    } catch (const RunTimeError& e) {
        error = std::string("A field holds a number out of range: ") + e.what();
    }
    // What the file holds that the reader does not take is most often why it was refused.
    error = refusalWithCauses(bytes, sep, namesLine, "file", error);
    return false;
}

bool readRawData(Store& s, RawReader reader, const std::string& path, std::string& error) {
    std::string bytes;
    if (reader != RawReader::None && !readFileBytes(path, bytes)) {
        error = "The file cannot be opened.";
        return false;
    }
    return readRawData(s, reader, path, std::move(bytes), error);
}

bool readRawData(Store& s, RawReader reader, const std::string& path, std::string bytes,
                 std::string& error) {
    try {
        if (reader == RawReader::None) {
            error = "The file's ending is not registered.";
            return false;
        }
        const RawLayout layout = layoutFor(s, reader, path);
        AnalysisTable table;
        if (!parseRawData(bytes, reader == RawReader::TXT ? '\t' : ',', layout, table, error))
            return false;
        error = tableRefusal(s, s, table);
        if (!error.empty()) return false;
        // The figures as read; the analysis in memory holds them after counts became count rates.
        std::string figures = packedFigures(table);
        takeAnalysis(s, std::move(table));
        // The import-customization window asks for the whole file to show its structure.
        if (s.fileStructureText.equals(1.0)) {
            std::string structure;
            for (const std::string& line : vb::splitLines(bytes)) {
                structure += vb::fileTextToUtf8(line);
                structure += '\r';
            }
            s.fileStructureText = structure;
        }
        noteDataSource(s, s, reader, layout, path, std::move(bytes), std::move(figures));
        s.dataReadFlag = 1;
        s.nSigAccepted = s.nSigSlices.isBlank() ? 0 : static_cast<int>(s.nSigSlices.toLong());
        return true;
    } catch (const RunTimeError& e) {
        error = std::string("The counts could not become count rates (") + e.what() +
                "): check the dwell times and the merging of slices in the settings.";
        return false;
    }
}

bool Read_TXT(Store& s, platform::Platform& platform, const std::string& path) {
    return runReader(s, platform, RawReader::TXT, path);
}

bool Read_CSV(Store& s, platform::Platform& platform, const std::string& path) {
    return runReader(s, platform, RawReader::CSV, path);
}

bool Read_XL(Store& s, platform::Platform& platform, const std::string& path) {
    return runReader(s, platform, RawReader::XL, path);
}

RawLayout rawLayoutFor(const SettingsArea& s, RawReader reader, const std::string& path) {
    auto of = [](const Value& iso, const Value& dat, const Value& first, const Value& time) {
        return RawLayout{iso.toLong(), dat.toLong(), first.toLong(), time.toLong()};
    };
    const std::string ending = lastThree(path);
    switch (reader) {
        case RawReader::TXT:
            if (ending == "txt" || ending == "TXT")
                return of(s.setTXTisoLINE, s.setTXTdatLINE, s.setTXTfirstCOL, s.setTXTtime);
            return of(s.setUseTaIsoLINE, s.setUseTaDatLINE, s.setUseTaFirstCOL, s.setUseTaTime);
        case RawReader::CSV:
            if (ending == "csv" || ending == "CSV")
                return of(s.setCSVisoLINE, s.setCSVdatLINE, s.setCSVfirstCOL, s.setCSVtime);
            return of(s.setUseCoIsoLINE, s.setUseCoDatLINE, s.setUseCoFirstCOL, s.setUseCoTime);
        case RawReader::XL:
        case RawReader::None:
            break;
    }
    return of(s.setXLisoLINE, s.setXLdatLINE, s.setXLfirstCOL, s.setXLtime);
}

RawReader rawReaderFor(const SettingsArea& settings, const std::string& path) {
    const std::string ending = lastThree(path);
    if (ending == "csv" || ending == "CSV") return RawReader::CSV;
    if (ending == "txt" || ending == "TXT") return RawReader::TXT;
    if (ending == ".xl" || ending == ".XL") return RawReader::XL;
    if (settings.setUseCoName.equals(ending)) return RawReader::CSV;
    if (settings.setUseTaName.equals(ending)) return RawReader::TXT;
    return RawReader::None;
}

bool readDataFile(Store& s, platform::Platform& platform, const std::string& path) {
    switch (rawReaderFor(s, path)) {
        case RawReader::CSV:
            return Read_CSV(s, platform, path);
        case RawReader::TXT:
            return Read_TXT(s, platform, path);
        case RawReader::XL:
            return Read_XL(s, platform, path);
        case RawReader::None:
            break;
    }
    platform.msgBox(
        "Zelkor can not open the selected file, because its extension is not registered "
        "as data file.\r\rOpen the menu 'Customize Import' of the Start window, register "
        "the parameters of your data file and save them in your personal DEFAULT file. After "
        "it Zelkor will open the data files according to your specifications.",
        "Zelkor - unregistered file extension", platform::Icon::Exclamation);
    return false;
}

}  // namespace zelkor::import
