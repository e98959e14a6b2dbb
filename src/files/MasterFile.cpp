#include "files/MasterFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "core/Store.h"
#include "files/AgeErrorLevels.h"
#include "files/ExportFile.h"
#include "files/FileIdentity.h"
#include "files/MasterOpenElsewhere.h"
#include "files/OlderMeanings.h"
#include "files/TabText.h"
#include "files/TextFile.h"
#include "files/UserText.h"
#include "forms/Grid.h"
#include "platform/Platform.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::files {

namespace {

constexpr int maxLastColumn = limits::lastFileColumn;
constexpr int maxRecordRows = limits::rows;
constexpr std::size_t maxCells = limits::columns + 1;
// A record line carries the cells of columns 0 to lastFileColumn: the writer refuses a wider
// record, so the reader refuses a wider line rather than take a sequence it could never save.
constexpr std::size_t maxRowCells = maxLastColumn + 1;
constexpr std::size_t maxHeaderCells = 10;

const char* const existsText =
    "The given file name is used already.\r\rDue to the high risk of data loss it is not allowed "
    "to overwrite an existing master file.\r\r Use another file name, please.";
const char* const saveErrorText =
    "Error occurred while trying to save the master file, please retry.";

// ---- writing -----------------------------------------------------------------------------------

// A master file holds 8-bit Windows Western text. What it cannot hold is refused, never written
// as "?": a data-file name written so would be read back altered, and its row could no longer
// open its file.
std::string masterCannotHold(const std::string& text, bool fileName) {
    const CodePageRefusal refusal{
        .notDone = "The master file was not saved",
        .holder = "A master file",
        .besides = ", without tabs, line breaks or quotation marks in file names",
        .remedy = fileName ? "Rename the data file and build the sequence again."
                           : "Change the text and save again."};
    return cannotHoldText(refusal, fileName ? "the data file name" : "the text", text);
}

class LineWriter {
public:
    explicit LineWriter(std::string& out) : m_out(out) {}

    void text(std::string_view t) {
        sep();
        if (needsCleaning(t))
            m_out += cleanUserText(std::string(t));
        else
            m_out += t;
    }
    void number(double d) {
        sep();
        vb::appendGeneralNumber(m_out, d);
    }
    void whole(long n) {
        sep();
        char digits[24];
        m_out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
    }
    void value(const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Empty:
                sep();
                break;
            case Value::Kind::Number:
                number(v.number());
                break;
            case Value::Kind::Text:
                text(v.text());
                break;
            case Value::Kind::Logical:
                text(v.logical() ? "True" : "False");
                break;
        }
    }
    void end() {
        m_out += "\r\n";
        m_first = true;
    }

private:
    void sep() {
        if (!m_first) m_out += '\t';
        m_first = false;
    }
    std::string& m_out;
    bool m_first = true;
};

void writeFillers(LineWriter& w) {
    for (int line = 8; line <= 10; ++line) {
        for (const char* c : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}) w.text(c);
        w.end();
    }
}

// Lines 5 to 7 of a new sequence, from the settings, as they are also kept in mstHeader for the
// rewrites that follow.
void newSequenceHeader(Store& s, const std::string& today) {
    s.ageErrUnit = s.setAgeErr.equals(1.0) ? "Ma" : "percent";
    const std::array<std::string, 10> line5 = {"Integration of time slices:",
                                               s.setFusion.toText(),
                                               "Error of age in:",
                                               s.ageErrUnit,
                                               "Created:",
                                               today,
                                               "x",
                                               "x",
                                               "x",
                                               "x"};
    const std::array<std::string, 10> line6 = {"Standard types:" + std::to_string(s.nStdTypes),
                                               s.primaryStdName,
                                               s.stdTypeName2,
                                               s.stdTypeName3,
                                               s.stdTypeName4,
                                               s.stdTypeName5,
                                               s.stdTypeName6,
                                               s.stdTypeName7,
                                               s.stdTypeName8,
                                               s.stdTypeName9};
    for (int k = 0; k < 10; ++k) {
        s.mstHeader(k + 1, 5) = line5[k];
        s.mstHeader(k + 1, 6) = line6[k];
        s.mstHeader(k + 1, 7) = s.ratioName(k).toText();
    }
}

// After the record rows: which data file each saved row was computed from and how it was read.
// Readers that know the file by its rows alone stop before it; the heading names every cell. The
// last cell came later: lines without it (written before) are read all the same.
const std::array<const char*, 12> sourceTitles = {"Data files of the rows:",
                                                  "row",
                                                  "file",
                                                  "bytes",
                                                  "FNV-1a 64 of the bytes",
                                                  "layout",
                                                  "names line",
                                                  "data line",
                                                  "first analyte column",
                                                  "time column",
                                                  "integration of time slices",
                                                  "FNV-1a 64 of the figures read"};
constexpr std::size_t sourceCells = sourceTitles.size() - 1;

// Whether row r of a record of `nFiles` files, named `rowName`, is the row of `file`: a row of
// the sequence bears its file's name as it stands, a row of a further selection carries a
// comment behind it. One rule for the writer and the reader, so that a file name damaged in the
// file (a letter lost at its end too) is never taken for another file of the row's.
bool rowOfFile(std::string_view rowName, int r, int nFiles, std::string_view file) {
    return !file.empty() && (r > nFiles ? rowName.substr(0, file.size()) == file : rowName == file);
}

