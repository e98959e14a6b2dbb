/*
 * Tests the loaders that read the Grubbs, Student t and median tables and the start-path file into
 * a Store. Each loader reports success as a bool and reports a failure as one message on the fake
 * platform. The fixture points the Store's appPath at a fresh temporary folder, so each test
 * writes exactly the files it wants read. The last test instead loads the tables delivered with
 * the program and checks some known values.
 */
#include <gtest/gtest.h>

#include "core/Store.h"
#include "files/StatTables.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

using namespace zelkor::files;

using namespace zelkor;
using platform::Icon;

namespace {

// Each test gets its own folder, fake platform and Store; programTitle is the title most load
// messages are expected to carry.
struct StatTablesTest : ::testing::Test {
    test::TempDir dir;
    test::FakePlatform platform;
    Store s;
    StatTablesTest() {
        s.appPath = dir.path();
        s.programTitle = "Zelkor";
    }
};

// Builds a Grubbs file with one header line and one record per n from 3 to last, where column c of
// row n holds "n.c" (n = 50 gives "50,50.1,50.2,50.3,50.4,50.5"), so every loaded cell shows which
// row and column it came from.
std::string grubbsUpTo(int last) {
    std::string text = "n, G 10%, G 5%, G 2.5%, G 1%\r\n";
    for (int n = 3; n <= last; ++n) {
        text += std::to_string(n);
        for (int c = 1; c <= 5; ++c) text += "," + std::to_string(n) + "." + std::to_string(c);
        text += "\r\n";
    }
    return text;
}

}  // namespace

