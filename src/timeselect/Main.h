#pragma once

// The program's entry: start-up (start values, tables, start-path file, standards table, default
// file, example data file), then the start window. It runs once; after it the program lives in the
// event handlers of its windows.

#include <string>

#include "core/Program.h"

namespace zelkor::timeselect {

// programDir is the executable's directory, where the statistical tables and the start-path file
// lie.
void Main(Program& prog, const std::string& programDir);

}  // namespace zelkor::timeselect
