#pragma once

// What the readers of raw data files and the paste of a table share: where the text's lines end,
// what a head names, and what a refused text holds that the readers do not take (another
// separator, quoted cells, doubled line ends, a two-byte encoding), so that a refusal can say so.

#include <string>
#include <string_view>
#include <vector>

namespace zelkor::import {

// The lines of a table's text: a byte-order mark at its start is no part of it; a line ends at
// CR LF, a lone CR or a lone LF, which belong to no line. `lastEnded` is false when the text's
// last line has no line end of its own (as a text editor's selection gives it).
struct TableLines {
    std::vector<std::string_view> lines;
    bool lastEnded = true;
};
TableLines tableLines(std::string_view text);

// The heads of a line of names cut at `sep`: each the name it holds (vb::headName), so that blanks
// around a head and a byte-order mark before it never hide an analyte.
void readHeads(std::string_view line, char sep, std::vector<std::string>& heads);

// What a refused text holds that its reader does not take, in sentences for the refusal, or empty
// text: a zero byte (UTF-16), CR CR LF line ends, cells separated by another character than `sep`
// (judged on `namesLine`, the line that should hold the heads), numbers between quotation marks.
// `what` names the text for the user ("file", "table").
std::string textNotes(std::string_view text, char sep, std::string_view namesLine,
                      const std::string& what);

}  // namespace zelkor::import
