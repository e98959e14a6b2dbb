#pragma once

// Export files and file names taken from dialog paths.

#include <string>

namespace zelkor {

struct Store;
namespace platform {
class Platform;
}

// The bare file name of a path: everything after the last "\" or "/" that stands before the last
// character (so "C:\data\" gives "data\"); the whole text when there is no separator.
std::string stripPath(const std::string& path);

// Reduces `pickedFileName` to its bare file name.
void Strip_Path(Store& s);

// Writes `msgText` to path as one quoted item followed by CR LF (its TABs, CRs and quotes as they
// stand), asking before an existing file is replaced. Returns true when the file was written.
bool Save_Export(Store& s, platform::Platform& platform, const std::string& path);

}  // namespace zelkor
