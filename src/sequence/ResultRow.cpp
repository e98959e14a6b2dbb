// The result row of one analysis: what a save writes into a row of the master record. The row is
// built in a copy of the record's row and handed back whole, so that a failure part-way through
// leaves the record as it was.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "reduction/RatioStats.h"
#include "reduction/ReductionMath.h"
#include "runtime/HeadNames.h"
#include "runtime/VbText.h"
#include "sequence/ResultRow.h"

namespace zelkor::sequence {

using vb::dateText;
using vb::Round;

namespace {

const char* const notDetected = "n. d.";
const char* const overCorrected = "negative, 204Pb over corrected";

// A row under construction; every column access is bounds-checked so that a file with more
// analytes than the record holds fails the save instead of writing past the row.
struct RowBuffer {
    std::vector<Value>& cells;
    Value& operator[](int col) {
        if (col < 0 || col >= static_cast<int>(cells.size()))
            throw std::out_of_range("the result row is wider than the master record");
        return cells[static_cast<std::size_t>(col)];
    }
};

bool isNc(const Value& v) {
    return v.isText() && v.text() == notComputable;
}

// Writes x unless the cell already holds "n. c." (kept from the drift correction).
void keepNc(RowBuffer& row, int col, const Value& x) {
    if (!isNc(row[col])) row[col] = x;
}

// The numeric value of a cell as the program reads numbers typed into texts; empty is 0.
double numericValue(const Value& v) {
    if (v.isBlank()) return 0;
    if (v.isNumber()) return v.number();
    try {
        return strictNumber(v);
    } catch (const std::exception&) {
        return 0;
    }
}

// Round(v, k) of a result; a result the reduction could not compute reaches the row as its
// "n. c." instead of failing the save.
Value rounded(const Value& v, int k) {
    if (isNc(v)) return v;
    return Round(strictNumber(v), k);
}

// How a figure reaches a row: rounded to the digits the row holds it at, or as computed, for a
// comparison with what a row holds at its own digits (a figure on a rounding boundary may be read
// a hair across it from a file exported again).
struct Digits {
    bool kept = true;
    Value operator()(const Value& v, int k) const { return kept ? rounded(v, k) : v; }
    Value operator()(double v, int k) const { return kept ? Value(Round(v, k)) : Value(v); }
};

// Writes the four ages and their errors from column first on: an age whose lead count rate the
// common-lead correction made negative cannot be given.
void writeAges(RowBuffer& row, const Store& s, int first, const Value* const (&ages)[8]) {
    const auto negative = [&](int idx) { return idx > 0 && s.sigMean(idx) < 0; };
    const int lead[] = {s.idxPb206, s.idxPb207, s.idxPb208};
    for (int n = 0; n < 3; ++n) {
        const bool neg = negative(lead[n]);
        row[first + 2 * n] = neg ? Value(overCorrected) : *ages[2 * n];
        row[first + 2 * n + 1] = neg ? Value(notComputable) : *ages[2 * n + 1];
    }
    row[first + 6] = *ages[6];
    row[first + 7] = *ages[7];
}

// The four cells of every analyte, each under the record's column of the analyte's own name,
// whatever the order of the data file's columns. Record analytes the file lacks get empty cells,
// and file analytes the record has no column for are not stored; both are returned by name.
struct AnalytePlacement {
    std::string unplaced, missing;
};
AnalytePlacement writeAnalyteFigures(const Store& s, const std::vector<std::string>& names,
                                     RowBuffer& row, Digits digits = {}) {
    const int nA = resultAnalyteCount(s);
    // A record made without a title row has no names to go by: it takes the file's order.
    const int n = names.empty() ? nA : static_cast<int>(names.size());
    const auto col = [&](mst::Block b, int k) { return mst::recordAnalyteCol(b, n, k); };
    constexpr mst::Block blocks[] = {mst::Block::countRate, mst::Block::rse, mst::Block::blank,
                                     mst::Block::blankSD};
    std::vector<bool> stored(static_cast<std::size_t>(n) + 1, false);
    AnalytePlacement placed;
    for (int i = 1; i <= nA; ++i) {
        const int k = names.empty() ? i : mst::recordAnalyteOf(s, names, i);
        if (k == 0) {
            placed.unplaced += (placed.unplaced.empty() ? "" : ", ") + s.analyteName(i);
            continue;
        }
        stored[static_cast<std::size_t>(k)] = true;
        row[col(mst::Block::countRate, k)] = digits(s.sigMean(i), 0);
        row[col(mst::Block::rse, k)] = digits(s.sigRSE(i), 1);
        row[col(mst::Block::blank, k)] = digits(s.blkMean(i), 0);
        row[col(mst::Block::blankSD, k)] = digits(s.blkSD(i), 0);
    }
    for (int k = 1; k <= n; ++k) {
        if (stored[static_cast<std::size_t>(k)]) continue;
        placed.missing +=
            (placed.missing.empty() ? "" : ", ") + names[static_cast<std::size_t>(k) - 1];
        for (mst::Block b : blocks) row[col(b, k)] = Value();
    }
    return placed;
}

void writeAnalyteBlocks(const Store& s, RowBuffer& row, bool rejected) {
    const AnalytePlacement placed = writeAnalyteFigures(s, mst::recordAnalytes(s), row);
    // A rejected row's remark stays exactly "rejected": that is how the sequence knows it.
    if (rejected) return;
    std::string remark = row[mst::remark].toText();
    if (!placed.unplaced.empty())
        remark += "no column in the master file for: " + placed.unplaced + "   ";
    if (!placed.missing.empty()) remark += "not in the data file: " + placed.missing + "   ";
    row[mst::remark] = remark;
}

// The share of common lead in a lead isotope as a row holds it.
Value leadShare(const Value& v, Digits digits = {}) {
    return v.isText() && v.text() == "n.c." ? Value("n.c.") : digits(v, 1);
}

// The U-Pb columns a row takes of the data file and its selection alone: the measured ratios and
// their errors, Th/U, the user ratios and the figures of the ratios' course.
void writeMeasuredColumns(const Store& s, std::vector<Value>& cells, Digits digits) {
    RowBuffer row{cells};
    const auto dec = [&](int k) { return static_cast<int>(strictNumber(s.setDec(k))) + 1; };
    // The measured ratios, before any common-lead correction: on every row, standard or sample,
    // the factors divide these into the fractionation-corrected ratios, while the common-lead
    // corrected ones stand apart.
    const int mrCols[] = {mst::mr68, mst::mr75, mst::mr82, -1, mst::mr76};
    for (int k : {1, 2, 3, 5}) {
        row[mrCols[k - 1]] = digits(s.measuredValue(k), dec(k));
        row[mrCols[k - 1] + 1] = digits(s.measuredErr(k), 2);
    }
    if (s.amorSD(1) > 0 && s.amorMean(1) > 0 && s.amorSD(5) > 0 && s.amorMean(5) > 0)
        row[mst::elongRatio] =
            digits((s.amorSD(1) / s.amorMean(1)) / (s.amorSD(5) / s.amorMean(5)), 1);
    if (s.idxTh232 == 0 || s.idxPb208 == 0) {
        row[mst::mr82] = notDetected;
        row[mst::mr82Err] = notDetected;
    }
    row[mst::mrThU] = digits(s.adoptedValue(4), dec(4));
    row[mst::mrThUErr] = digits(s.adoptedErr(4), 1);
    writeUserRatios(s, s, s, cells, digits.kept);
    row[mst::mtz68] = s.tableMeanText(1);
    row[mst::sfRatio68] = s.endStartRatio;
    row[mst::mtz82] = s.tableMeanText(3);
    row[mst::mtz76] = s.tableMeanText(5);
}

}  // namespace

int resultAnalyteCount(const AnalysisArea& analysis) {
    const bool calculated = (analysis.calcU235.isNumber() && analysis.calcU235.number() == 0) ||
                            (analysis.calcU238.isNumber() && analysis.calcU238.number() == 0);
    return analysis.nAnalytes - (calculated ? 1 : 0);
}

std::string automaticRemark(const SettingsArea& settings, const AnalysisArea& analysis,
                            const ResultsArea& results) {
    // The last analyte carrying the name, 0 when none does.
    const auto indexOf = [&](const Value& name) {
        int found = 0;
        if (!name.isText()) return 0;
        for (int i = 1; i <= analysis.nAnalytes; ++i)
            if (vb::sameHead(analysis.analyteName(i), name.text())) found = i;
        return found;
    };
    const auto rate = [&](int i) { return results.sigMean(i); };
    std::string remark;
    for (int rule = 0; rule <= 7; ++rule) {
        const double thres = strictNumber(settings.setCritThres(rule));
        bool fires = false;
        if (rule <= 3) {
            const int a = indexOf(settings.setCritName(rule));
            if (a > 0) fires = rule <= 1 ? rate(a) > thres : rate(a) < thres;
        } else {
            const int a = indexOf(settings.setCritName(2 * rule - 4));
            const int b = indexOf(settings.setCritName(2 * rule - 3));
            if (a > 0 && b > 0) {
                const double ratio = std::abs(rate(a)) / std::abs(rate(b));
                fires = rule <= 5 ? ratio > thres : ratio < thres;
            }
        }
        if (fires) remark += settings.setCritText(rule).toText() + "   ";
    }
    return remark;
}

std::string rejectionText(const SettingsArea& settings) {
    std::string t = "All analyte ratios are used";
    if (strictNumber(settings.rejup) == 1) {
        if (strictNumber(settings.setOL_method) == 0)
            t = "Critical analyte ratios rejected by " + settings.setErr_times.toText() +
                " s.d. test";
        else if (strictNumber(settings.setOL_method) == 1)
            t = "Critical analyte ratios rejected by iterative Grubbs tests";
    }
    if (strictNumber(settings.setMinMaxBL) == 1) t += ",  Blank cps Min-Max rejected";
    if (strictNumber(settings.setMinMax) == 1) t += ",  Analyte signal cps Min-Max rejected";
    return t;
}

std::string rejectedSlicesText(const SettingsArea& settings, const SelectionArea& sel) {
    if (strictNumber(settings.rejup) != 1 || sel.nOutliers <= 0) return "-";
    std::string t = std::to_string(sel.nOutliers) + " rejected: ";
    const int last = static_cast<int>(strictNumber(sel.sigEnd));
    for (int i = 1; i <= last; ++i)
        if (sel.rejFlag(i) > 0) t += std::to_string(i) + ", ";
    return t;
}

std::vector<Value> buildResultRow(const Store& s, const RowInputs& in, bool rejected) {
    std::vector<Value> cells;
    cells.reserve(limits::columns + 1);
    for (int c = 0; c <= limits::columns; ++c) cells.push_back(s.mstMatrix.get(c, s.curRow));
    RowBuffer row{cells};
    const bool phase3 = s.mstPhase == 3;
    // Before the correction is saved a row has no corrected columns: what a correction waiting
    // in the drift window put there was fitted to the row's former ratios.
    if (mst::beforeCorrection(s, s))
        for (const auto& band : mst::correctionBands)
            for (int c = band[0]; c <= band[1]; ++c) row[c] = Value();

    if (rejected) {
        row[mst::remark] = "rejected";
        if (row[mst::mr68].isBlank()) row[mst::mr68] = 1;
    } else {
        row[mst::remark] = automaticRemark(s, s, s);
        if (phase3) {
            writeAges(row, s, mst::ageFcr68,
                      {&s.age68Out, &s.age68ErrOut, &s.age75Out, &s.age75ErrOut, &s.age82Out,
                       &s.age82ErrOut, &s.age76Out, &s.age76ErrOut});
            if (numericValue(s.age82Out) == 0) {
                row[mst::ageFcr82] = notComputable;
                row[mst::ageFcr82Err] = notComputable;
            }
            // A 206/238 age that could not be computed is held as 0: no discordance then.
            if (numericValue(s.age75Uncorr) > 0 && !s.age68Uncorr.isBlank())
                row[mst::discI] = numericValue(s.age68Uncorr) == 0
                                      ? Value(notComputable)
                                      : Value(Round(100 * (1 - strictNumber(s.age68Uncorr) /
                                                                   strictNumber(s.age75Uncorr)),
                                                    1));
            if (numericValue(s.age68Uncorr) != 0 && !s.age76Uncorr.isBlank()) {
                // A 207/206 age of 0 passes the guard: no discordance can be given.
                const double a76 = numericValue(s.age76Uncorr);
                row[mst::discII] =
                    a76 == 0 ? Value(notComputable)
                             : Value(Round(100 * (1 - strictNumber(s.age68Uncorr) / a76), 1));
            }
        }
        row[mst::procDate] = dateText(in.processed);
        row[mst::blkFrom] = s.blkStart;
        row[mst::blkUntil] = s.blkEnd;
        row[mst::selFrom] = s.sigStart;
        row[mst::selUntil] = s.sigEnd;
        row[mst::signalOnSlice] = s.beamStart;
        row[mst::rejMethod] = rejectionText(s);
        row[mst::rejSlices] = rejectedSlicesText(s, s);

        std::string uText = "both measured";
        const int calc = static_cast<int>(strictNumber(s.set235_Calc));
        if (calc == 1) uText = "235U cps from 238U by: " + s.UU8_5.toText();
        if (calc == 2) uText = "238U cps from 235U by: " + s.UU8_5.toText();
        if (strictNumber(s.set75_Ratio) == 1)
            uText += ", 207/235 from corrected 206/238 and 207/206";
        row[mst::u235Note] = uText;

        std::string hg = "no";
        const double hgRate = s.idxHgRef > 0 ? s.sigMean(s.idxHgRef) : 0;
        if (in.hgCorrection && hgRate > 0) hg = "yes / isotope used: " + in.hgIsotope;
        if (hgRate < 0) hg = "no / negative Hg cps";
        row[mst::hgCorrNote] = hg;

        std::string pb = "no";
        if (in.commonLeadCorrection) pb = mst::commonLeadRemovedNote;
        if (!in.commonLeadAvailable) pb = "no / negative Hg corrected 204Pb cps";
        row[mst::pbCorrNote] = pb;

        row[mst::f206Comm] = leadShare(s.comPb6Pct);
        row[mst::f207Comm] = leadShare(s.comPb7Pct);
        row[mst::f208Comm] = leadShare(s.comPb8Pct);

        if (s.edition == 4)
            writeSolutionColumns(s, s, in, cells);
        else
            writeUPbColumns(s, in, cells);
    }

    writeAnalyteBlocks(s, row, rejected);
    return cells;
}

std::vector<Value> fileFigureCells(const Store& s, const std::vector<std::string>& names) {
    const int n = names.empty() ? resultAnalyteCount(s) : static_cast<int>(names.size());
    std::vector<Value> cells(std::max<std::size_t>(
        static_cast<std::size_t>(mst::recordAnalyteCol(mst::Block::blankSD, n, n)) + 1,
        mst::lastFixed + 1));
    RowBuffer row{cells};
    const Digits asComputed{false};
    if (s.edition == 4) {
        writeSolutionColumns(s, s, RowInputs{}, cells);
        // The detection limits are the captions of the window's panel, not figures of the file.
        for (int c = 69; c <= 73; ++c) row[c] = Value();
    } else {
        writeMeasuredColumns(s, cells, asComputed);
    }
    row[mst::f206Comm] = leadShare(s.comPb6Pct, asComputed);
    row[mst::f207Comm] = leadShare(s.comPb7Pct, asComputed);
    row[mst::f208Comm] = leadShare(s.comPb8Pct, asComputed);
    writeAnalyteFigures(s, names, row, asComputed);
    return cells;
}

void writeUPbColumns(const Store& s, const RowInputs& in, std::vector<Value>& cells) {
    RowBuffer row{cells};
    const auto dec = [&](int k) { return static_cast<int>(strictNumber(s.setDec(k))) + 1; };
    const bool phase3 = s.mstPhase == 3;

    writeMeasuredColumns(s, cells, Digits{});
    if (phase3) {
        const int fcCols[] = {mst::fcr68, mst::fcr75, mst::fcr82, -1, mst::fcr76};
        for (int k : {1, 2, 3, 5}) {
            keepNc(row, fcCols[k - 1], Round(s.ratioFc(k), dec(k)));
            keepNc(row, fcCols[k - 1] + 1, Round(s.ratioFcErr(k), 1));
        }
        if (s.ratioFc(3) <= 0) {
            row[mst::fcr82] = notComputable;
            row[mst::fcr82Err] = notComputable;
        }
        if (s.ratioFcErr(1) > 0 && s.ratioFcErr(2) > 0)
            row[mst::rhoFcr] = Round(s.ratioFcErr(1) / s.ratioFcErr(2), 2);
    }
    // The sensitivities are the correction's: a row saved before it has no concentrations.
    const auto ppm = [&](int col, const Value& sens, int idx, bool measured) {
        if (mst::beforeCorrection(s, s) || sens.isBlank() || isNc(sens) || idx == 0 || !measured)
            return;
        row[col] = Round(s.sigMean(idx) / strictNumber(sens), 0);
    };
    ppm(mst::ppmU, s.sensU, s.idxU238, !(s.calcU238.isNumber() && s.calcU238.number() == 0));
    ppm(mst::ppmTh, s.sensTh, s.idxTh232, true);
    ppm(mst::ppmPb, s.sensPb, s.idxPb206, true);
    const int lodLabel[] = {2, 4, 5, 6, 7, 8};
    for (int n = 0; n < 6; ++n) {
        const std::string& cap = in.detectionLimits.at(static_cast<std::size_t>(lodLabel[n]));
        row[mst::lodU235 + n] = cap.empty() ? Value(notDetected) : Value(cap);
    }
    row[mst::reserved81] = "";
    if (phase3) {
        const int ccCols[] = {mst::ccr68, mst::ccr75, mst::ccr82, -1, mst::ccr76};
        for (int k : {1, 2, 3, 5}) {
            keepNc(row, ccCols[k - 1], Round(s.ratioCc(k), dec(k)));
            keepNc(row, ccCols[k - 1] + 1, Round(s.ratioCcErr(k), 1));
        }
        // Without 232Th or 208Pb the corrected ratio is as impossible as the uncorrected one.
        if (s.ratioCc(3) <= 0) {
            row[mst::ccr82] = notComputable;
            row[mst::ccr82Err] = notComputable;
        }
        if (s.ratioCcErr(1) > 0 && s.ratioCcErr(2) > 0)
            row[mst::rhoCcr] = Round(s.ratioCcErr(1) / s.ratioCcErr(2), 2);
        writeAges(row, s, mst::ageCcr68,
                  {&s.age68CcOut, &s.age68CcErrOut, &s.age75CcOut, &s.age75CcErrOut, &s.age82CcOut,
                   &s.age82CcErrOut, &s.age76CcOut, &s.age76CcErrOut});
        if (numericValue(s.age82CcOut) == 0) {
            row[mst::ageCcr82] = notComputable;
            row[mst::ageCcr82Err] = notComputable;
        }
        if (s.age75 > 0)
            row[mst::discIc] = s.age68 == 0 ? Value(notComputable)
                                            : Value(Round(100 * (1 - s.age68 / s.age75), 1));
        // A 207/206 age of 0 gives no discordance instead of failing the save, and a 206/238 age
        // of 0 (not computed) none at all.
        row[mst::discIIc] = s.age76 == 0 || s.age68 == 0
                                ? Value(notComputable)
                                : Value(Round(100 * (1 - s.age68 / s.age76), 1));
    }
}

void writeUserRatios(const SettingsArea& settings, const AnalysisArea& analysis,
                     const ResultsArea& results, std::vector<Value>& cells, bool rounded) {
    RowBuffer row{cells};
    const Digits digits{rounded};
    for (int j = 1; j <= 5; ++j) {
        const int k = 5 + j;
        row[mst::userRatioCol(j)] =
            digits(results.adoptedValue(k), static_cast<int>(strictNumber(settings.setDec(k))) + 1);
        row[mst::userRatioErrCol(j)] = digits(results.adoptedErr(k), 1);
        // A ratio named in its title whose analyte the file lacks was not measured: a 0 there
        // would read as a measured ratio.
        const bool named =
            !settings.ratioName(2 * j - 2).isBlank() && !settings.ratioName(2 * j - 1).isBlank();
        if (named && (analysis.ratioAnalyteIndex(2 * j - 2) == 0 ||
                      analysis.ratioAnalyteIndex(2 * j - 1) == 0)) {
            row[mst::userRatioCol(j)] = notDetected;
            row[mst::userRatioErrCol(j)] = notDetected;
        }
    }
}

void writeSolutionColumns(const AnalysisArea& analysis, const ResultsArea& results,
                          const RowInputs& in, std::vector<Value>& cells) {
    RowBuffer row{cells};
    // Three averages of the first and third ratio, each followed by its relative error.
    const int slots[] = {1, 3};
    for (int n = 0; n < 2; ++n) {
        const int k = slots[n];
        const int col = mst::mr68 + 4 * n;
        row[col] = Round(results.medorVal(k), 5);
        row[col + 1] = rounded(results.medorRSE(k), 1);
        row[col + 8] = Round(results.meanRej(k), 5);
        row[col + 9] = rounded(reduction::rseRejReported(results, k), 1);
        row[col + 16] = Round(results.romaVal(k), 5);
        row[col + 17] = Round(results.romaRSE(k), 1);
    }
    for (int k = 6; k <= 10; ++k) {
        row[55 + 2 * (k - 6)] = rounded(results.adoptedValue(k), 5);
        row[56 + 2 * (k - 6)] = rounded(results.adoptedErr(k), 1);
    }
    row[65] = "";
    row[66] = results.tableMeanText(1);
    row[67] = results.tableMeanText(3);
    row[68] = "";
    const int lodLabel[] = {1, 6, 3, 4, 5};
    for (int n = 0; n < 5; ++n) {
        const std::string& cap = in.detectionLimits.at(static_cast<std::size_t>(lodLabel[n]));
        row[69 + n] = cap.empty() ? Value(notDetected) : Value(cap);
    }
    row[74] = "";
    // Fifteen analytes: the eight isotope roles, then display positions 9 to 15; their count
    // rates, relative errors and blanks in three runs of fifteen columns.
    int analyte[15];
    const int roles[] = {analysis.idxU238, analysis.idxPb206, analysis.idxTh232, analysis.idxPb208,
                         analysis.idxU235, analysis.idxPb207, analysis.idxPb204, analysis.idxHgRef};
    for (int n = 0; n < 8; ++n) analyte[n] = roles[n];
    for (int p = 9; p <= 15; ++p) analyte[p - 1] = analysis.dispIso(p);
    for (int n = 0; n < 15; ++n) {
        const int a = analyte[n];
        // A missing role or one of the first four extra positions reads "n. d."; the last three
        // extra positions stay empty.
        const Value missing = n < 12 ? Value(notDetected) : Value("");
        row[76 + n] = a > 0 ? Value(Round(results.sigMean(a), 0)) : missing;
        row[91 + n] = a > 0 ? Value(Round(results.sigRSE(a), 1)) : missing;
        row[106 + n] = a > 0 ? Value(Round(results.blkMean(a), 0)) : missing;
    }
}

}  // namespace zelkor::sequence
