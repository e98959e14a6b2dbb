#include <gtest/gtest.h>

#include <string>

#include "core/Program.h"
#include "core/Store.h"
#include "import/ClipboardImport.h"
#include "settings/frm1_Settings.h"
#include "support/FakePlatform.h"

using zelkor::settings::frm1_Settings;

using zelkor::import::Paste_Clipboard;

using namespace zelkor;

namespace {

const std::string refusal =
    "Error occurred while trying paste data from the clipboard. Please check "
    "the format of the copied table.";

class ClipboardImport : public ::testing::Test {
protected:
    Store s;
    test::FakePlatform platform;
    Program prog{s, platform};

    void SetUp() override {
        s.programTitle = "Zelkor";
        s.edition = 1;
        s.setCPS = 0;
        s.setFusion = 1;
        s.dataFileName = "previous.csv";
        s.nSigSlices = 12;
        s.UU8_5 = 137.818;
    }

    bool paste(const std::string& text) {
        platform.messages.clear();
        platform.clipboard = text;
        return Paste_Clipboard(prog);
    }
};

TEST_F(ClipboardImport, SpreadsheetTableBecomesTheCurrentAnalysis) {
    for (const std::string eol : {"\r\n", "\r", "\n"}) {
        SCOPED_TRACE(eol == "\n" ? "LF" : eol == "\r" ? "CR" : "CR LF");
        s.idxPb206 = 0;
        s.hasTime = 1;
        ASSERT_TRUE(paste("Time\tPb206\tPb207\tU238" + eol + "0.25\t1000\t75.5\t9" + eol +
                          "0.5\t1.1e3\t 80 \t9" + eol + "0.75\t1200\t90\t9" + eol))
            << platform.lastMessage();
        EXPECT_TRUE(platform.messages.empty());
        // As for a file, the missing uranium isotope is computed from the other one.
        EXPECT_EQ(s.nAnalytes, 5);
        EXPECT_EQ(s.idxU235, 5);
        EXPECT_DOUBLE_EQ(s.rawSignal(1, 5), 9 / 137.818);
        EXPECT_EQ(s.nSlices, 3);
        EXPECT_EQ(s.analyteName(1), "Time");
        EXPECT_EQ(s.idxPb206, 2);
        EXPECT_EQ(s.idxPb207, 3);
        EXPECT_EQ(s.rawSignal(1, 1), 0.25);
        EXPECT_EQ(s.rawSignal(2, 2), 1100.0);
        EXPECT_EQ(s.rawSignal(2, 3), 80.0);
        EXPECT_EQ(s.hasTime, 0);
        EXPECT_EQ(s.dataFileName, " pasted from clipboard ");
        EXPECT_EQ(s.dataReadFlag, 1);
        EXPECT_EQ(s.nSigAccepted, 12);
    }
}

// A text editor's selection gives the table without its last line end: that line is data when it
// holds every cell, and a line cut short is named. Heads are read as a file's are: blanks around
// them and a byte-order mark before the first are no part of the name.
TEST_F(ClipboardImport, PastesReadAsTheSpreadsheetTable) {
    const std::string rows = "1\t2\t3\r\n3\t4\t3\r\n5\t6\t3\r\n7\t8\t3";
    struct Case {
        const char* what;
        std::string table;
    };
    const Case cases[] = {
        {"with its last line end", "Pb206\tPb207\tU238\r\n" + rows + "\r\n"},
        {"without its last line end", "Pb206\tPb207\tU238\r\n" + rows},
        {"without its last line end, LF", "Pb206\tPb207\tU238\n1\t2\t3\n3\t4\t3\n5\t6\t3\n7\t8\t3"},
        {"a trailing blank on a head", "Pb206\tPb207\tU238 \r\n" + rows + "\r\n"},
        {"blanks around every head", " Pb206 \t Pb207 \t U238 \r\n" + rows + "\r\n"},
        {"a byte-order mark", "\xEF\xBB\xBFPb206\tPb207\tU238\r\n" + rows + "\r\n"},
        {"blanks after the last line", "Pb206\tPb207\tU238\r\n" + rows + "\r\n  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear_Data(s);
        ASSERT_TRUE(paste(c.table)) << platform.lastMessage();
        EXPECT_EQ(s.nSlices, 4);
        EXPECT_EQ(s.analyteName(3), "U238");
        EXPECT_EQ(s.idxPb206, 1);
        EXPECT_EQ(s.idxU238, 3);
        EXPECT_EQ(s.nAnalytes, 4) << "235U computed from the pasted 238U, not the reverse";
        EXPECT_EQ(s.rawSignal(4, 1), 7.0);
        EXPECT_EQ(s.rawSignal(4, 2), 8.0);
        EXPECT_EQ(s.rawSignal(4, 3), 3.0);
    }
    // Three lines of numbers suffice, the last one without its end.
    EXPECT_TRUE(paste("Pb206\tPb207\tU238\r\n1\t2\t3\r\n3\t4\t3\r\n5\t6\t3"))
        << platform.lastMessage();
    EXPECT_EQ(s.nSlices, 3);
}

TEST_F(ClipboardImport, CountsAreDividedByTheDwellTimes) {
    s.setCPS = 1;
    s.dwellTime(6) = 0.02;
    s.dwellTime(5) = 0.1;
    s.dwellTime(1) = 0.01;
    const std::string table = "Pb206\tPb207\tU238\r\n5\t1\t1\r\n5\t1\t1\r\n5\t1\t1\r\n";
    ASSERT_TRUE(paste(table)) << platform.lastMessage();
    EXPECT_DOUBLE_EQ(s.rawSignal(1, 1), 250.0);
    EXPECT_DOUBLE_EQ(s.rawSignal(1, 2), 10.0);
    // A dwell time of 0 for a measured isotope refuses the table.
    s.dwellTime(5) = 0;
    EXPECT_FALSE(paste(table));
    EXPECT_EQ(platform.lastMessage().substr(0, refusal.size()), refusal);
}

TEST_F(ClipboardImport, EmptyClipboardShowsItsNotice) {
    s.nSlices = 42;
    EXPECT_FALSE(paste(""));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "There are no numbers on the clipboard.");
    EXPECT_EQ(platform.messages[0].title, "");
    EXPECT_EQ(platform.messages[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(s.nSlices, 42);
}

TEST_F(ClipboardImport, RefusedShapes) {
    const char* tables[] = {
        "Time\tPb206\r\n1\t2\r\n3\t4\r\n",          // two data lines only
        "Pb206\r\n1\r\n2\r\n3\r\n",                 // a single column
        "\r\nA\tB\r\n1\t2\r\n3\t4\r\n5\t6\r\n",     // starts with an empty line
        "1\t2\r\n3\t4\r\n5\t6\r\n7\t8\r\n",         // no heads
        "A\t\r\n1\t2\r\n3\t4\r\n5\t6\r\n",          // an empty head
        "A\tB\r\n1\t2\r\n3\t\r\n5\t6\r\n",          // an empty cell
        "A\tB\r\n1\t2\r\n3\tn.a.\r\n5\t6\r\n",      // a text cell
        "A\tB\r\n1\t2\r\n3\t4\r\n5\t6\r\n7\tx\t8",  // a text cell on an unended last line
        "A\tB\r\n1\t2\r\n3\r\n5\t6\r\n",            // a missing cell
        "A\tB\r\n1\t2\r\n3\t4\t9\r\n5\t6\r\n",      // a cell beyond the heads
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        s.dataReadFlag = 0;
        s.idxPb206 = 9;
        EXPECT_FALSE(paste(table));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text.substr(0, refusal.size() + 2), refusal + "\r\r");
        EXPECT_EQ(platform.messages[0].title, "Zelkor");
        EXPECT_EQ(platform.messages[0].icon, platform::Icon::Exclamation);
        EXPECT_EQ(s.dataFileName, "previous.csv");
        EXPECT_EQ(s.dataReadFlag, 0);
        EXPECT_EQ(s.idxPb206, 9) << "recognition must not run on a refused table";
    }
}

TEST_F(ClipboardImport, LimitsOfSlicesAndColumns) {
    std::string table = "Pb206\tPb207\tU238\r\n";
    for (int i = 1; i <= 6000; ++i) table += "1\t2\t3\r\n";
    EXPECT_TRUE(paste(table)) << platform.lastMessage();
    EXPECT_EQ(s.nSlices, 6000);
    EXPECT_FALSE(paste(table + "1\t2\t3\r\n"));

    std::string wide = "H1";
    for (int k = 2; k <= 101; ++k) wide += "\tH" + std::to_string(k);
    EXPECT_FALSE(paste(wide + "\r\n1\t2\r\n1\t2\r\n1\t2\r\n"));
}

// A refused table leaves the counts of the data before it, so that the next paste or file opening
// clears within the arrays and works.
TEST_F(ClipboardImport, RefusedTableLeavesTheCountsAsTheyWere) {
    std::string wide = "H1";
    for (int k = 2; k <= 101; ++k) wide += "\tH" + std::to_string(k);
    std::string tall = "A\tB\r\n";
    for (int i = 1; i <= 6001; ++i) tall += "1\t2\r\n";
    s.nSlices = 7;
    s.nAnalytes = 5;
    for (const std::string& table : {wide + "\r\n1\t2\r\n1\t2\r\n1\t2\r\n", tall}) {
        EXPECT_FALSE(paste(table));
        EXPECT_EQ(s.nSlices, 7);
        EXPECT_EQ(s.nAnalytes, 5);
        Clear_Data(s);
        EXPECT_TRUE(paste("Pb206\tPb207\tU238\r\n1\t2\t3\r\n1\t2\t3\r\n1\t2\t3\r\n"))
            << platform.lastMessage();
        s.nSlices = 7;
        s.nAnalytes = 5;
    }
}

// The start window's button clears the previous data first; a refused table leaves the data-file
// label blank.
TEST_F(ClipboardImport, StartWindowButtonPastesIntoClearedData) {
    auto& start = prog.form<frm1_Settings>();
    start.Show();
    s.nSlices = 5;
    s.nAnalytes = 5;
    s.rawSignal(4, 5) = 77;
    s.rejFlag(3) = 1;
    platform.clipboard = "Pb206\tPb207\tU238\r\n1\t2\t3\r\n1\t2\t3\r\n1\t2\t3\r\n";
    start.cmdPaste1.click();
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
    EXPECT_EQ(s.nSlices, 3);
    EXPECT_EQ(s.rawSignal(4, 5), 1.0) << "cleared over the previous data's range";
    EXPECT_EQ(s.rejFlag(3), 0);
    // The way on is offered at once.
    EXPECT_TRUE(start.cmdOK1.Visible());
    EXPECT_TRUE(start.cmdOK1.Enabled());
    EXPECT_EQ(start.lblUP.Caption(), " pasted from clipboard ");

    platform.clipboard = "no table";
    start.cmdPaste1.click();
    EXPECT_EQ(platform.lastMessage().substr(0, refusal.size()), refusal);
    EXPECT_EQ(start.lblUP.Caption(), "  ");
    EXPECT_FALSE(start.cmdOK1.Enabled());
}

// A paste is checked as a file is: an isotope named twice, or one the calculations cannot do
// without, refuses the table with the reason, and leaves the data as they were.
TEST_F(ClipboardImport, APasteIsCheckedAsAFileIs) {
    struct Case {
        std::string table;
        const char* reason;
    } cases[] = {
        {"Pb206\tPb207\tU238\tPb206\r\n1\t2\t3\t4\r\n1\t2\t3\t4\r\n1\t2\t3\t4\r\n",
         "The analyte 206Pb is named twice: in column 1 (\"Pb206\") and in column 4 (\"Pb206\")."},
        {"Pb206(LR)\tPb207\tU238\tPb206(MR)\r\n1\t2\t3\t4\r\n1\t2\t3\t4\r\n1\t2\t3\t4\r\n",
         "The analyte 206Pb is named twice: in column 1 (\"Pb206(LR)\") and in column 4"},
        {"Pb207\tU238\r\n1\t2\r\n1\t2\r\n1\t2\r\n", "The table has no column of 206Pb,"},
        {"Pb206\tPb207\tTh232\r\n1\t2\t3\r\n1\t2\t3\r\n1\t2\t3\r\n",
         "The table has no column of 238U or 235U,"},
        {"Pb206\tPb207\tU238\r\n1\t2\t3\r\n1\t19740,43\t3\r\n1\t2\t3\r\n",
         "Line 3, column 2 (Pb207): \"19740,43\" is written with a decimal comma, which is not "
         "read (the decimal point is \".\"). Copy the table from a spreadsheet set to \".\" as "
         "the decimal point."},
        {"Pb206\tPb207\tU238\r\n1\t2\t3\r\n1\t1.4e\t3\r\n1\t2\t3\r\n",
         "Line 3, column 2 (Pb207): \"1.4e\" is not a number as a whole"},
        {"Pb206\tPb207\tU238\r\n1\t2\t3\r\n1\t2\r\n1\t2\t3\r\n",
         "Line 3 has 2 cells where the line of heads has 3."},
        {"Pb206\tPb207\tU238\r\n1\t2\t3\r\n1\t2\t3\r\n1\t2\t3\r\n1\t2",
         "Line 5, the last, has no line end and holds 2 cells of the 3: it was cut short."},
        // Cells beyond the heads on a last line without its end: never a name beyond the list.
        {"a\tb\r\n1\t2\r\n1\t2\r\n1\t2\r\n1\t2\tx\ty",
         "Line 5 has 4 cells where the line of heads has 2."},
        {"Pb206\tPb207\tU238\r\n1\t2\t3\r\n1\t2\t3\r\n1\t2\t3\r\n1\t2\t3\tx",
         "Line 5 has 4 cells where the line of heads has 3."},
        // What the table holds that the paste does not take is named.
        {"Pb206;Pb207;U238\r\n1;2;3\r\n1;2;3\r\n1;2;3\r\n",
         "holds no tabs but 2 semicolons: the table's cells are separated by semicolons"},
        {"Pb206\tPb207\tU238\r\r\n1\t2\t3\r\r\n1\t2\t3\r\r\n1\t2\t3\r\r\n",
         "Its lines end with CR CR LF"},
        {"Pb206\tPb207\tU238\r\n\"1\"\t\"2\"\t\"3\"\r\n1\t2\t3\r\n1\t2\t3\r\n",
         "Its numbers are written between quotation marks (\"1\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        Clear_Data(s);
        s.idxPb206 = 9;
        s.dataReadFlag = 0;
        EXPECT_FALSE(paste(c.table));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text.substr(0, refusal.size()), refusal);
        EXPECT_NE(platform.messages[0].text.find(c.reason), std::string::npos)
            << platform.messages[0].text;
        EXPECT_EQ(s.idxPb206, 9);
        EXPECT_EQ(s.nAnalytes, 0);
        EXPECT_EQ(s.dataReadFlag, 0);
        EXPECT_EQ(s.dataFileName, "previous.csv");
    }
}

}  // namespace
