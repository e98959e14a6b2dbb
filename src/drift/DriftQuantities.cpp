/*
 * Turns the master record's rows into the series the drift plot and its fit use. For the chosen
 * plotWhat it picks the value and error columns (tmpV9, tmpV10) and fills yData and yErr for the
 * rows the interpolation takes. For the four ratios, each taken ratio becomes a factor by division
 * by its standard's nominal value in force. takenRatio is the one way a row's ratio is read: as
 * measured, or scaled to its radiogenic part where the row notes its common lead removed. The
 * checks around the fit share one row rule: takesRow, the "rejected" remark and driftRejFlag.
 */
#include "drift/DriftQuantities.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "files/StandardsFile.h"
#include "import/IsotopeRecognition.h"
#include "platform/Platform.h"
#include "reduction/FractionationCorrection.h"
#include "runtime/Checked.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::drift {

using forms::RGB;

namespace {

// Cleared cells of yData, yErr, ySecData and ySecErr receive this empty text rather than a number.
const Value emptyText{std::string()};

// The nominal value and uncertainty columns of a ratio quantity in the standards table, the
// analytes it needs and the uncertainty it sets.
struct RatioNominal {
    // present tells whether the analysis in memory has both analytes of the ratio. refErr is the
    // reference error, in per cent, that the ratio's nominal uncertainty sets.
    const VbArray<std::string, 100>* nominal;
    const VbArray<std::string, 100>* uncertainty;
    bool present;
    Value* refErr;
};

// k is 0..3 for 206/238, 207/235, 208/232 and 207/206; any other k falls to 207/206.
RatioNominal ratioNominal(Store& s, int k) {
    switch (k) {
        case 0:
            return {&s.std68, &s.std68Err, s.idxPb206 != 0 && s.idxU238 != 0, &s.refErr68};
        case 1:
            return {&s.std75, &s.std75Err, s.idxPb207 != 0 && s.idxU235 != 0, &s.refErr75};
        case 2:
            return {&s.std82, &s.std82Err, s.idxPb208 != 0 && s.idxTh232 != 0, &s.refErr82};
        default:
            return {&s.std76, &s.std76Err, s.idxPb207 != 0 && s.idxPb206 != 0, &s.refErr76};
    }
}

double cell(const Store& s, int col, long row) {
    return leadingNumber(s.mstMatrix(col, row));
}

std::string cellText(const Store& s, int col, long row) {
    return s.mstMatrix(col, row).toText();
}

struct AnalyteColumns {
    int countRate, rse, blank, blankSD;
};

AnalyteColumns analyteColumns(const Store& s, int a) {
    return {analyteColumn(s, mst::Block::countRate, a), analyteColumn(s, mst::Block::rse, a),
            analyteColumn(s, mst::Block::blank, a), analyteColumn(s, mst::Block::blankSD, a)};
}

// A common-lead fraction the row states, in per cent; nothing for "n.c." or an empty cell.
std::optional<double> statedShare(const Value& v) {
    // A number, or a text that vb::parseNumber accepts. Any other cell gives nothing, which
    // commonLeadRemoved and takenRatio read as no stated share.
    if (v.isNumber()) return v.number();
    double d = 0;
    if (v.isText() && vb::parseNumber(v.text(), d)) return d;
    return std::nullopt;
}

bool rejectedRemark(const Store& s, long row) {
    return cellText(s, mst::remark, row) == "rejected";
}

int blankCol(const Store& s, int analyte) {
    return analyteColumn(s, mst::Block::blank, analyte);
}
int blankSdCol(const Store& s, int analyte) {
    return analyteColumn(s, mst::Block::blankSD, analyte);
}

// Step 1: the columns, colours and titles of the quantity.
QuantityLook describe(Store& s) {
    QuantityLook look;
    look.axisTitle = "Blank [cps]";
    // Defaults: the blank axis title with the col_BL frame and grey points. plotWhat 4..11 use
    // them as they stand, and so do 12 and 13 when their analytes are missing.
    look.frameColour = static_cast<forms::Color>(leadingNumber(s.col_BL));
    s.plotColor = RGB(128, 128, 128);
    const int w = s.plotWhat;
    if (w >= 0 && w <= 3) {
        static const char* labels[] = {"206Pb/238U", "207Pb/235U", "208Pb/232Th", "207Pb/206Pb"};
        static const forms::Color frames[] = {RGB(192, 192, 192), RGB(255, 192, 192),
                                              RGB(192, 255, 192), RGB(192, 192, 255)};
        static const forms::Color points[] = {RGB(128, 128, 128), RGB(255, 128, 128),
                                              RGB(0, 255, 0), RGB(192, 192, 255)};
        // The value and error columns of measured ratio w; fill replaces their values row by row
        // with takenRatio.
        s.tmpV9 = mst::mr68 + 2 * w;
        s.tmpV10 = mst::mr68Err + 2 * w;
        look.frameColour = frames[w];
        look.axisTitle = ffTitle;
        look.quantityLabel = labels[w];
        s.plotColor = points[w];
    } else if (w >= 4 && w <= 11) {
        // plotWhat 4..11 are the blanks of these analytes in this order, so 4 is 238U and 11 the
        // mercury reference.
        const int analytes[] = {s.idxU238,  s.idxU235,  s.idxTh232, s.idxPb206,
                                s.idxPb207, s.idxPb208, s.idxPb204, s.idxHgRef};
        static const char* labels[] = {"238U",  "235U",  "232Th", "206Pb",
                                       "207Pb", "208Pb", "204Pb", "Hg"};
        s.tmpV9 = blankCol(s, analytes[w - 4]);
        s.tmpV10 = blankSdCol(s, analytes[w - 4]);
        look.quantityLabel = labels[w - 4];
    } else if (w == 12) {
        // Without the needed analytes, tmpV9, tmpV10 and the label stay as they were.
        if (s.idxHgRef != 0 && s.idxPb204 != 0) {
            s.tmpV9 = blankCol(s, s.idxHgRef);
            s.tmpV10 = blankSdCol(s, s.idxHgRef);
            look.axisTitle = "[cps] / [cps]";
            look.quantityLabel = hgName(s) + " / 204 ratio in blank";
        }
    } else if (w == 13) {
        if (s.idxHgRef != 0) {
            s.tmpV9 = blankCol(s, s.idxHgRef);
            s.tmpV10 = blankSdCol(s, s.idxHgRef);
            look.axisTitle = "[uncorrected cps] / [cps]";
            look.quantityLabel = hgName(s) + " signal / " + hgName(s) + " blank cps ratio";
        }
    } else {
        look.frameColour = static_cast<forms::Color>(leadingNumber(s.col_YE));
        look.axisTitle = "Signal [blank corrected cps]";
        const std::vector<std::string> names = mst::recordAnalytes(s);
        if (names.empty()) {
            // For signals, tmpV9 keeps the column the caller set. Its offset from the start of the
            // count-rate block (or from the record's count-rate column of analyte 0) gives the
            // 1-based analyte position for the label.
            const int analyte = s.tmpV9 - mst::blockStart(s, mst::Block::countRate);
            if (analyte >= 1 && analyte <= s.nAnalytes) look.quantityLabel = s.analyteName(analyte);
        } else {
            const int n = static_cast<int>(names.size());
            const int k = s.tmpV9 - mst::recordAnalyteCol(mst::Block::countRate, n, 0);
            if (k >= 1 && k <= n) look.quantityLabel = names[static_cast<std::size_t>(k) - 1];
        }
    }
    return look;
}

// Divides the value and error of a ratio row by the nominal ratio of the row's reference
// material, once; false when the table holds no positive nominal in force for it (or the analytes
// are missing). `inForce` tells the materials whose nominal ratio is in force.
bool toFactor(Store& s, const std::vector<bool>& inForce, long row, double& v, double& e,
              bool setRefErr) {
    const RatioNominal r = ratioNominal(s, s.plotWhat);
    const int j = files::standardColumn(s, inForce, cellText(s, mst::rowStdName, row));
    if (j == 0 || !r.present) return false;
    const double nominal = vb::Val((*r.nominal)(j));
    if (!(nominal > 0)) return false;
    // The error comes in as a percentage and leaves as an absolute error on the factor's scale. A
    // ratio 0.1 ± 2 % with nominal 0.1 gives a factor of 1.0 ± 0.02. A refused row keeps v and e
    // unchanged, i.e. its measured ratio.
    v = v / nominal;
    e = e / 100 * v;
    // The reference error is in per cent: an uncertainty of 0.0005 on a nominal 0.1 gives 0.5.
    if (setRefErr) *r.refErr = vb::Val((*r.uncertainty)(j)) * 100 / nominal;
    return true;
}

}  // namespace

