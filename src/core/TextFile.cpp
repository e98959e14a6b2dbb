/*
 * Reads files whole, as raw bytes or converted to UTF-8 text, and writes them through a temporary
 * file renamed onto the target, so a failed write leaves the existing file unchanged.
 */
#include "core/TextFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/VbText.h"

namespace zelkor {

namespace fs = std::filesystem;

std::string joinPath(const std::string& dir, const std::string& name) {
    return dir + static_cast<char>(fs::path::preferred_separator) + name;
}

bool readFileBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Reads to end of file; only a hard stream error, not reaching the end, counts as failure.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool readFileText(const std::string& path, std::string& text) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) return false;
    text = vb::fileTextToUtf8(bytes);
    return true;
}

bool writeFileAtomic(const std::string& path, const std::string& bytes) {
    const fs::path target(path);
    fs::path tmp = target;
    // The temporary sits in the target's directory, so the rename stays there.
    tmp += ".tmp~";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        // A failed write or flush removes the partial temporary and leaves the target untouched.
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(tmp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

bool writeFileCp1252(const std::string& path, const std::string& text) {
    return writeFileAtomic(path, vb::utf8ToCp1252(text));
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    // Directories count as absent, and an error gives false instead of throwing.
    return fs::is_regular_file(path, ec);
}

}  // namespace zelkor
