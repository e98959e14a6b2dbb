/*
 * Lays out the master record's columns and keeps its correction data. Titles and units come from a
 * table of the fixed columns 0 to 103, from the ratio names for the user-ratio columns, and from
 * the analyte names for four blocks that follow the fixed columns. Each correction function visits
 * the same band columns of the same rows in one order, so cells taken out can later be put back in
 * place. While beforeCorrection holds, a snapshot of the fields written beside the rows can be
 * kept. Other functions find standard and reanalysis rows and read the analyte names back from a
 * record's title row.
 */
#include "core/MasterColumns.h"

#include <algorithm>
#include <array>

#include "core/Limits.h"
#include "runtime/HeadNames.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::mst {

namespace {

// Says how a fixed column's unit cell is made: none, the fixed unitText, or the age-error unit
// built from the settings.
enum class Unit { none, text, ageErr };
// Says which settings-dependent suffix is added to a fixed column's title: the averaging method,
// the error kind, the LoD kind, or none.
enum class Note { none, method, error, lod };

struct Fixed {
    const char* title;
    Unit unit = Unit::none;
    const char* unitText = "";
    Note note = Note::none;
    int slot = 0;  // ratio slot whose averaging method names the note
};

// M and E tie a title to a ratio slot, whose averaging setting later picks the method or error
// suffix.
constexpr Fixed M(const char* t, int slot) {
    return {t, Unit::none, "", Note::method, slot};
}
constexpr Fixed E(const char* t, int slot) {
    return {t, Unit::none, "", Note::error, slot};
}
constexpr Fixed U(const char* t, const char* unit) {
    return {t, Unit::text, unit};
}
// A leaves the unit text empty, because ageErrUnit builds it from the settings.
constexpr Fixed A(const char* t) {
    return {t, Unit::ageErr};
}
constexpr Fixed L(const char* t) {
    return {t, Unit::text, "[x-time above BLK]", Note::lod};
}
constexpr Fixed T(const char* t) {
    return {t};
}

// Columns 0 to 103; the user-ratio columns 57 to 66 are built from the ratio names.
constexpr std::array<Fixed, 104> fixedColumns = {{
    T("File name and comment"),                      // 0
    T("No."),                                        // 1
    T("Type"),                                       // 2
    T("Standard"),                                   // 3
    T("Remark"),                                     // 4
    U("206/238 age", "[Ma]"),                        // 5
    A("er6/38"),                                     // 6
    U("207/235 age", "[Ma]"),                        // 7
    A("er7/35"),                                     // 8
    U("208/232 age", "[Ma]"),                        // 9
    A("er8/32"),                                     // 10
    U("207/206 age", "[Ma]"),                        // 11
    A("er7/6"),                                      // 12
    T("Disc.I 6/38 - 7/35"),                         // 13
    T("Disc.II 6/38 - 7/6"),                         // 14
    T("Date of processing"),                         // 15
    U("BLK from", "time slice"),                     // 16
    U("BLK until", "time slice"),                    // 17
    U("Select. from", "time slice"),                 // 18
    U("Select. until", "time slice"),                // 19
    U("Signal ON", "time slice"),                    // 20
    T(""),                                           // 21
    T("Rejection method"),                           // 22
    T("Rejected #"),                                 // 23
    T("235U-238U"),                                  // 24
    T("Hg corr. / Hg isot. used"),                   // 25
    T("Pb corr."),                                   // 26
    U("f206Pb comm", "[%]"),                         // 27
    U("f207Pb comm", "[%]"),                         // 28
    U("f208Pb comm", "[%]"),                         // 29
    M("MR 6/8", 1),                                  // 30
    E("erMR 6/8", 1),                                // 31
    M("MR 7/5", 2),                                  // 32
    E("erMR 7/5", 2),                                // 33
    M("MR 8/2", 3),                                  // 34
    E("erMR 8/2", 3),                                // 35
    M("MR 7/6", 5),                                  // 36
    E("erMR 7/6", 5),                                // 37
    T("FF 6/8"),                                     // 38
    U("erFF 6/8", "1rse [%]"),                       // 39
    T("FF 7/5"),                                     // 40
    U("erFF 7/5", "1rse [%]"),                       // 41
    T("FF 8/2"),                                     // 42
    U("erFF 8/2", "1rse [%]"),                       // 43
    T("FF 7/6"),                                     // 44
    U("erFF 7/6", "1rse [%]"),                       // 45
    M("FcR 6/8", 1),                                 // 46
    E("erFcR 6/8", 1),                               // 47
    M("FcR 7/5", 2),                                 // 48
    E("erFcR 7/5", 2),                               // 49
    M("FcR 8/2", 3),                                 // 50
    E("erFcR 8/2", 3),                               // 51
    M("FcR 7/6", 5),                                 // 52
    E("erFcR 7/6", 5),                               // 53
    T("Rho"),                                        // 54
    M("Th/U, MR ", 4),                               // 55
    E("er Th/U", 4),                                 // 56
    T(""),                                           // 57: user ratios 57..66, from the names
    T(""),                                           // 58
    T(""),                                           // 59
    T(""),                                           // 60
    T(""),                                           // 61
    T(""),                                           // 62
    T(""),                                           // 63
    T(""),                                           // 64
    T(""),                                           // 65
    T(""),                                           // 66
    T("Mean/Tz 206/238"),                            // 67
    T("S/F secon half / first half AMoRr 206/238"),  // 68
    T("Mean/Tz 208/232"),                            // 69
    T("Mean/Tz 207/206"),                            // 70
    U(" U ", "[ppm]"),                               // 71
    U(" Th ", "[ppm]"),                              // 72
    U(" Pb ", "[ppm]"),                              // 73
    T(" ER Elongation Ratio"),                       // 74
    L("LoD# 235U"),                                  // 75
    L("LoD# 208Pb"),                                 // 76
    L("LoD# 207Pb"),                                 // 77
    L("LoD# 206Pb"),                                 // 78
    L("LoD# 204Pb"),                                 // 79
    L("LoD# Hg_used"),                               // 80
    T("-- reserved --"),                             // 81
    M("CcR 6*/8", 1),                                // 82
    E("erCcR 6*/8", 1),                              // 83
    M("CcR 7*/5", 2),                                // 84
    E("erCcR 7*/5", 2),                              // 85
    M("CcR 8*/2", 3),                                // 86
    E("erCcR 8*/2", 3),                              // 87
    M("CcR 7*/6*", 5),                               // 88
    E("erCcR 7*/6*", 5),                             // 89
    T("Rho*"),                                       // 90
    T("-- reserved --"),                             // 91
    U("206*/238 age", "[Ma]"),                       // 92
    A("er6*/38"),                                    // 93
    U("207*/235 age", "[Ma]"),                       // 94
    A("er7*/35"),                                    // 95
    U("208*/232 age", "[Ma]"),                       // 96
    A("er8*/32"),                                    // 97
    U("207*/206* age", "[Ma]"),                      // 98
    A("er7*/6*"),                                    // 99
    T("Disc.I 6*/38 - 7*/35"),                       // 100
    T("Disc.II 6*/38 - 7*/6*"),                      // 101
    T(""),                                           // 102
    T(""),                                           // 103
}};

// The j-th user ratio is built from ratio names 2j-2 and 2j-1; for example, j = 1 joins names 0
// and 1 as "A/B".
std::string pairName(const Store& s, int j) {
    return s.ratioName(2 * j - 2).toText() + "/" + s.ratioName(2 * j - 1).toText();
}

}  // namespace

