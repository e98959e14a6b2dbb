#include "import/IsotopeRecognition.h"

#include <array>
#include <string>

#include "core/Store.h"
#include "runtime/Checked.h"

namespace zelkor {

namespace {

using ColumnRef = decltype(Store::idxPb206) Store::*;

// One isotope the reduction needs: its column variable, the analyte slot of the settings that
// carries the user's head and dwell time, and the nine accepted spellings of its name.
struct Isotope {
    ColumnRef column;
    long slot;
    std::array<std::string, 9> names;
};

Isotope isotope(ColumnRef column, long slot, const std::string& e, const std::string& m) {
    return {column,
            slot,
            {e + m, e + "-" + m, e + " " + m, m + e, m + "-" + e, m + " " + e, e + m + "(LR)",
             e + m + "(MR)", e + m + "(HR)"}};
}

// Mercury and lead, in the order the columns are tested (laser U-Pb edition).
const std::array<Isotope, 9>& mercuryAndLead() {
    static const std::array<Isotope, 9> list = {
        isotope(&Store::idxHg198, 8, "Hg", "198"),  isotope(&Store::idxHg199, 16, "Hg", "199"),
        isotope(&Store::idxHg200, 17, "Hg", "200"), isotope(&Store::idxHg201, 18, "Hg", "201"),
        isotope(&Store::idxHg202, 19, "Hg", "202"), isotope(&Store::idxPb204, 7, "Pb", "204"),
        isotope(&Store::idxPb206, 6, "Pb", "206"),  isotope(&Store::idxPb207, 5, "Pb", "207"),
        isotope(&Store::idxPb208, 4, "Pb", "208"),
    };
    return list;
}

// Thorium and uranium, tested in every edition.
const std::array<Isotope, 3>& thoriumAndUranium() {
    static const std::array<Isotope, 3> list = {
        isotope(&Store::idxTh232, 3, "Th", "232"),
        isotope(&Store::idxU235, 2, "U", "235"),
        isotope(&Store::idxU238, 1, "U", "238"),
    };
    return list;
}

// The solution edition measures other nuclides in the mercury and lead roles, by exact heads only.
struct SolutionRole {
    ColumnRef column;
    const char* head;
};
constexpr std::array<SolutionRole, 5> solutionRoles = {{
    {&Store::idxHg202, "Zr96"},
    {&Store::idxPb204, "Ca43"},
    {&Store::idxPb206, "U233"},
    {&Store::idxPb207, "Sm147"},
    {&Store::idxPb208, "Th230"},
}};

bool matches(const Store& s, const Isotope& iso, const std::string& head) {
    for (const std::string& name : iso.names)
        if (head == name) return true;
    return s.analyteNameInFile(iso.slot).equals(head);
}

// The isotopes whose counts are divided by their dwell times, with their slots.
struct DwellSlot {
    ColumnRef column;
    long slot;
};
constexpr std::array<DwellSlot, 12> dwellSlots = {{
    {&Store::idxU238, 1},
    {&Store::idxU235, 2},
    {&Store::idxTh232, 3},
    {&Store::idxPb208, 4},
    {&Store::idxPb207, 5},
    {&Store::idxPb206, 6},
    {&Store::idxPb204, 7},
    {&Store::idxHg198, 8},
    {&Store::idxHg199, 16},
    {&Store::idxHg200, 17},
    {&Store::idxHg201, 18},
    {&Store::idxHg202, 19},
}};

// Display positions 1 to 7 and their labels.
struct Display {
    ColumnRef column;
    const char* label;
};
constexpr std::array<Display, 7> displays = {{
    {&Store::idxU238, "238U"},
    {&Store::idxU235, "235U"},
    {&Store::idxTh232, "232Th"},
    {&Store::idxPb208, "208Pb"},
    {&Store::idxPb207, "207Pb"},
    {&Store::idxPb206, "206Pb"},
    {&Store::idxPb204, "204Pb"},
}};

void recognizeColumns(Store& s) {
    const bool laserEdition = s.edition != 4;
    for (long j = 1; j <= s.nAnalytes; ++j) {
        const std::string& head = s.analyteName(j);
        if (head.empty()) continue;
        if (laserEdition) {
            for (const Isotope& iso : mercuryAndLead())
                if (matches(s, iso, head)) s.*iso.column = j;
        } else {
            for (const SolutionRole& role : solutionRoles)
                if (head == role.head) s.*role.column = j;
        }
        for (const Isotope& iso : thoriumAndUranium())
            if (matches(s, iso, head)) s.*iso.column = j;

        // The user's further analytes fill positions 9 to 15 in the order of their columns; a
        // slot is used up once it has found its column.
        for (long p = 9; p <= 15; ++p) {
            if (s.dispIso(p) != 0) continue;
            for (long slot = 9; slot <= 15; ++slot) {
                if (s.aliasPending(slot).equals(head)) {
                    s.dispIso(p) = j;
                    s.dispIsoName(p) = s.analyteAbbr(slot).toText();
                    s.aliasPending(slot) = std::string();
                    break;
                }
            }
        }
    }
}

// The heaviest mercury isotope present measures the 204Hg interference, unless the user fixed one
// for the following files.
void chooseMercuryReference(Store& s) {
    if (s.hgIsoFixed != 0) return;
    s.idxHgRef = 0;
    s.massHgRef = 0;
    const std::array<std::pair<ColumnRef, long>, 5> mercury = {{{&Store::idxHg198, 198},
                                                                {&Store::idxHg199, 199},
                                                                {&Store::idxHg200, 200},
                                                                {&Store::idxHg201, 201},
                                                                {&Store::idxHg202, 202}}};
    for (const auto& [column, mass] : mercury) {
        if (s.*column > 0) {
            s.massHgRef = mass;
            s.idxHgRef = s.*column;
        }
    }
}

// Counts per slice become count rates. Only the columns the data hold are divided: a zero dwell
// time of an isotope the file does not measure is no error.
void countsToCountRates(Store& s) {
    if (!s.setCPS.equals(1.0)) return;
    for (long i = 1; i <= s.nSlices; ++i) {
        for (const DwellSlot& d : dwellSlots) {
            const long c = s.*d.column;
            if (c <= 0) continue;
            s.rawSignal(i, c) = checked::div(s.rawSignal(i, c), s.dwellTime(d.slot).toDouble());
        }
    }
}

// Runs of F consecutive slices become one slice holding their mean, at the mean time of the run;
// an incomplete run at the end is dropped.
void mergeSlices(Store& s) {
    long f = 0;
    for (long candidate = 2; candidate <= 5; ++candidate)
        if (s.setFusion.equals(static_cast<double>(candidate))) f = candidate;
    if (f == 0) return;
    s.nSlices = s.nSlices / f;
    for (long i = 1; i <= s.nSlices; ++i) {
        for (long j = 1; j <= s.nAnalytes; ++j) {
            double sum = 0.0;
            for (long k = f * (i - 1) + 1; k <= f * i; ++k) sum += s.rawSignal(k, j);
            s.rawSignal(i, j) = sum / static_cast<double>(f);
        }
        if (s.hasTime == 1) {
            double sum = 0.0;
            for (long k = f * (i - 1) + 1; k <= f * i; ++k) sum += s.sliceTime(k).toDouble();
            s.sliceTime(i) = sum / static_cast<double>(f);
        }
    }
}

}  // namespace

void Split_Isotope_Names(Store& s) {
    s.beamStart = 0;
}

void Recognize_Isotopes(Store& s) {
    for (const auto& iso : mercuryAndLead()) s.*iso.column = 0;
    for (const auto& iso : thoriumAndUranium()) s.*iso.column = 0;

    for (long slot = 9; slot <= 15; ++slot) s.aliasPending(slot) = s.analyteNameInFile(slot);

    recognizeColumns(s);
    chooseMercuryReference(s);

    for (std::size_t p = 0; p < displays.size(); ++p)
        s.analyteAbbr(long(p) + 1) = displays[p].label;
    for (std::size_t p = 0; p < displays.size(); ++p) {
        const long column = s.*displays[p].column;
        if (column > 0) {
            s.dispIsoName(long(p) + 1) = displays[p].label;
            s.dispIso(long(p) + 1) = column;
        } else {
            s.dispIso(long(p) + 1) = 0;
        }
    }

    countsToCountRates(s);
    mergeSlices(s);
}

}  // namespace zelkor
