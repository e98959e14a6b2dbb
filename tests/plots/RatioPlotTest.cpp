#include <gtest/gtest.h>

#include "PlotFixture.h"

using namespace zelkor;
using forms::QBColor;

namespace {

// The ratio plot over count rates set directly: 206Pb/238U (ratio 1) is 0.05 on every slice but
// `odd`, where it is 0.06; only ratio 1 and 207Pb/206Pb (ratio 5, colour 9) are ticked.
struct RatioPlot : ::testing::Test, test::PlotFixture {
    void ratios(int n, int odd = 0) {
        plotAnalysis(n);
        for (int i = 0; i <= n; ++i) {
            s.cpsBlk(i, 1) = 100000;                  // 238U
            s.cpsBlk(i, 6) = i == odd ? 6000 : 5000;  // 206Pb
            s.cpsBlk(i, 5) = 250;                     // 207Pb
        }
        for (int k = 1; k <= 7; ++k) controls.chkRatio(k).Value = k == 1 || k == 5 ? 1 : 0;
        s.amorMean(1) = 0.05;
        s.amorSDv(1) = 0.001;
        s.amorMean(5) = 0.05;
        s.amorSDv(5) = 0.002;
        s.beamStart = 5;
        s.rejup = 1;
        s.nSigSlices = 0;
    }
    std::vector<forms::DrawOp> ratio1() {
        return lines(controls.pict2, controls.pict2.ForeColor, 1);
    }
};

}  // namespace

TEST_F(RatioPlot, AnIncompleteSelectionLeavesThePlotAlone) {
    ratios(50);
    selectAt(2, 10, 15, 30, controls.pict2.Width);
    s.blkEnd = std::string();
    controls.pict2.Line(1, 1, 2, 2);
    const auto before = controls.pict2.ops().size();
    s.dataReadFlag = 1;
    drawRatios();
    EXPECT_EQ(controls.pict2.ops().size(), before);
    EXPECT_EQ(s.dataReadFlag, 1);
}

TEST_F(RatioPlot, EachRatioLiesInItsBandScaledByItsSpread) {
    ratios(50, 20);
    auto& f = controls;
    selectAt(2, 10, 15, 30, f.pict2.Width);
    drawRatios();
    const double W = f.pict2.Width, H = f.pict2.Height;
    auto curve = ratio1();
    ASSERT_EQ(curve.size(), 49u);  // slices 1 to 50, slice by slice
    // Coordinates reach the surface in single precision.
    EXPECT_FLOAT_EQ(curve[0].x1, W / 50);
    EXPECT_NEAR(curve[0].y1, 0.14 * H, 0.01);
    // Slice 20 is ten standard deviations above the mean: half the height higher.
    EXPECT_NEAR(curve[18].y2, 0.14 * H - 0.01 * H / (20 * 0.001), 0.01);
    EXPECT_NEAR(lines(f.pict2, QBColor(9), 1).front().y1, 0.62 * H - (0.0 / 0.002), 0.5);
    EXPECT_EQ(s.dataReadFlag, 0);
}

TEST_F(RatioPlot, BlocksOfThreeAverageTheSignalAndLeaveTheRestSliceBySlice) {
    ratios(200);
    auto& f = controls;
    selectAt(2, 10, 100, 150, f.pict2.Width);
    f.lblFusion.Caption = "3";
    drawRatios();
    const double W = f.pict2.Width;
    auto x = [&](int i) { return W * i / 200; };
    auto curve = ratio1();
    // 99 segments up to slice 100, 16 averaged ones from 100 to 148, 51 from 149 on.
    ASSERT_EQ(curve.size(), 99u + 16u + 51u);
    EXPECT_FLOAT_EQ(curve[98].x2, x(100));
    EXPECT_FLOAT_EQ(curve[99].x1, x(100));
    EXPECT_FLOAT_EQ(curve[99].x2, x(103));
    EXPECT_FLOAT_EQ(curve[114].x2, x(148));
    EXPECT_FLOAT_EQ(curve[115].x1, x(149));
    EXPECT_FLOAT_EQ(curve[115].x2, x(150));

    // No number in the caption: no curves at all.
    f.lblFusion.Caption = "";
    drawRatios();
    EXPECT_TRUE(ratio1().empty());
}

