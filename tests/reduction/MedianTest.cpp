#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/Store.h"
#include "reduction/Median.h"
#include "reduction/RobustSlope.h"
#include "support/ReductionFixture.h"

namespace zelkor::test {

using reduction::Median;

TEST(Median, MiddleValueOrMeanOfTheTwoMiddleValues) {
    struct Case {
        std::vector<double> values;
        double median;
    } cases[] = {
        {{3, 1, 2}, 2},
        {{4, 1, 3, 2}, 2.5},
        {{2, 5, 2, 2}, 2},
        // Large values sort like any other.
        {{2e9, 1e9, 3, 5e12, 7}, 1e9},
    };
    ReductionFixture f;
    f.loadTables();
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Median(f.s, c.values).median, c.median);
}

TEST(Median, HalfWidthFromTheMedianTable) {
    ReductionFixture f;
    f.loadTables();
    EXPECT_EQ(Median(f.s, std::vector<double>{2, 2, 2, 2, 2, 2, 2, 2}).ci.toDouble(), 0);

    // 1..20 in reverse: the interval runs from the k-th smallest to the k-th largest value.
    std::vector<double> v;
    for (int i = 20; i >= 1; --i) v.push_back(i);
    const reduction::ListMedian m = Median(f.s, v);
    const double k = f.s.medianRank(20), z = f.s.medianZ(20);
    EXPECT_DOUBLE_EQ(m.median, 10.5);
    EXPECT_DOUBLE_EQ(m.ci.toDouble(), 1.96 * ((21 - k) - k) / (2 * z));
}

TEST(Median, BeyondTheTableTheHalfWidthIsNotComputable) {
    ReductionFixture f;
    f.loadTables();
    for (int n : {1000, 1001}) {
        std::vector<double> v(n);
        for (int i = 0; i < n; ++i) v[i] = i % 7;
        const reduction::ListMedian m = Median(f.s, v);
        if (n == 1000)
            EXPECT_TRUE(m.ci.isNumber());
        else
            EXPECT_EQ(m.ci, Value("n. c."));
    }
}

TEST(Median, TheSelectionFindsWhatAFullSortWould) {
    // Lists long enough for several rounds of the selection: scattered, with many ties, sorted,
    // reversed, constant, with huge values; the median and the interval's ends must be exactly the
    // sorted list's.
    ReductionFixture f;
    f.loadTables();
    std::mt19937 gen(39);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int kind = 0; kind < 6; ++kind) {
        for (int n : {2, 17, 18, 101, 640, 999, 1000, 1001, 5000}) {
            std::vector<double> v(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const double x = u(gen);
                const double values[] = {x,
                                         std::round(4 * x),
                                         static_cast<double>(i),
                                         static_cast<double>(n - i),
                                         0.25,
                                         i % 5 == 0 ? 1e300 * x : x};
                v[static_cast<std::size_t>(i)] = values[kind];
            }
            std::vector<double> sorted = v;
            std::sort(sorted.begin(), sorted.end());
            const auto at = [&sorted](long i) { return sorted[static_cast<std::size_t>(i)]; };
            const reduction::ListMedian m = Median(f.s, v);
            const double middle = n % 2 == 1 ? at(n / 2) : (at(n / 2 - 1) + at(n / 2)) / 2;
            EXPECT_EQ(m.median, middle) << kind << ' ' << n;
            if (n > 1000) continue;
            const long k = static_cast<long>(f.s.medianRank(n));
            const double ci = 1.96 * (at(n - k) - at(k - 1)) / (2 * f.s.medianZ(n));
            EXPECT_EQ(m.ci, Value(ci)) << kind << ' ' << n;
        }
    }
}

TEST(Median, ListsOfFewerThanTwoValuesAreRefused) {
    ReductionFixture f;
    f.loadTables();
    EXPECT_THROW(Median(f.s, std::vector<double>{1}), RunTimeError);
    EXPECT_THROW(Median(f.s, std::vector<double>{}), RunTimeError);
    EXPECT_THROW(reduction::Median_Kendall(f.s, std::vector<double>{}), RunTimeError);
}

TEST(Median, KendallSlopes) {
    ReductionFixture f;
    f.s.nSigSlices = 4;  // the confidence ranks fall outside the list and stop at its ends
    const reduction::KendallMedian k =
        reduction::Median_Kendall(f.s, std::vector<double>{0.1, 0.5, 0.2, 0.4, 0.3});
    EXPECT_DOUBLE_EQ(k.slope, 0.3);
    EXPECT_DOUBLE_EQ(k.slopeLo, 0.1);
    EXPECT_DOUBLE_EQ(k.slopeHi, 0.5);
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
    EXPECT_NEAR(f.s.kendallSlope, 0.001, 1e-12);
    // Through the median ratio 0.0715 (the wild slice moves it up one place) at slice 20.5.
    EXPECT_NEAR(f.s.kendallTzero, 0.0715 - 0.001 * (20.5 - 11), 1e-12);
    EXPECT_GE(f.s.kendallSlopeHi, f.s.kendallSlope);
    EXPECT_LE(f.s.kendallSlopeLo, f.s.kendallSlope);

    // Four slices, the second without 238U: the median of the three remaining pair slopes, which
    // the three pairs of the left-out slice would move.
    const double ratios[] = {0, 1, 0.2, 0.5};
    for (int i = 11; i <= 14; ++i) f.s.sliceRatio(i, 1) = ratios[i - 11];
    f.select(2, 6, 11, 14);
    reduction::kendallNoRejection(f.s);
    EXPECT_DOUBLE_EQ(f.s.kendallSlope, 0.5 / 3);
}

}  // namespace zelkor::test