// Each block is one empty opening column followed by nAnalytes analyte columns. With nFixCols 103
// and 10 analytes, the count-rate block opens at 104 (analytes 105 to 114) and the rse block opens
// at 115.
int blockStart(const Store& s, Block b) {
    const int i = static_cast<int>(b);
    return s.nFixCols + 1 + i + i * s.nAnalytes;
}

namespace {

// Takes the larger of the file rows and the drift points, capped at limits::rows. For example, 50
// files and 80 drift points cover rows 1 to 80.
long correctionRows(const MasterArea& s, const DriftArea& drift) {
    return std::min<long>(std::max<long>(s.nFiles, drift.nData), limits::rows);
}

// Visits row by row, and each band's columns from left to right. correctionCells and
// restoreCorrection pair values with cells only through this order.
template <class Visit>
void forCorrectionCells(const MasterArea& s, const DriftArea& drift, Visit visit) {
    const long last = correctionRows(s, drift);
    for (long i = 1; i <= last; ++i)
        for (const auto& band : correctionBands)
            for (int c = band[0]; c <= band[1]; ++c) visit(c, i);
}

}  // namespace

bool anyCorrection(const MasterArea& s, const DriftArea& drift) {
    const long last = correctionRows(s, drift);
    for (long i = 1; i <= last; ++i) {
        // A row never written reads as the record's fill value; the others are read in one piece.
        const Value* cells = s.mstMatrix.lineIfAny(i);
        if (!cells) {
            // Every unwritten row shares the fill value, so a non-blank fill counts as a
            // correction at once.
            if (s.mstMatrix.lineFill().isBlank()) continue;
            return true;
        }
        for (const auto& band : correctionBands)
            for (int c = band[0]; c <= band[1]; ++c)
                if (!cells[c].isBlank()) return true;
    }
    return false;
}

