/*
 * Checks the pure geometry helpers behind the plots, one table of cases each: the decade count of
 * a logarithmic top, the centres of the seven ratio bands, the points of block averages, the
 * blue-to-red slice colours, the tick step of the Wetherill concordia, and the conversion of
 * coordinates to single precision. Input that cannot be drawn must throw RunTimeError.
 */
#include <gtest/gtest.h>

#include "plots/PlotGeometry.h"
#include "runtime/RunTimeError.h"

using namespace zelkor;
using namespace zelkor::plots;

TEST(PlotGeometry, DecadesOfALogarithmicScaleCountTheDigitsOfItsTop) {
    const struct {
        double top;
        int decades;
    } cases[] = {{1, 0}, {9.99, 0}, {10, 1}, {99.9, 1}, {1000, 3}, {5e5, 5}, {1e8, 8}, {3e9, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        EXPECT_EQ(decadeCount(c.top), c.decades);
    }
}

TEST(PlotGeometry, RatioBandsAreSpreadEvenlyDownThePlot) {
    // Index 0 only pads the table so that centres[k] belongs to band k; the bands lie 0.12 apart
    // from 0.14 on.
    const double centres[] = {0, 0.14, 0.26, 0.38, 0.50, 0.62, 0.74, 0.86};
    for (int k = 1; k <= 7; ++k) EXPECT_NEAR(bandCentre(k), centres[k], 1e-12) << k;
}

TEST(PlotGeometry, AveragedPointsStepByTheBlockSizeAndStopAtTheSignalEnd) {
    // Blocks of 3 over 100..150: segments from 100 to 103, ... the last ending at 148.
    auto points = averagedPoints(100, 150, 3);
    ASSERT_FALSE(points.empty());
    // The first point ends the first block, 100 + 3 = 103; steps of 3 run 103, 106, …, 148, which
    // is (148 - 103) / 3 + 1 = 16 points, and 151 would pass 150.
    EXPECT_EQ(points.front() - 3, 100);
    EXPECT_EQ(points.back(), 148);
    EXPECT_EQ(points.size(), 16u);
    // An interval shorter than one block has no averaged stretch.
    EXPECT_TRUE(averagedPoints(100, 102, 3).empty());
    // An interval of exactly one block gives just its end point.
    EXPECT_EQ(averagedPoints(100, 103, 3), std::vector<long>{103});
}

TEST(PlotGeometry, SliceColoursRunFromBlueToRed) {
    EXPECT_EQ(rampColor(1, 1, 10), forms::RGB(0, 0, 254));
    EXPECT_EQ(rampColor(10, 1, 10), forms::RGB(229, 0, 25));
    // Halves go to the even neighbour: 254 * 1/4 = 63.5.
    EXPECT_EQ(rampColor(1, 0, 4), forms::RGB(64, 0, 190));
    EXPECT_THROW(rampColor(1, 1, 0), RunTimeError);
}

TEST(PlotGeometry, ConcordiaTickStepsGrowWithTheOldestAge) {
    const struct {
        double tMax, step;
    } cases[] = {{5, 10},   {100, 10},  {100.1, 20}, {200, 20},   {200.5, 50},
                 {400, 50}, {401, 100}, {1500, 100}, {1501, 500}, {4000, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tMax);
        EXPECT_EQ(wetherillTickStep(c.tMax), c.step);
    }
}

TEST(PlotGeometry, CoordinatesBeyondSinglePrecisionAreAnOverflow) {
    EXPECT_FLOAT_EQ(static_cast<float>(toSingle(12.5)), 12.5f);
    EXPECT_THROW(toSingle(1e39), RunTimeError);
    EXPECT_THROW(toSingle(-1e39), RunTimeError);
    EXPECT_THROW(logHeight(5, 1000, 0), RunTimeError);
    // A third argument of 0 throws; with 1 the value 0 lies at 1000 + 0.9 × 1000 × 5 = 5500.
    EXPECT_DOUBLE_EQ(logHeight(0, 1000, 1), 1000 + 0.9 * 1000 * 5);
}
