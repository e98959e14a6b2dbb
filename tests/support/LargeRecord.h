#pragma once

// A processed master record of the largest size a master file holds, for the grid's picture and
// benchmark: `rows` analyses of `analytes` analytes with numbers in every cell, every seventh
// analysis rejected, standards and samples marked.

#include <string>

#include "core/Store.h"

namespace zelkor::test {

inline void fillLargeRecord(Store& s, int rows = 2000, int analytes = 73) {
    s.edition = 1;
    s.nFixCols = 103;
    s.nAnalytes = analytes;
    s.nFiles = rows;
    s.nMultiProc = 0;
    s.mstName = "0-large.mst";
    const int last = s.nFixCols + 4 + 4 * analytes;
    for (int c = 0; c <= last; ++c) {
        s.mstMatrix(c, 0) = Value(c < 5 ? "" : "col " + std::to_string(c));
        s.mstUnits(c) = c >= 5 && c <= 12 ? "[Ma]" : "";
    }
    for (int r = 1; r <= rows; ++r) {
        s.mstMatrix(0, r) = Value("Run" + std::to_string(1000 + r) + ".csv");
        s.mstMatrix(1, r) = Value(std::to_string(r));
        const bool standard = r % 5 == 1;
        s.mstMatrix(2, r) = Value(standard ? "STD" : "");
        s.mstMatrix(3, r) = Value(standard ? "91500" : "");
        s.mstMatrix(4, r) = Value(r % 7 == 0 ? "rejected" : "");
        for (int c = 5; c <= last; ++c)
            s.mstMatrix(c, r) = Value(std::to_string(0.05 + (r * 31 + c * 17) % 997 * 1e-4));
    }
}

}  // namespace zelkor::test
