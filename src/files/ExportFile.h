#pragma once

// Export files and file names taken from dialog paths.

#include <string>

namespace zelkor {

struct ProgramArea;
struct Store;
namespace platform {
class Platform;
}
}  // namespace zelkor

namespace zelkor::files {

// The bare file name of a path: everything after the last "\" or "/" that stands before the last
// character (so "C:\data\" gives "data\"); the whole text when there is no separator.
std::string stripPath(const std::string& path);

// The bare file name of a path returned by a file dialog, as stripPath gives it.
std::string Strip_Path(const std::string& path);

// Writes text to path as one quoted item followed by CR LF (its TABs, CRs and quotes as they
// stand), asking before an existing file is replaced. A cell that the file would hold altered (a
// character outside its code page) is refused with a message naming it, before the question.
// Returns true when the file was written.
bool Save_Export(const ProgramArea& prog, platform::Platform& platform, const std::string& path,
                 const std::string& text);

// True when the file at path is one that Save_Export wrote: a single quoted text item, holding
// a table, followed by CR LF. The content decides, not the name, which the user chooses freely
// (an export may carry a data file's extension).
bool isExportFile(const std::string& path);

}  // namespace zelkor::files
