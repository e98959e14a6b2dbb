#include "files/FileIdentity.h"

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

}  // namespace zelkor::files
