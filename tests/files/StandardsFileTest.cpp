#include <gtest/gtest.h>

#include <string>

#include "core/Store.h"
#include "files/StandardsFile.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

using zelkor::files::Load_Standards;
using zelkor::files::Save_Standards;

using namespace zelkor;
using test::FakePlatform;
using test::TempDir;

namespace {

const char* const loadMessage =
    "Error occurred while trying to load file: 'Zelkor-standards.txt' \r\r\rThis file contains the "
    "nominal values of the reference materials and necessary for Zelkor.\r\rIt should be in the "
    "'Zelkor-Defaults' directory.\r\rIf this file is lost or damaged you can generate it by the "
    "'Zelkor-standards.xls' Excel file.\r\r";

// A table whose property line p has `fields[p]` fields after its label (p = 0 to 19).
std::string table(const std::vector<int>& fields) {
    std::string t = "head 1\r\nhead 2\r\nhead 3\r\nhead 4\r\nhead 5\r\nhead 6\r\n";
    for (int p = 0; p < 20; ++p) {
        t += "label" + std::to_string(p + 1);
        for (int m = 1; m <= fields[p]; ++m)
            t += "\tv" + std::to_string(p + 1) + "." + std::to_string(m);
        t += "\r\n";
    }
    return t;
}

struct Fixture {
    TempDir dir;
    FakePlatform platform;
    Store s;
    Fixture() {
        s.defaultsDir = dir.path();
        s.programTitle = "Zelkor";
    }
    std::string path() const { return dir.file("Zelkor-standards.txt"); }
    std::string fileBytes() const { return test::fileBytes(path()); }
};

}  // namespace

TEST(StandardsFile, ReadsEveryPropertyLineIntoItsArray) {
    Fixture f;
    f.dir.write("Zelkor-standards.txt", table(std::vector<int>(20, 3)));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_TRUE(f.platform.messages.empty());
    EXPECT_EQ(f.s.nStd, 3);
    EXPECT_EQ(f.s.stdHeader(1), "head 1");
    EXPECT_EQ(f.s.stdHeader(6), "head 6");
    EXPECT_EQ(f.s.stdName(0), "label1");
    EXPECT_EQ(f.s.stdName(3), "v1.3");
    EXPECT_EQ(f.s.stdAbbr(1), "v2.1");
    EXPECT_EQ(f.s.std68(2), "v11.2");
    EXPECT_EQ(f.s.std76Err(1), "v18.1");
    EXPECT_EQ(f.s.stdAgeErr(3), "v20.3");
}

// The table is read in the code page it is written in, also where its bytes happen to form UTF-8:
// 0xC3 0xA9 is "Ã©", never "é".
TEST(StandardsFile, ReadsTheCodePageItWrites) {
    Fixture f;
    std::string t = table(std::vector<int>(20, 1));
    t.replace(t.find("v1.1"), 4, "Caf\xC3\xA9");
    f.dir.write("Zelkor-standards.txt", t);
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.s.stdName(1), "Caf\xC3\x83\xC2\xA9");
    ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.fileBytes(), t);
}

TEST(StandardsFile, CountFollowsTheLastLineAndShortLinesKeepOlderCells) {
    Fixture f;
    f.s.stdName(3) = "older";
    std::vector<int> fields(20, 3);
    fields[0] = 2;   // names: one standard short
    fields[19] = 4;  // age uncertainties: one more
    f.dir.write("Zelkor-standards.txt", table(fields));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.s.nStd, 4);
    EXPECT_EQ(f.s.stdName(2), "v1.2");
    EXPECT_EQ(f.s.stdName(3), "older");

    // Written back, every line has exactly nStd fields; cells never filled are empty.
    ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
    const std::string bytes = f.fileBytes();
    EXPECT_NE(bytes.find("label1\tv1.1\tv1.2\tolder\t\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("label2\tv2.1\tv2.2\tv2.3\t\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("label20\tv20.1\tv20.2\tv20.3\tv20.4\r\n"), std::string::npos);
}

TEST(StandardsFile, EmptyLastLineLeavesNoStandardAndSavesLabelsAlone) {
    Fixture f;
    std::vector<int> fields(20, 2);
    std::string t = table(fields);
    t.replace(t.find("label20"), std::string("label20\tv20.1\tv20.2").size(), "");
    f.dir.write("Zelkor-standards.txt", t);
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.s.nStd, -1);
    ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.fileBytes().substr(f.fileBytes().find("label1")),
              "label1\r\nlabel2\r\nlabel3\r\nlabel4\r\nlabel5\r\nlabel6\r\nlabel7\r\nlabel8\r\n"
              "label9\r\nlabel10\r\nlabel11\r\nlabel12\r\nlabel13\r\nlabel14\r\nlabel15\r\n"
              "label16\r\nlabel17\r\nlabel18\r\nlabel19\r\n\r\n");
}

