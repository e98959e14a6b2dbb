#include "files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "runtime/VbText.h"

namespace zelkor::files {

namespace fs = std::filesystem;

std::string joinPath(const std::string& dir, const std::string& name) {
    return dir + static_cast<char>(fs::path::preferred_separator) + name;
}

bool readFileBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Read straight into the string, sized once to the file; a file that grows meanwhile is read
    // on to its end all the same.
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    std::size_t have = 0;
    bytes.resize(ec ? std::size_t{65536} : static_cast<std::size_t>(size) + 1);
    while (in) {
        if (have == bytes.size()) bytes.resize(2 * bytes.size());
        in.read(bytes.data() + have, static_cast<std::streamsize>(bytes.size() - have));
        have += static_cast<std::size_t>(in.gcount());
    }
    bytes.resize(have);
    return !in.bad();
}

bool readFileText(const std::string& path, std::string& text) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) return false;
    text = vb::fileTextToUtf8(bytes);
    return true;
}

bool readFileCp1252(const std::string& path, std::string& text) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) return false;
    text = vb::cp1252ToUtf8(std::move(bytes));
    return true;
}

namespace {

bool writeFully(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool writeFileAtomic(const std::string& path, const std::string& bytes) {
    const std::string tmp = path + ".tmp~";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // The new file keeps the permissions of the one it replaces.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    // Only a complete file that reached the disk replaces the target: a failure at any step, also
    // one reported as late as fsync or close (a full disk), leaves the previous file in place.
    bool ok = writeFully(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool writeFileCp1252(const std::string& path, const std::string& text) {
    return writeFileAtomic(path, vb::utf8ToCp1252(text));
}

bool appendFileAtomic(const std::string& path, const std::string& bytes) {
    std::string content;
    std::error_code ec;
    if (fs::exists(path, ec) && !readFileBytes(path, content)) return false;
    if (ec) return false;
    return writeFileAtomic(path, content + bytes);
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace zelkor::files
