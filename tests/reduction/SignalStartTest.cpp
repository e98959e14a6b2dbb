#include <gtest/gtest.h>

#include <cmath>

#include "reduction/ReductionSteps.h"
#include "support/TimeSelectionFixture.h"

namespace zelkor::test {

using zelkor::timeselect::frm2_UP;

namespace {

// The 238U raw count rates of a 20-slice analysis: `high` slices at 2000, all others at 0.
void uranium(ReductionFixture& f, std::initializer_list<int> high, double equalAt = 0) {
    for (int i = 1; i <= f.s.nSlices; ++i) f.s.rawSignal(i, 1) = 0;
    for (int i : high) f.s.rawSignal(i, 1) = 2000;
    if (equalAt > 0) f.s.rawSignal(static_cast<int>(equalAt), 1) = 1000;
}

// Pre-defined blank 2 to 10 and a signal of 20 slices starting 3 slices after "Signal ON".
void relativeWindow(ReductionFixture& f) {
    f.s.setPreSelSec = 0;
    f.s.setPreSelAbs = 1;
    f.s.setPreSelB1 = 2;
    f.s.setPreSelB2 = 10;
    f.s.setPreSelD = 3;
    f.s.setPreSelL = 20;
}

}  // namespace

TEST(SignalStart, TheSliceBeforeTheFirstRunAboveTheThreshold) {
    ReductionFixture f;
    f.analysis(40, 15);
    reduction::runStep(reduction::Step::signalStart, f.s, f.view());
    EXPECT_EQ(f.s.beamStart, 14);
    EXPECT_TRUE(f.fake.messages.empty());
}

TEST(SignalStart, RunsMustExceedTheThresholdAndEndBeforeTheLastSlice) {
    struct Case {
        std::initializer_list<int> high;
        int equalAt;
        int beamStart;
    } cases[] = {
        {{15, 16, 18, 19, 20},
         17,
         0},  // equal to the threshold breaks the run; 18-20 ends at the last slice
        {{15, 16, 18, 19}, 17, 0},
        {{17, 18, 19}, 0, 16},           // the last run that can be found
        {{12, 13, 15, 16, 17}, 14, 14},  // starts again after the equal slice
    };
    for (const Case& c : cases) {
        ReductionFixture f;
        f.analysis(20);
        uranium(f, c.high, c.equalAt);
        reduction::runStep(reduction::Step::signalStart, f.s, f.view());
        EXPECT_EQ(f.s.beamStart, c.beamStart);
        EXPECT_TRUE(f.fake.messages.empty());
    }
}

TEST(SignalStart, AStartBeyondTheLastCandidateSearchesNothing) {
    ReductionFixture f;
    f.analysis(20, 5);
    f.s.setSig4 = 17;
    reduction::runStep(reduction::Step::signalStart, f.s, f.view());
    EXPECT_EQ(f.s.beamStart, 0);
    EXPECT_TRUE(f.fake.messages.empty());
}

TEST(SignalStart, AMissingTestAnalyteIsReported) {
    ReductionFixture f;
    f.analysis(40, 15);
    f.s.setSig1 = "Zr90";
    reduction::runStep(reduction::Step::signalStart, f.s, f.view());
    EXPECT_EQ(f.s.beamStart, 1);
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text,
              "Error occurred at the automatic detection of signal start.\r\rThe tested analyte  "
              "(Zr90)  is not present in the sample file.\r\rSelect another analyte for testing "
              "the signal criterion in the Default window.\r\r\rThe signal start can be set "
              "manually by clicking on the label 'Signal ON'.");
    EXPECT_EQ(f.fake.messages[0].title, "Zelkor");
}

// A file without 238U has it computed from 235U; the search does not test a computed signal, and
// says that the count rates were computed and from what, instead of only that 238U is absent.
TEST(SignalStart, AComputedUraniumTestAnalyteIsNamedAsComputed) {
    ReductionFixture f;
    f.analysis(40, 15);
    f.s.dispIso(1) = 0;
    f.s.calcU238 = 0;
    f.s.set235_Calc = 2;
    reduction::runStep(reduction::Step::signalStart, f.s, f.view());
    EXPECT_EQ(f.s.beamStart, 1);
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_NE(f.fake.messages[0].text.find(
                  "(238U)  is not present in the sample file. Its count rates were computed from "
                  "those of 235U with the 238U/235U ratio of the defaults (137.88), and the signal "
                  "start is not searched on a computed signal.\r\r"),
              std::string::npos)
        << f.fake.messages[0].text;
}

TEST(SignalStart, AThresholdBelowTheBlankIsReported) {
    ReductionFixture f;
    f.analysis(40, 15);
    f.s.blkMean(1) = 1200.7;
    reduction::runStep(reduction::Step::signalStart, f.s, f.view());
    EXPECT_EQ(f.s.beamStart, 1);
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text,
              "Error occurred at the automatic detection of signal start.\r\rThe threshold value "
              "of the tested analyte is less than the blank.\r\r238U  Blank:  1200  Threshold:  "
              "1000\r\rIncrease the threshold value in the Default Window or select another "
              "analyte.");
}

