#include <gtest/gtest.h>

#include <cmath>

#include "drift/DriftRegressions.h"
#include "support/FakePlatform.h"

using namespace zelkor;
using namespace zelkor::drift;
using platform::Icon;

namespace {

struct DriftRegressionsTest : ::testing::Test {
    Store s;
    test::FakePlatform platform;

    // Fills yData (and rangeData) at positions 1..n and counts the usable points as the caller
    // does.
    void points(std::initializer_list<Value> ys, std::initializer_list<int> rejected = {}) {
        long i = 0;
        for (const Value& y : ys) {
            ++i;
            s.yData(i) = y;
            s.rangeData(i) = y;
            s.driftRejFlag(i) = 0;
        }
        for (int r : rejected) s.driftRejFlag(r) = 1;
        s.nData = static_cast<int>(i);
        s.nDataOK = 0;
        for (long k = 1; k <= i; ++k)
            if (s.yData(k).isNumber() && s.yData(k).number() > 0 && s.driftRejFlag(k) < 1)
                ++s.nDataOK;
    }
};

}  // namespace

TEST_F(DriftRegressionsTest, FindMinMaxCoversPositionsWithAValue) {
    points({Value(), 5.0, "3.5", 9.0, -2.0}, {4});
    s.scaleAllData = true;
    Find_MinMax(s);
    EXPECT_EQ(s.rangeMax, 9);
    EXPECT_EQ(s.rangeMin, -2);
    EXPECT_EQ(s.rangeFirst, 2);

    s.scaleAllData = false;  // a rejected position neither widens the range nor comes first
    s.driftRejFlag(2) = 1;
    Find_MinMax(s);
    EXPECT_EQ(s.rangeMax, 3.5);
    EXPECT_EQ(s.rangeFirst, 3);

    points({-1.0, -3.0});
    Find_MinMax(s);
    EXPECT_EQ(s.rangeMax, 0);  // start value kept
    points({2e9});
    Find_MinMax(s);
    EXPECT_EQ(s.rangeMin, 1000000000);
    points({Value(), Value()});
    Find_MinMax(s);
    EXPECT_EQ(s.rangeFirst, 0);
}

TEST_F(DriftRegressionsTest, StraightLineThroughThreePoints) {
    points({1.0, 2.0, 3.0});
    Lin_Regr_Drift(s, platform);
    EXPECT_DOUBLE_EQ(s.linB.number(), 1);
    EXPECT_DOUBLE_EQ(s.linA.number(), 0);
    EXPECT_DOUBLE_EQ(s.linR.number(), 1);
    EXPECT_DOUBLE_EQ(s.linAverDiff, 0);
    EXPECT_DOUBLE_EQ(s.linAverDiffProc, 0);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DriftRegressionsTest, UnusablePointsStayOutOfTheFit) {
    // Empty, zero, negative and rejected points never enter; the fit sees (2,2), (4,4), (6,6).
    points({Value(), 2.0, 0.0, 4.0, -1.0, 6.0, 100.0}, {7});
    Lin_Regr_Drift(s, platform);
    EXPECT_EQ(s.nDataOK, 3);
    EXPECT_DOUBLE_EQ(s.linB.number(), 1);
    EXPECT_NEAR(s.linA.number(), 0, 1e-12);
    // Scatter measures of an imperfect fit: y = 1, 3, 2 at x = 1, 2, 3.
    points({1.0, 3.0, 2.0});
    Lin_Regr_Drift(s, platform);
    EXPECT_DOUBLE_EQ(s.linB.number(), 0.5);
    EXPECT_DOUBLE_EQ(s.linA.number(), 1);
    EXPECT_DOUBLE_EQ(s.linR.number(), 0.5);
    EXPECT_NEAR(s.linAverDiff, std::sqrt(1.5 / 2), 1e-12);  // residuals -0.5, 1, -0.5
    EXPECT_NEAR(s.linAverDiffProc, 100 * (0.5 / 1 + 1.0 / 3 + 0.5 / 2) / 3, 1e-12);
}

TEST_F(DriftRegressionsTest, LogarithmicFit) {
    // y = 2 + 3 ln(i) exactly; position 1 has x = 0.
    points({2.0, Value(2 + 3 * std::log(2.0)), Value(2 + 3 * std::log(3.0)),
            Value(2 + 3 * std::log(4.0))});
    Log_Regr_Drift(s, platform);
    EXPECT_NEAR(s.logB.number(), 3, 1e-12);
    EXPECT_NEAR(s.logA.number(), 2, 1e-12);
    EXPECT_NEAR(s.logR.number(), 1, 1e-12);
    EXPECT_NEAR(s.logAverDiff, 0, 1e-7);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(DriftRegressionsTest, TooFewPoints) {
    points({1.0, 4.0});  // two points: the line through them, nothing else
    s.linR = 0.7;
    Lin_Regr_Drift(s, platform);
    EXPECT_DOUBLE_EQ(s.linB.number(), 3);
    EXPECT_DOUBLE_EQ(s.linA.number(), -2);
    EXPECT_EQ(s.linR, Value(0.7));
    EXPECT_TRUE(platform.messages.empty());

    points({1.0});
    s.linAverDiff = 9;
    Lin_Regr_Drift(s, platform);
    Log_Regr_Drift(s, platform);
    points({1.0, 2.0});
    Log_Regr_Drift(s, platform);
    ASSERT_EQ(platform.messages.size(), 3u);
    for (const auto& m : platform.messages) {
        EXPECT_EQ(m.text, "Too few data. Calculation of regression is not possible!");
        EXPECT_EQ(m.title, "");
        EXPECT_EQ(m.icon, Icon::Exclamation);
    }
    EXPECT_EQ(s.linA, Value(""));
    EXPECT_EQ(s.linR, Value(""));
    EXPECT_EQ(s.logB, Value(""));
    EXPECT_EQ(s.linAverDiff, 9);
}

TEST_F(DriftRegressionsTest, NumericFailuresShowTheRegressionMessage) {
    // Equal y values: the correlation divides by zero after the slope and intercept are set.
    points({2.0, 2.0, 2.0});
    s.linAverDiff = 9;
    Lin_Regr_Drift(s, platform);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "Error occurred while calculating the linear regressions. Probably there are too "
              "much extreme numbers in the selected range -- try to select another range, please.");
    EXPECT_EQ(platform.messages[0].title, "SEQFIT");
    EXPECT_DOUBLE_EQ(s.linB.number(), 0);
    EXPECT_DOUBLE_EQ(s.linA.number(), 2);
    EXPECT_EQ(s.linAverDiff, 9);

    // Overflowing sums end the fit the same way instead of carrying infinity.
    points({1e300, 2e300, 3e300});
    Log_Regr_Drift(s, platform);
    EXPECT_EQ(platform.messages.size(), 2u);
    // Every sum holds, but the spread of y overflows: slope and intercept are set, the
    // correlation keeps its value.
    points({5e153, 4e153, 5e153});
    s.linR = 0.5;
    Lin_Regr_Drift(s, platform);
    EXPECT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(s.linB, Value(0.0));
    EXPECT_DOUBLE_EQ(s.linA.number(), 14e153 / 3);
    EXPECT_EQ(s.linR, Value(0.5));
}