TEST_F(RatioPlot, SmallCountRatesBreakTheCurveAndRatiosWithoutSpreadAreNotDrawn) {
    ratios(50);
    selectAt(2, 10, 15, 30, controls.pict2.Width);
    s.cpsBlk(25, 1) = 0.005;
    s.amorSDv(5) = 0;
    drawRatios();
    EXPECT_EQ(ratio1().size(), 47u);  // the two segments at slice 25 are missing
    EXPECT_TRUE(lines(controls.pict2, QBColor(9)).empty());
}

TEST_F(RatioPlot, OutliersAreMarkedByTheRejectionState) {
    ratios(50);
    auto& f = controls;
    selectAt(2, 10, 15, 30, f.pict2.Width);
    s.grubbsFlag(20) = 5;
    s.grubbsFlag(40) = 5;  // outside the signal: never marked
    s.nOutliers = 1;
    s.nSigSlices = 16;
    const double H = f.pict2.Height;

    drawRatios();
    auto marks = lines(f.pict2, QBColor(7), 3);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].y2, H);
    EXPECT_EQ(f.cmdReject.Caption(), "Restore rejection");
    EXPECT_EQ(f.lblReject.Caption(), "Rejected:");
    EXPECT_TRUE(f.lblOM.FontBold());
    EXPECT_EQ(f.lblOM.Caption(), "1 / 16");

    s.rejup = 0;
    drawRatios();
    EXPECT_TRUE(lines(f.pict2, QBColor(7), 3).empty());
    marks = lines(f.pict2, QBColor(9), 3);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].y2, 70);
    EXPECT_EQ(f.cmdReject.Caption(), "Reject outliers");
    EXPECT_FALSE(f.lblOM.FontBold());
}

TEST_F(RatioPlot, SignalOnMarksTheCountRatePlotAndRegressionsReachBackToTimeZero) {
    ratios(50);
    auto& f = controls;
    f.chkLinReg.Value = 1;
    selectAt(2, 10, 35, 45, f.pict2.Width);
    s.nSigSlices = 11;
    s.beamStart = 20;
    s.setTzero = 1;
    s.regIntercept(1) = 0.05;
    s.regSlope(1) = 0;
    f.pict1.Cls();
    drawRatios();
    EXPECT_EQ(f.lblBeam_St.Caption(), " Signal ON:  20 ");
    EXPECT_TRUE(f.lblBeam_St.Visible());
    const double xs = f.pict1.Width * 20.0 / 50;
    EXPECT_FLOAT_EQ(f.lblBeam_St.Left, static_cast<float>(xs));
    auto marker = lines(f.pict1, QBColor(0));
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_FLOAT_EQ(marker[0].x1, xs);

    const double W = f.pict2.Width, H = f.pict2.Height;
    std::vector<forms::DrawOp> dotted;
    for (const auto& op : ratio1())
        if (op.style == forms::vbDot) dotted.push_back(op);
    ASSERT_EQ(dotted.size(), 1u);
    EXPECT_FLOAT_EQ(dotted[0].x1, 20 * W / 50);
    EXPECT_FLOAT_EQ(dotted[0].x2, 45 * W / 50);
    // The two-sigma bar of ratio 1 (odd) 150 twips left of Signal ON.
    const double xb = 20 * W / 50;
    bool bar = false;
    for (const auto& op : ratio1())
        if (op.x1 == xb - 150 && op.x2 == xb - 150)
            bar = std::abs(op.y2 - op.y1 - 4 * H / 20) < 0.5;
    EXPECT_TRUE(bar);

    // Signal ON at or after the signal start: no marker, the label keeps what it had.
    s.beamStart = 35;
    f.lblBeam_St.Caption = "kept";
    f.pict1.Cls();
    drawRatios();
    EXPECT_EQ(f.lblBeam_St.Caption(), "kept");
    EXPECT_TRUE(lines(f.pict1, QBColor(0)).empty());
}

TEST_F(RatioPlot, AZeroScaleEndsTheDrawingWithItsMessage) {
    ratios(50);
    selectAt(2, 10, 15, 30, controls.pict2.Width);
    s.ratioPlotScale = 0;
    s.dataReadFlag = 0;
    drawRatios();
    EXPECT_EQ(fake.lastMessage(),
              "Error occurred while drawing the isotope ratios. Probably there are too much "
              "extreme numbers in the selected blank; try to select another range, please.");
}
