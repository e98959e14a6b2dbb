#pragma once

// The whole master record as one table for a spreadsheet: a legend line, the column titles, the
// units and every row with all its columns, the primary standard first, then each further
// standard, then the samples. Every field is followed by a TAB, the last of a line included; every
// line ends in a carriage return alone.

#include <string>

namespace zelkor {

struct Store;
}  // namespace zelkor

namespace zelkor::filelist {

// The full export. The title cell of the head line reads "Master file:  " and the master file's
// name; the record itself is left as it is, so that a later save does not store the title.
std::string fullExportText(const Store& s);

// The export of the solution edition: every row, the title row included, with the columns of the
// selected export's list followed by the four analyte blocks. Its head line leaves the first
// title cell empty. Raises RunTimeError for a list entry that names no column 0 to 400.
std::string utExportText(const Store& s);

}  // namespace zelkor::filelist
