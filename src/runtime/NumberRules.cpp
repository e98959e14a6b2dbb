#include "runtime/NumberRules.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace zelkor {

namespace {

// The length of a dash at `at` (the hyphen, the dashes "\u2010" to "\u2015", the minus sign
// "\u2212" and the ellipsis "\u2026", typed for "no value" as "-" is) or a question mark; 0 for
// anything else.
std::size_t markLength(std::string_view text, std::size_t at) {
    if (text[at] == '-' || text[at] == '?') return 1;
    if (text.substr(at, 2) == "\xE2\x80" && at + 2 < text.size()) {
        const auto c = static_cast<unsigned char>(text[at + 2]);
        if ((c >= 0x90 && c <= 0x95) || c == 0xA6) return 3;
    }
    return text.substr(at, 3) == "\xE2\x88\x92" ? 3 : 0;
}

}  // namespace

bool saysNoValue(std::string_view cell) {
    while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
    while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
    if (cell.empty()) return false;
    std::string word(cell);
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    static constexpr std::string_view words[] = {"nan",  "na",    "n/a",   "#n/a", "#nv",   "n.a.",
                                                 "n.a",  "n. a.", "n.d.",  "n.d",  "n. d.", "n/d",
                                                 "n.c.", "n.c",   "n. c.", "tbd"};
    if (std::find(std::begin(words), std::end(words), word) != std::end(words)) return true;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t n = markLength(word, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

}  // namespace zelkor
