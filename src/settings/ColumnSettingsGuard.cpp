#include "settings/ColumnSettingsGuard.h"

#include <algorithm>
#include <string>

#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "core/Program.h"
#include "files/StandardsFile.h"
#include "files/StandardsInUse.h"
#include "import/RawDataReaders.h"

namespace zelkor::settings {

bool acceptColumnSettings(Program& prog, const mst::ColumnSettings& taken) {
    const auto conflicts = mst::settingConflicts(prog.s, taken);
    if (conflicts.empty()) return true;
    prog.platform.msgBox(
        mst::conflictMessage("Nothing is applied: the open master file " + prog.s.mstName +
                                 " names these settings in its column titles and units, and "
                                 "every row of a column must be computed and given alike. They "
                                 "stay as the master file states them:",
                             conflicts),
        "", platform::Icon::Exclamation);
    return false;
}

bool acceptStandardNames(Program& prog, const std::vector<std::string>& names) {
    const Store& s = prog.s;
    if (!mst::recordInProcess(s)) return true;
    const std::vector<std::string> dropped = files::materialsDropped(s, s, names);
    if (dropped.empty()) return true;
    const std::string& used = dropped.front();
    prog.platform.msgBox(
        "The standard '" + used + "' listed in column " +
            std::to_string(files::standardColumn(s, used)) +
            " cannot be renamed or removed: the open master file " + s.mstName +
            " uses it for its standards, and the drift correction takes their nominal "
            "values by this name. Give it back its name, please; another name can be given "
            "once no open master file uses it.",
        "", platform::Icon::Exclamation);
    return false;
}

namespace {

std::string layoutText(import::RawReader reader, const import::RawLayout& l) {
    if (reader == import::RawReader::None) return "no registered layout";
    return "names on line " + std::to_string(l.iso) + ", data from line " + std::to_string(l.dat) +
           ", analytes from column " + std::to_string(l.first) + ", time in column " +
           std::to_string(l.time);
}

}  // namespace

bool acceptImportLayout(Program& prog, const SettingsArea& taken) {
    const Store& s = prog.s;
    if (!mst::masterOpen(s)) return true;
    std::string files;
    int changed = 0;
    for (int r = 1; r <= std::min(s.nFiles, limits::rows); ++r) {
        const std::string name = s.mstMatrix(mst::fileName, r).toText();
        if (name.empty()) continue;
        const import::RawReader now = import::rawReaderFor(s, name);
        const import::RawReader then = import::rawReaderFor(taken, name);
        const import::RawLayout layoutNow = import::rawLayoutFor(s, now, name);
        const import::RawLayout layoutThen = import::rawLayoutFor(taken, then, name);
        if (now == then && (now == import::RawReader::None || layoutNow == layoutThen)) continue;
        if (++changed <= 3)
            files += "   " + name + ": " + layoutText(now, layoutNow) + ", not " +
                     layoutText(then, layoutThen) + "\r";
    }
    if (changed == 0) return true;
    if (changed > 3) files += "   and " + std::to_string(changed - 3) + " further files\r";
    prog.platform.msgBox(
        "Nothing is applied: the rows of the open master file " + s.mstName +
            " were read from their data files with the layout in force, which the master file "
            "does not record; a row read with another layout would not agree with them. These "
            "files stay read as before:\r\r" +
            files +
            "\rFinish the sequence with this layout, or start a new master file to read files "
            "of another layout.",
        "", platform::Icon::Exclamation);
    return false;
}

}  // namespace zelkor::settings
