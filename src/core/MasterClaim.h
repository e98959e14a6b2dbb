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
// Earlier versions of this program knew no companion file: they claim the master file itself
// while they have it open, each in its own way, and the system keeps the two ways apart. One locks
// the file with a record lock, whole and for itself; the other holds a shared whole-file lock
// (flock) and asks for the exclusive one to find another holder. So this program holds both kinds
// on the master file itself, shared, on one open file description: the flock while it has the
// master open at all (as that version does, which holds it for reading too), the record lock while
// it works on it (held while it only reads, it would keep the first kind from working on it). Both
// are moved onto the new file of each of its own saves before it takes the master's place. It is
// told where another program holds the file locked for itself, or holds a flock of it that the
// companion file does not account for. Where a file server emulates flock with record locks, locks
// of one description count as one holder's, so this program never finds its own record lock in the
// way of its flock. The locks belong to the open file description, so that the program's other
// reads of the master file, which open and close it, never drop them.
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
        lockedElsewhere,  // an earlier version holds the master file itself: locked for itself,
                          // or with a flock that no other holder of the companion file tells of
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
    // The claim is of the master file reached as path (opened again under another name).
    void reachedAs(const std::string& path) { m_path = path; }
    // Asks again whether another program has the claimed file open (it may have closed it since).
    State recheck();
    // The master is opened for work here: the file that stands at the path now is locked, where
    // no other program holds it locked for itself.
    void holdMaster();
    // The master is only read here: its record lock is let go, so that another program may take
    // it for work (the companion file and the flock still tell that it is open here).
    void letMasterGo();
    // Whether a save of the master under path moves this claim onto the new file. Asks nothing of
    // the file system, as every row save asks it.
    bool movesWithSave(const std::string& path) const;
    // A save of the master: its new file, open as fd, is locked as the master is here before it
    // takes the master's place; keepNewFile then hands the claim a descriptor of the new file
    // (of the same open file description) where it took the place, or -1 where it did not.
    void lockNewFile(int fd);
    void keepNewFile(int fd);
    void release();

    // The companion file that carries the claims of the master file at path.
    static std::string lockPathFor(const std::string& path);

private:
    // Takes this program's lock of the companion file (m_fd) and says who else holds one.
    void claimCompanion();
    // Makes m_masterFd a descriptor of the file that stands at m_path now, holding a flock of it:
    // true where another program holds a flock of that file too.
    bool shareMaster();
    // Takes the record lock of the file that stands at m_path now, unless this claim holds it
    // locked already: false where another program holds it locked for itself.
    bool lockMaster();

    int m_fd = -1;
    int m_masterFd = -1;
    bool m_working = false;  // open for work here: the record lock is wanted
    bool m_recordLocked = false, m_newRecordLocked = false;
    std::string m_path, m_lockPath;
    State m_state = State::none;
};

}  // namespace zelkor
