/*
 * Tests the grid and drawing surfaces of a form. Grid cells keep their text and format when
 * resized, FillStyle 1 spreads a change over a selection, and clicks record the current cell. A
 * PictureBox records its drawing in twips, and menus and tab strips pass indices to their
 * handlers. GridForm's handlers copy each event's state into vectors that the tests compare.
 */
#include <gtest/gtest.h>

#include "forms/Form.h"
#include "runtime/RunTimeError.h"
#include "support/FakePlatform.h"

using namespace zelkor;
using namespace zelkor::forms;

namespace {

class GridForm : public Form {
public:
    explicit GridForm(WindowManager& wm) : Form(wm, "GridForm") {
        // Records Row and Col as they stand when the click handler runs.
        Grid_Out.onClick = [this] { clicks.push_back({Grid_Out.Row, Grid_Out.Col}); };
        mnuItem.onClick = [this](int i) { menuClicks.push_back(i); };
        // Records the tab left and the tab selected, so each change gives one pair.
        SSTab1.onClick = [this] { tabClicks.push_back({SSTab1.PreviousTab, SSTab1.Tab}); };
    }
    Grid Grid_Out{*this, "Grid_Out"};
    PictureBox pict2{*this, "pict2"};
    Menu mnuFile{*this, "mnuFile"};
    // Items 0..2 live inside mnuFile, which then lists three items.
    ControlArray<Menu> mnuItem{mnuFile, "mnuItem", 0, 2};
    TabStrip SSTab1{*this, "SSTab1", 3};
    // Placed on page 2 of the tab strip; form() still resolves to GridForm.
    Label lblOnPage2{SSTab1.page(2), "lblOnPage2"};
    std::vector<std::pair<int, int>> clicks, tabClicks;
    std::vector<int> menuClicks;
};

struct GridFixture : ::testing::Test {
    test::FakePlatform platform;
    WindowManager wm{platform};
    GridForm& f = wm.formFor<GridForm>(wm);
};

}  // namespace

// Growing the grid keeps every cell's text and format. Shrinking Cols to 2 drops column 2 and
// moves the current Col from 2 to 1. Indices run from 0, so column 2 and row 6 are outside and
// throw.
TEST_F(GridFixture, CellsKeepTextAndFormatThroughResizing) {
    Grid& g = f.Grid_Out;
    g.Rows = 4;
    g.Cols = 3;
    g.TextMatrix(0, 1) = "Ratio ± 1rse[%]";
    g.TextMatrix(2, 2) = "0.1005";
    g.Row = 2;
    g.Col = 2;
    g.CellBackColor = QBColor(14);
    g.CellFontBold = true;
    g.Cols = 5;  // columns added behind keep every cell in place
    g.Rows = 6;
    EXPECT_EQ(g.TextMatrix(0, 1), "Ratio ± 1rse[%]");
    EXPECT_EQ(g.TextMatrix(2, 2), "0.1005");
    EXPECT_EQ(g.cellFormat(2, 2).back, QBColor(14));
    EXPECT_TRUE(g.cellFormat(2, 2).bold);
    EXPECT_EQ(g.TextMatrix(5, 4), "");
    g.Cols = 2;
    EXPECT_EQ(g.TextMatrix(0, 1), "Ratio ± 1rse[%]");
    EXPECT_EQ(g.Col, 1);  // the current cell stays inside
    EXPECT_THROW(g.TextMatrix(0, 2), RunTimeError);
    EXPECT_THROW(g.Row = 6, RunTimeError);
}

// The selection runs from Row/Col 1,1 to RowSel/ColSel 3,2, which is rows 1 to 3 by columns 1 to
// 2, or 6 cells. With FillStyle 1, both the strike-through and Text reach all six. Clear then
// empties text and format.
TEST_F(GridFixture, FillStyleRepeatFormatsTheSelectedRange) {
    Grid& g = f.Grid_Out;
    g.Rows = 5;
    g.Cols = 5;
    g.Row = 1;
    g.Col = 1;
    g.RowSel = 3;
    g.ColSel = 2;
    g.FillStyle = 1;
    g.CellFontStrikeThrough = true;
    g.Text = "x";
    int struck = 0, texts = 0;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            struck += g.cellFormat(r, c).strike;
            texts += g.TextMatrix(r, c) == "x";
        }
    EXPECT_EQ(struck, 6);
    EXPECT_EQ(texts, 6);
    g.Clear();
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_FALSE(g.cellFormat(1, 1).strike);
}

