#include "files/FileIdentity.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "files/TextFile.h"

namespace zelkor::files {

std::string contentHash(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = digits[h & 0xF];
    return out;
}

bool fileIdentity(const std::string& path, long long& bytes, std::string& hash) {
    std::string content;
    if (!readFileBytes(path, content)) return false;
    bytes = static_cast<long long>(content.size());
    hash = contentHash(content);
    return true;
}

bool fileSize(const std::string& path, long long& bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    bytes = static_cast<long long>(size);
    return true;
}

bool sameFileContent(const std::string& path, long long bytes, const std::string& hash,
                     bool& readable) {
    // The size alone tells most other files apart; only a file of the recorded size is read.
    long long size = 0;
    readable = fileSize(path, size);
    if (!readable || size != bytes) return false;
    std::string h;
    readable = fileIdentity(path, size, h);
    return readable && size == bytes && h == hash;
}

namespace {

FileStamp fromStat(const struct stat& st) {
    FileStamp f;
    f.present = true;
    f.bytes = static_cast<long long>(st.st_size);
    f.mtimeSec = static_cast<long long>(st.st_mtim.tv_sec);
    f.mtimeNsec = static_cast<long long>(st.st_mtim.tv_nsec);
    f.ctimeSec = static_cast<long long>(st.st_ctim.tv_sec);
    f.ctimeNsec = static_cast<long long>(st.st_ctim.tv_nsec);
    f.device = static_cast<unsigned long long>(st.st_dev);
    f.inode = static_cast<unsigned long long>(st.st_ino);
    return f;
}

bool sameStat(const FileStamp& a, const FileStamp& b) {
    return a.bytes == b.bytes && a.mtimeSec == b.mtimeSec && a.mtimeNsec == b.mtimeNsec &&
           a.ctimeSec == b.ctimeSec && a.ctimeNsec == b.ctimeNsec && a.device == b.device &&
           a.inode == b.inode;
}

}  // namespace

// Times kept to the whole second (or two) cannot tell apart two writes of the same size within
// that second; a file system keeping finer times shows a fraction. A whole second is no proof (a
// finer time may fall on one): it only costs the reading of the bytes.
bool coarseTimes(const FileStamp& stamp) {
    return stamp.present && stamp.mtimeNsec == 0;
}

FileStamp stampOf(const std::string& path, bool withHash) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    FileStamp f = fromStat(st);
    std::string read;
    // Unreadable: no hash, and a check that finds the stamp moved has nothing to compare with.
    if (withHash && readFileBytes(path, read)) f.hash = contentHash(read);
    return f;
}

FileStamp stampOfOpenFile(int fd, std::string_view bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    FileStamp f = fromStat(st);
    f.hash = contentHash(bytes);
    return f;
}

FileStamp stampAfterRename(int fd, const FileStamp& before) {
    struct stat st {};
    if (!before.present || ::fstat(fd, &st) != 0) return before;
    FileStamp after = fromStat(st);
    after.ctimeSec = before.ctimeSec;
    after.ctimeNsec = before.ctimeNsec;
    if (!sameStat(after, before)) return before;
    after = fromStat(st);
    after.hash = before.hash;
    return after;
}

DiskChange changeOnDisk(const std::string& path, const FileStamp& seen) {
    struct stat st {};
    const bool present = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (!present) return seen.present ? DiskChange::removed : DiskChange::none;
    if (!seen.present) return DiskChange::appeared;
    // An unmoved stamp (size, both times, place) is the file as seen, but for two writes within
    // one tick of coarse times: only then, or where the stamp moved, are the bytes read.
    const FileStamp now = fromStat(st);
    if (sameStat(now, seen) && (!coarseTimes(seen) || seen.hash.empty())) return DiskChange::none;
    if (now.bytes != seen.bytes || seen.hash.empty()) return DiskChange::changed;
    long long size = 0;
    std::string hash;
    if (!fileIdentity(path, size, hash)) return DiskChange::changed;
    return size == seen.bytes && hash == seen.hash ? DiskChange::none : DiskChange::changed;
}

}  // namespace zelkor::files
