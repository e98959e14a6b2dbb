#pragma once

// Start-up of the program, everything before the start window is shown: the start values of the
// store, the statistical tables, the start-path file, the standards table, the default file and the
// example data file, in that order. Main (timeselect/Main.h) runs it and then shows the start
// window.

#include <string>

#include "core/Store.h"
#include "platform/Platform.h"

namespace zelkor::timeselect {

// Constants of the build: the laser U-Pb edition and the U-Pb method. Edition 4 and method 3 are
// reached only by changing them here.
inline constexpr int buildEdition = 1;
inline constexpr int buildMethod = 1;

inline constexpr const char* defaultFileNameUPb = "Zelkor-defaults.def";
inline constexpr const char* defaultFileNameUTh = "Zelkor-defaults-A1-UT.def";
inline constexpr const char* exampleFileNameUTh = "test-UT.xl";
inline constexpr const char* defaultFileNameMethod3 = "DoviAge-default-b01.def";
inline constexpr const char* exampleFileNameMethod3 = "0-QUOX-UT19-50.xl";

// The start values, in the order the program has always given them; programDir is the
// executable's directory.
void Set_Start_Values(Store& s, const std::string& programDir);

// Start values, then the files of start-up. Every reader reports its own failure and start-up goes
// on. Ends with dataReadFlag = 0: the example data do not count as a file the user read.
void Start_Up(Store& s, platform::Platform& platform, const std::string& programDir);

}  // namespace zelkor::timeselect
