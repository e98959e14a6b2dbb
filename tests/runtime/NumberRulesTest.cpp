#include <gtest/gtest.h>

#include <optional>

#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"

using namespace zelkor;

namespace {

// nullopt: the rule raises RunTimeError.
using Result = std::optional<double>;
constexpr Result raises = std::nullopt;

struct Case {
    const char* label;
    Value in;
    Result strict;  // a setting or result used as a number: unset is 0, other text must be a number
    Result leading;  // a cell or display text read by its leading number
    Result orZero;   // a setting compared with a number: anything but a number reads 0
};

const Case cases[] = {
    {"empty", Value(), 0, 0, 0},
    {"empty text", Value(""), 0, 0, 0},
    {"blanks only", Value("  "), raises, 0, 0},
    {"number between blanks", Value(" 12.5 "), 12.5, 12.5, 12.5},
    {"tab and line feed", Value("\t4\n"), 4, 4, 4},
    {"number then letters", Value("12abc"), raises, 12, 0},
    {"not computed", Value("n. c."), raises, 0, 0},
    {"exponent", Value("1.5e3"), 1500, 1500, 1500},
    {"D exponent", Value("1D2"), 100, 100, 100},
    {"decimal comma", Value("1,5"), raises, 1, 0},
    {"hexadecimal", Value("&H10"), raises, 16, 0},
    {"blank inside", Value(" 1 2"), raises, 12, 0},
    {"beyond range", Value("1e400"), raises, raises, 0},
    {"below range", Value("1e-400"), 0, 0, 0},
    {"signs", Value("-3"), -3, -3, -3},
    {"plus sign", Value("+7"), 7, 7, 7},
    {"no leading digit", Value(".5"), 0.5, 0.5, 0.5},
    {"True", Value(true), -1, -1, 0},
    {"False", Value(false), 0, 0, 0},
    {"text True", Value("True"), raises, 0, 0},
    {"number", Value(3.25), 3.25, 3.25, 3.25},
};

template <class F>
Result run(F f) {
    try {
        return f();
    } catch (const RunTimeError&) {
        return raises;
    }
}

}  // namespace

TEST(NumberRules, EachRuleReadsAwkwardValues) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(run([&] { return strictNumber(c.in); }), c.strict);
        EXPECT_EQ(run([&] { return leadingNumber(c.in); }), c.leading);
        EXPECT_EQ(run([&] { return numberOrZero(c.in); }), c.orZero);
    }
}

TEST(NumberRules, PlainNumbersAreThemselves) {
    EXPECT_EQ(strictNumber(2.5), 2.5);
    EXPECT_EQ(strictNumber(-4), -4.0);
    EXPECT_EQ(strictNumber(70000L), 70000.0);
}
