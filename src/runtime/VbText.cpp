#include "runtime/VbText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <utility>

#include "runtime/RunTimeError.h"

namespace zelkor::vb {

namespace {

// A non-negative number as decimal digits: value = 0.d1d2d3... x 10^point, no trailing zeros.
// Zero has no digits.
struct Decimal {
    std::string digits;
    int point = 0;
};

// The 15 digits of the largest doubles round up to 1.79769313486232E+308, which lies beyond the
// double range and could never be read back. Those values take the largest 15-digit decimal
// within the range instead, their digits rounded down: every text the program writes reads back.
constexpr std::string_view beyondLargest = "179769313486232";
constexpr std::string_view largestDigits = "179769313486231";
constexpr int largestPoint = 309;  // 0.179769313486231 x 10^309

template <class Digits>
void keepWithinRange(Digits&& digits, int point) {
    if (point == largestPoint && std::string_view(digits.data(), digits.size()) == beyondLargest)
        std::copy(largestDigits.begin(), largestDigits.end(), digits.begin());
}

// The number's 15 significant decimal digits, as the program shows and rounds it.
// A NaN or an infinity never reaches a text: it raises the overflow error of the step that made it.
Decimal toDecimal(double ax) {
    if (!std::isfinite(ax)) throw RunTimeError(RunTimeCode::Overflow);
    Decimal d;
    if (ax == 0.0) return d;
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);  // "d.dddddddddddddde+XX"
    const auto e = s.find('e');
    int exp10 = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp10);
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    d.point = exp10 + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    keepWithinRange(d.digits, d.point);
    return d;
}

