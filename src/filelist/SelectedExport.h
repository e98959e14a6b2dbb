#pragma once

// The laboratory's own report table: the master columns of the selected export's list, in the
// list's order, for the rows of the chosen grouping, with the mean and standard deviation of the
// four ages of each standard kind under the age columns. Every field is followed by a TAB, the last
// of a line included; every line ends in a carriage return alone.

#include <string>

namespace zelkor {

struct Store;
}  // namespace zelkor

namespace zelkor::filelist {

// The selected export, by the column list Expo and the grouping expWhat. The title cell of the
// head line reads "Master file:"; the record itself is left as it is. Raises RunTimeError for a
// list entry that names no column 0 to 400.
std::string selectedExportText(const Store& s);

}  // namespace zelkor::filelist
