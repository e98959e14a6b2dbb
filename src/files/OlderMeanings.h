#pragma once

// Master files written by earlier versions can hold, under titles the program still writes,
// figures of another meaning than the rows it saves now:
//  - rows saved with the common-lead correction held, in their measured-ratio columns, the ratios
//    after that correction, and the errors of their common-lead corrected ratios lacked the error
//    of the 204Pb signal the correction rests on;
//  - a Tzero ratio whose error was taken from its 95 % confidence band held the band's half-width,
//    under a title naming the interval, where rows now hold one sigma (the half-width over the
//    band's Student t).
// A record's own cells tell such rows apart once the drift correction stands in them. An interval
// title over which no row holds a figure yet is given the present one at opening. Before the
// correction the cells cannot tell a measured ratio from a corrected one, and none holds the
// band's Student t; a row's data file can: reduced again with the selection stored in the row, it
// gives back the figures the row was saved from in both meanings, and the row is brought to the
// present one. Rows neither their cells nor their files can bring keep the record from results
// (saves and the correction, or the correction alone where only the meaning is unknown), so that
// no column ever holds two meanings and no standard is corrected twice.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/DataSource.h"
#include "runtime/Value.h"

namespace zelkor {
struct MasterArea;
struct ProgramArea;
}  // namespace zelkor

namespace zelkor::files {

struct OlderMeanings {
    // Rows (1 on) saved with the common-lead correction by a version that stored the corrected
    // ratios as the measured ones.
    std::vector<int> leadRows;
    // Error columns under the older interval title (the measured, fractionation- and
    // common-lead corrected ratios' errors of a Tzero ratio), and the rows that hold a figure in
    // any of them: half-widths, or errors formed from them.
    std::vector<int> intervalCols;
    std::vector<int> intervalRows;
    // Error columns whose older interval title was given the present one, as no row held a figure
    // under it.
    std::vector<int> titlesBrought;
    // Rows their data files brought to the present meaning: measured ratios given back as
    // measured, and errors under an interval title given at one sigma (the titles then too).
    std::vector<int> leadRowsBrought, intervalRowsBrought;
    // Rows saved with the common-lead correction, before the drift correction, whose meaning
    // nothing could tell, with why.
    std::map<int, std::string> leadRowsUnknown;
    // Standard rows under a stored drift correction, saved with the common-lead correction by a
    // version that named no data file, whose files could not tell what their measured-ratio
    // columns hold, with why: what the factors were fitted to is then unknown (the standards
    // corrected once or twice, or taken with their common lead), and no result rests on them.
    std::map<int, std::string> factorRowsUnknown;
    // Standard rows under a stored drift correction whose factors took their common lead removed
    // twice (rowsCorrectedTwice): the correction rests on ratios no present run gives.
    std::vector<int> twiceRows;
    // Standard rows under a stored drift correction that took their measured-ratio columns as they
    // stood, where those held the ratios after the common-lead correction: the factors rest on
    // the ratios a present run fits, and the rows' data files gave back the ratios as measured,
    // which they now hold. Their corrected figures are to be formed again over their factors.
    std::vector<int> factorRowsBrought;
    // Why rows under an interval title could not be brought; none of them is then.
    std::map<int, std::string> intervalWhy;

    bool refusesResults() const {
        return !leadRows.empty() || !intervalRows.empty() || !twiceRows.empty() ||
               !factorRowsUnknown.empty();
    }
    // A correction fitted to a standard of unknown meaning could correct it twice.
    bool refusesCorrection() const { return refusesResults() || !leadRowsUnknown.empty(); }
};

// Rows by number and data file, one a line, each with why where `why` holds one, a few at most
// and then how many more: as the messages about a record's rows name them. With `every`, each
// row is named, as where the user is to bring their files.
std::string namedRows(const MasterArea& master, const std::vector<int>& rows,
                      const std::map<int, std::string>* why = nullptr, bool every = false);

// What in the record carries an older meaning; the record is left as it is.
OlderMeanings olderMeanings(const MasterArea& master);

// At opening: where no row holds a figure under the older interval title, gives those titles the
// present one; returns what the record still carries of an older meaning.
OlderMeanings bringOlderMeanings(MasterArea& master);

// A row's data file reduced again with the selection and corrections stored in the row, by ratio
// (206Pb/238U, 207Pb/235U, 208Pb/232Th, 207Pb/206Pb): the ratio as measured and after the
// common-lead correction, unrounded; the half-width of a Tzero ratio's 95 % band in per cent (0
// without one); and the ratio and error as a row saved now holds them. With them the five user
// ratios' cells (value, error, value ...) as a row saved now holds them, empty where the reduction
// gave none. And every figure a row takes of its file, by column, as computed (fileFigureCells).
struct RowFigures {
    std::array<double, 4> measured{}, corrected{}, bandHalfPct{};
    std::array<Value, 4> presentValue, presentErr;
    std::array<Value, 10> userCells;
    std::vector<Value> cells;
};
// What reading a row's data file again gave: its figures and the file they came from, or why
// there are none.
struct RowReading {
    bool read = false;
    std::string why;
    RowFigures figures;
    std::optional<DataSource> source;
};

// Whether row r holds every figure it takes of its data file as that file, reduced again, gives
// them (`figures`), at the digits its cells were written with: the ratios as measured and their
// errors, the user ratios, the common-lead shares, every analyte's count rate, error and blank
// (the 204 signal's included), with at least one measured ratio to compare. The file holds the
// figures the row was saved from, whatever its bytes.
bool rowHoldsFigures(const MasterArea& master, int r, const RowFigures& figures);

// The rows whose meaning only their data files can tell, in a record whose cells bring nothing
// more: rows saved with the common-lead correction before the record named their files (before
// the correction stands in them; standards under it too, as the ratios its factors took follow
// from what their measured-ratio columns held), and, before the correction, the rows under an
// older interval title.
std::vector<int> rowsForTheirFiles(const MasterArea& master);

// Brings the rows of `readings` (rowsForTheirFiles read again) to the present meaning where their
// figures show which meaning they hold, notes in the record those whose meaning stays unknown
// (rowMeaningUnknown) and the standards whose factors took their common lead removed twice
// (rowsCorrectedTwice), and returns what the record carries then. A row its file gave back names
// that file from then on, as a row saved now does, and is not read again at the next opening.
// Standards under a stored correction are brought all together or not at all: every one of them
// told by its file, none corrected twice. Those brought (factorRowsBrought) hold the ratios as
// measured, and their corrected figures are still those formed from the ratios they held.
OlderMeanings bringByDataFiles(MasterArea& master, const std::map<int, RowReading>& readings);

// The message at opening: the titles and rows given the present meaning, and the rows that keep
// an older or unknown one, why they cannot be brought to it and what the user can do. Empty when
// there is nothing to say.
std::string olderMeaningsText(const MasterArea& master, const OlderMeanings& found);

// Whether results may be saved into the record in process: empty when they may, else the reason,
// after `notDone` ("The row is not saved").
std::string olderMeaningRefusal(const MasterArea& master, const ProgramArea& prog,
                                const std::string& notDone);
// Whether the drift correction may be applied to the record in process: as olderMeaningRefusal,
// and not while a standard's meaning is unknown.
std::string olderMeaningCorrectionRefusal(const MasterArea& master, const ProgramArea& prog,
                                          const std::string& notDone);

}  // namespace zelkor::files
