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

void computeAges(const ProgramArea& prog, const SettingsArea& set, AgesArea& ages, int corrStage) {
    struct DecayAge {
        int slot;
        double lambda;
        double& age;
        Value& err;
    };
    DecayAge decay[] = {{1, prog.lambda238, ages.age68, ages.age68Err},
                        {2, prog.lambda235, ages.age75, ages.age75Err},
                        {3, prog.lambda232, ages.age82, ages.age82Err}};
    const double times = strictNumber(set.setErr_times);

    for (auto& d : decay) {
        // Years while computed; an age that cannot be formed is 0 Ma with no uncertainty.
        const double ratio = ages.ratioCc(d.slot);
        const auto years = decayAge(ratio, d.lambda);
        const auto errYears =
            years ? decayAgeLowerErr(ratio, ages.ratioCcErr(d.slot), d.lambda, *years)
                  : std::nullopt;
        d.age = years ? *years / 1e6 : 0.0;
        if (years && ages.ratioCcErrNc(d.slot))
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
    const Value ratio76 = ages.ratioCc(5);
    const bool hasAge76 = Age_76(prog, set, ages, ratio76);
    ages.age76 = hasAge76 ? checked::finite(ages.age76Calc) / 1e6 : 0.0;
    if (hasAge76 && ages.ratioCcErrNc(5))
        ages.age76Err = notComputable;  // the decay constants alone are no error of this age
    else if (hasAge76)
        ages.age76Err = checked::finite(strictNumber(ages.age76Err)) * times / 1e6;
    const Value age76 = hasAge76 ? Value(ages.age76) : Value(notComputable);

    if (corrStage == 1) {
        ages.age68Uncorr = ages.age68;
        ages.age75Uncorr = ages.age75;
        ages.age82Uncorr = ages.age82;
        ages.age76Uncorr = age76;
        ages.age68UncorrErr = ages.age68Err;
        ages.age75UncorrErr = ages.age75Err;
        ages.age82UncorrErr = ages.age82Err;
        ages.age76UncorrErr = ages.age76Err;
        for (int k : {1, 2, 3, 5}) {
            ages.ratioFc(k) = ages.ratioCc(k);
            ages.ratioFcErr(k) = ages.ratioCcErr(k);
        }
    }

    ageOutputs(set, ages.age68, ages.age68Err, ages.age68CcOut, ages.age68CcErrOut);
    ageOutputs(set, ages.age75, ages.age75Err, ages.age75CcOut, ages.age75CcErrOut);
    ageOutputs(set, ages.age82, ages.age82Err, ages.age82CcOut, ages.age82CcErrOut);
    ageOutputs(set, age76, ages.age76Err, ages.age76CcOut, ages.age76CcErrOut);

    ageOutputs(set, ages.age68Uncorr, ages.age68UncorrErr, ages.age68Out, ages.age68ErrOut);
    ageOutputs(set, ages.age75Uncorr, ages.age75UncorrErr, ages.age75Out, ages.age75ErrOut);
    ageOutputs(set, ages.age82Uncorr, ages.age82UncorrErr, ages.age82Out, ages.age82ErrOut);
    ageOutputs(set, ages.age76Uncorr, ages.age76UncorrErr, ages.age76Out, ages.age76ErrOut);
}

}  // namespace zelkor::reduction
