#include <gtest/gtest.h>

#include <vector>

#include "core/Store.h"
#include "reduction/Median.h"
#include "reduction/RobustSlope.h"
#include "support/ReductionFixture.h"

namespace zelkor::test {

namespace {

// Places the values at the slices `first`.. and sets the signal interval to them.
void list(Store& s, int first, const std::vector<double>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        s.medianData(first + static_cast<int>(i)) = values[i];
    s.sigStart = first;
    s.sigEnd = first + static_cast<int>(values.size()) - 1;
    s.nSigSlices = static_cast<int>(values.size());
}

}  // namespace

TEST(Median, MiddleValueOrMeanOfTheTwoMiddleValues) {
    struct Case {
        std::vector<double> values;
        double median;
        std::vector<double> sorted;
    } cases[] = {
        {{3, 1, 2}, 2, {1, 2, 3}},
        {{4, 1, 3, 2}, 2.5, {1, 2, 3, 4}},
        {{2, 5, 2, 2}, 2, {2, 2, 2, 5}},
        // Large values sort like any other.
        {{2e9, 1e9, 3, 5e12, 7}, 1e9, {3, 7, 1e9, 2e9, 5e12}},
    };
    ReductionFixture f;
    f.loadTables();
    for (const Case& c : cases) {
        list(f.s, 5, c.values);
        reduction::Median(f.s);
        EXPECT_DOUBLE_EQ(f.s.medianResult, c.median);
        for (std::size_t i = 0; i < c.sorted.size(); ++i)
            EXPECT_EQ(f.s.medianSorted(5 + static_cast<int>(i)), c.sorted[i]);
    }
}

TEST(Median, HalfWidthFromTheMedianTable) {
    ReductionFixture f;
    f.loadTables();
    list(f.s, 1, {2, 2, 2, 2, 2, 2, 2, 2});
    reduction::Median(f.s);
    EXPECT_EQ(f.s.medianCI.toDouble(), 0);

    // 1..20 in reverse: the interval runs from the k-th smallest to the k-th largest value.
    std::vector<double> v;
    for (int i = 20; i >= 1; --i) v.push_back(i);
    list(f.s, 1, v);
    reduction::Median(f.s);
    const double k = f.s.medianRank(20), z = f.s.medianZ(20);
    EXPECT_DOUBLE_EQ(f.s.medianResult, 10.5);
    EXPECT_DOUBLE_EQ(f.s.medianCI.toDouble(), 1.96 * ((21 - k) - k) / (2 * z));
}

TEST(Median, BeyondTheTableTheHalfWidthIsNotComputable) {
    ReductionFixture f;
    f.loadTables();
    for (int n : {1000, 1001}) {
        f.s.medianCI = 0.5;  // left by an earlier median
        std::vector<double> v(n);
        for (int i = 0; i < n; ++i) v[i] = i % 7;
        list(f.s, 1, v);
        reduction::Median(f.s);
        if (n == 1000)
            EXPECT_TRUE(f.s.medianCI.isNumber());
        else
            EXPECT_EQ(f.s.medianCI, Value("n. c."));
    }
}

TEST(Median, KendallSlopes) {
    ReductionFixture f;
    const double slopes[] = {0.1, 0.5, 0.2, 0.4, 0.3};
    for (int i = 0; i < 5; ++i) f.s.medianData(i + 1) = slopes[i];
    f.s.nSlopes = 5;
    f.s.nSigSlices = 4;  // the confidence ranks fall outside the list and stop at its ends
    reduction::Median_Kendall(f.s);
    EXPECT_DOUBLE_EQ(f.s.medianResult, 0.3);
    EXPECT_DOUBLE_EQ(f.s.kendallSlopeLo, 0.1);
    EXPECT_DOUBLE_EQ(f.s.kendallSlopeHi, 0.5);
}

TEST(Median, KendallLineOfTheFirstRatio) {
    ReductionFixture f;
    f.analysis(40);
    for (int i = 11; i <= 30; ++i) {
        f.s.cpsBlk(i, 1) = 1000;
        f.s.sliceRatio(i, 1) = 0.05 + 0.001 * i + (i == 17 ? 0.5 : 0);  // one wild slice
    }
    f.s.cpsBlk(12, 1) = -1;  // its pairs are left out
    f.select(2, 6, 11, 30);
    f.s.setTzero = 0;
    reduction::kendallNoRejection(f.s);
    EXPECT_EQ(f.s.nSlopes, 19 * 18 / 2);
    EXPECT_NEAR(f.s.kendallSlope, 0.001, 1e-12);
    // Through the median ratio 0.0715 (the wild slice moves it up one place) at slice 20.5.
    EXPECT_NEAR(f.s.kendallTzero, 0.0715 - 0.001 * (20.5 - 11), 1e-12);
    EXPECT_GE(f.s.kendallSlopeHi, f.s.kendallSlope);
    EXPECT_LE(f.s.kendallSlopeLo, f.s.kendallSlope);
}

}  // namespace zelkor::test
