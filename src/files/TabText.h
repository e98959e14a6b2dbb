#pragma once

// Cutting a line of a record or data file into its cells.

#include <string_view>
#include <vector>

namespace zelkor::files {

// Cuts a line at every separator: the text before the first one is cell 0, a separator at the end
// makes an empty last cell, and an empty line is one empty cell. No quoting, no trimming.
inline void splitFields(std::string_view line, char sep, std::vector<std::string_view>& cells) {
    cells.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(sep, start);
        if (end == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return;
        }
        cells.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

// The cells of a line of a tab-separated record file.
inline void splitTabs(std::string_view line, std::vector<std::string_view>& cells) {
    splitFields(line, '\t', cells);
}

}  // namespace zelkor::files
