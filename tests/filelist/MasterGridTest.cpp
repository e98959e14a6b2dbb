/*
 * Tests the master-file grid shown by the file list window and by the rejection-matrix form. One
 * group checks the column titles, units and per-analyte blocks after a new list is ordered. The
 * other checks colours, strike-through, row limits and button visibility when a processed record
 * is shown. The fixture's record() fills the shared store `s` the way a loaded master file leaves
 * it, and show() sets the list mode first. Tests then change the store and call Show or
 * Update_Flex2 to rebuild the grid from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "FileListFixture.h"
#include "filelist/frm_FileMatrix.h"
#include "forms/Color.h"

using zelkor::filelist::frm_FileMatrix;

using namespace zelkor;
using forms::RGB;

namespace {

class MasterGrid : public test::FileListFixture {
protected:
    forms::Grid& grid() { return list().FlexGrid2; }
    const forms::Grid::CellFormat& look(int r, int c) { return grid().cellFormat(r, c); }

    // A processed record of n rows in memory, as loading a master file leaves it.
    void record(int n, int analytes = 7, int extra = 0) {
        s.nAnalytes = analytes;
        s.nFiles = n;
        s.nMultiProc = extra;
        s.mstName = "0-run7.mst";
        // The columns run to 103 + 4 + 4 per analyte, so with 7 analytes c stops at 135, the last
        // column the strike-through check below covers.
        for (int c = 0; c <= 103 + 4 + 4 * analytes; ++c) {
            s.mstMatrix(c, 0) = Value("T" + std::to_string(c));
            s.mstUnits(c) = "u" + std::to_string(c);
            // Each data cell holds r*1000 + c, so a shown value names its own record row and
            // column: 23005 is row 23, column 5.
            for (int r = 1; r <= n + extra; ++r) s.mstMatrix(c, r) = Value(r * 1000.0 + c);
        }
    }
    void show(int mode) {
        s.fileListMode = mode;
        list().Show();
    }
};

TEST_F(MasterGrid, NewListTitlesUnitsAndAnalyteBlocks) {
    // The error multiplier of 2 appears both in the " ±2s[%]" unit and in the "er = 2 rse" label.
    s.setErr_times = 2;
    s.setAgeErr = 0;
    s.setUserAver(1) = 3;
    dir.write("a_01.csv", rawCsv("U238,U235,Pb206,Pb207,Pb208,Th232,Pb204,Hg202,Ca43"));
    listDirectory({"b_02.csv"});
    list().optStringSearch(2).click();
    list().Combo2.edit("2");
    list().cmdReOrd.click();
    ASSERT_EQ(s.nAnalytes, 9);
    auto& g = grid();
    EXPECT_EQ(g.cols(), 147);
    EXPECT_EQ(g.rows(), 12);
    EXPECT_EQ(g.cellText(0, 105), "U238");
    EXPECT_EQ(g.cellText(0, 115), "rse U238");
    EXPECT_EQ(g.cellText(0, 125), "BLK U238");
    EXPECT_EQ(g.cellText(0, 135), "sdBLK U238");
    EXPECT_EQ(g.cellText(0, 143), "sdBLK Ca43");
    // With 9 analytes the four blocks are 105–113 (names), 115–123 (rse), 125–133 (BLK) and
    // 135–143 (sdBLK). The empty title columns separate them.
    for (int c : {104, 114, 124, 134}) EXPECT_EQ(g.cellText(0, c), "") << c;
    EXPECT_EQ(g.cellText(0, 30), "MR 6/8  (calc. by MEDoR)");
    EXPECT_EQ(g.cellText(0, 31), "erMR 6/8 1rse [%]");
    EXPECT_EQ(g.cellText(1, 6), " ±2s[%]");
    EXPECT_EQ(s.mstUnits(6), " ±2s[%]");
    EXPECT_EQ(g.cellText(1, 143), "1x s.d. [cps]");
    EXPECT_EQ(list().lblErr.Caption(), "er = 2 rse (relative std. error in %)");
    EXPECT_EQ(g.cellText(2, 0), "a_01.csv");
    EXPECT_EQ(g.cellText(3, 1), "2");
    EXPECT_EQ(g.colWidth(81), 0);
    EXPECT_EQ(g.colWidth(0), 2600);
    EXPECT_EQ(g.colWidth(105), forms::Grid::defaultColWidth);
    // The buttons sit at the right edge of the widened window.
    const float W = list().Width;
    EXPECT_EQ(W, 18860);
    EXPECT_EQ(list().cmdSave.Left(), W - 3000);
    EXPECT_FALSE(list().cmdDefaults.Visible);
}

TEST_F(MasterGrid, ContentViewShowsRejectedRowsStruckThroughAndColoured) {
    record(20, 7, 3);
    // Only the exact lowercase "rejected" in column 4 marks a row; "Rejected" and "rejected "
    // leave grid rows 3 and 4 unstruck.
    s.mstMatrix(4, 1) = Value("rejected");
    s.mstMatrix(4, 2) = Value("Rejected");
    s.mstMatrix(4, 3) = Value("rejected ");
    show(2);
    auto& g = grid();
    EXPECT_EQ(g.rows(), 33);
    EXPECT_EQ(g.cellText(24, 5), "23005");
    EXPECT_EQ(g.cellText(0, 0), "");
    EXPECT_TRUE(s.mstMatrix(0, 0).isBlank());
    EXPECT_EQ(list().Caption(), "Master file: 0-run7.mst");
    // Every cell of the rejected row is struck except the column holding the mark itself.
    for (int c = 0; c <= 135; ++c) EXPECT_EQ(look(2, c).strike, c != 4) << c;
    for (int r : {3, 4, 5}) EXPECT_FALSE(look(r, 5).strike) << r;
    const forms::Color grey = RGB(128, 128, 128);
    EXPECT_EQ(look(2, 5).fore, grey);
    EXPECT_EQ(look(2, 6).fore, grey);
    EXPECT_EQ(look(2, 7).fore, forms::QBColor(12));
    EXPECT_EQ(look(2, 66).fore, RGB(0, 0, 192));
    EXPECT_EQ(look(2, 5).back, RGB(255, 255, 192));
    EXPECT_EQ(look(3, 5).fore, forms::Grid::noColor);
    EXPECT_TRUE(look(3, 47).bold);
    EXPECT_EQ(look(3, 44).fore, RGB(128, 128, 255));
    EXPECT_EQ(look(0, 5).back, forms::QBColor(15));
    EXPECT_EQ(look(0, 0).back, forms::Grid::noColor);
    EXPECT_TRUE(list().cmdExpQuick.Visible);
    EXPECT_FALSE(list().cmdExpFull.Visible);
    EXPECT_FALSE(list().cmdSave.Visible);
    EXPECT_EQ(list().lblRizsa(3).Caption(), " Content of the master file ");
}

TEST_F(MasterGrid, SolutionEditionHasNoColoursButMarksRejectedRows) {
    record(2);
    s.edition = 4;
    s.mstMatrix(4, 1) = Value("rejected");
    show(1);
    EXPECT_EQ(look(3, 5).back, forms::Grid::noColor);
    EXPECT_EQ(look(2, 7).fore, RGB(128, 128, 128));
    EXPECT_EQ(grid().ToolTipText(), "Open file by double click on file name");
}

TEST_F(MasterGrid, SaveAsModeOnlyPreparesTheGrid) {
    record(5);
    show(2);
    // Switching to mode 3 after a mode-2 view resizes and clears the grid without refilling it.
    s.fileListMode = 3;
    list().Update_Flex2();
    EXPECT_EQ(grid().rows(), 15);
    EXPECT_EQ(grid().cellText(2, 5), "");
    EXPECT_EQ(grid().colWidth(0), 2600);
}

TEST_F(MasterGrid, ARecordBeyondTheMasterFileLimitsIsRefused) {
    record(3);
    // With 74 analytes the record needs more columns than the 400 allowed, so a message is shown
    // and the grid keeps its earlier 10 rows.
    s.nAnalytes = 74;  // one analyte more than a master file holds
    show(2);
    EXPECT_NE(platform.lastMessage().find("at most 2000 rows and 400 columns"), std::string::npos);
    EXPECT_EQ(grid().rows(), 10);
    s.nAnalytes = 7;
    // 3 files plus 1998 extra rows pass the 2000-row limit, so the grid is again left unchanged;
    // only with no extra rows does it grow to 13.
    s.nMultiProc = 1998;
    list().Update_Flex2();
    EXPECT_EQ(grid().rows(), 10);
    s.nMultiProc = 0;
    list().Update_Flex2();
    EXPECT_EQ(grid().rows(), 13);
}

TEST_F(MasterGrid, RejectionMatrixShowsTheFixedColumnsInItsOwnColours) {
    record(4, 9, 1);
    s.mstMatrix(4, 2) = Value("rejected");
    s.fileListMode = 1;
    auto& m = prog.form<frm_FileMatrix>();
    m.Show();
    auto& g = m.FlexGrid2;
    // Showing the rejection matrix switches list mode 1 to 2 before it fills its grid.
    EXPECT_EQ(s.fileListMode, 2);
    EXPECT_EQ(g.rows(), 15);
    EXPECT_EQ(g.cols(), 147);
    EXPECT_EQ(g.cellText(6, 103), "5103");
    EXPECT_EQ(g.cellText(6, 105), "");  // the analyte blocks are not shown
    EXPECT_EQ(g.colWidth(2), 500) << "the type column shows \"St_2\" whole";
    EXPECT_EQ(g.colWidth(74), 0);
    EXPECT_EQ(g.cellFormat(2, 68).fore, RGB(192, 0, 192));
    EXPECT_EQ(g.cellFormat(2, 44).fore, forms::QBColor(9));
    EXPECT_TRUE(g.cellFormat(3, 66).strike);
    EXPECT_EQ(g.cellFormat(3, 66).fore, RGB(0, 0, 192));
    s.mstMatrix(5, 1) = Value("changed");
    // Update_Flex3 refreshes the cell text while keeping the strike-through of the rejected record
    // row 2.
    m.Update_Flex3();
    EXPECT_EQ(g.cellText(2, 5), "changed");
    EXPECT_TRUE(g.cellFormat(3, 5).strike);
}

}  // namespace