// A row's source stands for the row only while the row still names its file.
bool sourceOfRow(const MasterArea& m, int r, const DataSource& d) {
    if (!d.known()) return false;
    // Asked of every row at every save: a name is compared where it stands.
    const Value& name = m.mstMatrix(mst::fileName, r);
    return name.isText() ? rowOfFile(name.text(), r, m.nFiles, d.file)
                         : rowOfFile(name.toText(), r, m.nFiles, d.file);
}

void writeRowSources(LineWriter& w, const MasterArea& m, int lastRow) {
    bool any = false;
    for (const auto& [r, d] : m.rowSource) {
        // What the reader would refuse is not written: the row is then one without a source.
        if (r < 1 || r > lastRow || !sourceOfRow(m, r, d) || !recordable(d)) continue;
        if (!any) {
            for (const char* title : sourceTitles) w.text(title);
            w.end();
        }
        any = true;
        w.whole(r);
        w.text(d.file);
        if (d.bytes >= 0)
            w.whole(static_cast<long>(d.bytes));
        else
            w.text("");
        w.text(d.hash);
        w.text(d.layout);
        w.whole(d.namesLine);
        w.whole(d.dataLine);
        w.whole(d.firstColumn);
        w.whole(d.timeColumn);
        w.whole(d.integration);
        w.text(d.figures);
        w.end();
    }
}

std::string masterText(const Store& s, int lastCol, int lastRow) {
    std::string out;
    out.reserve(static_cast<std::size_t>(lastRow + 13) * static_cast<std::size_t>(lastCol + 2) * 8);
    LineWriter w(out);
    // Before the correction is saved, what a correction waiting in the drift window wrote beside
    // the rows stays out of the file as its cells do (below): the file holds what the record held
    // before it.
    const MasterArea::CorrectionWritten held = mst::correctionToWrite(s, s, s);

    w.text("Zelkor master file");
    w.text("v." + s.progVersion);
    for (const char* c : {"3", "4", "5", "6", "7", "8", "9", "ABCD"}) w.text(c);
    w.end();

    w.text("No. of files:");
    w.whole(s.nFiles);
    w.text("Files done:");
    w.whole(held.nFilesDone);
    w.text("Std. files:");
    w.whole(s.nStdFiles);
    w.text("Stds. done:");
    w.whole(s.nStdDone);
    w.text("Multiple processed files:");
    w.whole(s.nMultiProc);
    w.end();

    w.text("Signal detection parameters:");
    w.value(s.setSig1);
    w.value(s.setSig2);
    w.value(s.setSig3);
    w.value(s.setSig4);
    w.text("Sensitivity in cps/ppm U Th Pb");
    w.value(held.sensU);
    w.value(held.sensTh);
    w.value(held.sensPb);
    w.text("x");
    w.end();

    // A figure not yet evaluated is written as 0; "n. c." as it stands.
    auto figure = [&w](const Value& v) { w.value(v.isBlank() ? Value(0.0) : v); };
    w.text("Standard matching:");
    for (long i = 1; i <= 3; ++i) figure(held.aaDiff(i));
    figure(held.aaDisc(2));
    figure(held.aaDisc(3));
    for (long i = 1; i <= 3; ++i) figure(held.mswd(i));
    w.text("x");
    w.end();

    for (long line = 5; line <= 7; ++line) {
        for (long k = 1; k <= 10; ++k)
            w.text(line == 5 && k >= 7 ? held.headerTexts[k - 7] : s.mstHeader(k, line));
        w.end();
    }
    writeFillers(w);

    for (int c = 0; c <= lastCol + 1; ++c) w.whole(c);
    w.end();
    for (int c = 0; c <= lastCol + 1; ++c) w.text(s.mstUnits(c));
    w.end();

    // A record row lies in one piece: its block is found once, not for every cell. Before the
    // correction is saved, the cells of a correction waiting in the drift window
    // (mst::correctionBands) stay out of the file, which would otherwise read as corrected.
    const bool withCorrection = !mst::beforeCorrection(s, s);
    const Value blank;
    for (int r = 0; r <= lastRow; ++r) {
        if (const Value* row = s.mstMatrix.lineIfAny(r)) {
            if (withCorrection || r == 0) {
                for (int c = 0; c <= lastCol; ++c) w.value(row[c]);
            } else {
                for (int c = 0; c <= lastCol; ++c)
                    w.value(mst::correctionColumn(c) ? blank : row[c]);
            }
        } else {
            for (int c = 0; c <= lastCol; ++c) w.value(s.mstMatrix.lineFill());
        }
        w.end();
    }
    writeRowSources(w, s, lastRow);
    return out;
}

// ---- reading -----------------------------------------------------------------------------------

using Cells = std::vector<std::string_view>;

std::string cellOf(const Cells& cells, std::size_t k) {
    return k < cells.size() ? std::string(cells[k]) : std::string();
}

// Characters start to start + length - 1 (counted from 1) of a text, counting characters, not
// bytes; empty beyond the end.
std::string midChars(std::string_view text, std::size_t start, std::size_t length) {
    std::size_t pos = 0, index = 1, from = std::string_view::npos, to = text.size();
    while (pos < text.size()) {
        if (index == start) from = pos;
        if (index == start + length) {
            to = pos;
            break;
        }
        unsigned char c = static_cast<unsigned char>(text[pos]);
        pos += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++index;
    }
    if (from == std::string_view::npos) return {};
    return std::string(text.substr(from, std::min(to, text.size()) - from));
}

