#pragma once

// Cutting a line of a tab-separated record file into its cells.

#include <string_view>
#include <vector>

namespace zelkor {

// Cuts a line at every TAB: the text before the first TAB is cell 0, a TAB at the end makes an
// empty last cell, and an empty line is one empty cell.
inline void splitTabs(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace zelkor
