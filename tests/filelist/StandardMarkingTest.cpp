#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileListFixture.h"
#include "filelist/frm_MoreStandards.h"

using zelkor::filelist::frm_FileList;
using zelkor::filelist::frm_MoreStandards;

using namespace zelkor;

namespace {

class StandardMarking : public test::FileListFixture {
protected:
    void table(const std::vector<std::pair<std::string, std::string>>& standards) {
        s.nStd = static_cast<int>(standards.size());
        for (int j = 1; j <= s.nStd; ++j) {
            s.stdName(j) = standards[j - 1].first;
            s.stdAbbr(j) = standards[j - 1].second;
        }
    }
    void sequence(const std::vector<std::string>& names) {
        s.nFiles = static_cast<int>(names.size());
        for (int k = 1; k <= s.nFiles; ++k) s.fileList(k) = names[k - 1];
    }
    // Lists, then orders by the two digits before the extension.
    void ordered(const std::vector<std::string>& names) {
        listDirectory(names);
        list().optStringSearch(2).click();
        list().Combo2.edit("2");
        list().cmdReOrd.click();
        ASSERT_EQ(s.nFiles, static_cast<int>(names.size())) << platform.lastMessage();
    }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (int k = 1; k <= s.nFiles; ++k) out.push_back(s.fileStdType(k));
        return out;
    }
    std::string slot(int k) const {
        const std::string* names[] = {&s.stdTypeName1, &s.stdTypeName2, &s.stdTypeName3,
                                      &s.stdTypeName4, &s.stdTypeName5, &s.stdTypeName6,
                                      &s.stdTypeName7, &s.stdTypeName8, &s.stdTypeName9};
        return *names[k - 1];
    }
};

TEST_F(StandardMarking, FirstAbbreviationOfTheTableThatStandsInTheNameWins) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> table;
        const char* file;
        const char* name;  // "" for a sample
    };
    const Case cases[] = {
        {{{"Plesovice", "PL1"}, {"Other", "L1"}}, "APL1x.csv", "Plesovice"},
        {{{"Other", "L1"}, {"Plesovice", "PL1"}}, "APL1x.csv", "Other"},
        {{{"Csv", "csv"}}, "x.csv", ""},  // a match may not end on the last character
        {{{"Cs", "cs"}}, "x.csv", "Cs"},
        {{{"GJ-1", "gj1"}}, "GJ1_03.csv", ""},  // case-sensitive
        // A standard without an abbreviation stands in no name, and one without a name marks
        // no file, so that the next standard of the table is still recognised.
        {{{"Any", ""}, {"91500", "915"}}, "z915.csv", "91500"},
        {{{"", "915"}, {"91500", "915"}}, "z915.csv", "91500"},
    };
    for (const Case& c : cases) {
        table(c.table);
        sequence({c.file});
        s.fileStdName(1).clear();  // the ordering empties the marks before the search
        list().Standard_Search();
        EXPECT_EQ(s.fileStdName(1), c.name) << c.file;
        EXPECT_EQ(s.fileStdType(1), std::string(c.name).empty() ? "" : "St_1") << c.file;
    }

    // Nor does a material not in force (its table holds a number it cannot take): its files
    // are no standards of it, and the chooser does not offer it.
    table({{"Plesovice", "PL1"}, {"Other", "L1"}});
    s.stdAge(1) = "337,13";
    sequence({"APL1x.csv"});
    s.fileStdName(1).clear();
    list().Standard_Search();
    EXPECT_EQ(s.fileStdName(1), "Other");
    s.fileListMode = 0;
    list().Form_Activate();
    ASSERT_EQ(list().comboStd.ListCount(), 1);
    EXPECT_EQ(list().comboStd.List(0), "Other");
    s.stdAge(1) = "";
}

