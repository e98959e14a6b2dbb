#include "drift/ApplyCorrection.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "core/Numerics.h"
#include "core/Store.h"
#include "drift/DriftQuantities.h"
#include "files/OlderMeanings.h"
#include "files/StandardsFile.h"
#include "import/IsotopeRecognition.h"
#include "platform/Platform.h"
#include "reduction/Ages.h"
#include "reduction/Discordance.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::drift {

namespace {

// Row types and remarks are texts; these tests run for every row on every click.
bool textStarts(const Value& v, std::string_view prefix) {
    return v.isText() && std::string_view(v.text()).substr(0, prefix.size()) == prefix;
}
bool isStandard(const Store& s, long i) {
    return textStarts(s.mstMatrix(mst::rowType, i), "S");
}
bool isPrimary(const Store& s, long i) {
    return textStarts(s.mstMatrix(mst::rowType, i), "STD");
}
bool isRejected(const Store& s, long i) {
    const Value& v = s.mstMatrix(mst::remark, i);
    return v.isText() && v.text() == "rejected";
}

double cellNumber(const Store& s, int col, long i) {
    return leadingNumber(s.mstMatrix(col, i));
}
// A cell used in the arithmetic as it stands: a text that is not a number in full stops the
// calculation.
double strict(const Store& s, int col, long i) {
    return s.mstMatrix(col, i).toDouble();
}

// The factor's uncertainty of a row, nothing when the cell holds none. Standards that do not
// scatter about their fit give factors with an uncertainty of 0, which is an uncertainty all the
// same.
std::optional<double> factorError(const Store& s, int col, long i) {
    return mst::factorErrorOf(s.mstMatrix(col, i));
}

// The columns of one set of corrected figures of a row: the four corrected ratios and their
// errors from `ratio` on, the eight ages and age errors from `age` on, the two discordances and the
// error correlation.
struct Figures {
    int ratio, age, discI, discII, rho;
};
// Over the factors: the ratios as measured, and the ratios as the factors took them.
constexpr Figures fractionationCorrected{mst::fcr68, mst::ageFcr68, mst::discI, mst::discII,
                                         mst::rhoFcr};
constexpr Figures leadCorrected{mst::ccr68, mst::ageCcr68, mst::discIc, mst::discIIc, mst::rhoCcr};

// One set of figures of a standard row: the ratios `taken` (with their errors in per cent) over
// the row's factors, and the ages, discordances and error correlation that follow.
void correctFigures(Store& s, long i, const Figures& f, const TakenRatio taken[4]) {
    const Value* refErr[] = {&s.refErr68, &s.refErr75, &s.refErr82, &s.refErr76};
    const int r68 = f.ratio, r75 = f.ratio + 2, r82 = f.ratio + 4, r76 = f.ratio + 6;
    for (int k = 0; k < 4; ++k) {
        const int ff = mst::ff68 + 2 * k, fcr = f.ratio + 2 * k;
        const double factor = cellNumber(s, ff, i);
        if (factor > 0) s.mstMatrix(fcr, i) = vb::Round(taken[k].value / factor, 5);
        const double me = taken[k].errPct;
        const auto fe = factorError(s, ff + 1, i);
        if (me > 0 && fe) {
            const double re = leadingNumber(*refErr[k]);
            s.mstMatrix(fcr + 1, i) =
                vb::Round(100 * std::sqrt(std::pow(me / 100, 2) + std::pow(*fe / 100, 2) +
                                          std::pow(re / 100, 2)),
                          2);
        }
    }
    if (leadingNumber(s.set75_Ratio) == 1) {
        s.mstMatrix(r75, i) = vb::Round(
            checked::finite(strict(s, r68, i) * strict(s, r76, i) * s.UU8_5.toDouble()), 5);
        const double e68 = cellNumber(s, r68 + 1, i), e76 = cellNumber(s, r76 + 1, i);
        if (e68 > 0 && e76 > 0)
            s.mstMatrix(r75 + 1, i) =
                vb::Round(100 * std::sqrt(std::pow(e68 / 100, 2) + std::pow(e76 / 100, 2)), 2);
    }

    const int slots[] = {1, 2, 3, 5};
    for (int k = 0; k < 4; ++k) {
        s.ratioCc(slots[k]) = cellNumber(s, f.ratio + 2 * k, i);
        s.ratioCcErr(slots[k]) = cellNumber(s, f.ratio + 2 * k + 1, i);
    }

    // Ages and their one-sided uncertainties in years; an age that cannot be formed stays empty.
    const double lambda[] = {s.lambda238, s.lambda235, s.lambda232};
    std::optional<double> age[3], err[3];
    for (int k = 0; k < 3; ++k) age[k] = reduction::decayAge(s.ratioCc(k + 1), lambda[k]);
    // A 207Pb/206Pb ratio without an age (none above 0, or beyond the oldest age searched) shows
    // "n. c." and gives no discordance, rather than an age of 0 Ma.
    const bool hasAge76 = Age_76(s, s, s, s.ratioCc(5));
    const double age76 = hasAge76 ? checked::finite(s.age76Calc) : 0;
    const double err76 = hasAge76 ? checked::finite(leadingNumber(s.age76Err)) : 0;
    if (age[0])
        err[0] =
            reduction::decayAgeLowerErr(s.ratioCc(1), strict(s, r68 + 1, i), lambda[0], *age[0]);
    if (!s.mstMatrix(r75 + 1, i).isBlank() && age[1])
        err[1] = reduction::decayAgeLowerErr(s.ratioCc(2), cellNumber(s, r75 + 1, i), lambda[1],
                                             *age[1]);
    if (s.mstMatrix(r82 + 1, i).toText() != notComputable && s.ratioCc(3) != 0 && age[2])
        err[2] =
            reduction::decayAgeLowerErr(s.ratioCc(3), strict(s, r82 + 1, i), lambda[2], *age[2]);

    const double times = leadingNumber(s.setErr_times);
    Value ageMa[4], errMa[4];
    for (int k = 0; k < 3; ++k) {
        if (age[k]) ageMa[k] = *age[k] / 1e6;
        if (err[k]) errMa[k] = *err[k] * times / 1e6;
    }
    ageMa[3] = hasAge76 ? Value(age76 / 1e6) : Value(notComputable);
    errMa[3] = err76 * times / 1e6;  // the age search's one sigma, at the level of the others
    Value* outs[][2] = {{&s.age68CcOut, &s.age68CcErrOut},
                        {&s.age75CcOut, &s.age75CcErrOut},
                        {&s.age82CcOut, &s.age82CcErrOut},
                        {&s.age76CcOut, &s.age76CcErrOut}};
    for (int k = 0; k < 4; ++k)
        reduction::ageOutputs(s, ageMa[k], errMa[k], *outs[k][0], *outs[k][1]);

    // The age columns in the order 206/238, 207/235, 208/232, 207/206, each with its error.
    auto put = [&](int col, const Value& v) { s.mstMatrix(col, i) = v; };
    put(f.age, s.age68CcOut);
    put(f.age + 1, s.age68CcErrOut);
    put(f.age + 2, s.age75CcOut);
    put(f.age + 3, s.age75CcErrOut);
    put(f.age + 6, s.age76CcOut);
    put(f.age + 7, s.age76CcErrOut);
    // A row without thorium or 208Pb keeps its "n. c.".
    if (s.mstMatrix(f.age + 4, i).toText() != notComputable) put(f.age + 4, s.age82CcOut);
    if (s.mstMatrix(f.age + 5, i).toText() != notComputable) put(f.age + 5, s.age82CcErrOut);

    if (age[0]) {
        const double a68 = *age[0] / 1e6;
        if (age[1]) {
            if (auto d = reduction::discordancePct(a68, *age[1] / 1e6))
                put(f.discI, vb::Round(*d, 1));
        }
        const auto d = hasAge76 ? reduction::discordancePct(a68, age76 / 1e6) : std::nullopt;
        if (d) put(f.discII, vb::Round(*d, 1));
    }
    const double e68 = cellNumber(s, r68 + 1, i), e75 = cellNumber(s, r75 + 1, i);
    if (e68 > 0 && e75 > 0) put(f.rho, vb::Round(e68 / e75, 2));
}

// Steps of one standard row: its measured ratios over its factors; and, on a row whose common
// lead the factors took removed, those ratios over the factors as its common-lead corrected
// figures, which state what its factors rested on.
void correctRow(Store& s, long i, int rse204Col) {
    TakenRatio measured[4], taken[4];
    bool leadRemoved = false;
    for (int k = 0; k < 4; ++k) {
        measured[k] = {cellNumber(s, mst::mr68 + 2 * k, i), cellNumber(s, mst::mr68Err + 2 * k, i)};
        taken[k] = takenRatio(s, i, k, rse204Col);
        leadRemoved = leadRemoved || taken[k].leadRemoved;
    }
    correctFigures(s, i, fractionationCorrected, measured);
    if (leadRemoved) correctFigures(s, i, leadCorrected, taken);
}

// The count-rate columns of 238U, 232Th and 206Pb in the record (0 where it has none), found by
// the record's own analyte titles: the analysis in memory may be any file, pasted or browsed, with
// its isotopes in other places. A record without titles has the layout of the file in memory.
std::array<int, 3> concentrationColumns(const Store& s) {
    const std::vector<std::string> names = mst::recordAnalytes(s);
    if (names.empty()) {
        std::array<int, 3> cols{};
        const int analyte[] = {s.idxU238, s.idxTh232, s.idxPb206};
        for (int e = 0; e < 3; ++e)
            if (analyte[e] != 0) cols[e] = mst::analyteCol(s, mst::Block::countRate, analyte[e]);
        return cols;
    }
    const import::ConcentrationIsotopes iso = import::concentrationIsotopes(s, s, names);
    const int n = static_cast<int>(names.size());
    std::array<int, 3> cols{};
    const int found[] = {iso.u238, iso.th232, iso.pb206};
    for (int e = 0; e < 3; ++e)
        if (found[e] != 0) cols[e] = mst::recordAnalyteCol(mst::Block::countRate, n, found[e]);
    return cols;
}

// The average count rate per ppm of an element over the primary-standard rows, or "n. c.".
void sensitivities(Store& s) {
    double sum[3] = {0, 0, 0};
    int count[3] = {0, 0, 0};
    const std::array<int, 3> column = concentrationColumns(s);
    const std::vector<bool> inForce = files::materialsInForce(s);
    for (long i = 1; i <= s.nFiles; ++i) {
        if (!isPrimary(s, i) || isRejected(s, i)) continue;
        const int j = files::standardColumn(s, inForce, s.mstMatrix(mst::rowStdName, i).toText());
        if (j == 0) continue;
        const double ppm[] = {vb::Val(s.stdU(j)), vb::Val(s.stdTh(j)), vb::Val(s.stdPb(j))};
        for (int e = 0; e < 3; ++e) {
            if (ppm[e] == 0 || column[e] == 0) continue;
            sum[e] += cellNumber(s, column[e], i) / ppm[e];
            ++count[e];
        }
    }
    // A sensitivity that rounds to nothing cannot turn a count rate into a concentration.
    Value* sens[] = {&s.sensU, &s.sensTh, &s.sensPb};
    for (int e = 0; e < 3; ++e) {
        const double avg = count[e] > 0 ? vb::Round(sum[e] / count[e], 0) : 0;
        *sens[e] = avg > 0 ? Value(avg) : Value(notComputable);
    }

    for (long i = 1; i <= s.nFiles; ++i)
        for (int c = mst::ppmU; c <= mst::ppmPb; ++c) s.mstMatrix(c, i) = Value(notComputable);
    for (long i = 1; i <= s.nFiles; ++i) {
        if (!isStandard(s, i)) continue;
        for (int e = 0; e < 3; ++e) {
            if (*sens[e] == Value(notComputable)) continue;
            const double cps = cellNumber(s, column[e], i);
            s.mstMatrix(mst::ppmU + e, i) = vb::Round(checked::div(cps, sens[e]->number()), 0);
        }
    }
}

}  // namespace

