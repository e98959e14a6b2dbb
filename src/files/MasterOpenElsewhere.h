#pragma once

// A master file open in two programs at once (two windows of this program, or a colleague on the
// shared drive): the second opening says so and lets the user open it for reading only. A master
// opened for reading is never written, nor the log beside it.

#include <string>

#include "core/MasterClaim.h"

namespace zelkor {
struct ProgramArea;
namespace platform {
class Platform;
}
}  // namespace zelkor

namespace zelkor::files {

// How the master file about to be opened is claimed.
struct MasterOpening {
    MasterClaim claim;  // empty when this program holds the file already
    std::string path;   // the name the file is opened by
    bool forReading = false;
};

// Claims the master file at path before it is read. Where another program has it open, the user
// is asked: work on it all the same, open it for reading only, or not open it (false).
bool claimMasterForOpening(ProgramArea& prog, platform::Platform& platform, const std::string& path,
                           MasterOpening& opening);

// The opening was taken: its claim and its reading-only state become the open master's.
void takeMasterOpening(ProgramArea& prog, MasterOpening&& opening);

// A copy saved under another name is this program's own: claimed, and open for writing.
void claimMasterCopy(ProgramArea& prog, const std::string& path);

// True, with a message naming the file, where path is the master file opened for reading only:
// nothing is written into it, nor into its log.
bool refuseWriteForReading(const ProgramArea& prog, platform::Platform& platform,
                           const std::string& path);

}  // namespace zelkor::files
