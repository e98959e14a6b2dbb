#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "reduction/OutlierTests.h"
#include "reduction/ReductionSteps.h"
#include "reduction/TimeRegression.h"
#include "support/ReductionFixture.h"

namespace zelkor::test {

namespace {

// Signal slices 11.. of slot 1 hold `values`; only slot 1 is tested, about its mean.
void slotOne(ReductionFixture& f, const std::vector<double>& values) {
    f.analysis(static_cast<int>(values.size()) + 20);
    for (std::size_t i = 0; i < values.size(); ++i)
        f.s.sliceRatio(11 + static_cast<int>(i), 1) = values[i];
    f.select(2, 6, 11, 10 + static_cast<int>(values.size()));
    for (Value* sw : {&f.s.setOL_75, &f.s.setOL_082, &f.s.setOL_382, &f.s.setOL_76}) *sw = 0;
}

// A steady ratio of 1 with a small scatter and the given outliers in front.
std::vector<double> steady(int n, std::vector<double> outliers) {
    std::vector<double> v = outliers;
    for (int i = static_cast<int>(outliers.size()); i < n; ++i)
        v.push_back(1 + (i % 2 ? 0.01 : -0.01));
    return v;
}

int flagged(const Store& s) {
    int n = 0;
    for (int i = 1; i <= s.nSlices; ++i) n += s.grubbsFlag(i) > 0;
    return n;
}

void noRefit() {}

}  // namespace

TEST(GrubbsTest, PassesAreCappedByTheShareOfSlices) {
    struct Case {
        int slices;
        int passes;
    } cases[] = {{30, 4}, {9, 1}};
    for (const Case& c : cases) {
        ReductionFixture f;
        slotOne(f, steady(c.slices, {1000, 100, 10, 5, 3, 2}));
        reduction::grubbsTest(f.s, noRefit);
        EXPECT_EQ(f.s.grubbsMaxIter, c.passes);
        EXPECT_EQ(f.s.nOutliers, c.passes) << "one slot flags one slice per pass";
        EXPECT_EQ(f.s.nSigAccepted, c.slices - c.passes);
        EXPECT_EQ(f.s.grubbsFlag(11), 1) << "the most extreme first";
        EXPECT_EQ(f.s.rejFlag(11), 1);
    }
}

TEST(GrubbsTest, EqualDeviationsSuspectTheHighestValue) {
    ReductionFixture f;
    std::vector<double> v(20, 10.0);
    v[3] = 0;
    v[12] = 20;
    slotOne(f, v);
    f.s.setGrubbsIter = 0;  // a single pass
    reduction::grubbsTest(f.s, noRefit);
    EXPECT_EQ(f.s.grubbsFlag(11 + 12), 1);
    EXPECT_EQ(f.s.grubbsFlag(11 + 3), 0);
}

TEST(GrubbsTest, WithoutRejectionOnlyTheMarkedSliceIsRejected) {
    ReductionFixture f;
    slotOne(f, steady(30, {9}));
    f.s.rejup = 0;
    f.s.altMarkSlice = 20;
    reduction::grubbsTest(f.s, noRefit);
    EXPECT_EQ(f.s.grubbsFlag(11), 1);
    EXPECT_EQ(f.s.rejFlag(11), 0);
    EXPECT_EQ(f.s.grubbsFlag(20), 1);
    EXPECT_EQ(f.s.rejFlag(20), 1);
    EXPECT_EQ(f.s.nOutliers, 2);
    EXPECT_EQ(f.s.nSigAccepted, 29);

    // A marked slice that the test flagged itself is not counted twice.
    f.s.rejup = 1;
    f.s.altMarkSlice = 11;
    reduction::grubbsTest(f.s, noRefit);
    EXPECT_EQ(f.s.nOutliers, 1);
    EXPECT_EQ(f.s.nSigAccepted, 29);
}

TEST(GrubbsTest, TimeZeroSlotsAreTestedAboutTheirLine) {
    ReductionFixture f;
    std::vector<double> v;
    for (int i = 0; i < 30; ++i) v.push_back(0.1 + 0.01 * i + (i % 2 ? 1e-4 : -1e-4));
    v[10] += 0.002;  // far from the line, close to the mean
    slotOne(f, v);
    f.s.setUserAver(1) = 4;
    for (int i = 11; i <= 40; ++i) f.s.sliceRatio(i, 5) = 1;
    f.s.regIntercept(1) = 0.1 - 0.01 * 11;
    f.s.regSlope(1) = 0.01;
    f.s.setGrubbsIter = 0;
    reduction::grubbsTest(f.s, noRefit);
    EXPECT_EQ(f.s.nOutliers, 1);
    EXPECT_EQ(f.s.grubbsFlag(21), 1);
}

TEST(GrubbsTest, PassesStopBelowThreeUnflaggedSlices) {
    // 1000 and then 1 leave the test with two slices, for which no critical value exists.
    ReductionFixture f;
    slotOne(f, {0, 0, 1, 1000});
    f.s.setGrubbsIter = 100;
    reduction::runStep(reduction::Step::grubbsTest, f.s, f.view());
    EXPECT_TRUE(f.fake.messages.empty());
    EXPECT_EQ(f.s.nOutliers, 2);
    EXPECT_EQ(f.s.rejFlag(14), 1);
    EXPECT_EQ(f.s.rejFlag(13), 1);
    EXPECT_EQ(f.s.nSigAccepted, 2);
}

TEST(GrubbsTest, NothingTestedFlagsNothing) {
    ReductionFixture f;
    slotOne(f, steady(30, {9}));
    f.s.setOL_68 = 0;
    f.s.altMarkSlice = 15;
    reduction::grubbsTest(f.s, noRefit);
    EXPECT_EQ(flagged(f.s), 1);
    EXPECT_EQ(f.s.grubbsFlag(15), 1);
}

TEST(OneStepTest, SlicesBeyondTheLimitAreFlaggedByTheirHighestSlot) {
    ReductionFixture f;
    f.analysis(30);
    f.select(2, 6, 11, 20);
    for (int i = 11; i <= 20; ++i)
        for (int k = 1; k <= 5; ++k) f.s.sliceRatio(i, k) = 1;
    f.s.sliceRatio(12, 1) = 1.5;        // exactly 2 s.d.: accepted
    f.s.sliceRatio(13, 1) = 1.5000001;  // beyond
    f.s.sliceRatio(14, 1) = 2;          // flagged on slots 1 and 5
    f.s.sliceRatio(14, 5) = 2;
    for (int k = 1; k <= 5; ++k) {
        f.s.amorMean(k) = 1;
        f.s.amorSD(k) = 0.25;
    }
    for (int rejup : {1, 0}) {
        f.s.rejup = rejup;
        reduction::oneStepOutlierTest(f.s, f.s, f.s, f.s, 2);
        EXPECT_EQ(f.s.grubbsFlag(12), 0);
        EXPECT_EQ(f.s.grubbsFlag(13), 1);
        EXPECT_EQ(f.s.grubbsFlag(14), 5);
        EXPECT_EQ(f.s.nOutliers, 2);
        EXPECT_EQ(f.s.rejFlag(14), rejup ? 5 : 0);
        EXPECT_EQ(f.s.nSigAccepted, rejup ? 8 : 10);
    }

    // No limit: every slice that deviates at all.
    reduction::oneStepOutlierTest(f.s, f.s, f.s, f.s, 0);
    EXPECT_EQ(f.s.nOutliers, 3);
}

TEST(OneStepTest, TimeZeroSlotsUseTheLineAndItsResidualDeviation) {
    ReductionFixture f;
    f.analysis(30);
    f.select(2, 6, 11, 20);
    for (int i = 11; i <= 20; ++i) f.s.sliceRatio(i, 1) = 0.01 * i;
    f.s.sliceRatio(15, 1) += 0.5;
    f.s.setUserAver(1) = 4;
    f.s.regIntercept(1) = 0;
    f.s.regSlope(1) = 0.01;
    f.s.regSE(1) = 0.1;
    f.s.amorMean(1) = 10;  // far from every slice: a mean test would flag them all
    f.s.amorSD(1) = 0.01;
    reduction::oneStepOutlierTest(f.s, f.s, f.s, f.s, 2);
    EXPECT_EQ(f.s.nOutliers, 1);
    EXPECT_EQ(f.s.grubbsFlag(15), 1);
}

TEST(OneStepTest, ShortSignalsOnlyClearTheFlags) {
    ReductionFixture f;
    f.analysis(30);
    f.select(2, 6, 11, 12);
    f.s.rejFlag(5) = 1;
    f.s.grubbsFlag(11) = 3;
    f.bare.panel.txtSD.Text = "";
    reduction::runStep(reduction::Step::oneStepOutlierTest, f.s, f.view());
    EXPECT_EQ(f.s.rejFlag(5), 0);
    EXPECT_EQ(f.s.grubbsFlag(11), 0);
    EXPECT_EQ(f.s.nOutliers, 0);
    EXPECT_EQ(f.s.nSigAccepted, 2);
}

TEST(OneStepTest, AFailureIsReportedByTheTestItself) {
    // The results step repeats the test on corrected count rates without a handler of its own
    // around it: the test reports its failure and returns, as every other step does.
    ReductionFixture f;
    f.analysis(30);
    f.select(2, 6, 5999, 6002);  // runs past the slice arrays
    reduction::runStep(reduction::Step::oneStepOutlierTest, f.s, f.view());
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text, "Error occurred at the outlier test (A_5).");
    EXPECT_EQ(f.fake.messages[0].title, "Zelkor");
}