int wholeCount(double v) {
    const double r = std::nearbyint(v);
    if (!(r >= -32768.0 && r <= 32767.0)) throw RunTimeError(RunTimeCode::Overflow);
    return static_cast<int>(r);
}

double val(std::string_view t) {
    return vb::Val(std::string(t));
}

Value sensitivity(const std::string& t) {
    return val(t) == 0.0 ? Value(notComputable) : Value(t);
}

// A standard-matching figure: its number, or "n. c." where the evaluation had too few standards.
Value figure(const std::string& t) {
    return t == notComputable ? Value(t) : Value(val(t));
}

// A master file read completely and checked, every number converted, not yet taken into the
// store.
struct MasterContent {
    bool currentLayout = false;
    std::vector<Cells> header;  // lines 1 to 10 (current layout)
    Cells units;                // line 12 (current layout)
    // Record rows 0 to N: their lines, and the number of cells each holds.
    std::vector<std::string_view> rows;
    std::vector<std::size_t> rowWidth;
    int nFiles = 0, nFilesDone = 0, nStdFiles = 0, nStdDone = 0, nMultiProc = 0;
    // Header-backed settings (current layout; the older one carries the sensitivities only).
    double setSig2 = 0, setSig3 = 0, setSig4 = 0, setFusion = 0;
    std::array<Value, 3> aaDiff{}, mswd{};
    Value aaDisc2, aaDisc3;
    int nStdTypes = 0;
    Value sensU, sensTh, sensPb;
    std::map<int, DataSource> sources;       // after the rows (current layout)
    std::vector<std::string> sourcesUnread;  // their lines that do not read
    std::set<int> rowsOfUnread;              // the rows those lines still name
};

// A counter of the older layout: its characters must hold a number (blanks around it allowed).
// A file of another kind, a raw data file for instance, has text there.
bool olderCounter(std::string_view first, std::size_t start, int& out) {
    double v = 0.0;
    if (!vb::parseNumber(midChars(first, start, 4), v)) return false;
    out = wholeCount(v);
    return true;
}

bool wholeCell(std::string_view t, long long lo, long long hi, long long& out) {
    double v = 0.0;
    if (!vb::parseNumber(std::string(t), v) || v != std::floor(v) || v < static_cast<double>(lo) ||
        v > static_cast<double>(hi))
        return false;
    out = static_cast<long long>(v);
    return true;
}

// The layouts a row can have been read with (import::layoutName).
bool layoutNamed(std::string_view layout) {
    for (const char* known : {"csv", "txt", "xl", "user csv", "user txt"})
        if (layout == known) return true;
    return false;
}

// The first cell of a line of the sources that does not read as what its title says, or -1 where
// every one does; cellsMissing where the line holds too few or too many cells. Lines written
// before the figures were kept lack the last cell.
constexpr int cellsMissing = -2;
int unreadCell(const Cells& cells, int lastRow) {
    if (cells.size() != sourceCells && cells.size() != sourceCells - 1) return cellsMissing;
    long long number = 0;
    if (!wholeCell(cells[0], 1, lastRow, number)) return 0;
    if (cells[1].empty()) return 1;
    if (!cells[2].empty() && !wholeCell(cells[2], 0, sourceBounds::maxBytes, number)) return 2;
    if (!layoutNamed(cells[4])) return 4;
    using namespace sourceBounds;
    const long long lo[5] = {minLayoutNumber, minLayoutNumber, minLayoutNumber, minLayoutNumber,
                             minIntegration};
    const long long hi[5] = {maxLayoutNumber, maxLayoutNumber, maxLayoutNumber, maxLayoutNumber,
                             maxIntegration};
    for (int k = 0; k < 5; ++k)
        if (!wholeCell(cells[static_cast<std::size_t>(5 + k)], lo[k], hi[k], number)) return 5 + k;
    return -1;
}

// The source a line records, every cell of it read (unreadCell).
DataSource sourceOfLine(const Cells& cells) {
    long long n = 0;
    auto whole = [&n](std::string_view cell) {
        wholeCell(cell, LLONG_MIN, LLONG_MAX, n);
        return n;
    };
    DataSource d;
    d.file = std::string(cells[1]);
    d.bytes = cells[2].empty() ? -1 : whole(cells[2]);
    d.hash = std::string(cells[3]);
    d.layout = std::string(cells[4]);
    d.namesLine = static_cast<long>(whole(cells[5]));
    d.dataLine = static_cast<long>(whole(cells[6]));
    d.firstColumn = static_cast<long>(whole(cells[7]));
    d.timeColumn = static_cast<long>(whole(cells[8]));
    d.integration = static_cast<int>(whole(cells[9]));
    if (cells.size() == sourceCells) d.figures = std::string(cells[sourceCells - 1]);
    return d;
}

// A line of the sources that does not read as the source of the row it names.
struct DamagedSource {
    std::size_t line = 0;  // counted from 1
    std::vector<std::string> cells;
    int unread = -1;  // unreadCell
    int rowCell = 0;  // the row its first cell names, 0 where it names none
};

