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

// Why a text was refused, `refusal` being what its reader found wrong: what the text holds that
// the reader does not take leads where it is the cause, so that the first sentence names it and
// its way on works: text saved as UTF-16 (named alone), CR CR LF line ends, cells separated by
// another character than `sep` (judged on `namesLine`, the line that should hold the heads), with
// numbers written with a decimal comma named too; numbers between quotation marks follow as a
// note. `what` names the text for the user ("file", "table").
std::string refusalWithCauses(std::string_view text, char sep, std::string_view namesLine,
                              const std::string& what, const std::string& refusal);

// Whether a cell is a number written with a decimal comma ("0,25", "-12,5"): as a spreadsheet set
// to a language that writes them saves it.
bool decimalCommaNumber(std::string_view cell);

// Whether a cell marks a value as missing rather than giving one: the words spreadsheets and
// instrument software write for it ("NaN", "#N/A", "n.a.", "inf", "overflow" ...), in any case, or
// marks without a letter or digit ("-", "--", "?", "#####"). A line of them stands where a slice
// would stand, and is never taken for a comment.
bool noValueMark(std::string_view cell);

// The sentence that says how to save a file whose numbers are written with a decimal comma.
extern const char* const decimalPointWayOn;

}  // namespace zelkor::import
