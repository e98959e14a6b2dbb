#pragma once

// Import of one analysis pasted from a spreadsheet: a head line of analyte names and at least three
// lines of numbers, cells separated by tabs. The data then stand in the store as if a raw data file
// had been read.

namespace zelkor {

class Program;

// Takes the table from the clipboard, shows its name in the start window and gives the columns
// their isotope roles. A refused table shows its message and returns false.
bool Paste_Clipboard(Program& prog);

}  // namespace zelkor