// A carriage return ends the item and drops the rest of the line, a bare comma ends it too, and
// quotes keep a comma inside; each case overwrites the same file, so defaultsDir is replaced on
// every pass.
TEST_F(StatTablesTest, StartPathNamesTheDefaultsDirectory) {
    struct Case {
        const char* file;
        const char* dir;
    } cases[] = {
        {"C:\\Zelkor-Defaults\r\n", "C:\\Zelkor-Defaults"},
        {"/home/lab/defaults\rignored\r\n", "/home/lab/defaults"},
        {"/data/a,b\r\n", "/data/a"},  // a bare comma ends the item
        {"\"/data/a,b\"\r\n", "/data/a,b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dir);
        dir.write(startPathFileName, c.file);
        EXPECT_TRUE(Load_Start_Path(s, platform));
        EXPECT_EQ(s.defaultsDir, c.dir);
    }
    EXPECT_TRUE(platform.messages.empty());
}

// With an empty folder, every loader fails with its own message; Student's message carries
// "SEQFIT" rather than programTitle, and the start-path message has its own wording.
TEST_F(StatTablesTest, MissingFilesShowTheirOwnMessages) {
    s.studentT(1, 1) = 12.7;  // untouched by a failed load
    EXPECT_FALSE(Load_Grubbs(s, s, platform));
    EXPECT_FALSE(Load_Student(s, s, platform));
    EXPECT_FALSE(Load_Median(s, s, platform));
    EXPECT_FALSE(Load_Start_Path(s, platform));
    ASSERT_EQ(platform.messages.size(), 4u);
    const std::string hint =
        "\r\rThis statistical table must be in the directory where the EXE "
        "file is placed.";
    EXPECT_EQ(platform.messages[0].text,
              "Error occurred while trying to load file: 'grubbs.dat'" + hint);
    EXPECT_EQ(platform.messages[0].title, "Zelkor");
    EXPECT_EQ(platform.messages[1].text,
              "Error occurred while trying to load file: 'student.dat'" + hint);
    EXPECT_EQ(platform.messages[1].title, "SEQFIT");
    EXPECT_EQ(platform.messages[2].text,
              "Error occurred while trying to load file: 'median.dat'" + hint);
    EXPECT_EQ(platform.messages[2].title, "Zelkor");
    EXPECT_EQ(platform.messages[3].text,
              "Error occurred while trying to load file: 'start_path_Zelkor.txt' \r\rThis file "
              "contains the path to the necessary start kit and must be in the work directory of "
              "the EXE program.\r\r");
    EXPECT_EQ(platform.messages[3].title, "Zelkor");
    for (const auto& m : platform.messages) EXPECT_EQ(m.icon, Icon::Exclamation);
    EXPECT_EQ(s.studentT(1, 1), 12.7);
    EXPECT_EQ(s.defaultsDir, "");
}

// A Grubbs file that stops at n = 50 fills rows 3..50, leaves row 51 alone and fails with one
// message; a file through n = 100 loads without adding a second message.
TEST_F(StatTablesTest, ATableThatEndsEarlyKeepsWhatWasRead) {
    dir.write("grubbs.dat", grubbsUpTo(50));
    // Marks row 51, so the test can tell it was never written.
    s.grubbsCrit1(51) = -1;
    EXPECT_FALSE(Load_Grubbs(s, s, platform));
    EXPECT_EQ(s.grubbsCrit1(3), 3.1);
    EXPECT_EQ(s.grubbsCrit5(50), 50.5);
    EXPECT_EQ(s.grubbsCrit1(51), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Zelkor");

    dir.write("grubbs.dat", grubbsUpTo(100));
    EXPECT_TRUE(Load_Grubbs(s, s, platform));
    EXPECT_EQ(s.grubbsCrit4(100), 100.4);
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(StatTablesTest, ItemsNotLinesFillTheCells) {
    // Header lines are skipped whatever they hold; a record split over two lines still reads.
    std::string text = "t table, 4 lines, with commas\r\n,,,\r\n\r\n\"x\",\"y\"\r\n";
    // Each record spans two lines, "d,1,2,3" and "4,5,6,d": the first item is the row and the next
    // seven fill columns 1..7, so column 1 reads 1 and column 7 reads d, as the checks for d = 1
    // and d = 101 show.
    for (int d = 1; d <= 101; ++d) {
        text += std::to_string(d) + ",1,2,3\r\n4,5,6," + std::to_string(d) + "\r\n";
    }
    dir.write("student.dat", text);
    EXPECT_TRUE(Load_Student(s, s, platform));
    EXPECT_EQ(s.studentT(1, 1), 1);
    EXPECT_EQ(s.studentT(7, 101), 101);

    // One missing item moves every later value one cell on and the file ends one item short.
    std::string shortRecord = "h1\r\nh2\r\n1,1,1.5\r\n2,2\r\n";
    // The record for n = 2 lacks its third item, so medianZ(2) takes 3 from the next record, every
    // later value moves one cell, and the last record ends one item short, which makes the load
    // fail.
    for (int n = 3; n <= 1000; ++n) shortRecord += std::to_string(n) + ",7,1.5\r\n";
    dir.write("median.dat", shortRecord);
    EXPECT_FALSE(Load_Median(s, s, platform));
    EXPECT_EQ(s.medianRank(2), 2);
    EXPECT_EQ(s.medianZ(2), 3);  // the next record's first item
    EXPECT_EQ(platform.messages.size(), 1u);
}

// Reads the tables from ZELKOR_PROGRAM_DIR instead of a temporary folder; all four loads must
// succeed with no message and leave a non-empty defaults directory.
TEST(DeliveredTables, LoadWithoutAMessageAndHoldTheKnownValues) {
    test::FakePlatform platform;
    Store s;
    s.appPath = ZELKOR_PROGRAM_DIR;
    s.programTitle = "Zelkor";
    ASSERT_TRUE(Load_Grubbs(s, s, platform));
    ASSERT_TRUE(Load_Student(s, s, platform));
    ASSERT_TRUE(Load_Median(s, s, platform));
    ASSERT_TRUE(Load_Start_Path(s, platform));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(s.defaultsDir.empty());

    struct Case {
        double value, expected;
        const char* what;
    } cases[] = {
        // Student's t, column 1 two-sided 95 %, then 90, 80, 98, 99, 99.8, 99.9 %.
        {s.studentT(1, 10), 2.228, "t 95% df 10"},
        {s.studentT(1, 1), 12.706, "t 95% df 1"},
        {s.studentT(1, 100), 1.984, "t 95% df 100"},
        {s.studentT(2, 5), 2.015, "t 90% df 5"},
        {s.studentT(5, 30), 2.750, "t 99% df 30"},
        {s.studentT(7, 1), 636.619, "t 99.9% df 1"},
        // Two-sided Grubbs: column 3 at 5 %, column 4 at 2.5 %.
        {s.grubbsCrit3(10), 2.290, "G 5% n 10"},
        {s.grubbsCrit4(10), 2.383, "G 2.5% n 10"},
        {s.grubbsCrit3(3), 1.154, "G 5% n 3"},
        {s.grubbsCrit3(20), 2.708, "G 5% n 20"},
        {s.grubbsCrit3(100), 3.384, "G 5% n 100"},
        // Median interval: ranks 2 of 10, 40 of 100 (40th to 61st value).
        {s.medianRank(10), 2, "k n 10"},
        {s.medianRank(100), 40, "k n 100"},
        {s.medianRank(1000), 469, "k n 1000"},
    };
    // A tolerance of 0.0006 accepts values that agree with the expected three-decimal figures
    // after rounding.
    for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 0.0006) << c.what;
    // The divisor matches the exact coverage of the rank interval: 1 - 2 * 11/1024 for k = 2 of 10.
    EXPECT_NEAR(s.medianZ(10), 2.29936, 1e-5);
    // Every medianZ from n = 2 to 1000 must be above 0.5.
    for (int n = 2; n <= 1000; ++n) EXPECT_GT(s.medianZ(n), 0.5) << n;
}
