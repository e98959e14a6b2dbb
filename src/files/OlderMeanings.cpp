#include "files/OlderMeanings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "core/Store.h"
#include "runtime/VbText.h"

namespace zelkor::files {

namespace {

// The title note of a Tzero error taken from its confidence band, as earlier versions wrote it
// over the band's half-widths.
const std::string intervalNote = " (95% C.I.)";

bool endsWith(const std::string& t, const std::string& tail) {
    return t.size() >= tail.size() && t.compare(t.size() - tail.size(), tail.size(), tail) == 0;
}

int lastRow(const MasterArea& master) {
    return master.nFiles + std::max(master.nMultiProc, 0);
}

bool positive(const Value& cell, double& out) {
    return vb::parseNumber(cell.toText(), out) && out > 0;
}

// Half a unit in the last digit a cell was written with: how far the figure it stood for may lie
// from what it holds.
double halfUnit(const std::string& text) {
    std::size_t e = text.find_first_of("Ee");
    const std::string mantissa = text.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
    const std::size_t dot = mantissa.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

// A number and its rounding, from a cell.
struct Figure {
    double value = 0, half = 0;
};
bool figureOf(const Value& cell, Figure& f) {
    if (!positive(cell, f.value)) return false;
    f.half = halfUnit(cell.toText());
    return true;
}

// What a row saved after the correction says of its measured ratio (MR) in one ratio: the ratio
// before the common-lead correction is its fractionation-corrected ratio times the factor, the one
// after it its common-lead corrected ratio times the factor. +1 when MR is the corrected one (the
// older meaning), -1 when it is the measured one, 0 when the row cannot tell (no correction
// figures, or a common-lead share too small to part the two beyond the cells' rounding).
int leadEvidence(const MasterArea& master, int r, int mr) {
    const int ff = mr - mst::mr68 + mst::ff68, fcr = mr - mst::mr68 + mst::fcr68,
              ccr = mr - mst::mr68 + mst::ccr68;
    Figure m, f, fc, cc;
    if (!figureOf(master.mstMatrix(mr, r), m) || !figureOf(master.mstMatrix(ff, r), f) ||
        !figureOf(master.mstMatrix(fcr, r), fc) || !figureOf(master.mstMatrix(ccr, r), cc))
        return 0;
    const double measured = fc.value * f.value, corrected = cc.value * f.value;
    const double margin =
        m.half + f.value * std::max(fc.half, cc.half) + std::max(fc.value, cc.value) * f.half;
    if (std::fabs(measured - corrected) <= 2 * margin) return 0;
    return std::fabs(m.value - corrected) < std::fabs(m.value - measured) ? 1 : -1;
}

// Whether the row's measured ratios are the corrected ones (+1), the measured ones (-1), or the
// row cannot tell (0), by 206Pb/238U and else by 207Pb/206Pb.
int rowLeadEvidence(const MasterArea& master, int r) {
    for (int mr : {mst::mr68, mst::mr76})
        if (const int e = leadEvidence(master, r, mr); e != 0) return e;
    return 0;
}

// Asked of every row at every save: the note is compared where it stands, not copied.
bool savedWithCommonLead(const MasterArea& master, int r) {
    static constexpr std::string_view leadNote = mst::commonLeadRemovedNote;
    const Value& note = master.mstMatrix(mst::pbCorrNote, r);
    return note.isText() && std::string_view(note.text()) == leadNote &&
           !master.mstMatrix(mst::mr68, r).isBlank();
}

// A row whose user ratios hold figures was saved by a version that kept its measured ratios as
// measured: the versions that kept the ratios after the common-lead correction there left 0 in
// every user ratio.
bool cellsKeepMeasured(const MasterArea& master, int r) {
    for (int j = 1; j <= 5; ++j) {
        double v = 0;
        if (vb::parseNumber(master.mstMatrix(mst::userRatioCol(j), r).toText(), v) && v != 0)
            return true;
    }
    return false;
}

bool corrected(const MasterArea& master, int r) {
    return !master.mstMatrix(mst::ff68, r).isBlank();
}

bool rejectedRow(const MasterArea& master, int r) {
    return master.mstMatrix(mst::remark, r).toText() == "rejected";
}

// A standard row saved with the common-lead correction under a stored drift correction: what its
// factors took follows from what its measured-ratio columns held, the ratios as measured or
// after that correction, which only its data file tells.
bool standardUnderFactors(const MasterArea& master, int r) {
    double share = 0;
    return r <= master.nFiles && corrected(master, r) && mst::isStandardRow(master, r) &&
           vb::parseNumber(master.mstMatrix(mst::f206Comm, r).toText(), share);
}

// The correction removed the row's common lead itself when it fitted the factors: it states the
// ratios it took in the row's common-lead corrected columns.
bool leadRemovedByCorrection(const MasterArea& master, int r) {
    return !master.mstMatrix(mst::ccr68, r).isBlank();
}

const char* const ratioNames[] = {"206Pb/238U", "207Pb/235U", "208Pb/232Th", "207Pb/206Pb"};

// The ratio (0 206/238 ... 3 207/206) of a measured-ratio error column, -1 for other columns.
int ratioOfErrorColumn(int col) {
    if (col < mst::mr68Err || col > mst::mr76Err || (col - mst::mr68Err) % 2 != 0) return -1;
    return (col - mst::mr68Err) / 2;
}

// A figure as the row holds it and the one reduced again: the same at the digits the cell was
// written with (a cell drops trailing zeros, so it may have been written with more, which only a
// figure already this close could round to). The figure held lies up to half a unit from the one
// it was rounded from. A file exported again (its counts with fewer decimals, say) gives figures
// that differ from those the row was saved from far below the cell's digits, but a figure held on
// a rounding boundary is then read a hair across it: so up to a hundred-thousandth of the figure
// more is allowed, never more than another half unit, with room for the binary form of both and
// the last bits of a sum added in another order. Another file, or the common-lead correction,
// moves a ratio by many units.
bool sameFigure(const Figure& held, double again) {
    const double exportedAgain = std::min(held.half, 1e-5 * std::fabs(again));
    return std::fabs(held.value - again) <=
           (held.half + exportedAgain) * (1 + 1e-9) + 1e-9 * std::fabs(again);
}

std::string numberText(double v) {
    return vb::generalNumber(vb::Round(v, 6));
}

// The measured ratios, their errors and the user ratios: an earlier version kept other figures
// there (the ratios after the common-lead correction, 0 and "n. c."), which its file tells apart.
bool meaningColumn(int col) {
    return (col >= mst::mr68 && col <= mst::mr76Err) ||
           (col >= mst::userRatio1 && col <= mst::userRatioErrCol(5));
}

// An error a row holds: the measured ratios', Th/U's and the user ratios', every analyte's
// relative error and its blank's deviation, of a record of `analytes` analytes.
bool spreadColumn(int col, int analytes) {
    const auto inBlock = [&](mst::Block b) {
        return col >= mst::recordAnalyteCol(b, analytes, 1) &&
               col <= mst::recordAnalyteCol(b, analytes, analytes);
    };
    if (col >= mst::mr68Err && col <= mst::mr76Err) return (col - mst::mr68Err) % 2 == 0;
    if (col >= mst::mrThUErr && col <= mst::userRatioErrCol(5))
        return (col - mst::mrThUErr) % 2 == 0;
    return inBlock(mst::Block::rse) || inBlock(mst::Block::blankSD);
}

// An error as the row holds it and the one reduced again. An error is the scatter of a signal,
// and where the signal is small (the 204 signal of a few counts over its mercury) the counts of a
// file exported again with fewer decimals move it more than they move any value: a thousandth of
// the error is allowed beyond the digits held. Another analysis moves its errors by far more.
bool sameSpread(const Figure& held, double again) {
    return std::fabs(held.value - again) <= held.half * (1 + 1e-9) + 1e-3 * std::fabs(again) + 1e-9;
}

// A user ratio as the row holds it and the one reduced again. A ratio over a small signal (206/204
// over a 204 signal of a few counts above its mercury) moves by far more than its digits where the
// counts are exported again with fewer decimals: a hundredth of the error the row holds beside it
// (in per cent of the ratio) is allowed. Another analysis moves it by far more.
bool sameUserRatio(const MasterArea& master, int r, int col, const Figure& held, double again) {
    if (sameFigure(held, again)) return true;
    Figure err;
    return figureOf(master.mstMatrix.get(col + 1, r), err) &&
           std::fabs(held.value - again) <= 1e-4 * err.value * std::fabs(held.value);
}

// The first column in which row r holds a figure that its data file, reduced again, does not give
// at the digits the row holds it (the columns that tell a meaning apart left out unless
// `meaningToo`): nothing where all agree. A cell holding no number (empty, "n. c.") has no figure
// to compare.
std::optional<int> firstDisagreement(const MasterArea& master, int r, const RowFigures& f,
                                     bool meaningToo) {
    const int analytes = mst::recordAnalytesIn(static_cast<int>(f.cells.size()));
    for (int col = 0; col < static_cast<int>(f.cells.size()); ++col) {
        const Value& again = f.cells[static_cast<std::size_t>(col)];
        if (again.isEmpty() || (!meaningToo && meaningColumn(col))) continue;
        const std::string held = master.mstMatrix.get(col, r).toText();
        Figure h;
        if (!vb::parseNumber(held, h.value)) continue;
        h.half = halfUnit(held);
        double v = 0;
        if (!again.isNumber() && !vb::parseNumber(again.toText(), v)) return col;
        const double figure = again.isNumber() ? again.number() : v;
        const bool userRatio = col >= mst::userRatio1 && col < mst::userRatioErrCol(5) &&
                               (col - mst::userRatio1) % 2 == 0;
        if (!(spreadColumn(col, analytes) ? sameSpread(h, figure)
              : userRatio                 ? sameUserRatio(master, r, col, h, figure)
                                          : sameFigure(h, figure)))
            return col;
    }
    return std::nullopt;
}

// Why a file is not the row's own, by the figure that tells.
std::string otherFigureWhy(const MasterArea& master, int r, const RowFigures& f, int col) {
    const Value& again = f.cells[static_cast<std::size_t>(col)];
    return "its data file, reduced again with its selection, gives " +
           (again.isNumber() ? numberText(again.number()) : again.toText()) + " under " +
           master.mstMatrix(col, 0).toText() + ", where the row holds " +
           master.mstMatrix(col, r).toText() + " (another file of that name, or other settings)";
}

enum class LeadMeaning { older, present, same, unknown };

// What a row saved with the common-lead correction holds in its measured ratios, by its data file
// reduced again: the ratios after that correction (older), as measured (present), or figures that
// do not part the two at the digits held (same). By 206Pb/238U and 207Pb/206Pb, the ratios the
// correction changes most; both must agree, and a ratio matching neither leaves it unknown.
LeadMeaning fileLeadMeaning(const MasterArea& master, int r, const RowFigures& f,
                            std::string& why) {
    int older = 0, present = 0;
    for (int g : {0, 3}) {
        Figure held;
        if (!figureOf(master.mstMatrix(mst::mr68 + 2 * g, r), held)) continue;
        const bool asMeasured = sameFigure(held, f.measured[static_cast<std::size_t>(g)]);
        const bool asCorrected = sameFigure(held, f.corrected[static_cast<std::size_t>(g)]);
        if (asMeasured && asCorrected) continue;
        if (asCorrected) {
            ++older;
        } else if (asMeasured) {
            ++present;
        } else {
            why = std::string("its data file, reduced again with its selection, gives a ") +
                  ratioNames[g] + " of " + numberText(f.measured[static_cast<std::size_t>(g)]) +
                  " as measured and " + numberText(f.corrected[static_cast<std::size_t>(g)]) +
                  " without its common lead, where the row holds " +
                  master.mstMatrix(mst::mr68 + 2 * g, r).toText() +
                  " (another file of that name, or other settings)";
            return LeadMeaning::unknown;
        }
    }
    if (older > 0 && present > 0) {
        why =
            "reduced again from its data file, its 206Pb/238U and its 207Pb/206Pb agree with "
            "different meanings";
        return LeadMeaning::unknown;
    }
    // A file is the row's own only where every other figure the row holds of it agrees too:
    // another one may give the same ratios from another 204 signal.
    if (const std::optional<int> col = firstDisagreement(master, r, f, false)) {
        why = otherFigureWhy(master, r, f, *col);
        return LeadMeaning::unknown;
    }
    return older > 0 ? LeadMeaning::older : present > 0 ? LeadMeaning::present : LeadMeaning::same;
}

// What a row saved with the common-lead correction holds in its measured ratios, by its data file
// and else by its cells. A row the file cannot tell (gone, or other figures) but whose cells show
// it was saved with the ratios as measured holds the present meaning; it is not said to rest on
// the file now there.
LeadMeaning toldMeaning(const MasterArea& master, int r, const RowReading& reading,
                        std::string& why, bool& byFile) {
    const LeadMeaning meaning =
        reading.read ? fileLeadMeaning(master, r, reading.figures, why) : LeadMeaning::unknown;
    byFile = meaning != LeadMeaning::unknown;
    if (byFile) return meaning;
    if (cellsKeepMeasured(master, r)) return LeadMeaning::present;
    if (!reading.read) why = reading.why;
    return LeadMeaning::unknown;
}

// Why a row under the interval title cannot be given at one sigma from its data file reduced
// again, or "" when every figure it holds there is that file's band half-width.
std::string intervalMismatch(const MasterArea& master, int r, const std::vector<int>& cols,
                             const RowFigures& f) {
    for (int col : cols) {
        Figure held;
        if (!figureOf(master.mstMatrix(col, r), held)) continue;
        const int g = ratioOfErrorColumn(col);
        if (g < 0) return "the drift correction formed its corrected errors from them";
        const double band = f.bandHalfPct[static_cast<std::size_t>(g)];
        if (band > 0 && sameFigure(held, band) &&
            f.presentErr[static_cast<std::size_t>(g)].isNumber())
            continue;
        return std::string(
                   "its data file, reduced again with its selection, gives a half-width "
                   "of ") +
               (band > 0 ? numberText(band) + " %" : std::string("none")) + " for its " +
               ratioNames[g] + ", where the row holds " + master.mstMatrix(col, r).toText() + " %";
    }
    return {};
}

// Rows saved with the common-lead correction that carry the older meaning. Only rows saved after
// the correction can show which meaning a record has; once one of them shows the older one, every
// row saved with the correction has it, unless its own cells show the present one (a record
// carried on by a version that saved the rows to come otherwise).
std::vector<int> olderLeadRows(const MasterArea& master) {
    const int last = lastRow(master);
    bool older = false;
    // Asked at every save: only the rows saved with the correction are kept, with their evidence.
    std::vector<std::pair<int, int>> evidence;
    for (int r = 1; r <= last; ++r) {
        if (!savedWithCommonLead(master, r)) continue;
        evidence.emplace_back(r, rowLeadEvidence(master, r));
        older = older || evidence.back().second > 0;
    }
    std::vector<int> rows;
    if (!older) return rows;
    for (const auto& [r, e] : evidence)
        if (e >= 0) rows.push_back(r);
    return rows;
}

// The error columns under the older interval title, and the rows holding a figure in any of them.
void intervalColumns(const MasterArea& master, std::vector<int>& cols, std::vector<int>& rows) {
    for (int col = 0; col <= mst::lastFixed; ++col)
        if (endsWith(master.mstMatrix(col, 0).toText(), intervalNote)) cols.push_back(col);
    if (cols.empty()) return;
    for (int r = 1; r <= lastRow(master); ++r) {
        for (int col : cols) {
            double v = 0;
            if (!vb::parseNumber(master.mstMatrix(col, r).toText(), v)) continue;
            rows.push_back(r);
            break;
        }
    }
}

std::string titlesOf(const MasterArea& master, const std::vector<int>& cols) {
    std::string t;
    for (int col : cols) t += "   " + master.mstMatrix(col, 0).toText() + "\r";
    return t;
}

// Rows whose data files could not tell, by number and file, each with why: every one, as the
// ways on ask for those files.
std::string reasonedRows(const MasterArea& master, const std::map<int, std::string>& rows) {
    std::vector<int> numbers;
    for (const auto& [r, why] : rows) numbers.push_back(r);
    return namedRows(master, numbers, &rows, true);
}

// The version the master file names in its first line, as the last to write it.
std::string lastWrittenBy(const MasterArea& master) {
    const std::string version = master.mstHeader(2, 1);
    return version.empty() ? std::string()
                           : " (the master file was last written by Zelkor " + version + ")";
}

// Standards under the stored correction whose files could not tell what their MR hold: what the
// factors rest on, by what the correction did with them, and how to bring the files.
std::string factorRowsUnknownText(const MasterArea& master, const OlderMeanings& found) {
    bool removedAgain = false, takenAsTheyStood = false;
    for (const auto& [r, why] : found.factorRowsUnknown)
        (leadRemovedByCorrection(master, r) ? removedAgain : takenAsTheyStood) = true;
    std::string t =
        "The drift correction stored in this master file was fitted by an earlier version to "
        "these standards, which were saved with the common-lead correction (\"204Pb based "
        "correction\") by a version that recorded no data file of a row in the master file. One "
        "such version kept the ratios after that correction in the measured-ratio columns (MR), "
        "a later one the ratios as measured, and the cells cannot tell which of the two these "
        "rows hold";
    if (removedAgain)
        t += ". Where the correction removed their common lead itself (their common-lead "
             "corrected columns, CcR, state the ratios it took), its factors rest on the "
             "standards corrected once, or twice where MR already held the ratios without common "
             "lead (every corrected figure formed over them then carries that second correction, "
             "the 207Pb/206Pb ages the most)";
    if (takenAsTheyStood)
        t += std::string(removedAgain ? "; where" : ". Where") +
             " it took MR as it stood, its factors rest on the standards without their common "
             "lead or with it, and MR would hold two meanings beside the rows saved now";
    t += lastWrittenBy(master) +
         ". Only each row's data file, reduced again with the selection stored in the row, can "
         "tell, and these could not:\r" +
         reasonedRows(master, found.factorRowsUnknown) +
         "Put these data files beside the master file, as they were when the standards were "
         "saved, and open it again; where one is lost for good, build a new master file of the "
         "data files there are.\r\r";
    return t;
}

// Why the rows of an older meaning keep it, one paragraph per kind.
std::string olderRowsText(const MasterArea& master, const OlderMeanings& found) {
    std::string t;
    if (!found.leadRows.empty())
        t += "Rows saved with the common-lead correction hold the ratios after that correction in "
             "their measured-ratio columns (MR), where rows are now saved with the ratios as "
             "measured; the errors of their common-lead corrected ratios (CcR) lack the error of "
             "the 204Pb signal:\r" +
             namedRows(master, found.leadRows) +
             "Their cells keep the common-lead shares only to 0.1 %, so the ratios as measured "
             "cannot be given back to the digits the columns hold; their data files could, but "
             "the drift correction stored in every row was fitted to the ratios as they stand "
             "and its corrected ratios formed from them.\r\r";
    if (!found.twiceRows.empty())
        t += "These standards were saved by an earlier version that kept the ratios after the "
             "common-lead correction in their measured-ratio columns (MR) and recorded no data "
             "file of a row in the master file. A later version, one that removed the standards' "
             "common lead itself when it applied the drift correction (it states the ratios it "
             "took in their common-lead corrected columns, CcR) but still recorded no data file "
             "of a row, then applied the correction and removed their common lead from those "
             "ratios once more, so its factors were fitted to the standards corrected twice" +
             lastWrittenBy(master) +
             ". Their data files, reduced again with the selections stored in the rows, show it: "
             "the MR they hold are the ratios without common lead, not as measured:\r" +
             namedRows(master, found.twiceRows) +
             "Every corrected figure formed over these factors carries that second correction "
             "(the 207Pb/206Pb ages the most), and the cells cannot give back factors without "
             "it.\r\r";
    if (!found.factorRowsUnknown.empty()) t += factorRowsUnknownText(master, found);
    if (!found.intervalRows.empty())
        t += "The errors under these titles are half-widths of the 95 % confidence band of the "
             "Tzero value, or formed from them, where rows are now saved with one sigma (the "
             "half-width over the band's Student t):\r" +
             titlesOf(master, found.intervalCols) + "in these rows:\r" +
             namedRows(master, found.intervalRows) +
             (found.intervalWhy.empty()
                  ? std::string("The rows do not hold the band's Student t, which rests on the "
                                "number of slices fitted, and the drift correction formed its "
                                "corrected errors from them, so their errors cannot be given at "
                                "one sigma.\r\r")
                  : "Only their data files, reduced again with the selections stored in the "
                    "rows, give the band's Student t, and these could not:\r" +
                        reasonedRows(master, found.intervalWhy) + "\r");
    return t;
}

// Rows of unknown meaning, with why, and what the user can do.
std::string unknownRowsText(const MasterArea& master, const OlderMeanings& found) {
    return "These rows were saved with the common-lead correction (\"204Pb based correction\"), "
           "and neither their cells nor their data files tell whether their measured-ratio "
           "columns (MR) hold the ratios as measured or, as earlier versions saved them, the "
           "ratios after that correction:\r" +
           reasonedRows(master, found.leadRowsUnknown) +
           "A drift correction fitted to them could remove their common lead twice, so none is "
           "applied while they are in the master file. Put each row's own data file back beside "
           "the master file and open it again, or open the row, reduce it and save it again (it "
           "is then saved with the ratios as measured).";
}

// A record that takes no result only because its standards' data files are not beside it as
// they were.
bool lacksOnlyFiles(const OlderMeanings& found) {
    return found.leadRows.empty() && found.intervalRows.empty() && found.twiceRows.empty();
}

// How to go on with a record that takes no result: its files brought back, where that is all it
// lacks, or a new master file.
std::string goOnText(const OlderMeanings& found) {
    if (lacksOnlyFiles(found))
        return "To go on, put the data files named above beside the master file and open it "
               "again.";
    return "To go on with these data files, build a new master file of them: its rows are all "
           "saved with the present meaning.";
}

// What keeps a record from results, as a sentence after a refusal's colon.
std::string olderRecordText(const OlderMeanings& found) {
    return std::string("this master file was written by an earlier version, and ") +
           (lacksOnlyFiles(found)
                ? "only the data files of its standards can tell what its drift factors rest on"
                : "some of its rows hold figures of another meaning than a row saved now "
                  "would hold under the same titles") +
           ".\r\r";
}

// A text that follows a colon, as a sentence of its own.
std::string sentence(std::string t) {
    if (!t.empty()) t.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    return t;
}

// Why no result is saved into a record that takes none, after "so that no column holds two
// meanings".
std::string refusedBecause(const OlderMeanings& found) {
    std::string t;
    if (!found.twiceRows.empty())
        t += " and no result rests on factors of standards corrected twice";
    if (!found.factorRowsUnknown.empty())
        t += " and no result rests on factors whose standards' meaning is unknown";
    return t;
}

}  // namespace

std::string namedRows(const MasterArea& master, const std::vector<int>& rows,
                      const std::map<int, std::string>* why, bool every) {
    const std::size_t named = every ? rows.size() : 20;
    std::string t;
    for (std::size_t i = 0; i < rows.size() && i < named; ++i) {
        t += "   row " + std::to_string(rows[i]) + ": " +
             master.mstMatrix(mst::fileName, rows[i]).toText();
        if (why)
            if (const auto at = why->find(rows[i]); at != why->end()) t += ": " + at->second;
        t += "\r";
    }
    if (rows.size() > named) {
        const std::size_t more = rows.size() - named;
        t += "   and " + std::to_string(more) + (more == 1 ? " row more\r" : " rows more\r");
    }
    return t;
}

OlderMeanings olderMeanings(const MasterArea& master) {
    OlderMeanings found;
    found.leadRows = olderLeadRows(master);
    intervalColumns(master, found.intervalCols, found.intervalRows);
    // Only a stored correction (the samples phase) rests on such a row. Factors the drift window
    // has accepted but not saved were fitted by this version, and what is at stake is the
    // correction they would make, not the record.
    for (const auto& [r, why] : master.rowMeaningUnknown)
        (master.mstPhase == 3 && corrected(master, r) ? found.factorRowsUnknown
                                                      : found.leadRowsUnknown)[r] = why;
    found.twiceRows = master.rowsCorrectedTwice;
    return found;
}

namespace {

void presentIntervalTitles(MasterArea& master, const std::vector<int>& cols) {
    for (int col : cols) {
        std::string title = master.mstMatrix(col, 0).toText();
        title.resize(title.size() - intervalNote.size());
        master.mstMatrix(col, 0) = title + mst::errorNoteOf(4, 1);
    }
}

// The file a row's figures were given back from is the one it was computed from.
void nameSource(MasterArea& master, int r, const RowReading& reading) {
    if (reading.source) master.rowSource[r] = *reading.source;
}

// A row brought back from its data file takes the user ratios that file gives too, where the
// earlier version left "0" or "n. c.": the row then holds what a row reduced now holds. An error
// column still under the older interval title keeps its one meaning.
void presentUserRatios(MasterArea& master, int r, const RowFigures& figures) {
    for (std::size_t c = 0; c < figures.userCells.size(); ++c) {
        const Value& cell = figures.userCells[c];
        const int col = mst::userRatio1 + static_cast<int>(c);
        if (cell.isEmpty() || endsWith(master.mstMatrix(col, 0).toText(), intervalNote)) continue;
        master.mstMatrix(col, r) = cell;
    }
}

// A row's ratios as measured, and their errors, from its data file, unless an interval title
// still stands over an error: its column keeps one meaning until all its rows are brought. Its
// user ratios come with them.
void takeMeasured(MasterArea& master, int r, const RowFigures& figures) {
    for (std::size_t g = 0; g < 4; ++g) {
        const int col = mst::mr68 + 2 * static_cast<int>(g);
        double v = 0;
        if (!vb::parseNumber(master.mstMatrix(col, r).toText(), v)) continue;
        master.mstMatrix(col, r) = figures.presentValue[g];
        if (!endsWith(master.mstMatrix(col + 1, 0).toText(), intervalNote))
            master.mstMatrix(col + 1, r) = figures.presentErr[g];
    }
    presentUserRatios(master, r, figures);
}

}  // namespace

bool rowHoldsFigures(const MasterArea& master, int r, const RowFigures& figures) {
    if (firstDisagreement(master, r, figures, true)) return false;
    int compared = 0;
    for (std::size_t g = 0; g < 4; ++g) {
        Figure held;
        if (!figureOf(master.mstMatrix(mst::mr68 + 2 * static_cast<int>(g), r), held)) continue;
        if (!sameFigure(held, figures.measured[g])) return false;
        ++compared;
    }
    return compared > 0;
}

OlderMeanings bringOlderMeanings(MasterArea& master) {
    OlderMeanings found = olderMeanings(master);
    if (found.intervalCols.empty() || !found.intervalRows.empty()) return found;
    presentIntervalTitles(master, found.intervalCols);
    found.titlesBrought.swap(found.intervalCols);
    return found;
}

std::vector<int> rowsForTheirFiles(const MasterArea& master) {
    const OlderMeanings found = olderMeanings(master);
    std::vector<int> rows;
    // Once a corrected row shows the older meaning, its record is only read; a row whose file
    // the record names, or named in a line that no longer reads, was saved after measured ratios
    // were kept as measured.
    if (found.leadRows.empty())
        for (int r = 1; r <= lastRow(master); ++r)
            if (savedWithCommonLead(master, r) &&
                (!corrected(master, r) || standardUnderFactors(master, r)) &&
                !rejectedRow(master, r) && master.rowSource.count(r) == 0 &&
                master.rowsOfUnreadSources.count(r) == 0)
                rows.push_back(r);
    // The interval's half-widths are brought before the correction formed other errors of them.
    const bool before = std::none_of(found.intervalRows.begin(), found.intervalRows.end(),
                                     [&](int r) { return corrected(master, r); });
    if (before) rows.insert(rows.end(), found.intervalRows.begin(), found.intervalRows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

OlderMeanings bringByDataFiles(MasterArea& master, const std::map<int, RowReading>& readings) {
    const OlderMeanings before = olderMeanings(master);
    std::vector<int> leadBrought, intervalBrought;
    std::map<int, std::string> intervalWhy;

    // One title holds one meaning: the interval's rows are brought all together or not at all.
    const bool intervalOpen = !before.intervalRows.empty() &&
                              std::all_of(before.intervalRows.begin(), before.intervalRows.end(),
                                          [&](int r) { return readings.count(r) > 0; });
    if (intervalOpen) {
        for (int r : before.intervalRows) {
            const RowReading& reading = readings.at(r);
            const std::string why =
                reading.read ? intervalMismatch(master, r, before.intervalCols, reading.figures)
                             : reading.why;
            if (!why.empty()) intervalWhy[r] = why;
        }
        if (intervalWhy.empty()) {
            for (int r : before.intervalRows)
                for (int col : before.intervalCols)
                    if (double v = 0; vb::parseNumber(master.mstMatrix(col, r).toText(), v))
                        master.mstMatrix(col, r) =
                            readings.at(r).figures.presentErr[static_cast<std::size_t>(
                                ratioOfErrorColumn(col))];
            presentIntervalTitles(master, before.intervalCols);
            intervalBrought = before.intervalRows;
            for (int r : intervalBrought) {
                nameSource(master, r, readings.at(r));
                presentUserRatios(master, r, readings.at(r).figures);
            }
        }
    }

    for (const auto& [r, reading] : readings) {
        if (!savedWithCommonLead(master, r) || corrected(master, r) || !before.leadRows.empty())
            continue;
        master.rowMeaningUnknown.erase(r);
        std::string why;
        bool byFile = false;
        const LeadMeaning meaning = toldMeaning(master, r, reading, why, byFile);
        if (meaning == LeadMeaning::unknown) {
            master.rowMeaningUnknown[r] = why;
            continue;
        }
        if (byFile) nameSource(master, r, reading);
        if (meaning != LeadMeaning::older) continue;
        takeMeasured(master, r, reading.figures);
        leadBrought.push_back(r);
    }

    // Standards under a stored correction: what its factors took is told by what their rows held
    // and whether the correction removed their common lead itself. Their cells cannot tell the
    // one from the other, and the standards of one correction may have been saved by different
    // versions, so each row is told by its own file: one that cannot be leaves the factors of
    // unknown meaning. They are brought only when all of them can be, and the factors rest on
    // ratios a present run fits; else the record keeps them as its file holds them.
    struct Told {
        int row;
        LeadMeaning meaning;
        bool removedAgain, byFile;
    };
    std::vector<Told> told;
    std::vector<int> twice;
    std::map<int, std::string> untold;
    for (const auto& [r, reading] : readings) {
        if (!savedWithCommonLead(master, r) || !standardUnderFactors(master, r) ||
            !before.leadRows.empty())
            continue;
        std::erase(master.rowsCorrectedTwice, r);
        master.rowMeaningUnknown.erase(r);
        std::string why;
        bool byFile = false;
        const LeadMeaning meaning = toldMeaning(master, r, reading, why, byFile);
        if (meaning == LeadMeaning::unknown) {
            untold[r] = why;
            continue;
        }
        const bool removedAgain = leadRemovedByCorrection(master, r);
        if (meaning == LeadMeaning::older && removedAgain)
            twice.push_back(r);
        else
            told.push_back({r, meaning, removedAgain, byFile});
    }
    master.rowsCorrectedTwice.insert(master.rowsCorrectedTwice.end(), twice.begin(), twice.end());
    master.rowMeaningUnknown.insert(untold.begin(), untold.end());
    std::vector<int> factorBrought;
    if (untold.empty() && twice.empty())
        for (const Told& t : told) {
            if (t.byFile) nameSource(master, t.row, readings.at(t.row));
            // Fitted without their common lead, as now; or as measured, which the cells name
            // (MeasuredFactors).
            if (t.removedAgain || t.meaning == LeadMeaning::present) continue;
            // Fitted to the ratios without common lead they held, as the factors are fitted now:
            // the rows take the ratios as measured, as every row saved now holds them.
            takeMeasured(master, t.row, readings.at(t.row).figures);
            factorBrought.push_back(t.row);
        }

    OlderMeanings found = olderMeanings(master);
    found.leadRowsBrought = leadBrought;
    found.factorRowsBrought = factorBrought;
    found.intervalRowsBrought = intervalBrought;
    if (!intervalBrought.empty()) found.titlesBrought = before.intervalCols;
    found.intervalWhy = intervalWhy;
    return found;
}

std::string olderMeaningsText(const MasterArea& master, const OlderMeanings& found) {
    // A record that takes no result is never written: what was brought holds while it is open.
    const std::string stored =
        found.refusesResults()
            ? "They hold so while the master file is open; it is not written, as said below, and "
              "they are brought again at each opening.\r\r"
            : "They are stored so the next time the master file is written.\r\r";
    std::string t;
    if (!found.titlesBrought.empty() && found.intervalRowsBrought.empty())
        t += "These error titles, written by an earlier version, named the 95 % confidence "
             "interval of the Tzero value; no row holds a figure under them, and they now read as "
             "the errors of the rows to come are given, at one sigma:\r" +
             titlesOf(master, found.titlesBrought) + stored;
    if (!found.intervalRowsBrought.empty())
        t += "The errors under these titles, written by an earlier version, were half-widths of "
             "the 95 % confidence band of the Tzero value. The rows' data files, reduced again "
             "with the selections stored in the rows, gave back each band and its Student t, and "
             "the errors now read at one sigma under the present titles:\r" +
             titlesOf(master, found.titlesBrought) + "in these rows:\r" +
             namedRows(master, found.intervalRowsBrought) + stored;
    if (!found.leadRowsBrought.empty())
        t += "These rows were saved with the common-lead correction by an earlier version, which "
             "kept the ratios after that correction in the measured-ratio columns (MR). Their "
             "data files, reduced again with the selections stored in the rows, gave back the "
             "ratios as measured, which the rows now hold, so that the drift correction removes "
             "their common lead once:\r" +
             namedRows(master, found.leadRowsBrought) + stored;
    if (!found.factorRowsBrought.empty())
        t += "The drift correction stored in this master file was applied by an earlier version to "
             "these standards as their rows held them: the ratios after the common-lead "
             "correction, which that version kept in the measured-ratio columns (MR). Its factors "
             "rest on the standards without their common lead, as the factors are fitted now. "
             "The rows' data files, reduced again with the selections stored in the rows, gave "
             "back the ratios as measured, which the rows now hold beside the ratios their factors "
             "took, so that each column holds one meaning; the factors stay as they are:\r" +
             namedRows(master, found.factorRowsBrought) + stored;
    if (found.refusesResults())
        t += sentence(olderRecordText(found)) + olderRowsText(master, found) +
             "The master file is open for reading and export, but no result can be saved into "
             "it and no drift correction applied, so that no column holds two meanings" +
             refusedBecause(found) + ". " + goOnText(found);
    else if (!found.leadRowsUnknown.empty())
        t += unknownRowsText(master, found);
    while (!t.empty() && t.back() == '\r') t.pop_back();
    return t;
}

std::string olderMeaningRefusal(const MasterArea& master, const ProgramArea& prog,
                                const std::string& notDone) {
    if (!mst::recordInProcess(master, prog)) return {};
    const OlderMeanings found = olderMeanings(master);
    if (!found.refusesResults()) return {};
    return notDone + ": " + olderRecordText(found) + olderRowsText(master, found) + goOnText(found);
}

std::string olderMeaningCorrectionRefusal(const MasterArea& master, const ProgramArea& prog,
                                          const std::string& notDone) {
    if (std::string refused = olderMeaningRefusal(master, prog, notDone); !refused.empty())
        return refused;
    if (!mst::recordInProcess(master, prog) || master.rowMeaningUnknown.empty()) return {};
    return notDone +
           ": a correction fitted to standards of unknown meaning could remove their "
           "common lead twice.\r\r" +
           unknownRowsText(master, olderMeanings(master));
}

}  // namespace zelkor::files