double fromDecimal(const Decimal& d) {
    if (d.digits.empty()) return 0.0;
    std::string s = "0." + d.digits + "e" + std::to_string(d.point);
    double v = 0.0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// Rounds to `decimals` digits after the point. Halves go up (away from zero) or to the even
// neighbour.
void roundDecimal(Decimal& d, int decimals, bool halfEven) {
    const long keep = static_cast<long>(d.point) + decimals;
    const long len = static_cast<long>(d.digits.size());
    if (keep >= len) return;
    if (keep < 0) {  // below half a unit of the last kept place
        d.digits.clear();
        d.point = 0;
        return;
    }
    const char next = d.digits[keep];
    bool up;
    if (!halfEven) {
        up = next >= '5';
    } else if (next != '5') {
        up = next > '5';
    } else {
        const bool exactHalf = keep + 1 == len;  // digits carry no trailing zeros
        const bool prevOdd = keep > 0 && ((d.digits[keep - 1] - '0') % 2 == 1);
        up = !exactHalf || prevOdd;
    }
    d.digits.resize(keep);
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

char digitAt(const Decimal& d, long index) {
    return index >= 0 && index < static_cast<long>(d.digits.size()) ? d.digits[index] : '0';
}

struct Pattern {
    std::string prefix, suffix;
    int intMin = 0;     // '0' places before the point
    int intPlaces = 0;  // '0' and '#' places before the point
    bool grouping = false;
    bool hasPoint = false;
    int fracMin = 0, fracMax = 0;
    bool scientific = false;
    char expLetter = 'E';
    bool expPlus = false;  // "E+": sign every exponent
    int expMin = 0;
};

bool isBodyChar(char c) {
    return c == '0' || c == '#' || c == '.' || c == ',';
}

Pattern parsePattern(const std::string& p) {
    Pattern pat;
    std::size_t i = 0;
    const std::size_t n = p.size();
    while (i < n && !(p[i] == '0' || p[i] == '#' || p[i] == '.')) pat.prefix += p[i++];
    for (; i < n && isBodyChar(p[i]); ++i) {
        const char c = p[i];
        if (c == '.') {
            pat.hasPoint = true;
        } else if (c == ',') {
            if (!pat.hasPoint) pat.grouping = true;
        } else if (pat.hasPoint) {
            ++pat.fracMax;
            if (c == '0') ++pat.fracMin;
        } else {
            ++pat.intPlaces;
            if (c == '0') ++pat.intMin;
        }
    }
    if (i + 1 < n && (p[i] == 'E' || p[i] == 'e') && (p[i + 1] == '+' || p[i + 1] == '-')) {
        pat.scientific = true;
        pat.expLetter = p[i];
        pat.expPlus = p[i + 1] == '+';
        for (i += 2; i < n && (p[i] == '0' || p[i] == '#'); ++i)
            if (p[i] == '0') ++pat.expMin;
    }
    pat.suffix = p.substr(i);
    return pat;
}

// The mantissa or fixed body of a rounded decimal.
std::string body(const Decimal& d, const Pattern& pat) {
    std::string ip;
    for (long k = 0; k < d.point; ++k) ip += digitAt(d, k);
    while (static_cast<int>(ip.size()) < pat.intMin) ip.insert(ip.begin(), '0');
    if (pat.grouping && ip.size() > 3) {
        std::string g;
        for (std::size_t k = 0; k < ip.size(); ++k) {
            if (k != 0 && (ip.size() - k) % 3 == 0) g += ',';
            g += ip[k];
        }
        ip = g;
    }
    std::string fp;
    for (int k = 0; k < pat.fracMax; ++k) fp += digitAt(d, d.point + k);
    while (static_cast<int>(fp.size()) > pat.fracMin && fp.back() == '0') fp.pop_back();
    return pat.hasPoint ? ip + "." + fp : ip;
}

}  // namespace

double Round(double x, int k) {
    if (k < 0) throw RunTimeError(RunTimeCode::InvalidCall, "Round");
    if (x == 0.0) return 0.0;
    // Far enough from a half, the nearest whole number of x * 10^k is also that of x's 15 digits
    // (they lie within 5e-15 of x, the product within one more rounding), and a whole number
    // below 10^14 divided by an exact power of ten is the correctly rounded value of the decimal,
    // as reading its digits back gives. Values near a half take the digits' own rounding.
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (k <= 22 && std::isfinite(x)) {
        const double y = std::fabs(x) * powers[k];
        if (y < 1e14) {
            const double n = std::nearbyint(y);
            if (0.5 - std::fabs(y - n) > y * 4e-14) {
                const double r = n / powers[k];
                return x < 0 && r != 0.0 ? -r : r;
            }
        }
    }
    Decimal d = toDecimal(std::fabs(x));  // NaN and infinity raise here
    roundDecimal(d, k, true);
    const double r = fromDecimal(d);
    return x < 0 && r != 0.0 ? -r : r;
}

std::string Format(double x, const std::string& pattern) {
    const Pattern pat = parsePattern(pattern);
    const bool negative = x < 0.0;
    Decimal d = toDecimal(std::fabs(x));
    std::string text;
    if (pat.scientific) {
        int e = 0;
        if (!d.digits.empty()) {
            const int intPlaces = std::max(pat.intPlaces, 1);
            e = d.point - intPlaces;
            d.point = intPlaces;
            roundDecimal(d, pat.fracMax, false);
            if (d.point > intPlaces) {  // 9.96 -> 10.0 moves into the exponent
                e += d.point - intPlaces;
                d.point = intPlaces;
            }
        }
        std::string es = std::to_string(std::abs(e));
        while (static_cast<int>(es.size()) < pat.expMin) es.insert(es.begin(), '0');
        const char* sign = e < 0 ? "-" : (pat.expPlus ? "+" : "");
        text = body(d, pat) + pat.expLetter + sign + es;
    } else {
        roundDecimal(d, pat.fracMax, false);
        text = body(d, pat);
    }
    const bool shownNegative = negative && !d.digits.empty();
    return (shownNegative ? "-" : "") + pat.prefix + text + pat.suffix;
}

std::string generalNumber(double x) {
    std::string s;
    appendGeneralNumber(s, x);
    return s;
}

// The shortest digits that read back as x are also its 15-digit rounding whenever there are no
// more than 15 of them (those digits lie closer to x than half a step of the 15th digit), and
// they come without the slower fixed-precision conversion (a subnormal x, holding fewer bits, has
// no such guarantee). Laid out as %.15g lays them out.
void appendGeneralNumber(std::string& out, double x) {
    if (x == 0.0) {
        out += '0';
        return;
    }
    if (!std::isfinite(x)) throw RunTimeError(RunTimeCode::Overflow);
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    // buf: [-]d[.ddd]e(+|-)XX
    const char* p = buf;
    const char* end = res.ptr;
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* e = std::find(p, end, 'e');
    char digits[20];
    int nDigits = 0;
    for (const char* q = p; q < e; ++q)
        if (*q != '.') digits[nDigits++] = *q;
    int exp10 = 0;
    for (const char* q = e + 2; q < end; ++q) exp10 = exp10 * 10 + (*q - '0');
    if (e[1] == '-') exp10 = -exp10;
    // 16 or 17 shortest digits round to the same 15 as x itself does, unless the dropped digit is
    // a lone 5: a rounding boundary strictly between x and its shortest digits would itself be a
    // shorter (or, at 16 digits, a closer) text of x. On the lone 5 only x's own bits decide.
    if (nDigits > 15 && !(nDigits == 16 && digits[15] == '5') &&
        std::fabs(x) >= std::numeric_limits<double>::min()) {
        const bool up = digits[15] >= '5';
        nDigits = 15;
        if (up) {
            int i = 14;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {  // 999…9 became 1000…0
                digits[0] = '1';
                ++exp10;
            }
        }
        while (nDigits > 1 && digits[nDigits - 1] == '0') --nDigits;
        if (nDigits == 15) keepWithinRange(std::span(digits, 15), exp10 + 1);
    }
    if (nDigits > 15 || std::fabs(x) < std::numeric_limits<double>::min()) {  // or subnormal
        res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
        // d.dddddddddddddde+308: the same 15 digits of the largest doubles.
        char* const lead = buf + (negative ? 1 : 0);
        if (res.ptr - lead == 21 && std::string_view(lead + 16, 5) == "e+308") {
            char top[15] = {lead[0]};
            std::copy(lead + 2, lead + 16, top + 1);
            keepWithinRange(std::span(top, 15), largestPoint);
            std::copy(top + 1, top + 15, lead + 2);
        }
        for (char* q = buf; q < res.ptr; ++q)
            if (*q == 'e') *q = 'E';
        out.append(buf, res.ptr);
        return;
    }
    // Laid out in a local buffer and appended in one piece: a file writes many of these.
    char text[48];
    char* w = text;
    const auto put = [&w](const char* from, const char* to) { w = std::copy(from, to, w); };
    if (negative) *w++ = '-';
    if (exp10 < -4 || exp10 >= 15) {
        *w++ = digits[0];
        if (nDigits > 1) {
            *w++ = '.';
            put(digits + 1, digits + nDigits);
        }
        *w++ = 'E';
        *w++ = exp10 < 0 ? '-' : '+';
        const int a = exp10 < 0 ? -exp10 : exp10;
        if (a < 10) *w++ = '0';
        w = std::to_chars(w, text + sizeof text, a).ptr;
    } else if (exp10 < 0) {
        *w++ = '0';
        *w++ = '.';
        w = std::fill_n(w, -exp10 - 1, '0');
        put(digits, digits + nDigits);
    } else if (nDigits <= exp10 + 1) {
        put(digits, digits + nDigits);
        w = std::fill_n(w, exp10 + 1 - nDigits, '0');
    } else {
        put(digits, digits + exp10 + 1);
        *w++ = '.';
        put(digits + exp10 + 1, digits + nDigits);
    }
    out.append(text, w);
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads [sign] digits [. digits] [E|D [sign] digits] from s at i. Returns the clean form that
// from_chars understands and advances i past what was read.
std::string scanNumber(const std::string& s, std::size_t& i) {
    std::string out;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') out += '-';
        ++i;
    }
    bool anyDigit = false;
    while (i < n && isDigit(s[i])) out += s[i++], anyDigit = true;
    if (i < n && s[i] == '.') {
        out += s[i++];
        while (i < n && isDigit(s[i])) out += s[i++], anyDigit = true;
    }
    if (!anyDigit) return {};
    if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string ex = "e";
        if (j < n && (s[j] == '+' || s[j] == '-')) {
            if (s[j] == '-') ex += '-';
            ++j;
        }
        if (j < n && isDigit(s[j])) {
            while (j < n && isDigit(s[j])) ex += s[j++];
            out += ex;
            i = j;
        }
    }
    return out;
}

