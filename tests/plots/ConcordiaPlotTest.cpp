#include <gtest/gtest.h>

#include <cmath>

#include "PlotFixture.h"
#include "core/MasterColumns.h"
#include "plots/PlotGeometry.h"

using namespace zelkor;
using forms::DrawOp;

namespace {

// Slice ratios of a young zircon over a signal interval of `n` slices starting at slice 1.
struct ConcordiaPlot : ::testing::Test, test::PlotFixture {
    void scatter(int n, double r68 = 0.05, double r75 = 0.37, double r76 = 0.054) {
        plotAnalysis(n + 10);
        plainWetherill();
        s.setXYcorr = 0;
        s.set75_Ratio = 0;
        select(n + 2, n + 8, 1, n);
        for (int i = 1; i <= n; ++i) {
            s.sliceRatio(i, 1) = r68 * (1 + 0.001 * i);
            s.sliceRatio(i, 2) = r75 * (1 + 0.001 * i);
            s.sliceRatio(i, 5) = r76;
        }
    }
    // The crosses of the points: pairs of 80-twip lines, one level and one upright.
    std::vector<DrawOp> crossLines() {
        std::vector<DrawOp> out;
        for (const auto& op : controls.pict3.ops())
            if (op.kind == DrawOp::Line && op.width == 1 &&
                (std::abs(std::abs(op.x2 - op.x1) - 80) < 0.01 ||
                 std::abs(std::abs(op.y2 - op.y1) - 80) < 0.01))
                out.push_back(op);
        return out;
    }
    long boxes(DrawOp::Kind kind) { return count(controls.pict3, kind); }
};

}  // namespace

TEST_F(ConcordiaPlot, SlicesRunFromBlueToRedAndRejectedOnesAreCrossedOut) {
    scatter(10);
    s.rejFlag(5) = 1;
    auto& f = controls;
    drawConcordia();
    auto points = crossLines();
    ASSERT_EQ(points.size(), 20u);
    EXPECT_EQ(points.front().color, forms::RGB(0, 0, 254));
    EXPECT_EQ(points.back().color, forms::RGB(229, 0, 25));
    EXPECT_EQ(lines(f.pict3, forms::QBColor(4), 3).size(), 2u);
    EXPECT_EQ(f.lblXY.Caption(), "Scatter of time slice data");
    EXPECT_EQ(f.lblRizsa(12).Caption(), "Y: 206/238");
    EXPECT_EQ(f.lblRizsa(13).Caption(), "X: 207/235");
    // The largest value of each axis lies at 0.9 of the width and 0.1 of the height.
    const double W = f.pict3.Width, H = f.pict3.Height;
    const DrawOp& last = points[points.size() - 2];  // the level line of slice 10
    EXPECT_NEAR((last.x1 + last.x2) / 2, 0.9 * W, 0.01);
    EXPECT_NEAR(last.y1, 0.1 * H, 0.01);
}

TEST_F(ConcordiaPlot, GroupsAverageWholeBlocksOnly) {
    scatter(7);
    controls.lblFusion.Caption = "4";
    s.rejFlag(2) = 1;
    drawConcordia();
    auto points = crossLines();
    ASSERT_EQ(points.size(), 2u);  // slices 1 to 4; 5 to 7 are no whole group
    EXPECT_EQ(points[0].color, controls.pict3.ForeColor());
    EXPECT_TRUE(lines(controls.pict3, forms::QBColor(4), 3).empty());
}

TEST_F(ConcordiaPlot, AgeTicksOfTheWetherillConcordiaFollowTheOldestAge) {
    const struct {
        double tMax;
        long ticks;
        const char* label;
    } cases[] = {{99.99, 9, "50"}, {100.1, 5, "60"}, {350, 7, "200"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tMax);
        const double lambda238 = 1.55125e-10, lambda235 = 9.8485e-10;
        const double t = c.tMax * 1e6;
        scatter(1, std::exp(lambda238 * t) - 1, 2 * (std::exp(lambda235 * t) - 1));
        s.sliceRatio(1, 1) = std::exp(lambda238 * t) - 1;
        drawConcordia();
        EXPECT_EQ(boxes(DrawOp::Box), c.ticks);
        EXPECT_EQ(boxes(DrawOp::FilledBox), 1);
        EXPECT_EQ(controls.lblMidAge.Caption(), c.label);
        // The curve: grey segments from the origin.
        EXPECT_GT(lines(controls.pict3, forms::RGB(192, 192, 192)).size(), 50u);
    }
}

TEST_F(ConcordiaPlot, WithoutUranium235TeraWasserburgIsDrawnAndStaysChosen) {
    scatter(10);
    s.idxU235 = 0;
    drawConcordia();
    EXPECT_TRUE(s.setConcordia.equals(1.0));
    EXPECT_EQ(controls.lblRizsa(12).Caption(), "Y: 207/206");
    EXPECT_EQ(controls.lblRizsa(13).Caption(), "X: 238/206");
    EXPECT_EQ(crossLines().size(), 20u);
    EXPECT_EQ(boxes(DrawOp::Box), 0);
    // The concordia begins right of the axis, where its ages fall under 4.5 billion years.
    auto grey = lines(controls.pict3, forms::RGB(192, 192, 192));
    ASSERT_GT(grey.size(), 3u);
    EXPECT_GT(grey[2].x1, 0.1 * controls.pict3.Width + plots::twipsPerPixel);
}

TEST_F(ConcordiaPlot, FailuresEndTheDrawingQuietly) {
    // A normalised scatter of equal values: cleared, captioned, nothing else.
    scatter(10);
    for (int i = 1; i <= 10; ++i) s.sliceRatio(i, 1) = 0.05;
    s.setXYnorm = 1;
    drawConcordia();
    EXPECT_EQ(controls.lblXY.Caption(), "Normalized scatter of data");
    EXPECT_EQ(controls.pict3.ops().size(), 1u);
    EXPECT_TRUE(fake.messages.empty());

    // Another edition, or no blank interval: the picture keeps what it shows.
    scatter(10);
    controls.pict3.Cls();
    controls.pict3.Line(0, 0, 10, 10);
    s.edition = 4;
    drawConcordia();
    s.edition = 1;
    s.blkStart = std::string();
    drawConcordia();
    EXPECT_EQ(controls.pict3.ops().size(), 2u);
}

TEST_F(ConcordiaPlot, CorrectionFactorsDivideTheRatiosWhenSet) {
    scatter(10);
    s.curRow = 3;
    s.mstMatrix(mst::ff68, 3) = "2";
    s.mstMatrix(mst::ff75, 3) = "n. c.";
    s.mstMatrix(mst::ff76, 3) = "-1";
    s.setXYcorr = 1;
    drawConcordia();
    EXPECT_DOUBLE_EQ(s.xyRatio(4, 1), s.sliceRatio(4, 1) / 2);
    EXPECT_DOUBLE_EQ(s.xyRatio(4, 2), s.sliceRatio(4, 2));
    EXPECT_DOUBLE_EQ(s.xyRatio(4, 5), s.sliceRatio(4, 5));
    EXPECT_DOUBLE_EQ(s.xyMax(1), s.sliceRatio(10, 1) / 2);

    // 207/235 formed from 206/238 and 207/206.
    s.setXYcorr = 0;
    s.set75_Ratio = 1;
    drawConcordia();
    EXPECT_DOUBLE_EQ(s.xyRatio(4, 2), s.sliceRatio(4, 1) * s.sliceRatio(4, 5) * 137.88);
}