void referenceErrorsOfFit(Store& s) {
    // The record's rows hold the ratios; the analysis in memory need not have their analytes.
    for (int k = 0; k <= 3; ++k) {
        const RatioNominal r = ratioNominal(s, k);
        // Going backwards, only the last row the interpolation takes decides. The loop breaks
        // there even when that row's standard has no positive nominal in force, and then refErr
        // keeps its value. driftRejFlag is not consulted.
        for (long i = s.nFiles; i >= 1; --i) {
            if (!takesRow(s, i) || rejectedRemark(s, i)) continue;
            const int j = files::standardColumn(s, cellText(s, mst::rowStdName, i));
            const bool taken = j != 0 && files::nominalInForce(s, j, files::ratioProperty(k));
            const double nominal = taken ? vb::Val((*r.nominal)(j)) : 0;
            if (nominal > 0) *r.refErr = vb::Val((*r.uncertainty)(j)) * 100 / nominal;
            break;
        }
    }
}

namespace {

void fill(Store& s, QuantityLook& look) {
    s.yData.fillFrom(1, emptyText);
    s.yErr.fillFrom(1, emptyText);
    const int w = s.plotWhat;
    double hgSum = 0;
    int hgCount = 0;
    const AnalyteColumns hgCols = analyteColumns(s, s.idxHgRef);
    const AnalyteColumns pb204Cols = analyteColumns(s, s.idxPb204);
    const int rse204Col = rse204Column(s);
    // A ratio's factors take the nominal values in force of that ratio alone: a pair of another
    // ratio that the table cannot take costs none of them.
    const std::vector<bool> inForce =
        w >= 0 && w <= 3 ? files::nominalsInForce(s, files::ratioProperty(w)) : std::vector<bool>();
    for (long i = 1; i <= s.nFiles; ++i) {
        if (!takesRow(s, i) || rejectedRemark(s, i)) continue;
        // tmpV9 and tmpV10 come from describe, so fill must run after it.
        double v = cell(s, s.tmpV9, i), e = cell(s, s.tmpV10, i);
        if (w >= 0 && w <= 3) {
            const TakenRatio taken = takenRatio(s, i, w, rse204Col);
            v = taken.value;
            e = taken.errPct;
            // With setRefErr true, each row whose factor forms overwrites refErr, so the last such
            // row decides its value.
            toFactor(s, inForce, i, v, e, true);
        }
        const bool hg =
            (w == 12 && s.idxHgRef != 0 && s.idxPb204 != 0) || (w == 13 && s.idxHgRef != 0);
        if (hg) {
            const double blkHg = cell(s, hgCols.blank, i);
            const double sdHg = cell(s, hgCols.blankSD, i);
            if (w == 12) {
                v = checked::div(blkHg, cell(s, pb204Cols.blank, i));
                const double sd204 = cell(s, pb204Cols.blankSD, i);
                // The relative SDs, given in per cent, combine in quadrature as fractions: 3 % and
                // 4 % give 0.05.
                e = std::sqrt(std::pow(sdHg / 100, 2) + std::pow(sd204 / 100, 2));
            } else {
                const double cps = cell(s, hgCols.countRate, i);
                const double rse = cell(s, hgCols.rse, i);
                // The signal over the blank, with the blank added back: a corrected 900 cps on a
                // blank of 100 gives 10.
                v = checked::div(cps + blkHg, blkHg);
                e = std::sqrt(std::pow(rse / 100, 2) + std::pow(sdHg / 100, 2));
            }
        }
        s.yData(i) = checked::finite(v);
        s.yErr(i) = checked::finite(e);
        // Rows excluded by a click are plotted but stay out of the mean.
        if (hg && s.driftRejFlag(i) == 0) {
            hgSum += v;
            ++hgCount;
        }
    }

    // The mean of the mercury ratio over the unrejected rows, with its standard error.
    if (hgCount > 1) {
        const double mean = hgSum / hgCount;
        double ss = 0;
        for (long i = 1; i <= s.nFiles; ++i) {
            if (!takesRow(s, i) || rejectedRemark(s, i) || s.driftRejFlag(i) != 0) continue;
            ss += std::pow(s.yData(i).toDouble() - mean, 2);
        }
        // The sample standard deviation over √n gives the standard error of the mean. At least two
        // rows are needed.
        const double se = std::sqrt(ss / (hgCount - 1)) / std::sqrt(static_cast<double>(hgCount));
        look.hgOption = w;
        look.hgCaption = std::string(w == 12 ? "Hg / 204 in blank" : "Hg signal / blank") +
                         "  --  Average: " + vb::generalNumber(vb::Round(mean, 2)) + " ± " +
                         vb::generalNumber(vb::Round(se, 2));
    }

    // Counts the rows the fit can use: taken, neither rejected nor clicked out, and with a
    // positive value.
    s.nDataOK = 0;
    for (long i = 1; i <= s.nFiles; ++i)
        if (takesRow(s, i) && !rejectedRemark(s, i) && s.driftRejFlag(i) == 0 &&
            leadingNumber(s.yData(i)) > 0)
            ++s.nDataOK;

    // The secondary standards' factors, drawn beside the series whatever the basis.
    if (s.nStdTypes <= 1) return;
    s.ySecData.fillFrom(1, emptyText);
    s.ySecErr.fillFrom(1, emptyText);
    if (w > 3) return;
    for (long i = 1; i <= s.nFiles; ++i) {
        // The prefix test is case-sensitive, so primary rows typed "STD" do not match. takesRow is
        // not asked, so these rows are drawn whatever the basis. A row whose factor cannot form
        // gets no value.
        if (cellText(s, mst::rowType, i).rfind("St", 0) != 0 || rejectedRemark(s, i)) continue;
        const TakenRatio taken = takenRatio(s, i, w, rse204Col);
        double v = taken.value, e = taken.errPct;
        if (toFactor(s, inForce, i, v, e, false)) {
            s.ySecData(i) = v;
            s.ySecErr(i) = e;
        }
    }
}

}  // namespace

