#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/MasterColumns.h"
#include "files/StandardsFile.h"
#include "settings/SettingsFixture.h"
#include "settings/frm_Defaults.h"

using zelkor::settings::frm_Defaults;

using zelkor::files::standardsFileBytes;
using zelkor::files::standardsFileName;
using zelkor::files::standardsProperties;

using namespace zelkor;
using test::fileBytes;

namespace {

class StandardsEditor : public test::SettingsFixture {
protected:
    // A table of n standards whose cell of property row r and standard j reads "r.j", in the
    // rows of the uncertainties of the ratios and the age "0.0rj" (smaller than their values).
    void makeTable(int n) {
        s.nStd = n;
        for (int r = 1; r <= 20; ++r) {
            auto& values = s.*standardsProperties[r - 1];
            values(0) = "label " + std::to_string(r);
            for (int j = 1; j <= 100; ++j) values(j) = j <= n ? makeTableCell(r, j) : "";
        }
        s.std68(2) = "0.1792";  // row 11 holds a number for every standard
        for (int j = 1; j <= n; ++j) s.std68(j) = "0.17";
    }
    static std::string makeTableCell(int r, int j) {
        const bool figureUncertainty = r >= 12 && r % 2 == 0;
        return figureUncertainty ? "0.0" + std::to_string(r) + std::to_string(j)
                                 : std::to_string(r) + "." + std::to_string(j);
    }
    frm_Defaults& open() {
        auto& w = prog.form<frm_Defaults>();
        w.Show();
        w.SSTab1.selectTab(4);
        return w;
    }
    bool isOpen() const { return prog.loadedForm<frm_Defaults>() != nullptr; }
    // A master file open in phase 1 whose rows carry these types and standard names.
    void openMasterOfRows(std::initializer_list<std::pair<const char*, const char*>> rows) {
        s.seqMode = true;
        s.fileListMode = 1;
        s.mstPhase = 1;
        s.mstName = "seq.mst";
        s.nFiles = static_cast<int>(rows.size());
        long i = 0;
        for (const auto& [type, name] : rows) {
            s.mstMatrix(mst::rowType, ++i) = std::string(type);
            s.mstMatrix(mst::rowStdName, i) = std::string(name);
        }
    }
    // The user clicks a cell, types into the editor and presses Enter.
    static void enterCell(frm_Defaults& w, int row, int col, const std::string& text) {
        w.FlexGrid_STD.clickCell(row, col);
        w.txtCell.edit("");
        w.txtCell.type(text);
        w.txtCell.keyPress(13);
    }
};

}  // namespace

TEST_F(StandardsEditor, TheGridShowsTheTable) {
    makeTable(3);
    auto& g = open().FlexGrid_STD;
    EXPECT_EQ(g.Rows(), 21);
    EXPECT_EQ(g.Cols(), 101);
    EXPECT_EQ(g.TextMatrix(0, 100), "100");
    EXPECT_EQ(g.TextMatrix(5, 0), "label 5");
    EXPECT_EQ(g.TextMatrix(4, 3), "4.3");
    EXPECT_EQ(g.TextMatrix(4, 4), "");
    EXPECT_EQ(g.ColWidth(0), 1500);
    EXPECT_EQ(g.ColWidth(3), 900);
}

TEST_F(StandardsEditor, ANewStandardIsInsertedAsColumnOne) {
    makeTable(3);
    auto& w = open();
    enterCell(w, 3, 2, "edited");
    EXPECT_EQ(w.FlexGrid_STD.TextMatrix(3, 2), "edited");
    w.cmdAddNewStd.click();
    EXPECT_EQ(s.nStd, 4);
    auto& g = w.FlexGrid_STD;
    for (int r = 1; r <= 20; ++r) {
        EXPECT_EQ(g.TextMatrix(r, 1), "");
        g.Row = r;
        g.Col = 1;
        EXPECT_EQ(g.CellBackColor(), frm_Defaults::lightYellow);
        for (int j = 2; j <= 4; ++j)
            EXPECT_EQ(g.TextMatrix(r, j), (s.*standardsProperties[r - 1])(j));
    }
    EXPECT_EQ(s.stdMineral(4), "4.3");
    EXPECT_EQ(g.TextMatrix(3, 3), "3.2");  // the edit was not taken over: it is gone
    EXPECT_EQ(g.TextMatrix(1, 0), "Name");
    EXPECT_EQ(g.TextMatrix(6, 0), "    U uncert.");
    EXPECT_EQ(s.stdName(0), "label 1");  // the labels of the file stay

    // Apply misses the inserted standard's name.
    w.cmdApply.click();
    EXPECT_TRUE(isOpen());
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages[0].text,
              "A standard data set does not contain a necessary name. Give a characteristic "
              "text for the standard listed in column 1.");
    EXPECT_EQ(platform.messages[0].title, "");
}

