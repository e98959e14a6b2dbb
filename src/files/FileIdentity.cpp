#include "files/FileIdentity.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "files/TextFile.h"

namespace zelkor::files {

namespace {

std::string hexDigits(std::uint64_t h) {
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = digits[h & 0xF];
    return out;
}

// 64-bit FNV-1a, which master records keep for data files.
constexpr std::uint64_t fnvOffset = 0xcbf29ce484222325ULL, fnvPrime = 0x100000001b3ULL;

constexpr std::uint64_t prime1 = 0x9E3779B185EBCA87ULL, prime2 = 0xC2B2AE3D27D4EB4FULL,
                        prime3 = 0x165667B19E3779F9ULL, prime4 = 0x85EBCA77C2B2AE63ULL,
                        prime5 = 0x27D4EB2F165667C5ULL;

std::uint64_t rotl(std::uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}

std::uint64_t mixIn(std::uint64_t acc, std::uint64_t word) {
    return rotl(acc + word * prime2, 31) * prime1;
}

std::uint64_t wordAt(const char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    return w;
}

}  // namespace

std::string contentHash(std::string_view bytes) {
    std::uint64_t h = fnvOffset;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= fnvPrime;
    }
    return hexDigits(h);
}

namespace {

using Byte = unsigned char;

std::uint64_t fnvOf(std::uint64_t h, const Byte* p, const Byte* end) {
    for (; p < end; ++p) h = (h ^ *p) * fnvPrime;
    return h;
}

// Two FNV-1a hashes of the same run of bytes, side by side, eight bytes a step: this is where
// the time of telling a converted file goes.
void fnvOfBoth(std::uint64_t& h, std::uint64_t& c, const Byte* p, const Byte* end) {
    std::uint64_t a = h, b = c;
    for (; end - p >= 8; p += 8)
        for (int k = 0; k < 8; ++k) {
            a = (a ^ p[k]) * fnvPrime;
            b = (b ^ p[k]) * fnvPrime;
        }
    for (; p < end; ++p) {
        a = (a ^ *p) * fnvPrime;
        b = (b ^ *p) * fnvPrime;
    }
    h = a;
    c = b;
}

// How many times `c` stands in [p, end), and how many of the LFs follow a CR.
std::size_t countOf(const Byte* p, const Byte* end, Byte c, std::size_t* afterCr = nullptr) {
    std::size_t n = 0;
    for (const Byte* at = p; (at = static_cast<const Byte*>(std::memchr(at, c, end - at))); ++at) {
        ++n;
        if (afterCr && at > p && at[-1] == '\r') ++*afterCr;
    }
    return n;
}

// The contentHash of `bytes` and, in the same pass, that of the bytes with each line end (CR LF,
// a CR or a LF alone, as the readers split lines) written as `end`; returns how many line ends
// there are. Lines are sought by the one character that ends them all where there is one
// (`split`, 0 where CRs and LFs end lines alike).
long long hashesWithLineEnds(std::string_view bytes, std::string_view end, Byte split,
                             std::uint64_t& own, std::uint64_t& converted) {
    std::uint64_t h = fnvOffset, c = fnvOffset;
    long long ends = 0;
    const Byte* p = reinterpret_cast<const Byte*>(bytes.data());
    const Byte* const last = p + bytes.size();
    const Byte* const endBytes = reinterpret_cast<const Byte*>(end.data());
    while (p < last) {
        const Byte* at = split
                             ? static_cast<const Byte*>(std::memchr(p, split, last - p))
                             : std::find_if(p, last, [](Byte b) { return b == '\r' || b == '\n'; });
        if (!at) at = last;
        // A LF that follows a CR ends the line with it.
        const Byte* lineEnd = at < last && *at == '\n' && at > p && at[-1] == '\r' ? at - 1 : at;
        fnvOfBoth(h, c, p, lineEnd);
        if (at == last) break;
        if (*at == '\r' && at + 1 < last && at[1] == '\n') ++at;
        ++ends;
        h = fnvOf(h, lineEnd, at + 1);
        c = fnvOf(c, endBytes, endBytes + end.size());
        p = at + 1;
    }
    own = h;
    converted = c;
    return ends;
}

}  // namespace

