/*
 * Guards an Apply in the settings windows against an open master file. acceptColumnSettings checks
 * the column settings, acceptStandardNames the names in the table of standards, and
 * acceptImportLayout the import layouts. Each returns true when nothing conflicts. Otherwise it
 * shows a message naming what conflicts, how to close the master file and which button to use
 * again, and returns false. Nothing of the Apply may then be taken.
 */
#include "settings/ColumnSettingsGuard.h"

#include <algorithm>
#include <string>

#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "core/Program.h"
#include "files/StandardsFile.h"
#include "files/StandardsInUse.h"
#include "import/LayoutGuard.h"

namespace zelkor::settings {

bool acceptColumnSettings(Program& prog, const mst::ColumnSettings& taken) {
    // The conflicts come from the settings the master file's titles and units name, weighed
    // against `taken`; an empty list lets the whole Apply go ahead.
    const auto conflicts = mst::settingConflicts(prog.s, taken);
    if (conflicts.empty()) return true;
    prog.platform.msgBox(
        mst::conflictMessage("Nothing is applied: the open master file " + prog.s.mstName +
                                 " names these settings in its column titles and units, and "
                                 "every row of a column must be computed and given alike. They "
                                 "stay as the master file states them:",
                             conflicts,
                             "Other settings can be applied once no master file is open. " +
                                 prog.waysToCloseMaster() + " Then apply them again."),
        "", platform::Icon::Exclamation);
    return false;
}

bool acceptStandardNames(Program& prog, const std::vector<std::string>& names,
                         const std::string& pressed) {
    const Store& s = prog.s;
    // With no record being filled, no row rests on a standard's name, so any renaming or removal
    // is taken.
    if (!mst::recordInProcess(s)) return true;
    const std::vector<std::string> dropped = files::materialsDropped(s, s, names);
    if (dropped.empty()) return true;
    // Only the first dropped name is reported, with the column the standard stands in.
    const std::string& used = dropped.front();
    prog.platform.msgBox(
        "The standard '" + used + "' listed in column " +
            std::to_string(files::standardColumn(s, used)) +
            " cannot be renamed or removed: the open master file " + s.mstName +
            " uses it for its standards, and the drift correction takes their nominal "
            "values by this name. Give it back its name, please; another name can be given "
            "once no master file is open. " +
            prog.waysToCloseMaster() + " Then press \"" + pressed + "\" again.",
        "", platform::Icon::Exclamation);
    return false;
}

bool acceptImportLayout(Program& prog, const SettingsArea& taken) {
    const Store& s = prog.s;
    const std::vector<std::string> files = import::masterFilesReadOtherwise(s, s, s, s, taken);
    if (files.empty()) return true;
    std::string listed;
    // Each file goes on its own indented line, with "\r" as the line break the messages use.
    for (const std::string& f : files) listed += "   " + f + "\r";
    prog.platform.msgBox(
        "Nothing is applied: the rows of the open master file " + s.mstName +
            " were read from their data files with the layouts below; a row read with another "
            "layout would not agree with them. These files keep the layout their rows were read "
            "with, not the one to be applied:\r\r" +
            listed +
            "\rSet back one of these layouts, or apply another once no master file is open. " +
            prog.waysToCloseMaster() + " Then apply it again.",
        "", platform::Icon::Exclamation);
    return false;
}

}  // namespace zelkor::settings
