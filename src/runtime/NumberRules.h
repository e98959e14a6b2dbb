#pragma once

// How the results step reads store values as numbers, whatever type the store gives them.

#include "runtime/Value.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

inline double num(double x) {
    return x;
}
inline double num(int x) {
    return x;
}
inline double num(long x) {
    return static_cast<double>(x);
}
// A value that is not set (empty, or empty text) counts as 0; other text must be a number.
inline double num(const Value& v) {
    return v.isBlank() ? 0.0 : v.toDouble();
}

// A master-record cell or a display text read by its leading number: text that starts with no
// number reads as 0.
inline double leadingNum(const Value& v) {
    if (v.isText()) return vb::Val(v.text());
    return num(v);
}

}  // namespace zelkor::reduction
