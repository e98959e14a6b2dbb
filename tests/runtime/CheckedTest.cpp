/*
 * Checks that each checked arithmetic helper raises a RunTimeError carrying a specific code
 * wherever the plain operation would yield NaN or infinity or would not fit the target integer,
 * and that within range each helper returns the plain result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "runtime/Checked.h"
#include "runtime/RunTimeError.h"

using namespace zelkor;

TEST(Checked, NoNaNOrInfinityLeavesAHelper) {
    const double inf = INFINITY, nan = NAN;
    struct Case {
        const char* what;
        // A std::function holds both plain lambdas and those capturing inf or nan.
        std::function<double()> f;
        RunTimeCode code;
    } cases[] = {
        {"1 / 0", [] { return checked::div(1, 0); }, RunTimeCode::DivisionByZero},
        {"0 / 0", [] { return checked::div(0, 0); }, RunTimeCode::DivisionByZero},
        {"1e300 / 1e-300", [] { return checked::div(1e300, 1e-300); }, RunTimeCode::Overflow},
        {"inf / 2", [&] { return checked::div(inf, 2); }, RunTimeCode::Overflow},
        {"1 / nan", [&] { return checked::div(1, nan); }, RunTimeCode::Overflow},
        {"sqrt(-1)", [] { return checked::sqrt(-1); }, RunTimeCode::InvalidCall},
        {"sqrt(nan)", [&] { return checked::sqrt(nan); }, RunTimeCode::InvalidCall},
        {"sqrt(inf)", [&] { return checked::sqrt(inf); }, RunTimeCode::Overflow},
        {"log(0)", [] { return checked::log(0); }, RunTimeCode::InvalidCall},
        {"log(-2)", [] { return checked::log(-2); }, RunTimeCode::InvalidCall},
        {"log(inf)", [&] { return checked::log(inf); }, RunTimeCode::Overflow},
        {"exp(1000)", [] { return checked::exp(1000); }, RunTimeCode::Overflow},
        {"pow(0, -1)", [] { return checked::pow(0, -1); }, RunTimeCode::DivisionByZero},
        {"pow(-8, 1/3)", [] { return checked::pow(-8, 1.0 / 3); }, RunTimeCode::InvalidCall},
        {"pow(10, 400)", [] { return checked::pow(10, 400); }, RunTimeCode::Overflow},
        {"toInt16(32767.5)", [] { return double(checked::toInt16(32767.5)); },
         RunTimeCode::Overflow},
        {"toInt32(nan)", [&] { return double(checked::toInt32(nan)); }, RunTimeCode::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const double r = c.f();
            // Reaching this line means the helper returned a value instead of throwing.
            ADD_FAILURE() << c.what << " gave " << r;
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.code(), c.code) << c.what;
        }
    }
    // In range they are the plain operations; whole numbers round halves to even.
    EXPECT_EQ(checked::div(1, 4), 0.25);
    EXPECT_EQ(checked::sqrt(0), 0);
    EXPECT_EQ(checked::pow(-2, 3), -8);
    EXPECT_EQ(checked::toInt16(2.5), 2);
    // -32768.4 rounds into range, whereas 32767.5 rounds to 32768, which is out of range for a
    // 16-bit integer.
    EXPECT_EQ(checked::toInt16(-32768.4), -32768);
    EXPECT_EQ(checked::toInt32(3.5), 4);
}
