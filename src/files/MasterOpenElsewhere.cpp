/*
 * Asks, before a master file is read, whether another program has it open, and keeps the answer on
 * the program area. claimMasterForOpening fills a MasterOpening: it rechecks the program's own
 * claim when that claim already holds the path, and otherwise makes a new claim. takeMasterOpening
 * then moves that claim and the reading-only choice into the program area once the file was taken.
 * refuseWriteForReading tests that choice before a write, and claimMasterCopy clears it for a copy
 * saved under another name.
 */
#include "files/MasterOpenElsewhere.h"

#include <utility>

#include "core/store/ProgramArea.h"
#include "platform/Platform.h"

namespace zelkor::files {

namespace {

// Keeps only what follows the last backslash or slash. A path with neither comes back whole, and
// one ending in a separator gives an empty name.
std::string nameOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// What follows from working on a file another program has open, and the three ways on.
const char* const bothOpenText =
    "While both have it open, what one saves changes the file under the other. A save is refused "
    "where the file changed since this program read it; what was refused has to be done again "
    "after the file is opened anew.\r\r"
    "Yes: open it and work on it all the same.\r"
    "No: open it for reading only; nothing is saved into it from here (with 'Save master "
    "file as' it can be kept under another name).\r"
    "Cancel: do not open it.";

std::string openElsewhereText(const std::string& path, MasterClaim::State state) {
    // Only lockedElsewhere gets the lock wording; any other state passed here (in this file, only
    // heldElsewhere) gets the open-too wording.
    if (state == MasterClaim::State::lockedElsewhere)
        return "The master file " + nameOf(path) +
               " is locked by another program that has it open (an earlier version of Zelkor "
               "locks the master file it works on), on this computer or on another that uses "
               "the same folder.\r\r" +
               bothOpenText;
    return "The master file " + nameOf(path) +
           " is open in another program too: another Zelkor window, or Zelkor on another "
           "computer that uses the same folder.\r\r" +
           bothOpenText;
}

}  // namespace

bool claimMasterForOpening(ProgramArea& prog, platform::Platform& platform, const std::string& path,
                           MasterOpening& opening) {
    // Reset first, so a claim or a reading-only flag left from an earlier opening never carries
    // over.
    opening = MasterOpening{};
    opening.path = path;
    MasterClaim::State state = MasterClaim::State::unknown;
    if (prog.masterClaim.holds(path)) {
        // Opened again here: the other program may have closed it meanwhile.
        state = prog.masterClaim.recheck();
    } else {
        opening.claim = MasterClaim(path);
        state = opening.claim.state();
    }
    // Every state but the two elsewhere ones, unknown included, opens without asking.
    if (state != MasterClaim::State::heldElsewhere && state != MasterClaim::State::lockedElsewhere)
        return true;
    const platform::Answer answer =
        platform.msgBox(openElsewhereText(path, state), prog.programTitle, platform::Icon::Question,
                        platform::Buttons::YesNoCancel);
    if (answer == platform::Answer::Cancel) return false;
    // Yes clears forReading; No sets it, since Cancel has already returned.
    opening.forReading = answer != platform::Answer::Yes;
    return true;
}

void takeMasterOpening(ProgramArea& prog, MasterOpening&& opening) {
    // A claim still in state none is not moved in; the claim already held only notes the path the
    // file was reached as.
    if (opening.claim.state() != MasterClaim::State::none)
        prog.masterClaim = std::move(opening.claim);
    else
        prog.masterClaim.reachedAs(opening.path);
    // A master only read here leaves the file itself free for another program to work on.
    if (opening.forReading)
        prog.masterClaim.letMasterGo();
    else
        prog.masterClaim.holdMaster();
    prog.mstForReading = opening.forReading;
}

void claimMasterCopy(ProgramArea& prog, const std::string& path) {
    prog.masterClaim = MasterClaim(path);
    prog.mstForReading = false;
}

bool refuseWriteForReading(const ProgramArea& prog, platform::Platform& platform,
                           const std::string& path) {
    // Only the exact path of the open master is refused. With no master open, or for any other
    // path such as a save-as target, nothing is shown and the write goes on.
    if (!prog.mstForReading || prog.mstPath.empty() || path != prog.mstPath) return false;
    platform.msgBox("The master file " + nameOf(path) +
                        " was opened for reading only (another program had it open), so nothing "
                        "was saved into it or its log file.\r\rTo work on it, open it again with "
                        "\"Open master file\" (once the other program has closed it, or answering "
                        "Yes); or keep the record under another name with 'Save master file as'.",
                    prog.programTitle, platform::Icon::Exclamation);
    return true;
}

}  // namespace zelkor::files