TEST_F(StandardMarking, TenDistinctStandardsFillNineSlotsInOrderOfAppearance) {
    std::vector<std::pair<std::string, std::string>> t;
    std::vector<std::string> files;
    for (int j = 1; j <= 10; ++j)
        t.push_back({"Ref" + std::to_string(j), "R" + std::string(1, char('A' + j - 1))});
    table(t);
    for (int j = 10; j >= 1; --j)
        files.push_back("xR" + std::string(1, char('A' + j - 1)) + "_1.csv");
    files.push_back("sample.csv");
    sequence(files);
    list().Standard_Search();
    EXPECT_EQ(s.nStdTypes, 9);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(s.fileStdType(k), "St_" + std::to_string(k));
    EXPECT_EQ(slot(1), "Ref10");
    EXPECT_EQ(s.stdTypeAbbr1, "RJ");
    EXPECT_EQ(s.fileStdType(10), "");  // the tenth standard finds no slot
    EXPECT_EQ(s.fileStdType(11), "");
    EXPECT_EQ(s.fileStdName(10), "");
    ASSERT_EQ(platform.messages.size(), 1u) << "the tenth is named";
    EXPECT_NE(platform.lastMessage().find("their files are listed as samples: Ref1.\r\r"),
              std::string::npos)
        << platform.lastMessage();
}

// A tenth material marked by hand would take the slot of another once the types are made final,
// leaving that one's rows named as standards but saved as samples: it is refused, and a row whose
// material finds no slot names none.
TEST_F(StandardMarking, ATenthMaterialByHandIsRefusedAndNoSampleRowNamesOne) {
    std::vector<std::pair<std::string, std::string>> t;
    std::vector<std::string> files = {"zr_01.csv"};
    for (int j = 1; j <= 10; ++j) {
        const std::string abbr = "R" + std::string(1, char('A' + j - 1));
        t.push_back({"Ref" + std::to_string(j), abbr});
        if (j <= 9)
            files.push_back(abbr + "_" + (j < 9 ? "0" : "") + std::to_string(j + 1) + ".csv");
    }
    table(t);
    ordered(files);
    ASSERT_EQ(s.nStdTypes, 9);
    auto& f = list();
    auto& g = f.FlexGrid2;
    platform.messages.clear();
    g.dblClickCell(2, 3);  // "Standard" of zr_01, the earliest row
    f.comboStd.select(9);  // Ref10
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage(),
              "All nine standard slots of the sequence hold other reference materials: Ref10 "
              "cannot be marked. Deselect the files of another standard first (double click on "
              "'Type').");
    EXPECT_EQ(g.cellText(2, 2), "");
    EXPECT_EQ(g.cellText(2, 3), "");

    // Named in the grid all the same (an early row), the tenth takes a slot only by its order:
    // the material left without one is named, and its row names nothing.
    g.TextMatrix(2, 3) = "Ref10";
    f.cmdPrimary.click();
    EXPECT_EQ(s.fileStdType(1), "St_1");
    EXPECT_EQ(s.fileStdType(10), "");
    EXPECT_EQ(g.cellText(11, 3), "") << "Ref9's row is a sample and names no material";
    EXPECT_EQ(s.fileStdName(10), "");
    EXPECT_NE(platform.lastMessage().find("listed as samples: Ref9."), std::string::npos)
        << platform.lastMessage();
}

TEST_F(StandardMarking, DeletingALineRenumbersTheRestKeepingTheirMarks) {
    std::vector<std::string> names;
    for (int k = 1; k <= 10; ++k)
        names.push_back((k % 3 == 0 ? "PL_" : "zr_") + std::string(k < 10 ? "0" : "") +
                        std::to_string(k) + ".csv");
    ordered(names);
    auto& g = list().FlexGrid2;
    platform.answers.push_back(platform::Answer::Yes);
    g.dblClickCell(4, 0);  // the file name of file 3 makes its "No." cell current
    EXPECT_EQ(platform.lastMessage(), "Do you want to delete file:\r\rNo. 3\r\r from the list?");
    ASSERT_EQ(s.nFiles, 9);
    EXPECT_EQ(s.fileList(3), "zr_04.csv");
    EXPECT_EQ(g.cellText(4, 0), "zr_04.csv");
    EXPECT_EQ(g.cellText(4, 1), "3");
    EXPECT_EQ(g.cellText(6, 1), "5");
    EXPECT_EQ(g.cellText(6, 2), "St_1");  // file 6, now number 5, keeps its mark
    EXPECT_EQ(g.cellText(6, 3), "Plesovice");
    EXPECT_EQ(s.fileList(10), "");
    EXPECT_EQ(s.dirFiles(3), "PL_03.csv");  // the list as it stood
    // No keeps the list.
    g.dblClickCell(4, 1);
    EXPECT_EQ(s.nFiles, 9);
}