int analyteColumn(const Store& s, mst::Block b, int a) {
    const std::vector<std::string> names = mst::recordAnalytes(s);
    if (names.empty()) return mst::analyteCol(s, b, a);
    return mst::recordAnalyteCol(b, static_cast<int>(names.size()),
                                 mst::recordAnalyteOf(s, names, a));
}

bool takesRow(const Store& s, long row) {
    const std::string type = cellText(s, mst::rowType, row);
    if (type == "STD") return true;
    const double basis = leadingNumber(s.interBasedOn);
    // secStd1 joins the fit with interBasedOn 2 or 3, and secStd2 only with 3.
    if (type == s.secStd1.toText() && (basis == 2 || basis == 3)) return true;
    return type == s.secStd2.toText() && basis == 3;
}

bool commonLeadRemoved(const Store& s, long row) {
    // Both the note and a stated 206 common-lead share are needed.
    return cellText(s, mst::pbCorrNote, row) == mst::commonLeadRemovedNote &&
           statedShare(s.mstMatrix(mst::f206Comm, row)).has_value();
}

int rse204Column(const Store& s) {
    const std::vector<std::string> names = mst::recordAnalytes(s);
    // 0 means there is no 204Pb column; takenRatio then forms the common-lead error with an rse204
    // of 0.
    if (names.empty()) return s.idxPb204 > 0 ? mst::analyteCol(s, mst::Block::rse, s.idxPb204) : 0;
    const int a = import::lead204Of(s, s, names);
    return a > 0 ? mst::recordAnalyteCol(mst::Block::rse, static_cast<int>(names.size()), a) : 0;
}