TEST(PreDefinedSelection, SecondsBecomeTheFirstSliceBeyondThem) {
    ReductionFixture f;
    f.analysis(60, 15);
    f.s.hasTime = 1;
    for (int i = 1; i <= 60; ++i) f.s.sliceTime(i) = (i - 1) * 0.5;
    f.s.setPreSelSec = 1;
    f.s.setPreSelAbs = 0;
    f.s.setPreSelB1 = 2;
    f.s.setPreSelB2 = 12;
    f.s.setPreSel1 = 15;
    f.s.setPreSel2 = 99;  // past the last slice time: the end of the file
    ResultPanel& panel = f.panel();
    reduction::applyPreDefinedSelection(f.s, f.view());
    EXPECT_EQ(f.s.blkStart.toDouble(), 6);
    EXPECT_EQ(f.s.blkEnd.toDouble(), 26);
    EXPECT_EQ(f.s.nBlkSlices.toDouble(), 21);
    EXPECT_EQ(std::string(panel.lblBLKtolig.Caption), " 21 ");
    EXPECT_EQ(f.s.sigStart.toDouble(), 32);
    EXPECT_EQ(f.s.sigEnd.toDouble(), 60);
    EXPECT_EQ(std::string(panel.lblSecBL1.Caption), " 2.5 ");
    EXPECT_EQ(std::string(panel.lblSecBL2.Caption), " 12.5 ");
    EXPECT_EQ(std::string(panel.lblSec1.Caption), " 15.5 ");
    EXPECT_DOUBLE_EQ(f.s.blkStartX, panel.pict1.Width * 6 / 60.0);
}

// Slices written more finely than their times (0.05 s slices with one decimal): equal times are
// read, and a selection in seconds is applied with a word on which slice each bound took.
TEST(PreDefinedSelection, RepeatedTimesAreAppliedAndNamed) {
    ReductionFixture f;
    f.analysis(60, 30);
    f.s.hasTime = 1;
    for (int i = 1; i <= 60; ++i) f.s.sliceTime(i) = std::floor(i / 2.0) / 10.0;  // 0, 0.1, 0.1 ...
    f.s.setPreSelSec = 1;
    f.s.setPreSelAbs = 0;
    f.s.setPreSelB1 = 0.2;
    f.s.setPreSelB2 = 1;
    f.s.setPreSel1 = 1.5;
    f.s.setPreSel2 = 2.5;
    EXPECT_TRUE(reduction::applyPreDefinedSelection(f.s, f.view()));
    EXPECT_EQ(f.s.blkStart.toDouble(), 6);  // the first slice at 0.3 s
    EXPECT_EQ(f.s.blkEnd.toDouble(), 22);
    EXPECT_EQ(f.s.sigEnd.toDouble(), 52);
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text,
              "The pre-defined selection in seconds was applied, but the slice times of this file "
              "repeat (slices 4 to 5 are all written at 0.2 s): the times are written more "
              "coarsely than the slices follow each other, so a time does not name one slice. "
              "Each bound was set to the first slice whose time lies beyond it: blank from 0.2 s: "
              "slice 6; blank until 1 s: slice 22; signal from 1.5 s: slice 32; signal until "
              "2.5 s: slice 52.\r\rCheck the selection on the plot, or give the pre-defined "
              "selection in time slices in the Default window.");
}

// Values in seconds taken as slice numbers would select other slices than they say: a file without
// slice times gets no pre-defined selection, and says why.
TEST(PreDefinedSelection, SecondsWithoutSliceTimesAreNotApplied) {
    ReductionFixture f;
    f.analysis(60, 15);
    f.s.hasTime = 0;
    f.s.setPreSelSec = 1;
    f.s.setPreSelAbs = 0;
    f.s.setPreSelB1 = 2;
    f.s.setPreSelB2 = 12;
    f.s.setPreSel1 = 15;
    f.s.setPreSel2 = 40;
    f.s.blkStart = 3;
    f.s.blkEnd = 9;
    f.s.sigStart = 20;
    f.s.sigEnd = 30;
    EXPECT_FALSE(reduction::applyPreDefinedSelection(f.s, f.view()));
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_NE(f.fake.messages[0].text.find("given in seconds, but this file has no slice times"),
              std::string::npos);
    EXPECT_EQ(f.s.blkStart.toDouble(), 3);
    EXPECT_EQ(f.s.blkEnd.toDouble(), 9);
    EXPECT_EQ(f.s.sigStart.toDouble(), 20);
    EXPECT_EQ(f.s.sigEnd.toDouble(), 30);
}

