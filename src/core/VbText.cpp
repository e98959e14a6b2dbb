#include "core/VbText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace zelkor::vb {

std::string generalNumber(double x) {
    if (x == 0.0) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", x);
    std::string s = buf;
    // "%G" writes "1E-05" as "1E-05" already but keeps a '+'/'-' with two or more digits, which is
    // the program's own form; only a trailing-zero mantissa needs no care since %G strips zeros.
    return s;
}

bool parseNumber(const std::string& text, double& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) return false;
    std::string core = text.substr(b, e - b);
    for (char c : core)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    out = std::strtod(core.c_str(), &end);
    return end == core.c_str() + core.size();
}

} // namespace zelkor::vb
