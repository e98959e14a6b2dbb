#pragma once

// Import of one analysis pasted from a spreadsheet: a head line of analyte names and at least three
// lines of numbers, cells separated by tabs. The data then stand in the store as if a raw data file
// had been read.

#include <string>

#include "import/IsotopeRecognition.h"

namespace zelkor {

class Program;
}  // namespace zelkor

namespace zelkor::import {

// Reads a pasted table (tabs between cells, lines ended by CR, CR LF or LF, the last one also
// without its line end): a head line of at least two non-numeric, non-empty heads and at least
// three lines of exactly as many numbers, each read whole. True with the table, or false with the
// reason in `why`; nothing else is touched.
bool parseClipboardTable(const std::string& text, AnalysisTable& table, std::string& why);

// Takes the table from the clipboard and gives the columns their isotope roles, checked and
// completed as a file's are (an isotope named twice or missing is refused). A refused table shows
// its message with the reason and returns false, the analysis as it was.
bool Paste_Clipboard(Program& prog);

}  // namespace zelkor::import
