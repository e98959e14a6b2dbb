#pragma once

// Master files written by earlier versions hold the 207Pb/206Pb age errors at one sigma, under a
// unit that states another multiple like the other age errors. Each row's own 207Pb/206Pb ratio,
// its error and its age tell at which level its age error was written, so such rows can be found
// and given at the level their unit states.

#include <string>
#include <vector>

namespace zelkor {
struct MasterArea;
struct ProgramArea;
struct SettingsArea;
}  // namespace zelkor

namespace zelkor::files {

// Gives every 207Pb/206Pb age error of the record that stands at one sigma while the unit of the
// age errors states another multiple at that multiple, to the decimals its cell was written with;
// returns the rows (1 on) it changed. A record whose unit states one sigma or none is left as it
// is.
std::vector<int> levelAge76Errors(const ProgramArea& prog, const SettingsArea& set,
                                  MasterArea& master);

// Names the rows levelAge76Errors gave at the stated level, a few at most, and whether they are
// stored: a record that takes no write (`written` false) promises nothing.
std::string leveledAge76Text(const MasterArea& master, const std::vector<int>& rows, bool written);

}  // namespace zelkor::files
