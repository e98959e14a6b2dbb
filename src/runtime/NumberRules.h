#pragma once

// The three ways the program reads a value as a number. Which one a place uses is part of what it
// does: a setting that must hold a number, a cell read by its leading number, a setting that only
// counts when it is a number.

#include <string_view>

#include "runtime/Value.h"
#include "runtime/VbText.h"

namespace zelkor {

// A value used where a number is expected: a value that is not set (empty, or empty text) is 0,
// True -1 and False 0, a text must be a number in full ("12.5", " 1e3 "); any other text raises
// RunTimeError (type mismatch). A plain number is itself, whatever type the store holds it in.
inline double strictNumber(const Value& v) {
    return v.isBlank() ? 0.0 : v.toDouble();
}
inline double strictNumber(double x) {
    return x;
}
inline double strictNumber(int x) {
    return x;
}
inline double strictNumber(long x) {
    return static_cast<double>(x);
}

// A master-record cell or a display text read by its leading number (vb::Val): "12abc" is 12,
// "n. c." is 0, "&H10" is 16. Anything but text as strictNumber.
inline double leadingNumber(const Value& v) {
    if (v.isText()) return vb::Val(v.text());
    return strictNumber(v);
}

// A setting compared with a number: a number, or a text that is a number in full; anything else
// (not set, True or False, other text, a number beyond the double range) is 0. Never raises.
inline double numberOrZero(const Value& v) {
    double d = 0.0;
    if (v.isNumber()) return v.number();
    return v.isText() && vb::parseNumber(v.text(), d) ? d : 0.0;
}

// Whether a cell (UTF-8, blanks around it and case aside) is a word or mark that tables write for
// "no value" instead of a number: not available, not determined, not computed (the program's own
// "n. c."), a spreadsheet's error value for a missing one ("#N/A", its German "#NV"), "NaN", "tbd",
// or marks of dashes and question marks alone ("-", "--", "\u2014", "?"). A table that holds one
// says what an empty cell says; where a number must stand (a slice of a raw file) it is refused.
// A number with words about it ("ca. 600", "n.a. 600") is no such word.
bool saysNoValue(std::string_view cell);

}  // namespace zelkor
