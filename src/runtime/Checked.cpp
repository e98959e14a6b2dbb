#include "runtime/Checked.h"

namespace zelkor::checked {

long long toWhole(double x, long long lo, long long hi) {
    if (std::isnan(x)) throw RunTimeError(RunTimeCode::Overflow);
    const double r = std::nearbyint(x);  // the default rounding mode sends halves to even
    if (r < static_cast<double>(lo) || r > static_cast<double>(hi))
        throw RunTimeError(RunTimeCode::Overflow);
    return static_cast<long long>(r);
}

}  // namespace zelkor::checked