// A standard inserted and never taken over, by Apply or "Save standard  table", leaves with the
// window: an empty standard would be found in every file name.
TEST_F(StandardsEditor, CancelAndTheCloseBoxTakeInsertedStandardsBack) {
    makeTable(3);
    Store before;
    static_cast<StandardsArea&>(before) = s;
    for (bool closeBox : {false, true}) {
        auto& w = open();
        w.cmdAddNewStd.click();
        w.cmdAddNewStd.click();
        EXPECT_EQ(s.nStd, 5);
        if (closeBox)
            w.close();
        else
            w.cmdCancel.click();
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(s.nStd, 3);
        for (auto property : standardsProperties)
            for (int j = 0; j <= 100; ++j) EXPECT_EQ((s.*property)(j), (before.*property)(j));
    }

    // Once saved, an inserted standard stays.
    auto& w = open();
    w.cmdAddNewStd.click();
    enterCell(w, 1, 1, "GJ-1");
    enterCell(w, 2, 1, "GJ");
    w.cmdSaveStd.click();
    w.cmdCancel.click();
    EXPECT_EQ(s.nStd, 4);
    EXPECT_EQ(s.stdName(1), "GJ-1");
    EXPECT_EQ(s.stdName(2), "1.1");
}

// The editor refuses a name or abbreviation in use on Enter; Apply and "Save standard  table"
// refuse it too, so the table never holds one standard twice.
TEST_F(StandardsEditor, ApplyAndSaveRefuseANameOrAbbreviationInUse) {
    struct Case {
        int row;
        const char* text;
    };
    for (const Case c : {Case{1, "1.1"}, Case{2, "2.3"}}) {
        makeTable(3);
        platform.messages.clear();
        const std::string file = fileBytes(dir.file(standardsFileName));
        auto& w = open();
        enterCell(w, c.row, 2, c.text);  // refused, but the typing reached the cell
        ASSERT_EQ(w.FlexGrid_STD.TextMatrix(c.row, 2), c.text);
        const std::string what = c.row == 1 ? "name" : "abbreviation";
        // It names the column typed into, wherever the other lies.
        const std::string refusal = "The " + what +
                                    " of the standard listed in column 2 is already used for "
                                    "another standard in column " +
                                    std::string(c.row == 1 ? "1" : "3") + ". Use a different " +
                                    what + ", please.";
        w.cmdSaveStd.click();
        EXPECT_EQ(platform.lastMessage(), refusal);
        EXPECT_EQ(fileBytes(dir.file(standardsFileName)), file);
        platform.messages.clear();
        w.cmdApply.click();
        ASSERT_TRUE(isOpen());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, refusal);
        EXPECT_EQ(platform.messages[0].icon, platform::Icon::Exclamation);
        EXPECT_EQ((s.*standardsProperties[c.row - 1])(2), std::to_string(c.row) + ".2");
        w.cmdCancel.click();
    }

    // An empty cell is not saved either.
    makeTable(2);
    auto& w = open();
    enterCell(w, 2, 2, "");
    w.cmdSaveStd.click();
    EXPECT_EQ(platform.lastMessage(),
              "A standard data set does not contain the necessary abbreviation. Give a "
              "characteristic text for the standard listed in column 2.");
    EXPECT_EQ(s.stdAbbr(2), "2.2");
}