// The row a damaged line still names, 0 where it names none for certain, and its damage as the
// message names it. A line is damaged in one place as a rule: where its row number and its file
// name agree, another cell is; where they name different rows, the one that names a row without
// a line of its own is taken, unless both do (which one the damage hit cannot be told then).
int rowOfDamagedLine(const DamagedSource& l, const std::vector<std::string_view>& rowNames,
                     int nFiles, const std::set<int>& rowsOfLines, std::string& damage) {
    auto cellText = [&](int k) {
        return "its \"" + std::string(sourceTitles[static_cast<std::size_t>(k) + 1]) +
               "\" cell reads \"" + l.cells[static_cast<std::size_t>(k)] + "\"";
    };
    const std::string file = l.cells.size() > 1 ? l.cells[1] : std::string();
    const int lastRow = static_cast<int>(rowNames.size()) - 1;
    auto fileNames = [&](int r) {
        return rowOfFile(rowNames[static_cast<std::size_t>(r)], r, nFiles, file);
    };
    if (l.unread == cellsMissing) {
        damage = "it holds " + std::to_string(l.cells.size()) +
                 (l.cells.size() == 1 ? " cell" : " cells") + ", not " +
                 std::to_string(sourceCells);
        // A line cut within its row number names a row it need not be of ("2" of "27"): a row
        // whose file a line of its own records is not taken for it.
        if (l.cells.size() == 1 && rowsOfLines.count(l.rowCell) > 0) return 0;
        return l.rowCell;
    }
    if (l.rowCell > 0 && (file.empty() || fileNames(l.rowCell))) {
        damage = cellText(l.unread);
        return l.rowCell;
    }
    std::vector<int> byFile;
    for (int r = 1; r <= lastRow && !file.empty(); ++r)
        if (rowsOfLines.count(r) == 0 && fileNames(r)) byFile.push_back(r);
    const bool rowFree = l.rowCell > 0 && rowsOfLines.count(l.rowCell) == 0;
    if (l.rowCell > 0 && byFile.empty()) {
        damage = cellText(1) + ", not the row's " +
                 std::string(rowNames[static_cast<std::size_t>(l.rowCell)]);
        return l.rowCell;
    }
    if (!rowFree && byFile.size() == 1) {
        damage = cellText(0);
        return byFile.front();
    }
    if (l.rowCell == 0 && byFile.empty()) {
        damage = cellText(0);
        return 0;
    }
    damage = "its \"row\" cell reads \"" + l.cells[0] + "\" and its \"file\" cell \"" + file +
             "\", which name different rows";
    return 0;
}

// The sources after the rows, from `from` on, for rows named `rowNames` (0 to the last) of a
// record of `nFiles` files. A line that does not read as one costs only its own row its source,
// and is named in `unread` with its damage, as is a row two lines claim (neither can be trusted);
// blank lines are passed over. The row such a line still names (by its number or its file) is
// noted in `rowsOfUnread`: it was saved by a version that records the files of the rows. Without
// the heading (its line damaged), lines that read as sources are taken all the same, and where
// none does the lines are not the record's.
void parseRowSources(const std::vector<std::string_view>& lines, std::size_t from,
                     const std::vector<std::string_view>& rowNames, int nFiles,
                     std::map<int, DataSource>& sources, std::vector<std::string>& unread,
                     std::set<int>& rowsOfUnread) {
    auto blank = [](std::string_view line) {
        return line.find_first_not_of(" \t") == std::string_view::npos;
    };
    while (from < lines.size() && blank(lines[from])) ++from;
    if (from >= lines.size()) return;
    const int lastRow = static_cast<int>(rowNames.size()) - 1;
    const bool headed = lines[from].substr(0, lines[from].find('\t')) == sourceTitles[0];
    Cells cells;
    std::set<int> seen, twice;
    std::vector<DamagedSource> damaged;
    for (std::size_t l = headed ? from + 1 : from; l < lines.size(); ++l) {
        if (blank(lines[l])) continue;
        splitTabs(lines[l], cells);
        DamagedSource line{l + 1, {}, unreadCell(cells, lastRow), 0};
        long long row = 0;
        if (!cells.empty() && wholeCell(cells[0], 1, lastRow, row))
            line.rowCell = static_cast<int>(row);
        if (line.unread == -1 &&
            rowOfFile(rowNames[static_cast<std::size_t>(row)], line.rowCell, nFiles, cells[1])) {
            if (!seen.insert(line.rowCell).second) twice.insert(line.rowCell);
            sources[line.rowCell] = sourceOfLine(cells);
            continue;
        }
        line.cells.assign(cells.begin(), cells.end());
        damaged.push_back(std::move(line));
    }
    if (!headed && sources.empty()) return;
    std::set<int> rowsNamed;
    for (const DamagedSource& line : damaged) {
        std::string damage;
        const int row = rowOfDamagedLine(line, rowNames, nFiles, seen, damage);
        unread.push_back("line " + std::to_string(line.line) +
                         (row > 0 ? " (row " + std::to_string(row) + ")" : "") + ": " + damage);
        if (row > 0) rowsNamed.insert(row);
    }
    for (int row : twice) {
        sources.erase(row);
        unread.push_back("row " + std::to_string(row) + " (named by more than one line)");
        rowsNamed.insert(row);
    }
    rowsOfUnread = std::move(rowsNamed);
}

