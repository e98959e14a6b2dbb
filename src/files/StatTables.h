#pragma once

// The four small files read once at start-up from the program directory: the start-path file,
// which names the defaults directory, and the Student, Grubbs and median tables. Each reader shows
// its own message when the file is missing or ends early, keeps what it had read, and returns
// false; start-up then goes on.

#include "core/store/ProgramArea.h"
#include "core/store/StatTablesArea.h"
#include "platform/Platform.h"

namespace zelkor::files {

inline constexpr const char* startPathFileName = "start_path_Zelkor.txt";

bool Load_Start_Path(ProgramArea& prog, platform::Platform& platform);
bool Load_Student(const ProgramArea& prog, StatTablesArea& tables, platform::Platform& platform);
bool Load_Grubbs(const ProgramArea& prog, StatTablesArea& tables, platform::Platform& platform);
bool Load_Median(const ProgramArea& prog, StatTablesArea& tables, platform::Platform& platform);

}  // namespace zelkor::files
