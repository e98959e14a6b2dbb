#pragma once

// Tells a data file apart from another file of the same name: its size and a hash of its bytes.
// A master record keeps both for each row, so that a file put in the place of the one a row was
// computed from (another analysis of the same name, a file exported anew) is noticed.

#include <string>
#include <string_view>

namespace zelkor::files {

// 64-bit FNV-1a of the bytes, as 16 lower-case hexadecimal digits.
std::string contentHash(std::string_view bytes);

// The size and contentHash of the file at path; false when it cannot be read.
bool fileIdentity(const std::string& path, long long& bytes, std::string& hash);

// The size of the file at path, asked of the file system without reading it; false when there is
// no such file.
bool fileSize(const std::string& path, long long& bytes);

// Whether the file at path holds `bytes` bytes whose hash is `hash`; `readable` says whether it
// could be read at all (the answer is then false). A file of another size is not read.
bool sameFileContent(const std::string& path, long long bytes, const std::string& hash,
                     bool& readable);

}  // namespace zelkor::files