// Parses the lines; false when the file is shorter than its counters say, a line is too wide or
// the older layout's counters are not numbers. A number out of range raises RunTimeError.
bool parseMaster(const std::vector<std::string_view>& lines, MasterContent& m) {
    if (lines.empty()) return false;
    m.currentLayout = lines[0].compare(0, 18, "Zelkor master file") == 0;
    std::size_t next = 0;
    if (m.currentLayout) {
        if (lines.size() < 12) return false;
        m.header.resize(10);
        for (std::size_t l = 0; l < 10; ++l) {
            splitTabs(lines[l], m.header[l]);
            if (m.header[l].size() > maxHeaderCells) return false;
        }
        const Cells& counters = m.header[1];
        m.nFiles = wholeCount(val(cellOf(counters, 1)));
        m.nFilesDone = wholeCount(val(cellOf(counters, 3)));
        m.nStdFiles = wholeCount(val(cellOf(counters, 5)));
        m.nStdDone = wholeCount(val(cellOf(counters, 7)));
        m.nMultiProc = wholeCount(val(cellOf(counters, 9)));
        const Cells& h3 = m.header[2];
        const Cells& h4 = m.header[3];
        m.setSig2 = val(cellOf(h3, 2));
        m.setSig3 = val(cellOf(h3, 3));
        m.setSig4 = val(cellOf(h3, 4));
        m.sensU = sensitivity(cellOf(h3, 6));
        m.sensTh = sensitivity(cellOf(h3, 7));
        m.sensPb = sensitivity(cellOf(h3, 8));
        for (std::size_t i = 0; i < 3; ++i) m.aaDiff[i] = figure(cellOf(h4, i + 1));
        m.aaDisc2 = figure(cellOf(h4, 4));
        m.aaDisc3 = figure(cellOf(h4, 5));
        for (std::size_t i = 0; i < 3; ++i) m.mswd[i] = figure(cellOf(h4, i + 6));
        m.setFusion = val(cellOf(m.header[4], 1));
        const std::string types = cellOf(m.header[5], 0);
        m.nStdTypes = types.empty() ? 0 : wholeCount(val(types.substr(types.size() - 1)));
        splitTabs(lines[11], m.units);
        if (m.units.size() > maxCells) return false;
        next = 12;
    } else {
        const std::string_view first(lines[0].data(),
                                     std::min(lines[0].find('\t'), lines[0].size()));
        if (!olderCounter(first, 1, m.nFiles) || !olderCounter(first, 6, m.nFilesDone) ||
            !olderCounter(first, 11, m.nStdFiles) || !olderCounter(first, 16, m.nStdDone) ||
            !olderCounter(first, 21, m.nMultiProc))
            return false;
        m.sensU = sensitivity(midChars(first, 33, 9));
        m.sensTh = sensitivity(midChars(first, 43, 9));
        m.sensPb = sensitivity(midChars(first, 53, 9));
    }
    const int lastRow = m.nFiles + std::max(m.nMultiProc, 0);
    if (m.nFiles < 0 || lastRow > maxRecordRows) return false;
    if (lines.size() < next + static_cast<std::size_t>(lastRow) + 1) return false;
    // The rows are only counted here; their cells are cut as they are taken into the store.
    const std::size_t nRows = static_cast<std::size_t>(lastRow) + 1;
    m.rows.assign(lines.begin() + static_cast<std::ptrdiff_t>(next),
                  lines.begin() + static_cast<std::ptrdiff_t>(next + nRows));
    m.rowWidth.resize(nRows);
    for (std::size_t r = 0; r < nRows; ++r) {
        const std::string_view line = m.rows[r];
        m.rowWidth[r] = 1 + static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
        if (m.rowWidth[r] > maxRowCells) return false;
        // A data-file name that a save would alter (see storesUnchanged) could not be written
        // again either; what the file holds is read in its code page, so only the cleaning is
        // left to look at.
        if (r >= 1 && needsCleaning(line.substr(0, line.find('\t')))) return false;
    }
    if (m.currentLayout) {
        std::vector<std::string_view> rowNames(nRows);
        for (std::size_t r = 0; r < nRows; ++r)
            rowNames[r] = m.rows[r].substr(0, m.rows[r].find('\t'));
        parseRowSources(lines, next + nRows, rowNames, m.nFiles, m.sources, m.sourcesUnread,
                        m.rowsOfUnread);
    }
    return true;
}

void takeCurrentHeader(Store& s, const MasterContent& m) {
    for (long l = 1; l <= 10; ++l) {
        const Cells& cells = m.header[l - 1];
        for (std::size_t k = 0; k < cells.size(); ++k)
            s.mstHeader(static_cast<long>(k) + 1, l) = std::string(cells[k]);
    }
    const Cells& h3 = m.header[2];
    const Cells& h5 = m.header[4];
    const Cells& h6 = m.header[5];
    const Cells& h7 = m.header[6];
    s.setSig1 = Value(cellOf(h3, 1));
    s.setSig2 = Value(m.setSig2);
    s.setSig3 = Value(m.setSig3);
    s.setSig4 = Value(m.setSig4);
    for (long i = 1; i <= 3; ++i) s.aaDiff(i) = m.aaDiff[static_cast<std::size_t>(i) - 1];
    s.aaDisc(2) = m.aaDisc2;
    s.aaDisc(3) = m.aaDisc3;
    for (long i = 1; i <= 3; ++i) s.mswd(i) = m.mswd[static_cast<std::size_t>(i) - 1];
    s.setFusion = Value(m.setFusion);
    s.ageErrUnit = cellOf(h5, 3);
    s.setAgeErr = Value(s.ageErrUnit == "Ma" ? 1 : 0);
    for (long i = 0; i <= 3; ++i) s.corrText(i) = cellOf(h5, static_cast<std::size_t>(i) + 6);
    s.nStdTypes = m.nStdTypes;
    s.mstPrimaryStd = s.primaryStdName = cellOf(h6, 1);
    std::string* names[] = {&s.stdTypeName2, &s.stdTypeName3, &s.stdTypeName4, &s.stdTypeName5,
                            &s.stdTypeName6, &s.stdTypeName7, &s.stdTypeName8, &s.stdTypeName9};
    for (std::size_t i = 0; i < 8; ++i) *names[i] = cellOf(h6, i + 2);
    for (long i = 0; i <= 9; ++i) s.ratioName(i) = Value(cellOf(h7, static_cast<std::size_t>(i)));
    for (std::size_t k = 0; k < m.units.size(); ++k)
        s.mstUnits(static_cast<long>(k)) = std::string(m.units[k]);
}

