#pragma once

// Numerical routines shared by several windows: the axis rounding of the count-rate plot, the
// decimal logarithm, the 207Pb/206Pb age and the Stacey-Kramers model lead. None has an error
// handler: a run-time error goes back to the caller, whose handler reports it.

#include "core/Store.h"
#include "runtime/Value.h"

namespace zelkor {

// A plot maximum rounded up for the axis: max = mant x 10^exp.
struct NiceScale {
    double exp = 0, mant = 0, max = 0;
};

// Rounds `max` up to mant x 10^exp, mant the smallest of 1, 1.2, 1.5, 2, 3, 4, 5, 6, 8, 10 that is
// strictly greater than max / 10^exp. Exponents from -10 to 10 are searched: for 1e10 or more mant
// stays 0 and the rounded max becomes 0, which a plot must not divide by. A maximum that overflows
// on the way (near the top of the double range, infinite or NaN) raises RunTimeError.
NiceScale Nice_Scale(double max);

// Empty for 0 (and for an empty x), otherwise the decimal logarithm. A negative x raises
// RunTimeError.
Value Log10(const Value& x);

// The 207Pb/206Pb age of `ratio` in 0.1 Ma steps, into age76Calc (years), and its uncertainty from
// ratioCc(5), ratioCcErr(5) (per cent) and the decay-constant uncertainties, into age76Err (years).
// False when no age exists: a ratio of 0 or below (an empty one too), or one at or above the ratio
// of 4550 Ma; age76Calc is then 0 and age76Err "n. c.".
bool Age_76(const ProgramArea& prog, const SettingsArea& set, AgesArea& ages, const Value& ratio);

// The one-sigma uncertainty (years) of the 207Pb/206Pb age t (years) of ratio R with a relative
// uncertainty relErrPct (per cent), as Age_76 forms it.
double age76OneSigma(const ProgramArea& prog, const SettingsArea& set, double t, double R,
                     double relErrPct);

// Model common-lead ratios 206/204, 207/204, 208/204 at age t (Ma), into modelPb64/74/84.
void Stacey_Kramers(ResultsArea& s, const Value& t);

}  // namespace zelkor
