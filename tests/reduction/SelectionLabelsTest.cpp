#include <gtest/gtest.h>

#include "support/ReductionFixture.h"

namespace zelkor::test {

using zelkor::timeselect::frm2_UP;

namespace {

frm2_UP& plotOf200Slices(ReductionFixture& f) {
    f.s.nSlices = 200;
    auto& up = f.up();
    up.pict1.Move(1000, 600, 10000, 3600);
    up.lblLow.Width = 500;
    up.lblLowBL.Width = 400;
    return up;
}

}  // namespace

TEST(SelectionLabels, BoundsSitUnderTheirSlicesOfTheCountRatePlot) {
    ReductionFixture f;
    auto& up = plotOf200Slices(f);
    f.select(5, 30, 50, 120);
    f.s.hasTime = 1;
    f.s.sliceTime(50) = 12.345;
    f.s.sliceTime(120) = 30;
    f.s.sliceTime(5) = 1.25;
    f.s.sliceTime(30) = 7.5;
    up.placeSelectionMarkers();

    EXPECT_EQ(up.lblLow.Caption(), "50");
    EXPECT_FLOAT_EQ(up.lblLow.Left + up.lblLow.Width, 3500);
    EXPECT_EQ(up.lblUpp.Caption(), "120");
    EXPECT_FLOAT_EQ(up.lblUpp.Left, 7000);
    EXPECT_EQ(up.lblBLKtolig.Caption(), " 26 ");
    EXPECT_FLOAT_EQ(up.lblLowBL.Left + up.lblLowBL.Width, 1250);
    EXPECT_FLOAT_EQ(up.lblUppBL.Left, 2500);
    for (auto* label : {&up.lblLow, &up.lblUpp, &up.lblLowBL, &up.lblUppBL})
        EXPECT_FLOAT_EQ(label->Top, 4300);
    EXPECT_EQ(up.lblSec1.Caption(), " 12.3 ");
    EXPECT_EQ(up.lblSec2.Caption(), " 30.0 ");
    EXPECT_EQ(up.lblSecBL1.Caption(), " 1.3 ");
    EXPECT_EQ(up.lblSecBL2.Caption(), " 7.5 ");
    EXPECT_TRUE(up.pictTime.Visible());
}

TEST(SelectionLabels, MissingBoundMovesOnlyTheLabelsDown) {
    ReductionFixture f;
    auto& up = plotOf200Slices(f);
    f.select(5, 30, 50, 120);
    f.s.blkEnd = std::string();
    f.s.hasTime = 0;
    up.lblLow.Caption = "7";
    up.lblLow.Left = 11;
    up.lblSec1.Caption = " 9.9 ";
    up.placeSelectionMarkers();

    EXPECT_EQ(up.lblLow.Caption(), "7");
    EXPECT_FLOAT_EQ(up.lblLow.Left, 11);
    EXPECT_FLOAT_EQ(up.lblLow.Top, 4300);
    EXPECT_EQ(up.lblSec1.Caption(), " 9.9 ");
    EXPECT_FALSE(up.pictTime.Visible());
}

}  // namespace zelkor::test
