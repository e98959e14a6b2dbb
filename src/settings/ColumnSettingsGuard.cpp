#include "settings/ColumnSettingsGuard.h"

#include "core/Program.h"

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

}  // namespace zelkor::settings
