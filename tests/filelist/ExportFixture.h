#pragma once

// A small processed sequence for the export tests: four primary-standard files (one rejected), a
// secondary standard of two kinds, three samples (one rejected, one without corrected ratios) and
// three extra selections, with one analyte behind the fixed columns. Golden files of the exports
// are compared byte for byte.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/Store.h"
#include "support/TempDir.h"

namespace zelkor::test {

struct ExportSequence {
    Store s;

    ExportSequence() {
        s.programTitle = "Zelkor";
        s.nFixCols = 103;
        s.nAnalytes = 1;  // record end 111, the analyte at 105, 107, 109, 111
        s.mstName = "0-run.mst";
        s.mstPath = "C:\\data\\run\\0-run.mst";
        s.mstHeader(2, 1) = "v.2.07";
        s.driftMethodText = "6/38: linear, 7/35: linear";
        s.nFiles = 9;
        s.nMultiProc = 4;
        s.nStdTypes = 3;

        // Cells as "column:text", separated by "|".
        row(0,
            "1:No.|2:Type|3:Standard|4:Remark|5:Age 6/38|6:erAge 6/38|7:Age 7/35|9:Age 8/32|"
            "11:Age 7/6|46:FcR 6/38|47:erFcR 6/38|48:FcR 7/35|49:erFcR 7/35|52:FcR 7/6|"
            "53:erFcR 7/6|105:Pb206|111:sdBLK Pb206");
        s.mstUnits(5) = "[Ma]";
        s.mstUnits(6) =
            " \xC2\xB1"
            "2s[Ma]";
        s.mstUnits(47) = "[%]";
        s.mstUnits(105) = "[cps]";

        // file, no., type, standard, remark, ages 6/38, 7/35, 8/32, 7/6, ratios 6/38, 7/35, 7/6
        row(1,
            "0:std-01.csv|1:1|2:STD|3:91500|5:100|6:1.1|7:101|11:100.125|"
            "46:0.0179|47:1.2|48:0.1286|49:1.5|52:0.0521|53:0.9|105:12345");
        row(2,
            "0:ple-01.csv|1:2|2:St_2|3:Plesovice|5:337|7:338|11:340|"
            "46:0.0537|47:0.8|48:0.3936|49:1.1|52:0.0532|53:0.7");
        row(3,
            "0:smp-01.csv|1:3|5:500|"
            "46:0.0806|47:1|48:0.63|49:1.25|52:0.0567|53:1.5|105:24690");
        row(4,
            "0:std-02.csv|1:4|2:STD|3:91500|5:104|7:105|11:100.125|"
            "47:2|48:0.13|49:0|52:0.05|53:1");
        s.mstMatrix(46, 4) = 0.05;  // a number computed in this run
        row(5,
            "0:gj-01.csv|1:5|2:St_3|3:GJ-1|5:600|7:n. c.|"
            "46:0.0977|47:0.9|48:0.81|49:1.8|52:0.0602|53:0.6");
        row(6, "0:smp-02.csv|1:6|5:n. c.|46:n. c.|48:n. c.");
        row(7,
            "0:std-03.csv|1:7|2:STD|3:91500|5:102|7:n. c.|11:100.125|"
            "46:0.0512|47:1|48:0.13|49:3|52:0.0519|53:1.1");
        row(8, "0:smp-03.csv|1:8|4:rejected|5:700|46:0.11|47:1|48:0.9|49:1|52:0.06|53:1");
        row(9,
            "0:std-04.csv|1:9|2:STD|3:91500|4:rejected|5:250|"
            "46:0.04|47:1|48:0.3|49:1|52:0.05|53:1");
        row(10, "0:Multiple selections from the data files");
        row(11, "0:smp-01.csv|1:3|4:rejected|5:505|46:0.081|47:1.1|48:0.64|49:1.1|52:0.057|53:1.4");
        row(12, "0:ple-01.csv|1:2|5:336|46:0.054|47:0.7|48:0.39|49:1.4|52:0.053|53:0.8");
        row(13, "0:std-01.csv|1:1|5:99|46:0.018|47:1.3|48:0.13|49:1.3|52:0.052|53:1");

        // The selected export's list: file, no., type, the ages with one error, a ratio and the
        // analyte's count rate; position 3 is empty.
        const int listed[] = {0, 1, 2, -1, 5, 6, 7, 9, 11, 46, 105};
        for (int p = 0; p < static_cast<int>(std::size(listed)); ++p)
            if (listed[p] >= 0) s.Expo(p) = listed[p];
    }

    // Fills cells of row r from "column:text|column:text...".
    void row(int r, const std::string& cells) {
        std::size_t at = 0;
        while (at < cells.size()) {
            std::size_t end = cells.find('|', at);
            if (end == std::string::npos) end = cells.size();
            const std::size_t colon = cells.find(':', at);
            s.mstMatrix(std::stoi(cells.substr(at, colon - at)), r) =
                cells.substr(colon + 1, end - colon - 1);
            at = end + 1;
        }
    }
};

// The lines of an export, each ended by a lone CR (checked).
inline std::vector<std::string> crLines(const std::string& text) {
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_TRUE(text.empty() || text.back() == '\r');
    std::vector<std::string> out;
    std::string cur;
    for (char ch : text) {
        if (ch == '\r') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    return out;
}

// The TAB-separated fields of a line (a TAB after the last field gives an empty last field).
inline std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out(1);
    for (char ch : line) {
        if (ch == '\t')
            out.emplace_back();
        else
            out.back() += ch;
    }
    return out;
}

// The first field of each line from line `from` on.
inline std::vector<std::string> firstFields(const std::string& text, std::size_t from) {
    std::vector<std::string> out;
    const auto lines = crLines(text);
    for (std::size_t i = from; i < lines.size(); ++i) out.push_back(fields(lines[i])[0]);
    return out;
}

// Compares an export with its golden file in tests/data/exports. On a difference the export is
// written beside the test program as <name>.actual, to be looked at and, when right, taken over.
inline void expectGolden(const std::string& name, const std::string& text) {
    const std::string golden = fileBytes(std::string(ZELKOR_TEST_DATA) + "/exports/" + name);
    if (text == golden) return;
    std::ofstream(name + ".actual", std::ios::binary) << text;
    ADD_FAILURE() << "export differs from golden file " << name << " (written to " << name
                  << ".actual)";
}

}  // namespace zelkor::test