// Read over an earlier table, an empty property line must not bring back that table's label: the
// table written back would no longer be the one read.
TEST(StandardsFile, EmptyLineOverAnEarlierTableReadsAndSavesEmpty) {
    Fixture f;
    f.dir.write("Zelkor-standards.txt", table(std::vector<int>(20, 2)));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    std::string t = table(std::vector<int>(20, 2));
    t.replace(t.find("label5"), std::string("label5\tv5.1\tv5.2").size(), "");
    f.dir.write("Zelkor-standards.txt", t);
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.s.stdU(0), "");
    ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
    EXPECT_NE(f.fileBytes().find("label4\tv4.1\tv4.2\r\n\tv5.1\tv5.2\r\nlabel6"),
              std::string::npos);
}

TEST(StandardsFile, ReadThenWrittenTableIsTheSameBytes) {
    Fixture f;
    std::string t = table(std::vector<int>(20, 5));
    t.replace(t.find("v3.2"), 4, "Sl\xE1ma et al. 2008, \xB1 0.37 Ma");  // cp1252 text
    t.replace(t.find("v5.4"), 4, "");                                    // an empty cell
    // Header lines are free text read whole: a spreadsheet's TABs and quotes in them stay.
    t.replace(t.find("head 2"), 6, "Reference materials\t\"zircon\"\t\t");
    f.dir.write("Zelkor-standards.txt", t);
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.s.stdComment(2), "Sl\xC3\xA1ma et al. 2008, \xC2\xB1 0.37 Ma");
    ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.fileBytes(), t);
}

TEST(StandardsFile, AnAddedStandardWritesOneMoreFieldAndCellsCannotBreakLines) {
    Fixture f;
    f.dir.write("Zelkor-standards.txt", table(std::vector<int>(20, 1)));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    f.s.nStd = 2;
    f.s.stdName(2) = "new\tone\r\n";
    ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
    const std::string bytes = f.fileBytes();
    EXPECT_NE(bytes.find("label1\tv1.1\tnew one  \r\n"), std::string::npos);
    EXPECT_NE(bytes.find("label2\tv2.1\t\r\n"), std::string::npos);
}

TEST(StandardsFile, FailedReadsShowTheMessageAndKeepWhatWasRead) {
    const struct {
        const char* what;
        std::string bytes;
        int keptProperty;  // property lines that were read before the failure
    } cases[] = {
        {"missing", "", -1},
        {"short",
         [] {
             const std::string full = table(std::vector<int>(20, 2));
             return full.substr(0, full.find("label12"));
         }(),
         11},
        {"too wide",
         [] {
             std::vector<int> fields(20, 2);
             fields[4] = 101;
             return table(fields);
         }(),
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.s.nStd = 9;
        f.s.stdUErr(1) = "before";
        if (c.keptProperty >= 0) f.dir.write("Zelkor-standards.txt", c.bytes);
        EXPECT_FALSE(Load_Standards(f.s, f.s, f.platform)) << c.what;
        ASSERT_EQ(f.platform.messages.size(), 1u) << c.what;
        EXPECT_EQ(f.platform.messages[0].text, loadMessage);
        EXPECT_EQ(f.platform.messages[0].title, "Zelkor");
        EXPECT_EQ(f.platform.messages[0].icon, platform::Icon::Exclamation);
        if (c.keptProperty >= 0) {
            EXPECT_EQ(f.s.stdName(1), "v1.1") << c.what;
        }
        EXPECT_EQ(f.s.nStd, c.keptProperty < 0 ? 9 : 2) << c.what;
        // Property 6 (U uncertainties) was read only by the short file.
        EXPECT_EQ(f.s.stdUErr(1), c.keptProperty > 6 ? "v6.1" : "before") << c.what;
    }
}

TEST(StandardsFile, FailedSaveShowsAMessage) {
    Fixture f;
    f.s.defaultsDir = f.dir.file("missing folder");
    f.s.nStd = 1;
    EXPECT_FALSE(Save_Standards(f.s, f.s, f.platform));
    ASSERT_EQ(f.platform.messages.size(), 1u);
    EXPECT_EQ(f.platform.messages[0].text,
              "Error occurred while trying to save file: 'Zelkor-standards.txt', please "
              "retry.\r\rCheck that the 'Zelkor-Defaults' directory exists and can be written.");
    EXPECT_EQ(f.platform.messages[0].title, "Zelkor");
}