TEST(PreDefinedSelection, TheSignalCanFollowSignalOn) {
    for (bool found : {true, false}) {
        ReductionFixture f;
        f.analysis(60, 15);
        if (!found) f.s.setSig1 = "Zr90";
        relativeWindow(f);
        ResultPanel& panel = f.panel();
        reduction::applyPreDefinedSelection(f.s, f.view());
        const int start = found ? 14 : 1;
        EXPECT_EQ(f.s.sigStart.toDouble(), start + 3);
        EXPECT_EQ(f.s.sigEnd.toDouble(), start + 23);
        EXPECT_EQ(f.s.nSigSlices.toDouble(), 21);
        EXPECT_EQ(std::string(panel.lblUpp.Caption), std::to_string(start + 23));
        EXPECT_FLOAT_EQ(panel.lblUpp.Left,
                        panel.pict1.Left + panel.pict1.Width * (start + 23) / 60.0f);
    }
}

TEST(PreDefinedSelection, TheSearchTestsTheBlankOfThisFile) {
    struct Case {
        double blank;  // raw 238U of this file's blank slices
        int beamStart;
        std::string message;
    } cases[] = {
        {50, 14, ""},
        {1500.5, 1,
         "Error occurred at the automatic detection of signal start.\r\rThe threshold value of "
         "the tested analyte is less than the blank.\r\r238U  Blank:  1500  Threshold:  "
         "1000\r\rIncrease the threshold value in the Default Window or select another "
         "analyte."},
    };
    for (const Case& c : cases) {
        ReductionFixture f;
        f.analysis(60, 15);
        for (int i = 1; i < 15; ++i) f.s.rawSignal(i, 1) = c.blank;
        f.s.blkMean(1) = 7000;  // left by the file reduced before
        relativeWindow(f);
        reduction::applyPreDefinedSelection(f.s, f.view());
        EXPECT_EQ(f.s.beamStart, c.beamStart) << c.blank;
        if (c.message.empty()) {
            EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
        } else {
            ASSERT_EQ(f.fake.messages.size(), 1u);
            EXPECT_EQ(f.fake.messages[0].text, c.message);
        }
    }
}

// A laser that fires inside the pre-defined blank: the blank is what must move, and the
// message says so and where the signal starts.
TEST(PreDefinedSelection, ABlankHoldingTheSignalIsReportedAsSuch) {
    ReductionFixture f;
    f.analysis(60, 15);
    relativeWindow(f);
    f.s.setPreSelB2 = 30;
    reduction::applyPreDefinedSelection(f.s, f.view());
    EXPECT_EQ(f.s.beamStart, 1);
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text,
              "Error occurred at the automatic detection of signal start.\r\rThe blank interval "
              "(slices 2 to 30) holds the ablation signal: the blank of 238U (55172) exceeds the "
              "threshold (1000).\r\rThe signal of 238U starts after slice 14. Set the blank "
              "interval before the signal starts: by SHIFT + LEFT and SHIFT + RIGHT clicks, or for "
              "every file in the pre-defined selection of the Default Window.");
}

// The overlap of signal and blank is said once for a selection; clicks and options that leave
// it as it is stay silent, a changed selection that still overlaps is said again.
TEST(PreDefinedSelection, AnOverlapIsReportedOncePerSelection) {
    TimeSelectionFixture f;
    f.analysis(60, 15, 10);
    f.s.blkStart = 2;
    f.s.blkEnd = 10;
    f.s.nBlkSlices = 9;
    f.s.sigStart = 4;
    f.s.sigEnd = 24;
    f.s.nSigSlices = 21;
    frm2_UP& up = f.up();
    up.A__ACTION_director();
    up.A__ACTION_director();
    EXPECT_EQ(f.fake.messages.size(), 1u);
    f.s.sigEnd = 30;
    f.s.nSigSlices = 27;
    up.A__ACTION_director();
    up.A__ACTION_director();
    EXPECT_EQ(f.fake.messages.size(), 2u);
}

TEST(PreDefinedSelection, ASignalOnTopOfTheBlankIsNotReduced) {
    // The search fails, so the window relative to "Signal ON" starts at slice 1 + 3, inside the
    // blank 2 to 10: the reduction refuses it with a message and computes nothing.
    TimeSelectionFixture f;
    f.analysis(60, 15, 10);
    f.s.setSig1 = "Zr90";
    relativeWindow(f);
    frm2_UP& up = f.up();
    up.Apply_Pre_Sel();
    ASSERT_EQ(f.s.beamStart, 1);
    f.fake.messages.clear();
    up.A__ACTION_director();
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text,
              "The selected time interval overlaps the blank interval. Select the interval "
              "outside the blank interval by left and right mouse clicks, please.");
    EXPECT_EQ(f.s.sigMean(6), 0) << "nothing is computed";
    EXPECT_EQ(f.s.meanRej(1), 0);
}

}  // namespace zelkor::test
