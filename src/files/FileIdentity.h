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

// Whether `bytes` are those of the file of `size` bytes whose contentHash is `hash` but for their
// line ends, which the other file wrote each as CR LF, or each as LF, or each as CR: the readers
// take every line end alike, so both read to the same (a file whose line ends a copy between
// systems or an editor converted). Where they are, `ownHash` is the contentHash of `bytes`.
bool sameButLineEnds(std::string_view bytes, long long size, const std::string& hash,
                     std::string& ownHash);

// ---- files the program writes over

// A hash of the bytes of a file the program writes over, to tell other bytes from the same ones:
// as fast as the bytes are read, where contentHash, which master records keep for data files and
// which must stay as it is, goes byte by byte. It never leaves the program.
std::string stampHash(std::string_view bytes);

// The file at path as it stands now (following a link to the file it names): absent, or its size,
// times and place on the disk, and the hash of its bytes unless `withHash` is false (the caller
// reads them and hashes those).
FileStamp stampOf(const std::string& path, bool withHash = true);
// Whether the times of the file are too coarse to tell two writes of one second apart.
bool coarseTimes(const FileStamp& stamp);
// The stamp of the file open as descriptor fd, which holds `bytes` (a file just written).
FileStamp stampOfOpenFile(int fd, std::string_view bytes);
// The stamp `before` of a file just written, taken of descriptor fd, once the file was renamed into
// its place: the rename sets its status time, which is taken where nothing else of it moved. Else
// `before` stays, so that a writer coming right after is not taken for this one.
FileStamp stampAfterRename(int fd, const FileStamp& before);

// How the file at path differs from what was last seen of it. A file is changed when its bytes
// are: where its stamp moved (a touch, a sync tool, the same bytes put back by a rename) its bytes
// are read and compared; where it did not, nothing is read, unless its times are too coarse to
// tell two writes apart.
enum class DiskChange {
    none,      // as seen: the same bytes
    changed,   // other bytes stand there now
    appeared,  // a file stands where none stood
    removed,   // the file that stood there is gone
};
DiskChange changeOnDisk(const std::string& path, const FileStamp& seen);

}  // namespace zelkor::files
