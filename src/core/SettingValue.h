#pragma once

// Conversions between a setting as the store holds it and the Value a settings file carries.
// Settings held as Value keep their kind (number, text, logical, empty) unchanged; settings held
// in a plain C++ type take a file value only when it converts without loss of meaning.

#include <cmath>
#include <string>

#include "core/Value.h"
#include "core/VbText.h"

namespace zelkor {

inline Value settingValue(const Value& v) { return v; }
inline Value settingValue(double d) { return Value(d); }
inline Value settingValue(int i) { return Value(i); }
inline Value settingValue(long i) { return Value(i); }
inline Value settingValue(bool b) { return Value(b); }
inline Value settingValue(const std::string& t) { return Value(t); }

inline bool assignSetting(Value& dst, const Value& v) {
    dst = v;
    return true;
}

inline bool assignSetting(double& dst, const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Empty: dst = 0.0; return true;
    case Value::Kind::Number: dst = v.number(); return true;
    case Value::Kind::Logical: dst = v.logical() ? -1.0 : 0.0; return true;
    case Value::Kind::Text: {
        double d = 0.0;
        if (v.text().empty()) {
            dst = 0.0;
            return true;
        }
        if (!vb::parseNumber(v.text(), d)) return false;
        dst = d;
        return true;
    }
    }
    return false;
}

template <class Int>
inline bool assignWhole(Int& dst, const Value& v) {
    double d = 0.0;
    if (!assignSetting(d, v)) return false;
    double r = std::nearbyint(d);  // halves to even, as the program rounds
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
    dst = static_cast<Int>(r);
    return true;
}
inline bool assignSetting(int& dst, const Value& v) { return assignWhole(dst, v); }
inline bool assignSetting(long& dst, const Value& v) { return assignWhole(dst, v); }

inline bool assignSetting(bool& dst, const Value& v) {
    if (v.isLogical()) {
        dst = v.logical();
        return true;
    }
    double d = 0.0;
    if (!assignSetting(d, v)) return false;
    dst = d != 0.0;
    return true;
}

inline bool assignSetting(std::string& dst, const Value& v) {
    dst = v.toText();
    return true;
}

}  // namespace zelkor
