#pragma once

// The open master file, claimed for this program: another program that opens it (a second window
// of this program, a colleague on the shared drive) can be told that it is open here. The claim
// is an advisory lock held by an open descriptor of the file, which the system drops with the
// descriptor, so a program that crashes leaves no lock behind. Where the file system cannot say
// (no such lock on it), nothing is known, and the check of the file before each write is what
// keeps another writer's work.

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
    // Claims the file at path (see holds: a claim of this program is not to be taken twice).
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
    // Whether this claim holds the very file at path (under whatever name it is reached).
    bool holds(const std::string& path) const;
    // Asks again whether another program has the claimed file open (it may have closed it since).
    State recheck();
    // A save puts a new file in the place of the claimed one: the claim moves to it.
    void renew();
    void release();

private:
    int m_fd = -1;
    std::string m_path;
    State m_state = State::none;
};

}  // namespace zelkor
