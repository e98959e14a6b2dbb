#include <gtest/gtest.h>

#include "files/ExportFile.h"

#include <string>
#include <vector>

#include "FileListFixture.h"
#include "filelist/SequenceRules.h"
#include "runtime/RunTimeError.h"

using zelkor::filelist::isDataFile;
using zelkor::filelist::serialNumber;
using zelkor::filelist::timeKey;

using zelkor::files::Save_Export;

using namespace zelkor;

namespace {

TEST(SequenceRules, DataFileRuleComparesEndingsCaseSensitively) {
    Store s;
    s.setUseCoName = "exp";
    s.setUseTaName = "dat";
    const std::pair<const char*, bool>
        cases[] =
            {
                {"a.txt", true},  {"b.TXT", true},  {"c.Txt", false}, {"d.xl", true},
                {"e.XLS", false}, {"f.mst", false}, {"g.CSV", true},  {"h.xL", false},
                {"rundat", true},  // a user extension is compared with the end, dot or not
                {"x.exp", true},
            };
    for (const auto& [name, expected] : cases) EXPECT_EQ(isDataFile(s, name), expected) << name;
    s.setUseCoName = "";
    EXPECT_TRUE(isDataFile(s, "notes.doc"));  // an empty user extension admits every name
}

TEST(SequenceRules, SerialNumberAtEachPlace) {
    struct Case {
        const char* name;
        int option, n, start;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"07_std.csv", 0, 2, 1, 7},
        {"12_smp.csv", 0, 2, 1, 12},
        {"ab_x.csv", 0, 2, 1, {}},
        {"ABC_012_x.txt", 1, 3, 5, 12},
        {"run_012.csv", 2, 3, 1, 12},
        {"run_05.xl", 2, 2, 1, 5},
        {"ABC", 1, 3, 9, {}},  // the name ends before the start
        {"run_-04.csv", 2, 3, 1, -4},
        // Places are characters of the name, "é" one of them as any letter.
        {"Probe \xC3\xA9 012.csv", 1, 3, 9, 12},
        {"Probe \xC3\xA9_07.csv", 2, 2, 1, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(serialNumber(c.name, c.option, c.n, c.start), c.expected) << c.name;
    // A start before the first character is refused, as the ordering reports it.
    EXPECT_THROW(serialNumber("ab.csv", 2, 3, 1), RunTimeError);
    EXPECT_THROW(serialNumber("ab.csv", 1, 3, 0), RunTimeError);
}

TEST(SequenceRules, TimeKeyIgnoresTheYear) {
    EXPECT_EQ(timeKey({2027, 1, 1, 10, 0, 0}), 2800800);
    EXPECT_EQ(timeKey({2026, 12, 31, 9, 0, 0}), 34851600);
    EXPECT_EQ(timeKey({2026, 1, 1, 0, 0, 0}), 2764800);
    EXPECT_EQ(timeKey({2026, 12, 31, 23, 59, 59}), 34905599);
}

class Ordering : public test::FileListFixture {
protected:
    std::vector<std::string> sequence() const {
        std::vector<std::string> out;
        for (int k = 1; k <= s.nFiles; ++k) out.push_back(s.fileList(k));
        return out;
    }
    void orderBySerial(int option, const std::string& n, const std::string& start = "1") {
        list().optStringSearch(option).click();
        list().Combo2.edit(n);
        list().Combo1.edit(start);
        list().cmdReOrd.click();
    }
};

TEST_F(Ordering, BySerialNumberKeepsDataFilesWithANumberInAscendingOrder) {
    listDirectory({"run_012.csv", "run_003.csv", "std_007.csv", "notes.doc", "twin_003.csv"});
    orderBySerial(2, "3");
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
    EXPECT_EQ(sequence(), (std::vector<std::string>{"run_003.csv", "twin_003.csv", "std_007.csv",
                                                    "run_012.csv"}));
    EXPECT_EQ(s.fileListMode, 0);
    EXPECT_TRUE(list().FlexGrid2.Visible);
    EXPECT_FALSE(list().Grid3.Visible);
    EXPECT_EQ(list().FlexGrid2.cellText(2, 0), "run_003.csv");
    // The probe read of the first file titles the per-analyte columns.
    EXPECT_EQ(s.nAnalytes, 7);
    EXPECT_EQ(list().FlexGrid2.cellText(0, 105), "U238");
}

// A name too short for the place, or a place typed as no number: the ordering error, and the
// window stays in step 1 for another try.
TEST_F(Ordering, UnfitParametersAreReportedAndTheWindowStaysInStepOne) {
    struct Case {
        int option;
        const char *n, *start;
    } cases[] = {{2, "3", "1"}, {0, "abc", "1"}, {1, "3", "abc"}, {2, "", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.n) + "/" + c.start);
        platform.messages.clear();
        listDirectory({"ab.csv", "run_012.csv"});
        orderBySerial(c.option, c.n, c.start);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.lastMessage().substr(0, 48),
                  "Error occurred at the creation of the file list.");
        EXPECT_TRUE(list().cmdReOrd.Enabled);
        EXPECT_FALSE(list().FlexGrid2.Visible);
        EXPECT_TRUE(list().Grid3.Visible);
    }
}

