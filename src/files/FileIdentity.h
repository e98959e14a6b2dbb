#pragma once

// Tells a data file apart from another file of the same name: its size and a hash of its bytes.
// A master record keeps both for each row, so that a file put in the place of the one a row was
// computed from (another analysis of the same name, a file exported anew) is noticed.

#include <string>
#include <string_view>

#include "core/FileStamp.h"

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

// ---- files the program writes over

// The file at path as it stands now (following a link to the file it names): absent, or its size,
// modification time and place on the disk; where its times are whole seconds (coarseTimes), the
// hash of its bytes too, unless `withHash` is false (the caller reads them and hashes those).
FileStamp stampOf(const std::string& path, bool withHash = true);
// Whether the times of the file are too coarse to tell two writes of one second apart.
bool coarseTimes(const FileStamp& stamp);
// The stamp of the file open as descriptor fd, which holds `bytes` (a file just written).
FileStamp stampOfOpenFile(int fd, std::string_view bytes);

// How the file at path differs from what was last seen of it.
enum class DiskChange {
    none,      // as seen: size, time and place agree (and the bytes, where the times are coarse)
    changed,   // another file or other bytes stand there now
    appeared,  // a file stands where none stood
    removed,   // the file that stood there is gone
};
DiskChange changeOnDisk(const std::string& path, const FileStamp& seen);

}  // namespace zelkor::files
