#pragma once

// The isotopes the program knows by themselves, the analyte slot of the settings that carries
// each, and the ways of naming one. A data file's head names an isotope in one of nine spellings
// ("Pb206", "206-Pb", "Pb206(MR)" ...); a default file labels an isotope's slot, and a label in any
// of those spellings names that isotope too. Both read them from here, so that the settings never
// refuse as another isotope what a data file's head is taken as.

#include <array>
#include <string>
#include <string_view>

namespace zelkor {

struct KnownIsotope {
    int slot;                  // the analyte slot of the settings: its head, label and dwell time
    std::string_view element;  // "Pb"
    std::string_view mass;     // "206"
    const char* label;         // the program's own name of it: "206Pb"
};

// In slot order: 238U, 235U, 232Th, 208Pb, 207Pb, 206Pb, 204Pb, 198Hg, 199Hg to 202Hg.
inline constexpr std::array<KnownIsotope, 12> knownIsotopes = {{
    {1, "U", "238", "238U"},
    {2, "U", "235", "235U"},
    {3, "Th", "232", "232Th"},
    {4, "Pb", "208", "208Pb"},
    {5, "Pb", "207", "207Pb"},
    {6, "Pb", "206", "206Pb"},
    {7, "Pb", "204", "204Pb"},
    {8, "Hg", "198", "198Hg"},
    {16, "Hg", "199", "199Hg"},
    {17, "Hg", "200", "200Hg"},
    {18, "Hg", "201", "201Hg"},
    {19, "Hg", "202", "202Hg"},
}};

// The isotope whose slot is `slot`; nullptr for the user analytes' slots 9 to 15 and slot 20.
const KnownIsotope* isotopeOfSlot(int slot);

// The nine heads by which a data file names the isotope, exactly as written there: with element E
// and mass M, EM, E-M, E M, ME, M-E, M E, EM(LR), EM(MR) and EM(HR).
std::array<std::string, 9> isotopeHeads(const KnownIsotope& iso);

// The known isotope whose heads `head` spells in any case of letters ("206Pb", "pb-206"; blanks
// around it do not count), nullptr when it spells none. A mass number alone is no head: it is a
// number.
const KnownIsotope* isotopeSpelledBy(std::string_view head);

// Whether a label names the isotope: one of its heads in any case of letters, or its mass number
// alone (the import window calls 204Pb "204"); blanks around it do not count. Every mass is that
// of one known isotope only, so a label names one of them at most.
bool labelNamesIsotope(std::string_view label, const KnownIsotope& iso);

// The known isotope a label names, nullptr when it names none.
const KnownIsotope* isotopeNamedBy(std::string_view label);

}  // namespace zelkor