// An export saved into the data folder under a data file's extension is no measurement: it is
// listed grey and left out of the sequence, whichever way the files are ordered.
TEST_F(Ordering, ExportsInTheDataFolderAreNotDataFiles) {
    ASSERT_TRUE(Save_Export(s, platform, dir.file("run_020.txt"),
                            "Full export\r\rFile\t206Pb/238U\rrun_003.csv\t0.0512\r"));
    dir.write("run_030.csv", "\"Time\",\"Pb206\"\r\n\"0.1\",\"5\"\r\n");
    listDirectory({"run_012.csv", "run_003.csv"});
    auto colourOf = [&](const std::string& name) {
        for (int r = 1; r <= s.nFiles; ++r)
            if (list().Grid3.TextMatrix(r, 0) == name) return list().Grid3.cellFormat(r, 0).back;
        return forms::Color(-1);
    };
    EXPECT_EQ(colourOf("run_020.txt"), forms::buttonFace);
    EXPECT_EQ(colourOf("run_030.csv"), forms::QBColor(15)) << "a quoted data file stays data";
    orderBySerial(2, "3");
    EXPECT_EQ(sequence(), (std::vector<std::string>{"run_003.csv", "run_012.csv", "run_030.csv"}));
}

TEST_F(Ordering, ByTimeKeepsEveryDataFileInTimeOrder) {
    listDirectory({"a.csv", "b.csv", "c.csv", "d.doc"});
    platform.fileTimes[dir.file("a.csv")] = {2026, 12, 31, 9, 0, 0};
    platform.fileTimes[dir.file("b.csv")] = {2027, 1, 1, 10, 0, 0};
    platform.fileTimes[dir.file("c.csv")] = {2026, 1, 1, 10, 0, 0};  // same key as b
    list().cmdReOrd_Time.click();
    EXPECT_EQ(sequence(), (std::vector<std::string>{"b.csv", "c.csv", "a.csv"}));
    EXPECT_EQ(filelist::timeKey(s.fileTime(1)), 34851600);
}

TEST_F(Ordering, SavedParametersGoIntoTheDefaultFile) {
    list().Show();
    list().optStringSearch(1).click();
    list().Combo2.edit("4");
    list().Combo1.edit("9");
    const std::string target = dir.file("mine.def");
    platform.saveAnswers.push_back(target);
    list().cmdSaveParam.click();
    EXPECT_EQ(s.setSerialNo1.toLong(), 1);
    EXPECT_EQ(s.setSerialNo2.toLong(), 4);
    EXPECT_EQ(s.setSerialNo3.toLong(), 9);
    EXPECT_EQ(s.defaultFileName, "mine.def");
    EXPECT_NE(test::fileBytes(target).find("9,\"setSerialNo3\""), std::string::npos);
}

TEST_F(Ordering, ActivationPutsTheSettingsBackIntoThePanel) {
    s.setSerialNo3 = 11;
    list().Show();
    list().Combo1.edit("4");
    list().Form_Activate();
    EXPECT_EQ(list().Combo1.Text(), "11");
    s.setSerialNo1 = 5;  // no such option
    list().Form_Activate();
    EXPECT_EQ(platform.lastMessage(), "Error occurred while activating File List Window.");
}

}  // namespace