// Whether a clean number that from_chars found beyond the double range lies above it rather than
// below it. Only the value decides, not the exponent's sign: 1000...0E-10 with 400 zeros is too
// large, 0.000...01 with 400 zeros too small. A value out of range has a non-zero digit, and one
// whose first such digit stands at or before the units place is at least 1, so too large.
bool aboveRange(std::string_view clean) {
    std::size_t i = clean.empty() || clean[0] != '-' ? 0 : 1;
    // The place of the first non-zero digit: 0 for the units, 1 for the tens, -1 for the tenths.
    long long place = 0;
    bool found = false, inFraction = false;
    long long intDigits = 0;
    for (; i < clean.size() && clean[i] != 'e'; ++i) {
        if (clean[i] == '.') {
            inFraction = true;
        } else if (inFraction) {
            if (!found) --place;
            if (clean[i] != '0') found = true;
        } else if (found || clean[i] != '0') {
            found = true;
            ++intDigits;
        }
    }
    if (intDigits > 0) place = intDigits - 1;
    // The exponent, held within a range far beyond any text's digits.
    constexpr long long cap = 1'000'000'000'000;
    long long exponent = 0;
    const bool negative = i + 1 < clean.size() && clean[i + 1] == '-';
    for (std::size_t j = i + (negative ? 2 : 1); j < clean.size(); ++j)
        exponent = std::min(cap, exponent * 10 + (clean[j] - '0'));
    return place + (negative ? -exponent : exponent) >= 0;
}

