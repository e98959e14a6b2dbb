#pragma once

// The name a head of a data table stands for. Spreadsheets and instrument exports pad their heads
// with blanks and put a byte-order mark before the first one; neither is part of the name, just as
// blanks around a cell are no part of its number. Every reader of heads and every comparison of a
// head with a name the user gave (an analyte's head in the settings, a ratio, a master's title)
// goes through this one rule.

#include <string_view>

namespace zelkor::vb {

inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
// The same mark in a line read as Windows Western text ("\u00EF\u00BB\u00BF"): a mark that joined
// exports carry inside a line whose other bytes are of that code page.
inline constexpr std::string_view byteOrderMarkAsCp1252 = "\xC3\xAF\xC2\xBB\xC2\xBF";

// A text without the byte-order mark at its start, if it has one, in either reading.
inline std::string_view withoutByteOrderMark(std::string_view text) {
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix(byteOrderMark.size());
    else if (text.substr(0, byteOrderMarkAsCp1252.size()) == byteOrderMarkAsCp1252)
        text.remove_prefix(byteOrderMarkAsCp1252.size());
    return text;
}

// The blanks read around a cell (those the number reading drops).
inline bool blankChar(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The name a head holds: without a byte-order mark before it and without blanks around it.
inline std::string_view headName(std::string_view head) {
    head = withoutByteOrderMark(head);
    while (!head.empty() && blankChar(head.front())) head.remove_prefix(1);
    while (!head.empty() && blankChar(head.back())) head.remove_suffix(1);
    return head;
}

// Whether two heads hold the same name.
inline bool sameHead(std::string_view a, std::string_view b) {
    return headName(a) == headName(b);
}

}  // namespace zelkor::vb
