// Number and text conversion: parsing never throws and gives finite numbers that survive the
// general form; the leading-number conversion raises nothing but the overflow error; code-page
// conversion always gives valid UTF-8.

#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const unsigned decimals = in.byte() % 16;
    const std::string text(in.rest());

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
    const std::string bytes = vb::utf8ToCp1252(text);
    fuzz::require(bytes.size() <= text.size(), "code page text is never longer than UTF-8");
    std::size_t total = 0;
    for (const std::string& line : vb::splitLines(text)) total += line.size();
    fuzz::require(total <= text.size(), "lines hold no more than the text");
    return 0;
}
