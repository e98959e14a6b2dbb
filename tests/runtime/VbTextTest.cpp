/*
 * Checks the number and text routines of the vb runtime and the text file helpers, one independent
 * case at a time. Round, Format and generalNumber each work from the 15 significant digits of a
 * double, but each rounds in its own way. Val reads leniently and raises a RunTimeError past the
 * double range. parseNumber and wholeNumber need the whole text and report out-of-range through a
 * flag instead. Dates, cp1252 conversion, line splitting and atomic file writes follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "files/TextFile.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"
#include "support/TempDir.h"

using zelkor::files::readFileBytes;
using zelkor::files::readFileText;
using zelkor::files::writeFileAtomic;

using namespace zelkor;

TEST(VbText, RoundSendsHalvesToTheEvenNeighbour) {
    struct Case {
        double x;
        int k;
        double expected;
    } cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {0.5, 0, 0},
        {1.5, 0, 2},
        {0.125, 2, 0.12},
        {0.135, 2, 0.14},
        {2.675, 2, 2.68},
        {1234.5678, 1, 1234.6},
        {-0.04, 1, 0},
        {9.995, 2, 10},
        {1e20, 2, 1e20},
        {0.000123456, 5, 0.00012},
        {128.0, 0, 128},
        {-7.25, 1, -7.2},
        {0.0, 3, 0},
        // Just below a half in binary, a half in 15 digits: the digits decide.
        {0.295, 2, 0.3},
        {-0.295, 2, -0.3},
        {0.30000000000000004, 13, 0.3},
        {1.0000000000000002, 15, 1},
        {123456.7, 10, 123456.7},
    };
    // Exact comparison: each expected literal is itself the nearest double, so Round must land on
    // that very double.
    for (const auto& c : cases) EXPECT_EQ(vb::Round(c.x, c.k), c.expected) << c.x << ", " << c.k;
    EXPECT_THROW(vb::Round(1.0, -1), RunTimeError);
    // NaN and both infinities are refused by all three routines rather than printed or passed
    // through.
    for (double bad : {NAN, INFINITY, -INFINITY}) {
        EXPECT_THROW(vb::Round(bad, 2), RunTimeError);
        EXPECT_THROW(vb::Format(bad, "0.0"), RunTimeError);
        EXPECT_THROW(vb::generalNumber(bad), RunTimeError);
    }
}

TEST(VbText, FormatPatternsRoundHalvesAwayFromZero) {
    struct Case {
        double x;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {-0.4, "0", "0"},
        {1000.4, "0", "1000"},
        {1000, "0.0", "1000.0"},
        {1.25, "0.0", "1.3"},
        {1.35, "0.0", "1.4"},
        {-12.3456, "0.00", "-12.35"},
        {0.1, "0.00000", "0.10000"},
        {-0.00001, "0.0000", "0.0000"},
        {1.23456789, "0.0000", "1.2346"},
        {1234567, "###,###,###", "1,234,567"},
        {999.5, "###,###,###", "1,000"},
        {-1234.6, "###,###,###", "-1,235"},
        {0, "###,###,###", ""},
        {0.3, "###,###,###", ""},
        {12, "###,###,###", "12"},
        {123456789012.0, "###,###,###,###", "123,456,789,012"},
        {0.4, "###,##0", "0"},
        {12345, "###,##0", "12,345"},
        {0.2, "#", ""},
        {7.6, "#", "8"},
        {123456, "0.0E-00", "1.2E05"},
        {0.000123, "0.0E-00", "1.2E-04"},
        {99999.9, "0.0E-00", "1.0E05"},
        {-250000, "0.0E-00", "-2.5E05"},
        {0, "0.0E-00", "0.0E00"},
        {1e100, "0.0E+00", "1.0E+100"},
        {5, "0.0E+00", "5.0E+00"},
        {12.34, "0.0 x", "12.3 x"},
    };
    // Unlike Round, halves go away from zero here: 1.25 with "0.0" is "1.3", where Round(1.25, 1)
    // would keep the even 1.2.
    for (const auto& c : cases)
        EXPECT_EQ(vb::Format(c.x, c.pattern), c.expected) << c.x << " with " << c.pattern;
}

// Plain form is kept from 0.0001 up to 15 integer digits, and exponent form is used outside that.
// The exponent always has a sign and at least two digits, and negative zero prints as "0".
TEST(VbText, GeneralNumberIsTheShortestFormOfFifteenDigits) {
    struct Case {
        double x;
        const char* expected;
    } cases[] = {
        {3, "3"},
        {-1.5, "-1.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {-0.0, "0"},
        {1e100, "1E+100"},
    };
    for (const auto& c : cases) EXPECT_EQ(vb::generalNumber(c.x), c.expected);
}

// The fast layout of 16- and 17-digit values rounds their shortest digits; it must agree with a
// rounding of the value's own bits everywhere, carries and lone trailing fives included.
TEST(VbText, GeneralNumberAgreesWithFifteenDigitPrintfRounding) {
    // %.15G switches to E form when the exponent is below -4 or at least 15, the same bounds as
    // generalNumber.
    const auto reference = [](double x) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.15G", x);
        return std::string(buf);
    };
    std::vector<double> xs = {0.9999999999999999,  9.999999999999999e22, 99999999999999.99,
                              0.15360000000000001, 1.0000000000000002,   2.5000000000000004,
                              1.2345678901234565,  0.30000000000000004,  123456789012345.67};
    // A fixed seed makes a failing value come back on the next run with the same library.
    std::mt19937_64 rng(20261214);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        // Magnitudes span 1e-30 up to just under 1e31, with a sign alternating below.
        const double x = mantissa(rng) * std::pow(10.0, exponent(rng));
        xs.push_back(i % 2 ? -x : x);
        // Values of 15 digits and a step: the ties and near-ties of the 16th digit.
        xs.push_back(std::nextafter(std::round(x * 1e6) / 1e6, 1e300));
    }
    // ASSERT stops at the first mismatch among some forty thousand values, and hexfloat shows its
    // exact bits.
    for (double x : xs) ASSERT_EQ(vb::generalNumber(x), reference(x)) << std::hexfloat << x;
}

// Blanks, tabs and LF are skipped inside the number (" 1 2\t3\n4" is 1234), but CR, a comma or a
// second point ends it. D serves as an exponent letter (2D2 is 200), a bare "1e" keeps 1, and
// underflow gives 0.
TEST(VbText, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"1.5e3", 1500},   {"12,5", 12}, {"n.a.", 0},   {" 1 2\t3\n4", 1234},
        {"-3.5abc", -3.5}, {".5", 0.5},  {"1e", 1},     {"1.2.3", 1.2},
        {"+7", 7},         {"2D2", 200}, {"", 0},       {"-", 0},
        {"&H1F", 31},      {"1\r2", 1},  {"1e-400", 0}, {"  -0.25E-1x", -0.025},
        {"1E+2", 100},     {"e5", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(vb::Val(c.text), c.expected) << c.text;
    // Overflow, unlike underflow, raises.
    EXPECT_THROW(vb::Val("1e400"), RunTimeError);
}

// Leading zeros are dropped and the digit count is unbounded. For example, &O2 followed by 21
// zeros is 2·8^21 = 2^64, and &H1 followed by 200 zeros is 16^200 = 2^800.
TEST(VbText, ValReadsHexadecimalAndOctalWholeNumbersOfAnyLength) {
    struct Case {
        std::string text;
        double expected;
    } cases[] = {
        {"&HFFFFFFFFFFFFFFFF", 18446744073709551615.0},
        {"&H10000000000000000", 18446744073709551616.0},  // 17 digits
        {"&h000000000000000001F", 31},
        {"&H1" + std::string(200, '0'), std::ldexp(1.0, 800)},
        {"&O2000000000000000000000", 18446744073709551616.0},  // 22 digits
        {"&O000000000000000000000000017x", 15},
        {"&H", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(vb::Val(c.text), c.expected) << c.text;
    // Beyond the double range, as a decimal number would be.
    EXPECT_THROW(vb::Val("&H1" + std::string(256, '0')), RunTimeError);
    EXPECT_THROW(vb::Val("&O1" + std::string(400, '7')), RunTimeError);
}

// Blanks may only surround the number. Words such as inf and nan, commas and half exponents fail.
TEST(VbText, ParseNumberNeedsTheWholeText) {
    double v = 0;
    EXPECT_TRUE(vb::parseNumber(" 12.5 ", v));
    EXPECT_EQ(v, 12.5);
    EXPECT_TRUE(vb::parseNumber("-1.5E-3", v));
    EXPECT_EQ(v, -0.0015);
    for (const char* bad : {"", " ", "12,5", "1.2.3", "n. c.", "inf", "nan", "1e", "--1"})
        EXPECT_FALSE(vb::parseNumber(bad, v)) << bad;
    // A number beyond the double range is refused, not raised: file items go through here.
    bool outOfRange = false;
    // The out-of-range flag turns overflow into a false return, while underflow at 193 succeeds
    // with 0 and a cleared flag.
    EXPECT_FALSE(vb::parseNumber("1e999", v, &outOfRange));
    EXPECT_TRUE(outOfRange);
    EXPECT_FALSE(vb::parseNumber("-1E400", v, &outOfRange));
    EXPECT_TRUE(outOfRange);
    EXPECT_TRUE(vb::parseNumber("1e-999", v, &outOfRange));
    EXPECT_FALSE(outOfRange);
    EXPECT_EQ(v, 0.0);
}

// A table cell is read whole or not at all, by the same value as parseNumber, on its fast path
// too: a decimal comma, a blank inside or a unit behind the digits is never a number read in part.
TEST(VbText, WholeNumberReadsACellWholeOrNotAtAll) {
    // Each text must be accepted by both routines with the same value: 1d2 uses D as an exponent,
    // 1e-320 is subnormal and the 30-digit integer exceeds 64 bits.
    for (const char* text : {"19740.43", "-.5", "5.", "1.5e3", "1E-3", "-0", " 7 ", "+3", "1d2",
                             "1e-320", "0.1", "123456789012345678901234567890"}) {
        double whole = 1, parsed = 2;
        ASSERT_TRUE(vb::wholeNumber(text, whole)) << text;
        ASSERT_TRUE(vb::parseNumber(text, parsed)) << text;
        EXPECT_EQ(whole, parsed) << text;
        // EXPECT_EQ treats -0 and 0 as equal, so the sign bit of "-0" is compared on its own.
        EXPECT_EQ(std::signbit(whole), std::signbit(parsed)) << text;
    }
    for (const char* text : {"19740,43", "12 5", "3.2abc", "", " ", "n.a.", "-inf", "nan", "0x1A",
                             "&H10", "1e", "-"}) {
        double v = 0;
        EXPECT_FALSE(vb::wholeNumber(text, v)) << text;
    }
    bool outOfRange = false;
    double v = 0;
    EXPECT_FALSE(vb::wholeNumber("1e999", v, &outOfRange));
    EXPECT_TRUE(outOfRange);
}

// Beyond the double range or below it is a matter of the value, not of the exponent's sign or of
// how many digits carry it; and every finite double is written as a text that reads back.
TEST(VbText, NumbersAtTheEdgeOfTheRangeReadAndWriteByTheirValue) {
    const std::string zeros(400, '0');
    // The values these texts stand for are 1e390, about -1e320, 1e398 (a 402-place fraction times
    // 1e800) and 1.8e308, all beyond the largest double.
    const std::string above[] = {"1" + zeros + "e-10", "-1" + zeros + ".5E-80",
                                 "0.0" + zeros + "1e800", "1e99999999999999999999999", "1.8E308"};
    // The values here are 1e-401, -1e-396 and 1e-400. 2e-324 is below half of the smallest
    // subnormal, about 2.47e-324, so it rounds to zero.
    const std::string below[] = {"0." + zeros + "1", "-0." + zeros + "1E+5", "1" + zeros + "e-800",
                                 "1e-99999999999999999999999", "2e-324"};
    for (const std::string& text : above) {
        EXPECT_THROW(vb::Val(text), RunTimeError) << text.substr(0, 40);
        double v = 0;
        bool outOfRange = false;
        EXPECT_FALSE(vb::parseNumber(text, v, &outOfRange)) << text.substr(0, 40);
        EXPECT_TRUE(outOfRange) << text.substr(0, 40);
    }
    for (const std::string& text : below) {
        EXPECT_EQ(vb::Val(text), 0.0) << text.substr(0, 40);
        double v = 1;
        bool outOfRange = true;
        EXPECT_TRUE(vb::parseNumber(text, v, &outOfRange)) << text.substr(0, 40);
        EXPECT_FALSE(outOfRange);
        EXPECT_EQ(v, 0.0);
    }
    // Within the range, long texts keep their value; the smallest doubles are no zero.
    EXPECT_EQ(vb::Val("1" + zeros + "e-390"), 1e10);
    EXPECT_EQ(vb::Val("0." + zeros + "25e402"), 25.0);
    EXPECT_EQ(vb::Val("4.94065645841247E-324"), std::numeric_limits<double>::denorm_min());

    // The largest doubles: their 15 digits would round beyond the range.
    const double max = std::numeric_limits<double>::max();
    // The 15 digits of the largest double round up to ...232E+308, which is above the range, so
    // the last digit stays at 1.
    EXPECT_EQ(vb::generalNumber(max), "1.79769313486231E+308");
    EXPECT_EQ(vb::generalNumber(-max), "-1.79769313486231E+308");
    // Every double from max down to 1.797693134862305e308 shares that rounding. Each text must
    // read back, print the same, and match Round.
    for (double x = max; x > 1.797693134862305e308; x = std::nextafter(x, 0.0)) {
        for (double signed_x : {x, -x}) {
            const std::string text = vb::generalNumber(signed_x);
            double back = 0;
            ASSERT_TRUE(vb::parseNumber(text, back)) << text;
            EXPECT_EQ(vb::generalNumber(back), text);
            EXPECT_EQ(vb::Round(signed_x, 2), back) << text;
        }
    }
    // Round caps the same way whatever the number of places.
    for (int k : {0, 2, 15, 300}) {
        EXPECT_EQ(vb::Round(max, k), 1.79769313486231e308) << k;
        EXPECT_EQ(vb::Round(-max, k), -1.79769313486231e308) << k;
    }
    EXPECT_EQ(vb::Format(max, "0.0E+00"), "1.8E+308");
    // 15 significant digits plus 294 zeros make 309 integer digits, which is exponent 308.
    EXPECT_EQ(vb::Format(-max, "0"), "-179769313486231" + std::string(294, '0'));
    EXPECT_EQ(vb::Val(vb::Format(max, "0")), 1.79769313486231e308);
    // Below them nothing changes.
    EXPECT_EQ(vb::generalNumber(1.79769313486231e308), "1.79769313486231E+308");
    EXPECT_EQ(vb::generalNumber(1.7976931348623e308), "1.7976931348623E+308");
    EXPECT_EQ(vb::generalNumber(std::numeric_limits<double>::denorm_min()),
              "4.94065645841247E-324");
}

TEST(VbText, DatesUseEnglishMonthAbbreviations) {
    // The day has no leading zero and the month is three letters and a point. Time fields at 277
    // leave the text unchanged.
    EXPECT_EQ(vb::dateText({2021, 3, 3}), "3 Mar. 2021");
    EXPECT_EQ(vb::dateText({2026, 12, 14, 9, 30, 0}), "14 Dec. 2026");
    EXPECT_EQ(vb::dateText({2020, 9, 30}), "30 Sep. 2020");
}

TEST(VbText, Cp1252RoundTripsEveryByte) {
    // A character with no cp1252 byte, or a cut UTF-8 sequence, becomes "?".
    EXPECT_EQ(vb::utf8ToCp1252("±"), "\xB1");
    EXPECT_EQ(vb::utf8ToCp1252("€ µ"), "\x80 \xB5");
    EXPECT_EQ(vb::utf8ToCp1252("日x"), "?x");
    EXPECT_EQ(vb::utf8ToCp1252("\xC3"), "?");  // a cut sequence
    EXPECT_EQ(vb::cp1252ToUtf8("2  \xB1 1.5"), "2  ± 1.5");
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // All 256 bytes survive the trip to UTF-8 and back, so cp1252 text is never lost.
    EXPECT_EQ(vb::utf8ToCp1252(vb::cp1252ToUtf8(all)), all);
    // Files: valid UTF-8 stays, anything else is cp1252.
    EXPECT_EQ(vb::fileTextToUtf8("a ± b"), "a ± b");
    EXPECT_EQ(vb::fileTextToUtf8("a \xB1 b"), "a ± b");
}

TEST(VbText, LinesEndWithCrLfCrOrLf) {
    using V = std::vector<std::string>;
    // CRLF, lone CR and lone LF each end a line. "\n\r" is two ends (LF then CR), so it leaves an
    // empty line.
    EXPECT_EQ(vb::splitLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(vb::splitLines("a\r\n"), (V{"a"}));
    EXPECT_EQ(vb::splitLines("a\r\n\r\nb"), (V{"a", "", "b"}));
    EXPECT_EQ(vb::splitLines("a\n\rb"), (V{"a", "", "b"}));
    // A final terminator adds no empty line, so empty text has no lines, while "\r\n" alone is one
    // empty line.
    EXPECT_EQ(vb::splitLines(""), V{});
    EXPECT_EQ(vb::splitLines("\r\n"), V{""});
}

TEST(TextFile, WritesAreAtomicAndCp1252) {
    test::TempDir dir;
    const std::string path = dir.file("out.txt");
    // The second write replaces the first, and the bytes read back are the cp1252 ones.
    ASSERT_TRUE(writeFileAtomic(path, "old"));
    ASSERT_TRUE(writeFileAtomic(path, vb::utf8ToCp1252("1.5 ± 0.2\r\n")));
    std::string bytes, text;
    ASSERT_TRUE(readFileBytes(path, bytes));
    EXPECT_EQ(bytes, "1.5 \xB1 0.2\r\n");
    // readFileText decodes those bytes back to UTF-8.
    ASSERT_TRUE(readFileText(path, text));
    EXPECT_EQ(text, "1.5 ± 0.2\r\n");
    // A missing directory makes the write fail rather than create it.
    EXPECT_FALSE(writeFileAtomic(dir.file("missing/out.txt"), "x"));
    EXPECT_FALSE(readFileBytes(dir.file("none.txt"), bytes));
    EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename(), "out.txt");
}
