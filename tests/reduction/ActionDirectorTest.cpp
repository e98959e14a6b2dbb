/*
 * Tests of the reduction run as the action director drives it: each test builds a fixture
 * analysis, selects blank and signal slice ranges, and then either calls A__ACTION_director on the
 * time-selection form or calls reduction::reduce directly. Checks read the Store fields and the
 * messages the fake platform collected. The director validates the selection before anything is
 * computed and reports at most one message. Within reduce, the outlier setting, a preset beamStart
 * and corrStage decide which steps run again. The fixture's 206Pb signal slices lie 5000 above a
 * blank of 10.
 */
#include <gtest/gtest.h>

#include <vector>

#include "reduction/ReductionSteps.h"
#include "support/TimeSelectionFixture.h"

namespace zelkor::test {

using zelkor::timeselect::frm2_UP;

namespace {

// Expected message texts, compared whole. The threshold of 4 is counted in inclusive slices, so a
// range of 10 to 13 passes and 10 to 12 fails.
const std::string blankTooShort =
    "The selected blank interval is too short (< 4). Select longer blank interval by SHIFT + left "
    "and right mouse clicks, please.";
const std::string signalTooShort =
    "The selected time interval is too short (<4). Select longer interval by left and right mouse "
    "clicks, please.";
const std::string signalOnBlank =
    "The selected time interval overlaps the blank interval. Select the interval outside the "
    "blank interval by left and right mouse clicks, please.";

}  // namespace

// b0 to b1 is the blank range and s0 to s1 the signal range, both inclusive. An empty message
// means the pipeline must run. 13 to 23 shares slice 13 with the blank, and 10 to 30 contains the
// whole signal. Signal 10 to 20 shares slice 20 with blank 20 to 23.
TEST(ActionDirector, IntervalsOfAtLeastFourSlicesRunThePipeline) {
    struct Case {
        int b0, b1, s0, s1;
        std::string message;
    } cases[] = {
        {10, 13, 20, 23, ""},
        {10, 12, 20, 23, blankTooShort},
        {10, 13, 20, 22, signalTooShort},
        {10, 12, 20, 22, blankTooShort},  // the blank test comes first
        {10, 13, 13, 23, signalOnBlank},
        {10, 30, 20, 23, signalOnBlank},
        {20, 23, 10, 20, signalOnBlank},
        {10, 13, 14, 23, ""},  // next to each other
    };
    for (const Case& c : cases) {
        TimeSelectionFixture f;
        f.analysis(40, 15, 10);
        f.select(c.b0, c.b1, c.s0, c.s1);
        f.up().A__ACTION_director();
        // reductionDone is expected to be set even when the selection is refused.
        EXPECT_TRUE(f.s.reductionDone);
        if (c.message.empty()) {
            EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
            EXPECT_GT(f.s.sigMean(6), 0);
            // When the pipeline runs, the beam start search settles on slice 14 for this fixture
            // in every passing case.
            EXPECT_EQ(f.s.beamStart, 14);
        } else {
            ASSERT_EQ(f.fake.messages.size(), 1u);
            EXPECT_EQ(f.fake.messages[0].text, c.message);
            EXPECT_EQ(f.fake.messages[0].title, "");
            EXPECT_EQ(f.fake.messages[0].icon, platform::Icon::Exclamation);
            // A refused selection leaves the 206Pb signal mean at its initial 0.
            EXPECT_EQ(f.s.sigMean(6), 0) << "nothing is computed";
        }
    }
}

// Blanking the blank slice count, zeroing it, or blanking the blank end each stops the run
// silently, with no message.
TEST(ActionDirector, AnIncompleteSelectionComputesNothingAndSaysNothing) {
    for (int variant = 0; variant < 3; ++variant) {
        TimeSelectionFixture f;
        f.analysis(40, 15, 10);
        f.select(10, 13, 20, 23);
        if (variant == 0) f.s.nBlkSlices = std::string();
        if (variant == 1) f.s.nBlkSlices = 0;
        if (variant == 2) f.s.blkEnd = std::string();
        f.up().A__ACTION_director();
        EXPECT_TRUE(f.s.reductionDone);
        EXPECT_TRUE(f.fake.messages.empty());
        EXPECT_EQ(f.s.sigMean(6), 0);
    }
}

// setOL_method 0 is the one-step test, 1 the Grubbs test and 2 neither. nOutliers is not checked
// for Grubbs, because only the one-step threshold is set here.
TEST(ActionDirector, TheOutlierTestFollowsTheSetting) {
    for (int method : {0, 1, 2}) {
        ReductionFixture f;
        f.analysis(40, 15, 10);
        f.select(10, 13, 20, 23);
        f.s.setOL_method = method;
        // -7 is a sentinel: it changes only if the Grubbs test ran.
        f.s.grubbsMaxIter = -7;  // written only by the Grubbs test
        // Spread 206Pb over the signal and let the one-step test flag nearly everything.
        for (int i = 20; i <= 23; ++i) f.s.rawSignal(i, 6) += 100 * i;
        // A threshold of 0.01 s.d. makes the one-step test flag almost every spread-out slice.
        f.panel().txtSD.Text = "0.01";
        reduction::reduce(f.s, f.view());
        if (method != 1) EXPECT_EQ(f.s.nOutliers > 0, method == 0) << method;
        EXPECT_EQ(f.s.grubbsMaxIter != -7, method == 1) << method;
    }
}

TEST(ActionDirector, WithoutAnOutlierTestEverySignalSliceIsUsed) {
    ReductionFixture f;
    f.analysis(40, 15, 10);
    f.select(10, 13, 20, 23);
    // An earlier run with the one-step test at 1 s.d. rejects a slice whose 206Pb stands out.
    f.s.rawSignal(21, 6) = 9000;
    f.panel().txtSD.Text = "1";
    reduction::reduce(f.s, f.view());
    // With a 1 s.d. threshold, slice 21 at 9000 is rejected, so 3 of the 4 signal slices 20 to 23
    // remain.
    ASSERT_GT(f.s.rejFlag(21), 0);
    ASSERT_EQ(f.s.nSigAccepted, 3);

    // Then no test is chosen: the old rejection goes with the old marks.
    f.s.setOL_method = 2;
    // The first reduce leaves corrStage at 2, where corrected count rates are kept (see
    // CorrectedCountRatesSurviveLaterRuns). Resetting it to 1 makes the rerun recompute them.
    f.s.corrStage = 1;
    reduction::reduce(f.s, f.view());
    EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
    EXPECT_EQ(f.s.nSigAccepted, 4);
    EXPECT_EQ(f.s.nOutliers, 0);
    for (int i = 20; i <= 23; ++i) {
        EXPECT_EQ(f.s.rejFlag(i), 0) << i;
        EXPECT_EQ(f.s.grubbsFlag(i), 0) << i;
    }
    // Three slices at 5010 - 10 = 5000 and slice 21 at 9000 - 10 = 8990 give (15000 + 8990) / 4 =
    // 5997.5.
    const double mean206 = (3 * 5000 + 8990) / 4.0;  // blank 10
    EXPECT_DOUBLE_EQ(f.s.sigMean(6), mean206) << "the slice counts again";
}

TEST(ActionDirector, AKnownSignalStartIsNotSearchedAgain) {
    ReductionFixture f;
    f.analysis(40, 15, 10);
    f.select(10, 13, 20, 23);
    // A nonzero beamStart must be taken as given. The Zr90 signal setting would produce a message
    // if a search ran, so an empty message list shows that it did not.
    f.s.beamStart = 5;
    f.s.setSig1 = "Zr90";  // a search would complain about it
    reduction::reduce(f.s, f.view());
    EXPECT_TRUE(f.fake.messages.empty());
    EXPECT_EQ(f.s.beamStart, 5);
}

// In sequence mode, phase 3 enables both save buttons, Open Next and the new-line button. Phases 1
// and 2 enable everything except the new-line button. A false or blank seqMode enables nothing.
TEST(ActionDirector, SequentialProcessingOffersTheSaveButtons) {
    struct Case {
        Value seqMode;
        int phase;
        bool saveEnabled, newLineEnabled;
    } cases[] = {
        {true, 3, true, true},    {true, 1, true, false},           {true, 2, true, false},
        {false, 3, false, false}, {std::string(), 3, false, false},
    };
    for (const Case& c : cases) {
        TimeSelectionFixture f;
        f.analysis(40, 15, 10);
        f.select(10, 13, 20, 23);
        f.s.seqMode = c.seqMode;
        f.s.mstPhase = c.phase;
        // A master loaded, its first row on screen: with none, nothing is offered to be saved.
        f.s.nFiles = 1;
        f.s.mstName = "seq.mst";
        f.s.curRow = 1;
        frm2_UP& up = f.up();
        // The buttons are disabled first, so that any enabled state observed afterwards comes from
        // the director.
        for (int i = 0; i <= 2; ++i) up.cmdTarolEs(i).Enabled = false;
        up.cmdOpenNext.Enabled = false;
        up.A__ACTION_director();
        EXPECT_EQ(bool(up.cmdTarolEs(0).Enabled), c.saveEnabled);
        EXPECT_EQ(bool(up.cmdTarolEs(1).Enabled), c.saveEnabled);
        EXPECT_EQ(bool(up.cmdOpenNext.Enabled), c.saveEnabled);
        EXPECT_EQ(bool(up.cmdTarolEs(2).Enabled), c.newLineEnabled);
    }
}

// After the first run, corrStage 2 with 50 added to every raw 206Pb slice must leave the blank
// mean at 10 and the corrected rate of slice 20 at 5000. The corrected count rates are kept, not
// recomputed.
TEST(ActionDirector, CorrectedCountRatesSurviveLaterRuns) {
    ReductionFixture f;
    f.analysis(40, 15, 10);
    f.select(10, 13, 20, 23);
    reduction::reduce(f.s, f.view());
    ASSERT_DOUBLE_EQ(f.s.blkMean(6), 10);

    f.s.corrStage = 2;
    for (int i = 1; i <= 40; ++i) f.s.rawSignal(i, 6) += 50;
    reduction::reduce(f.s, f.view());
    EXPECT_DOUBLE_EQ(f.s.blkMean(6), 10);
    EXPECT_DOUBLE_EQ(f.s.cpsBlk(20, 6), 5000);
}

}  // namespace zelkor::test

