/*
 * Checks the ratio-averaging step, calcRatiosNoRejection, and the ratios step run through runStep.
 * It covers the arithmetic mean and its spreads, the median and its error, RoMa and its error with
 * the count-rate correlation from Lin_Regr, and how an overflowing user ratio or an over-long
 * selection ends. Most tests start from fourSlices, which gives slot 1 four slice ratios and sets
 * the count rates and signal means the averages read to the fixture's raw signal. The statistical
 * test draws its scatter from Normal, seeded so every run sees the same numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "reduction/RatioAverages.h"
#include "reduction/ReductionSteps.h"
#include "support/ReductionFixture.h"

namespace zelkor::test {

namespace {

// Slices 11 to 14 of a 20-slice analysis as the signal; slot 1 holds 1, 2, 3, 4.
void fourSlices(ReductionFixture& f) {
    f.analysis(20, 1);
    f.ratios(1, 11, {1.0, 2.0, 3.0, 4.0});
    // Every slice and column 1 to 7 takes its count rate from the raw signal.
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 7; ++j) f.s.cpsBlk(i, j) = f.s.rawSignal(i, j);
    // The signal means are slice 11's raw values; tests that need other means overwrite them.
    for (int j = 1; j <= 7; ++j) f.s.sigMean(j) = f.s.rawSignal(11, j);
}

// Normally distributed numbers by Box-Muller from the standard Mersenne twister, so that every
// platform draws the same ones.
struct Normal {
    // A fixed seed makes the simulated analyses, and so the tolerances below, reproducible.
    std::mt19937 gen{20261214};
    // Adding 0.5 before dividing by 2^32 keeps the result strictly inside (0, 1), so the log in
    // operator() never sees 0 and the largest draw stays below 1.
    double uniform() { return (static_cast<double>(gen()) + 0.5) / 4294967296.0; }
    double operator()() {
        // Only the cosine branch of Box-Muller is used, so each normal draw costs two uniforms.
        return std::sqrt(-2 * std::log(uniform())) * std::cos(2 * 3.14159265358979 * uniform());
    }
};

}  // namespace

TEST(RatioAverages, TheMedianErrorIsOneSigmaLikeTheOthers) {
    // Many analyses of one material whose slice ratios scatter normally by 2 % about 0.05: the
    // median's relative error is about sqrt(pi / 2) times the mean's, and the medians of the
    // analyses scatter as much as that error says.
    const int analyses = 300, slices = 40;
    ReductionFixture f;
    // Ten slices come before the 40 signal slices, so the signal runs from 11 to 50, the range the
    // loop below fills.
    f.analysis(slices + 10, 1);
    for (int i = 1; i <= slices + 10; ++i)
        for (int j = 1; j <= 7; ++j) f.s.cpsBlk(i, j) = f.s.rawSignal(i, j);
    for (int j = 1; j <= 7; ++j) f.s.sigMean(j) = f.s.rawSignal(1, j);
    f.select(1, 4, 11, 10 + slices);
    Normal normal;
    double ratioSum = 0, errSq = 0, medSum = 0, medSq = 0;
    for (int a = 0; a < analyses; ++a) {
        // Each slice ratio is 0.05 × (1 + 0.02 z) with z standard normal: a 2 % relative scatter,
        // redrawn for every analysis.
        for (int i = 11; i <= 10 + slices; ++i) f.s.sliceRatio(i, 1) = 0.05 * (1 + 0.02 * normal());
        reduction::calcRatiosNoRejection(f.s, f.s, f.s, f.s);
        const double medianRse = f.s.medorRSE(1).toDouble();
        // The mean's relative standard error in percent, SD / sqrt(n) / mean × 100, the unit
        // medorRSE uses.
        const double meanRse = 100 * f.s.amorSD(1) / std::sqrt(slices) / f.s.amorMean(1);
        ratioSum += medianRse / meanRse;
        const double m = f.s.medorVal(1);
        // Turns the median's percent RSE into an absolute error and sums its square; divided by
        // the count, this is the stated variance.
        errSq += std::pow(medianRse / 100 * m, 2);
        medSum += m;
        medSq += m * m;
    }
    // sqrt(pi / 2) ≈ 1.2533; the average ratio over 300 analyses must lie within 0.15 of it.
    EXPECT_NEAR(ratioSum / analyses, std::sqrt(3.14159265358979 / 2), 0.15);
    const double meanMedian = medSum / analyses;
    // Sample variance of the medians with n − 1 in the denominator, from their sum and sum of
    // squares.
    const double scatter = (medSq - analyses * meanMedian * meanMedian) / (analyses - 1);
    EXPECT_NEAR(scatter / (errSq / analyses), 1.0, 0.25) << "observed over stated variance";
}

// Ratios 1 to 4 give a mean of 2.5. The squared deviations 2.25 + 0.25 + 0.25 + 2.25 = 5 over n −
// 1 = 3 give an SD of sqrt(5/3). With an even count, the median is the mean of 2 and 3, which is
// 2.5.
TEST(RatioAverages, ArithmeticMeanOfTheSliceRatios) {
    ReductionFixture f;
    fourSlices(f);
    f.s.beamStart = 5;
    reduction::calcRatiosNoRejection(f.s, f.s, f.s, f.s);
    EXPECT_DOUBLE_EQ(f.s.amorMean(1), 2.5);
    EXPECT_DOUBLE_EQ(f.s.amorSD(1), std::sqrt(5.0 / 3));
    EXPECT_DOUBLE_EQ(f.s.amorSDv(1), std::sqrt(5.0 / 3));
    EXPECT_DOUBLE_EQ(f.s.medorVal(1), 2.5);
}

TEST(RatioAverages, NoMeanWhenTheSignalEndsTooSoonAfterSignalOn) {
    ReductionFixture f;
    fourSlices(f);
    f.s.beamStart = 12;  // sigEnd 14 = beamStart + 2
    // With beamStart at 12, the mean and its SD stay 0, while the median and RoMa are still
    // formed.
    reduction::calcRatiosNoRejection(f.s, f.s, f.s, f.s);
    EXPECT_EQ(f.s.amorMean(1), 0);
    EXPECT_EQ(f.s.amorSD(1), 0);
    EXPECT_DOUBLE_EQ(f.s.medorVal(1), 2.5);
    // 5000 / 100000 = 0.05, from the fixture's signal means of columns 6 and 1.
    EXPECT_DOUBLE_EQ(f.s.romaVal(1), 5000.0 / 100000);
}

TEST(RatioAverages, OnlySlicesWithAMeasuredDenominatorCountForTheSpread) {
    ReductionFixture f;
    fourSlices(f);
    f.s.beamStart = 5;
    for (int i = 11; i <= 13; ++i) f.s.rawSignal(i, 1) = 0;  // two of them leave one valid slice
    reduction::calcRatiosNoRejection(f.s, f.s, f.s, f.s);
    // tmpArr(1) counts the slices with a nonzero column-1 raw signal. One slice gives no spread,
    // so amorSDv is 0, while amorSD still uses all four ratios.
    EXPECT_EQ(f.s.tmpArr(1), 1);
    EXPECT_EQ(f.s.amorSDv(1), 0);
    EXPECT_DOUBLE_EQ(f.s.amorSD(1), std::sqrt(5.0 / 3));
}

// Correlated case: both RSEs are 4 % and r = 1, so the correlated term cancels the sum to 0. Flat
// case: no correlation can be formed, and the RSEs add in quadrature, sqrt(4² + 1²) ≈ 4.123 %.
// Both cases give RoMa 5000 / 100000.
TEST(RatioAverages, RomaErrorCarriesTheCorrelationOfTheTwoCountRates) {
    ReductionFixture f;
    fourSlices(f);
    f.s.beamStart = 5;
    // 206Pb varies; 238U follows it exactly (r = 1) or stays flat (no correlation computable).
    const double pb[] = {4000, 5000, 6000, 5000};
    for (bool correlated : {true, false}) {
        for (int i = 0; i < 4; ++i) {
            f.s.cpsBlk(11 + i, 6) = pb[i];
            f.s.cpsBlk(11 + i, 1) = correlated ? 20 * pb[i] : 100000;
        }
        f.s.sigMean(6) = 5000;
        f.s.sigMean(1) = 100000;
        f.s.sigRSE(6) = 4;
        f.s.sigRSE(1) = correlated ? 4 : 1;
        reduction::calcRatiosNoRejection(f.s, f.s, f.s, f.s);
        if (correlated) {
            EXPECT_NEAR(f.s.romaRSE(1), 0, 1e-6);
        } else {
            EXPECT_DOUBLE_EQ(f.s.romaRSE(1), 100 * std::sqrt(0.04 * 0.04 + 0.01 * 0.01));
        }
        EXPECT_DOUBLE_EQ(f.s.romaVal(1), 0.05);
    }
}

TEST(RatioAverages, AnOverflowingCorrelationSumStopsTheCorrelation) {
    ReductionFixture f;
    fourSlices(f);
    // Deviations of ±1e200 from the mean 1 square to infinity, and Lin_Regr then returns 0.
    const double pb[] = {1e200, -1e200, 1e200, -1e200};
    for (int i = 0; i < 4; ++i) f.s.cpsBlk(11 + i, 6) = pb[i];
    f.s.sigMean(6) = 1;
    EXPECT_EQ(reduction::Lin_Regr(f.s, f.s, 6, 1), 0);
}

// The preset RSE of 7 surviving shows the step writes nothing to slot 6.
TEST(RatioAverages, AbsentUserRatioStaysZero) {
    ReductionFixture f;
    fourSlices(f);
    f.s.romaRSE(6) = 7;
    reduction::calcRatiosNoRejection(f.s, f.s, f.s, f.s);
    EXPECT_EQ(f.s.romaVal(6), 0);
    EXPECT_EQ(f.s.romaSD(6), 0);
    EXPECT_EQ(f.s.romaRSE(6), 7) << "not written";
    EXPECT_EQ(f.s.medorVal(6), 0);
}

TEST(RatioAverages, AnOverflowingUserRatioStopsTheMediansAtItsSlot) {
    // Slot 6 is 206Pb/238U as a user ratio, slot 7 divides 7 by 5 where column 7 reaches 1e308 in
    // one slice: the step stops at slot 7's median, the slots before it done, slot 8 not reached.
    ReductionFixture f;
    fourSlices(f);
    f.s.sliceRatio(11, 2) = f.s.sliceRatio(11, 5) = 0.5;
    // Slots 2 and 5 hold 0.5, 3, 3.25 and 3.5, so their median is (3 + 3.25) / 2 = 3.125.
    for (int i = 12; i <= 14; ++i) f.s.sliceRatio(i, 2) = f.s.sliceRatio(i, 5) = 0.25 * i;
    // Consecutive pairs of ratioAnalyteIndex are the numerator and denominator columns of slots 6,
    // 7 and 8: 6/1, 7/5 and 6/1 again.
    const int columns[] = {6, 1, 7, 5, 6, 1};
    for (int m = 0; m < 6; ++m) f.s.ratioAnalyteIndex(m) = columns[m];
    // With column 5 at 0.01, slice 13's 1e308 / 0.01 exceeds the double range.
    for (int i = 11; i <= 14; ++i) f.s.cpsBlk(i, 5) = 0.01;
    f.s.cpsBlk(13, 7) = 1e308;
    f.s.sigMean(5) = 0.01;
    reduction::runStep(reduction::Step::ratios, f.s, f.view());
    // The overflow ends in exactly one shown message.
    EXPECT_EQ(f.fake.messages.size(), 1u);
    EXPECT_DOUBLE_EQ(f.s.medorVal(1), 2.5);
    EXPECT_DOUBLE_EQ(f.s.medorVal(5), 3.125);
    EXPECT_DOUBLE_EQ(f.s.medorVal(6), 0.05);
    // Slot 7's median and its error are left at 0.
    EXPECT_EQ(f.s.medorVal(7), 0);
    EXPECT_EQ(f.s.medorErr(7), Value(0.0));
    EXPECT_EQ(f.s.medorVal(8), 0);
    EXPECT_GT(f.s.romaVal(8), 0) << "RoMa comes before the medians";
}

TEST(RatioAverages, MedianErrorOfMoreThanAThousandSlicesIsNotComputable) {
    ReductionFixture f;
    f.analysis(1200, 1);
    for (int i = 1; i <= 1200; ++i) {
        f.s.sliceRatio(i, 1) = 0.05 + (i % 10) * 1e-4;
        for (int j = 1; j <= 7; ++j) f.s.cpsBlk(i, j) = f.s.rawSignal(i, j);
    }
    for (int j = 1; j <= 7; ++j) f.s.sigMean(j) = f.s.rawSignal(1, j);
    // 1051 selected slices (100 to 1150) exceed a thousand: the median is formed, its error and
    // RSE read "n. c.", and no message is shown.
    f.select(1, 4, 100, 1150);
    reduction::runStep(reduction::Step::ratios, f.s, f.view());
    EXPECT_TRUE(f.fake.messages.empty());
    EXPECT_GT(f.s.medorVal(1), 0);
    EXPECT_EQ(f.s.medorErr(1), Value("n. c."));
    EXPECT_EQ(f.s.medorRSE(1), Value("n. c."));
}

}  // namespace zelkor::test
