#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "reduction/FractionationCorrection.h"
#include "reduction/ReductionSteps.h"
#include "reduction/ResultsStep.h"
#include "support/TimeSelectionFixture.h"

namespace zelkor::test {

namespace {

const std::string failureA9a =
    "Error occurred while calculating the ages (with rejection) /A-9a. Probably there are too much "
    "extreme numbers in the selected range -- try to select another range, please.";

// The usual analysis with a 202Hg column (8) whose 204Hg share is 10 of the 20 cps at mass 204,
// with or without the window.
template <class Fixture>
void withMercury(Fixture& f, int n = 40) {
    f.analysis(n, 15, 10);
    f.s.nAnalytes = 8;
    f.s.analyteName(8) = "Hg202";
    f.s.dispIso(8) = 8;
    for (int i = 1; i <= n; ++i) f.s.rawSignal(i, 8) = 10 + (i >= 15 ? 43.5 : 0);
    f.s.idxHg202 = 8;
    f.s.idxHgRef = 8;
    f.s.massHgRef = 202;
    f.s.Hg2_4 = 4.35;
    f.s.setHg_corr = 1;
    f.s.setComm_Pb = 1;
    f.s.commPbOn = 1;
    f.s.Pb6_4 = 18.7;
    f.s.Pb7_4 = 15.6;
    f.s.Pb8_4 = 38.6;
    f.s.setHgSignalI = 0;
    f.select(2, 12, 20, n - 1);
    f.s.curRow = 1;
}

const int ffColumns[] = {38, 40, 42, 44};
const int ageSlots[] = {1, 2, 3, 5};

// A generated sample in the samples phase: 60 slices whose signals scatter by up to 1 %, a spike
// of 206Pb at slice 40 for the outlier test to reject, every ratio by RoMa, and the factors of
// its row.
template <class Fixture>
void spikedSample(Fixture& f, bool mercury) {
    if (mercury)
        withMercury(f, 60);
    else
        f.analysis(60, 15, 10), f.select(2, 12, 20, 59);
    std::mt19937 rng(7);
    for (int i = 15; i <= 60; ++i)
        for (int j = 1; j <= 6; ++j) {
            const double u = static_cast<double>(rng()) / rng.max() * 2 - 1;
            f.s.rawSignal(i, j) = 10 + (f.s.rawSignal(i, j) - 10) * (1 + 0.01 * u);
        }
    f.s.rawSignal(40, 6) *= 1.3;
    for (int k = 1; k <= 10; ++k) f.s.setUserAver(k) = 1;
    f.s.lambda238 = 1.55125e-10;
    f.s.lambda235 = 9.8485e-10;
    f.s.lambda232 = 4.9475e-11;
    f.s.setErr_times = 2;
    f.s.setAgeErr = 1;
    f.s.setDecOut = 2;
    f.s.set75_Ratio = 0;
    f.s.setTzerEr = 0;
    f.s.seqMode = true;
    f.s.mstPhase = 3;
    f.s.nFiles = 1;
    f.s.curRow = 1;
    const double ffs[] = {0.95, 0.97, 1.02, 1.01};
    for (int n = 0; n < 4; ++n) {
        f.s.mstMatrix(ffColumns[n], 1) = ffs[n];
        f.s.mstMatrix(ffColumns[n] + 1, 1) = 1.0;
    }
    f.s.corrStage = 1;
}

// Each corrected ratio before the common-lead correction is the adopted ratio that the row stores
// over the row's factor, its error that ratio's error with the factor's, its age the current one.
void expectCorrectedFromAdopted(const Store& s) {
    for (int n = 0; n < 4; ++n) {
        const int k = ageSlots[n];
        const double ff = s.mstMatrix(ffColumns[n], 1).number();
        const double adopted = s.adoptedValue(k).number();
        EXPECT_NEAR(s.ratioFc(k) * ff, adopted, 1e-12 * adopted) << k;
        EXPECT_NEAR(s.ratioFcErr(k), reduction::quadraturePct(0, s.adoptedErr(k).number(), 1.0),
                    1e-9)
            << k;
    }
    EXPECT_EQ(s.age68Out, s.age68CcOut);
    EXPECT_EQ(s.age75ErrOut, s.age75CcErrOut);
    EXPECT_EQ(s.age76Out, s.age76CcOut);
}

}  // namespace

TEST(AdoptedRatios, FollowTheAveragingMethodOfEachSlot) {
    auto s = std::make_unique<Store>();
    for (int k = 1; k <= 10; ++k) {
        s->romaVal(k) = 1;
        s->romaRSE(k) = 1.5;
        s->meanRej(k) = 2;
        s->rseRej(k) = 2.5;
        s->medorVal(k) = 3;
        s->medorRSE(k) = 3.5;
        s->tzeroVal(k) = 4;
        s->tzeroRSE(k) = 4.5;
        s->tzeroCIpct(k) = 4.75;
        s->tzeroT(k) = 2.5;  // the band's Student t
        s->adoptedValue(k) = std::string();
        s->adoptedErr(k) = "previous";
    }
    const double methods[] = {0, 1, 2, 3, 4, 4, 0, 7};
    for (int k = 1; k <= 7; ++k) s->setUserAver(k) = methods[k];
    s->setUserAver(5) = 4;
    s->setTzerEr = 1;
    reduction::adoptRatios(*s, *s);

    EXPECT_EQ(s->adoptedValue(1), Value(1.0));
    EXPECT_EQ(s->adoptedErr(1), Value(1.5));
    EXPECT_EQ(s->adoptedValue(2), Value(2.0));
    EXPECT_EQ(s->adoptedErr(2), Value(2.5));
    EXPECT_EQ(s->adoptedErr(3), Value(3.5));
    EXPECT_EQ(s->adoptedValue(4), Value(4.0));
    // The confidence band's half-width over its t: one sigma, as every other method's error.
    EXPECT_EQ(s->adoptedErr(4), Value(1.9));
    s->tzeroCIpct(4) = "n. c.";
    s->tzeroCIpct(5) = 0.0;
    reduction::adoptRatios(*s, *s);
    EXPECT_EQ(s->adoptedErr(4), Value("n. c."));
    EXPECT_EQ(s->adoptedErr(5), Value(0.0));
    EXPECT_EQ(s->adoptedValue(6), Value(std::string()));
    EXPECT_EQ(s->adoptedErr(7), Value("previous"));

    s->setTzerEr = 0;
    reduction::adoptRatios(*s, *s);
    EXPECT_EQ(s->adoptedErr(4), Value(4.5));
    s->setTzerEr = 2;
    s->adoptedErr(4) = "kept";
    reduction::adoptRatios(*s, *s);
    EXPECT_EQ(s->adoptedValue(4), Value(4.0));
    EXPECT_EQ(s->adoptedErr(4), Value("kept"));
}

TEST(ResultsStep, TooFewSignalSlicesChangeNothing) {
    ReductionFixture f;
    f.analysis(40, 15, 10);
    f.select(2, 12, 20, 21);
    f.s.setUserAver(1) = 1;
    f.s.romaVal(1) = 0.05;
    f.panel().lblRemark.Caption = "before";
    reduction::runStep(reduction::Step::results, f.s, f.view());
    EXPECT_EQ(f.panel().lblRemark.Caption(), "before");
    EXPECT_TRUE(f.s.adoptedValue(1).isBlank());
    EXPECT_EQ(f.s.corrStage, 1);
}

TEST(ResultsStep, FirstPassCorrectsMercuryAndCommonLeadAndRepeatsTheSteps) {
    ReductionFixture f;
    withMercury(f);
    f.s.mstMatrix(4, 1) = "rejected";
    reduction::reduce(f.s, f.view());

    EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
    EXPECT_EQ(f.s.corrStage, 2);
    EXPECT_EQ(f.panel().lblRemark.Caption(), "  rejected  ");
    // 204: 20 cps minus 43.5 / 4.35 of 204Hg; 206 loses 18.7 times that.
    EXPECT_NEAR(f.s.sigMean(7), 10, 1e-9);
    EXPECT_NEAR(f.s.sigMean(6), 5000 - 187, 1e-9);
    EXPECT_NEAR(f.s.comPb6Pct.number(), 3.74, 1e-9);
    // The repeated steps averaged the corrected slices: AMoR 206/238 of the corrected rates.
    EXPECT_NEAR(f.s.adoptedValue(1).number(), (5000 - 187) / 100000.0, 1e-12);
    EXPECT_EQ(f.panel().chkCommLead.Value(), 1);
    EXPECT_TRUE(f.panel().lblCoP7.Visible());
    EXPECT_EQ(f.panel().lblCoP7.Caption(), " Common 6, 7, 8:    4%     62%     26% ");
    EXPECT_EQ(f.panel().lblQUOXiso(7).Caption(), "204Pb");

    // A later run (a display option changed) does not correct again.
    reduction::reduce(f.s, f.view());
    EXPECT_NEAR(f.s.sigMean(6), 5000 - 187, 1e-9);
}

TEST(ResultsStep, RerunSearchesAnUnsetSignalStartAndRunsOnlyTheChosenOutlierTest) {
    for (int olMethod : {0, 2}) {
        ReductionFixture f;
        f.analysis(40, 15, 10);
        f.select(2, 12, 20, 39);
        f.s.beamStart = 7;  // set by hand: neither the driver nor its re-run searches
        reduction::reduce(f.s, f.view());
        EXPECT_EQ(f.s.beamStart, 7);

        f.s.corrStage = 1;
        f.s.beamStart = 0;
        f.s.setOL_method = olMethod;
        f.s.rejFlag(25) = 1;
        reduction::runStep(reduction::Step::results, f.s, f.view());

        EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
        EXPECT_EQ(f.s.corrStage, 2);
        EXPECT_EQ(f.s.beamStart, 14) << olMethod;  // the slice before the signal rises
        // The one-step test clears the flags of a flat signal, and so does choosing no test.
        EXPECT_EQ(f.s.rejFlag(25), 0) << olMethod;
    }
}

TEST(ResultsStep, AgesOnlyInTheSamplesPhase) {
    ReductionFixture f;
    withMercury(f);
    f.s.lambda238 = 1.55125e-10;
    f.s.lambda235 = 9.8485e-10;
    f.s.lambda232 = 4.9475e-11;
    f.s.age68 = 123;
    f.s.mstPhase = 2;
    reduction::reduce(f.s, f.view());
    EXPECT_EQ(f.s.age68, 123);
    EXPECT_EQ(f.s.ratioCc(1), 0);

    f.s.mstPhase = 3;
    f.s.corrStage = 1;
    f.s.mstMatrix(38, 1) = 1.0;
    reduction::reduce(f.s, f.view());
    EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
    EXPECT_NEAR(f.s.ratioFc(1), 0.05, 1e-12);  // before the common-lead correction
    EXPECT_NEAR(f.s.ratioCc(1), 0.04813, 1e-12);
    EXPECT_NEAR(f.s.age68, std::log(1.04813) / 1.55125e-10 / 1e6, 1e-9);
}

TEST(ResultsStep, AFailingSectionShowsOneMessageAndSkipsTheRerun) {
    ReductionFixture f;
    withMercury(f);
    f.s.mstPhase = 3;
    f.s.mstMatrix(44, 1) = 1.0;  // FF 7/6: the 207Pb/206Pb ratio has an age
    f.s.UU8_5 = 0;               // whose error divides by it
    reduction::reduce(f.s, f.view());

    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text, failureA9a);
    EXPECT_EQ(f.fake.messages[0].title, "Zelkor");
    EXPECT_EQ(f.s.corrStage, 1);
    EXPECT_DOUBLE_EQ(f.s.sigMean(6), 5000);
}

