#include "core/MasterClaim.h"

#include <fcntl.h>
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
    if (!lockMaster()) m_state = State::lockedElsewhere;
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

bool MasterClaim::lockMaster() {
    if (m_masterFd >= 0 && sameFile(m_masterFd, m_path)) return true;
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return true;  // nothing known: the reading of the file tells its own failure
    // A shared lock is refused only where another program holds the file locked for itself.
    if (!lockFile(fd, F_RDLCK)) {
        const int error = errno;
        ::close(fd);
        return error != EAGAIN && error != EACCES;
    }
    closeFd(m_masterFd);
    m_masterFd = fd;
    return true;
}

MasterClaim::~MasterClaim() {
    release();
}

MasterClaim::MasterClaim(MasterClaim&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_masterFd(std::exchange(other.m_masterFd, -1)),
      m_newFd(std::exchange(other.m_newFd, -1)),
      m_path(std::move(other.m_path)),
      m_lockPath(std::move(other.m_lockPath)),
      m_state(std::exchange(other.m_state, State::none)) {}

MasterClaim& MasterClaim::operator=(MasterClaim&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_masterFd = std::exchange(other.m_masterFd, -1);
        m_newFd = std::exchange(other.m_newFd, -1);
        m_path = std::move(other.m_path);
        m_lockPath = std::move(other.m_lockPath);
        m_state = std::exchange(other.m_state, State::none);
    }
    return *this;
}

bool MasterClaim::holds(const std::string& path) const {
    return m_fd >= 0 && sameFile(m_fd, lockPathFor(path));
}

MasterClaim::State MasterClaim::recheck() {
    if (m_fd >= 0) m_state = stateOf(m_fd);
    if (!m_path.empty() && lockedForItself(m_path)) m_state = State::lockedElsewhere;
    return m_state;
}

void MasterClaim::letMasterGo() {
    closeFd(m_masterFd);
    closeFd(m_newFd);
}

void MasterClaim::lockNewFile(int fd) {
    closeFd(m_newFd);
    // A descriptor of its own: the writer closes the one it hands in.
    m_newFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (m_newFd >= 0 && !lockFile(m_newFd, F_RDLCK)) closeFd(m_newFd);
}

void MasterClaim::keepNewLock(bool saved) {
    if (saved && m_newFd >= 0) {
        closeFd(m_masterFd);
        m_masterFd = std::exchange(m_newFd, -1);
    }
    closeFd(m_newFd);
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
    letMasterGo();
    m_path.clear();
    m_lockPath.clear();
    m_state = State::none;
}

}  // namespace zelkor
