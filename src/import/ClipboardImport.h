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

// Reads a pasted table (tabs between cells, lines ended by CR, CR LF or LF): a head line of at
// least two non-numeric, non-empty heads and at least three lines of exactly as many numbers. True
// with the table, or false; nothing else is touched.
bool parseClipboardTable(const std::string& text, AnalysisTable& table);

// Takes the table from the clipboard, shows its name in the start window and gives the columns
// their isotope roles. A refused table shows its message and returns false.
bool Paste_Clipboard(Program& prog);

}  // namespace zelkor::import
