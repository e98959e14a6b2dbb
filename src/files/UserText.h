#pragma once

// User texts (remarks, comments, names, labels) end up in the program's line- and item-based files.
// A TAB, a line break or a double quote inside such a text would split a cell, a line or a quoted
// item, so those characters are replaced whenever a text is stored into a record or a settings
// file: TAB, CR and LF by a blank, a double quote by an apostrophe.

#include <string>
#include <string_view>

#include "runtime/VbText.h"

namespace zelkor::files {

inline std::string cleanUserText(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
        else if (c == '"')
            c = '\'';
    }
    return text;
}

inline bool needsCleaning(std::string_view text) {
    return text.find_first_of("\t\r\n\"") != std::string_view::npos;
}

// A name (of a data file) that the program's files hold and give back unchanged: every character
// has a cp1252 code, and none of them would be cleaned. A file of the sequence is opened again by
// the name its master file holds, so a name that comes back altered loses the file.
inline bool storesUnchanged(std::string_view name) {
    return !needsCleaning(name) && vb::cp1252Misfit(name) == std::string_view::npos;
}

}  // namespace zelkor::files
