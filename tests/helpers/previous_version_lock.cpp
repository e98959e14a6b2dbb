// Another program on a master file, holding it as an earlier version of Zelkor does while it has
// the file open. Run as
//   previous_version_lock <master file>
// it locks the whole file for itself with a record lock of the system (owned by its process), and
// writes one line, "locked", or "refused" where another program holds a lock of the file. Run as
//   previous_version_lock --flock <master file>
// it holds a shared flock of the file, having asked for the exclusive one first as that version
// asks whether another program has the file open, and writes "alone", or "open elsewhere" where
// another holds a flock of it (that version then asks its user). Either way it keeps what it got
// until its standard input is closed.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const char* recordLock(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &whole) == 0 ? "locked" : "refused";
}

const char* sharedFlock(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return ::flock(fd, LOCK_SH | LOCK_NB) == 0 ? "alone" : "unknown";
    if (errno != EWOULDBLOCK) return "unknown";
    return ::flock(fd, LOCK_SH | LOCK_NB) == 0 ? "open elsewhere" : "unknown";
}

}  // namespace

int main(int argc, char** argv) {
    const bool flockMode = argc == 3 && std::strcmp(argv[1], "--flock") == 0;
    if (argc != 2 && !flockMode) return 2;
    const char* path = argv[argc - 1];
    const int fd = flockMode ? ::open(path, O_RDONLY | O_CLOEXEC) : ::open(path, O_RDWR);
    if (fd < 0) {
        std::puts("missing");
        return 1;
    }
    std::puts(flockMode ? sharedFlock(fd) : recordLock(fd));
    std::fflush(stdout);
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    ::close(fd);
    return 0;
}
