#include "reduction/Ages.h"

#include <cmath>

#include "core/Numerics.h"
#include "core/Store.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

std::optional<double> decayAge(double ratio, double lambda) {
    if (!(ratio > 0.0)) return std::nullopt;
    return checked::div(checked::log(1.0 + ratio), lambda);
}

std::optional<double> decayAgeLowerErr(double ratio, double relErrPct, double lambda, double age) {
    const double lowered = 1.0 + ratio - ratio * relErrPct / 100.0;
    if (!(lowered > 0.0)) return std::nullopt;
    return age - checked::div(checked::log(lowered), lambda);
}

void ageOutputs(const SettingsArea& set, const Value& age, const Value& err, Value& ageOut,
                Value& errOut) {
    ageOut = std::string();
    errOut = std::string();
    if (age.isBlank()) return;
    if (isNotComputable(age)) {
        ageOut = errOut = notComputable;
        return;
    }
    const int decimals = static_cast<int>(strictNumber(set.setDecOut));
    const double a = strictNumber(age);
    ageOut = vb::Round(a, decimals);
    if (isNotComputable(err)) {
        errOut = notComputable;
        return;
    }
    const double e = strictNumber(err);
    const double unit = strictNumber(set.setAgeErr);
    if (unit == 0.0) {
        if (e > 0.0 && a > 0.0) errOut = vb::Round(e * 100.0 / a, decimals);
    } else if (unit == 1.0) {
        if (e > 0.0) errOut = vb::Round(e, decimals);
    }
}

void computeAges(Store& s) {
    struct DecayAge {
        int slot;
        double lambda;
        double& age;
        Value& err;
    };
    DecayAge decay[] = {{1, s.lambda238, s.age68, s.age68Err},
                        {2, s.lambda235, s.age75, s.age75Err},
                        {3, s.lambda232, s.age82, s.age82Err}};
    const double times = strictNumber(s.setErr_times);

    for (auto& d : decay) {
        // Years while computed; an age that cannot be formed is 0 Ma with no uncertainty.
        const double ratio = s.ratioCc(d.slot);
        const auto years = decayAge(ratio, d.lambda);
        const auto errYears =
            years ? decayAgeLowerErr(ratio, s.ratioCcErr(d.slot), d.lambda, *years) : std::nullopt;
        d.age = years ? *years / 1e6 : 0.0;
        if (years && s.ratioCcErrNc(d.slot))
            d.err = notComputable;
        else if (!errYears)
            d.err = std::string();
        else if (*errYears != 0.0 && d.age != 0.0)
            d.err = *errYears * times / 1e6;
        else
            d.err = *errYears;
    }

    // The 207Pb/206Pb age by the age search, which leaves its one-sigma uncertainty in years in
    // age76Err; it is stated at the multiplier of the three others, as every age error column says.
    // A ratio without an age (none at all, or common-lead-rich beyond the oldest age) leaves the
    // age and its error not computable, and the discordance that needs it uncomputed (age76 0).
    const Value ratio76 = s.ratioCc(5);
    const bool hasAge76 = Age_76(s, ratio76);
    s.age76 = hasAge76 ? checked::finite(s.age76Calc) / 1e6 : 0.0;
    if (hasAge76 && s.ratioCcErrNc(5))
        s.age76Err = notComputable;  // the decay constants alone are no error of this age
    else if (hasAge76)
        s.age76Err = checked::finite(strictNumber(s.age76Err)) * times / 1e6;
    const Value age76 = hasAge76 ? Value(s.age76) : Value(notComputable);

    if (s.corrStage == 1) {
        s.age68Uncorr = s.age68;
        s.age75Uncorr = s.age75;
        s.age82Uncorr = s.age82;
        s.age76Uncorr = age76;
        s.age68UncorrErr = s.age68Err;
        s.age75UncorrErr = s.age75Err;
        s.age82UncorrErr = s.age82Err;
        s.age76UncorrErr = s.age76Err;
        for (int k : {1, 2, 3, 5}) {
            s.ratioFc(k) = s.ratioCc(k);
            s.ratioFcErr(k) = s.ratioCcErr(k);
        }
    }

    ageOutputs(s, s.age68, s.age68Err, s.age68CcOut, s.age68CcErrOut);
    ageOutputs(s, s.age75, s.age75Err, s.age75CcOut, s.age75CcErrOut);
    ageOutputs(s, s.age82, s.age82Err, s.age82CcOut, s.age82CcErrOut);
    ageOutputs(s, age76, s.age76Err, s.age76CcOut, s.age76CcErrOut);

    ageOutputs(s, s.age68Uncorr, s.age68UncorrErr, s.age68Out, s.age68ErrOut);
    ageOutputs(s, s.age75Uncorr, s.age75UncorrErr, s.age75Out, s.age75ErrOut);
    ageOutputs(s, s.age82Uncorr, s.age82UncorrErr, s.age82Out, s.age82ErrOut);
    ageOutputs(s, s.age76Uncorr, s.age76UncorrErr, s.age76Out, s.age76ErrOut);
}

}  // namespace zelkor::reduction
