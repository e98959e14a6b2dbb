#include "files/ExportFile.h"

#include "core/Store.h"
#include "files/TextFile.h"
#include "platform/Platform.h"
#include "runtime/VbText.h"

namespace zelkor {

std::string stripPath(const std::string& path) {
    if (path.size() < 2) return path;
    const std::size_t sep = path.find_last_of("\\/", path.size() - 2);
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

void Strip_Path(Store& s) {
    s.pickedFileName = stripPath(s.pickedFileName);
}

bool Save_Export(Store& s, platform::Platform& platform, const std::string& path) {
    using platform::Icon;
    if (fileExists(path) &&
        platform.msgBox("Overwrite existing file?", s.programTitle, Icon::Question,
                        platform::Buttons::YesNo) != platform::Answer::Yes)
        return false;
    std::string text = "\"" + s.msgText + "\"\r\n";
    if (!writeFileCp1252(path, text)) {
        platform.msgBox("Error occurred while trying to save the export file, please retry.",
                        s.programTitle, Icon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace zelkor
