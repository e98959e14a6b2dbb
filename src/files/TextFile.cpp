#include "files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "files/FileIdentity.h"
#include "files/UserText.h"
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

// The length of the well-formed UTF-8 sequence of two to four bytes at `at`, 0 when none starts
// there.
std::size_t utf8SequenceAt(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
    };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

}  // namespace

bool savedAsUtf16(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return true;
    if (bytes.size() < 4) return false;
    std::size_t nulAt[2] = {0, 0};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') ++nulAt[i % 2];
    const std::size_t half = bytes.size() / 2;
    return nulAt[0] * 4 >= half * 3 || nulAt[1] * 4 >= half * 3;
}

namespace {

// Code-page bytes beside UTF-8 sequences of characters the code page holds: the first of each,
// as offsets into the bytes. Either is npos when the file holds none.
struct MixedEncodings {
    std::size_t utf8 = std::string::npos, codePage = std::string::npos;
};
MixedEncodings mixedEncodings(std::string_view bytes) {
    MixedEncodings found;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceAt(bytes, i);
        if (length == 0) {
            if (found.codePage == std::string::npos) found.codePage = i;
            ++i;
            continue;
        }
        if (found.utf8 == std::string::npos &&
            vb::cp1252Misfit(bytes.substr(i, length)) == std::string_view::npos)
            found.utf8 = i;
        i += length;
    }
    return found;
}

std::string mixedEncodingsText(std::string_view bytes, const MixedEncodings& at) {
    const std::size_t length = utf8SequenceAt(bytes, at.utf8);
    const std::string asUtf8(bytes.substr(at.utf8, length));
    return "Line " + std::to_string(lineAt(bytes, at.utf8)) + " holds '" +
           vb::cp1252ToUtf8(asUtf8) + "', the UTF-8 form of '" + asUtf8 + "', while line " +
           std::to_string(lineAt(bytes, at.codePage)) + " holds '" +
           vb::cp1252ToUtf8(std::string(1, bytes[at.codePage])) +
           "' in Windows Western text (code page 1252): the file mixes the two encodings, as "
           "when text from an editor of the other one is pasted into it. Save the file again in "
           "one of them, Windows Western (ANSI) or UTF-8.";
}

}  // namespace

bool settingsFileText(const std::string& bytes, std::string& text, std::string& refusal) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    refusal.clear();
    const std::string_view all(bytes);
    if (savedAsUtf16(all)) {
        text.clear();
        refusal =
            "The file was saved as Unicode text (UTF-16), which Zelkor does not read. Save it "
            "again as Windows Western (ANSI) text or as UTF-8.";
        return false;
    }
    const bool marked = all.substr(0, 3) == byteOrderMark;
    const std::string_view body = marked ? all.substr(3) : all;
    const bool beyondAscii = std::any_of(
        body.begin(), body.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Bytes of the code page hardly ever form UTF-8 by chance; the writers refuse the few texts
    // whose bytes would (readsBackAs), so a file the program wrote always reads as it was written.
    if ((marked || beyondAscii) && vb::isValidUtf8(std::string(body))) {
        text.assign(body);
        const std::size_t misfit = vb::cp1252Misfit(text);
        if (misfit == std::string::npos) return true;
        refusal = utf8MisfitText(text, misfit);
        return false;
    }
    if (const MixedEncodings at = mixedEncodings(body); at.utf8 != std::string::npos) {
        text.clear();
        refusal = mixedEncodingsText(body, at);
        return false;
    }
    text = vb::cp1252ToUtf8(bytes);
    return true;
}

bool readsBackAs(const std::string& bytes, const std::string& text) {
    std::string back, refusal;
    return settingsFileText(bytes, back, refusal) && back == text;
}

int lineAt(std::string_view text, std::size_t offset) {
    int line = 1;
    const std::size_t end = std::min(offset, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    }
    return line;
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

// The file a write replaces: a symbolic link is written through to the file it names (a chain of
// links followed to its end), so that the link stays a link and its target gets the new content.
// `st`, when given, receives what the file found at the end holds, and `found` whether one is
// there: the look that ends the chain serves (every write makes it, and on a file server each
// look at a file is a round trip).
fs::path writeTarget(const std::string& path, struct stat* st = nullptr, bool* found = nullptr) {
    fs::path p(path);
    struct stat link {};
    bool present = false;
    for (int hop = 0; hop <= 40; ++hop) {
        present = ::lstat(p.c_str(), &link) == 0;
        if (!present || !S_ISLNK(link.st_mode) || hop == 40) break;
        std::error_code ec;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    // A link left at the end (too long a chain, or one that cannot be read) is looked through.
    if (present && S_ISLNK(link.st_mode)) present = ::stat(p.c_str(), &link) == 0;
    if (st != nullptr) *st = link;
    if (found != nullptr) *found = present;
    return p;
}

// The temporary file of a write to `target`: hidden beside it, so that one left by a write that
// never ended is not listed among the folder's files, and the next write to the same target
// takes it over.
fs::path temporaryFor(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string() + ".tmp~");
}

// A file the user protected against writing is not replaced, as it would not be when written in
// place: no write permission at all (also for the superuser), or none for this process.
bool writeProtected(const fs::path& target, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0;
}

// After the rename the folder's own entry must reach the disk too, or a power loss may bring the
// old file back. A file system that cannot sync a folder has nothing to sync.
void syncFolderOf(const fs::path& target) {
    const fs::path dir = target.parent_path();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string temporaryPathFor(const std::string& path) {
    return temporaryFor(writeTarget(path)).string();
}

bool writeFileAtomic(const std::string& path, const std::string& bytes, FileStamp* written,
                     const std::function<void(int)>& beforeRename, int* keptOpen) {
    if (keptOpen != nullptr) *keptOpen = -1;
    struct stat st {};
    bool replacing = false;
    const fs::path target = writeTarget(path, &st, &replacing);
    if (replacing && writeProtected(target, st)) return false;
    // A temporary file left by a write that was killed is replaced, never written through: it is
    // removed first and the new one is created afresh (a link planted in its place is not
    // followed).
    const fs::path tmp = temporaryFor(target);
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // The new file keeps the permissions of the one it replaces.
    if (replacing) ::fchmod(fd, st.st_mode & 07777);
    // Only a complete file that reached the disk replaces the target: a failure at any step, also
    // one reported as late as fsync or close (a full disk), leaves the previous file in place.
    bool ok = writeFully(fd, bytes) && ::fsync(fd) == 0;
    FileStamp stamp;
    // The new file's descriptor, kept open to read its stamp after the rename, or for the caller.
    int kept = -1;
    if (ok && written != nullptr) stamp = stampOfOpenFile(fd, bytes);
    if (ok && (written != nullptr || keptOpen != nullptr)) kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (ok && beforeRename) beforeRename(fd);
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(tmp.c_str(), target.c_str()) == 0;
    if (ok && kept >= 0 && written != nullptr) stamp = stampAfterRename(kept, stamp);
    if (ok && keptOpen != nullptr)
        *keptOpen = std::exchange(kept, -1);
    else if (kept >= 0)
        ::close(kept);
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (written != nullptr) *written = stamp;
    // The target holds the new file now, whatever the sync below reports; the caller's state
    // must match it, so a failing folder sync is not reported as a failed write.
    syncFolderOf(target);
    return true;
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

bool writeProtectedFile(const std::string& path) {
    const fs::path target = writeTarget(path);
    struct stat st {};
    return ::stat(target.c_str(), &st) == 0 && writeProtected(target, st);
}

}  // namespace zelkor::files