TEST(ResultsStep, FailedCorrectionIsReportedAndTheChainGoesOn) {
    ReductionFixture f;
    withMercury(f);
    f.s.Pb6_4 = 500;  // takes the whole 206 signal
    reduction::reduce(f.s, f.view());

    ASSERT_GE(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text,
              "Error occurred at the calculation of blank corrected cps values (A_1b).");
    EXPECT_EQ(f.fake.messages[0].title, "Zelkor");
    EXPECT_EQ(f.s.corrStage, 2);
}

// Both passes of the results step adopt the ratio of the means over the slices the outlier test
// accepted, so the corrected ratio taken on the first pass is the ratio stored beside it over its
// factor, whichever test rejected the spike, and also when the mercury correction takes the lead
// means back while the common-lead correction is withdrawn.
TEST(ResultsStep, CorrectedRatiosAreFormedFromTheAdoptedRatiosAfterTheRejection) {
    struct Case {
        int olMethod;
        bool mercury;
    } cases[] = {{0, false}, {1, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.olMethod << " " << c.mercury);
        ReductionFixture f;
        spikedSample(f, c.mercury);
        f.s.setOL_method = c.olMethod;
        f.s.commPbOn = 0;
        reduction::reduce(f.s, f.view());

        ASSERT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
        EXPECT_GE(f.s.rejFlag(40), 1);
        // The stored 206/238 is the ratio of the means over the accepted slices.
        double n6 = 0, n8 = 0;
        for (int i = 20; i <= 59; ++i)
            if (f.s.rejFlag(i) < 1) n6 += f.s.cpsBlk(i, 6), n8 += f.s.cpsBlk(i, 1);
        EXPECT_NEAR(f.s.adoptedValue(1).number(), n6 / n8, 1e-12);
        expectCorrectedFromAdopted(f.s);
    }
}