// The value of a clean number: beyond the double range an overflow when too large, 0 when too
// small to hold.
double convert(const std::string& clean) {
    double v = 0.0;
    auto res = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        if (!aboveRange(clean)) return 0.0;
        throw RunTimeError(RunTimeCode::Overflow, clean);
    }
    return v;
}

// The hexadecimal or octal whole number after the two-character prefix of s, read up to the
// first character that is no digit of the base. Any number of digits: the digits that fit in 64
// bits are taken exactly, further ones scale the value, and a value beyond the double range
// raises the overflow error, as a decimal number does.
double wholeInBase(const std::string& s, int base) {
    const char* p = s.data() + 2;
    const char* const end = s.data() + s.size();
    while (p < end && *p == '0') ++p;  // leading zeros carry nothing
    unsigned long long head = 0;
    const auto res = std::from_chars(p, end, head, base);
    if (res.ec != std::errc::result_out_of_range) return static_cast<double>(head);
    // Too long for 64 bits: the digits that fit, then one more factor of the base per digit.
    const int fit = base == 16 ? 16 : 21;
    std::from_chars(p, p + fit, head, base);
    long double v = static_cast<long double>(head);
    for (const char* q = p + fit; q < res.ptr; ++q) {
        const int digit = *q <= '9' ? *q - '0' : (*q | 0x20) - 'a' + 10;
        v = v * base + digit;
    }
    if (!(v <= std::numeric_limits<double>::max())) throw RunTimeError(RunTimeCode::Overflow, s);
    return static_cast<double>(v);
}

}  // namespace

bool parseNumber(const std::string& text, double& out, bool* outOfRange) {
    if (outOfRange) *outOfRange = false;
    std::size_t b = 0, e = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    const std::string core = text.substr(b, e - b);
    std::size_t i = 0;
    const std::string clean = scanNumber(core, i);
    if (clean.empty() || i != core.size()) return false;
    try {
        out = convert(clean);
    } catch (const RunTimeError&) {
        if (outOfRange) *outOfRange = true;
        return false;
    }
    return true;
}

bool wholeNumber(std::string_view text, double& out, bool* outOfRange) {
    if (outOfRange) *outOfRange = false;
    if (!text.empty()) {
        const char c = text.front();
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            double v = 0.0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // A number too small to hold is left to the general reading, which makes it 0.
            if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(v) &&
                (v == 0.0 || std::fabs(v) >= std::numeric_limits<double>::min())) {
                out = v;
                return true;
            }
        }
    }
    return parseNumber(std::string(text), out, outOfRange);
}

