#include <gtest/gtest.h>

#include "plots/PlotFixture.h"

using namespace zelkor;

namespace {

struct WindowLayout : ::testing::Test, test::WindowPlotFixture {
    void resize(float width, float height) {
        // The layout redraws an analysis read from a file, never data no file gave.
        if (!s.analysisOwned) analysisRead(s, "/data/a.csv", "a.csv");
        up().Width = width;
        up().Height = height;
        up().Form_Resize();
    }
};

}  // namespace

TEST_F(WindowLayout, NarrowWindowsKeepTheirLayout) {
    plotAnalysis(400);
    auto& f = up();
    const float width = f.pict1.Width, cmdSett = f.cmdSett.Left;
    const auto drawn = f.pict1.clearCount();
    resize(16049, 12000);
    EXPECT_EQ(f.pict1.Width, width);
    EXPECT_EQ(f.cmdSett.Left, cmdSett);
    EXPECT_EQ(f.pict1.clearCount(), drawn);

    resize(16050, 12000);
    EXPECT_EQ(f.pict1.Width, 16050 - f.pict1.Left - 1935);
    EXPECT_EQ(f.cmdSett.Left, 16050 - 1350);
    EXPECT_GT(f.pict1.clearCount(), drawn);
}

TEST_F(WindowLayout, PlotsShareTheHeightAndPanelsFollowThem) {
    plotAnalysis(400);
    auto& f = up();
    // The panels beside the sequence panel take its width as the previous layout left it.
    resize(20000, 12000);
    resize(20000, 12000);
    const float h = f.pict1.Height;
    EXPECT_EQ(h, (12000 - 5350) / 2.0f);
    EXPECT_EQ(f.pict2.Height, h);
    EXPECT_EQ(f.pict2.Width, f.pict1.Width);
    EXPECT_EQ(f.pict2.Top, f.pict1.Top + h + 375);
    EXPECT_EQ(f.pictResults.Top, f.pict2.Top + h);
    EXPECT_EQ(f.pictSeq.Top, f.pict2.Top + h + 120);
    EXPECT_EQ(f.pictButtonField.Top, f.pictSeq.Top);
    EXPECT_EQ(f.pictSeq.Left, 20000 - 3735 - 180);
    // The results panel and the button field end before the sequence panel begins.
    EXPECT_EQ(f.pictButtonField.Left + f.pictButtonField.Width, f.pictSeq.Left - 30);
    EXPECT_EQ(f.pictRightSide.Left + f.pictRightSide.Width, 20000 - 60);
    EXPECT_EQ(f.pictResults.Left + f.pictResults.Width, f.pictSeq.Left);
    EXPECT_EQ(f.pictStatus.Width, f.pictResults.Width - 1920);

    // Two twips of window height give each plot one; the gap stays.
    resize(20000, 12002);
    EXPECT_EQ(f.pict1.Height, h + 1);
    EXPECT_EQ(f.pict2.Top, f.pict1.Top + h + 1 + 375);
}

// The scroll bars and the ratio plot's scale choice stay with their plots; the left panel goes
// down beside the ratio plot once the count-rate plot reaches below its place, but never out of
// the window.
TEST_F(WindowLayout, ControlsBesideThePlotsFollowThem) {
    plotAnalysis(400);
    auto& f = up();
    const float designTop = f.pictLeftSide.Top;
    for (float height : {11100.0f, 12000.0f, 16000.0f}) {
        SCOPED_TRACE(height);
        resize(20000, height);
        EXPECT_EQ(f.VScroll1.Left, f.pict1.Left + f.pict1.Width);
        EXPECT_EQ(f.VScroll1.Height, f.pict1.Height);
        EXPECT_EQ(f.VScroll3.Top, f.pict2.Top);
        EXPECT_EQ(f.VScroll3.Height, f.pict2.Height);
        EXPECT_EQ(f.Frame3.Left + f.Frame3.Width, f.pict2.Width - 60);
        EXPECT_LE(f.pictLeftSide.Top + f.pictLeftSide.Height, f.ScaleHeight());
        if (height == 11100) EXPECT_EQ(f.pictLeftSide.Top, designTop);
        if (height == 16000) EXPECT_EQ(f.pictLeftSide.Top, f.pict2.Top);
    }
}

TEST_F(WindowLayout, IntervalBoundsAndTheirLabelsMoveWithThePlotWidth) {
    plotAnalysis(400);
    auto& f = up();
    select(10, 50, 101, 200);
    f.lblLow.Caption = "101";
    f.lblUpp.Caption = "200";
    f.lblLowBL.Caption = "10";
    f.lblUppBL.Caption = "50";
    resize(12000 + f.pict1.Left + 1935, 12000);
    ASSERT_EQ(f.pict1.Width, 12000);
    EXPECT_DOUBLE_EQ(s.sigStartX, 3030);
    EXPECT_DOUBLE_EQ(s.sigEndX, 6000);
    EXPECT_DOUBLE_EQ(s.blkStartX, 300);
    EXPECT_DOUBLE_EQ(s.blkEndX, 1500);
    EXPECT_EQ(f.lblLow.Left + f.lblLow.Width, f.pict1.Left + 3030);
    EXPECT_EQ(f.lblUpp.Left, f.pict1.Left + 6000);
    EXPECT_EQ(f.lblLowBL.Left + f.lblLowBL.Width, f.pict1.Left + 300);
    EXPECT_EQ(f.lblUppBL.Top, f.pict1.Top + f.pict1.Height + 100);
}

TEST_F(WindowLayout, TheWindowRemembersWhetherItWasMaximised) {
    plotAnalysis(40);
    auto& f = up();
    s.setMaxiWin = 0;
    resize(20000, 12000);
    EXPECT_TRUE(s.startMaximized.isFalse());
    f.WindowState = forms::vbMaximized;
    resize(20000, 12000);
    EXPECT_TRUE(s.startMaximized.isTrue());
    f.WindowState = forms::vbNormal;
    s.setMaxiWin = 2;
    resize(20000, 12000);
    EXPECT_TRUE(s.startMaximized.isTrue());
}
