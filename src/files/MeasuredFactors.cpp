/*
 * Finds the standards in the master record whose drift fit took their common lead along although
 * they were reduced with the 204Pb based correction, and turns that finding into a report and a
 * question. measuredFactors scans the rows once to collect those standards and the ranges of their
 * common 206Pb and 207Pb shares. A second scan counts the fitted standards of the same materials
 * and averages how far removing that lead would move each ratio. measuredFactorsText words the
 * finding; mayStoreOnFactors asks before a result is saved and keeps a Yes for the master's path
 * in measuredFactorsAcceptedFor.
 */
#include "files/MeasuredFactors.h"

#include <algorithm>
#include <cmath>

#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "core/Store.h"
#include "files/OlderMeanings.h"
#include "platform/Platform.h"
#include "runtime/VbText.h"

namespace zelkor::files {

namespace {

// Takes a number cell, or text that vb::parseNumber reads; anything else yields false.
bool number(const Value& cell, double& out) {
    if (cell.isNumber()) {
        out = cell.number();
        return true;
    }
    return cell.isText() && vb::parseNumber(cell.text(), out);
}

// Zero and negative values, and cells that are not numbers, count as not positive.
bool positive(const Value& cell) {
    double v = 0;
    return number(cell, v) && v > 0;
}

std::string percent(double v) {
    return vb::generalNumber(vb::Round(v, 2));
}

std::string rangeText(double least, double most) {
    // Equal ends give one value, as "1.2 %"; 0.5 and 1.25 give "0.5 to 1.25 %".
    return least == most ? percent(least) + " %" : percent(least) + " to " + percent(most) + " %";
}

// A relative move of a ratio, in words.
std::string moveText(double pct) {
    // Rounding comes before the zero test, so -0.004 reads "unchanged to 0.01 %" and -0.126 reads
    // "0.13 % lower".
    const double shown = vb::Round(pct, 2);
    if (shown == 0) return "unchanged to 0.01 %";
    return percent(std::fabs(shown)) + (shown < 0 ? " % lower" : " % higher");
}

std::string sharesText(const MeasuredFactors& found) {
    return rangeText(found.leastShare, found.mostShare);
}

}  // namespace

MeasuredFactors measuredFactors(const MasterArea& master) {
    MeasuredFactors found;
    // A record that takes no result while rows of another or unknown meaning are in it (rows that
    // an earlier version saved with the corrected ratios as the measured ones among them) holds
    // no factors a result could be saved on; the older meanings name it.
    if (olderMeanings(master).refusesResults()) return found;
    for (int r = 1; r <= master.nFiles; ++r) {
        const auto cell = [&](int c) -> const Value& { return master.mstMatrix(c, r); };
        double share = 0, share207 = 0;
        // A row is taken only as a standard that is not rejected and is noted as having its common
        // lead removed. It also needs a numeric 206Pb share, positive mr68 and ff68, and a blank
        // ccr68.
        if (!mst::isStandardRow(master, r) || cell(mst::remark).toText() == "rejected" ||
            cell(mst::pbCorrNote).toText() != mst::commonLeadRemovedNote ||
            !number(cell(mst::f206Comm), share) || !positive(cell(mst::mr68)) ||
            !positive(cell(mst::ff68)) || !cell(mst::ccr68).isBlank())
            continue;
        const bool has207 = number(cell(mst::f207Comm), share207);
        // Rows with both shares zero carry no common lead and are skipped; a zero 206Pb share
        // without a 207Pb value still counts.
        if (share == 0 && has207 && share207 == 0) continue;
        // The first row found seeds both ends of the range, and later rows widen it; the 207Pb
        // range seeds itself from its own first value.
        found.leastShare = found.rows.empty() ? share : std::min(found.leastShare, share);
        found.mostShare = found.rows.empty() ? share : std::max(found.mostShare, share);
        if (has207) {
            found.least207 = found.has207 ? std::min(found.least207, share207) : share207;
            found.most207 = found.has207 ? std::max(found.most207, share207) : share207;
            found.has207 = true;
        }
        found.rows.push_back(r);
    }
    if (!found.found()) return found;
    // The standards of the named rows' materials that entered the fit, and what removing each
    // one's common lead would move its factor.
    double sum68 = 0, sum75 = 0, sum76 = 0;
    for (int r = 1; r <= master.nFiles; ++r) {
        const auto cell = [&](int c) -> const Value& { return master.mstMatrix(c, r); };
        // A row is of a named row's material when its rowType text matches. This scan makes none
        // of the standard-row, note or ccr68 tests of the first, so fitted takes every unrejected
        // row of those materials with positive mr68 and ff68.
        const bool material = std::any_of(found.rows.begin(), found.rows.end(), [&](int named) {
            return master.mstMatrix(mst::rowType, named).toText() == cell(mst::rowType).toText();
        });
        if (!material || cell(mst::remark).toText() == "rejected" || !positive(cell(mst::mr68)) ||
            !positive(cell(mst::ff68)))
            continue;
        ++found.fitted;
        // Rows not named only add to fitted, so the sums below are averaged over all fitted rows.
        if (std::find(found.rows.begin(), found.rows.end(), r) == found.rows.end()) continue;
        double share = 0, share207 = 0;
        number(cell(mst::f206Comm), share);
        const bool has207 = number(cell(mst::f207Comm), share207);
        // Removing a 206Pb share of s percent moves the 206Pb/238U ratio by -s percent, hence the
        // subtraction.
        sum68 -= share;
        if (!has207) continue;
        sum75 -= share207;
        // The 207/206 move compares the fractions left: with 1 % of 206Pb and 5 % of 207Pb common,
        // (0.95 / 0.99 - 1) · 100 gives about -4.04 %.
        sum76 += 100 * ((1 - share207 / 100) / (1 - share / 100) - 1);
    }
    // Each named row passes this scan's tests, so fitted is at least 1 here and the division is
    // sound.
    found.move68 = sum68 / found.fitted;
    found.move75 = sum75 / found.fitted;
    found.move76 = sum76 / found.fitted;
    // Rows up to nFiles + nMultiProc are scanned, with a negative nMultiProc counted as 0, and row
    // nFiles + 1 is skipped. A filled fcr68 outside the standard rows counts as a result saved.
    const int last = master.nFiles + std::max(master.nMultiProc, 0);
    for (int r = 1; r <= last; ++r)
        if (r != master.nFiles + 1 && !master.mstMatrix(mst::fcr68, r).isBlank() &&
            !mst::isStandardRow(master, r))
            ++found.resultsSaved;
    return found;
}

std::string measuredFactorsText(const MasterArea& master, const std::string& name) {
    const MeasuredFactors found = measuredFactors(master);
    // Returns an empty text when no row carries the lead.
    if (!found.found()) return {};
    std::string t = "The master file " + name +
                    " holds a drift correction saved by an earlier version. It fitted the "
                    "fractionation factors to these standards as they were measured, their common "
                    "lead included, though they were reduced with the \"204Pb based correction\" "
                    "(the correction now fits them without their common lead):\r";
    t += namedRows(master, found.rows) + "\rTheir common lead makes " + sharesText(found) +
         " of their 206Pb" +
         (found.has207 ? " and " + rangeText(found.least207, found.most207) + " of their 207Pb"
                       : std::string()) +
         ". The factors carry it, and so does every result saved on them: against factors "
         "fitted without it, the samples' corrected 206Pb/238U ratios come out " +
         moveText(found.move68) +
         (found.has207 ? ", their 207Pb/235U " + moveText(found.move75) +
                             " and their 207Pb/206Pb " + moveText(found.move76)
                       : std::string()) +
         ", and their ages as those ratios move them";
    // The moves are means over all fitted standards, so where only some carry the lead the text
    // says how many.
    if (static_cast<int>(found.rows.size()) < found.fitted)
        t += " (" + std::to_string(found.rows.size()) + " of the " + std::to_string(found.fitted) +
             " standards of the fit carry it: these are its mean moves along the sequence, "
             "larger near those standards)";
    t += ".";
    if (found.resultsSaved > 0)
        t += " " + std::to_string(found.resultsSaved) +
             (found.resultsSaved == 1 ? " row holds" : " rows hold") + " such results already.";
    t += "\r\rWhat you can do:\r"
         "   - For factors without the standards' common lead, create a new master file of these "
         "data files (File menu, \"Create a master file\"), process the standards with the "
         "\"204Pb based correction\" and start the correction again.\r"
         "   - Where the standards' common lead is too small to matter, go on with this master "
         "file: before the first result is saved on these factors you are asked, and a Yes holds "
         "until a master file is opened again.";
    return t;
}

bool mayStoreOnFactors(MasterArea& master, const ProgramArea& prog, platform::Platform& platform) {
    // Nothing is asked where a Yes is held for this same path, in edition 4, outside phase 3, or
    // without a record in process. An empty mstPath never matches a held Yes.
    if ((!prog.mstPath.empty() && master.measuredFactorsAcceptedFor == prog.mstPath) ||
        prog.edition == 4 || master.mstPhase != 3 || !mst::recordInProcess(master, prog))
        return true;
    const MeasuredFactors found = measuredFactors(master);
    if (!found.found()) return true;
    const std::string question =
        "The drift factors of the master file " + prog.mstName +
        " were fitted by an earlier version to " + std::to_string(found.rows.size()) +
        (found.rows.size() == 1 ? " standard" : " standards") +
        " as measured, their common lead (" + sharesText(found) +
        " of their 206Pb) included, though they were reduced with the \"204Pb based "
        "correction\". A result saved on these factors carries that common lead in its corrected "
        "ratios and ages.\r\rSave results on these factors all the same? Yes holds for this master "
        "file (not for a copy saved under another name) until a master file is opened again; No "
        "saves nothing.";
    if (platform.msgBox(question, prog.programTitle, platform::Icon::Question,
                        platform::Buttons::YesNo) != platform::Answer::Yes)
        return false;
    // The Yes is kept under this path, so later saves on the same master file pass the first test
    // without asking.
    master.measuredFactorsAcceptedFor = prog.mstPath;
    return true;
}

}  // namespace zelkor::files
