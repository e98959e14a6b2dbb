#include "import/LayoutGuard.h"

#include <algorithm>

#include "core/AnalysisOwner.h"
#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "core/Store.h"
#include "files/DefaultFile.h"
#include "files/ExportFile.h"
#include "import/DataSources.h"
#include "platform/Platform.h"

namespace zelkor::import {

namespace {

// The settings that choose a data file's reader and layout.
void takeImportLayout(SettingsArea& s, const SettingsArea& from) {
    for (Value SettingsArea::*v : {&SettingsArea::setCSVisoLINE,    &SettingsArea::setCSVdatLINE,
                                   &SettingsArea::setCSVfirstCOL,   &SettingsArea::setCSVtime,
                                   &SettingsArea::setTXTisoLINE,    &SettingsArea::setTXTdatLINE,
                                   &SettingsArea::setTXTfirstCOL,   &SettingsArea::setTXTtime,
                                   &SettingsArea::setXLisoLINE,     &SettingsArea::setXLdatLINE,
                                   &SettingsArea::setXLfirstCOL,    &SettingsArea::setXLtime,
                                   &SettingsArea::setUseCoName,     &SettingsArea::setUseCoIsoLINE,
                                   &SettingsArea::setUseCoDatLINE,  &SettingsArea::setUseCoFirstCOL,
                                   &SettingsArea::setUseCoTime,     &SettingsArea::setUseTaName,
                                   &SettingsArea::setUseTaIsoLINE,  &SettingsArea::setUseTaDatLINE,
                                   &SettingsArea::setUseTaFirstCOL, &SettingsArea::setUseTaTime})
        s.*v = from.*v;
}

}  // namespace

std::vector<std::string> masterFilesReadOtherwise(const WindowArea& window,
                                                  const MasterArea& master, const ProgramArea& prog,
                                                  const SettingsArea& now,
                                                  const SettingsArea& taken) {
    std::vector<std::string> out;
    if (!mst::masterOpen(window, master, prog)) return out;
    int changed = 0;
    for (int r = 1; r <= std::min(master.nFiles, limits::rows); ++r) {
        const std::string name = master.mstMatrix(mst::fileName, r).toText();
        if (name.empty()) continue;
        const DataSource before = readingFor(now, name), after = readingFor(taken, name);
        if (sameLayout(before, after)) continue;
        if (++changed <= 3)
            out.push_back(name + ": " + layoutText(before) + ", not " + layoutText(after));
    }
    if (changed > 3) out.push_back("and " + std::to_string(changed - 3) + " further files");
    return out;
}

bool loadDefaultFile(Store& s, platform::Platform& platform, const std::string& path) {
    const std::string formerName = s.defaultFileName, formerPath = s.defaultFilePath;
    const SettingsArea before = s;
    if (!files::Load_Defaults(s, platform, path, formerName)) {
        // A refused file is no default file: a save must never propose or replace it.
        s.defaultFileName = formerName;
        s.defaultFilePath = formerPath;
        return false;
    }
    s.defaultFilePath = path;
    s.defaultFileName = files::Strip_Path(path);
    // Every load path comes here: the analysis on screen was reduced with the settings before.
    settingsInForceChanged(s, s);
    const std::vector<std::string> files = masterFilesReadOtherwise(s, s, s, before, s);
    if (files.empty()) return true;
    takeImportLayout(s, before);
    std::string t =
        "The default file is loaded, but not its import layout: the rows of the open "
        "master file " +
        s.mstName +
        " were read from their data files with the layout in force, and a row read "
        "otherwise would not agree with them. These files stay read as before:\r\r";
    for (const std::string& f : files) t += "   " + f + "\r";
    t += "\rFinish the sequence with this layout, or load the default file again once no master "
         "file is open.";
    platform.msgBox(t, s.programTitle, platform::Icon::Exclamation);
    return true;
}

}  // namespace zelkor::import