namespace {

// A random analysis for the Grubbs test: ratios about a level or a line with a scatter of 10 ppm
// to 10 %, spikes of up to a million times the scatter, values on a coarse grid (ties), slices
// without a ratio, and random methods, pass limits, tables and rejection.
void randomGrubbsCase(ReductionFixture& f, std::uint32_t seed) {
    std::mt19937 rng(seed);
    auto uniform = [&rng](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(rng);
    };
    auto chance = [&](double p) { return uniform(0, 1) < p; };
    const int n = 20 + static_cast<int>(rng() % 380);
    f.analysis(n + 10);
    const int first = 3 + static_cast<int>(rng() % 5);
    f.select(1, 2, first, first + n - 1);
    const double spikes = chance(0.3) ? 0.0 : uniform(0, 0.15);
    for (int k = 1; k <= 5; ++k) {
        const double level = std::pow(10, uniform(-2, 1));
        const double scatter = level * std::pow(10, uniform(-5, -1));
        const double slope = chance(0.5) ? uniform(-3, 3) * scatter / n : 0.0;
        const double grid = chance(0.2) ? scatter * uniform(0.3, 2) : 0.0;
        std::normal_distribution<double> noise(0, scatter);
        for (int i = first; i < first + n; ++i) {
            double y = level + slope * (i - first) + noise(rng);
            if (chance(spikes)) y += (chance(0.5) ? 1 : -1) * scatter * std::pow(10, uniform(0, 6));
            if (grid > 0) y = std::round(y / grid) * grid;
            const bool none = chance(0.03);
            f.s.noRatio(i, k) = none ? 1 : 0;
            f.s.sliceRatio(i, k) = none ? 0.0 : y;
        }
        f.s.setUserAver(k) = 1 + static_cast<int>(rng() % 4);
    }
    for (Value* sw : {&f.s.setOL_68, &f.s.setOL_75, &f.s.setOL_082, &f.s.setOL_382, &f.s.setOL_76})
        *sw = chance(0.85) ? 1 : 0;
    const int iterations[] = {0, 3, 10, 30, 100};
    f.s.setGrubbsIter = iterations[rng() % 5];
    f.s.setGrubbsProb = static_cast<int>(rng() % 2);
    f.s.rejup = chance(0.8) ? 1 : 0;
    f.s.altMarkSlice = chance(0.2) ? first + static_cast<int>(rng() % n) : 0;
    f.s.setTzero = static_cast<int>(rng() % 2);
    f.s.beamStart = first - 1;
    if (chance(0.15)) f.s.idxU235 = 0;  // slot 2 keeps its line through every refit
    try {
        reduction::linRegrNoRejection(f.s);
    } catch (const RunTimeError&) {
    }
}

}  // namespace

