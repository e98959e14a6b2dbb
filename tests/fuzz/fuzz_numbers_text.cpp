// Number and text conversion: parsing never throws and gives finite numbers that survive the
// general form; the leading-number conversion raises nothing but the overflow error; code-page
// conversion always gives valid UTF-8.
//
// Besides, the number texts are checked against the C library, which reads and writes numbers by
// their value: every finite double (the input's first eight bytes) is written as its 15-digit
// printf form wherever that form lies within the double range, and as a text that reads back
// everywhere; a text read as a number gives the C library's value, and one the C library finds
// beyond the range is refused as such. The harness runs in the "C" locale, so printf and strtod
// use the decimal point.

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

using namespace zelkor;

namespace {

// The 15-digit printf form, zero without a sign: the program shows no "-0".
std::string printf15(double x) {
    if (x == 0.0) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", x);
    return buf;
}

// The C library's reading of a whole text: its value, and whether it lies beyond the range.
double cValue(const std::string& text, bool& beyond) {
    errno = 0;
    const double v = std::strtod(text.c_str(), nullptr);
    beyond = errno == ERANGE && std::isinf(v);
    return v;
}

// A finite double written and read back.
void checkWritten(double x, unsigned decimals) {
    const std::string text = vb::generalNumber(x);
    bool beyond = false;
    const double reference = cValue(printf15(x), beyond);
    if (!beyond)
        fuzz::require(text == printf15(x), "a double is written as its 15-digit printf form");
    double back = 0.0;
    fuzz::require(vb::parseNumber(text, back), "every finite double is written as a number");
    fuzz::require(std::isfinite(back), "a written double reads back within the range");
    bool backBeyond = false;
    fuzz::require(back == cValue(text, backBeyond), "a written double reads back by its value");
    if (!beyond) fuzz::require(back == reference, "the written text is the printf form's value");
    fuzz::require(vb::generalNumber(back) == text, "a double read back is written the same");
    fuzz::require(vb::Val(text) == back, "the leading number of a written text is its value");
    const double rounded = vb::Round(x, static_cast<int>(decimals));
    fuzz::require(std::isfinite(rounded), "a rounded finite double is finite");
    if (std::fabs(x) >= 1.0) fuzz::require(rounded != 0.0, "a double of 1 or more rounds to no 0");
}

// A text read as a number, against the C library (which knows no "D" exponent).
void checkRead(const std::string& text) {
    if (text.find_first_of("dD") != std::string::npos || text.find('\0') != std::string::npos)
        return;
    double v = 0.0;
    bool outOfRange = false;
    const bool parsed = vb::parseNumber(text, v, &outOfRange);
    if (!parsed && !outOfRange) return;
    bool beyond = false;
    const double reference = cValue(text, beyond);
    fuzz::require(outOfRange == beyond, "a number is beyond the range exactly when its value is");
    if (parsed)
        fuzz::require(v == reference || (v == 0.0 && reference == 0.0),
                      "a number is read by its value");
    // Val drops blanks, tabs and line feeds wherever they stand, but stops at a carriage return.
    if (text.find('\r') != std::string::npos) return;
    try {
        const double leading = vb::Val(text);
        fuzz::require(!beyond && (leading == v || (leading == 0.0 && v == 0.0)),
                      "the leading number of a number text is its value");
    } catch (const RunTimeError&) {
        fuzz::require(beyond, "the leading number overflows only beyond the range");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const unsigned decimals = in.byte() % 16;
    const std::string text(in.rest());

    if (text.size() >= sizeof(double)) {
        double x = 0.0;
        std::memcpy(&x, text.data(), sizeof x);
        if (std::isfinite(x)) checkWritten(x, decimals);
    }
    checkRead(text);

    double d = 0.0;
    if (vb::parseNumber(text, d)) {
        fuzz::require(std::isfinite(d), "a parsed number is finite");
        double back = 0.0;
        fuzz::require(vb::parseNumber(vb::generalNumber(d), back), "the general form parses");
        fuzz::require(back == d || std::fabs(back - d) <= 1e-14 * std::fabs(d),
                      "the general form keeps 15 digits");
        try {
            const double r = vb::Round(d, static_cast<int>(decimals));
            fuzz::require(std::isfinite(r), "a rounded number is finite");
        } catch (const RunTimeError&) {
        }
        // The text's own first characters as a format pattern.
        try {
            vb::Format(d, text.substr(0, 24));
        } catch (const RunTimeError&) {
        }
    }
    try {
        fuzz::require(std::isfinite(vb::Val(text)), "the leading number is finite");
    } catch (const RunTimeError& e) {
        fuzz::require(e.code() == RunTimeCode::Overflow, "the leading number raises only overflow");
    }
    fuzz::require(vb::isValidUtf8(vb::cp1252ToUtf8(text)), "code page text becomes valid UTF-8");
    fuzz::require(vb::isValidUtf8(vb::fileTextToUtf8(text)), "file text becomes valid UTF-8");
    std::size_t misfit = 0;
    const std::string bytes = vb::utf8ToCp1252(std::string(text), &misfit);
    fuzz::require(bytes.size() <= text.size(), "code page text is never longer than UTF-8");
    fuzz::require(misfit == vb::cp1252Misfit(text), "both conversions find the same misfit");
    fuzz::require((misfit == std::string::npos) == (vb::cp1252ToUtf8(bytes) == text),
                  "a text without misfit comes back from the code page unchanged");
    std::size_t total = 0;
    for (const std::string& line : vb::splitLines(text)) total += line.size();
    fuzz::require(total <= text.size(), "lines hold no more than the text");
    return 0;
}
