#pragma once

// The standards table (column m = 1..nStd; element 0 holds the row label).
//
// Written by files/StandardsFile (reading the table) and settings/ (editing the table, adding a
// standard).

#include <string>

#include "core/Limits.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct StandardsArea {
    VbArray<std::string, limits::standards> stdName, stdAbbr, stdComment, stdMineral;
    VbArray<std::string, limits::standards> stdU, stdUErr, stdTh, stdThErr, stdPb, stdPbErr;
    VbArray<std::string, limits::standards> std68, std68Err, std75, std75Err, std82, std82Err,
        std76, std76Err;
    VbArray<std::string, limits::standards> stdAge, stdAgeErr;
    int nStd = 0;
    VbArray<std::string, 6> stdHeader;
};

}  // namespace zelkor
