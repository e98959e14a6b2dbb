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

// Whether a cell that states how times are given gives them as the time head `head` does:
// written as it, or both state the same unit the program reads; a unit stated with a figure
// ("[10^-3 s]") is not taken for the unit word beside it, also under a time head that states no
// unit ("Time"): read as that head's, block 2's milliseconds would be seconds. Where either
// states no unit otherwise, each is taken in the unit it is read in, as it always was.
bool timeAlike(const std::string& cell, const std::string& head) {
    if (cell == head) return true;
    const StatedTimeUnit stated = statedTimeUnit(cell), headStated = statedTimeUnit(head);
    if (stated.kind == StatedTimeUnit::Unreadable) return false;
    if (stated.kind == StatedTimeUnit::None || headStated.kind == StatedTimeUnit::None)
        return otherTimeUnit(cell) == otherTimeUnit(head);
    return headStated.kind != StatedTimeUnit::Unreadable && stated.unit == headStated.unit;
}

// How a head in the time column that names what the time head `head` names gives its times
// otherwise; empty where it gives them alike (timeAlike).
std::string timeOtherwise(std::size_t k, const std::string& cell, const std::string& head) {
    if (timeAlike(cell, head)) return {};
    return "it gives the time in column " + std::to_string(k) + " as " + quotedHead(cell) + ", " +
           unitWords(cell) + ", where the line of analyte names has " + quotedHead(head) + ", " +
           unitWords(head);
}

// Whether a note that states a unit of time (statedNoteUnit) gives the times as the time head
// `head` does: the same unit the program reads, or seconds where the head states none.
bool noteAlike(const StatedTimeUnit& stated, const std::string& head) {
    if (stated.kind != StatedTimeUnit::Read) return false;
    const StatedTimeUnit headStated = statedTimeUnit(head);
    if (headStated.kind == StatedTimeUnit::None) return stated.unit == otherTimeUnit(head);
    return headStated.kind == StatedTimeUnit::Read && stated.unit == headStated.unit;
}

// What a line of one name at most between the blocks states of the times' unit otherwise than
// the time head `head` of column `time` gives it, in whatever cell: as a time head in another
// unit ("#Time [ms]"), or in words of its own ("Time in ms", "Zeit [ms]", "t [ms]", "# ms"). The
// slices after it would be read in the head's unit. A span of time states its unit too ("pause 2
// min" minutes, "warm-up 20 s" seconds): whether it also gives the times after it cannot be told,
// so only a span in the head's unit reads as a note. Where a figure scales the unit ("Zeit [10^-3
// s]") or two units stand together, the unit is one the program cannot read, and the line is
// refused as well. Empty where it states no unit, or the head's. `note`: the line is no time head,
// only words that state a unit.
std::string unitOtherwise(const std::vector<std::string>& cells,
                          const std::vector<std::string>& heads, std::size_t time, bool& note) {
    if (time == 0 || time > heads.size()) return {};
    const std::string& head = heads[time - 1];
    for (const std::string& cell : cells) {
        if (cell.empty() || isotopeSpelledBy(cell) != nullptr ||
            std::find(heads.begin(), heads.end(), cell) != heads.end())
            continue;
        if (namesTimeOf(cell, head)) {
            if (statedTimeUnit(cell).kind == StatedTimeUnit::None) continue;
            if (std::string otherwise = timeOtherwise(time, cell, head); !otherwise.empty())
                return otherwise;
            continue;
        }
        const StatedTimeUnit stated = statedNoteUnit(cell);
        if (stated.kind == StatedTimeUnit::None || noteAlike(stated, head)) continue;
        note = true;
        const std::string where = ", where the line of analyte names has " + quotedHead(head) +
                                  " in column " + std::to_string(time) + ", " + unitWords(head);
        if (stated.kind == StatedTimeUnit::Unreadable)
            return "its words " + quotedHead(cell) +
                   " state a unit of time scaled by a figure or beside another unit, in a form "
                   "the program does not read" +
                   where;
        return "its words " + quotedHead(cell) + " state a unit of time, " +
               (stated.unit.empty() ? std::string("seconds") : stated.unit) + where;
    }
    return {};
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
    // One name beside words that name nothing is a note ("# U238, retuned", "# time"), whatever
    // column it stands in, unless it states another unit for the times after it than the first
    // time head's, in whatever words ("#Time [ms]", "Zeit [ms]"): read under the first head's,
    // they would be taken in that one.
    if (named <= 1) {
        out.otherwise = unitOtherwise(cells, heads, time, out.unitNote);
        out.names = out.timeUnit = !out.otherwise.empty();
        out.note = named == 1 && !out.names;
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