void takeOlderHeader(Store& s, const MasterContent& m) {
    s.driftMethodText = midChars(m.rows[0].substr(0, m.rows[0].find('\t')), 106, 178);
}

// A file taken replaces the whole record: cells, units and header fields of the sequence loaded
// before must not show through where the new file is shorter or narrower. Only the part of the
// record ever written can hold anything.
// Makes the cells ready for a record of `rows` rows, which are written over what they held: a
// text held keeps its storage for the text written over it (a record read after another finds
// its cells so), where emptying them first would build each text anew. Every cell of the rows
// beyond is emptied; where many of them hold cells (a larger record before), the cells are
// emptied whole, their storage set aside.
void prepareCells(Store& s, long rows) {
    auto& cells = s.mstMatrix;
    constexpr long fewRows = 64;
    std::vector<long> held;
    bool whole = !cells.lineFill().isEmpty();
    for (long r = rows; r <= cells.upper2 && !whole; ++r) {
        if (!cells.lineIfAny(r)) continue;
        held.push_back(r);
        whole = static_cast<long>(held.size()) > fewRows;
    }
    if (whole) {
        cells.clear();
        return;
    }
    for (long r : held) {
        Value* line = cells.line(r);
        std::fill(line, line + cells.lineLength, Value());
    }
}

// Empties the record, its cells aside.
void clearRecordBesideCells(Store& s) {
    for (long c = 0; c < static_cast<long>(maxCells); ++c) s.mstUnits(c).clear();
    for (long l = 1; l <= 10; ++l)
        for (long k = 1; k <= 10; ++k) s.mstHeader(k, l).clear();
    // Only a file of the older layout carries a drift-correction text (in its first cell).
    s.driftMethodText.clear();
    s.rowSource.clear();
    s.rowMeaningUnknown.clear();
    s.rowsCorrectedTwice.clear();
    s.rowSourceUnread.clear();
    s.rowsOfUnreadSources.clear();
    s.rowsLeveledAtReading.clear();
    s.rowsIntegration = Value();
}

// Whether the master file at path holds the sequence of the record: the same data files on its
// rows, under the same creation date. Another window's saves and an edit by hand keep them;
// another master file put in its place does not.
bool holdsSequence(const MasterArea& s, const std::string& path) {
    std::string text;
    if (!readFileCp1252(path, text)) return false;
    const std::vector<std::string_view> lines = vb::splitLineViews(text);
    MasterContent m;
    try {
        if (!parseMaster(lines, m)) return false;
    } catch (const RunTimeError&) {
        return false;
    }
    if (!m.currentLayout || m.nFiles != s.nFiles || cellOf(m.header[4], 5) != s.mstHeader(6, 5))
        return false;
    for (int r = 1; r <= s.nFiles; ++r) {
        const std::string_view line = m.rows[static_cast<std::size_t>(r)];
        if (line.substr(0, line.find('\t')) != s.mstMatrix(mst::fileName, r).toText()) return false;
    }
    return true;
}

}  // namespace

std::string changedOnDiskRefusal(const MasterArea& master, const std::string& path, bool log,
                                 const std::string& notDone) {
    const auto seen = master.seenOnDisk.find(path);
    if (seen == master.seenOnDisk.end()) return {};
    const DiskChange change = changeOnDisk(path, seen->second);
    if (change == DiskChange::none) return {};
    std::string what;
    switch (change) {
        case DiskChange::removed:
            what = "was removed or renamed";
            break;
        case DiskChange::appeared:
            what = "was written by another program window or another program";
            break;
        default:
            what = !log && !holdsSequence(master, path)
                       ? "was replaced by another file (it no longer holds this sequence)"
                       : "was changed (saved by another program window or another program, or "
                         "edited by hand)";
    }
    std::string t = notDone + ": the " +
                    (log ? "log file of the drift correction " : "master file ") + path + " " +
                    what +
                    " after this window last read or wrote it. Nothing was written, so that "
                    "nothing put there is lost.\r\r";
    const bool masterGone = !log && change == DiskChange::removed;
    if (!masterGone) {
        t += "To go on with what the master file holds now, open it again (\"Open master "
             "file\").";
        std::string lost;
        if (!master.rowsSavedHere.empty())
            lost += "the rows saved in this window since it was read:\r" +
                    namedRows(master, master.rowsSavedHere);
        if (master.correctionSavedHere)
            lost += std::string(lost.empty() ? "" : "and ") +
                    "the drift correction saved in this window.\r";
        if (!lost.empty())
            t += " Their figures are then those of the file, and what this window saved is lost "
                 "where the file does not hold it: " +
                 lost;
        t += "\r\rTo keep the record of this window instead, save it under another name with "
             "\"Save master file as\".";
    } else {
        t += "To keep the record of this window, save it with \"Save master file as\" (under "
             "its own name too, as no file holds it now).";
    }
    return t;
}

void noteSeenOnDisk(MasterArea& master, const std::string& path, const FileStamp& stamp) {
    master.seenOnDisk[path] = stamp;
}

