#include "drift/StandardsEvaluation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "core/Numerics.h"
#include "core/Store.h"
#include "drift/DriftQuantities.h"
#include "drift/DriftRegressions.h"
#include "files/StandardsFile.h"
#include "platform/Platform.h"
#include "reduction/Ages.h"
#include "runtime/Checked.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::drift {

namespace {

const Value emptyText{std::string()};

struct RatioColumns {
    int age, err;
    VbArray<Value, limits::rows>*dev, *devErr;
};

std::string tagOf(const Store& s, StandardKind kind) {
    switch (kind) {
        case StandardKind::primary:
            return "STD";
        case StandardKind::firstSecondary:
            return s.secStd1.toText();
        default:
            return s.secStd2.toText();
    }
}

// The largest deviation of a ratio in magnitude over the rows the plot scales to.
double symmetricRange(Store& s, VbArray<Value, limits::rows>& dev, bool& any) {
    for (long p = 0; p <= s.nData; ++p) s.rangeData(p) = p <= s.nFiles ? dev(p) : emptyText;
    Find_MinMax(s);
    for (long p = 0; p <= s.nData; ++p) s.rangeData(p) = emptyText;
    any = s.rangeFirst != 0;
    return any ? std::max(s.rangeMax, std::fabs(s.rangeMin)) : 0;
}

// The number a cell holds, nothing for an empty cell or a text such as "n. c.".
std::optional<double> numeric(const Value& v) {
    if (v.isNumber()) return v.number();
    if (v.isBlank()) return std::nullopt;
    try {
        return v.toDouble();
    } catch (const RunTimeError&) {
        return std::nullopt;
    }
}

std::string figureText(const Value& v) {
    return v.toText();
}

// The nominal values of the table that the evaluation takes, each judged once: by material (from
// 1), whether its nominal ratio 206/238, 207/235, 207/206 and its age are in force.
struct NominalsTaken {
    std::vector<bool> ratio[3], age;
};
NominalsTaken nominalsTaken(const Store& s) {
    NominalsTaken taken;
    const int ratios[] = {0, 1, 3};
    for (int k = 0; k < 3; ++k)
        taken.ratio[k] = files::nominalsInForce(s, files::ratioProperty(ratios[k]));
    taken.age = files::nominalsInForce(s, files::ageProperty);
    return taken;
}

// The age of a standard's nominal ratio k (0 206/238, 1 207/235, 2 207/206) in Ma: the ratio its
// fractionation factors were formed with. Its "Age" where the table gives no such ratio. A value
// the table holds out of force is not taken.
double nominalAge(Store& s, const NominalsTaken& taken, long j, int k) {
    const auto at = static_cast<std::size_t>(j);
    const double fallback = taken.age[at] ? vb::Val(s.stdAge(j)) : 0;
    const double ratio = taken.ratio[k][at] ? vb::Val(k == 0   ? s.std68(j)
                                                      : k == 1 ? s.std75(j)
                                                               : s.std76(j))
                                            : 0;
    if (!(ratio > 0)) return fallback;
    if (k < 2) {
        const auto years = reduction::decayAge(ratio, k == 0 ? s.lambda238 : s.lambda235);
        return years && *years > 0 ? *years / 1e6 : fallback;
    }
    // The age search leaves its results in the store; they belong to the correction's rows.
    const double keepAge = s.age76Calc;
    const Value keepErr = s.age76Err;
    const bool found = Age_76(s, s, s, Value(ratio));
    const double age = s.age76Calc / 1e6;
    s.age76Calc = keepAge;
    s.age76Err = keepErr;
    return found && age > 0 ? age : fallback;
}

// The column of an age, age error or discordance (by its column among the fractionation-corrected
// ones) that states what a standard's factors took: the common-lead corrected one on a row whose
// common lead they took removed and that holds such figures (a correction saved by an earlier
// version of the program left them empty).
int ageColumn(const Store& s, int fractionationColumn, long row) {
    const bool starred = commonLeadRemoved(s, row) && !s.mstMatrix(mst::ccr68, row).isBlank();
    return starred ? fractionationColumn + (mst::ageCcr68 - mst::ageFcr68) : fractionationColumn;
}

void run(Store& s, StandardKind kind, const std::string& name, StandardsEvaluation& ev) {
    const std::string tag = tagOf(s, kind);
    RatioColumns ratios[] = {{mst::ageFcr68, mst::ageFcr68Err, &s.dev68, &s.dev68Err},
                             {mst::ageFcr75, mst::ageFcr75Err, &s.dev75, &s.dev75Err},
                             {mst::ageFcr76, mst::ageFcr76Err, &s.dev76, &s.dev76Err}};
    for (long i = 1; i <= s.nFiles; ++i)
        for (RatioColumns& r : ratios) (*r.dev)(i) = (*r.devErr)(i) = emptyText;
    Store::StandardFigures figures;
    ev.ran = true;
    if (s.nDataOK < 1) return;

    auto ofKind = [&](long i) {
        return s.mstMatrix(mst::rowType, i).toText() == tag &&
               s.mstMatrix(mst::remark, i).toText() != "rejected";
    };
    const std::string unit =
        s.mstUnits(6).size() >= 3 ? s.mstUnits(6).substr(s.mstUnits(6).size() - 3) : s.mstUnits(6);
    const double times = leadingNumber(s.setErr_times);
    double* range[] = {&ev.range68, &ev.range75, &ev.range76};
    // Each corrected age is compared with the age of the nominal ratio it was corrected to: a
    // reference material whose ages differ by ratio is not off by their difference.
    double shownAge[3] = {0, 0, 0};
    const std::vector<bool> inForce = files::materialsInForce(s);
    const NominalsTaken taken = nominalsTaken(s);
    for (int k = 0; k < 3; ++k) {
        RatioColumns& r = ratios[k];
        for (long i = 1; i <= s.nFiles; ++i) {
            if (!ofKind(i)) continue;
            const int j =
                files::standardColumn(s, inForce, s.mstMatrix(mst::rowStdName, i).toText());
            if (j == 0) continue;
            const double nominal = nominalAge(s, taken, j, k);
            if (!(nominal > 0)) continue;
            shownAge[k] = nominal;
            // An age that was not computed gives no deviation (not -100 %).
            const auto ageValue = numeric(s.mstMatrix(ageColumn(s, r.age, i), i));
            if (!ageValue) continue;
            const double age = *ageValue;
            const double stored = leadingNumber(s.mstMatrix(ageColumn(s, r.err, i), i));
            (*r.dev)(i) = (age - nominal) * 100 / nominal;
            if (unit == "[%]")
                (*r.devErr)(i) = checked::div(stored, times);
            else if (unit == "Ma]")
                (*r.devErr)(i) = checked::div(checked::div(stored, age) * 100, times);
        }
        bool any = false;
        *range[k] = symmetricRange(s, *r.dev, any);
        if (k == 0) ev.hasDeviations = any;
    }
    s.plotMargin = 0.1;
    s.plotMarginX = 0.05;
    s.markFactor = 55;
    auto ageText = [](double a) { return a > 0 ? vb::Format(a, "0.0") : std::string("?"); };
    ev.caption = (kind == StandardKind::primary ? "Primary standard:  " : "Secondary standard:  ") +
                 name + "  ( 206/238: " + ageText(shownAge[0]) +
                 ",  207/235: " + ageText(shownAge[1]) + ",  207/206: " + ageText(shownAge[2]) +
                 " Ma.)";
    if (kind != StandardKind::primary && !ev.hasDeviations) return;

    // Figures over the counted rows: of the kind, not rejected, not excluded by a click.
    std::vector<long> counted;
    for (long i = 1; i <= s.nFiles; ++i)
        if (ofKind(i) && s.driftRejFlag(i) == 0) counted.push_back(i);
    // Each figure averages the counted rows that have its value: a ratio that was not
    // interpolated (empty ages, deviations and discordances) reads "n. c." rather than ending
    // the whole evaluation.
    struct Mean {
        double sum = 0;
        int n = 0;
        void add(const std::optional<double>& v) {
            if (v) sum += *v, ++n;
        }
        Value rounded() const {
            return n == 0 ? Value(notComputable) : Value(vb::Round(sum / n, 1));
        }
    };
    Mean diff[3], disc[2], ageMean[3];
    auto absOf = [](std::optional<double> v) { return v ? std::optional(std::fabs(*v)) : v; };
    for (long i : counted) {
        for (int k = 0; k < 3; ++k) {
            diff[k].add(absOf(numeric((*ratios[k].dev)(i))));
            ageMean[k].add(numeric(s.mstMatrix(ageColumn(s, ratios[k].age, i), i)));
        }
        disc[0].add(absOf(numeric(s.mstMatrix(ageColumn(s, mst::discI, i), i))));
        disc[1].add(absOf(numeric(s.mstMatrix(ageColumn(s, mst::discII, i), i))));
    }
    if (kind == StandardKind::primary) s.aaDiffPrim = diff[0].sum;
    if (kind == StandardKind::firstSecondary) s.aaDiffSec = diff[0].sum;
    const bool none = counted.empty();
    for (int k = 0; k < 3; ++k) {
        figures.aaDiff[k] = diff[k].rounded();
        s.meanStdAge(k + 1) = ageMean[k].n == 0 ? 0 : ageMean[k].sum / ageMean[k].n;
    }
    for (int k = 0; k < 2; ++k) figures.aaDisc[k] = disc[k].rounded();

    // MSWD with one-sigma errors: the stored uncertainty over the multiplier it was stored at. A
    // row without an uncertainty cannot take part.
    for (int k = 0; k < 3; ++k) {
        double sum = 0;
        int m = 0;
        for (long i : counted) {
            const auto ageValue = numeric(s.mstMatrix(ageColumn(s, ratios[k].age, i), i));
            if (!ageValue) continue;
            const double age = *ageValue;
            double e = leadingNumber(s.mstMatrix(ageColumn(s, ratios[k].err, i), i));
            if (s.ageErrUnit == "percent") e = age * e / 100;
            if (e == 0) continue;
            sum += std::pow((age - s.meanStdAge(k + 1)) / checked::div(e, times), 2);
            ++m;
        }
        figures.mswd[k] = m < 2 ? Value(notComputable) : Value(vb::Round(sum / (m - 1), 1));
    }
    figures.name = name;
    figures.done = true;
    s.stdFigures[static_cast<int>(kind)] = figures;
    // The master header and the log's primary block carry the primary standard's figures; a
    // secondary standard's stay under its own name.
    if (kind == StandardKind::primary) {
        mst::holdBeforeCorrection(s, s, s);
        for (int k = 0; k < 3; ++k) {
            s.aaDiff(k + 1) = figures.aaDiff[k];
            s.mswd(k + 1) = figures.mswd[k];
        }
        s.aaDisc(2) = figures.aaDisc[0];
        s.aaDisc(3) = figures.aaDisc[1];
        s.mswd(4) = 0;
    }

    static const char* heads[] = {"", "206/238", "207/235", "207/206"};
    static const char* rows[] = {"", "A.A. Difference [%]", "A.A. Discordance [%]", "MSWD"};
    for (int c = 0; c < 4; ++c) ev.grid[0][c] = heads[c];
    for (int r = 1; r < 4; ++r) ev.grid[r][0] = rows[r];
    for (int c = 1; c < 4; ++c) {
        ev.grid[1][c] = figureText(figures.aaDiff[c - 1]);
        ev.grid[3][c] = figureText(figures.mswd[c - 1]);
    }
    ev.grid[2][2] = figureText(figures.aaDisc[0]);
    ev.grid[2][3] = figureText(figures.aaDisc[1]);
    ev.figuresDone = true;

    // The improvement factor compares this sum with the one of the previous evaluation.
    if (kind != StandardKind::firstSecondary || none) return;
    s.oifSumFormer = s.oifSum;
    s.oifSum = s.aaDiffPrim + s.aaDiffSec;
    if (!(s.oifSumFormer > 0)) return;
    ev.oifShown = true;
    ev.oif = vb::Round(s.oifSum / s.oifSumFormer, 2);
    ev.oifColour = ev.oif == 1  ? forms::RGB(224, 224, 224)
                   : ev.oif > 1 ? forms::RGB(255, 0, 0)
                                : forms::RGB(0, 255, 0);
}

}  // namespace

StandardsEvaluation evaluateStandards(Store& s, platform::Platform& platform, StandardKind kind,
                                      const std::string& name) {
    StandardsEvaluation ev;
    if (kind == StandardKind::firstSecondary && s.nStdTypes < 2) return ev;
    if (kind == StandardKind::secondSecondary && s.nStdTypes < 3) return ev;
    try {
        run(s, kind, name, ev);
    } catch (const RunTimeError&) {
        ev.figuresDone = false;
        ev.oifShown = false;
        if (kind == StandardKind::primary)
            platform.msgBox("Error occurred while plotting differences.", s.programTitle,
                            platform::Icon::Exclamation);
    }
    return ev;
}

}  // namespace zelkor::drift
