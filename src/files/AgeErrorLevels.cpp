/*
 * Finds master rows whose 207Pb/206Pb age errors were written at one sigma under a unit that
 * states another multiple, and scales them to that multiple. Each row is checked in both column
 * blocks. A block needs four positive cells, from which the one-sigma age error is recomputed and
 * compared with the written one. leveledAge76Text words the message about the rows changed.
 */
#include "files/AgeErrorLevels.h"

#include <cmath>

#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "core/Numerics.h"
#include "core/store/MasterArea.h"
#include "files/OlderMeanings.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::files {

namespace {

// A 207Pb/206Pb age, its error and the ratio it was formed from, in one column block.
struct Age76Columns {
    int age, ageErr, ratio, ratioErr;
};
constexpr Age76Columns blocks[] = {{mst::ageFcr76, mst::ageFcr76Err, mst::fcr76, mst::fcr76Err},
                                   {mst::ageCcr76, mst::ageCcr76Err, mst::ccr76, mst::ccr76Err}};

bool positive(const Value& cell, double& out) {
    return vb::parseNumber(cell.toText(), out) && out > 0;
}

// The multiple the unit states, and whether the errors are in Ma (else per cent of the age).
bool statedLevel(const MasterArea& master, double& times, bool& inMa) {
    const mst::ColumnSettings stated = mst::settingsStated(master);
    // A non-number in either setting, or a multiple of 1 or of 0 and below, leaves the record as
    // it is.
    if (!stated.errTimes.isNumber() || !stated.ageErr.isNumber()) return false;
    times = stated.errTimes.number();
    // An error setting of 1 means the errors are in Ma; any other value means per cent of the age.
    inMa = stated.ageErr.equals(1);
    return times > 0 && times != 1;
}

// True when the row's age error of `b` lies nearer its one-sigma value than the stated multiple.
bool atOneSigma(const ProgramArea& prog, const SettingsArea& set, const MasterArea& master, int r,
                const Age76Columns& b, double times, bool inMa) {
    double age = 0, err = 0, ratio = 0, ratioErr = 0;
    if (!positive(master.mstMatrix(b.age, r), age) ||
        !positive(master.mstMatrix(b.ageErr, r), err) ||
        !positive(master.mstMatrix(b.ratio, r), ratio) ||
        !positive(master.mstMatrix(b.ratioErr, r), ratioErr))
        return false;
    double sigma = 0;
    try {
        // The age goes in as years and the sigma comes back in Ma; a failed computation leaves the
        // row unchanged.
        sigma = age76OneSigma(prog, set, age * 1e6, ratio, ratioErr) / 1e6;
    } catch (const RunTimeError&) {
        return false;
    }
    if (!(sigma > 0)) return false;
    // A 1 % error on an age of 2000 Ma is 20 Ma.
    const double errMa = inMa ? err : err * age / 100;
    // Closeness is judged by log ratio. With a sigma of 10 and times 2, a written 10 gives |log 1|
    // = 0 against |log 0.5| and counts as one sigma; a written 20 does not.
    return std::fabs(std::log(errMa / sigma)) < std::fabs(std::log(errMa / (sigma * times)));
}

// Digits behind the decimal point of a cell's text.
int decimalsOf(const std::string& text) {
    const std::size_t dot = text.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

}  // namespace

std::vector<int> levelAge76Errors(const ProgramArea& prog, const SettingsArea& set,
                                  MasterArea& master) {
    std::vector<int> rows;
    double times = 1;
    bool inMa = false;
    if (!statedLevel(master, times, inMa)) return rows;
    // A negative nMultiProc adds no rows.
    const int last = master.nFiles + std::max(master.nMultiProc, 0);
    for (int r = 1; r <= last; ++r) {
        bool changed = false;
        for (const Age76Columns& b : blocks) {
            if (!atOneSigma(prog, set, master, r, b, times, inMa)) continue;
            Value& cell = master.mstMatrix(b.ageErr, r);
            // The result keeps the decimals the cell was written with: "12.34" times 2 gives
            // 24.68, and a cell without a dot is rounded to a whole number.
            cell = vb::Round(cell.toDouble() * times, decimalsOf(cell.toText()));
            changed = true;
        }
        if (changed) rows.push_back(r);
    }
    return rows;
}

std::string leveledAge76Text(const MasterArea& master, const std::vector<int>& rows, bool written) {
    const std::string unit = master.mstUnits(mst::ageFcr76Err).empty()
                                 ? master.mstUnits(mst::ageCcr76Err)
                                 : master.mstUnits(mst::ageFcr76Err);
    return "The 207Pb/206Pb age errors of these rows were written at one sigma (by an earlier "
           "version), though the unit of the age errors states" +
           unit + ":\r\r" + namedRows(master, rows) +
           "\rThey are shown at the level the unit states from now on" +
           (written ? ", and stored so the next time the master file is written."
                    : "; the master file is open for reading only, and they are not written.");
}

}  // namespace zelkor::files
