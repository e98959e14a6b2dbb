#pragma once

// The plain files of one directory, as the file list shows them.

#include <optional>
#include <string>
#include <vector>

namespace zelkor::files {

// The names (without directory) of the plain files in dir: no sub-directories and no hidden files
// (names beginning with a dot), in case-insensitive name order so that every machine lists a
// directory the same way; names equal but for case keep a fixed order among themselves. Nothing
// when the directory cannot be read.
std::optional<std::vector<std::string>> listPlainFiles(const std::string& dir);

// True when `path` names a directory.
bool isFolder(const std::string& path);

}  // namespace zelkor::files