int firstSampleRow(const Store& s) {
    // A sequence of standards only stays on its last row rather than running past the record.
    for (long i = 1; i <= s.nFiles; ++i)
        if (!isStandard(s, i)) return static_cast<int>(i);
    return s.nFiles;
}

bool sequenceHasSample(const Store& s) {
    for (long i = 1; i <= s.nFiles; ++i)
        if (!isStandard(s, i)) return true;
    return false;
}

bool restateStandardRows(Store& s, const std::vector<int>& rows) {
    const AgesArea ages = s;
    const Value kept[] = {s.refErr68, s.refErr75, s.refErr82, s.refErr76};
    bool done = true;
    try {
        referenceErrorsOfFit(s);
        const int rse204Col = rse204Column(s);
        for (int r : rows) correctRow(s, r, rse204Col);
    } catch (const RunTimeError&) {
        done = false;
    }
    static_cast<AgesArea&>(s) = ages;
    s.refErr68 = kept[0];
    s.refErr75 = kept[1];
    s.refErr82 = kept[2];
    s.refErr76 = kept[3];
    return done;
}

bool refuseClosedRecord(const Store& s, platform::Platform& platform) {
    if (!mst::recordClosed(s, s)) return false;
    platform.msgBox(
        "The correction cannot be applied: its master file was closed when a folder was listed "
        "for a new master file. Open the master file again to correct it.",
        s.programTitle, platform::Icon::Exclamation);
    return true;
}

