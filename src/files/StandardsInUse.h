#pragma once

// The reference materials a master record's standards use, against a table of reference
// materials: the rule that opening a master and every path changing the table share. The drift
// correction takes a standard's nominal values by the name its rows carry, so a table that lacks
// one leaves those rows without any.

#include <string>
#include <vector>

#include "core/Store.h"
#include "platform/Platform.h"

namespace zelkor::files {

// The names the record's standard rows (type beginning with "S") carry, each once, in row order.
std::vector<std::string> materialsInUse(const MasterArea& master);
// Those of them that `table` lacks.
std::vector<std::string> materialsMissing(const MasterArea& master, const StandardsArea& table);
// Those of them that `table` has and a table of the names `taken` (by column) would lack.
std::vector<std::string> materialsDropped(const MasterArea& master, const StandardsArea& table,
                                          const std::vector<std::string>& taken);
// The names of `table`, by column.
std::vector<std::string> materialNames(const StandardsArea& table);
// For a master just opened: names the materials its standards use that the table lacks and says
// what that means and what to do; empty when the table has them all.
std::string missingMaterialsText(const ProgramArea& prog, const MasterArea& master,
                                 const StandardsArea& table);
// Shows that text, and returns false; true when the table has them all.
bool warnOfMissingMaterials(const ProgramArea& prog, const MasterArea& master,
                            const StandardsArea& table, platform::Platform& io);

}  // namespace zelkor::files
