#include <gtest/gtest.h>

#include <cmath>

#include "PlotFixture.h"

using namespace zelkor;
using forms::QBColor;

namespace {

const char* const cpsFailure =
    "Error occurred while drawing the cps curves. Probably there are too much extreme numbers in "
    "the selected blank; try to select another range, please.";

struct CountRatePlot : ::testing::Test, test::PlotFixture {
    // Only display position `position` (206Pb is 6) shown, its counts flat at `level` but `peak`
    // at slice 5.
    void onlyPosition(int position, double level, double peak, bool linear) {
        plotAnalysis(10);
        for (int k = 1; k <= 15; ++k) controls.chkI(k).Value = k == position ? 1 : 0;
        for (int i = 1; i <= 10; ++i) s.rawSignal(i, s.dispIso(position)) = level;
        s.rawSignal(5, s.dispIso(position)) = peak;
        controls.optLi.Value = linear;
        controls.optLo.Value = !linear;
    }
};

}  // namespace

TEST_F(CountRatePlot, LinearScaleRoundsTheMaximumUpAndDrawsAGridLinePerStep) {
    onlyPosition(6, 100, 5000, true);
    auto& f = controls;
    drawCountRates();
    EXPECT_EQ(s.yMaxPlot, 6000);
    EXPECT_EQ(s.gridMantissa, 6);
    const double W = f.pict1.Width, H = f.pict1.Height;
    auto grid = lines(f.pict1, QBColor(7));
    ASSERT_EQ(grid.size(), 6u);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_DOUBLE_EQ(grid[i - 1].y1, H - 13 - 0.9 * H * i / 6) << i;
        EXPECT_EQ(grid[i - 1].x1, 0);
        EXPECT_EQ(grid[i - 1].x2, W);
    }
    EXPECT_TRUE(f.lblMaxCps.Visible());
    EXPECT_EQ(f.lblMaxCps.Caption(), "6000");
    EXPECT_TRUE(f.lblMaxCps2.Visible());
    EXPECT_EQ(f.lblMaxCps2.Caption(), "3000");
    EXPECT_FLOAT_EQ(f.lblMaxCps2.Top, f.pict1.Top - 100 + 0.55f * f.pict1.Height);
    // The peak of 5000 lies at 0.9 x 5000 / 6000 of the height.
    auto curve = lines(f.pict1, f.lblQUOXiso(6).ForeColor);
    ASSERT_EQ(curve.size(), 9u);
    EXPECT_NEAR(curve[3].y2, H * (1 - 0.9 * 5000 / 6000), 0.01);
    EXPECT_EQ(s.yMaxCps, 0);
}

TEST_F(CountRatePlot, WithNothingShownTheScaleIsOneAndTwoTenths) {
    onlyPosition(6, 100, 5000, true);
    controls.chkI(6).Value = 0;
    drawCountRates();
    EXPECT_DOUBLE_EQ(s.yMaxPlot, 1.2);
    EXPECT_EQ(lines(controls.pict1, QBColor(7)).size(), 1u);
    EXPECT_EQ(controls.lblMaxCps.Caption(), "1");
    EXPECT_FALSE(controls.lblMaxCps2.Visible());

    // The logarithmic scale draws nothing and says nothing.
    controls.optLi.Value = false;
    drawCountRates();
    EXPECT_EQ(count(controls.pict1, forms::DrawOp::Line), 2);  // the signal and blank start lines
    EXPECT_EQ(count(controls.surface, forms::DrawOp::Line), 0);
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(CountRatePlot, LogarithmicScaleTicksEveryDecadeBesideThePlotAndLabelsTheFirstSeven) {
    const struct {
        double peak;
        int ticks;
    } cases[] = {{9.5, 0}, {5e5, 5}, {1e8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.peak);
        onlyPosition(6, 2, c.peak, false);
        auto& f = controls;
        drawCountRates();
        EXPECT_FALSE(f.lblMaxCps.Visible());
        auto ticks = lines(f.surface, f.ForeColor);
        ASSERT_EQ(static_cast<int>(ticks.size()), c.ticks);
        forms::Label* labels[] = {&f.lbl10,   &f.lbl100, &f.lbl1000, &f.lbl10k,
                                  &f.lbl100k, &f.lbl1m,  &f.lbl10m};
        const double H = f.pict1.Height;
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(labels[i - 1]->Visible(), i <= c.ticks) << i;
            if (i > c.ticks) continue;
            const double y = f.pict1.Top + H - 0.9 * H * i / std::log10(c.peak);
            EXPECT_NEAR(ticks[i - 1].y1, y, 0.01);
            EXPECT_EQ(ticks[i - 1].x1, f.pict1.Left - 80);
            EXPECT_EQ(ticks[i - 1].x2, f.pict1.Left + f.pict1.Width + 300);
            EXPECT_NEAR(labels[i - 1]->Top, y - 100, 0.5);
        }
    }
}

