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

// The program's files hold 8-bit Windows Western text (cp1252). A writer converts its text with
// toCodePage and refuses the write when cp1252 cannot hold a character of it, rather than write
// "?" where it stood: a text that reads back altered loses what it names (a data file, a
// standard) without a word. `misfit` then gets the item that holds the first such character (the
// text between the nearest of `separators` around it) and `bytes` stays empty.
bool toCodePage(std::string text, std::string_view separators, std::string& bytes,
                std::string& misfit);

// The same for a settings file, which is read back as UTF-8 where its bytes form UTF-8
// (settingsFileText): a text whose code-page bytes would read back as other characters ("Ã©" is
// the UTF-8 form of "é") is refused as well, `misfit` naming the first item beyond plain ASCII.
bool toSettingsCodePage(std::string text, std::string_view separators, std::string& bytes,
                        std::string& misfit);

// The character of UTF-8 text that begins at byte `at` (its one to four bytes), as a refusal
// names it.
std::string_view characterAt(std::string_view text, std::size_t at);

// What a reader of a settings file says of a UTF-8 file that holds a character the code page
// cannot: the line and the character, and how to save the file. `text` is the file's UTF-8 text
// and `misfit` the offset of that character in it.
std::string utf8MisfitText(std::string_view text, std::size_t misfit);

// The words of such a refusal, one set per file:
// "<notDone>: <what> '<text>' cannot be stored in it unchanged.\r\r<holder> holds Windows Western
// characters only (code page 1252)<besides>. <remedy>"
struct CodePageRefusal {
    std::string_view notDone;  // "The master file was not saved"
    std::string_view holder;   // "A master file"
    std::string_view besides;  // what else it cannot hold, led by a comma; may be empty
    std::string_view remedy;   // "Change the text and save again."
};
std::string cannotHoldText(const CodePageRefusal& refusal, std::string_view what,
                           std::string_view text);

}  // namespace zelkor::files
