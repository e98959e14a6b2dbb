/*
 * Tests the loaders of the statistical tables and of the start-path file against files written
 * into a temporary application directory. A loader whose file is missing or ends early returns
 * false and shows one exclamation message through the platform; values already read stay in the
 * Store and cells not reached keep their old contents. Items, not lines, fill the cells, so header
 * lines are skipped and a record may span lines.
 */
#include <gtest/gtest.h>

#include "core/StatTables.h"
#include "core/Store.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

using namespace zelkor;
using platform::Icon;

namespace {

// Each test gets a fresh temporary directory as appPath and a fake platform that records the
// messages shown.
struct StatTablesTest : ::testing::Test {
    test::TempDir dir;
    test::FakePlatform platform;
    Store s;
    StatTablesTest() {
        s.appPath = dir.path();
        s.programTitle = "Zelkor";
    }
};

// Writes a header, then rows 3..last, each n followed by n.1 to n.5, so row 50 puts 50.1 into
// grubbsCrit1 and 50.5 into grubbsCrit5.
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
    // A carriage return or a bare comma ends the item, while quotes keep a comma inside the path.
    for (const auto& c : cases) {
        dir.write(startPathFileName, c.file);
        EXPECT_TRUE(Load_Start_Path(s, platform));
        EXPECT_EQ(s.defaultsDir, c.dir);
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StatTablesTest, MissingFilesShowTheirOwnMessages) {
    s.studentT(1, 1) = 12.7;  // untouched by a failed load
    EXPECT_FALSE(Load_Grubbs(s, platform));
    EXPECT_FALSE(Load_Student(s, platform));
    EXPECT_FALSE(Load_Median(s, platform));
    EXPECT_FALSE(Load_Start_Path(s, platform));
    // One message per failing loader, in call order; the Student table's title differs from the
    // others.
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

TEST_F(StatTablesTest, ATableThatEndsEarlyKeepsWhatWasRead) {
    dir.write("grubbs.dat", grubbsUpTo(50));
    // A cell past the last row of the file, to show it is left unwritten.
    s.grubbsCrit1(51) = -1;
    EXPECT_FALSE(Load_Grubbs(s, platform));
    EXPECT_EQ(s.grubbsCrit1(3), 3.1);
    EXPECT_EQ(s.grubbsCrit5(50), 50.5);
    EXPECT_EQ(s.grubbsCrit1(51), -1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "Zelkor");

    // A table reaching row 100 loads, and the message count stays at 1.
    dir.write("grubbs.dat", grubbsUpTo(100));
    EXPECT_TRUE(Load_Grubbs(s, platform));
    EXPECT_EQ(s.grubbsCrit4(100), 100.4);
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(StatTablesTest, ItemsNotLinesFillTheCells) {
    // Header lines are skipped whatever they hold; a record split over two lines still reads.
    std::string text = "t table, 4 lines, with commas\r\n,,,\r\n\r\n\"x\",\"y\"\r\n";
    for (int d = 1; d <= 101; ++d) {
        text += std::to_string(d) + ",1,2,3\r\n4,5,6," + std::to_string(d) + "\r\n";
    }
    dir.write("student.dat", text);
    EXPECT_TRUE(Load_Student(s, platform));
    EXPECT_EQ(s.studentT(1, 1), 1);
    EXPECT_EQ(s.studentT(7, 101), 101);
    // lineBuf keeps the last item read.
    EXPECT_EQ(s.lineBuf, "101");

    // One missing item moves every later value one cell on and the file ends one item short.
    std::string shortRecord = "h1\r\nh2\r\n1,1,1.5\r\n2,2\r\n";
    for (int n = 3; n <= 1000; ++n) shortRecord += std::to_string(n) + ",7,1.5\r\n";
    dir.write("median.dat", shortRecord);
    EXPECT_FALSE(Load_Median(s, platform));
    EXPECT_EQ(s.medianRank(2), 2);
    EXPECT_EQ(s.medianZ(2), 3);  // the next record's first item
    EXPECT_EQ(platform.messages.size(), 1u);
}