// The list's length depends on nFiles and drift.nData at the time of the call, so restoring it
// after either changes shifts the pairing.
std::vector<Value> correctionCells(const MasterArea& s, const DriftArea& drift) {
    std::vector<Value> cells;
    forCorrectionCells(s, drift, [&](int c, long i) { cells.push_back(s.mstMatrix(c, i)); });
    return cells;
}

// When there are now more cells than saved values, the cells past the end keep what they hold.
// When there are fewer, the extra saved values are dropped.
void restoreCorrection(MasterArea& s, const DriftArea& drift, const std::vector<Value>& cells) {
    std::size_t n = 0;
    forCorrectionCells(s, drift, [&](int c, long i) {
        if (n < cells.size()) s.mstMatrix(c, i) = cells[n++];
    });
}

void clearCorrection(MasterArea& s, const DriftArea& drift) {
    forCorrectionCells(s, drift, [&](int c, long i) { s.mstMatrix(c, i) = Value(); });
}

void clearCorrectedFigures(MasterArea& s, const DriftArea& drift) {
    forCorrectionCells(s, drift, [&](int c, long i) {
        // Columns ff68 to ff76Err, inclusive, are kept; the other band columns are emptied.
        if (c < ff68 || c > ff76Err) s.mstMatrix(c, i) = Value();
    });
}

namespace {

// Each field a correction writes beside the rows, as the record holds it and as `w` does, handed
// to `copy(written, record)`.
template <class Master, class Drift, class Written, class Copy>
void eachWritten(Master& master, Drift& drift, Written& w, Copy copy) {
    copy(w.sensU, master.sensU);
    copy(w.sensTh, master.sensTh);
    copy(w.sensPb, master.sensPb);
    copy(w.aaDiff, drift.aaDiff);
    copy(w.aaDisc, drift.aaDisc);
    copy(w.mswd, drift.mswd);
    for (int k = 0; k < 4; ++k) {
        // Four header cells, 7 to 10 in the first argument, are kept with the four correction
        // texts.
        copy(w.headerTexts[k], master.mstHeader(7 + k, 5));
        copy(w.corrText[k], master.corrText(k));
    }
    copy(w.driftMethodText, master.driftMethodText);
    copy(w.nFilesDone, master.nFilesDone);
}

// Copies a snapshot back into the record and the drift area; the reverse of correctionWritten.
void takeWritten(MasterArea& master, DriftArea& drift, const MasterArea::CorrectionWritten& w) {
    eachWritten(master, drift, w, [](const auto& written, auto& record) { record = written; });
}

}  // namespace

MasterArea::CorrectionWritten correctionWritten(const MasterArea& master, const DriftArea& drift) {
    MasterArea::CorrectionWritten w;
    eachWritten(master, drift, w, [](auto& written, const auto& record) { written = record; });
    return w;
}

