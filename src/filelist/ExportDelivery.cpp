#include "filelist/ExportDelivery.h"

#include "core/Store.h"
#include "files/ExportFile.h"
#include "platform/Platform.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"

namespace zelkor::filelist {

using files::Save_Export;

std::string proposedExportPath(const Store& s, const Value& extension) {
    const std::size_t keep = s.mstPath.size() >= 3 ? s.mstPath.size() - 3 : 0;
    return s.mstPath.substr(0, keep) + extension.toText();
}

bool deliverExport(Store& s, platform::Platform& platform,
                   const std::function<std::string(const Store&)>& build, const Value& extension,
                   const std::string& failureMessage) {
    const auto fail = [&] {
        platform.msgBox(failureMessage, s.programTitle, platform::Icon::Exclamation);
        return false;
    };
    try {
        const std::string text = build(s);
        platform.clipboardClear();
        platform.clipboardSetText(text);
        if (strictNumber(s.expSave) != 1) return true;

        s.exportPath = proposedExportPath(s, extension);
        platform::FileDialog dlg;
        dlg.filter = "Master Files (*.mst)|*.mst|All Files (*.*)|*.*|";
        dlg.filterIndex = 2;
        dlg.initialDir = s.appPath;
        dlg.fileName = s.exportPath;
        const auto chosen = platform.saveFile(dlg);
        if (!chosen) return fail();
        s.pickedFileName = *chosen;
        s.exportPath = *chosen;
        return Save_Export(s, platform, s.exportPath, text);
    } catch (const RunTimeError&) {
        return fail();
    }
}

}  // namespace zelkor::filelist
