/*
 * Tests how placeSelectionMarkers positions and captions the bound labels under the count-rate
 * plot. Each test builds a 200-slice plot through plotOf200Slices, sets a selection, then checks
 * label captions, positions and the time captions.
 */
#include <gtest/gtest.h>

#include "support/ReductionFixture.h"

namespace zelkor::test {

namespace {

// The plot spans x 1000 to 11000 over 200 slices, so each slice is 50 units wide; its bottom edge
// is at 4200.
ResultPanel& plotOf200Slices(ReductionFixture& f) {
    f.s.nSlices = 200;
    ResultPanel& panel = f.panel();
    panel.pict1.Move(1000, 600, 10000, 3600);
    panel.lblLow.Width = 500;
    panel.lblLowBL.Width = 400;
    return panel;
}

}  // namespace

TEST(SelectionLabels, BoundsSitUnderTheirSlicesOfTheCountRatePlot) {
    ReductionFixture f;
    ResultPanel& panel = plotOf200Slices(f);
    f.select(5, 30, 50, 120);
    f.s.hasTime = 1;
    f.s.sliceTime(50) = 12.345;
    f.s.sliceTime(120) = 30;
    f.s.sliceTime(5) = 1.25;
    f.s.sliceTime(30) = 7.5;
    reduction::placeSelectionMarkers(f.s, f.s, f.view());

    EXPECT_EQ(panel.lblLow.Caption(), "50");
    // Lower-bound labels end at their slice: 1000 + 50 × 50 = 3500; upper-bound labels start
    // there, 1000 + 120 × 50 = 7000.
    EXPECT_FLOAT_EQ(panel.lblLow.Left + panel.lblLow.Width, 3500);
    EXPECT_EQ(panel.lblUpp.Caption(), "120");
    EXPECT_FLOAT_EQ(panel.lblUpp.Left, 7000);
    // The blank count is 30 − 5 + 1 = 26.
    EXPECT_EQ(panel.lblBLKtolig.Caption(), " 26 ");
    EXPECT_FLOAT_EQ(panel.lblLowBL.Left + panel.lblLowBL.Width, 1250);
    EXPECT_FLOAT_EQ(panel.lblUppBL.Left, 2500);
    for (auto* label : {&panel.lblLow, &panel.lblUpp, &panel.lblLowBL, &panel.lblUppBL})
        EXPECT_FLOAT_EQ(label->Top, 4300);
    // Slice times are shown with one decimal, so 12.345 reads 12.3 and 1.25 reads 1.3.
    EXPECT_EQ(panel.lblSec1.Caption(), " 12.3 ");
    EXPECT_EQ(panel.lblSec2.Caption(), " 30.0 ");
    EXPECT_EQ(panel.lblSecBL1.Caption(), " 1.3 ");
    EXPECT_EQ(panel.lblSecBL2.Caption(), " 7.5 ");
    EXPECT_TRUE(panel.pictTime.Visible());
}

// Bounds at the last slices: the end labels stay under the plot, where the panel beside it does not
// cover their digits; within the plot they keep their places.
TEST(SelectionLabels, LabelsOfTheLastSlicesStayUnderThePlot) {
    ReductionFixture f;
    ResultPanel& panel = plotOf200Slices(f);
    panel.lblUpp.Width = 450;
    panel.lblUppBL.Width = 300;
    f.select(5, 199, 2, 200);
    reduction::placeSelectionMarkers(f.s, f.s, f.view());
    // Slice 200 would put the label at 11000, so it is pulled back to end at the plot's edge:
    // 11000 − 450; slice 199 likewise gives 11000 − 300.
    EXPECT_FLOAT_EQ(panel.lblUpp.Left, 10550);
    EXPECT_FLOAT_EQ(panel.lblUppBL.Left, 10700);
    f.select(5, 30, 50, 190);
    reduction::placeSelectionMarkers(f.s, f.s, f.view());
    // Slice 190 gives 10500, and 10500 + 450 stays inside the plot, so it is kept.
    EXPECT_FLOAT_EQ(panel.lblUpp.Left, 10500);
}

TEST(SelectionLabels, MissingBoundMovesOnlyTheLabelsDown) {
    ReductionFixture f;
    ResultPanel& panel = plotOf200Slices(f);
    f.select(5, 30, 50, 120);
    f.s.blkEnd = std::string();
    f.s.hasTime = 0;
    panel.lblLow.Caption = "7";
    panel.lblLow.Left = 11;
    panel.lblSec1.Caption = " 9.9 ";
    reduction::placeSelectionMarkers(f.s, f.s, f.view());

    EXPECT_EQ(panel.lblLow.Caption(), "7");
    EXPECT_FLOAT_EQ(panel.lblLow.Left, 11);
    EXPECT_FLOAT_EQ(panel.lblLow.Top, 4300);
    EXPECT_EQ(panel.lblSec1.Caption(), " 9.9 ");
    // With hasTime 0 the time strip is hidden.
    EXPECT_FALSE(panel.pictTime.Visible());
}

}  // namespace zelkor::test