void forgetCorrectionWritten(MasterArea& master, DriftArea& drift) {
    // Sets the fields to the values of a default CorrectionWritten and drops any held snapshot.
    takeWritten(master, drift, MasterArea::CorrectionWritten{});
    master.beforeWaitingCorrection.reset();
}

void holdBeforeCorrection(MasterArea& master, const DriftArea& drift, const ProgramArea& prog) {
    // Only the first call while beforeCorrection holds takes the snapshot, so later calls cannot
    // overwrite the state from before.
    if (!beforeCorrection(prog, master) || master.beforeWaitingCorrection) return;
    master.beforeWaitingCorrection = correctionWritten(master, drift);
}

MasterArea::CorrectionWritten correctionToWrite(const MasterArea& master, const DriftArea& drift,
                                                const ProgramArea& prog) {
    // While a snapshot is held, the fields from before are written instead of the current ones.
    if (beforeCorrection(prog, master) && master.beforeWaitingCorrection)
        return *master.beforeWaitingCorrection;
    return correctionWritten(master, drift);
}

// Returns empty when beforeCorrection is false. Otherwise the band cells are copied and then
// cleared, and the current fields are swapped for the held snapshot; both sets are kept so that
// putBackWaitingCorrection can reverse the swap.
WaitingCorrection takeOutWaitingCorrection(MasterArea& master, DriftArea& drift,
                                           const ProgramArea& prog) {
    WaitingCorrection waiting;
    if (!beforeCorrection(prog, master)) return waiting;
    if (anyCorrection(master, drift)) {
        waiting.cells = correctionCells(master, drift);
        clearCorrection(master, drift);
    }
    if (master.beforeWaitingCorrection) {
        // The current fields must be captured before takeWritten overwrites them.
        waiting.written = correctionWritten(master, drift);
        waiting.before = master.beforeWaitingCorrection;
        takeWritten(master, drift, *master.beforeWaitingCorrection);
        master.beforeWaitingCorrection.reset();
    }
    return waiting;
}

void putBackWaitingCorrection(MasterArea& master, DriftArea& drift,
                              const WaitingCorrection& waiting) {
    if (!waiting.cells.empty()) restoreCorrection(master, drift, waiting.cells);
    // Without saved fields the snapshot stays dropped, as takeOutWaitingCorrection left it.
    if (!waiting.written) return;
    takeWritten(master, drift, *waiting.written);
    master.beforeWaitingCorrection = waiting.before;
}

bool isStandardRow(const MasterArea& master, int r) {
    // A prefix test: a type text beginning with an upper-case "S" marks a standard.
    return master.mstMatrix(rowType, r).toText().rfind('S', 0) == 0;
}

bool isReanalysis(const MasterArea& master, int r) {
    // Only rows nFiles+2 to nFiles+nMultiProc qualify; with 40 files and 5 such rows, that is rows
    // 42 to 45.
    if (r <= master.nFiles + 1 || r > master.nFiles + master.nMultiProc) return false;
    const std::string name = master.mstMatrix(fileName, r).toText();
    const std::string note = reanalysisNote;
    if (name.size() < note.size() || name.compare(name.size() - note.size(), note.size(), note))
        return false;
    double source = 0;
    // The file number must be a whole number from 1 to nFiles: "3" and "3.0" pass, while "3.5"
    // fails the cast check.
    if (!vb::parseNumber(master.mstMatrix(fileNo, r).toText(), source) || source < 1 ||
        source > master.nFiles || source != static_cast<int>(source))
        return false;
    return isStandardRow(master, static_cast<int>(source));
}

int recordEnd(const Store& s) {
    return recordEnd(s, s);
}

int recordEnd(const ProgramArea& prog, const AnalysisArea& analysis) {
    // This is the last column of the blank-SD block: nFixCols + 1 + 3 + 3n + n; with 103 fixed
    // columns and 10 analytes it is 147.
    return prog.nFixCols + 4 + 4 * analysis.nAnalytes;
}

