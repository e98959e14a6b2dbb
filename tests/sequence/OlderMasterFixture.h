#pragma once

// A master file of one-sigma 207Pb/206Pb age errors, as an earlier version wrote it, beside the
// raw files its rows were reduced from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SequenceFixture.h"
#include "runtime/VbText.h"

namespace zelkor::test {

// The sequence's raw file n with a 207Pb signal that gives a 207Pb/206Pb age near 1 Ga.
inline std::string rawFileOf(const SequenceFixture& f, int n) {
    std::string out;
    for (const std::string& line : vb::splitLines(f.rawFile(n))) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
             start = comma + 1)
            cells.push_back(line.substr(start, comma - start));
        cells.push_back(line.substr(start));
        double v = 0;
        if (cells.size() == 8 && vb::parseNumber(cells[5], v)) cells[5] = std::to_string(v * 1.65);
        for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + cells[i];
        out += "\r\n";
    }
    return out;
}

struct OlderMaster : SequenceFixture, ::testing::Test {
    void SetUp() override { loadSettings(); }

    // The master of one-sigma age errors with its 206Pb/238U errors as an earlier version gave a
    // Tzero band (the interval's title over half-widths, after the correction), beside its data
    // files; returns its bytes.
    std::string writeIntervalMaster() {
        masterPath = dir.file("older.mst");
        std::string bytes =
            fileBytes(std::string(ZELKOR_TEST_DATA) + "/master/age76_one_sigma.mst");
        const std::string title = "erMR 6/8 1rse [%] calc. by parallel intercept";
        const std::size_t at = bytes.find(title);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) bytes.replace(at, title.size(), "erMR 6/8 (95% C.I.)");
        dir.write("older.mst", bytes);
        for (int n = 1; n <= 5; ++n) dir.write(fileNameOf(n), rawFileOf(*this, n));
        return bytes;
    }
};

}  // namespace zelkor::test
