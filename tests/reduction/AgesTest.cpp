#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Store.h"
#include "reduction/Ages.h"

using namespace zelkor;
using reduction::computeAges;

namespace {

std::unique_ptr<Store> samplesStore() {
    auto s = std::make_unique<Store>();
    s->lambda238 = 1.55125e-10;
    s->lambda235 = 9.8485e-10;
    s->lambda232 = 4.9475e-11;
    s->lambda238Err = 0.0011 * s->lambda238;
    s->lambda235Err = 0.0014 * s->lambda235;
    s->UU8_5 = 137.88;
    s->setErr_times = 1;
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
    computeAges(*s);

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

TEST(Ages, RatioWithoutFactorGivesZeroAgeAndNoUncertainty) {
    auto s = samplesStore();
    s->ratioCc(1) = 0.05;
    computeAges(*s);  // ratioCc(2) stays 0: the row has no fractionation factor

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
    computeAges(*s);

    EXPECT_EQ(s->age68CcOut, Value(314.5));
    EXPECT_EQ(s->age68CcErrOut, Value(2.0));  // 1.952...% to one decimal
}

TEST(Ages, LoweredRatioWithoutAnAgeGivesNoUncertainty) {
    auto s = samplesStore();
    s->ratioCc(3) = 1;
    s->ratioCcErr(3) = 200;  // 1 + R - R e / 100 = 0: no logarithm
    computeAges(*s);

    EXPECT_NEAR(s->age82, std::log(2.0) / 4.9475e-11 / 1e6, 1e-9);
    EXPECT_TRUE(s->age82Err.isBlank());
    EXPECT_TRUE(s->age82CcErrOut.isBlank());
}

TEST(Ages, LeadLeadAgeFromTheAgeSearchWithoutTheMultiplier) {
    auto s = samplesStore();
    s->ratioCc(5) = 0.07;
    s->ratioCcErr(5) = 1;
    s->setErr_times = 3;
    computeAges(*s);

    EXPECT_DOUBLE_EQ(s->age76, 928.4);
    // First-order propagation through (e5 - 1) / U - R (e8 - 1) = 0, at the level of 1 s.
    const double t = 928.4e6, e5 = std::exp(9.8485e-10 * t), e8 = std::exp(1.55125e-10 * t);
    const double sr = 0.07 * 0.01, l5e = 0.0014 * 9.8485e-10, l8e = 0.0011 * 1.55125e-10;
    const double num = sr * sr * (e8 - 1) * (e8 - 1) + std::pow(t * e5 / 137.88 * l5e, 2) +
                       std::pow(t * 0.07 * e8 * l8e, 2);
    const double den = 9.8485e-10 * e5 / 137.88 - 1.55125e-10 * 0.07 * e8;
    EXPECT_NEAR(s->age76Err.number(), std::sqrt(num / (den * den)) / 1e6, 1e-9);
}

TEST(Ages, FirstPassCopiesSurviveLaterRuns) {
    auto s = samplesStore();
    s->ratioCc(1) = 0.05;
    s->ratioCcErr(1) = 1;
    s->ratioCc(5) = 0.07;
    computeAges(*s);  // first pass: before the common-lead correction
    const Value firstOut = s->age68Out;

    s->corrStage = 2;
    s->ratioCc(1) = 0.049;
    computeAges(*s);

    EXPECT_LT(s->age68, s->age68Uncorr.number());
    EXPECT_EQ(s->age68Out, firstOut);
    EXPECT_NE(s->age68CcOut, firstOut);
    EXPECT_EQ(s->ratioFc(1), 0.05);
    EXPECT_EQ(s->ratioFcErr(1), 1.0);
}

TEST(Ages, CopiesNeverTakenGiveEmptyOutputs) {
    auto s = samplesStore();
    s->corrStage = 2;
    s->ratioCc(1) = 0.05;
    computeAges(*s);

    EXPECT_TRUE(s->age68Uncorr.isBlank());
    EXPECT_TRUE(s->age68Out.isBlank());
    EXPECT_TRUE(s->age76ErrOut.isBlank());
    EXPECT_FALSE(s->age68CcOut.isBlank());
}