TakenRatio takenRatio(const Store& s, long row, int k, int rse204Col) {
    TakenRatio taken{cell(s, mst::mr68 + 2 * k, row), cell(s, mst::mr68Err + 2 * k, row)};
    if (!commonLeadRemoved(s, row)) return taken;
    // The ratio slot numbers for k = 0..3, as the reduction functions count them.
    static const int slots[] = {1, 2, 3, 5};
    const auto c6 = statedShare(s.mstMatrix(mst::f206Comm, row)),
               c7 = statedShare(s.mstMatrix(mst::f207Comm, row)),
               c8 = statedShare(s.mstMatrix(mst::f208Comm, row));
    const std::optional<double> share = reduction::radiogenicShare(slots[k], c6, c7, c8);
    if (!share) return taken;
    // Only the radiogenic share of the measured ratio is kept: 0.1 with a share of 0.98 becomes
    // 0.098. Without a share the row stays as measured, with leadRemoved false.
    taken.value *= *share;
    taken.leadRemoved = true;
    // The row's relative error of its corrected 204 signal.
    const double rse204 = rse204Col > 0 ? cell(s, rse204Col, row) : 0;
    const double lead = reduction::commonLeadErrPct(slots[k], c6, c7, c8, rse204);
    // The common-lead error joins in quadrature only when both errors are positive.
    if (taken.errPct > 0 && lead > 0) taken.errPct = reduction::quadraturePct(taken.errPct, lead);
    return taken;
}

