#pragma once

// What a row of a master record rests on: the data file its results were computed from (told
// apart from any other file of the same name by its size and a hash of its bytes), the import
// layout it was read with and the number of slices merged into one. A row read again otherwise
// would not agree with the rows beside it, so the record keeps this beside each row it holds.

#include <string>

namespace zelkor {

struct DataSource {
    std::string path;      // the file read, as the analysis in memory names it (not recorded)
    std::string file;      // its name in the sequence's folder
    long long bytes = -1;  // -1: not known
    std::string hash;      // contentHash of its bytes; empty: not known
    // The layout settings the reader took: "csv", "txt", "xl", "user csv" or "user txt" (the
    // user's comma- or tab-separated extension), and their four numbers.
    std::string layout;
    long namesLine = 0, dataLine = 0, firstColumn = 0, timeColumn = 0;
    int integration = 1;  // slices merged into one when the file was read

    bool known() const { return !layout.empty(); }
};

}  // namespace zelkor
