#pragma once

// The table of the selected time slices that "Copy selected time slices" puts on the clipboard.

#include <string>

#include "platform/Platform.h"

namespace zelkor {
struct Store;
}  // namespace zelkor

namespace zelkor::timeselect {

// Head lines, then one line per analyte and per fixed ratio with a column per slice of the signal
// interval (rejected slices included and marked); TAB-separated, every line ended by a CR.
std::string buildSliceTable(const Store& s, const platform::DateTime& today);

}  // namespace zelkor::timeselect
