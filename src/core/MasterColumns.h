#pragma once

// The layout of a master-record row: what every column means, its title in row 0 and its unit in
// the unit line. Readers, writers, the result-row writer, the drift correction and the exports all
// take column numbers from here.
//
// Columns 0 to nFixCols (103) are fixed. Behind them come four per-analyte blocks (count rate,
// relative standard error, blank, blank standard deviation), each opened by one empty column; the
// record ends at nFixCols + 4 + 4 x nAnalytes.

#include <optional>
#include <string>
#include <vector>

#include "core/Store.h"

namespace zelkor::mst {

// Fixed columns, by the names the program's procedures use for them.
enum Column : int {
    fileName = 0,
    fileNo = 1,
    rowType = 2,  // "STD" primary standard, "St_1".."St_9" other standards, empty for a sample
    rowStdName = 3,
    remark = 4,
    ageFcr68 = 5,
    ageFcr68Err = 6,
    ageFcr75 = 7,
    ageFcr75Err = 8,
    ageFcr82 = 9,
    ageFcr82Err = 10,
    ageFcr76 = 11,
    ageFcr76Err = 12,
    discI = 13,
    discII = 14,
    procDate = 15,  // non-empty: the row is processed
    blkFrom = 16,
    blkUntil = 17,
    selFrom = 18,  // non-empty: a stored selection exists
    selUntil = 19,
    signalOnSlice = 20,
    // 21 unused
    rejMethod = 22,
    rejSlices = 23,
    u235Note = 24,
    hgCorrNote = 25,
    pbCorrNote = 26,
    f206Comm = 27,
    f207Comm = 28,
    f208Comm = 29,
    mr68 = 30,  // non-empty: a result is present
    mr68Err = 31,
    mr75 = 32,
    mr75Err = 33,
    mr82 = 34,
    mr82Err = 35,
    mr76 = 36,
    mr76Err = 37,
    ff68 = 38,  // filled in row 1 or 2: the drift correction is done
    ff68Err = 39,
    ff75 = 40,
    ff75Err = 41,
    ff82 = 42,
    ff82Err = 43,
    ff76 = 44,
    ff76Err = 45,
    fcr68 = 46,
    fcr68Err = 47,
    fcr75 = 48,
    fcr75Err = 49,
    fcr82 = 50,
    fcr82Err = 51,
    fcr76 = 52,
    fcr76Err = 53,
    rhoFcr = 54,
    mrThU = 55,
    mrThUErr = 56,
    userRatio1 = 57,  // user ratio j at 55 + 2j, its error at 56 + 2j (j = 1..5)
    mtz68 = 67,
    sfRatio68 = 68,
    mtz82 = 69,
    mtz76 = 70,
    ppmU = 71,
    ppmTh = 72,
    ppmPb = 73,
    elongRatio = 74,
    lodU235 = 75,
    lodPb208 = 76,
    lodPb207 = 77,
    lodPb206 = 78,
    lodPb204 = 79,
    lodHg = 80,
    reserved81 = 81,
    ccr68 = 82,
    ccr68Err = 83,
    ccr75 = 84,
    ccr75Err = 85,
    ccr82 = 86,
    ccr82Err = 87,
    ccr76 = 88,
    ccr76Err = 89,
    rhoCcr = 90,
    reserved91 = 91,
    ageCcr68 = 92,
    ageCcr68Err = 93,
    ageCcr75 = 94,
    ageCcr75Err = 95,
    ageCcr82 = 96,
    ageCcr82Err = 97,
    ageCcr76 = 98,
    ageCcr76Err = 99,
    discIc = 100,
    discIIc = 101,
    lastFixed = 103,  // equals nFixCols
};

inline int userRatioCol(int j) {
    return 55 + 2 * j;
}
inline int userRatioErrCol(int j) {
    return 56 + 2 * j;
}

// A standard row: its type begins with "S" (the primary "STD" and the secondary ones).
bool isStandardRow(const MasterArea& master, int r);

// The "Pb corr." note of a row reduced with its common lead removed ("204Pb based correction"
// ticked): the drift factors then take the row's ratios without its common lead.
inline constexpr const char* commonLeadRemovedNote = "yes / by 204Pb cps";

// Behind the file name of a standard's new analysis saved after the drift correction, in an extra
// row of its own: the standard's row keeps the analysis the correction rests on.
inline constexpr const char* reanalysisNote = " (analysed again after the drift correction)";
// Row r is such a new analysis: an extra row behind the sequence, named with the note, of a
// standard row of the sequence. It holds the one measurement of that row's spot, reduced again:
// the exports count the row the correction rests on and leave this one out.
bool isReanalysis(const MasterArea& master, int r);

// The four per-analyte blocks.
enum class Block { countRate = 0, rse = 1, blank = 2, blankSD = 3 };

// The empty column that opens a block.
// Takes the store: the layout follows the program's fixed columns and the analysis's analytes.
int blockStart(const Store& s, Block b);
// The column of analyte k (1..nAnalytes) in a block.
// Takes the store: as blockStart.
inline int analyteCol(const Store& s, Block b, int k) {
    return blockStart(s, b) + k;
}
// The last column of a record: nFixCols + 4 + 4 x nAnalytes.
// Takes the store: as blockStart.
int recordEnd(const Store& s);
int recordEnd(const ProgramArea& prog, const AnalysisArea& analysis);

// The analytes a master record has columns for, in the order of its blocks: the names its title
// row gives the count-rate block (row 0 is checked to carry the three other blocks of the same
// names). Empty when the title row names no analyte block, as in a record made without titles.
std::vector<std::string> recordAnalytes(const MasterArea& s);
// The column of the k-th of n record analytes in block b; k = 0 gives the block's empty column.
inline int recordAnalyteCol(Block b, int n, int k) {
    const int i = static_cast<int>(b);
    return lastFixed + 1 + i + i * n + k;
}
// How many analytes a row of `columns` columns (0 to its last blank deviation) has columns for.
inline int recordAnalytesIn(int columns) {
    return (columns - 1 - recordAnalyteCol(Block::blankSD, 0, 0)) / 4;
}
// The record analyte (1..names.size()) under which the values of data-file analyte a belong: the
// one of the same name, the j-th of that name for the file's j-th; 0 when the record has none.
// Takes the store: the analysis's analytes against the record's.
int recordAnalyteOf(const Store& s, const std::vector<std::string>& names, int a);
// The last column of the master record: by its analyte titles, by the data file in memory when
// the title row names none.
// Takes the store: the record's titles, or else the layout as recordEnd.
int recordLastCol(const Store& s);

// Title suffixes of ratio slot k (1..10) by its averaging method setUserAver(k).
std::string methodNote(const SettingsArea& s, int slot);
std::string errorNote(const SettingsArea& s, int slot);
// The same for a given method and Tzero error form.
std::string methodNoteOf(const Value& method);
std::string errorNoteOf(const Value& method, const Value& tzeroErr);
// The unit of an age error: " ±2s[%]", or " ±2s[Ma]" when ages are given in Ma.
std::string ageErrUnit(const SettingsArea& s);
std::string ageErrUnitOf(const Value& errTimes, const Value& ageErr);
// The detection-limit suffix of the LoD# titles.
std::string lodNote(const SettingsArea& s);
std::string lodNoteOf(const Value& lod);

// The cells of every row that the drift correction fills: the corrected ages and discordances,
// the factors and corrected ratios, the concentrations from the standards' sensitivities, the
// common-lead corrected figures. Until the correction is saved (phase 3) they are the drift
// window's alone, made from the record's measured ratios as they stood when it fitted them.
inline constexpr int correctionBands[][2] = {
    {ageFcr68, discII}, {ff68, rhoFcr}, {ppmU, ppmPb}, {ccr68, discIIc}};
// Whether the sequence is before its correction is saved (U-Pb edition, phase 1 or 2, or no phase
// yet): then any of those cells can only be a correction waiting in the drift window, which no
// row save and no file keeps.
inline bool beforeCorrection(const ProgramArea& prog, const MasterArea& master) {
    return prog.edition != 4 && master.mstPhase != 3;
}
inline bool correctionColumn(int c) {
    for (const auto& band : correctionBands)
        if (c >= band[0] && c <= band[1]) return true;
    return false;
}
// Whether any of those cells of rows 1..max(nFiles, nData) holds something. In the normal case
// none does, and a row save then neither copies nor clears them.
bool anyCorrection(const MasterArea& s, const DriftArea& drift);
// Those cells of rows 1..max(nFiles, nData), in a fixed order: what restoreCorrection puts back.
std::vector<Value> correctionCells(const MasterArea& s, const DriftArea& drift);
void restoreCorrection(MasterArea& s, const DriftArea& drift, const std::vector<Value>& cells);
// Empties those cells.
void clearCorrection(MasterArea& s, const DriftArea& drift);
// Empties those cells but the factors and their errors: what the correction forms from them.
void clearCorrectedFigures(MasterArea& s, const DriftArea& drift);

// What a drift correction writes beside the rows' cells, as the record holds it now.
MasterArea::CorrectionWritten correctionWritten(const MasterArea& master, const DriftArea& drift);
// A new record: nothing of a correction of the record open before (its sensitivities, figures
// and texts) stays beside its rows.
void forgetCorrectionWritten(MasterArea& master, DriftArea& drift);
// Called by the drift correction before it writes any of that: before the correction is saved,
// the record keeps what it held until then (once, while the correction waits), which is what the
// master file holds of it.
void holdBeforeCorrection(MasterArea& master, const DriftArea& drift, const ProgramArea& prog);
// What a write of the master file takes of it: before the correction is saved, what the record
// held before the correction waiting in the drift window wrote into it.
MasterArea::CorrectionWritten correctionToWrite(const MasterArea& master, const DriftArea& drift,
                                                const ProgramArea& prog);
// A correction waiting in the drift window (fitted to the standards' ratios, not saved) taken out
// of the record: its cells of the rows emptied, and what it wrote beside them back to what the
// record held before. `put back` holds it all, to go on waiting where the write that needs it out
// fails; nothing where no correction waits.
struct WaitingCorrection {
    std::vector<Value> cells;
    std::optional<MasterArea::CorrectionWritten> written, before;
};
WaitingCorrection takeOutWaitingCorrection(MasterArea& master, DriftArea& drift,
                                           const ProgramArea& prog);
void putBackWaitingCorrection(MasterArea& master, DriftArea& drift,
                              const WaitingCorrection& waiting);

// The drift factor's uncertainty that a factor-error cell holds, nothing when it holds none.
// Standards that do not scatter about their fit give factors with an uncertainty of 0, which is
// an uncertainty all the same.
std::optional<double> factorErrorOf(const Value& cell);

// The title of any column 0..recordEnd (U-Pb edition), as the file list writes it into row 0 of a
// new record.
// Takes the store: the layout as recordEnd, with the settings' notes and the ratios' names.
std::string columnTitle(const Store& s, int col);
// The unit of a column, or nothing where no unit is written (the cell keeps what it holds).
// Takes the store: as columnTitle.
std::optional<std::string> columnUnit(const Store& s, int col);

}  // namespace zelkor::mst
