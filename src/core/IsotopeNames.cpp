/*
 * Finds which known isotope a data file's head or a default file's label names. isotopeHeads
 * builds an isotope's nine spellings, and each lookup passes its input through vb::headName and
 * compares it with every spelling, ignoring case. The table is scanned in order and the first
 * match is returned.
 */
#include "core/IsotopeNames.h"

#include "runtime/HeadNames.h"

namespace zelkor {

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Only ASCII A to Z are folded to lower case, so "PB-206" matches "pb-206"; every other byte
    // must be equal, and strings of different lengths never match.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool spellsIsotope(std::string_view name, const KnownIsotope& iso) {
    for (const std::string& head : isotopeHeads(iso))
        if (sameLetters(name, head)) return true;
    return false;
}

}  // namespace

const KnownIsotope* isotopeOfSlot(int slot) {
    for (const KnownIsotope& iso : knownIsotopes)
        if (iso.slot == slot) return &iso;
    return nullptr;
}

std::array<std::string, 9> isotopeHeads(const KnownIsotope& iso) {
    const std::string e(iso.element), m(iso.mass);
    return {e + m,       e + "-" + m,    e + " " + m,    m + e,         m + "-" + e,
            m + " " + e, e + m + "(LR)", e + m + "(MR)", e + m + "(HR)"};
}

const KnownIsotope* isotopeSpelledBy(std::string_view head) {
    const std::string_view name = vb::headName(head);
    for (const KnownIsotope& iso : knownIsotopes)
        if (spellsIsotope(name, iso)) return &iso;
    return nullptr;
}

bool labelNamesIsotope(std::string_view label, const KnownIsotope& iso) {
    const std::string_view name = vb::headName(label);
    // A bare mass such as "206" counts here but not in isotopeSpelledBy; each mass in the table is
    // unique, so a mass matches one isotope only.
    return name == iso.mass || spellsIsotope(name, iso);
}

const KnownIsotope* isotopeNamedBy(std::string_view label) {
    for (const KnownIsotope& iso : knownIsotopes)
        if (labelNamesIsotope(label, iso)) return &iso;
    return nullptr;
}

}  // namespace zelkor
