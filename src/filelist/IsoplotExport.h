#pragma once

// The table of fractionation-corrected ratios that a plotting program takes in directly: one line
// per analysis with the file name, two ratios with their relative errors and, in the conventional
// layout, optionally the error correlation Rho. Fields are separated by TABs (none after the last);
// every line ends in a carriage return alone.

#include <string>

namespace zelkor {

struct Store;
}  // namespace zelkor

namespace zelkor::filelist {

// The table of the master record, by expLud (0 conventional, 1 Tera-Wasserburg), expRho and the
// row grouping expWhat. Raises RunTimeError only for a setting that is no number.
std::string isoplotExportText(const Store& s);

}  // namespace zelkor::filelist
