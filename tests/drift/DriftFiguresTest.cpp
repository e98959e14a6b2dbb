#include <gtest/gtest.h>

#include <cmath>

#include "drift/DriftFigures.h"
#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"
#include "drift/DriftRegressions.h"

using namespace zelkor;
using namespace zelkor::drift;

namespace {

struct DriftFiguresTest : ::testing::Test, test::DriftFixture {
    // Primary standards at the given rows with the given factors (206/238), samples elsewhere up
    // to row n; the series filled as the window fills it.
    void sequence(int n, std::vector<std::pair<long, double>> stds) {
        for (long i = 1; i <= n; ++i) row(i, "", "", 0.05, 0.4, 0.016, 0.053);
        s.nStdFiles = 0;
        for (const auto& [r, ff] : stds) row(r, "STD", "PRIM", 0.05366 * ff, 0.4, 0.016, 0.053);
        A_1_What_to_plot(s, fake);
    }
};

}  // namespace

TEST_F(DriftFiguresTest, LinearFiguresAndSampleMarks) {
    sequence(5, {{1, 1.00}, {2, 1.01}, {3, 1.02}});
    Lin_Regr_Drift(s, fake);
    const FitFigures f = lineFigures(s, false);
    EXPECT_EQ(f.a, "0.9900");
    EXPECT_EQ(f.b, "0.01000");
    EXPECT_EQ(f.r2, "1.00");
    EXPECT_EQ(f.diffProc, "0.00");
    const auto marks = sampleMarks(s, Method::linear, 0);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1].row, 5);
    EXPECT_NEAR(marks[1].value, 1.04, 1e-9);

    s.plotWhat = 4;  // a blank: no marks
    EXPECT_TRUE(sampleMarks(s, Method::linear, 0).empty());
}

TEST_F(DriftFiguresTest, ZigzagMarksOnlyBetweenItsClusters) {
    sequence(8, {{2, 1.0}, {3, 1.0}, {6, 1.2}});
    ZigZag(s, fake);
    const auto marks = sampleMarks(s, Method::zigzag, 0);
    ASSERT_EQ(marks.size(), 2u);  // rows 4 and 5; rows 1, 7 and 8 lie outside
    EXPECT_EQ(marks[0].row, 4);
    EXPECT_NEAR(marks[0].value, 1.0 + 1.5 * 0.2 / 3.5, 1e-12);
    EXPECT_NEAR(s.yPolyFit(5), 1.0 + 2.5 * 0.2 / 3.5, 1e-12);
}

TEST_F(DriftFiguresTest, BandsOfTheSelectedModel) {
    std::vector<std::pair<long, double>> stds;
    for (long i = 1; i <= 10; ++i) stds.push_back({2 * i - 1, 1.0 + 0.001 * i + (i % 2) * 0.002});
    sequence(20, stds);
    std::string why;
    const auto line = fitDriftModel(s, Method::linear, 0, &why);
    ASSERT_TRUE(line);
    ASSERT_TRUE(fillBandHalf(s, *line, 1, 20));
    EXPECT_EQ(s.tValue, s.studentT(1, 8));  // 10 primary rows, two coefficients
    EXPECT_EQ(s.bandN, 10);
    EXPECT_DOUBLE_EQ(s.bandXMean, 10);
    // Smallest at the standards' mean row, growing both ways.
    EXPECT_LT(s.bandHalf(10), s.bandHalf(5));
    EXPECT_LT(s.bandHalf(10), s.bandHalf(16));
    EXPECT_LT(s.bandHalf(1), s.bandHalf(20) * 1.0001);
    const double expected =
        s.studentT(1, 8) * line->scatter * std::sqrt(1 + 0.1 + 81.0 / s.bandSxx);
    EXPECT_NEAR(s.bandHalf(1), expected, 1e-15);

    const auto poly = fitDriftModel(s, Method::poly4, 0, &why);
    ASSERT_TRUE(fillBandHalf(s, *poly, 1, 20));
    EXPECT_EQ(s.tValue, s.studentT(1, 5));

    // A click-rejected standard leaves the band standards.
    s.driftRejFlag(19) = 1;
    fillBandHalf(s, *line, 1, 20);
    EXPECT_EQ(s.bandN, 9);

    // Fixed percentage: 2 % of the model's value at every row.
    s.setDriftEr = 0;
    ASSERT_TRUE(fillBandHalf(s, *line, 1, 20));
    for (long i = 1; i <= 20; ++i) EXPECT_DOUBLE_EQ(s.bandHalf(i), 0.02 * line->at(i));
}

// The band's t belongs to the standards the model was fitted with, not to every primary row: 20
// primary rows of which 2 are rejected by clicks leave a line 16 degrees of freedom.
TEST_F(DriftFiguresTest, BandTCountsTheStandardsFitted) {
    std::vector<std::pair<long, double>> stds;
    for (long i = 1; i <= 20; ++i) stds.push_back({i, 1.0 + 0.001 * i + (i % 3) * 0.002});
    sequence(20, stds);
    s.driftRejFlag(4) = s.driftRejFlag(9) = 1;
    A_1_What_to_plot(s, fake);
    const auto line = fitDriftModel(s, Method::linear, 0, nullptr);
    ASSERT_TRUE(line);
    ASSERT_TRUE(fillBandHalf(s, *line, 1, 20));
    EXPECT_EQ(s.tValue, s.studentT(1, 16));
    const auto poly = fitDriftModel(s, Method::poly3, 0, nullptr);
    ASSERT_TRUE(poly && fillBandHalf(s, *poly, 1, 20));
    EXPECT_EQ(s.tValue, s.studentT(1, 14));
    // The zigzag: 18 standards in clusters 1-3, 5-8, 10-20.
    const auto zigzag = fitDriftModel(s, Method::zigzag, 0, nullptr);
    ASSERT_TRUE(zigzag && fillBandHalf(s, *zigzag, 2, 15));
    EXPECT_EQ(s.tValue, s.studentT(1, 15));

    // Beyond 101 degrees of freedom row 101 stands; with none there is no band.
    DriftModel m;
    m.dof = 150;
    EXPECT_EQ(bandT(s, m), s.studentT(1, 101));
    m.dof = 0;
    EXPECT_FALSE(bandT(s, m));
    std::string why;
    EXPECT_FALSE(fillBandHalf(s, m, 1, 20, &why));
    EXPECT_EQ(why, "too few standards for the uncertainty of this model.");
}

TEST_F(DriftFiguresTest, PolynomialCurveFiguresAndStaleCurves) {
    sequence(6, {{1, 1.0}, {2, 1.02}, {4, 1.01}, {5, 1.03}});
    const auto f = polynomialCurve(s, fake, 1, 2);
    ASSERT_TRUE(f);
    EXPECT_EQ(s.nPoly, 4);
    EXPECT_NEAR(s.yPolyFit(3), s.polyModel(1)(3), 1e-15);
    EXPECT_EQ(f->diff, Rounding(s.polyAverDiff));
    EXPECT_GT(s.polyAverDiff, 0);
    // Too few points for degree 5: the notice, and the curve is gone.
    EXPECT_FALSE(polynomialCurve(s, fake, 1, 5));
    EXPECT_TRUE(sampleMarks(s, Method::polyFree, 5).empty());
}