TEST_F(StandardMarking, HandMarkingChangesOnlyTheGridAndAsksForThePrimaryAgain) {
    ordered({"PL_01.csv", "zr_02.csv", "zr_03.csv", "zr_04.csv"});
    auto& f = list();
    auto& g = f.FlexGrid2;
    f.cmdSave.Enabled = true;
    g.dblClickCell(3, 3);  // "Standard" of file 2
    ASSERT_TRUE(f.comboStd.Visible);
    f.comboStd.select(2);  // GJ-1
    EXPECT_FALSE(f.comboStd.Visible);
    EXPECT_EQ(g.cellText(3, 3), "GJ-1");
    EXPECT_EQ(g.cellText(3, 2), "St_2");  // a second standard of the sequence
    EXPECT_EQ(s.fileStdName(2), "");
    EXPECT_TRUE(f.cmdPrimary.Visible);
    EXPECT_FALSE(f.cmdSave.Enabled);
    // The right button repeats it on the cell under the mouse, in the "Standard" column only.
    g.clickCell(4, 3, forms::vbRightButton);
    EXPECT_EQ(g.cellText(4, 3), "GJ-1");
    EXPECT_EQ(g.cellText(4, 2), "St_2");
    g.clickCell(5, 2, forms::vbRightButton);
    EXPECT_EQ(g.cellText(5, 2), "");
    EXPECT_EQ(g.cellText(5, 3), "");
    // A double click on "Type" clears the marking of the row.
    g.dblClickCell(2, 2);
    EXPECT_EQ(g.cellText(2, 2), "");
    EXPECT_EQ(g.cellText(2, 3), "");
    EXPECT_EQ(s.fileStdType(1), "St_1");
}

// Standards the file names do not reveal (Plesovice measured as "STDCZ") marked by hand after a
// primary standard was chosen: every marked row shows its type at once, none keeps the type of
// the standard it had before, and the window says what to press before the list can be saved.
TEST_F(StandardMarking, HandMarksShowTheirTypeAtOnceAndTheWindowSaysWhatToPress) {
    ordered({"GJ_01.csv", "GJ_02.csv", "GJ_03.csv", "GJ_04.csv", "GJ_05.csv", "STDCZ_06.csv",
             "zr_07.csv", "STDCZ_08.csv"});
    auto& f = list();
    auto& g = f.FlexGrid2;
    const std::string heading = f.lblRizsa(3).Caption;
    f.cmdPrimary.click();
    prog.form<frm_MoreStandards>().optPrimary(1).click();
    prog.form<frm_MoreStandards>().cmdOK.click();
    f.activate();
    ASSERT_EQ(column(2), (std::vector<std::string>{"STD", "STD", "STD", "STD", "STD", "", "", ""}));
    ASSERT_TRUE(f.cmdSave.Enabled);

    auto choose = [&](int row, int item) {
        g.dblClickCell(row, 3);
        f.comboStd.select(item);
    };
    choose(7, 1);                             // STDCZ_06 is Plesovice
    g.clickCell(9, 3, forms::vbRightButton);  // and so is STDCZ_08
    choose(6, 1);                             // GJ_05 was marked wrongly by its name
    choose(8, 2);                             // zr_07 is GJ-1 after all
    EXPECT_EQ(column(2), (std::vector<std::string>{"STD", "STD", "STD", "STD", "St_2", "St_2",
                                                   "STD", "St_2"}));
    EXPECT_EQ(column(3), (std::vector<std::string>{"GJ-1", "GJ-1", "GJ-1", "GJ-1", "Plesovice",
                                                   "Plesovice", "GJ-1", "Plesovice"}));
    EXPECT_FALSE(f.cmdSave.Enabled);
    EXPECT_EQ(f.lblRizsa(3).Caption(),
              "  Marked by hand: press 'Select primary standard', then 'Save master file'  ");

    // The choice takes the marks over; the grid then shows the final types.
    f.cmdPrimary.click();
    prog.form<frm_MoreStandards>().optPrimary(1).click();  // GJ-1, the first along the list
    prog.form<frm_MoreStandards>().cmdOK.click();
    f.activate();
    EXPECT_EQ(column(2), (std::vector<std::string>{"STD", "STD", "STD", "STD", "St_2", "St_2",
                                                   "STD", "St_2"}));
    EXPECT_EQ(f.lblRizsa(3).Caption(), heading);
    EXPECT_TRUE(f.cmdSave.Enabled);
}