CalculateOutcome A_5_CALCULATE(Store& s, platform::Platform& platform) {
    if (s.mstPhase == 3) return CalculateOutcome::unchangeable;
    if (refuseClosedRecord(s, platform)) return CalculateOutcome::refused;
    // The ages are given as the record's units name them, like every row saved into it.
    if (const auto conflicts = mst::rowSettingConflicts(s); !conflicts.empty()) {
        platform.msgBox(
            mst::conflictMessage(
                "The drift corrected values are not calculated: these settings differ from those "
                "that the master file's column titles and units name. Set them back as listed "
                "(the errors of ages in 'Preferences for Export', the others in the defaults "
                "window).",
                conflicts),
            s.programTitle, platform::Icon::Exclamation);
        return CalculateOutcome::refused;
    }
    if (const std::string older = files::olderMeaningCorrectionRefusal(
            s, s, "The drift corrected values are not calculated");
        !older.empty()) {
        platform.msgBox(older, s.programTitle, platform::Icon::Exclamation);
        return CalculateOutcome::refused;
    }
    // The table may have changed since the factors were accepted.
    if (refuseWithoutNominal(s, platform, correctedRatios(s),
                             "The drift corrected values are not calculated", "press \"Recalc\""))
        return CalculateOutcome::refused;
    try {
        mst::holdBeforeCorrection(s, s, s);
        s.nFilesDone = s.nStdDone;
        s.fileListMode = 1;
        // Every ratio's method, 207Pb/206Pb included, set apart so that the exports' title
        // reads them one by one.
        s.driftMethodText.clear();
        for (int k = 0; k <= 3; ++k) {
            if (s.corrShort(k).empty()) continue;
            if (!s.driftMethodText.empty()) s.driftMethodText += ";  ";
            s.driftMethodText += s.corrShort(k);
        }
        const int rse204Col = rse204Column(s);
        for (long i = 1; i <= s.nFiles; ++i)
            if (isStandard(s, i) && !isRejected(s, i)) correctRow(s, i, rse204Col);
        sensitivities(s);
        // The row pointer stays on the row the time-selection window shows until the correction
        // is saved: a row saved meanwhile is the row on screen.
        return CalculateOutcome::done;
    } catch (const RunTimeError&) {
        platform.msgBox(
            "Error occurred while calculating the drift corrected values (ERR_05).\r\rProbably you "
            "have not performed all interpolations (there are still red warning lines). Do all "
            "necessary interpolations and then modify the conditions.",
            s.programTitle, platform::Icon::Exclamation);
        return CalculateOutcome::failed;
    }
}

std::string sensitivityCaption(const Value& sens, const std::string& prefix) {
    if (sens.isNumber() && sens.number() > 0) return prefix + vb::generalNumber(sens.number());
    return notComputable;
}

}  // namespace zelkor::drift
