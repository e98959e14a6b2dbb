// Another program on a master file, holding it as an earlier version of Zelkor does while it has
// the file open: the whole file locked for itself with a record lock of the system (the lock a
// program of that kind takes on this system, owned by its process). Run as
//   previous_version_lock <master file>
// it writes one line, "locked" or "refused" (another program holds a lock of the file), and keeps
// a lock it got until its standard input is closed.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const int fd = ::open(argv[1], O_RDWR);
    if (fd < 0) {
        std::puts("missing");
        return 1;
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    const bool locked = ::fcntl(fd, F_SETLK, &whole) == 0;
    std::puts(locked ? "locked" : "refused");
    std::fflush(stdout);
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    ::close(fd);
    return 0;
}
