#pragma once

// Arithmetic that stops a step the way the program's users expect: a zero divisor, the root or
// logarithm of a number outside the domain, or a result that overflows raises RunTimeError instead
// of carrying NaN or infinity into labels, files or the store.

#include <cmath>

#include "runtime/RunTimeError.h"

namespace zelkor::checked {

// Any non-finite intermediate result is an overflow.
inline double finite(double x) {
    if (!std::isfinite(x)) throw RunTimeError(RunTimeCode::Overflow);
    return x;
}

inline double div(double a, double b) {
    if (b == 0.0) throw RunTimeError(RunTimeCode::DivisionByZero);
    return finite(a / b);
}

inline double sqrt(double x) {
    if (x < 0.0 || std::isnan(x)) throw RunTimeError(RunTimeCode::InvalidCall, "square root");
    return finite(std::sqrt(x));  // an infinite argument is an overflow that came before
}

inline double log(double x) {
    if (!(x > 0.0)) throw RunTimeError(RunTimeCode::InvalidCall, "logarithm");
    return finite(std::log(x));
}

inline double exp(double x) {
    return finite(std::exp(x));
}

inline double pow(double base, double e) {
    if (base == 0.0 && e < 0.0) throw RunTimeError(RunTimeCode::DivisionByZero);
    if (base < 0.0 && e != std::floor(e)) throw RunTimeError(RunTimeCode::InvalidCall, "power");
    return finite(std::pow(base, e));
}

// Conversion of a double to a whole number of the given range (rounding halves to even, as the
// program's integer conversions do).
long long toWhole(double x, long long lo, long long hi);
inline int toInt16(double x) {
    return static_cast<int>(toWhole(x, -32768, 32767));
}
inline long toInt32(double x) {
    return static_cast<long>(toWhole(x, -2147483648LL, 2147483647LL));
}

}  // namespace zelkor::checked