TEST(GrubbsTest, RunningSumsFlagWhatRescanningEverySliceFlags) {
    int passes = 0, cases = 0;
    ReductionFixture fast, rescan;  // each case overwrites what the test reads
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        randomGrubbsCase(fast, seed);
        randomGrubbsCase(rescan, seed);
        bool fastFailed = false, rescanFailed = false;
        try {
            reduction::grubbsTest(fast.s, [&fast] {
                reduction::runStep(reduction::Step::regressionForGrubbs, fast.s, fast.view());
            });
        } catch (const RunTimeError&) {
            fastFailed = true;
        }
        try {
            reduction::grubbsTestByRescan(rescan.s, [&rescan] {
                reduction::runStep(reduction::Step::regressionForGrubbs, rescan.s, rescan.view());
            });
        } catch (const RunTimeError&) {
            rescanFailed = true;
        }
        const Store &a = fast.s, &b = rescan.s;
        ASSERT_EQ(fastFailed, rescanFailed) << seed;
        ASSERT_EQ(a.nOutliers, b.nOutliers) << seed;
        ASSERT_EQ(a.nSigAccepted, b.nSigAccepted) << seed;
        ASSERT_EQ(a.grubbsMaxIter, b.grubbsMaxIter) << seed;
        for (int i = 1; i <= a.nSlices; ++i) {
            ASSERT_EQ(a.grubbsFlag(i), b.grubbsFlag(i)) << seed << " slice " << i;
            ASSERT_EQ(a.rejFlag(i), b.rejFlag(i)) << seed << " slice " << i;
        }
        // What the refits leave in the store, to the last bit.
        for (int k = 1; k <= 5; ++k) {
            EXPECT_EQ(a.regSlope(k), b.regSlope(k)) << seed << " slot " << k;
            EXPECT_EQ(a.regIntercept(k), b.regIntercept(k)) << seed << " slot " << k;
            EXPECT_EQ(a.tzeroVal(k), b.tzeroVal(k)) << seed << " slot " << k;
        }
        EXPECT_EQ(fast.fake.messages.size(), rescan.fake.messages.size()) << seed;
        passes += a.nOutliers;
        cases += a.nOutliers > 1;
    }
    // The cases reach the passes after the first, where the two ways part.
    EXPECT_GT(cases, 70);
    EXPECT_GT(passes, 1000);
}

}  // namespace zelkor::test