bool Save_Master(Store& s, platform::Platform& platform, const std::string& path, int mode,
                 const forms::Grid* rows) {
    using platform::Icon;
    const bool newSequence = mode == 0;
    if (mode == 0 || mode == 3) {
        if (fileExists(path)) {
            platform.msgBox(existsText, s.programTitle, Icon::Exclamation);
            return false;
        }
    }
    auto fail = [&] {
        platform.msgBox(saveErrorText, s.programTitle, Icon::Exclamation);
        return false;
    };
    // Everything is checked before the file is touched, a record no file can hold first (the
    // guards below read its rows). A rewrite never drops columns of the record in memory: it is
    // as wide as its analyte titles, whatever the data file read last.
    int lastCol = mst::recordEnd(s);
    if (!newSequence) lastCol = std::max(mst::recordLastCol(s), s.mstLastCol);
    const int lastRow = newSequence ? s.nFiles : s.nFiles + std::max(s.nMultiProc, 0);
    if (lastCol < 0 || lastCol > maxLastColumn || s.nFiles < 0 || lastRow > maxRecordRows)
        return fail();
    if (mode == 1) {
        // A record open for reading only is never written; and a file another writer changed
        // since this store read or wrote it is not written over unseen.
        if (refuseWriteForReading(s, platform, path)) return false;
        std::string refused = olderMeaningRefusal(s, s, "The master file was not saved");
        if (refused.empty())
            refused = changedOnDiskRefusal(s, path, false, "The master file was not saved");
        if (!refused.empty()) {
            platform.msgBox(refused, s.programTitle, Icon::Exclamation);
            return false;
        }
    }

    if (newSequence && (rows == nullptr || rows->rows() < s.nFiles + 2 || rows->cols() <= lastCol))
        return fail();
    // The data files are opened again by the names the file holds: a name the file would hold
    // altered is refused before anything changes.
    for (int r = 1; r <= lastRow; ++r) {
        const std::string name =
            newSequence ? rows->cellText(r + 1, 0) : s.mstMatrix.get(0, r).toText();
        if (!storesUnchanged(name)) {
            platform.msgBox(masterCannotHold(name, true), s.programTitle, Icon::Exclamation);
            return false;
        }
    }

    if (newSequence) {
        // A new record: no row is computed yet, and its header states the integration. A
        // correction of the record before, left waiting or saved, leaves nothing of it in the
        // new one.
        mst::takeOutWaitingCorrection(s, s, s);
        mst::forgetCorrectionWritten(s, s);
        s.rowSource.clear();
        s.rowMeaningUnknown.clear();
        s.rowsCorrectedTwice.clear();
        s.rowSourceUnread.clear();
        s.rowsOfUnreadSources.clear();
        s.rowsIntegration = Value();
        s.nFilesDone = 0;
        s.nStdDone = 0;
        s.nMultiProc = 0;
        newSequenceHeader(s, vb::dateText(platform.now()));
        // Grid row 0 holds the titles, row 1 the units (not copied), rows 2 on the files.
        const forms::Grid& grid = *rows;
        for (int r = 0; r <= s.nFiles; ++r) {
            const int gridRow = r == 0 ? 0 : r + 1;
            for (int c = 0; c <= lastCol; ++c)
                s.mstMatrix(c, r) = Value(cleanUserText(grid.cellText(gridRow, c)));
        }
    }

    std::string bytes;
    std::string misfit;
    try {
        if (!toCodePage(masterText(s, lastCol, lastRow), "\t\r\n", bytes, misfit)) {
            platform.msgBox(masterCannotHold(misfit, false), s.programTitle, Icon::Exclamation);
            return false;
        }
    } catch (const RunTimeError&) {
        return fail();  // a cell holding a number that has no text form
    }
    FileStamp written;
    // The master this program holds keeps its locks on the file each save puts in its place: an
    // earlier version that locks the file it opens is told from the first moment.
    const bool relock = mode == 1 && s.masterClaim.movesWithSave(path);
    const auto lockNewFile = [&s](int fd) { s.masterClaim.lockNewFile(fd); };
    int newFile = -1;
    const bool saved = writeFileAtomic(path, bytes, &written,
                                       relock ? std::function<void(int)>(lockNewFile) : nullptr,
                                       relock ? &newFile : nullptr);
    if (relock) s.masterClaim.keepNewFile(newFile);
    if (!saved) {
        // A retry cannot help a protected file: the user has to lift the protection first.
        if (!writeProtectedFile(path)) return fail();
        platform.msgBox("The master file '" + path +
                            "' is write-protected, so nothing was saved into it.\r\rRemove its "
                            "write protection (in the file's properties, or ask whoever owns the "
                            "folder) and save again; or keep the record under another name with "
                            "'Save master file as'.",
                        s.programTitle, Icon::Exclamation);
        return false;
    }
    // A new file is this program's own. (A rewrite keeps the claim of the companion file, which
    // the save does not replace.)
    if (mode == 0 || mode == 3) claimMasterCopy(s, path);
    s.mstLastCol = lastCol;
    noteSeenOnDisk(s, path, written);
    if (mode != 1) {
        // A new file: what stands beside it now is what this store knows of its log, and no row
        // was saved into it since.
        const std::string log = logPathFor(path);
        noteSeenOnDisk(s, log, stampOf(log));
        s.rowsSavedHere.clear();
        s.correctionSavedHere = false;
    }
    return true;
}