// The table file holds Windows Western text: a name it would read back altered is refused where
// it was typed, before the table or the file takes it.
TEST_F(StandardsEditor, ApplyAndSaveRefuseATextTheTableFileWouldAlter) {
    makeTable(3);
    const std::string file = fileBytes(dir.file(standardsFileName));
    auto& w = open();
    enterCell(w, 4, 3, "Pe\xC5\x99in zircon");  // a mineral with r caron
    const std::string refusal =
        "The text 'Pe\xC5\x99in zircon' of the standard listed in column 3 cannot be stored in "
        "'Zelkor-standards.txt' unchanged.\r\rThe table of standards holds Windows Western "
        "characters only (code page 1252). Change the text, please.";
    w.cmdSaveStd.click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, refusal);
    EXPECT_EQ(fileBytes(dir.file(standardsFileName)), file);
    EXPECT_EQ(s.stdMineral(3), "4.3");
    w.cmdApply.click();
    ASSERT_TRUE(isOpen());
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text, refusal);
    EXPECT_EQ(s.stdMineral(3), "4.3");

    // Names inside the code page are written as they stand.
    enterCell(w, 1, 3, "Ple\xC5\xA1ovice");
    enterCell(w, 4, 3, "zircon \xC2\xB1");
    w.cmdSaveStd.click();
    EXPECT_EQ(platform.messages.size(), 2u) << platform.lastMessage();
    EXPECT_NE(fileBytes(dir.file(standardsFileName)).find("\t1.2\tPle\x9Aovice\r\n"),
              std::string::npos);
}

TEST_F(StandardsEditor, EnterRefusesANameOrAbbreviationInUse) {
    makeTable(4);
    s.stdAbbr(4) = "abc";
    auto& w = open();
    enterCell(w, 2, 2, "ABC");
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(w.FlexGrid_STD.TextMatrix(2, 2), "ABC");
    EXPECT_EQ(w.txtCell.Text(), "");

    enterCell(w, 2, 2, "abc");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "The indicated abbreviation is already used for another standard in column 4. Use "
              "a different abbreviation, please.");
    EXPECT_EQ(w.txtCell.Text(), "abc");
    EXPECT_EQ(w.FlexGrid_STD.TextMatrix(2, 2), "abc");  // the typing reached the cell

    s.stdName(3) = "";
    w.cmdCancel.click();
    auto& again = open();
    enterCell(again, 1, 1, "");
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text,
              "The indicated name is already used for another standard in column 3. Use a "
              "different name, please.");
}

TEST_F(StandardsEditor, ApplyChecksNamesAbbreviationsAndRatios) {
    makeTable(6);
    s.std68(5) = "n.a.";  // an earlier table's word for no value, read as it stands
    auto& w = open();
    enterCell(w, 11, 2, "");
    enterCell(w, 1, 50, "far out");
    w.cmdApply.click();
    EXPECT_FALSE(isOpen());
    // The ratio emptied here is named; the table's own "n.a." is not, at this Apply or any other.
    const auto noRatio = [](int column) {
        return "The standard listed in column " + std::to_string(column) +
               " does not contain a numerical value for the 206Pb/238U ratio. It will cause "
               "problems; consider filling the necessary records with numerical values.";
    };
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, noRatio(2));
    EXPECT_EQ(s.std68(5), "n.a.");
    EXPECT_EQ(s.stdName(50), "");
    platform.messages.clear();
    open().cmdApply.click();
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
    // A material the open master's standards use is named at every Apply.
    openMasterOfRows({{"STD", "1.5"}});
    ASSERT_EQ(s.stdName(5), "1.5");
    open().cmdApply.click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, noRatio(5));
    s.seqMode = Value();
    s.nFiles = 0;

    platform.messages.clear();
    auto& typed = open();
    enterCell(typed, 1, 3, "");
    typed.cmdApply.click();
    EXPECT_TRUE(isOpen());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "A standard data set does not contain a necessary name. Give a characteristic "
              "text for the standard listed in column 3.");
    typed.cmdCancel.click();

    // A material the table file holds without a name, or with a number read in part, is not in
    // force (its load said so): left as it stands, it keeps nothing else from being applied.
    platform.messages.clear();
    s.stdName(6) = "";
    s.stdAbbr(6) = "";
    s.stdAge(4) = "600 (approx.)";
    open().cmdApply.click();
    EXPECT_FALSE(isOpen());
    for (const auto& m : platform.messages)  // the warnings of the ratios left empty above
        EXPECT_NE(m.text.find("numerical value for the 206Pb/238U ratio"), std::string::npos);
    EXPECT_EQ(s.stdAge(4), "600 (approx.)");
}

