#include <gtest/gtest.h>

#include <cmath>

#include "core/Numerics.h"
#include "runtime/RunTimeError.h"

using namespace zelkor;

namespace {

// The decay constants and settings Age_76 reads, as start-up and the default file leave them.
void setConstants(Store& s) {
    s.lambda238 = 1e-10 * 1.55125;
    s.lambda235 = 1e-10 * 9.8485;
    s.lambda238Err = 0.0011 * s.lambda238;
    s.lambda235Err = 0.0014 * s.lambda235;
    s.UU8_5 = 137.88;
}

}  // namespace

TEST(NiceScale, RoundsUpToTheNextMantissaStep) {
    struct Case {
        double in, max, mant, exp;
    } cases[] = {
        {7, 8, 8, 0},
        {8, 10, 10, 0},
        {10, 12, 1.2, 1},
        {100, 120, 1.2, 2},
        {250, 300, 3, 2},
        {300, 400, 4, 2},
        {123, 150, 1.5, 2},
        {0.45, 0.5, 5, -1},
        {0, 1e-11, 1, -11},
        {-5, 1e-11, 1, -11},
        {9.99e9, 1e10, 10, 9},
        {1e10, 0, 0, -1},  // beyond the searched exponents: a plot must not divide by it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        const NiceScale n = Nice_Scale(c.in);
        EXPECT_DOUBLE_EQ(n.max, c.max) << c.in;
        EXPECT_DOUBLE_EQ(n.mant, c.mant) << c.in;
        EXPECT_EQ(n.exp, c.exp) << c.in;
    }
    // A maximum that overflows on the way is a run-time error of the calling plot.
    for (double bad : {1e308, double(INFINITY), double(NAN)})
        EXPECT_THROW(Nice_Scale(bad), RunTimeError) << bad;
}

TEST(Log10, EmptyForZeroAndAnErrorForNegatives) {
    EXPECT_TRUE(Log10(Value(0.0)).isEmpty());
    EXPECT_TRUE(Log10(Value()).isEmpty());
    EXPECT_DOUBLE_EQ(Log10(Value(1000.0)).number(), 3.0);
    EXPECT_DOUBLE_EQ(Log10(Value(0.01)).number(), -2.0);
    EXPECT_THROW(Log10(Value(-1.0)), RunTimeError);
    EXPECT_THROW(Log10(Value("n. c.")), RunTimeError);
}

TEST(Age76, StepsTheAgeInTenthsOfAMillionYears) {
    // 0 years: no age, for no lead (0, empty, negative), a ratio below that of lead formed just
    // now (0.0460455: an over-corrected one), or one at or above the ratio of 4550 Ma.
    struct Case {
        Value ratio;
        double years;
    } cases[] = {
        {0.07, 928400000}, {0.046046, 100000}, {0.046045, 0}, {0.0, 0},
        {Value(), 0},      {-0.1, 0},          {0.618, 0},    {5.0, 0},
    };
    Store s;
    setConstants(s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio.toText());
        s.ratioCc(5) = c.ratio.toDouble();
        s.ratioCcErr(5) = 1.0;
        EXPECT_EQ(Age_76(s, s, s, c.ratio), c.years > 0);
        EXPECT_EQ(s.age76Calc, c.years);
        if (c.years == 0) EXPECT_EQ(s.age76Err, Value("n. c."));
    }
}

TEST(Age76, MatchesTheStepByStepSearchAndPropagatesTheError) {
    Store s;
    setConstants(s);
    // Walk the steps one by one, as the age equation defines the result.
    auto walk = [&](double r) {
        for (int i = 1; i <= 45500; ++i) {
            const double t = i * 100000.0;
            if (r < 0.007252684 * (std::exp(s.lambda235 * t) - 1) / (std::exp(s.lambda238 * t) - 1))
                return t;
        }
        return 4550100000.0;
    };
    for (double r : {0.046046, 0.0461, 0.05, 0.0559, 0.07, 0.1, 0.2, 0.33, 0.5, 0.6, 0.6175}) {
        Age_76(s, s, s, r);
        EXPECT_EQ(s.age76Calc, walk(r)) << r;
    }

    // The uncertainty: a 1 % ratio error at 0.07 is about 21 Ma; the decay constants add a little.
    s.ratioCc(5) = 0.07;
    s.ratioCcErr(5) = 1.0;
    Age_76(s, s, s, 0.07);
    const double withLambda = s.age76Err.number();
    EXPECT_NEAR(withLambda / 1e6, 21.3, 0.5);
    s.lambda235Err = s.lambda238Err = 0;
    Age_76(s, s, s, 0.07);
    EXPECT_LT(s.age76Err.number(), withLambda);
}

TEST(Age76, FailuresReachTheCaller) {
    Store s;  // decay constants not set: the model ratio divides by zero
    EXPECT_THROW(Age_76(s, s, s, 0.07), RunTimeError);
    setConstants(s);
    s.UU8_5 = 0;
    EXPECT_THROW(Age_76(s, s, s, 0.07), RunTimeError);
    s.UU8_5 = "abc";
    EXPECT_THROW(Age_76(s, s, s, 0.07), RunTimeError);
}

TEST(StaceyKramers, ModelLeadAtTheGivenAge) {
    struct Case {
        double t, pb64, pb74, pb84;
    } cases[] = {
        {0, 18.701541, 15.60381, 38.627536},
        {3000, 12.930348, 14.342888, 32.735169},
        {3700, 11.152241, 13.002456, 31.231333},
    };
    Store s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        Stacey_Kramers(s, Value(c.t));
        EXPECT_NEAR(s.modelPb64, c.pb64, 1e-6);
        EXPECT_NEAR(s.modelPb74, c.pb74, 1e-6);
        EXPECT_NEAR(s.modelPb84, c.pb84, 1e-6);
    }
    EXPECT_THROW(Stacey_Kramers(s, Value("x")), RunTimeError);
    // An overflow leaves the last model ratios in place, never an infinity.
    EXPECT_THROW(Stacey_Kramers(s, Value(1e100)), RunTimeError);
    EXPECT_NEAR(s.modelPb64, 11.152241, 1e-6);
    EXPECT_NEAR(s.modelPb84, 31.231333, 1e-6);
}