std::string logPathFor(const std::string& mstPath) {
    const std::size_t sep = mstPath.find_last_of("\\/");
    const std::size_t dot = mstPath.find_last_of('.');
    const bool hasExt = dot != std::string::npos && (sep == std::string::npos || dot > sep);
    std::string log = (hasExt ? mstPath.substr(0, dot) : mstPath) + ".log";
    if (log == mstPath) log += ".log";
    return log;
}

bool sequenceRowOpen(const WindowArea& window, const MasterArea& master, const ProgramArea& prog) {
    return window.seqMode.isTrue() && (master.mstPhase != 0 || !prog.mstName.empty()) &&
           master.curRow >= 1 && master.nFiles >= 1;
}

bool Load_Master(Store& s, platform::Platform& platform, const std::string& path) {
    auto fail = [&](const char* why) {
        platform.msgBox(
            "Error occurred while trying to load the master file: '" + path + "'\r\r" + why,
            s.programTitle, platform::Icon::Exclamation);
        return false;
    };
    // Master files are written in the 8-bit code page and read back in it.
    // Taken before the bytes are read: a write between the two then shows as a change.
    FileStamp stamp = stampOf(path, false);
    std::string bytes;
    if (!readFileBytes(path, bytes)) return fail("The file is missing or cannot be read.");
    stamp.hash = stampHash(bytes);
    const std::string text = vb::cp1252ToUtf8(std::move(bytes));
    const std::vector<std::string_view> lines = vb::splitLineViews(text);

    MasterContent m;
    try {
        if (!parseMaster(lines, m)) return fail("The file is incomplete or damaged.");
    } catch (const RunTimeError&) {
        return fail("The file is incomplete or damaged.");
    }

    // The whole file is read and checked: only now does the store change. A correction left
    // waiting over the record before leaves nothing of it beside the record read (an older
    // layout's header states no standard-matching figures).
    mst::takeOutWaitingCorrection(s, s, s);
    s.beforeWaitingCorrection.reset();
    prepareCells(s, static_cast<long>(m.rows.size()));
    clearRecordBesideCells(s);
    s.nFiles = m.nFiles;
    s.nFilesDone = m.nFilesDone;
    s.nStdFiles = m.nStdFiles;
    s.nStdDone = m.nStdDone;
    s.nMultiProc = m.nMultiProc;
    s.sensU = m.sensU;
    s.sensTh = m.sensTh;
    s.sensPb = m.sensPb;
    if (m.currentLayout)
        takeCurrentHeader(s, m);
    else
        takeOlderHeader(s, m);

    std::size_t widest = 0;
    for (std::size_t r = 0; r < m.rows.size(); ++r) {
        widest = std::max(widest, m.rowWidth[r]);
        const std::string_view line = m.rows[r];
        // The row's cells lie in one piece; parseMaster held the row to their number.
        static_assert(decltype(s.mstMatrix)::lineLength >= static_cast<long>(maxRowCells));
        Value* const first = s.mstMatrix.line(static_cast<long>(r));
        Value* cells = first;
        for (std::size_t start = 0;; ++cells) {
            const std::size_t end = line.find('\t', start);
            cells->setText(line.substr(start, end == std::string_view::npos ? end : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        std::fill(cells + 1, first + s.mstMatrix.lineLength, Value());
    }
    s.mstMatrix(0, 0) = Value("");
    s.mstLastCol = static_cast<int>(widest) - 1;
    noteSeenOnDisk(s, path, stamp);
    const std::string log = logPathFor(path);
    noteSeenOnDisk(s, log, stampOf(log));
    s.rowsSavedHere.clear();
    s.correctionSavedHere = false;
    for (const auto& [r, d] : m.sources)
        if (sourceOfRow(s, r, d)) s.rowSource[r] = d;
    s.rowSourceUnread = m.sourcesUnread;
    s.rowsOfUnreadSources = m.rowsOfUnread;
    // The rows were computed and given as the titles and units say; the rows still to come are
    // too, whatever the settings said before the file was read.
    mst::restoreStatedSettings(s, s);
    // Named by the opening of the sequence, with what else it finds.
    s.rowsLeveledAtReading = levelAge76Errors(s, s, s);
    // Rows an earlier version saved with another meaning than the rows to come are brought to it
    // by the opening of the sequence, which may read their data files beside the master file;
    // until then the cells alone keep any result out of them (olderMeaningRefusal).

    // Phase: standards, correction due, or samples once a fractionation factor is stored.
    int phase = 0;
    if (s.nStdDone < s.nStdFiles) phase = 1;
    if (s.nStdDone >= s.nStdFiles && s.mstMatrix(mst::ff68, 1).isBlank()) phase = 2;
    if (!s.mstMatrix(mst::ff68, 1).isBlank() || !s.mstMatrix(mst::ff68, 2).isBlank()) phase = 3;
    s.mstPhase = phase;
    // Factors an earlier version fitted to standards with their common lead are named by the
    // opening of the sequence too, once the standards' data files have told what their rows hold;
    // no result is saved on them before the user says so for this master file.
    s.measuredFactorsAcceptedFor.clear();
    return true;
}

bool openMasterFile(Store& s, platform::Platform& platform, const std::string& path) {
    // Another program that has the file open is named before anything is read.
    MasterOpening opening;
    if (!claimMasterForOpening(s, platform, path, opening)) return false;
    if (!Load_Master(s, platform, path)) return false;
    takeMasterOpening(s, std::move(opening));
    return true;
}

}  // namespace zelkor::files