// A material the table holds but cannot put in force is marked where the user looks for it: its
// number and the cell that keeps it out; sound cells are not.
TEST_F(StandardsEditor, ACellThatKeepsItsMaterialOutIsMarked) {
    makeTable(6);
    s.stdAge(4) = "600 (approx.)";
    s.stdName(6) = "";
    auto& w = open();
    auto colour = [&w](int r, int c) {
        w.FlexGrid_STD.Row = r;
        w.FlexGrid_STD.Col = c;
        return w.FlexGrid_STD.CellBackColor();
    };
    for (auto [r, c] : {std::pair{19, 4}, {0, 4}, {1, 6}, {0, 6}})
        EXPECT_EQ(colour(r, c), frm_Defaults::refusedCell) << r << "," << c;
    for (auto [r, c] : {std::pair{19, 3}, {0, 3}, {1, 4}, {19, 6}})
        EXPECT_NE(colour(r, c), frm_Defaults::refusedCell) << r << "," << c;
}

TEST_F(StandardsEditor, SaveStandardTableWritesTheGrid) {
    makeTable(3);
    auto& w = open();
    enterCell(w, 19, 3, "1065.4");
    w.cmdSaveStd.click();
    EXPECT_EQ(s.stdAge(3), "1065.4");
    EXPECT_EQ(fileBytes(dir.file(standardsFileName)), standardsFileBytes(s));
    const std::string file = fileBytes(dir.file(standardsFileName));
    EXPECT_NE(file.find("label 19\t19.1\t19.2\t1065.4\r\n"), std::string::npos);
}

TEST_F(StandardsEditor, AFullTableTakesNoFurtherStandard) {
    makeTable(100);
    auto& w = open();
    w.cmdAddNewStd.click();
    EXPECT_EQ(s.nStd, 100);
    EXPECT_EQ(s.stdName(100), "1.100");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, platform::Icon::Exclamation);
}

TEST_F(StandardsEditor, KeysBeforeAnyCellWasChosenChangeNothing) {
    makeTable(2);
    auto& w = open();
    w.txtCell.SetFocus();
    w.txtCell.type("x");
    w.txtCell.keyPress(13);
    for (int j = 0; j <= 2; ++j) EXPECT_EQ(w.FlexGrid_STD.TextMatrix(1, j), s.stdName(j));
    EXPECT_TRUE(platform.messages.empty());
}

// While a master file is open, the entries its standards use keep their names: the drift
// correction finds their nominal values by the names the rows carry. Other entries, and a name the
// table lacked already, may change.
TEST_F(StandardsEditor, AnEntryTheOpenMasterUsesKeepsItsName) {
    makeTable(3);
    openMasterOfRows({{"STD", "1.1"}, {"", ""}, {"St_2", "elsewhere"}});
    const std::string file = fileBytes(dir.file(standardsFileName));
    auto& w = open();
    enterCell(w, 1, 1, "1.1-Z");
    platform.messages.clear();
    w.cmdApply.click();
    ASSERT_TRUE(isOpen());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.lastMessage().find("'1.1' listed in column 1 cannot be renamed"),
              std::string::npos);
    EXPECT_NE(platform.lastMessage().find("seq.mst"), std::string::npos);
    EXPECT_EQ(s.stdName(1), "1.1");
    w.cmdSaveStd.click();
    EXPECT_EQ(fileBytes(dir.file(standardsFileName)), file);
    EXPECT_EQ(s.stdName(1), "1.1");

    // Its name given back, another entry renamed: taken.
    enterCell(w, 1, 1, "1.1");
    enterCell(w, 1, 2, "1.2-Z");
    platform.messages.clear();
    w.cmdApply.click();
    EXPECT_TRUE(messagesBesidesRatioWarnings().empty());
    EXPECT_EQ(s.stdName(2), "1.2-Z");
}

