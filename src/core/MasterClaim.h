#pragma once

// The open master file, claimed for this program: another program that opens it (a second window
// of this program, a colleague on the shared drive) can be told that it is open here. The claim is
// an advisory lock on a small companion file beside the master file (".name.mst.lock", hidden as
// the temporary file of a save is), held by an open descriptor, which the system drops with the
// descriptor: a program that crashes leaves no lock behind, only the empty file, which the next
// opening takes over. The master file itself cannot carry the claim: every save, this program's or
// another's, puts a new file in its place, and a lock on the file replaced tells no later opening
// while the program that holds it still has the master open. The last program to let go removes
// the companion file. Where the file system cannot say (no such lock on it, a folder that takes no
// new file), nothing is known, and the check of the file before each write is what keeps another
// writer's work.

#include <string>

namespace zelkor {

class MasterClaim {
public:
    enum class State {
        none,           // no file claimed
        held,           // this program alone has the file open
        heldElsewhere,  // another program has it open too (this one is claimed beside it)
        unknown,        // the file system could not say; nothing is claimed
    };

    MasterClaim() = default;
    // Claims the master file at path (see holds: a claim of this program is not to be taken twice).
    explicit MasterClaim(const std::string& path);
    ~MasterClaim();
    MasterClaim(MasterClaim&& other) noexcept;
    MasterClaim& operator=(MasterClaim&& other) noexcept;
    // A copy claims nothing: the claim is the program's that opened the file, not a scratch
    // store's that takes its paths and settings.
    MasterClaim(const MasterClaim&) {}
    MasterClaim& operator=(const MasterClaim& other) {
        if (this != &other) release();
        return *this;
    }

    State state() const { return m_state; }
    const std::string& path() const { return m_path; }
    // Whether this claim is of the master file at path (under whatever name it is reached).
    bool holds(const std::string& path) const;
    // Asks again whether another program has the claimed file open (it may have closed it since).
    State recheck();
    void release();

    // The companion file that carries the claims of the master file at path.
    static std::string lockPathFor(const std::string& path);

private:
    int m_fd = -1;
    std::string m_path, m_lockPath;
    State m_state = State::none;
};

}  // namespace zelkor
