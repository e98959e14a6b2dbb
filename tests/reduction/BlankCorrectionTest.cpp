/*
 * Tests of blank correction without rejection, mostly through blankCorrectNoRejection, with the
 * fixture's Store passed in each role. The blank mean and s.d. come from the blank slices,
 * optionally without their minimum and maximum. Corrected count rates, signal statistics and slice
 * ratios come from the signal slices. Near-zero results are replaced by small guard values.
 * runStep wraps the step and reports a failure as a message. corrStage 2 keeps count rates already
 * corrected.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "reduction/BlankCorrection.h"
#include "reduction/ReductionSteps.h"
#include "support/ReductionFixture.h"

namespace zelkor::test {

// With setMinMaxBL on, the first minimum and the first maximum are left out. minSlice is the
// position within the blank, and blank position p is slice p + 1, because the blank starts at
// slice 2. For {5, 1, 9, 1}, slices 3 and 4 are left out, leaving 5 and 1: mean 3, s.d. sqrt(8).
// For {1, 2, 3, 4}, slices 2 and 5 are left out: mean 2.5, s.d. sqrt(0.5). A zero s.d. is guarded
// to 0.0001.
TEST(BlankCorrection, WithoutMinimumAndMaximumBlankValues) {
    struct Case {
        double blank[4];
        int minSlice, maxSlice;
        double mean, sd;
    } cases[] = {
        {{5, 1, 9, 1}, 2, 3, 3, std::sqrt(8.0)},
        {{7, 7, 7, 7}, 1, 1, 7, 0.0001},  // one slice is both and the only one left out
        {{1, 2, 3, 4}, 1, 4, 2.5, std::sqrt(0.5)},
    };
    for (const Case& c : cases) {
        ReductionFixture f;
        f.analysis(30, 15);
        f.s.setMinMaxBL = 1;
        for (int j = 0; j < 4; ++j) f.s.rawSignal(2 + j, 6) = c.blank[j];
        f.select(2, 5, 20, 29);
        reduction::blankCorrectNoRejection(f.s, f.s, f.s, f.s);
        EXPECT_EQ(f.s.minSlice(6), c.minSlice + 1);
        EXPECT_EQ(f.s.maxSlice(6), c.maxSlice + 1);
        EXPECT_DOUBLE_EQ(f.s.blkMean(6), c.mean);
        EXPECT_DOUBLE_EQ(f.s.blkSD(6), c.sd);
    }
}

TEST(BlankCorrection, ZeroGuardsOfBlankAndCorrectedValues) {
    ReductionFixture f;
    f.analysis(30, 15);  // blanks of 0
    f.select(2, 5, 20, 29);
    reduction::blankCorrectNoRejection(f.s, f.s, f.s, f.s);
    // An all-zero blank gives a mean guarded to 0.0001. A blank slice then corrects to -0.0001,
    // which is not 0 and is therefore left unguarded.
    EXPECT_DOUBLE_EQ(f.s.blkMean(6), 0.0001);
    EXPECT_DOUBLE_EQ(f.s.cpsBlk(3, 6), -0.0001);  // not 0, so no guard

    f.s.rawSignal(21, 6) = 0.0001;  // equal to the blank mean
    reduction::blankCorrectNoRejection(f.s, f.s, f.s, f.s);
    // A corrected value of exactly 0 is replaced by 0.00001.
    EXPECT_DOUBLE_EQ(f.s.cpsBlk(21, 6), 0.00001);
}

TEST(BlankCorrection, SignalStatisticsAndTheLastColumnsRaisedError) {
    ReductionFixture f;
    f.analysis(30, 15, 10);
    const double sig206[] = {5000, 5100, 4900, 5300};
    for (int j = 0; j < 4; ++j) {
        f.s.rawSignal(20 + j, 6) = 10 + sig206[j];
        f.s.rawSignal(20 + j, 7) = 10 + sig206[j] / 100;
    }
    f.select(2, 5, 20, 23);
    reduction::blankCorrectNoRejection(f.s, f.s, f.s, f.s);

    // Mean 5075, sum of squares 87500, s.d. sqrt(87500 / 3), about 170.8. The RSE is the standard
    // error over 4 slices, sd / 2, in per cent of the mean.
    const double mean = (5000 + 5100 + 4900 + 5300) / 4.0;
    double q = 0;
    for (double v : sig206) q += (v - mean) * (v - mean);
    const double sd = std::sqrt(q / 3);
    const double rse = 100 * (sd / 2) / mean;
    EXPECT_DOUBLE_EQ(f.s.sigMean(6), mean);
    EXPECT_DOUBLE_EQ(f.s.sigSD(6), sd);
    EXPECT_DOUBLE_EQ(f.s.sigRSE(6), rse);
    // Column 7 has the same relative scatter as 206Pb, since its values are 206Pb's divided by
    // 100, yet it is expected to be 1.01 times as large.
    EXPECT_NEAR(f.s.sigRSE(7), 1.01 * rse, 1e-12);  // the last analyte column only
    EXPECT_DOUBLE_EQ(f.s.sigSD(1), 0.0001);         // constant signal: RSE 0, SD guarded
    EXPECT_DOUBLE_EQ(f.s.sigRSE(1), 0);
    EXPECT_DOUBLE_EQ(f.s.sigMeanUncorr(6), mean);
    EXPECT_DOUBLE_EQ(f.s.cps206Uncorr(21), 5100);
    // These expectations imply fixture signals of 100000 in column 1 and 250 in column 5.
    EXPECT_DOUBLE_EQ(f.s.sliceRatio(21, 1), 5100 / 100000.0);
    EXPECT_DOUBLE_EQ(f.s.sliceRatio(21, 5), 250 / 5100.0);
}

TEST(BlankCorrection, ACalculatedUraniumIsotopeFollowsTheMeasuredOne) {
    ReductionFixture f;
    f.analysis(30, 15);
    f.s.set235_Calc = 1;
    f.select(2, 5, 20, 29);
    reduction::blankCorrectNoRejection(f.s, f.s, f.s, f.s);
    // With set235_Calc, column 2 becomes column 1 divided by 137.88, but only from the blank end,
    // slice 5, onward.
    EXPECT_DOUBLE_EQ(f.s.cpsBlk(5, 2), f.s.cpsBlk(5, 1) / 137.88);
    EXPECT_DOUBLE_EQ(f.s.cpsBlk(20, 2), f.s.cpsBlk(20, 1) / 137.88);
    EXPECT_DOUBLE_EQ(f.s.cpsBlk(4, 2), -0.0001) << "slices before the blank end are left alone";
}

TEST(BlankCorrection, ASignalPastTheLastSliceIsCut) {
    ReductionFixture f;
    f.analysis(30, 15);
    f.select(2, 5, 20, 40);
    reduction::blankCorrectNoRejection(f.s, f.s, f.s, f.s);
    // Signal 20 to 40 is cut at the last slice, 30, giving 20 to 30, which is 11 slices.
    EXPECT_EQ(f.s.sigEnd.toDouble(), 30);
    EXPECT_EQ(f.s.nSigSlices.toDouble(), 11);
}

TEST(BlankCorrection, RatioSlotsNeedTheirAnalytes) {
    ReductionFixture f;
    f.analysis(30, 15, 10);
    f.s.idxTh232 = 0;
    // User ratio 1 is 206Pb/204Pb, user ratio 2 206Pb/238U with a 238U signal below its blank.
    f.s.ratioAnalyteIndex(0) = 6;
    f.s.ratioAnalyteIndex(1) = 7;
    f.s.ratioAnalyteIndex(2) = 6;
    f.s.ratioAnalyteIndex(3) = 3;
    for (int i = 15; i <= 30; ++i) f.s.rawSignal(i, 3) = 5;
    // The value -1 marks slots that must stay untouched. Slot 3 stays untouched because idxTh232
    // is 0, and slot 7 because column 3 lies below its blank. Slot 6 gets 5000 / 20 = 250.
    for (int k : {3, 4, 7}) f.s.sliceRatio(21, k) = -1;
    f.select(2, 5, 20, 29);
    reduction::blankCorrectNoRejection(f.s, f.s, f.s, f.s);
    EXPECT_DOUBLE_EQ(f.s.sliceRatio(21, 1), 0.05);
    EXPECT_DOUBLE_EQ(f.s.sliceRatio(21, 3), -1);
    EXPECT_DOUBLE_EQ(f.s.sliceRatio(21, 4), -1);
    EXPECT_DOUBLE_EQ(f.s.sliceRatio(21, 6), 250);
    EXPECT_DOUBLE_EQ(f.s.sliceRatio(21, 7), -1);
}

TEST(BlankCorrection, AFailureIsReportedAndTheRunGoesOn) {
    ReductionFixture f;
    f.analysis(30, 15);
    f.select(2, 5, 30, 35);  // cut to a single slice, whose scatter divides by zero
    reduction::runStep(reduction::Step::blankCorrection, f.s, f.view());
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text,
              "Error occurred at the calculation of blank corrected cps values (A_1a).");
    EXPECT_EQ(f.fake.messages[0].title, "Zelkor");
}

// corrStage 2 keeps the preset 123, so corrected count rates from an earlier pass survive.
TEST(BlankCorrection, CorrectedCountRatesAreNotRecomputed) {
    ReductionFixture f;
    f.analysis(30, 15);
    f.select(2, 5, 20, 29);
    f.s.corrStage = 2;
    f.s.cpsBlk(20, 6) = 123;
    reduction::blankCorrectNoRejection(f.s, f.s, f.s, f.s);
    EXPECT_EQ(f.s.cpsBlk(20, 6), 123);
}

}  // namespace zelkor::test