TEST_F(StandardMarking, SecondSearchTakesTheGridColumnAndWarnsWithoutStandards) {
    ordered({"a_01.csv", "b_02.csv", "c_03.csv"});
    auto& g = list().FlexGrid2;
    g.TextMatrix(2, 3) = "GJ-1";
    g.TextMatrix(3, 3) = "Unknown";
    g.TextMatrix(4, 3) = "91500";
    list().Standard_Search_Second();
    EXPECT_EQ(types(), (std::vector<std::string>{"St_1", "", "St_2"}));
    EXPECT_EQ(slot(1), "GJ-1");
    EXPECT_EQ(s.stdTypeAbbr2, "91500");
    EXPECT_TRUE(platform.messages.empty());
    for (int r = 2; r <= 4; ++r) g.TextMatrix(r, 3) = "";
    list().Standard_Search_Second();
    EXPECT_EQ(s.nStdTypes, 0);
    EXPECT_EQ(platform.messages.back().title, "Selection of the averaging method");
}

TEST_F(StandardMarking, ChooserRelabelsAndRenumbersTheSlots) {
    std::vector<std::string> names = {"PL_01.csv", "GJ_02.csv", "MT_03.csv"};
    for (int k = 4; k <= 8; ++k) names.push_back("MT_0" + std::to_string(k) + ".csv");
    ordered(names);
    list().cmdPrimary.click();
    auto& m = prog.form<frm_MoreStandards>();
    EXPECT_EQ(m.lblStdName(3).Caption(), "Mud Tank");
    EXPECT_FALSE(m.optPrimary(4).Visible);
    m.optPrimary(3).click();
    EXPECT_EQ(m.lblType(1).Caption(), "St_2");
    EXPECT_EQ(m.lblType(2).Caption(), "St_3");
    EXPECT_EQ(m.lblType(3).Caption(), "STD");
    m.cmdOK.click();
    EXPECT_EQ(s.primaryStdName, "Mud Tank");
    EXPECT_EQ(slot(1), "Mud Tank");
    EXPECT_EQ(slot(2), "Plesovice");
    EXPECT_EQ(slot(3), "GJ-1");
    EXPECT_EQ(types(),
              (std::vector<std::string>{"St_2", "St_3", "STD", "STD", "STD", "STD", "STD", "STD"}));
    EXPECT_EQ(prog.loadedForm<frm_MoreStandards>(), nullptr);  // m is gone with its window
    EXPECT_TRUE(list().cmdSave.Enabled);
    // The file list rebuilds its grid from the new types when it is active again.
    list().activate();
    EXPECT_EQ(list().FlexGrid2.cellText(2, 2), "St_2");
    EXPECT_EQ(list().FlexGrid2.cellText(4, 2), "STD");
    EXPECT_TRUE(s.loopI.isBlank());
}

TEST_F(StandardMarking, ChooserRefusesFewerThanFourPrimaryFiles) {
    ordered({"PL_01.csv", "GJ_02.csv", "GJ_03.csv"});
    list().cmdPrimary.click();
    auto& m = prog.form<frm_MoreStandards>();
    m.cmdOK.click();  // nothing selected
    EXPECT_EQ(platform.lastMessage(),
              "You have not selected a primary standard or the number of such data is <4.");
    EXPECT_TRUE(m.loaded());
    m.optPrimary(2).click();
    m.cmdOK.click();
    EXPECT_TRUE(m.loaded());
    EXPECT_EQ(types(), (std::vector<std::string>{"St_2", "STD", "STD"}));
}

TEST_F(StandardMarking, ProcessingModeOpensOnlyPrimaryStandardsWhileTheyAreDue) {
    ordered({"PL_01.csv", "zr_02.csv"});
    s.fileListMode = 1;
    s.mstPhase = 1;
    s.mstDataDir = dir.path() + "/";
    auto& g = list().FlexGrid2;
    g.TextMatrix(2, 2) = "STD";
    g.dblClickCell(3, 0);
    EXPECT_EQ(platform.messages.back().title, "Sample files are not available now.");
    EXPECT_TRUE(list().loaded());
    s.nFiles = 2;
    g.dblClickCell(2, 0);
    EXPECT_EQ(s.curRow, 1);
    EXPECT_EQ(s.dataFilePath, dir.path() + "/PL_01.csv");
    EXPECT_FALSE(prog.loadedForm<frm_FileList>());
}

}  // namespace
