#include "core/Numerics.h"

#include <cmath>

#include "runtime/Checked.h"

namespace zelkor {

NiceScale Nice_Scale(double max) {
    NiceScale n;
    for (int i = -10; i <= 10; ++i) {
        if (max < std::pow(10.0, i)) {
            n.exp = i;
            break;
        }
    }
    n.exp -= 1;
    // A maximum near the top of the double range (or an infinite one) overflows here.
    const double raw = checked::div(max, std::pow(10.0, n.exp));
    for (double c : {10.0, 8.0, 6.0, 5.0, 4.0, 3.0, 2.0, 1.5, 1.2, 1.0})
        if (raw < c) n.mant = c;
    n.max = n.mant * std::pow(10.0, n.exp);
    return n;
}

Value Log10(const Value& x) {
    const double v = x.toDouble();
    if (v == 0.0) return Value();
    return Value(checked::log(v) / std::log(10.0));
}

namespace {

// 207Pb/206Pb of radiogenic lead at age t (years); 0.007252684 = 1/137.88.
double modelRatio76(const ProgramArea& prog, double t) {
    return checked::div(0.007252684 * (checked::exp(prog.lambda235 * t) - 1.0),
                        checked::exp(prog.lambda238 * t) - 1.0);
}

bool noAge76(AgesArea& ages) {
    ages.age76Calc = 0;
    ages.age76Err = std::string(notComputable);
    return false;
}

}  // namespace

bool Age_76(const ProgramArea& prog, const SettingsArea& set, AgesArea& ages, const Value& ratio) {
    constexpr int lastStep = 45500;  // 4550 Ma in 0.1 Ma steps
    const double r = checked::finite(ratio.toDouble());
    // No radiogenic lead has a 207Pb/206Pb ratio below that of lead formed just now (a ratio of
    // 0, or one a common-lead correction took too much from).
    if (!(r > 0.0) || r < checked::div(0.007252684 * prog.lambda235, prog.lambda238))
        return noAge76(ages);
    // The first step i whose model ratio exceeds r. The model ratio rises with the age by about
    // 1e-4 of itself per step, far above rounding, so a bisection finds the same step as walking
    // the steps one by one.
    int lo = 1, hi = lastStep + 1;  // the answer lies in [lo, hi]; hi = one past the last step
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (r < modelRatio76(prog, mid * 100000.0))
            hi = mid;
        else
            lo = mid + 1;
    }
    // A ratio at or above that of the oldest age searched (common-lead-rich material) has none.
    if (lo > lastStep) return noAge76(ages);
    ages.age76Calc = lo * 100000.0;

    ages.age76Err = age76OneSigma(prog, set, ages.age76Calc, ages.ratioCc(5), ages.ratioCcErr(5));
    return true;
}

double age76OneSigma(const ProgramArea& prog, const SettingsArea& set, double t, double R,
                     double relErrPct) {
    const double e5 = checked::exp(prog.lambda235 * t);
    const double e8 = checked::exp(prog.lambda238 * t);
    const double sR = R * relErrPct / 100.0;
    const double U = set.UU8_5.toDouble();
    const double term5 = checked::div(t * e5, U);
    double sum = sR * sR * (e8 - 1.0) * (e8 - 1.0);
    sum += term5 * term5 * prog.lambda235Err * prog.lambda235Err;
    sum += (t * R * e8) * (t * R * e8) * prog.lambda238Err * prog.lambda238Err;
    const double den = checked::div(prog.lambda235 * e5, U) - prog.lambda238 * R * e8;
    return checked::sqrt(checked::div(checked::finite(sum), den * den));
}

void Stacey_Kramers(ResultsArea& s, const Value& t) {
    const double a = checked::finite(t.toDouble());
    // An age so large that a power overflows leaves the model ratios as they were.
    const double pb64 = checked::finite(18.701541 - 0.0015162 * a - 1.109057E-07 * a * a -
                                        8.312657E-12 * a * a * a);
    const double pb74 = checked::finite(15.60381 + 4.97736E-05 * a - 2.041674E-07 * a * a +
                                        8.283734E-11 * a * a * a - 2.233759E-14 * a * a * a * a);
    const double pb84 = checked::finite(38.627536 - 0.0018147594 * a - 4.97877E-08 * a * a);
    s.modelPb64 = pb64;
    s.modelPb74 = pb74;
    s.modelPb84 = pb84;
}

}  // namespace zelkor