std::vector<long> fittedRows(const Store& s, int k) {
    std::vector<long> rows;
    const int rse204Col = rse204Column(s);
    // A row whose taken ratio is 0 or less is plotted but not fitted.
    for (long i = 1; i <= s.nFiles; ++i)
        if (takesRow(s, i) && !rejectedRemark(s, i) && s.driftRejFlag(i) == 0 &&
            takenRatio(s, i, k, rse204Col).value > 0)
            rows.push_back(i);
    return rows;
}

std::vector<std::string> fittedStandards(const Store& s) {
    std::vector<std::string> names;
    for (long i = 1; i <= s.nFiles; ++i) {
        if (!takesRow(s, i) || rejectedRemark(s, i) || s.driftRejFlag(i) != 0) continue;
        const std::string name = cellText(s, mst::rowStdName, i);
        // Each name appears once, in the order of its first row; an empty name counts as a name.
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

std::vector<std::string> standardsWithoutNominal(const Store& s, int k) {
    const VbArray<std::string, 100>* nominals[] = {&s.std68, &s.std75, &s.std82, &s.std76};
    std::vector<std::string> out;
    for (const std::string& name : fittedStandards(s)) {
        const int j = files::standardColumn(s, name);
        // k indexes the four nominal columns and must be 0..3.
        if (j == 0 || !files::nominalInForce(s, j, files::ratioProperty(k)) ||
            !(vb::Val((*nominals[k])(j)) > 0))
            out.push_back(name);
    }
    return out;
}

NominalsLacking nominalsLacking(const Store& s, int k) {
    NominalsLacking lacking;
    for (const std::string& name : standardsWithoutNominal(s, k)) {
        files::NominalFault fault = files::nominalFault(s, name, files::ratioProperty(k));
        if (fault.line == 0)
            lacking.missing.push_back(name);
        else
            lacking.heldOut.emplace_back(name, std::move(fault));
    }
    return lacking;
}

const char* const mendTheCell =
    "Mend the cell on the \"Standards\" page of the defaults window (\"Defaults\" on the "
    "time-selection window, behind this one), where it is marked, and press \"Save standard  "
    "table\"";

bool refuseWithoutNominal(const Store& s, platform::Platform& platform,
                          const std::vector<int>& ratios, const std::string& what,
                          const std::string& again) {
    static const char* const ratioName[] = {"206Pb/238U", "207Pb/235U", "208Pb/232Th",
                                            "207Pb/206Pb"};
    std::string lines, heldOut;
    for (int k : ratios) {
        const NominalsLacking lacking = nominalsLacking(s, k);
        for (const auto& [name, fault] : lacking.heldOut)
            heldOut +=
                std::string("   ") + ratioName[k] + ":  " + name + "\r      " + fault.what + "\r";
        const std::vector<std::string>& names = lacking.missing;
        if (names.empty()) continue;
        lines += std::string("   ") + ratioName[k] + ":  ";
        for (std::size_t n = 0; n < names.size(); ++n)
            lines += (n > 0 ? ",  " : "") + (names[n].empty() ? "(no name)" : names[n]);
        lines += "\r";
    }
    // Returns false, with no message, when every fitted standard of each ratio has a positive
    // nominal value in force.
    if (lines.empty() && heldOut.empty()) return false;
    // A value the table holds but cannot take is named by the cell that keeps it out, and mended
    // there: entering it again would change nothing.
    std::string text = what + ": ";
    if (!heldOut.empty())
        text +=
            "the table of standards holds the nominal value of the ratio for these standards "
            "of the fit, but a cell keeps it out of force, so their factors would be their "
            "measured ratios:\r\r" +
            heldOut + "\r" + mendTheCell + "; then " + again + ".";
    if (!heldOut.empty() && !lines.empty()) text += "\r\rBesides, ";
    if (!lines.empty())
        text +=
            "the table of standards in force gives these standards of the fit no positive "
            "nominal value of the ratio, so their factors would be their measured ratios:\r\r" +
            lines +
            "\rThe table must name each standard as the master file does (a standard renamed "
            "or removed in the table, or a table of another laboratory, loses its values). Enter "
            "its nominal values under that name in the defaults window, or leave its analyses "
            "out of the fit.";
    platform.msgBox(text, s.programTitle, platform::Icon::Exclamation);
    return true;
}

std::vector<int> correctedRatios(const Store& s) {
    std::vector<int> out;
    if (s.nFiles < 1) return out;
    for (int k = 0; k <= 3; ++k) {
        // Row 1's factor columns stand for the whole record: a ratio counts as corrected when its
        // factor there is positive.
        if (leadingNumber(s.mstMatrix(mst::ff68 + 2 * k, 1)) > 0) out.push_back(k);
    }
    return out;
}

std::string hgName(const Store& s) {
    return std::to_string(s.massHgRef) + "Hg";
}

std::string primaryStandard(const Store& s) {
    // The order of preference is the master file's primary standard, then the analysis's, then the
    // standard name of the first "STD" row, and otherwise an empty text.
    if (!s.mstPrimaryStd.empty()) return s.mstPrimaryStd;
    if (!s.primaryStdName.empty()) return s.primaryStdName;
    for (long i = 1; i <= s.nFiles; ++i)
        if (cellText(s, mst::rowType, i) == "STD") return cellText(s, mst::rowStdName, i);
    return {};
}

QuantityLook A_1_What_to_plot(Store& s, platform::Platform& platform) {
    QuantityLook look;
    try {
        // If describe throws, look stays default. If fill throws, describe's look and the rows
        // filled so far remain.
        look = describe(s);
        fill(s, look);
    } catch (const RunTimeError&) {
        platform.msgBox("Error occurred while calculating what to plot.", s.programTitle,
                        platform::Icon::Exclamation);
    }
    return look;
}

void startCorrection(Store& s) {
    // A new correction begins with no clicked exclusions, no rejection count and empty standard
    // figures.
    s.driftRejFlag.fill(0);
    s.nRejected = 0;
    for (Store::StandardFigures& f : s.stdFigures) f = {};
    openCorrectionPlot(s);
}

void openCorrectionPlot(Store& s) {
    s.scaleAllData = true;
    // The plot covers every row of the record.
    s.nData = s.nFiles;
}

}  // namespace zelkor::drift
