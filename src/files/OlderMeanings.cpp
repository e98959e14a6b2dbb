#include "files/OlderMeanings.h"

#include <cmath>
#include <cstdlib>

#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "core/Store.h"
#include "runtime/VbText.h"

namespace zelkor::files {

namespace {

// The title note of a Tzero error taken from its confidence band, as earlier versions wrote it
// over the band's half-widths.
const std::string intervalNote = " (95% C.I.)";
const std::string leadNote = "yes / by 204Pb cps";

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

bool savedWithCommonLead(const MasterArea& master, int r) {
    return master.mstMatrix(mst::pbCorrNote, r).toText() == leadNote &&
           !master.mstMatrix(mst::mr68, r).isBlank();
}

// Rows saved with the common-lead correction that carry the older meaning. Only rows saved after
// the correction can show which meaning a record has; once one of them shows the older one, every
// row saved with the correction has it, unless its own cells show the present one (a record
// carried on by a version that saved the rows to come otherwise).
std::vector<int> olderLeadRows(const MasterArea& master) {
    const int last = lastRow(master);
    bool older = false;
    std::vector<int> evidence(static_cast<std::size_t>(last) + 1, 0);
    for (int r = 1; r <= last; ++r) {
        if (!savedWithCommonLead(master, r)) continue;
        evidence[static_cast<std::size_t>(r)] = rowLeadEvidence(master, r);
        older = older || evidence[static_cast<std::size_t>(r)] > 0;
    }
    std::vector<int> rows;
    if (!older) return rows;
    for (int r = 1; r <= last; ++r)
        if (savedWithCommonLead(master, r) && evidence[static_cast<std::size_t>(r)] >= 0)
            rows.push_back(r);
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

// Rows by number and data file, a few at most.
std::string namedRows(const MasterArea& master, const std::vector<int>& rows) {
    constexpr std::size_t named = 20;
    std::string t;
    for (std::size_t i = 0; i < rows.size() && i < named; ++i)
        t += "   row " + std::to_string(rows[i]) + ": " +
             master.mstMatrix(mst::fileName, rows[i]).toText() + "\r";
    if (rows.size() > named) t += "   and " + std::to_string(rows.size() - named) + " rows more\r";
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
             "cannot be given back to the digits the columns hold.\r\r";
    if (!found.intervalRows.empty())
        t += "The errors under these titles are half-widths of the 95 % confidence band of the "
             "Tzero value, or formed from them, where rows are now saved with one sigma (the "
             "half-width over the band's Student t):\r" +
             titlesOf(master, found.intervalCols) + "in these rows:\r" +
             namedRows(master, found.intervalRows) +
             "The rows do not hold the band's Student t, which rests on the number of slices "
             "fitted, so their errors cannot be given at one sigma.\r\r";
    return t;
}

const char* const goOnText =
    "To go on with these data files, build a new master file of them: its rows are all saved "
    "with the present meaning.";

}  // namespace

OlderMeanings olderMeanings(const MasterArea& master) {
    OlderMeanings found;
    found.leadRows = olderLeadRows(master);
    intervalColumns(master, found.intervalCols, found.intervalRows);
    return found;
}

OlderMeanings bringOlderMeanings(MasterArea& master) {
    OlderMeanings found = olderMeanings(master);
    if (found.intervalCols.empty() || !found.intervalRows.empty()) return found;
    for (int col : found.intervalCols) {
        std::string title = master.mstMatrix(col, 0).toText();
        title.resize(title.size() - intervalNote.size());
        master.mstMatrix(col, 0) = title + mst::errorNoteOf(4, 1);
    }
    found.titlesBrought.swap(found.intervalCols);
    return found;
}

std::string olderMeaningsText(const MasterArea& master, const OlderMeanings& found) {
    std::string t;
    if (!found.titlesBrought.empty()) {
        t += "These error titles, written by an earlier version, named the 95 % confidence "
             "interval of the Tzero value; no row holds a figure under them, and they now read as "
             "the errors of the rows to come are given, at one sigma:\r";
        t += titlesOf(master, found.titlesBrought) +
             "They are stored so the next time the master file is written.\r\r";
    }
    if (found.refusesResults())
        t += "This master file was written by an earlier version, and some of its rows hold "
             "figures of another meaning than the rows saved now under the same titles.\r\r" +
             olderRowsText(master, found) +
             "The master file is open for reading and export, but no result can be saved into "
             "it and no drift correction applied, so that no column holds two meanings. " +
             goOnText;
    while (!t.empty() && t.back() == '\r') t.pop_back();
    return t;
}

std::string olderMeaningRefusal(const WindowArea& window, const MasterArea& master,
                                const ProgramArea& prog, const std::string& notDone) {
    if (!mst::recordInProcess(window, master, prog)) return {};
    const OlderMeanings found = olderMeanings(master);
    if (!found.refusesResults()) return {};
    std::string t = notDone +
                    ": this master file was written by an earlier version, and some of its rows "
                    "hold figures of another meaning than a row saved now would hold under the "
                    "same titles.\r\r" +
                    olderRowsText(master, found) + goOnText;
    return t;
}

}  // namespace zelkor::files
