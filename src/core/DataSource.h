#pragma once

// What a row of a master record rests on: the data file its results were computed from (told
// apart from any other file of the same name by its size and a hash of its bytes, and from a copy
// that only stores the same figures otherwise by a hash of what it reads to), the import layout it
// was read with and the number of slices merged into one. A row read again otherwise would not
// agree with the rows beside it, so the record keeps this beside each row it holds.

#include <climits>
#include <string>

namespace zelkor {

struct DataSource {
    std::string path;      // the file read, as the analysis in memory names it (not recorded)
    std::string file;      // its name in the sequence's folder
    long long bytes = -1;  // -1: not known
    std::string hash;      // contentHash of its bytes; empty: not known
    // A hash of the names, slices and times the layout reads from the file; empty: not known
    // (records written before kept only the bytes).
    std::string figures;
    // The layout settings the reader took: "csv", "txt", "xl", "user csv" or "user txt" (the
    // user's comma- or tab-separated extension), and their four numbers.
    std::string layout;
    long namesLine = 0, dataLine = 0, firstColumn = 0, timeColumn = 0;
    int integration = 1;  // slices merged into one when the file was read

    bool known() const { return !layout.empty(); }
};

// What a reader took from a data file, kept beside the analysis in memory until a row saved from
// it records the hashes of both: hashing them at every read would cost a fifth of the read, and
// most reads (browsing, single files, Customize Import) are never saved.
struct ReadContent {
    std::string bytes;    // the file's bytes as read
    std::string figures;  // the names, slices and times read, packed as their hash takes them
};

// The bounds of what a master record keeps of a source, one rule for its writer and its reader:
// every reading the settings can make fits (a user layout may hold a negative time column, which
// reads as none), so no source is written that the next opening would drop.
namespace sourceBounds {
constexpr long long maxBytes = 1LL << 50;
constexpr long long minLayoutNumber = INT_MIN, maxLayoutNumber = INT_MAX;
constexpr long long minIntegration = 1, maxIntegration = 5;
}  // namespace sourceBounds

inline bool recordable(const DataSource& d) {
    auto inLayout = [](long v) {
        return v >= sourceBounds::minLayoutNumber && v <= sourceBounds::maxLayoutNumber;
    };
    return d.known() && !d.file.empty() && d.bytes >= -1 && d.bytes <= sourceBounds::maxBytes &&
           inLayout(d.namesLine) && inLayout(d.dataLine) && inLayout(d.firstColumn) &&
           inLayout(d.timeColumn) && d.integration >= sourceBounds::minIntegration &&
           d.integration <= sourceBounds::maxIntegration;
}

}  // namespace zelkor