// Width 0 hides a column; the others keep defaultColWidth. AddItem splits on tabs and leaves
// missing items empty. The index 1 inserts "x\ty" at row 1 and pushes "a\tb\tc" to row 2.
TEST_F(GridFixture, ColumnWidthsAddItemAndClicks) {
    Grid& g = f.Grid_Out;
    g.Cols = 3;
    g.Rows = 1;
    g.ColWidth(1) = 0;  // hidden
    EXPECT_EQ(g.ColWidth(1), 0);
    EXPECT_EQ(g.ColWidth(2), Grid::defaultColWidth);
    g.AddItem("a\tb\tc");
    g.AddItem("x\ty", 1);
    EXPECT_EQ(g.Rows, 3);
    EXPECT_EQ(g.TextMatrix(1, 0), "x");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_EQ(g.TextMatrix(2, 2), "c");
    g.clickCell(2, 1);
    g.clickCell(2, 0);  // a file name in the fixed column: its row, from the first ordinary cell
    EXPECT_EQ(g.ColSel, 2);
    g.clickCell(0, 2);  // a column title: its column
    EXPECT_EQ(g.MouseRow(), 0);
    EXPECT_EQ(g.RowSel, 2);
    // A click on the fixed column records its row with column 1 and extends ColSel to the last
    // column; a click on a title records row 1 with its column and extends RowSel to the last row.
    EXPECT_EQ(f.clicks, (std::vector<std::pair<int, int>>{{2, 1}, {2, 1}, {1, 2}}));
}

// The scale maps 0..200 by 100..0 onto 3000 by 1500 twips, so (0, 0) becomes (0, 1500), (200, 100)
// becomes (3000, 0), and a radius of 10 becomes 10 * 3000 / 200 = 150. Cls leaves one op ahead of
// the three shapes.
TEST_F(GridFixture, SurfaceRecordsDrawingInTwipsUntilCleared) {
    PictureBox& p = f.pict2;
    p.Move(0, 0, 3000, 1500);
    p.Scale(0, 100, 200, 0);
    p.Cls();
    p.DrawWidth = 2;
    p.Line(0, 0, 200, 100, vbRed);
    p.Box(50, 0, 100, 50, RGB(1, 2, 3), true);
    p.Circle(100, 50, 10);
    ASSERT_EQ(p.ops().size(), 4u);
    const DrawOp& line = p.ops()[1];
    EXPECT_EQ(line.kind, DrawOp::Line);
    EXPECT_DOUBLE_EQ(line.y1, 1500);  // y up: 0 is the bottom edge
    EXPECT_DOUBLE_EQ(line.x2, 3000);
    EXPECT_DOUBLE_EQ(line.y2, 0);
    EXPECT_EQ(line.width, 2);
    EXPECT_EQ(p.ops()[2].kind, DrawOp::FilledBox);
    EXPECT_DOUBLE_EQ(p.ops()[3].radius, 150);
    EXPECT_EQ(p.ops()[3].color, p.ForeColor);
    p.BackColor = vbWhite;  // a new back colour clears, as Cls does
    ASSERT_EQ(p.ops().size(), 1u);
    EXPECT_EQ(p.ops()[0].color, vbWhite);
}

// A disabled item ignores clicks. selectTab(2) records {0, 2}; assigning Tab = 2 again records
// nothing. With 3 tabs, 3 is outside and throws, and Tab stays 2.
TEST_F(GridFixture, MenusAndTabs) {
    f.mnuItem(1).click();
    f.mnuItem(2).Enabled = false;
    f.mnuItem(2).click();
    EXPECT_EQ(f.menuClicks, std::vector<int>{1});
    EXPECT_EQ(f.mnuFile.items().size(), 3u);
    f.SSTab1.selectTab(2);
    f.SSTab1.Tab = 2;
    EXPECT_EQ(f.tabClicks, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(&f.lblOnPage2.form(), &f);
    EXPECT_THROW(f.SSTab1.Tab = 3, RunTimeError);
    EXPECT_EQ(f.SSTab1.Tab, 2);
}
