/*
 * Lists a directory's plain files through std::filesystem and tests whether a path names a
 * directory. Both report failure through error codes, never by throwing: a listing that fails at
 * any step gives no list at all, and a failed folder test is false.
 */
#include "files/DirectoryListing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace zelkor::files {

namespace fs = std::filesystem;

namespace {

std::string folded(const std::string& name) {
    std::string f = name;
    for (char& ch : f) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return f;
}

}  // namespace

std::optional<std::vector<std::string>> listPlainFiles(const std::string& dir) {
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    // A failure to move to the next entry drops the whole list, while an entry whose type cannot
    // be read counts as not a regular file and is only skipped.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return std::nullopt;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        names.push_back(std::move(name));
    }
    // Lower-cased names decide the order and plain byte order breaks ties, so "Abc" sorts before
    // "abc".
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string fa = folded(a), fb = folded(b);
        return fa != fb ? fa < fb : a < b;
    });
    return names;
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace zelkor::files
