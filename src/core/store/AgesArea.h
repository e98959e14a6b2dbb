#pragma once

// Ages (index 1 206/238, 2 207/235, 3 208/232, 5 207/206).
//
// Written by reduction/ (the ages of the analysis), core/Numerics (Age_76) and drift/ (the
// corrected ratios and ages of the drift correction).

#include "runtime/Value.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct AgesArea {
    VbArray<double, 5> ratioCc, ratioCcErr, ratioFc, ratioFcErr;
    VbArray<int, 5> ratioCcErrNc;  // 1 where ratioCcErr(k) cannot be computed (it then holds 0)
    double age68 = 0, age75 = 0, age82 = 0, age76 = 0;  // Ma; 0 when not computed
    // Ma; empty text when not computed (age76Err holds years while Age_76 hands it over).
    Value age68Err, age75Err, age82Err, age76Err;
    // First-pass copies (before the common-lead correction); empty until one was taken.
    Value age68Uncorr, age75Uncorr, age82Uncorr, age76Uncorr;
    Value age68UncorrErr, age75UncorrErr, age82UncorrErr, age76UncorrErr;
    Value age68CcOut, age75CcOut, age82CcOut, age76CcOut;
    Value age68CcErrOut, age75CcErrOut, age82CcErrOut, age76CcErrOut;
    Value age68Out, age75Out, age82Out, age76Out;
    Value age68ErrOut, age75ErrOut, age82ErrOut, age76ErrOut;
    double age76Calc = 0;  // years
};

}  // namespace zelkor
