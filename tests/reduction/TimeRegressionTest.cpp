#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "reduction/ReductionSteps.h"
#include "reduction/TimeRegression.h"
#include "support/ReductionFixture.h"

namespace zelkor::test {

namespace {

// Signal slices 20 to 39 whose slot-1 and slot-5 ratios lie on the line 0.1 + 0.002 x (plus a
// small alternating scatter when asked); without 235U and 232Th slots 2 to 4 are not fitted.
void line(ReductionFixture& f, double scatter = 0) {
    f.analysis(60);
    f.s.idxU235 = 0;
    f.s.idxTh232 = 0;
    for (int i = 20; i <= 39; ++i)
        for (int k : {1, 5}) f.s.sliceRatio(i, k) = 0.1 + 0.002 * i + (i % 2 ? scatter : -scatter);
    f.select(2, 8, 20, 39);
    f.s.nSigAccepted = 20;
}

}  // namespace

TEST(TimeRegression, TimeZeroAtSignalStartOrAfterSignalOn) {
    struct Case {
        int setTzero;
        double x0;
    } cases[] = {{0, 20}, {1, 12}, {2, 15}};
    for (const Case& c : cases) {
        ReductionFixture f;
        line(f);
        f.s.setTzero = c.setTzero;
        f.s.beamStart = 12;
        f.s.setDelay = 3;
        reduction::linRegrNoRejection(f.s);
        EXPECT_NEAR(f.s.regSlope(1), 0.002, 1e-12);
        EXPECT_NEAR(f.s.regIntercept(1), 0.1, 1e-10);
        EXPECT_NEAR(f.s.regR(1), 1, 1e-12);
        EXPECT_NEAR(f.s.tzeroVal(1), 0.1 + 0.002 * c.x0, 1e-10);
        EXPECT_EQ(f.s.tzeroNoRej(1), f.s.tzeroVal(1));
    }
}

TEST(TimeRegression, ConfidenceErrorAtTimeZero) {
    ReductionFixture f;
    line(f, 0.001);
    f.s.rejFlag(25) = 1;  // left out of the fit with rejection
    f.s.nSigAccepted = 19;
    reduction::linRegrWithRejection(f.s);

    // The same line and its band computed here from the accepted slices.
    std::vector<double> x, y;
    for (int i = 20; i <= 39; ++i)
        if (i != 25) {
            x.push_back(i);
            y.push_back(f.s.sliceRatio(i, 1));
        }
    const double n = 19;
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        mx += x[i] / n;
        my += y[i] / n;
    }
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    const double b = sxy / sxx, a = my - b * mx;
    double q = 0;
    for (std::size_t i = 0; i < x.size(); ++i) q += std::pow(y[i] - a - b * x[i], 2);
    const double t0 = a + b * 20;
    const double ci =
        f.s.studentT(1, 17) * std::sqrt(q / 17) * std::sqrt(1 / n + (20 - mx) * (20 - mx) / sxx);

    EXPECT_NEAR(f.s.regSlope(1), b, 1e-12);
    EXPECT_NEAR(f.s.tzeroVal(1), t0, 1e-12);
    EXPECT_NEAR(f.s.regSE(1), std::sqrt(q / 18), 1e-12);
    EXPECT_NEAR(f.s.tzeroRSE(1), 100 * std::sqrt(q / 18) / std::sqrt(n) / t0, 1e-9);
    EXPECT_NEAR(f.s.tzeroCI(1).toDouble(), ci, 1e-12);
    EXPECT_NEAR(f.s.tzeroCIpct(1).toDouble(), 100 * ci / t0, 1e-9);
}

TEST(TimeRegression, StudentRowByAcceptedSlices) {
    for (int accepted : {5, 102, 103, 150}) {
        ReductionFixture f;
        f.analysis(200);
        std::vector<double> y(201);
        for (int i = 1; i <= 200; ++i) y[i] = 0.1 + (i % 3) * 0.01;
        f.s.sigStart = 1;
        f.s.sigEnd = accepted;
        const auto c = reduction::Confidence_Tz(f.s, f.s, y, 0.11, 0.0, accepted);
        EXPECT_EQ(c.tValue, f.s.studentT(1, accepted < 103 ? accepted - 2 : 101)) << accepted;
    }
}

TEST(TimeRegression, NonPositiveValuesStayOutOfTheConfidenceSums) {
    ReductionFixture f;
    f.analysis(20);
    const double y[] = {1.0, 2.0, -1.0, 3.5, 5.0};  // slices 11 to 15; slice 13 is not counted
    std::vector<double> series(16);
    for (int i = 0; i < 5; ++i) series[11 + i] = y[i];
    f.s.sigStart = 11;
    f.s.sigEnd = 15;
    const auto c = reduction::Confidence_Tz(f.s, f.s, series, -10.0, 1.0, 5);
    const double xMean = (11 + 12 + 14 + 15) / 5.0;  // divided by the accepted count
    EXPECT_DOUBLE_EQ(c.xMean, xMean);
    double sxx = 0, q = 0;
    for (int i : {11, 12, 14, 15}) {
        sxx += (i - xMean) * (i - xMean);
        q += std::pow(y[i - 11] - (i - 10.0), 2);
    }
    EXPECT_DOUBLE_EQ(c.sumXXdev, sxx);
    EXPECT_DOUBLE_EQ(c.seEstimate, std::sqrt(q / 3));
    EXPECT_EQ(c.tValue, f.s.studentT(1, 3));
}