TEST_F(CountRatePlot, ATypedMaximumServesOneDrawing) {
    onlyPosition(6, 100, 5000, true);
    s.yMaxCps = 20000;
    drawCountRates();
    EXPECT_EQ(s.yMaxPlot, 30000);  // rounded up on the linear scale
    drawCountRates();
    EXPECT_EQ(s.yMaxPlot, 6000);

    controls.optLi.Value = false;
    s.yMaxCps = 20000;
    drawCountRates();
    EXPECT_EQ(s.yMaxPlot, 20000);  // unchanged on the logarithmic scale
}

TEST_F(CountRatePlot, ScalesThatCannotBeDrawnEndInTheMessage) {
    // A linear maximum of 1e10 or more cannot be rounded.
    onlyPosition(6, 100, 2e10, true);
    drawCountRates();
    EXPECT_EQ(fake.lastMessage(), cpsFailure);
    EXPECT_EQ(fake.messages.back().title, s.programTitle);

    // A logarithmic top of 1 with an isotope shown.
    fake.messages.clear();
    onlyPosition(6, 0.5, 0.5, false);
    drawCountRates();
    EXPECT_EQ(fake.lastMessage(), cpsFailure);

    // ... but with only a user analyte shown nothing is drawn and nothing said.
    fake.messages.clear();
    onlyPosition(6, 0.5, 0.5, false);
    s.dispIso(9) = 6;
    controls.chkI(6).Value = 0;
    controls.chkI(9).Value = 1;
    drawCountRates();
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(CountRatePlot, ShadingMarksTheIntervalsAndCurvesTakeTheLegendColours) {
    plotAnalysis(40, 15);
    auto& f = controls;
    f.optLi.Value = true;
    selectAt(2, 10, 15, 30, f.pict1.Width);
    f.lblQUOXiso(5).ForeColor = forms::RGB(1, 2, 3);
    drawCountRates();
    const auto& ops = f.pict1.ops();
    ASSERT_GE(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, forms::DrawOp::Clear);
    EXPECT_EQ(ops[1].kind, forms::DrawOp::FilledBox);
    EXPECT_EQ(ops[1].x2, s.sigStartX);
    EXPECT_EQ(lines(f.pict1, QBColor(6)).size(), 2u);
    EXPECT_EQ(lines(f.pict1, QBColor(3)).size(), 2u);
    // Seven isotopes, 39 segments each; the 207Pb curve in the colour picked on its label.
    EXPECT_EQ(lines(f.pict1, forms::RGB(1, 2, 3)).size(), 39u);
    EXPECT_FALSE(f.lblBeam_St.Visible());
    EXPECT_EQ(f.lblMeasSel.Caption(), " 16 ");

    // Right after a file was read the curves go over what the plot shows.
    f.chkI(5).Value = 0;
    s.dataReadFlag = 1;
    const auto before = f.pict1.ops().size();
    drawCountRates();
    EXPECT_EQ(f.pict1.ops().size(), before + 6 * 39 + 1);  // six curves and one grid line
}
