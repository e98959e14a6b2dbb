#include "import/IsotopeRecognition.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/IsotopeNames.h"
#include "core/Store.h"
#include "runtime/Checked.h"
#include "runtime/HeadNames.h"
#include "runtime/RunTimeError.h"

namespace zelkor::import {

namespace {

// What recognition gives the columns of one table, found before anything in the store changes.
struct Roles {
    int idxHg198 = 0, idxHg199 = 0, idxHg200 = 0, idxHg201 = 0, idxHg202 = 0;
    int idxPb204 = 0, idxPb206 = 0, idxPb207 = 0, idxPb208 = 0;
    int idxTh232 = 0, idxU235 = 0, idxU238 = 0;
    int idxHgRef = 0, massHgRef = 0;
    std::array<int, 16> dispIso{};              // positions 1 to 15
    std::array<std::string, 16> dispIsoName{};  // positions 1 to 15
    std::array<Value, 16> aliasPending{};       // user slots 9 to 15
};

using ColumnRef = int Roles::*;

// The isotope columns of the roles and of the analysis, in one list for taking them over.
constexpr std::array<std::pair<ColumnRef, int AnalysisArea::*>, 14> storedColumns = {{
    {&Roles::idxHg198, &AnalysisArea::idxHg198},
    {&Roles::idxHg199, &AnalysisArea::idxHg199},
    {&Roles::idxHg200, &AnalysisArea::idxHg200},
    {&Roles::idxHg201, &AnalysisArea::idxHg201},
    {&Roles::idxHg202, &AnalysisArea::idxHg202},
    {&Roles::idxPb204, &AnalysisArea::idxPb204},
    {&Roles::idxPb206, &AnalysisArea::idxPb206},
    {&Roles::idxPb207, &AnalysisArea::idxPb207},
    {&Roles::idxPb208, &AnalysisArea::idxPb208},
    {&Roles::idxTh232, &AnalysisArea::idxTh232},
    {&Roles::idxU235, &AnalysisArea::idxU235},
    {&Roles::idxU238, &AnalysisArea::idxU238},
    {&Roles::idxHgRef, &AnalysisArea::idxHgRef},
    {&Roles::massHgRef, &AnalysisArea::massHgRef},
}};

// One isotope the reduction needs: its column variable, the analyte slot of the settings that
// carries the user's head and dwell time, and the nine accepted spellings of its name.
struct Isotope {
    ColumnRef column;
    long slot;
    const char* label;  // "206Pb"
    std::array<std::string, 9> names;
};

Isotope isotope(ColumnRef column, int slot) {
    const KnownIsotope& known = *isotopeOfSlot(slot);
    return {column, slot, known.label, isotopeHeads(known)};
}

// Mercury and lead, in the order the columns are tested (laser U-Pb edition).
const std::array<Isotope, 9>& mercuryAndLead() {
    static const std::array<Isotope, 9> list = {
        isotope(&Roles::idxHg198, 8),  isotope(&Roles::idxHg199, 16), isotope(&Roles::idxHg200, 17),
        isotope(&Roles::idxHg201, 18), isotope(&Roles::idxHg202, 19), isotope(&Roles::idxPb204, 7),
        isotope(&Roles::idxPb206, 6),  isotope(&Roles::idxPb207, 5),  isotope(&Roles::idxPb208, 4),
    };
    return list;
}

// Thorium and uranium, tested in every edition.
const std::array<Isotope, 3>& thoriumAndUranium() {
    static const std::array<Isotope, 3> list = {
        isotope(&Roles::idxTh232, 3),
        isotope(&Roles::idxU235, 2),
        isotope(&Roles::idxU238, 1),
    };
    return list;
}

// The solution edition measures other nuclides in the mercury and lead roles, by exact heads only.
struct SolutionRole {
    ColumnRef column;
    const char* head;
};
constexpr std::array<SolutionRole, 5> solutionRoles = {{
    {&Roles::idxHg202, "Zr96"},
    {&Roles::idxPb204, "Ca43"},
    {&Roles::idxPb206, "U233"},
    {&Roles::idxPb207, "Sm147"},
    {&Roles::idxPb208, "Th230"},
}};

// A head the user gave in the settings names the same column whatever blanks stand around it.
bool userHead(const Value& name, const std::string& head) {
    return name.isText() ? vb::sameHead(name.text(), head) : name.equals(head);
}

bool matches(const SettingsArea& settings, const Isotope& iso, const std::string& head) {
    for (const std::string& name : iso.names)
        if (head == name) return true;
    return userHead(settings.analyteNameInFile(iso.slot), head);
}

// The isotopes whose counts are divided by their dwell times, with their slots.
struct DwellSlot {
    ColumnRef column;
    long slot;
};
constexpr std::array<DwellSlot, 12> dwellSlots = {{
    {&Roles::idxU238, 1},
    {&Roles::idxU235, 2},
    {&Roles::idxTh232, 3},
    {&Roles::idxPb208, 4},
    {&Roles::idxPb207, 5},
    {&Roles::idxPb206, 6},
    {&Roles::idxPb204, 7},
    {&Roles::idxHg198, 8},
    {&Roles::idxHg199, 16},
    {&Roles::idxHg200, 17},
    {&Roles::idxHg201, 18},
    {&Roles::idxHg202, 19},
}};

// Display positions 1 to 7 and their labels.
struct Display {
    ColumnRef column;
    const char* label;
};
constexpr std::array<Display, 7> displays = {{
    {&Roles::idxU238, "238U"},
    {&Roles::idxU235, "235U"},
    {&Roles::idxTh232, "232Th"},
    {&Roles::idxPb208, "208Pb"},
    {&Roles::idxPb207, "207Pb"},
    {&Roles::idxPb206, "206Pb"},
    {&Roles::idxPb204, "204Pb"},
}};

void recognizeColumns(const ProgramArea& prog, const SettingsArea& settings,
                      const std::vector<std::string>& names, Roles& r) {
    const bool laserEdition = prog.edition != 4;
    for (std::size_t col = 0; col < names.size(); ++col) {
        const int j = static_cast<int>(col) + 1;
        const std::string& head = names[col];
        if (head.empty()) continue;
        if (laserEdition) {
            for (const Isotope& iso : mercuryAndLead())
                if (matches(settings, iso, head)) r.*iso.column = j;
        } else {
            for (const SolutionRole& role : solutionRoles)
                if (head == role.head) r.*role.column = j;
        }
        for (const Isotope& iso : thoriumAndUranium())
            if (matches(settings, iso, head)) r.*iso.column = j;

        // The user's further analytes fill positions 9 to 15 in the order of their columns; a
        // slot is used up once it has found its column.
        for (std::size_t p = 9; p <= 15; ++p) {
            if (r.dispIso[p] != 0) continue;
            for (std::size_t slot = 9; slot <= 15; ++slot) {
                if (userHead(r.aliasPending[slot], head)) {
                    r.dispIso[p] = j;
                    r.dispIsoName[p] = settings.analyteAbbr(static_cast<long>(slot)).toText();
                    r.aliasPending[slot] = std::string();
                    break;
                }
            }
        }
    }
}

// The heaviest mercury isotope present measures the 204Hg interference, unless the user fixed one
// for the following files.
void chooseMercuryReference(const AnalysisArea& analysis, Roles& r) {
    r.idxHgRef = analysis.idxHgRef;
    r.massHgRef = analysis.massHgRef;
    if (analysis.hgIsoFixed != 0) return;
    r.idxHgRef = 0;
    r.massHgRef = 0;
    const std::array<std::pair<ColumnRef, int>, 5> mercury = {{{&Roles::idxHg198, 198},
                                                               {&Roles::idxHg199, 199},
                                                               {&Roles::idxHg200, 200},
                                                               {&Roles::idxHg201, 201},
                                                               {&Roles::idxHg202, 202}}};
    for (const auto& [column, mass] : mercury) {
        if (r.*column > 0) {
            r.massHgRef = mass;
            r.idxHgRef = r.*column;
        }
    }
}

Roles findRoles(const ProgramArea& prog, const SettingsArea& settings, const AnalysisArea& analysis,
                const std::vector<std::string>& names) {
    Roles r;
    for (std::size_t p = 9; p <= 15; ++p) {
        r.dispIso[p] = analysis.dispIso(static_cast<long>(p));
        r.dispIsoName[p] = analysis.dispIsoName(static_cast<long>(p));
        r.aliasPending[p] = settings.analyteNameInFile(static_cast<long>(p));
    }
    recognizeColumns(prog, settings, names, r);
    chooseMercuryReference(analysis, r);
    for (std::size_t p = 0; p < displays.size(); ++p) {
        const int column = r.*displays[p].column;
        if (column > 0) {
            r.dispIsoName[p + 1] = displays[p].label;
            r.dispIso[p + 1] = column;
        } else {
            r.dispIsoName[p + 1] = analysis.dispIsoName(static_cast<long>(p) + 1);
            r.dispIso[p + 1] = 0;
        }
    }
    return r;
}

// Counts per slice become count rates. Only the columns the data hold are divided: a zero dwell
// time of an isotope the file does not measure is no error.
void countsToCountRates(const SettingsArea& settings, const Roles& r, AnalysisTable& t) {
    if (!settings.setCPS.equals(1.0)) return;
    for (const DwellSlot& d : dwellSlots) {
        const int c = r.*d.column;
        if (c <= 0) continue;
        const double dwell = settings.dwellTime(d.slot).toDouble();
        for (std::vector<double>& slice : t.slices) {
            double& cell = slice[static_cast<std::size_t>(c) - 1];
            cell = checked::div(cell, dwell);
        }
    }
}

// The mean of F consecutive values; a sum beyond the double range stops the read.
double meanOf(const double* first, std::size_t f) {
    double sum = 0.0;
    for (std::size_t k = 0; k < f; ++k) sum = checked::finite(sum + first[k]);
    return checked::div(sum, static_cast<double>(f));
}

// Runs of F consecutive slices become one slice holding their mean, at the mean time of the run;
// an incomplete run at the end is dropped.
void mergeSlices(const SettingsArea& settings, AnalysisTable& t) {
    std::size_t f = 0;
    for (std::size_t candidate = 2; candidate <= 5; ++candidate)
        if (settings.setFusion.equals(static_cast<double>(candidate))) f = candidate;
    if (f == 0) return;
    const std::size_t merged = t.slices.size() / f;
    const std::size_t width = t.names.size();
    std::vector<double> run(f);
    for (std::size_t i = 0; i < merged; ++i) {
        for (std::size_t j = 0; j < width; ++j) {
            for (std::size_t k = 0; k < f; ++k) run[k] = t.slices[f * i + k][j];
            t.slices[i][j] = meanOf(run.data(), f);
        }
        if (!t.times.empty()) t.times[i] = meanOf(&t.times[f * i], f);
    }
    t.slices.resize(merged);
    if (!t.times.empty()) t.times.resize(merged);
}

// The analyte a second column would take from the first, described for the user; empty when every
// isotope has one column at most.
std::string isotopeNamedTwice(const ProgramArea& prog, const SettingsArea& settings,
                              const AnalysisTable& t) {
    std::map<std::string, std::size_t> firstColumnOf;
    auto column = [&](std::size_t col) {
        return "column " + std::to_string(static_cast<std::size_t>(t.firstColumn) + col) + " (\"" +
               t.names[col] + "\")";
    };
    std::string found;
    auto take = [&](const std::string& isotope, std::size_t col) {
        const auto [at, fresh] = firstColumnOf.emplace(isotope, col);
        if (fresh || !found.empty()) return;
        found = "The analyte " + isotope + " is named twice: in " + column(at->second) +
                " and in " + column(col) +
                ". Only one column may hold it; remove or rename the other one.";
    };
    const bool laserEdition = prog.edition != 4;
    for (std::size_t col = 0; col < t.names.size() && found.empty(); ++col) {
        const std::string& head = t.names[col];
        if (head.empty()) continue;
        if (laserEdition) {
            for (const Isotope& iso : mercuryAndLead())
                if (matches(settings, iso, head)) take(std::string(iso.label), col);
        } else {
            for (const SolutionRole& role : solutionRoles)
                if (head == role.head) take(role.head, col);
        }
        for (const Isotope& iso : thoriumAndUranium())
            if (matches(settings, iso, head)) take(std::string(iso.label), col);
    }
    return found;
}

// Everything that can fail, on the table alone.
Roles recognizeTable(const ProgramArea& prog, const SettingsArea& settings,
                     const AnalysisArea& analysis, AnalysisTable& t) {
    Roles r = findRoles(prog, settings, analysis, t.names);
    countsToCountRates(settings, r, t);
    mergeSlices(settings, t);
    return r;
}

// Takes a recognised table into the analysis, and the isotopes' labels into the settings;
// nothing here fails.
void store(SettingsArea& settings, AnalysisArea& analysis, const Roles& r, const AnalysisTable& t) {
    for (const auto& [role, column] : storedColumns) analysis.*column = r.*role;
    for (std::size_t p = 1; p <= 15; ++p) {
        analysis.dispIso(static_cast<long>(p)) = r.dispIso[p];
        analysis.dispIsoName(static_cast<long>(p)) = r.dispIsoName[p];
    }
    for (std::size_t slot = 9; slot <= 15; ++slot)
        analysis.aliasPending(static_cast<long>(slot)) = r.aliasPending[slot];
    for (std::size_t p = 0; p < displays.size(); ++p)
        settings.analyteAbbr(static_cast<long>(p) + 1) = displays[p].label;

    analysis.nAnalytes = static_cast<int>(t.names.size());
    for (std::size_t j = 0; j < t.names.size(); ++j)
        analysis.analyteName(static_cast<long>(j) + 1) = t.names[j];
    analysis.nSlices = static_cast<int>(t.slices.size());
    analysis.rawSignal.reserve(analysis.nSlices);
    for (std::size_t i = 0; i < t.slices.size(); ++i)
        for (std::size_t j = 0; j < t.names.size(); ++j)
            analysis.rawSignal(static_cast<long>(i) + 1, static_cast<long>(j) + 1) = t.slices[i][j];
    for (std::size_t i = 0; i < t.times.size(); ++i)
        analysis.sliceTime(static_cast<long>(i) + 1) = t.times[i];
}

}  // namespace

std::string tableRefusal(const ProgramArea& prog, const SettingsArea& settings,
                         const AnalysisTable& t) {
    return isotopeNamedTwice(prog, settings, t);
}

void takeAnalysis(Store& s, AnalysisTable t) {
    if (t.names.size() > maxAnalysisColumns || t.slices.size() > maxAnalysisSlices ||
        (!t.times.empty() && t.times.size() != t.slices.size()))
        throw RunTimeError(RunTimeCode::SubscriptOutOfRange);
    // A slice shorter than the heads leaves its further cells as the arrays hold them.
    for (std::size_t i = 0; i < t.slices.size(); ++i) {
        std::vector<double>& slice = t.slices[i];
        slice.resize(std::min(slice.size(), t.names.size()));
        for (std::size_t j = slice.size(); j < t.names.size(); ++j)
            slice.push_back(s.rawSignal(static_cast<long>(i) + 1, static_cast<long>(j) + 1));
    }
    const Roles r = recognizeTable(s, s, s, t);
    // Fewer slices than one merged run leave nothing to reduce.
    if (t.slices.empty()) throw RunTimeError(RunTimeCode::InvalidCall, "no slice");
    Split_Isotope_Names(s);
    s.hasTime = t.times.empty() ? 0 : 1;
    s.timeHead = t.times.empty() ? std::string() : t.timeHead;
    store(s, s, r, t);
}

void Split_Isotope_Names(SelectionArea& sel) {
    sel.beamStart = 0;
}

ConcentrationIsotopes concentrationIsotopes(const ProgramArea& prog, const SettingsArea& settings,
                                            const std::vector<std::string>& names) {
    Roles r;
    recognizeColumns(prog, settings, names, r);
    return {r.idxU238, r.idxTh232, r.idxPb206};
}

int lead204Of(const ProgramArea& prog, const SettingsArea& settings,
              const std::vector<std::string>& names) {
    Roles r;
    recognizeColumns(prog, settings, names, r);
    return r.idxPb204;
}

void mapUserRatios(const SettingsArea& settings, AnalysisArea& analysis) {
    for (int k = 0; k <= 9; ++k) {
        const std::string name = settings.ratioName(k).toText();
        analysis.ratioAnalyteIndex(k) = 0;
        if (name.empty()) continue;
        for (int j = 1; j <= analysis.nAnalytes; ++j)
            if (vb::sameHead(analysis.analyteName(j), name)) analysis.ratioAnalyteIndex(k) = j;
    }
}

void Recognize_Isotopes(const ProgramArea& prog, SettingsArea& settings, AnalysisArea& analysis) {
    AnalysisTable t;
    const long width = std::clamp(analysis.nAnalytes, 0, static_cast<int>(maxAnalysisColumns));
    const long slices = std::clamp(analysis.nSlices, 0, static_cast<int>(maxAnalysisSlices));
    for (long j = 1; j <= width; ++j) t.names.push_back(analysis.analyteName(j));
    for (long i = 1; i <= slices; ++i) {
        std::vector<double>& slice = t.slices.emplace_back();
        for (long j = 1; j <= width; ++j) slice.push_back(analysis.rawSignal(i, j));
        if (analysis.hasTime == 1) t.times.push_back(analysis.sliceTime(i).toDouble());
    }
    const Roles r = recognizeTable(prog, settings, analysis, t);
    store(settings, analysis, r, t);
}

}  // namespace zelkor::import