namespace zelkor::test {

// Column 5 is set to 260 + i, so the blank-corrected 207Pb is 250 + i, and each valid ratio is
// (250 + i) / 725.
TEST(ActionDirector, SlicesWithoutADenominatorGiveNoRatio) {
    // A glass with low-count 235U: in slices 22 and 27 its blank-corrected count rate is below 0
    // and in slice 31 exactly 0. Those slices give no 207Pb/235U ratio: the averages, the median
    // and the line of that slot rest on the other 17 slices.
    ReductionFixture f;
    f.analysis(40, 15, 10);
    // Signal 20 to 39 holds 20 slices. Slices 22, 27 and 31 drop out, leaving 17.
    f.select(2, 12, 20, 39);
    f.s.setOL_method = 2;
    for (int i = 15; i <= 40; ++i) f.s.rawSignal(i, 5) = 10 + 250 + i;
    // Raw 5 and raw 10 against the blank of 10 give corrected 235U values of -5 and 0.
    f.s.rawSignal(22, 2) = 5;
    f.s.rawSignal(27, 2) = 5;
    f.s.rawSignal(31, 2) = 10;
    reduction::reduce(f.s, f.view());
    EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();

    std::vector<double> y;
    for (int i = 20; i <= 39; ++i) {
        const bool none = i == 22 || i == 27 || i == 31;
        EXPECT_EQ(f.s.noRatio(i, 2), none ? 1 : 0) << i;
        if (none) continue;
        y.push_back((250.0 + i) / 725);
    }
    double mean = 0;
    for (double v : y) mean += v / y.size();
    EXPECT_NEAR(f.s.amorMean(2), mean, 1e-12);
    EXPECT_NEAR(f.s.meanRej(2), mean, 1e-12);
    // The 17 values ascend with i, so the median is y[8], the ninth.
    EXPECT_NEAR(f.s.medorVal(2), y[8], 1e-12) << "the middle of 17";
    EXPECT_NEAR(f.s.regSlope(2), 1 / 725.0, 1e-12);
    // The fitted line has slope 1/725 per slice. Its reported value is the ratio at slice 20, (250
    // + 20) / 725. An exact line leaves a standard error of 0.
    EXPECT_NEAR(f.s.tzeroVal(2), 270 / 725.0, 1e-12);
    EXPECT_NEAR(f.s.regSE(2), 0, 1e-12);

    // Running the ratio step alone fills tmpArr with the count of valid slices per slot: 17 for
    // the 207Pb/235U slot and all 20 for slot 1.
    reduction::runStep(reduction::Step::ratios, f.s, f.view());
    EXPECT_EQ(f.s.tmpArr(2), 17) << "the count of valid slices";
    EXPECT_EQ(f.s.tmpArr(1), 20);
}

}  // namespace zelkor::test
