#include "core/MasterClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

namespace zelkor {

namespace {

// Every program that has the master open holds a read lock of the whole companion file. The locks
// belong to the open file description (not to the process), so that two windows of one program
// tell each other too, and a lock is asked about and taken without ever being let go between.
struct flock wholeFile(short type) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    return l;
}

bool lockFile(int fd, short type) {
    struct flock l = wholeFile(type);
    return ::fcntl(fd, F_OFD_SETLK, &l) == 0;
}

// Whether another program holds a lock of the file: one would keep this one from a write lock.
MasterClaim::State stateOf(int fd) {
    struct flock l = wholeFile(F_WRLCK);
    if (::fcntl(fd, F_OFD_GETLK, &l) != 0) return MasterClaim::State::unknown;
    return l.l_type == F_UNLCK ? MasterClaim::State::held : MasterClaim::State::heldElsewhere;
}

// Whether the descriptor is of the file that stands at path now.
bool sameFile(int fd, const std::string& path) {
    struct stat mine {
    }, theirs{};
    return ::fstat(fd, &mine) == 0 && ::stat(path.c_str(), &theirs) == 0 &&
           mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

// Whether another program holds the file at path locked for itself: a shared lock would be
// refused. This program's own locks of it are all shared.
bool lockedForItself(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock l = wholeFile(F_RDLCK);
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// A shared flock of the file open as fd. Another program asking whether it is alone holds the
// exclusive one for a moment: the lock is then tried again.
void shareFile(int fd) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Whether another program holds a flock of the file open as fd, asked as the earlier version
// that locks this way asks: by the exclusive lock, which only a lone holder gets, taken in place
// of this description's shared one and turned back into it. A refused exclusive lock may have
// taken the shared one along: it is taken anew. The description's record lock counts for nothing
// here, also where a file server makes the flock a record lock too: both are one holder's there.
bool flockedElsewhere(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::flock(fd, LOCK_SH | LOCK_NB);  // never refused: no other holder is there to refuse it
        return false;
    }
    const bool elsewhere = errno == EWOULDBLOCK;  // otherwise the file system cannot say
    shareFile(fd);
    return elsewhere;
}

// Opens the companion file, made where it is missing; read only where another user's file may not
// be written (it is then claimed, but never removed from here).
int openLockFile(const std::string& lockPath) {
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EACCES) return fd;
    return ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

std::string MasterClaim::lockPathFor(const std::string& path) {
    // Every name of one master file (a link, "..", a relative path) leads to one companion file.
    std::error_code ec;
    std::filesystem::path master = std::filesystem::weakly_canonical(path, ec);
    if (ec) master = path;
    return (master.parent_path() / ("." + master.filename().string() + ".lock")).string();
}

MasterClaim::MasterClaim(const std::string& path) : m_path(path) {
    struct stat st {};
    m_state = State::unknown;
    // No file, nothing to claim: the opening fails on its own.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    m_lockPath = lockPathFor(path);
    claimCompanion();
    // Taken for work until the opening says it only reads.
    m_working = true;
    const bool flocked = shareMaster();
    if (!lockMaster() || (flocked && m_state != State::heldElsewhere))
        m_state = State::lockedElsewhere;
}

void MasterClaim::claimCompanion() {
    // The last holder may be removing the companion file at this moment: a lock refused for it, or
    // a file no longer in its place, is tried anew on the file that then stands there.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int fd = openLockFile(m_lockPath);
        if (fd < 0) return;
        if (!lockFile(fd, F_RDLCK)) {
            const int error = errno;
            ::close(fd);
            if (error != EAGAIN && error != EACCES) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (!sameFile(fd, m_lockPath)) {
            ::close(fd);
            continue;
        }
        m_state = stateOf(fd);
        if (m_state == State::unknown) {
            ::close(fd);
            return;
        }
        m_fd = fd;
        return;
    }
}

bool MasterClaim::shareMaster() {
    // The description that holds this claim's locks is the one that asks: on it, they are never
    // another holder's.
    if (m_masterFd >= 0 && sameFile(m_masterFd, m_path)) return flockedElsewhere(m_masterFd);
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;  // nothing known: the reading of the file tells its own failure
    const bool elsewhere = flockedElsewhere(fd);
    closeFd(m_masterFd);
    m_masterFd = fd;
    // A master worked on here keeps its record lock on the file that took its place.
    m_recordLocked = m_working && lockFile(fd, F_RDLCK);
    return elsewhere;
}

bool MasterClaim::lockMaster() {
    if (m_masterFd < 0 || !sameFile(m_masterFd, m_path)) shareMaster();
    if (m_masterFd < 0 || m_recordLocked) return true;
    // A shared lock is refused only where another program holds the file locked for itself.
    if (lockFile(m_masterFd, F_RDLCK)) {
        m_recordLocked = true;
        return true;
    }
    return errno != EAGAIN && errno != EACCES;
}

MasterClaim::~MasterClaim() {
    release();
}

MasterClaim::MasterClaim(MasterClaim&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_masterFd(std::exchange(other.m_masterFd, -1)),
      m_working(std::exchange(other.m_working, false)),
      m_recordLocked(std::exchange(other.m_recordLocked, false)),
      m_newRecordLocked(std::exchange(other.m_newRecordLocked, false)),
      m_path(std::move(other.m_path)),
      m_lockPath(std::move(other.m_lockPath)),
      m_state(std::exchange(other.m_state, State::none)) {}

MasterClaim& MasterClaim::operator=(MasterClaim&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_masterFd = std::exchange(other.m_masterFd, -1);
        m_working = std::exchange(other.m_working, false);
        m_recordLocked = std::exchange(other.m_recordLocked, false);
        m_newRecordLocked = std::exchange(other.m_newRecordLocked, false);
        m_path = std::move(other.m_path);
        m_lockPath = std::move(other.m_lockPath);
        m_state = std::exchange(other.m_state, State::none);
    }
    return *this;
}

bool MasterClaim::holds(const std::string& path) const {
    // Without a companion file (a folder that takes no new file) the master file itself tells:
    // this program's own flock is not to be taken for another program's.
    return (m_fd >= 0 && sameFile(m_fd, lockPathFor(path))) ||
           (m_masterFd >= 0 && sameFile(m_masterFd, path));
}

MasterClaim::State MasterClaim::recheck() {
    if (m_fd >= 0) m_state = stateOf(m_fd);
    if (m_path.empty()) return m_state;
    const bool flocked = shareMaster();
    if (lockedForItself(m_path) || (flocked && m_state != State::heldElsewhere))
        m_state = State::lockedElsewhere;
    return m_state;
}

void MasterClaim::holdMaster() {
    m_working = true;
    lockMaster();
}

void MasterClaim::letMasterGo() {
    m_working = false;
    if (!m_recordLocked) return;
    // The flock stays, on a description of its own: where a file server makes it a record lock
    // too, letting go of the record lock of its description would take it along.
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) shareFile(fd);
    closeFd(m_masterFd);
    m_masterFd = fd;
    m_recordLocked = false;
}

bool MasterClaim::movesWithSave(const std::string& path) const {
    // Under the name it was claimed by; another name of the same file is asked about.
    return m_masterFd >= 0 && (path == m_path || holds(path));
}

void MasterClaim::lockNewFile(int fd) {
    m_newRecordLocked = false;
    if (m_masterFd < 0) return;
    ::flock(fd, LOCK_SH | LOCK_NB);
    m_newRecordLocked = m_working && lockFile(fd, F_RDLCK);
}

void MasterClaim::keepNewFile(int fd) {
    if (fd < 0) return;
    closeFd(m_masterFd);
    m_masterFd = fd;
    m_recordLocked = m_newRecordLocked;
}

void MasterClaim::release() {
    if (m_fd >= 0) {
        // The last holder removes the companion file. The write lock, which only a lone holder
        // gets, is taken in place of its read lock without letting go of it: no other program
        // claims the file meanwhile, and one that opened it already finds it gone and makes anew.
        if (lockFile(m_fd, F_WRLCK) && sameFile(m_fd, m_lockPath)) ::unlink(m_lockPath.c_str());
        ::close(m_fd);
    }
    m_fd = -1;
    closeFd(m_masterFd);
    m_working = m_recordLocked = m_newRecordLocked = false;
    m_path.clear();
    m_lockPath.clear();
    m_state = State::none;
}

}  // namespace zelkor
