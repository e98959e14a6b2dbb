/*
 * Tests of computeAges, which turns fraction-corrected ratios in a Store into ages in Ma and their
 * uncertainties. The results go into fields for the current pass and into first-pass copies. The
 * same Store is passed for all three roles. samplesStore supplies decay constants, their relative
 * errors and output settings. Ratio slot 1 is 206Pb/238U, 2 is 207Pb/235U, 3 is 208Pb/232Th and 5
 * is 207Pb/206Pb. Each age is ln(1 + R) / lambda / 1e6. Its uncertainty comes from the ratio
 * lowered by its per-cent error, times setErr_times. corrStage 1 marks the first pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "reduction/Ages.h"
#include "reduction/Discordance.h"
#include "reduction/FractionationCorrection.h"
#include "runtime/VbText.h"

using namespace zelkor;
using reduction::computeAges;

namespace {

std::unique_ptr<Store> samplesStore() {
    auto s = std::make_unique<Store>();
    s->lambda238 = 1.55125e-10;
    s->lambda235 = 9.8485e-10;
    s->lambda232 = 4.9475e-11;
    // Relative decay-constant errors of 0.11% and 0.14% feed only the 207Pb/206Pb propagation
    // checked below.
    s->lambda238Err = 0.0011 * s->lambda238;
    s->lambda235Err = 0.0014 * s->lambda235;
    s->UU8_5 = 137.88;
    s->setErr_times = 1;
    // setAgeErr 1 gives uncertainties in Ma and 0 gives them in per cent of the age. setDecOut
    // sets the decimals of the output values.
    s->setAgeErr = 1;
    s->setDecOut = 2;
    s->corrStage = 1;
    return s;
}

}  // namespace

TEST(Ages, DecayEquationAgeAndLowerUncertaintyTimesTheMultiplier) {
    auto s = samplesStore();
    s->ratioCc(1) = 0.05;
    s->ratioCcErr(1) = 1;
    s->setErr_times = 2;
    computeAges(*s, *s, *s, s->corrStage);

    // Worked numbers: ln(1.05) / 1.55125e-10 / 1e6 = 314.52 Ma. Lowering R by 1% to 0.0495 gives a
    // difference of 3.07 Ma, which doubles to 6.14 at setErr_times 2.
    const double age = std::log(1.05) / 1.55125e-10 / 1e6;
    const double err = (std::log(1.05) - std::log(1.0495)) / 1.55125e-10 / 1e6;
    EXPECT_NEAR(s->age68, 314.52, 0.005);
    EXPECT_DOUBLE_EQ(s->age68, age);
    EXPECT_NEAR(err, 3.07, 0.005);
    EXPECT_NEAR(s->age68Err.number(), 2 * err, 1e-12);
    EXPECT_NEAR(s->age68Err.number(), 6.14, 0.01);
    EXPECT_EQ(s->age68CcOut, Value(314.52));
    EXPECT_EQ(s->age68CcErrOut, Value(6.14));
}

// A ratio of 0 yields an age of 0 with a blank uncertainty. A ratio with no error, as in slot 1
// here, also yields a blank uncertainty.
TEST(Ages, RatioWithoutFactorGivesZeroAgeAndNoUncertainty) {
    auto s = samplesStore();
    s->ratioCc(1) = 0.05;
    // ratioCc(2) stays 0: the row has no fractionation factor.
    computeAges(*s, *s, *s, s->corrStage);

    EXPECT_EQ(s->age75, 0.0);
    EXPECT_TRUE(s->age75Err.isBlank());
    EXPECT_EQ(s->age75CcOut, Value(0.0));
    EXPECT_TRUE(s->age75CcErrOut.isBlank());
    // No uncertainty without a relative error either.
    EXPECT_TRUE(s->age68CcErrOut.isBlank());
}

TEST(Ages, UncertaintyInPerCentOfTheAge) {
    auto s = samplesStore();
    s->ratioCc(1) = 0.05;
    s->ratioCcErr(1) = 1;
    s->setErr_times = 2;
    s->setAgeErr = 0;
    s->setDecOut = 1;
    computeAges(*s, *s, *s, s->corrStage);

    // One decimal: 2 * 3.07 / 314.52 * 100 = 1.952%, shown as 2.0.
    EXPECT_EQ(s->age68CcOut, Value(314.5));
    EXPECT_EQ(s->age68CcErrOut, Value(2.0));  // 1.952...% to one decimal
}

TEST(Ages, LoweredRatioWithoutAnAgeGivesNoUncertainty) {
    auto s = samplesStore();
    s->ratioCc(3) = 1;
    s->ratioCcErr(3) = 200;  // 1 + R - R e / 100 = 0: no logarithm
    computeAges(*s, *s, *s, s->corrStage);

    // The age itself is still ln(2) / lambda232, since only the lowered ratio has no logarithm.
    EXPECT_NEAR(s->age82, std::log(2.0) / 4.9475e-11 / 1e6, 1e-9);
    EXPECT_TRUE(s->age82Err.isBlank());
    EXPECT_TRUE(s->age82CcErrOut.isBlank());
}

// The 207Pb/206Pb age error is stated at the multiplier of the three others, like every age error
// column.
TEST(Ages, LeadLeadAgeFromTheAgeSearchTimesTheMultiplier) {
    // The 207Pb/206Pb age is found by a search in steps of 0.1 Ma, so 928.4 is an exact expected
    // value.
    auto s = samplesStore();
    s->ratioCc(5) = 0.07;
    s->ratioCcErr(5) = 1;
    s->setErr_times = 3;
    computeAges(*s, *s, *s, s->corrStage);

    EXPECT_DOUBLE_EQ(s->age76, 928.4);
    // First-order propagation through (e5 - 1) / U - R (e8 - 1) = 0, at the level of 1 s.
    const double t = 928.4e6, e5 = std::exp(9.8485e-10 * t), e8 = std::exp(1.55125e-10 * t);
    // sr is 1% of 0.07. l5e and l8e are the decay-constant errors set in samplesStore.
    const double sr = 0.07 * 0.01, l5e = 0.0014 * 9.8485e-10, l8e = 0.0011 * 1.55125e-10;
    const double num = sr * sr * (e8 - 1) * (e8 - 1) + std::pow(t * e5 / 137.88 * l5e, 2) +
                       std::pow(t * 0.07 * e8 * l8e, 2);
    const double den = 9.8485e-10 * e5 / 137.88 - 1.55125e-10 * 0.07 * e8;
    // The factor 3 is setErr_times.
    EXPECT_NEAR(s->age76Err.number(), 3 * std::sqrt(num / (den * den)) / 1e6, 1e-9);
    EXPECT_EQ(s->age76CcErrOut, Value(vb::Round(s->age76Err.number(), 2)));
    EXPECT_EQ(s->age76ErrOut, s->age76CcErrOut);  // the first-pass copy alike
}

// A first pass at corrStage 1 fills the Uncorr and Out copies and the ratioFc copies. A second
// pass at corrStage 2 with a lower 206Pb/238U ratio gives a younger age68 and a new Cc output, but
// leaves the first-pass copies as they were.
TEST(Ages, FirstPassCopiesSurviveLaterRuns) {
    auto s = samplesStore();
    s->ratioCc(1) = 0.05;
    s->ratioCcErr(1) = 1;
    s->ratioCc(5) = 0.07;
    computeAges(*s, *s, *s, s->corrStage);  // first pass: before the common-lead correction
    const Value firstOut = s->age68Out;

    s->corrStage = 2;
    s->ratioCc(1) = 0.049;
    computeAges(*s, *s, *s, s->corrStage);

    EXPECT_LT(s->age68, s->age68Uncorr.number());
    EXPECT_EQ(s->age68Out, firstOut);
    EXPECT_NE(s->age68CcOut, firstOut);
    EXPECT_EQ(s->ratioFc(1), 0.05);
    EXPECT_EQ(s->ratioFcErr(1), 1.0);
}

// Starting at corrStage 2 without a first pass leaves every first-pass copy blank, while the
// current-pass outputs are still filled.
TEST(Ages, CopiesNeverTakenGiveEmptyOutputs) {
    auto s = samplesStore();
    s->corrStage = 2;
    s->ratioCc(1) = 0.05;
    computeAges(*s, *s, *s, s->corrStage);

    EXPECT_TRUE(s->age68Uncorr.isBlank());
    EXPECT_TRUE(s->age68Out.isBlank());
    EXPECT_TRUE(s->age76ErrOut.isBlank());
    EXPECT_FALSE(s->age68CcOut.isBlank());
}

// 0.6177 lies just above the 4550 Ma ratio of 0.6176, so no age is found. The ages, their errors
// and the first-pass copy all read "n. c.", and no discordance is formed from an age of 0.
TEST(Ages, ALeadLeadRatioWithoutAnAgeIsNotComputable) {
    // 0: an empty 7/6 factor; 0.9: common-lead-rich glass, above the ratio of 4550 Ma (0.6176).
    for (double ratio : {0.0, 0.9, 0.6177}) {
        SCOPED_TRACE(ratio);
        auto s = samplesStore();
        s->ratioCc(1) = 0.05;
        s->ratioCc(5) = ratio;
        s->ratioCcErr(5) = 1;
        computeAges(*s, *s, *s, s->corrStage);
        EXPECT_EQ(s->age76, 0.0);
        EXPECT_EQ(s->age76Err, Value("n. c."));
        EXPECT_EQ(s->age76CcOut, Value("n. c."));
        EXPECT_EQ(s->age76CcErrOut, Value("n. c."));
        EXPECT_EQ(s->age76Out, Value("n. c.")) << "the first-pass copy says so too";
        EXPECT_FALSE(reduction::discordancePct(s->age68, s->age76)) << "no discordance";
    }
    // Just below the ratio of 4550 Ma the age is one of the oldest steps.
    auto s = samplesStore();
    s->ratioCc(5) = 0.6175;
    computeAges(*s, *s, *s, s->corrStage);
    EXPECT_NEAR(s->age76, 4550, 0.5);
}

// Row 3 is the current row, and its fractionation factors and their errors are all set to 1.
// Adopted errors of "n. c." in slots 1 and 5 must carry "n. c." into every age error that depends
// on them. With set75_Ratio on, 207/235 is derived from the other two and so inherits "n. c.".
// With it off, the measured 1.0 error gives a number.
TEST(Ages, AnAdoptedErrorThatIsNotComputableLeavesEveryAgeErrorOnItNotComputable) {
    // 206/238 and 207/206 adopted as medians of more than 1000 slices, whose errors are "n. c.";
    // 207/235 either measured with its own error or derived from the other two.
    for (int derived : {0, 1}) {
        SCOPED_TRACE(derived);
        auto s = samplesStore();
        s->curRow = 3;
        for (int c : {mst::ff68, mst::ff75, mst::ff76, mst::ff68Err, mst::ff75Err, mst::ff76Err})
            s->mstMatrix(c, 3) = 1.0;
        s->set75_Ratio = derived;
        s->adoptedValue(1) = 0.05;
        s->adoptedValue(2) = 0.4;
        s->adoptedValue(5) = 0.07;
        s->adoptedErr(1) = "n. c.";
        s->adoptedErr(2) = 1.0;
        s->adoptedErr(5) = "n. c.";
        reduction::correctRatiosForFractionation(*s);
        computeAges(*s, *s, *s, s->corrStage);

        EXPECT_GT(s->age68, 0);
        EXPECT_EQ(s->age68Err, Value("n. c."));
        EXPECT_EQ(s->age68CcErrOut, Value("n. c."));
        EXPECT_DOUBLE_EQ(s->age76, 928.4);
        EXPECT_EQ(s->age76Err, Value("n. c.")) << "not the decay-constant terms alone";
        EXPECT_EQ(s->age76CcErrOut, Value("n. c."));
        EXPECT_EQ(s->age76ErrOut, Value("n. c."));
        if (derived) {
            EXPECT_EQ(s->age75Err, Value("n. c."));
        } else {
            EXPECT_GT(s->age75Err.number(), 0);
        }
    }
}
