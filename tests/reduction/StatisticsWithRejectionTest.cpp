/*
 * Checks the count-rate and ratio statistics that leave out rejected slices, the skewness and
 * extra-Poisson factors built on them, and the count-rate labels written to the result panel. Each
 * test fills one ReductionFixture, whose state f.s is passed to a step in several argument
 * positions at once, then reads the results back from f.s, the panel labels in f.bare.panel, or
 * the messages gathered in f.fake. Steps run through runStep report their own failures as a single
 * message, and the expectations show that values which were already stored then stay untouched.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "reduction/CountRateStats.h"
#include "reduction/RatioStats.h"
#include "reduction/ReductionSteps.h"
#include "reduction/ResultsStep.h"
#include "support/ReductionFixture.h"

namespace zelkor::test {

namespace {

// Signal slices 11 to 16 with 206Pb count rates 100, 110, 90, 105, 95, 500; slice 16 rejected.
void counts(ReductionFixture& f) {
    f.analysis(30);
    f.select(2, 6, 11, 16);
    const double pb[] = {100, 110, 90, 105, 95, 500};
    for (int i = 0; i < 6; ++i) {
        // Every analyte first gets 1000, so columns 1 to 5 stay constant; column 6 then takes the
        // listed rates and column 7 their negatives, which exercises a negative mean.
        for (int j = 1; j <= 7; ++j) f.s.cpsBlk(11 + i, j) = 1000;
        f.s.cpsBlk(11 + i, 6) = pb[i];
        f.s.cpsBlk(11 + i, 7) = -pb[i];
    }
    f.s.rejFlag(16) = 1;
    // The accepted count is set by hand to match the single rejection flag.
    f.s.nSigAccepted = 5;
}

}  // namespace

TEST(CountRateStats, AcceptedSlicesOnly) {
    ReductionFixture f;
    counts(f);
    reduction::countRateStatsWithRejection(f.s.setMinMax, f.s, f.s, f.s);
    // Deviations from the mean of 100 are 0, 10, -10, 5 and -5; their squares sum to 250, and
    // dividing by n - 1 = 4 gives sd = sqrt(62.5), about 7.9.
    const double sd = std::sqrt((0 + 100 + 100 + 25 + 25) / 4.0);
    EXPECT_DOUBLE_EQ(f.s.sigMean(6), 100);
    EXPECT_DOUBLE_EQ(f.s.sigSD(6), sd);
    EXPECT_DOUBLE_EQ(f.s.sigRSE(6), 100 * sd / std::sqrt(5.0) / 100);
    // A negative mean gives a negative error, raised by 1 % in the last column.
    EXPECT_DOUBLE_EQ(f.s.sigRSE(7), -1.01 * 100 * sd / std::sqrt(5.0) / 100);
    // A constant column reports a deviation of 0.0001 rather than 0, while its relative error
    // stays 0.
    EXPECT_DOUBLE_EQ(f.s.sigSD(1), 0.0001);
    EXPECT_DOUBLE_EQ(f.s.sigRSE(1), 0);
}

TEST(CountRateStats, WithoutEachAnalytesLowestAndHighestRate) {
    ReductionFixture f;
    counts(f);
    f.s.setMinMax = 1;
    reduction::countRateStatsWithRejection(f.s.setMinMax, f.s, f.s, f.s);
    // 206Pb: the lowest (90) goes, the highest is the rejected 500: 100, 110, 105, 95 remain.
    EXPECT_EQ(f.s.minSlice(6), 13);
    // The highest slice is 16 even though it is rejected, so only one accepted slice (90) drops
    // out, and the mean becomes (100 + 110 + 105 + 95) / 4 = 102.5.
    EXPECT_EQ(f.s.maxSlice(6), 16);
    EXPECT_DOUBLE_EQ(f.s.sigMean(6), 102.5);
    EXPECT_DOUBLE_EQ(f.s.sigSD(6), std::sqrt((6.25 + 56.25 + 6.25 + 56.25) / 3));
    // Equal rates: the first slice is both and the only one left out.
    EXPECT_EQ(f.s.minSlice(1), 11);
    EXPECT_EQ(f.s.maxSlice(1), 11);
    EXPECT_DOUBLE_EQ(f.s.sigMean(1), 1000);
    // Dropping the extremes leaves the accepted count unchanged.
    EXPECT_EQ(f.s.nSigAccepted, 5);
}

TEST(CountRateStats, FewerThanFourAcceptedSlicesChangeNothing) {
    ReductionFixture f;
    counts(f);
    f.s.nSigAccepted = 3;
    f.s.sigMean(6) = 7;
    reduction::countRateStatsWithRejection(f.s.setMinMax, f.s, f.s, f.s);
    // With fewer than four accepted slices, the preset mean of 7 shows that the step wrote
    // nothing.
    EXPECT_EQ(f.s.sigMean(6), 7);
}

TEST(CountRateStats, AFailureIsReportedByTheStepItself) {
    // Count rates whose sum overflows: the step reports it and returns, whichever pass runs it.
    ReductionFixture f;
    counts(f);
    // Five accepted rates of 1e308 overflow their sum.
    for (int i = 11; i <= 15; ++i) f.s.cpsBlk(i, 6) = 1e308;
    f.s.sigMean(6) = 7;
    reduction::runStep(reduction::Step::countRateStats, f.s, f.view());
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text,
              "Error occurred at the calculation of cps values with rejection (A_6).");
    EXPECT_EQ(f.s.sigMean(6), 7);
}

TEST(RatioStats, MeansErrorsAndSkewnessOfTheAcceptedSlices) {
    ReductionFixture f;
    f.analysis(30);
    // Slot 1 holds slices 11 to 15; slice 15 (99) is rejected, so 1, 2, 3 and 10 remain, with mean
    // 4.
    f.ratios(1, 11, {1.0, 2.0, 3.0, 10.0, 99.0});
    f.s.rejFlag(15) = 1;
    f.s.nSigAccepted = 4;
    f.s.regIntercept(1) = 4;  // a flat line at the mean
    f.s.regSlope(1) = 0;
    reduction::ratioMeansWithRejection(f.s, f.s, f.s);
    reduction::ratioSkewness(f.s, f.s, f.s);
    // The deviations -3, -2, -1 and 6 have squares summing to 50, which divided by 3 gives sd of
    // about 4.08.
    const double sd = std::sqrt((9 + 4 + 1 + 36) / 3.0);
    EXPECT_DOUBLE_EQ(f.s.meanRej(1), 4);
    EXPECT_DOUBLE_EQ(f.s.sdRej(1), sd);
    EXPECT_DOUBLE_EQ(f.s.rseRej(1), 100 * sd / 2 / 4);
    // Skewness is n times the sum of cubed deviations over (n-1)(n-2)sd^3: 4 * 180 / (6 * sd^3),
    // about 1.76.
    const double skew = 4 * (-27 - 8 - 1 + 216) / (3.0 * 2 * sd * sd * sd);
    EXPECT_DOUBLE_EQ(f.s.skewRatio(1), skew);
    EXPECT_EQ(f.s.tableSkewText(1), "1.8");  // 1.7636
    EXPECT_EQ(f.s.tableSkewText(5), "0.0") << "no scatter, no skewness";
}

TEST(RatioStats, SlicesWithoutADenominatorAreLeftOutOfTheSlot) {
    // User ratio 1 over 204Pb, whose count rate in slice 12 is below 0; slot 2 keeps a slice
    // without a ratio (a 235U count rate of 0). Neither counts in its slot's mean or scatter.
    ReductionFixture f;
    f.analysis(30);
    // Slot 6 divides by analyte 7, whose rate of -1 in slice 12 removes that slice, leaving 2, 6
    // and 8.
    f.s.ratioAnalyteIndex(1) = 7;
    f.ratios(6, 11, {2.0, 4.0, 6.0, 8.0});
    f.ratios(2, 11, {0.3, 0.0, 0.5, 0.4});
    f.s.noRatio(12, 2) = 1;
    for (int i = 11; i <= 14; ++i) f.s.cpsBlk(i, 7) = i == 12 ? -1 : 5;
    reduction::ratioMeansWithRejection(f.s, f.s, f.s);
    EXPECT_DOUBLE_EQ(f.s.meanRej(6), (2 + 6 + 8) / 3.0);
    EXPECT_DOUBLE_EQ(f.s.meanRej(2), 0.4);
    // The scatter is about the slot's line, 0 here: sqrt((0.09 + 0.25 + 0.16) / 2).
    EXPECT_NEAR(f.s.sdRej(2), 0.5, 1e-12);
    // The error divides by the square root of 3, the slices kept, and by the mean of 0.4, giving
    // about 72 %.
    EXPECT_NEAR(f.s.rseRej(2), 100 * 0.5 / std::sqrt(3.0) / 0.4, 1e-9);
}

TEST(RatioStats, AMeanOfZeroOrBelowHasNoErrorOfAnEarlierFile) {
    ReductionFixture f;
    f.analysis(30);
    // These ratios have a mean of -1.375, below 0.
    f.ratios(1, 11, {-1.0, -2.0, -1.5, -1.0});
    f.s.rseRej(1) = 9;  // left by the file reduced before
    f.s.rseRej(3) = 9;  // slot 3 holds no ratios at all: mean 0
    reduction::ratioMeansWithRejection(f.s, f.s, f.s);
    // Preset errors of 9 are cleared to 0 both for a negative mean and for a mean of 0.
    EXPECT_EQ(f.s.rseRej(1), 0);
    EXPECT_EQ(f.s.rseRej(3), 0);
    EXPECT_EQ(reduction::rseRejReported(f.s, 1), Value("n. c."));
    f.s.setUserAver(1) = 2;
    // With setUserAver at 2, the adopted value is the mean and its error is the "n. c." text.
    reduction::adoptRatios(f.s, f.s);
    EXPECT_EQ(f.s.adoptedErr(1), Value("n. c."));
    EXPECT_DOUBLE_EQ(f.s.adoptedValue(1).number(), -1.375);
}

TEST(RatioStats, ThreeSlicesOrFewerHaveNoSkewness) {
    ReductionFixture f;
    f.analysis(30);
    f.ratios(1, 11, {1.0, 2.0, 4.0});
    reduction::ratioMeansWithRejection(f.s, f.s, f.s);
    reduction::ratioSkewness(f.s, f.s, f.s);
    EXPECT_EQ(f.s.skewRatio(1), 0);
    // Three slices give a skewness of 0 and the window text "n.c.", written without a blank.
    EXPECT_EQ(f.s.tableSkewText(1), "n.c.");
}

TEST(RatioStats, ExtraPoissonFactorComparesObservedWithCountingScatter) {
    ReductionFixture f;
    f.analysis(30);
    f.s.sigMean(1) = 100000;  // 238U
    f.s.sigSD(1) = 2000;
    f.s.sigMean(6) = 5000;  // 206Pb
    f.s.sigSD(6) = 300;
    f.s.dwellTime(1) = 0.01;
    f.s.dwellTime(6) = 0.02;
    f.s.idxU235 = 0;
    f.s.tableEPEText(2) = "kept";
    for (int j = 1; j <= 7; ++j)
        if (f.s.sigMean(j) == 0) f.s.sigMean(j) = 1000;
    reduction::extraPoissonFactors(f.s, f.s, f.s);
    const double observed = std::sqrt(0.02 * 0.02 + 0.06 * 0.06);
    const double poisson = std::sqrt(1 / (0.01 * 100000) + 1 / (0.02 * 5000));
    // Relative deviations 2000/100000 = 0.02 and 300/5000 = 0.06 combine to about 0.063; counting
    // scatter is sqrt(0.001 + 0.01), about 0.105; their ratio is about 0.603.
    ASSERT_NEAR(observed / poisson, 0.603, 1e-3);
    EXPECT_EQ(f.s.tableEPEText(1), "0.6 x");
    // With idxU235 at 0, slot 2 keeps its text.
    EXPECT_EQ(f.s.tableEPEText(2), "kept");
}

TEST(RatioStats, AFailureAfterTheMeansIsReported) {
    ReductionFixture f;
    f.analysis(30);
    f.ratios(1, 11, {1.0, 2.0, 4.0, 5.0});
    for (int i = 12; i <= 14; ++i) f.s.rejFlag(i) = 1;
    // Only slice 11 stays accepted, so its ratio of 1 becomes the mean before the later failure is
    // reported.
    f.s.nSigAccepted = 1;
    reduction::runStep(reduction::Step::ratioStats, f.s, f.view());
    EXPECT_DOUBLE_EQ(f.s.meanRej(1), 1);
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text,
              "Error occurred while drawing the isotope ratios. Probably there are too much "
              "extreme numbers in the selected range -- try to select another range, please.");
}

TEST(CountRateLabels, DetectionLimitFactors) {
    struct Case {
        double signal;
        std::string caption;
    } cases[] = {{1000, "100"}, {1004, "100"}, {1005, "100"}, {1010, ">100"}, {-50, "-5"}};
    for (const Case& c : cases) {
        ReductionFixture f;
        f.analysis(30);
        for (int j = 1; j <= 7; ++j) {
            f.s.blkMean(j) = 7;
            f.s.blkSD(j) = 1;  // level of detection 7 + 3 = 10
            f.s.sigMean(j) = 5000;
        }
        f.s.sigMean(6) = c.signal;
        reduction::writeCountRateLabels(f.s, f.s, f.s, f.view());
        EXPECT_EQ(std::string(f.bare.panel.lblLoD(6).Caption), c.caption) << c.signal;
    }
}

TEST(CountRateLabels, MeansToolTipsAndMarks) {
    ReductionFixture f;
    f.analysis(30);
    ResultPanel& up = f.bare.panel;
    for (int p = 1; p <= 7; ++p) up.lblQUOXiso(p).Caption = f.s.dispIsoName(p);
    for (int j = 1; j <= 7; ++j) {
        f.s.blkMean(j) = 12.6;
        f.s.blkSD(j) = 2;
        f.s.sigMean(j) = 1234567.4;
    }
    // This guard value leaves the caption empty.
    f.s.sigMean(5) = 0.0001;
    f.s.idxTh232 = 0;
    // With these settings, position 1 reads "n. d." and its detection label is hidden.
    f.s.calcU238 = 0;  // 238U calculated from 235U ...
    f.s.set235_Calc = 0;
    // Low slices on 206Pb turn its isotope label grey, while position 4 stays white.
    f.s.nLowSlices(6) = 2;
    f.s.setLoD = 1;
    f.s.setMinMaxBL = 1;
    reduction::writeCountRateLabels(f.s, f.s, f.s, f.view());
    // The mean is rounded to a whole number and shown with thousands separators.
    EXPECT_EQ(std::string(up.lblAver(6).Caption), "1,234,567");
    EXPECT_EQ(std::string(up.lblAver(5).Caption), "") << "a guard value shows no digit";
    EXPECT_EQ(std::string(up.lblAver(3).Caption), "n. d.");
    EXPECT_EQ(std::string(up.lblAver(1).Caption), "n. d.");
    EXPECT_FALSE(up.lblLoD(1).Visible);
    EXPECT_EQ(std::string(up.lblAver(8).Caption), "n. d.") << "no mercury isotope";
    EXPECT_EQ(std::string(up.lblAver(6).ToolTipText),
              "Blank of 206Pb: 13 cps (average calculated without min. & max.)");
    EXPECT_EQ(up.lblQUOXiso(6).BackColor, 0xE0E0E0);
    EXPECT_EQ(up.lblQUOXiso(4).BackColor, 0xFFFFFF);
    EXPECT_EQ(std::string(up.lblLoD(6).Caption), ">100");  // 1234567 / 6
    EXPECT_TRUE(up.cmdCopySel.Enabled);
}

// A file without a mercury isotope: its position reads "n. d." in every method, the reduction
// runs without a message and the extra-Poisson factors that follow the labels are computed.
TEST(CountRateLabels, AMissingMercuryIsotopeIsNotMeasuredInEveryMethod) {
    for (int method : {1, 2, 3}) {
        SCOPED_TRACE(method);
        ReductionFixture f;
        f.analysis(40, 15, 10);
        f.select(2, 12, 20, 39);
        f.s.Method = method;
        // A preset "kept" proves that the detection label of position 8 is left alone.
        f.bare.panel.lblLoD(8).Caption = "kept";
        // The texts are emptied so that non-empty ones afterwards prove the factors were computed.
        for (int k = 1; k <= 5; ++k) f.s.tableEPEText(k) = "";
        reduction::reduce(f.s, f.view());
        EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
        EXPECT_EQ(std::string(f.bare.panel.lblAver(8).Caption), "n. d.");
        EXPECT_EQ(std::string(f.bare.panel.lblLoD(8).Caption), "kept");
        EXPECT_NE(f.s.tableEPEText(1), "");
        EXPECT_NE(f.s.tableEPEText(5), "");
    }
}

TEST(CountRateLabels, NotWrittenWhileARefinementRuns) {
    ReductionFixture f;
    f.analysis(30);
    f.ratios(1, 11, {1.0, 2.0, 4.0, 5.0});
    // While bzzPending is set, the mean of 1, 2, 4 and 5 (3) is still stored, but the label and
    // skew text keep their old values.
    f.s.bzzPending = true;
    f.bare.panel.lblAver(6).Caption = "old";
    f.s.tableSkewText(1) = "old";
    reduction::runStep(reduction::Step::ratioStats, f.s, f.view());
    EXPECT_DOUBLE_EQ(f.s.meanRej(1), 3);
    EXPECT_EQ(std::string(f.bare.panel.lblAver(6).Caption), "old");
    EXPECT_EQ(f.s.tableSkewText(1), "old");
}

}  // namespace zelkor::test
