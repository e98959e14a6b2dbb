#pragma once

// A line of analyte names between the blocks of a raw file. Exports joined block after block
// write their line of names again before each block, now and then behind "#", in other spellings
// or with another order, analyte or time unit where the blocks were measured otherwise. Such a
// line is no slice, but the slices after it are read under the heads of the file's first line of
// names: it may stand only where it names the same columns in the same places.

#include <cstddef>
#include <string>
#include <vector>

namespace zelkor::import {

struct NamesBetween {
    bool names = false;     // the line names a column: it is a line of names, not a comment
    std::string otherwise;  // where it names a column otherwise than the heads; empty: nowhere
    bool timeUnit = false;  // what it names otherwise is the unit of the times
    bool note = false;      // one name beside words that name nothing: a note, no slice
    bool unitNote = false;  // it is no time head, only words that state the times' unit otherwise
};

// How a line between slices, cut into `cells` as its heads (readHeads), stands to `heads`, the
// file's line of names. A cell names a column when it spells an isotope the program knows, is a
// head of `heads`, or stands in the time column and names what its head does (namesTimeOf); a cell
// that is a number as a whole names none, and neither does a line holding one. A line of one such
// name at most is a note, not a line of names, unless it states a unit of the times other than the
// time head's, in whatever words and cell, or one it cannot read: then it stands as a
// line of names in another unit. Of a line of two or more, only the columns read are compared:
// the time column `time` (0: none is read) and the analytes from column `first` on; there a head
// may be spelled otherwise when it names the same isotope ("206Pb" for "Pb206"), and the time head
// otherwise when both state the same unit the program reads (or either states none and both are
// read in the same).
NamesBetween namesBetween(std::vector<std::string> cells, const std::vector<std::string>& heads,
                          std::size_t first, std::size_t time);

}  // namespace zelkor::import
