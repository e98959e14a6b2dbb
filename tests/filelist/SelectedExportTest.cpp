#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/ExportFixture.h"
#include "filelist/SelectedExport.h"
#include "runtime/RunTimeError.h"

using zelkor::filelist::selectedExportText;

using namespace zelkor;
using test::ExportSequence;
using test::fields;

TEST(SelectedExport, GroupingsMatchTheirGoldenFiles) {
    const char* goldens[] = {"selected_one_block.txt", "selected_blocks.txt",
                             "selected_samples.txt", "selected_standards.txt"};
    for (int what = 0; what <= 3; ++what) {
        SCOPED_TRACE(goldens[what]);
        ExportSequence seq;
        seq.s.expWhat = what;
        test::expectGolden(goldens[what], selectedExportText(seq.s));
    }
}

// Primary ages 100, 104 and 102 (the rejected 250 left out) give 102 and 2; two ages give a
// standard deviation of 0; three equal halves round to the even neighbour.
TEST(SelectedExport, StatisticsStandUnderTheAgeColumns) {
    ExportSequence seq;
    seq.s.expWhat = 3;
    const auto lines = test::crLines(selectedExportText(seq.s));
    // legend, head, units, the three primary rows, an empty line, then the block's three lines
    EXPECT_EQ(lines[6], "");
    const std::vector<std::string> labels = {"",
                                             "",
                                             "",
                                             "aver. & s.d. all 6/38",
                                             "",
                                             "aver. & s.d. all 7/35",
                                             "aver. & s.d. all 8/32",
                                             "aver. & s.d. all 6/7",
                                             "",
                                             "",
                                             ""};
    EXPECT_EQ(fields(lines[7]), labels);
    EXPECT_EQ(fields(lines[8]),
              (std::vector<std::string>{"", "", "", "102", "", "103", "0", "100.12", "", "", ""}));
    EXPECT_EQ(fields(lines[9]),
              (std::vector<std::string>{"", "", "", "2", "", "0", "0", "0", "", "", ""}));
}

TEST(SelectedExport, UnitLineBeginsWithTheMasterFileName) {
    ExportSequence seq;
    seq.s.expWhat = 0;
    const auto lines = test::crLines(selectedExportText(seq.s));
    EXPECT_EQ(fields(lines[1])[0], "Master file:");
    EXPECT_EQ(lines[2],
              "0-run.mst\t\t\t[Ma]\t \xC2\xB1"
              "2s[Ma]\t\t\t\t\t[cps]\t");
}

TEST(SelectedExport, ListWithoutAgesGivesTabsOnlyUnderTheStatistics) {
    ExportSequence seq;
    seq.s.expWhat = 2;
    seq.s.Expo.fill(Value());
    seq.s.Expo(0) = 0;
    seq.s.Expo(1) = 46;
    const auto lines = test::crLines(selectedExportText(seq.s));
    // St_2 and St_3 blocks first, without their rows
    const std::vector<std::string> expected = {"", "\t\t", "\t\t", "\t\t",
                                               "", "\t\t", "\t\t", "\t\t"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 11), expected);
    EXPECT_EQ(lines[11], "smp-01.csv\t0.0806\t");
}

TEST(SelectedExport, ListEntryThatNamesNoColumnFails) {
    ExportSequence seq;
    seq.s.Expo(4) = 401;
    EXPECT_THROW(selectedExportText(seq.s), RunTimeError);
}

// Ages beyond the double range, or whose sum or squares are, give "n. c." statistics; the export
// goes on and writes no "inf" or "nan".
TEST(SelectedExport, ExtremeAgesGiveNcStatistics) {
    ExportSequence seq;
    seq.s.expWhat = 3;
    seq.s.mstMatrix(5, 1) = std::string("1e400");
    for (int r : {1, 4, 7}) seq.s.mstMatrix(11, r) = std::string("1.5e308");
    const std::string text = selectedExportText(seq.s);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    const auto lines = test::crLines(text);
    // legend, head, units, three primary rows, an empty line, labels, means, deviations
    const auto means = fields(lines[8]), deviations = fields(lines[9]);
    EXPECT_EQ(means[3], "n. c.");  // 6/38
    EXPECT_EQ(deviations[3], "n. c.");
    EXPECT_EQ(means[7], "n. c.");  // 7/6: the sum overflows
    EXPECT_EQ(means[5], "103");    // 7/35 untouched: 101 and 105
}
