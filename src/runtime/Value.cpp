#include "runtime/Value.h"

#include "runtime/Checked.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor {

double Value::toDouble() const {
    switch (kind()) {
        case Kind::Empty:
            return 0.0;
        case Kind::Number:
            return number();
        case Kind::Logical:
            return logical() ? -1.0 : 0.0;
        case Kind::Text: {
            double d = 0.0;
            if (!vb::parseNumber(text(), d)) throw RunTimeError(RunTimeCode::TypeMismatch, text());
            return d;
        }
    }
    return 0.0;
}

long Value::toLong() const {
    // 2.5 becomes 2 and 3.5 becomes 4, halves going to even; 3e9 is beyond the 32-bit range and
    // raises overflow.
    return checked::toInt32(toDouble());
}

std::string Value::toText() const {
    switch (kind()) {
        case Kind::Empty:
            return {};
        case Kind::Number:
            return vb::generalNumber(number());
        case Kind::Logical:
            return logical() ? "True" : "False";
        case Kind::Text:
            return text();
    }
    return {};
}

bool Value::toBool() const {
    if (isLogical()) return logical();
    if (isText()) {
        if (text() == "True" || text() == "true" || text() == "TRUE") return true;
        if (text() == "False" || text() == "false" || text() == "FALSE") return false;
    }
    return toDouble() != 0.0;
}

bool Value::equals(double d) const {
    if (isNumber()) return number() == d;
    if (isEmpty()) return d == 0.0;
    // A text, even "0", or a logical never equals a number here.
    return false;
}

bool Value::equals(const std::string& s) const {
    // Other kinds compare by their joined text, so a logical True equals "True".
    return isText() ? text() == s : toText() == s;
}

}  // namespace zelkor
