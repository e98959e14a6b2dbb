/*
 * Checks the standard names a master record's rows carry against a table of reference materials.
 * materialsInUse collects the distinct names of standard rows, and materialsMissing and
 * materialsDropped filter that list through standardColumn. missingMaterialsText turns the missing
 * names into a message, which warnOfMissingMaterials shows. Every function reads the master and
 * the table afresh and changes neither.
 */
#include "files/StandardsInUse.h"

#include <algorithm>

#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "files/StandardsFile.h"

namespace zelkor::files {

std::vector<std::string> materialsInUse(const MasterArea& master) {
    std::vector<std::string> names;
    // Rows run from 1 to nFiles but stop at limits::rows, so a count larger than the matrix holds
    // reads no further.
    for (long i = 1; i <= std::min<long>(master.nFiles, limits::rows); ++i) {
        const std::string name = master.mstMatrix(mst::rowStdName, i).toText();
        // A row that is not a standard, or carries no name, adds nothing; the find below keeps the
        // first occurrence, so each name appears once, in row order.
        if (!mst::isStandardRow(master, static_cast<int>(i)) || name.empty()) continue;
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

std::vector<std::string> materialsMissing(const MasterArea& master, const StandardsArea& table) {
    std::vector<std::string> missing;
    for (const std::string& name : materialsInUse(master))
        if (standardColumn(table, name) == 0) missing.push_back(name);
    return missing;
}

std::vector<std::string> materialsDropped(const MasterArea& master, const StandardsArea& table,
                                          const std::vector<std::string>& taken) {
    std::vector<std::string> dropped;
    for (const std::string& name : materialsInUse(master)) {
        // An entry the table lacks already is no entry of this table to keep.
        if (standardColumn(table, name) == 0) continue;
        // The names in taken are matched exactly, case and spaces included.
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) dropped.push_back(name);
    }
    return dropped;
}

std::vector<std::string> materialNames(const StandardsArea& table) {
    std::vector<std::string> names;
    // Each column from 1 to nStd adds its name, an empty one included, so position j - 1 of the
    // result is column j.
    for (int j = 1; j <= table.nStd; ++j) names.push_back(table.stdName(j));
    return names;
}

std::string missingMaterialsText(const ProgramArea& prog, const MasterArea& master,
                                 const StandardsArea& table) {
    const std::vector<std::string> missing = materialsMissing(master, table);
    if (missing.empty()) return {};
    std::string list;
    // Each name stands on its own line, indented by three spaces.
    for (const std::string& name : missing) list += "   " + name + "\r";
    return std::string("The table of reference materials ('") + standardsFileName +
           "') lacks these standards (or holds them with a value it cannot read), which the "
           "master file " +
           prog.mstName + " uses:\r\r" + list +
           "\rThe drift correction takes a standard's nominal values by the name its rows carry, "
           "and refuses rows whose standard the table lacks.\r\rAdd them to the table in the "
           "defaults window under these names (or start with the table the master file was made "
           "with); the rows can be processed meanwhile.";
}

bool warnOfMissingMaterials(const ProgramArea& prog, const MasterArea& master,
                            const StandardsArea& table, platform::Platform& io) {
    const std::string said = missingMaterialsText(prog, master, table);
    // An empty text means the table has every name, so no box is shown.
    if (said.empty()) return true;
    io.msgBox(said, prog.programTitle, platform::Icon::Exclamation);
    return false;
}

}  // namespace zelkor::files
