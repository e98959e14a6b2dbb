#pragma once

// The settings windows' guard for an open master file: a setting that its column titles or units
// state cannot change while its rows are being filled, or one column would hold values computed
// or given two ways.

#include "core/MasterSettings.h"

namespace zelkor {
class Program;
}

namespace zelkor::settings {

// True when the settings an Apply would take agree with the open master file; otherwise shows
// which do not, why and what to do, and returns false (nothing may be applied).
bool acceptColumnSettings(Program& prog, const mst::ColumnSettings& taken);

}  // namespace zelkor::settings