TEST(TimeRegression, FewerThanThreeAcceptedSlicesHaveNoConfidenceError) {
    ReductionFixture f;
    line(f, 0.001);
    for (int i = 22; i <= 39; ++i) f.s.rejFlag(i) = 1;
    f.s.nSigAccepted = 2;
    f.s.tzeroCI(1) = 0.5;  // left by an earlier selection
    reduction::linRegrWithRejection(f.s);
    EXPECT_EQ(f.s.tzeroCI(1), Value("n. c."));
    EXPECT_EQ(f.s.tzeroCIpct(1), Value("n. c."));
}

TEST(TimeRegression, ASingleAcceptedSliceHasNoLine) {
    // Values of an earlier selection or file must not stand as this one's.
    ReductionFixture f;
    line(f);
    for (int i = 21; i <= 39; ++i) f.s.rejFlag(i) = 1;
    f.s.nSigAccepted = 1;
    f.s.regSlope(1) = 0.5;
    f.s.regSE(1) = 0.25;
    f.s.tzeroRSE(1) = 3;
    f.s.tzeroCI(1) = 4.0;
    reduction::linRegrWithRejection(f.s);
    for (double v : {f.s.regSlope(1), f.s.regIntercept(1), f.s.regR(1), f.s.tzeroVal(1),
                     f.s.regSE(1), f.s.tzeroRSE(1)})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(f.s.tzeroCI(1), Value("n. c."));
    EXPECT_EQ(f.s.tzeroCIpct(1), Value("n. c."));
}

TEST(TimeRegression, SlicesOnTheLineHaveABandOfNoWidth) {
    ReductionFixture f;
    line(f);
    for (int i = 20; i <= 39; ++i) f.s.sliceRatio(i, 1) = 1 + 0.5 * i;  // exact in binary
    f.s.tzeroCI(1) = 0.5;  // left by an earlier selection
    reduction::linRegrWithRejection(f.s);
    EXPECT_EQ(f.s.tzeroCI(1), Value(0.0));
    EXPECT_EQ(f.s.tzeroCIpct(1), Value(0.0));
}

TEST(TimeRegression, SlicesWithoutARatioStayOutOfTheLine) {
    // Slot 1 on the line 0.1 + 0.002 x but for slices 22 and 30, which have no ratio (their
    // stored 0 would pull the line down).
    ReductionFixture f;
    line(f);
    for (int i : {22, 30}) {
        f.s.sliceRatio(i, 1) = 0;
        f.s.noRatio(i, 1) = 1;
    }
    reduction::linRegrNoRejection(f.s);
    EXPECT_NEAR(f.s.regSlope(1), 0.002, 1e-12);
    EXPECT_NEAR(f.s.regSE(1), 0, 1e-12);
    reduction::linRegrWithRejection(f.s);
    EXPECT_NEAR(f.s.regSlope(1), 0.002, 1e-12);
    EXPECT_NEAR(f.s.tzeroVal(1), 0.14, 1e-12);
    EXPECT_NEAR(f.s.regR(1), 1, 1e-12);
}

TEST(TimeRegression, NonPositiveTimeZeroValuesGetNoErrors) {
    ReductionFixture f;
    line(f, 0.001);
    for (int i = 20; i <= 39; ++i) f.s.sliceRatio(i, 1) = -f.s.sliceRatio(i, 1);
    f.s.tzeroRSE(1) = 3;
    f.s.tzeroCI(1) = 4.0;
    reduction::linRegrWithRejection(f.s);
    EXPECT_LT(f.s.tzeroVal(1), 0);
    EXPECT_EQ(f.s.tzeroRSE(1), 0) << "not the error of an earlier selection";
    EXPECT_EQ(f.s.tzeroCI(1), Value("n. c."));
    EXPECT_EQ(f.s.tzeroCIpct(1), Value("n. c."));
}

TEST(TimeRegression, ConstantRatiosEndTheFitWithoutRejectionSilently) {
    ReductionFixture f;
    line(f);
    for (int i = 20; i <= 39; ++i) f.s.sliceRatio(i, 1) = 0.25;
    reduction::runStep(reduction::Step::regression, f.s, f.view());
    EXPECT_TRUE(f.fake.messages.empty());
    EXPECT_EQ(f.s.regSlope(5), 0) << "the fit ended at slot 1";
    EXPECT_NEAR(f.s.regSlope(1), 0, 1e-15);
}

TEST(TimeRegression, OverflowingSumsLeaveNoInfinityBehind) {
    // Slot 5 ratios whose squares overflow: the fit with rejection still draws that slot's line,
    // while its correlation and deviation, which need the squares, are not computed (0) and the
    // residual sums it leaves behind stay finite.
    ReductionFixture f;
    line(f, 0.001);
    for (int i = 20; i <= 39; ++i) f.s.sliceRatio(i, 5) = 1e200 * i;
    f.s.regR(5) = 0.5;
    f.s.regSE(5) = 0.25;
    reduction::linRegrWithRejection(f.s);
    EXPECT_NEAR(f.s.regSlope(1), 0.002, 1e-4);
    EXPECT_NEAR(f.s.regSlope(5), 1e200, 1e188);
    EXPECT_EQ(f.s.regR(5), 0);
    EXPECT_EQ(f.s.regSE(5), 0);
    for (int k = 1; k <= 10; ++k) EXPECT_TRUE(std::isfinite(f.s.tmpArr(k))) << k;
}

}  // namespace zelkor::test