std::vector<std::string> recordAnalytes(const MasterArea& s) {
    const auto title = [&](int c) { return s.mstMatrix(c, 0).toText(); };
    // The most analytes whose four blocks fit before lastFileColumn is tried first.
    const int widest = (limits::lastFileColumn - lastFixed - 4) / 4;
    // The widest layout whose four blocks carry the same names; a narrower guess cannot also fit
    // a wider record, whose later columns hold "rse ", "BLK " and "sdBLK " titles.
    for (int n = widest; n >= 1; --n) {
        bool fits = true;
        for (int b = 0; b < 4 && fits; ++b)
            fits = title(recordAnalyteCol(static_cast<Block>(b), n, 0)).empty();
        for (int k = 1; k <= n && fits; ++k) {
            const std::string name = title(recordAnalyteCol(Block::countRate, n, k));
            fits = title(recordAnalyteCol(Block::rse, n, k)) == "rse " + name &&
                   title(recordAnalyteCol(Block::blank, n, k)) == "BLK " + name &&
                   title(recordAnalyteCol(Block::blankSD, n, k)) == "sdBLK " + name;
        }
        if (!fits) continue;
        std::vector<std::string> names;
        bool named = false;
        for (int k = 1; k <= n; ++k) {
            names.push_back(title(recordAnalyteCol(Block::countRate, n, k)));
            named = named || !names.back().empty();
        }
        // Blocks whose titles carry no names at all name no analyte.
        return named ? names : std::vector<std::string>{};
    }
    return {};
}

// Duplicate names are paired in order. If analytes 2 and 5 are both named "X", analyte 5 maps to
// the second "X" in names. Returns 0 when a is out of range or its name is missing.
int recordAnalyteOf(const Store& s, const std::vector<std::string>& names, int a) {
    if (a < 1 || a > s.nAnalytes) return 0;
    const std::string& name = s.analyteName(a);
    int occurrence = 0;
    // A title written with the blanks of an older file's head still names its analyte.
    for (int i = 1; i <= a; ++i)
        if (vb::sameHead(s.analyteName(i), name)) ++occurrence;
    for (std::size_t k = 0; k < names.size(); ++k)
        if (vb::sameHead(names[k], name) && --occurrence == 0) return static_cast<int>(k) + 1;
    return 0;
}

int recordLastCol(const Store& s) {
    const std::size_t n = recordAnalytes(s).size();
    // Uses the layout read from the title row, or recordEnd when no names can be read from it.
    return n > 0 ? lastFixed + 4 + 4 * static_cast<int>(n) : recordEnd(s);
}

// Values 2, 3 and 4 pick their methods; any other value gets the RoMa note.
std::string methodNoteOf(const Value& m) {
    if (m.equals(2)) return "  (calc. by AMoR)";
    if (m.equals(3)) return "  (calc. by MEDoR)";
    if (m.equals(4)) return " (calc. by Tzero -- lin. regr.)";
    return "  (calc. by RoMa)";
}

std::string errorNoteOf(const Value& m, const Value& tzeroErr) {
    // The median's error is stored as its one-sigma relative error, like the means', and so is
    // the time-zero value's from its confidence band.
    if (m.equals(4)) {
        // Only method 4 consults tzeroErr; a tzeroErr that is neither 0 nor 1 gets the plain note.
        if (tzeroErr.equals(0)) return " 1rse [%] calc. by parallel intercept";
        if (tzeroErr.equals(1)) return " 1rse [%] calc. from 95% C.I.";
    }
    return " 1rse [%]";
}

std::string ageErrUnitOf(const Value& errTimes, const Value& ageErr) {
    // For example, errTimes text "2" with ageErr 1 gives " ±2s[Ma]"; any other ageErr gives "[%]".
    return " ±" + errTimes.toText() + "s" + (ageErr.equals(1) ? "[Ma]" : "[%]");
}

