#pragma once

// The statistical tables.
//
// Written by files/StatTables (loading student.dat, grubbs.dat, median.dat at start-up) only.

#include "runtime/VbArray.h"

namespace zelkor {

struct StatTablesArea {
    VbArray2<double, 7, 101> studentT;  // (probability column 1..7, degrees of freedom 1..101)
    VbArray<double, 100> grubbsCrit1, grubbsCrit2, grubbsCrit3, grubbsCrit4, grubbsCrit5;
    VbArray<double, 1000> medianRank, medianZ;  // sample size 1..1000
};

}  // namespace zelkor
