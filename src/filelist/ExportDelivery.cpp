/*
 * Hands a built export to the user: deliverExport runs the caller's build function and puts the
 * text on the clipboard. Only when expSave reads as 1 does it propose a file beside the master
 * file, let the user pick one in a save dialog and write it through Save_Export. Before writing,
 * isRecordFile checks the chosen path against the record's own files: existing files by identity,
 * new ones by name. Each failure shows a message box and returns false.
 */
#include "filelist/ExportDelivery.h"

#include <filesystem>
#include <system_error>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "drift/DriftSave.h"
#include "files/ExportFile.h"
#include "platform/Platform.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"

namespace zelkor::filelist {

using files::Save_Export;

namespace {

bool sameFile(const std::string& a, const std::string& b) {
    // Any error, such as a path that does not exist, gives false, so a file not yet written never
    // matches here; the extension test covers new master files.
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

bool hasMasterExtension(const std::string& path) {
    const std::size_t sep = path.find_last_of("\\/");
    const std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
    // Shorter names cannot end in ".mst"; for "x.MsT" the last four characters lower to ".mst" and
    // match.
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext == ".mst";
}

}  // namespace

bool isRecordFile(const Store& s, const std::string& path) {
    if (sameFile(path, s.mstPath)) return true;
    // The correction's log is written once, by the correction's Save; another master file is
    // another sequence's record, whether it exists yet or not.
    if (!s.mstPath.empty() && sameFile(path, drift::logPathFor(s.mstPath))) return true;
    if (hasMasterExtension(path)) return true;
    for (long r = 1; r <= s.nFiles; ++r) {
        const std::string name = s.mstMatrix(mst::fileName, r).toText();
        // The name is joined to mstDataDir with no separator added; an empty name is skipped, as
        // it would name the folder itself.
        if (!name.empty() && sameFile(path, s.mstDataDir + name)) return true;
    }
    return false;
}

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
        // Any other value ends the export here as a success, with the text on the clipboard only.
        if (strictNumber(s.expSave) != 1) return true;

        s.exportPath = proposedExportPath(s, extension);
        platform::FileDialog dlg;
        dlg.filter = "Master Files (*.mst)|*.mst|All Files (*.*)|*.*|";
        dlg.filterIndex = 2;
        dlg.initialDir = s.appPath;
        dlg.fileName = s.exportPath;
        const auto chosen = platform.saveFile(dlg);
        if (!chosen) return fail();
        s.exportPath = *chosen;
        // A refusal shows its own message in place of failureMessage, and exportPath keeps the
        // refused choice.
        if (isRecordFile(s, s.exportPath)) {
            platform.msgBox("The export can not be saved as " + s.exportPath +
                                ", because that is a master file, the correction log of the "
                                "open master file or a data file of its sequence.\r\rChoose "
                                "another file name, please.",
                            s.programTitle, platform::Icon::Exclamation);
            return false;
        }
        return Save_Export(s, platform, s.exportPath, text);
    } catch (const RunTimeError&) {
        return fail();
    }
}

}  // namespace zelkor::filelist
