/*
 * Writes a text as one quoted export item, recognises such files by their opening and closing
 * bytes, and takes bare names from paths. Saving first converts the whole item to the code page,
 * then asks before overwriting, and writes only after both succeed. Any refusal shows its message
 * and returns false without touching the file.
 */
#include "files/ExportFile.h"

#include <algorithm>
#include <fstream>

#include "core/Store.h"
#include "files/TextFile.h"
#include "files/UserText.h"
#include "platform/Platform.h"

namespace zelkor::files {

std::string stripPath(const std::string& path) {
    // Searching from the second-last character keeps a trailing separator in the name ("C:\data\"
    // gives "data\"); a text under two characters is returned as it is.
    if (path.size() < 2) return path;
    const std::size_t sep = path.find_last_of("\\/", path.size() - 2);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string Strip_Path(const std::string& path) {
    return stripPath(path);
}

namespace {

constexpr CodePageRefusal cannotHold{
    .notDone = "The export file was not saved",
    .holder = "An export file",
    .besides = "",
    .remedy = "Change the text, or rename the file it names, and export again."};

}  // namespace

bool Save_Export(const ProgramArea& prog, platform::Platform& platform, const std::string& path,
                 const std::string& text) {
    using platform::Icon;
    // A cell the file would hold altered is refused before the user is asked about the file.
    std::string bytes;
    std::string misfit;
    // On failure `misfit` names what the code page cannot hold, and the message is built from
    // cannotHold; nothing is asked and nothing is written.
    if (!toCodePage("\"" + text + "\"\r\n", "\"\t\r\n", bytes, misfit)) {
        platform.msgBox(cannotHoldText(cannotHold, "the text", misfit), prog.programTitle,
                        Icon::Exclamation);
        return false;
    }
    if (fileExists(path) &&
        platform.msgBox("Overwrite existing file?\r\r" + path, prog.programTitle, Icon::Question,
                        platform::Buttons::YesNo) != platform::Answer::Yes)
        return false;
    if (!writeFileAtomic(path, bytes)) {
        platform.msgBox("Error occurred while trying to save the export file, please retry.",
                        prog.programTitle, Icon::Exclamation);
        return false;
    }
    return true;
}

bool isExportFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // The two quotes and the CR LF alone take four bytes.
    if (size < 4) return false;
    // The head shows the opening quote, the table and no further quote; the tail the closing one.
    std::string head(static_cast<std::size_t>(std::min<std::streamoff>(size, 4096)), '\0');
    in.seekg(0);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::string tail(3, '\0');
    in.seekg(size - 3);
    in.read(tail.data(), 3);
    if (!in || head[0] != '"' || tail != "\"\r\n") return false;
    // `inner` runs from after the opening quote to just before the closing quote in a short file,
    // or to byte 4095 in a long one; a 10-byte file gives bytes 1 to 6, its closing quote being
    // byte 7.
    const std::string inner =
        head.substr(1, static_cast<std::size_t>(std::min<std::streamoff>(size - 3, 4096) - 1));
    // The table shows itself by a TAB or a CR between the quotes.
    return inner.find('"') == std::string::npos && inner.find_first_of("\t\r") != std::string::npos;
}

}  // namespace zelkor::files