// A positive leading number is returned as it is. Zero is returned only for the number 0 or text
// that parses to 0. Anything else, such as a negative value, returns nothing.
std::optional<double> factorErrorOf(const Value& v) {
    const double e = leadingNumber(v);
    if (e > 0) return e;
    double exact = 0;
    if (v.isNumber() ? v.number() == 0
                     : v.isText() && vb::parseNumber(v.text(), exact) && exact == 0)
        return 0.0;
    return std::nullopt;
}

std::string lodNoteOf(const Value& lod) {
    return lod.equals(1) ? " (calc. without BLK)" : " (calc. with BLK)";
}

std::string methodNote(const SettingsArea& s, int slot) {
    return methodNoteOf(s.setUserAver(slot));
}

std::string errorNote(const SettingsArea& s, int slot) {
    return errorNoteOf(s.setUserAver(slot), s.setTzerEr);
}

std::string ageErrUnit(const SettingsArea& s) {
    return ageErrUnitOf(s.setErr_times, s.setAgeErr);
}

std::string lodNote(const SettingsArea& s) {
    return lodNoteOf(s.setLoD);
}

std::string columnTitle(const Store& s, int col) {
    // Any column from 0 to recordEnd is allowed. User-ratio columns are checked before the fixed
    // table, so their empty table titles are never used.
    if (col < 0 || col > recordEnd(s)) throw RunTimeError(RunTimeCode::SubscriptOutOfRange);
    if (col >= userRatio1 && col <= userRatioErrCol(5)) {
        // With the first user-ratio column at 57, column 57 gives j = 1 and a ratio title with
        // slot 6's method note, column 58 gives slot 6's error title, and column 66 gives j = 5
        // and slot 10.
        const int j = (col - 55) / 2;
        if ((col - 55) % 2 == 0) return pairName(s, j) + ", MR " + methodNote(s, 5 + j);
        return "er " + pairName(s, j) + errorNote(s, 5 + j);
    }
    // When nFixCols is below 103, the table entries past it are skipped, and those columns fall
    // through to the block lookup or to "".
    if (col <= s.nFixCols && col < static_cast<int>(fixedColumns.size())) {
        const Fixed& f = fixedColumns[static_cast<std::size_t>(col)];
        switch (f.note) {
            case Note::method:
                return f.title + methodNote(s, f.slot);
            case Note::error:
                return f.title + errorNote(s, f.slot);
            case Note::lod:
                return f.title + lodNote(s);
            case Note::none:
                return f.title;
        }
    }
    for (Block b : {Block::countRate, Block::rse, Block::blank, Block::blankSD}) {
        // k is 0 on a block's opening column, which falls through to the empty title.
        const int k = col - blockStart(s, b);
        if (k < 1 || k > s.nAnalytes) continue;
        const std::string& name = s.analyteName(k);
        switch (b) {
            case Block::countRate:
                return name;
            case Block::rse:
                return "rse " + name;
            case Block::blank:
                return "BLK " + name;
            case Block::blankSD:
                return "sdBLK " + name;
        }
    }
    return "";  // the empty column that opens a block
}

std::optional<std::string> columnUnit(const Store& s, int col) {
    if (col < 0 || col > recordEnd(s)) throw RunTimeError(RunTimeCode::SubscriptOutOfRange);
    // Unlike columnTitle, nothing here handles the user-ratio columns: their table entries carry
    // no unit, so they get nothing.
    if (col <= s.nFixCols && col < static_cast<int>(fixedColumns.size())) {
        const Fixed& f = fixedColumns[static_cast<std::size_t>(col)];
        if (f.unit == Unit::text) return std::string(f.unitText);
        if (f.unit == Unit::ageErr) return ageErrUnit(s);
        return std::nullopt;
    }
    // Indexed by block number, in the same order as the loop below.
    static const char* const units[] = {"[cps]", "1x r.s.e. [%]", "[cps]", "1x s.d. [cps]"};
    for (Block b : {Block::countRate, Block::rse, Block::blank, Block::blankSD}) {
        const int k = col - blockStart(s, b);
        // A block's opening column matches no k and gets no unit.
        if (k >= 1 && k <= s.nAnalytes) return std::string(units[static_cast<int>(b)]);
    }
    return std::nullopt;
}

}  // namespace zelkor::mst
