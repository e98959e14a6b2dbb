#pragma once

// The open master file, claimed for this program: another program that opens it (a second window
// of this program, a colleague on the shared drive, an earlier version of this program) can be
// told that it is open here, and this program is told where another has it open.
//
// Two claims are taken. This program's own is an advisory lock on a small companion file beside
// the master file (".name.mst.lock", hidden as the temporary file of a save is), held by an open
// descriptor, which the system drops with the descriptor: a program that crashes leaves no lock
// behind, only the empty file, which the next opening takes over. It tells every opening of the
// master, also after another program's save has put a new file in its place (a lock on the file
// replaced would tell no later opening while the program that holds it still has it open). The
// last program to let go removes the companion file.
//
// Earlier versions of this program knew no companion file: they lock the master file itself,
// whole and for themselves, while they have it open, and see the locks others hold on it. So this
// program also holds a shared lock of the master file itself while it has the master open for
// work (never while it only reads it), moved onto the new file of each of its own saves, and is
// told where another program holds the file locked for itself. Its shared locks keep such a lock
// from being taken, and let as many windows of this program share the file as the companion file
// lets. The locks belong to the open file description, so that the program's other reads of the
// master file, which open and close it, never drop them.
//
// Where the file system cannot say (no such lock on it, a folder that takes no new file), nothing
// is known, and the check of the file before each write is what keeps another writer's work.

#include <string>

namespace zelkor {

class MasterClaim {
public:
    enum class State {
        none,             // no file claimed
        held,             // this program alone has the file open
        heldElsewhere,    // another program has it open too (this one is claimed beside it)
        lockedElsewhere,  // another program holds the master file itself locked for itself
        unknown,          // the file system could not say; nothing is claimed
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
    // The master is opened for work here: the file that stands at the path now is locked, where
    // no other program holds it locked for itself.
    void holdMaster() { lockMaster(); }
    // The master is only read here: its lock is let go, so that another program may take it for
    // work (the companion file still tells that it is open here).
    void letMasterGo();
    // A save of the master: its new file, open as fd, is locked before it takes the master's
    // place, and keepNewLock then moves the claim's lock onto it where it took the place (saved),
    // or drops it.
    void lockNewFile(int fd);
    void keepNewLock(bool saved);
    void release();

    // The companion file that carries the claims of the master file at path.
    static std::string lockPathFor(const std::string& path);

private:
    // Takes this program's lock of the companion file (m_fd) and says who else holds one.
    void claimCompanion();
    // Locks the file that stands at m_path now, unless this claim holds it locked already: false
    // where another program holds it locked for itself.
    bool lockMaster();

    int m_fd = -1;
    int m_masterFd = -1, m_newFd = -1;
    std::string m_path, m_lockPath;
    State m_state = State::none;
};

}  // namespace zelkor
