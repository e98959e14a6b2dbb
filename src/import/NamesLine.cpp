#include "import/NamesLine.h"

#include <algorithm>

#include "core/IsotopeNames.h"
#include "import/TimeUnit.h"
#include "runtime/HeadNames.h"
#include "runtime/VbText.h"

namespace zelkor::import {

namespace {

bool numberCell(const std::string& cell) {
    double v = 0.0;
    return vb::wholeNumber(cell, v);
}

// Whether a cell names the analyte column under `head`: the same head, or the same isotope in
// another spelling.
bool sameAnalyte(const std::string& cell, const std::string& head) {
    if (cell == head) return true;
    const KnownIsotope* iso = isotopeSpelledBy(cell);
    return iso != nullptr && iso == isotopeSpelledBy(head);
}

std::string quotedHead(const std::string& head) {
    return "\"" + head + "\"";
}

std::string unitWords(const std::string& head) {
    if (statedTimeUnit(head).kind == StatedTimeUnit::Unreadable)
        return "in a unit the program does not read";
    const std::string unit = otherTimeUnit(head);
    return unit.empty() ? "read as seconds" : "in " + unit;
}

// How a head in the time column that names what the time head `head` names gives its times
// otherwise; empty where it gives them alike. Alike only where it is written as `head`, or where
// both state the same unit the program reads; a unit stated with a figure ("[10^-3 s]") is not
// taken for the unit word beside it, also under a time head that states no unit ("Time"): read
// as that head's, block 2's milliseconds would be seconds. Where either states no unit
// otherwise, each is taken in the unit it is read in, as it always was.
std::string timeOtherwise(std::size_t k, const std::string& cell, const std::string& head) {
    if (cell == head) return {};
    const StatedTimeUnit stated = statedTimeUnit(cell), headStated = statedTimeUnit(head);
    const bool unread =
        stated.kind == StatedTimeUnit::Unreadable || headStated.kind == StatedTimeUnit::Unreadable;
    const bool either =
        stated.kind == StatedTimeUnit::None || headStated.kind == StatedTimeUnit::None;
    if (stated.kind != StatedTimeUnit::Unreadable &&
        (either ? otherTimeUnit(cell) == otherTimeUnit(head)
                : !unread && stated.unit == headStated.unit))
        return {};
    return "it gives the time in column " + std::to_string(k) + " as " + quotedHead(cell) + ", " +
           unitWords(cell) + ", where the line of analyte names has " + quotedHead(head) + ", " +
           unitWords(head);
}

std::string namedOtherwise(std::size_t k, const std::string& cell, const std::string& head) {
    const std::string column = " in column " + std::to_string(k);
    if (cell.empty())
        return "it names nothing" + column + ", where the line of analyte names has " +
               quotedHead(head);
    return "it names " + quotedHead(cell) + column + ", where the line of analyte names has " +
           (head.empty() ? std::string("no head") : quotedHead(head));
}

}  // namespace

NamesBetween namesBetween(std::vector<std::string> cells, const std::vector<std::string>& heads,
                          std::size_t first, std::size_t time) {
    NamesBetween out;
    // A "#" before the line sets it apart from the slices; the heads follow it.
    const auto lead =
        std::find_if(cells.begin(), cells.end(), [](const std::string& c) { return !c.empty(); });
    if (lead != cells.end() && lead->front() == '#')
        *lead = std::string(vb::headName(std::string_view(*lead).substr(1)));
    if (std::any_of(cells.begin(), cells.end(), numberCell)) return out;

    const std::string timeHead = time > 0 && time <= heads.size() ? heads[time - 1] : "";
    auto namesColumn = [&](std::size_t k, const std::string& cell) {
        if (cell.empty()) return false;
        if (isotopeSpelledBy(cell) != nullptr) return true;
        if (std::find(heads.begin(), heads.end(), cell) != heads.end()) return true;
        return k == time && namesTimeOf(cell, timeHead);
    };
    std::size_t named = 0;
    for (std::size_t k = 1; k <= cells.size() && named < 2; ++k)
        if (namesColumn(k, cells[k - 1])) ++named;
    if (named == 0) return out;
    // One name beside words that name nothing is a note ("# U238, retuned", "# time"), whatever
    // column it stands in, unless it is the time head stating another unit for the times after
    // it: read under the first head's, they would be taken in that one.
    if (named == 1) {
        if (time > 0 && time <= cells.size() && namesTimeOf(cells[time - 1], timeHead) &&
            statedTimeUnit(cells[time - 1]).kind != StatedTimeUnit::None)
            out.otherwise = timeOtherwise(time, cells[time - 1], timeHead);
        out.names = out.timeUnit = !out.otherwise.empty();
        out.note = !out.names;
        return out;
    }
    out.names = true;

    const std::size_t width = std::max(cells.size(), heads.size());
    for (std::size_t k = 1; k <= width; ++k) {
        if (k != time && k < first) continue;
        const std::string cell = k <= cells.size() ? cells[k - 1] : std::string();
        const std::string head = k <= heads.size() ? heads[k - 1] : std::string();
        if (k != time && sameAnalyte(cell, head)) continue;
        if (k == time && cell == head) continue;
        if (k == time && namesTimeOf(cell, head)) {
            out.otherwise = timeOtherwise(k, cell, head);
            out.timeUnit = !out.otherwise.empty();
            if (out.timeUnit) return out;
            continue;
        }
        out.otherwise = namedOtherwise(k, cell, head);
        return out;
    }
    return out;
}

}  // namespace zelkor::import
