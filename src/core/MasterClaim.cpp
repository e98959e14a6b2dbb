#include "core/MasterClaim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zelkor {

namespace {

// Every program that has the file open holds a shared lock of it; whether another holds one is
// asked by trying for the exclusive lock, which only a lone holder gets. Nothing waits.
MasterClaim::State lockShared(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return ::flock(fd, LOCK_SH | LOCK_NB) == 0 ? MasterClaim::State::held
                                                   : MasterClaim::State::unknown;
    if (errno != EWOULDBLOCK) return MasterClaim::State::unknown;
    // Open elsewhere: this program's opening is claimed beside it, so that a third is told too.
    return ::flock(fd, LOCK_SH | LOCK_NB) == 0 ? MasterClaim::State::heldElsewhere
                                               : MasterClaim::State::unknown;
}

}  // namespace

MasterClaim::MasterClaim(const std::string& path) : m_path(path) {
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        m_state = State::unknown;
        return;
    }
    m_state = lockShared(m_fd);
    if (m_state == State::unknown) {
        ::close(m_fd);
        m_fd = -1;
    }
}

MasterClaim::~MasterClaim() {
    release();
}

MasterClaim::MasterClaim(MasterClaim&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_path(std::move(other.m_path)),
      m_state(std::exchange(other.m_state, State::none)) {}

MasterClaim& MasterClaim::operator=(MasterClaim&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_state = std::exchange(other.m_state, State::none);
    }
    return *this;
}

bool MasterClaim::holds(const std::string& path) const {
    struct stat mine {
    }, theirs{};
    return m_fd >= 0 && ::fstat(m_fd, &mine) == 0 && ::stat(path.c_str(), &theirs) == 0 &&
           mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

MasterClaim::State MasterClaim::recheck() {
    if (m_fd >= 0) m_state = lockShared(m_fd);
    return m_state;
}

void MasterClaim::renew() {
    if (m_fd < 0 || holds(m_path)) return;
    // The old descriptor names the file that was replaced; the new file is claimed before it is
    // let go, so that no moment passes with neither claimed.
    const int old = std::exchange(m_fd, -1);
    MasterClaim fresh(m_path);
    ::close(old);
    *this = std::move(fresh);
}

void MasterClaim::release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_path.clear();
    m_state = State::none;
}

}  // namespace zelkor