// A new limit of the one-step test rejects other slices: the first-pass results follow them.
TEST(ResultsStep, ANewOutlierLimitRenewsTheCorrectedRatios) {
    TimeSelectionFixture f;
    spikedSample(f, false);
    f.up().A__ACTION_director();
    const int before = f.s.nOutliers;

    f.up().txtSD.Text = "1.2";
    int enter = 13;
    f.up().txtSD_KeyPress(enter);
    ASSERT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
    EXPECT_GT(f.s.nOutliers, before);
    expectCorrectedFromAdopted(f.s);
}

// Block averaging switches the rejection off; the next run, for whatever reason, takes every slice
// back in the first-pass results as well.
TEST(ResultsStep, RejectionSwitchedOffRenewsTheCorrectedRatios) {
    TimeSelectionFixture f;
    spikedSample(f, false);
    f.up().A__ACTION_director();
    ASSERT_GT(f.s.nOutliers, 0);
    f.up().VScroll2.Min = 4;
    f.up().VScroll2.Max = 1;
    f.up().VScroll2.Value = 3;
    f.up().A__ACTION_director();  // as a display option reruns it
    ASSERT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
    EXPECT_EQ(f.s.rejFlag(40), 0);
    expectCorrectedFromAdopted(f.s);
}

// Settings changed in another window (here the averaging of every ratio): the window, activated
// again, reduces afresh, and the first-pass results follow the new ratios.
TEST(ResultsStep, ChangedSettingsRenewTheCorrectedRatiosOnActivation) {
    TimeSelectionFixture f;
    spikedSample(f, false);
    f.ownAnalysis("spiked.csv", "spiked.csv");
    f.up().A__ACTION_director();
    for (int k = 1; k <= 10; ++k) f.s.setUserAver(k) = 2;
    f.s.reductionDone = false;
    f.up().Form_Activate();
    ASSERT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
    EXPECT_TRUE(f.s.reductionDone);
    EXPECT_EQ(f.s.adoptedValue(1).number(), f.s.meanRej(1));
    expectCorrectedFromAdopted(f.s);
}

}  // namespace zelkor::test