// A value typed is a number or nothing, and an uncertainty of a ratio or the age is smaller than
// its value: what the table's reader would not take is named at Apply and at
// "Save standard  table", and nothing is taken; the table saved is one the next start reads.
TEST_F(StandardsEditor, AValueTheReaderWouldNotTakeIsNamedAndTheSavedTableReads) {
    const std::string notANumber = " Write numbers with a decimal point, or leave the cell empty.";
    const std::string notAbsolute =
        " or larger, which the uncertainty of a nominal value never is: the two are swapped, or "
        "the uncertainty is not absolute. Enter the ";
    const struct {
        int row;
        const char* text;
        std::string refusal;
        const char* mended;  // the cell as the user mends it
    } cases[] = {
        {19, "ca. 600",
         "The age of the standard listed in column 2 (1.2) holds 'ca. 600', which is not "
         "a number." +
             notANumber,
         ""},
        {13, "1,8502",
         "The 207Pb/235U ratio of the standard listed in column 2 (1.2) holds '1,8502', which is "
         "not a number as it stands: only its beginning, 1, would be read." +
             notANumber,
         " 1.8502 "},
        {5, "~100",
         "The U content of the standard listed in column 2 (1.2) holds '~100', which "
         "is not a number." +
             notANumber,
         " 1.8502 "},
        {6, "80-120",
         "The U uncertainty of the standard listed in column 2 (1.2) holds '80-120', which is "
         "not a number as it stands: only its beginning, 80, would be read." +
             notANumber,
         " 1.8502 "},
        // An uncertainty as large as its value is the value typed into its row, or one in per
        // cent: the table holds absolute uncertainties.
        {12, "0.17",
         "The 206Pb/238U uncertainty of the standard listed in column 2 (1.2) is 0.17, as large as "
         "its 206Pb/238U ratio (0.17)" +
             notAbsolute +
             "206Pb/238U ratio in its row and its absolute uncertainty in the row below it.",
         "0.0003"},
        {20, "25",
         "The age uncertainty of the standard listed in column 2 (1.2) is 25, as large as its age "
         "(19.2)" +
             notAbsolute + "age in its row and its absolute uncertainty in the row below it.",
         "0.0003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        makeTable(3);
        platform.messages.clear();
        const std::string file = fileBytes(dir.file(standardsFileName));
        auto& w = open();
        enterCell(w, c.row, 2, c.text);
        w.cmdSaveStd.click();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, c.refusal);
        EXPECT_EQ(fileBytes(dir.file(standardsFileName)), file);
        w.cmdApply.click();
        ASSERT_TRUE(isOpen());
        ASSERT_EQ(platform.messages.size(), 2u);
        EXPECT_EQ(platform.messages[1].text, c.refusal);
        EXPECT_EQ((s.*standardsProperties[c.row - 1])(2), makeTableCell(c.row, 2));

        // Mended, the table is saved and the next start reads it.
        enterCell(w, c.row, 2, c.mended);
        w.cmdSaveStd.click();
        EXPECT_EQ(platform.messages.size(), 2u) << platform.lastMessage();
        w.cmdCancel.click();
        Store next;
        next.defaultsDir = s.defaultsDir;
        ASSERT_TRUE(files::Load_Standards(next, next, platform)) << platform.lastMessage();
        EXPECT_EQ(standardsFileBytes(next), standardsFileBytes(s));
        EXPECT_EQ((next.*standardsProperties[c.row - 1])(2), c.mended);
    }
}