bool sameButLineEnds(std::string_view bytes, long long size, const std::string& hash,
                     std::string& ownHash) {
    const Byte* const first = reinterpret_cast<const Byte*>(bytes.data());
    const Byte* const last = first + bytes.size();
    const auto n = static_cast<long long>(bytes.size());
    const bool anyCr = std::memchr(first, '\r', bytes.size()),
               anyLf = std::memchr(first, '\n', bytes.size());
    // The ways of writing the line ends that give the recorded size, unless the file writes them
    // so already (its bytes are then not the recorded ones). A file of one kind of line end, as a
    // conversion leaves it, is hashed at once: CR LF makes it one byte longer a line.
    std::vector<std::string_view> ways;
    Byte split = !anyCr ? '\n' : !anyLf ? '\r' : 0;
    if (anyCr != anyLf) {
        if (size == n)
            ways.push_back(anyCr ? "\n" : "\r");
        else if (size > n)
            ways.push_back("\r\n");
    } else if (anyCr) {
        std::size_t pairs = 0;
        const std::size_t lf = countOf(first, last, '\n', &pairs), cr = countOf(first, last, '\r');
        const std::size_t ends = cr + lf - pairs;
        const long long body = n - static_cast<long long>(cr + lf);
        const std::pair<std::string_view, std::size_t> all[] = {
            {"\r\n", pairs}, {"\n", lf - pairs}, {"\r", cr - pairs}};
        for (const auto& [end, already] : all)
            if (already != ends && body + static_cast<long long>(ends * end.size()) == size)
                ways.push_back(end);
        // Every CR followed by a LF: the LFs end the lines.
        if (cr == pairs) split = '\n';
    }
    for (std::string_view end : ways) {
        std::uint64_t own = 0, converted = 0;
        const long long ends = hashesWithLineEnds(bytes, end, split, own, converted);
        if (anyCr != anyLf && n + ends * (static_cast<long long>(end.size()) - 1) != size) continue;
        if (hexDigits(converted) != hash) continue;
        ownHash = hexDigits(own);
        return true;
    }
    return false;
}

std::string stampHash(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Four lanes of eight bytes at a time, independent of each other, so that the processor runs
    // them side by side; each step multiplies and rotates, so that every bit of a word reaches
    // every bit of its lane.
    std::uint64_t lane[4] = {prime1 + prime2, prime2, 0, 0 - prime1};
    for (; end - p >= 32; p += 32)
        for (int j = 0; j < 4; ++j) lane[j] = mixIn(lane[j], wordAt(p + 8 * j));
    std::uint64_t h = rotl(lane[0], 1) + rotl(lane[1], 7) + rotl(lane[2], 12) + rotl(lane[3], 18);
    for (std::uint64_t l : lane) h = (h ^ mixIn(0, l)) * prime1 + prime4;
    h += static_cast<std::uint64_t>(bytes.size());
    for (; end - p >= 8; p += 8) h = rotl(h ^ mixIn(0, wordAt(p)), 27) * prime1 + prime4;
    for (; p < end; ++p) h = rotl(h ^ (static_cast<unsigned char>(*p) * prime5), 11) * prime1;
    h ^= h >> 33;
    h *= prime2;
    h ^= h >> 29;
    h *= prime3;
    h ^= h >> 32;
    return hexDigits(h);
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
    if (withHash && readFileBytes(path, read)) f.hash = stampHash(read);
    return f;
}

FileStamp stampOfOpenFile(int fd, std::string_view bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    FileStamp f = fromStat(st);
    f.hash = stampHash(bytes);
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
    std::string bytes;
    if (!readFileBytes(path, bytes)) return DiskChange::changed;
    return static_cast<long long>(bytes.size()) == seen.bytes && stampHash(bytes) == seen.hash
               ? DiskChange::none
               : DiskChange::changed;
}

}  // namespace zelkor::files