double Val(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o'))
        return wholeInBase(s, (s[1] == 'H' || s[1] == 'h') ? 16 : 8);
    std::size_t i = 0;
    const std::string clean = scanNumber(s, i);
    return clean.empty() ? 0.0 : convert(clean);
}

// --- Dates ---------------------------------------------------------------------------------------

std::string monthAbbr(int month) {
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (month < 1 || month > 12) throw RunTimeError(RunTimeCode::InvalidCall, "month");
    return names[month - 1];
}

std::string dateText(const platform::DateTime& d) {
    return std::to_string(d.day) + " " + monthAbbr(d.month) + ". " + std::to_string(d.year);
}

// --- Text and files ------------------------------------------------------------------------------

namespace {

// Code points of cp1252 bytes 0x80 to 0x9F. The five unassigned bytes keep their C1 code point, so
// that every byte survives a round trip.
constexpr std::array<char32_t, 32> cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at i; returns false (and advances one byte) on a malformed one.
bool decodeUtf8(std::string_view s, std::size_t& i, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        c = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        ++i;
        return false;
    }
    if (i + len > s.size()) {
        ++i;
        return false;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += len;
    return true;
}

}  // namespace

std::string cp1252ToUtf8(const std::string& bytes) {
    // The plain ASCII start of the text, most often all of it, is taken in one piece.
    std::size_t ascii = 0;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
    if (ascii == bytes.size()) return bytes;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    out.append(bytes, 0, ascii);
    for (std::size_t i = ascii; i < bytes.size(); ++i) {
        const char ch = bytes[i];
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            appendUtf8(out, cp1252High[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

std::string cp1252ToUtf8(std::string&& bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    return ascii ? std::move(bytes) : cp1252ToUtf8(static_cast<const std::string&>(bytes));
}

std::string utf8ToCp1252(const std::string& text) {
    return utf8ToCp1252(std::string(text));
}

std::string utf8ToCp1252(std::string&& text) {
    return utf8ToCp1252(std::move(text), nullptr);
}

namespace {

// The cp1252 byte of a code point, or nothing.
bool cp1252Byte(char32_t c, char& out) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        out = static_cast<char>(c);
        return true;
    }
    for (std::size_t k = 0; k < cp1252High.size(); ++k) {
        if (cp1252High[k] == c) {
            out = static_cast<char>(0x80 + k);
            return true;
        }
    }
    return false;
}

}  // namespace

// Converted where it stands: a character never takes more bytes in cp1252 than in UTF-8, so what
// is written never reaches what is still to be read. Plain ASCII is left as it is.
std::string utf8ToCp1252(std::string&& text, std::size_t* misfit) {
    if (misfit) *misfit = std::string::npos;
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    std::size_t w = i;
    while (i < text.size()) {
        const std::size_t at = i;
        char32_t c = 0;
        char out = '?';
        if (!decodeUtf8(text, i, c) || !cp1252Byte(c, out)) {
            out = '?';
            if (misfit && *misfit == std::string::npos) *misfit = at;
        }
        text[w++] = out;
    }
    text.resize(w);
    return std::move(text);
}

std::size_t cp1252Misfit(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t at = i;
        char32_t c = 0;
        char out = 0;
        if (!decodeUtf8(text, i, c) || !cp1252Byte(c, out)) return at;
    }
    return std::string_view::npos;
}

bool isValidUtf8(const std::string& bytes) {
    std::size_t i = 0;
    char32_t c = 0;
    while (i < bytes.size())
        if (!decodeUtf8(bytes, i, c)) return false;
    return true;
}

std::string fileTextToUtf8(const std::string& bytes) {
    return isValidUtf8(bytes) ? bytes : cp1252ToUtf8(bytes);
}

std::vector<std::string_view> splitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> splitLines(const std::string& text) {
    const std::vector<std::string_view> views = splitLineViews(text);
    return std::vector<std::string>(views.begin(), views.end());
}

}  // namespace zelkor::vb