// A word for no value, typed or held from the table file, is what an empty cell is: the material
// stays in force and unmarked, and "Save standard  table" writes the word as it stands, in a table
// the next start reads whole. Once, the save refused the whole table until the cell was emptied.
TEST_F(StandardsEditor, AWordForNoValueIsSavedAsItStands) {
    makeTable(3);
    s.stdPbErr(1) = "n.d.";  // the Pb uncertainty of the first material, as the file held it
    auto& w = open();
    for (int r : {0, 10}) {
        w.FlexGrid_STD.Row = r;
        w.FlexGrid_STD.Col = 1;
        EXPECT_NE(w.FlexGrid_STD.CellBackColor(), frm_Defaults::refusedCell) << r;
    }
    enterCell(w, 19, 2, "n.a.");
    enterCell(w, 12, 3, "-");
    w.cmdSaveStd.click();
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
    const std::string file = fileBytes(dir.file(standardsFileName));
    EXPECT_EQ(file, standardsFileBytes(s));
    for (const char* line : {"label 10\tn.d.\t10.2\t10.3\r\n", "label 12\t0.0121\t0.0122\t-\r\n",
                             "label 19\t19.1\tn.a.\t19.3\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    w.cmdApply.click();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(messagesBesidesRatioWarnings().empty()) << platform.lastMessage();

    Store next;
    next.defaultsDir = s.defaultsDir;
    ASSERT_TRUE(files::Load_Standards(next, next, platform));
    EXPECT_TRUE(messagesBesidesRatioWarnings().empty()) << platform.lastMessage();
    EXPECT_EQ(standardsFileBytes(next), file);
    for (int m = 1; m <= 3; ++m) EXPECT_TRUE(files::materialInForce(next, m)) << m;
    EXPECT_EQ(next.stdAge(2), "n.a.");
}

// A table the start refused holds the laboratory's table one line short of being read: the empty
// page saved by one click does not replace it; the user's Yes does.
TEST_F(StandardsEditor, ATableTheStartRefusedIsReplacedOnlyOnTheUsersWord) {
    std::string table = fileBytes(dir.file(standardsFileName));
    const std::string ratio = "207Pb/206Pb\t0.1\r\n", uncertainty = "207Pb/206Pb 2s\t0.01\r\n";
    const std::size_t at = table.find("207Pb/206Pb\t");
    const std::size_t end = table.find("Age [Ma]");
    table.replace(at, end - at, uncertainty + ratio);
    dir.write(standardsFileName, table);
    static_cast<StandardsArea&>(s) = StandardsArea{};
    platform.messages.clear();
    EXPECT_FALSE(files::Load_Standards(s, s, platform));
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string refusal =
        "Line 24: its label '207Pb/206Pb' names the 207Pb/206Pb ratios, but the line of the "
        "207Pb/206Pb uncertainties belongs here: a line is missing, or lines are swapped.";
    EXPECT_NE(platform.lastMessage().find(refusal), std::string::npos);
    EXPECT_NE(platform.lastMessage().find("\r\rNo reference material is in force"),
              std::string::npos);

    auto& w = open();
    w.cmdSaveStd.click();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(platform.messages[1].text,
              "'Zelkor-standards.txt' in the defaults directory cannot be read:\r\r" + refusal +
                  "\r\rSaving replaces it by an empty table, and the table the file holds is "
                  "lost. To keep it, mend the line named and start Zelkor again.\r\rReplace the "
                  "file?");
    EXPECT_EQ(fileBytes(dir.file(standardsFileName)), table);  // No, the default answer

    // A table typed in anew, and the user's Yes: written.
    w.cmdAddNewStd.click();
    enterCell(w, 1, 1, "91500");
    enterCell(w, 2, 1, "91500");
    enterCell(w, 11, 1, "0.17917");
    platform.answers.push_back(platform::Answer::Yes);
    w.cmdSaveStd.click();
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_NE(platform.messages[2].text.find("by the table shown here, with its 1 reference "
                                             "material, and"),
              std::string::npos);
    EXPECT_EQ(fileBytes(dir.file(standardsFileName)), standardsFileBytes(s));
    EXPECT_TRUE(files::Load_Standards(s, s, platform));

    // A table that reads is replaced without a question.
    enterCell(w, 3, 1, "Wiedenbeck et al. 1995");
    w.cmdSaveStd.click();
    EXPECT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(s.stdComment(1), "Wiedenbeck et al. 1995");
}

// The close box after "Add new standard" puts the table back as it was before the insertion, but
// never without a standard the open master file uses that the table in force holds (here one that
// reached the table after the insertion began): the rule the Apply and Save refusals keep.
TEST_F(StandardsEditor, TheCloseBoxKeepsAStandardTheOpenMasterUses) {
    makeTable(3);
    openMasterOfRows({{"STD", "1.2"}, {"St_2", "added"}});
    auto& w = open();
    w.cmdAddNewStd.click();
    s.stdName(1) = "added";
    s.stdAbbr(1) = "AD";
    s.std68(1) = "0.3";
    w.close();
    ASSERT_FALSE(isOpen());
    ASSERT_EQ(s.nStd, 4);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(s.stdName(j), "1." + std::to_string(j));
    EXPECT_EQ(s.stdName(4), "added");
    EXPECT_EQ(s.stdAbbr(4), "AD");
    EXPECT_EQ(s.std68(4), "0.3");

    // With no master open the table before the insertion comes back as it was.
    s.seqMode = false;
    auto& again = open();
    again.cmdAddNewStd.click();
    again.close();
    EXPECT_EQ(s.nStd, 4);
    EXPECT_EQ(s.stdName(1), "1.1");
}

// A laboratory's table whose value label speaks of an error above a label of a level alone, and
// whose only 208Pb/232Th pair holds an uncertainty as large as its ratio: it loads with that one
// value out of force, the editor marks the cell the message named, and once it is mended there
// the table is saved under the laboratory's labels and the next start reads every material. Once,
// the start refused the whole table, and "Save standard  table" refused it as swapped.
TEST_F(StandardsEditor, AMaterialOutOfForceIsMendedWhereTheMessageSaysAndTheTableSaved) {
    std::string table = fileBytes(dir.file(standardsFileName));
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\r\n206Pb/238U\t", "\r\n206Pb/238U (error-weighted mean)\t"},
             {"\r\n206Pb/238U uncertainty\t", "\r\n(95% conf.)\t"},
             {"\r\n208Pb/232Th\t\t", "\r\n208Pb/232Th\t0.0535\t"},
             {"\r\n208Pb/232Th uncertainty\t\t", "\r\n208Pb/232Th uncertainty\t0.06\t"}}) {
        const std::size_t at = table.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        table.replace(at, from.size(), to);
    }
    dir.write(standardsFileName, table);
    platform.messages.clear();
    ASSERT_TRUE(files::Load_Standards(s, s, platform)) << platform.lastMessage();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.lastMessage().find("Lines 21 and 22: the 208Pb/232Th uncertainty of column "
                                          "1 (91500) is 0.06"),
              std::string::npos)
        << platform.lastMessage();
    EXPECT_TRUE(files::materialInForce(s, 1));
    EXPECT_FALSE(files::nominalInForce(s, 1, files::ratioProperty(2)));
    EXPECT_TRUE(files::nominalInForce(s, 1, files::ratioProperty(0)));

    auto& w = open();
    for (auto [r, c] : {std::pair{16, 1}, {0, 1}}) {
        w.FlexGrid_STD.Row = r;
        w.FlexGrid_STD.Col = c;
        EXPECT_EQ(w.FlexGrid_STD.CellBackColor(), frm_Defaults::refusedCell) << r << "," << c;
    }
    // Not written while the value is out of force: the next start would be without it.
    w.cmdSaveStd.click();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_NE(
        platform.lastMessage().find("the 208Pb/232Th uncertainty of column 1 (91500) is 0.06"),
        std::string::npos)
        << platform.lastMessage();
    EXPECT_EQ(fileBytes(dir.file(standardsFileName)), table);

    enterCell(w, 16, 1, "0.0006");
    w.cmdSaveStd.click();
    EXPECT_EQ(platform.messages.size(), 2u) << platform.lastMessage();
    const std::string saved = fileBytes(dir.file(standardsFileName));
    std::string mended = table;
    const std::string faulty = "uncertainty\t0.06\t";
    mended.replace(mended.find(faulty), faulty.size(), "uncertainty\t0.0006\t");
    EXPECT_EQ(saved, mended);

    Store next;
    next.defaultsDir = s.defaultsDir;
    ASSERT_TRUE(files::Load_Standards(next, next, platform)) << platform.lastMessage();
    EXPECT_EQ(platform.messages.size(), 2u) << platform.lastMessage();
    for (int m = 1; m <= next.nStd; ++m) EXPECT_TRUE(files::materialInForce(next, m)) << m;
    EXPECT_EQ(next.std68(0), "206Pb/238U (error-weighted mean)");
    EXPECT_EQ(next.std68Err(0), "(95% conf.)");
    EXPECT_EQ(next.std82Err(1), "0.0006");
}
