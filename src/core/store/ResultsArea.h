#pragma once

// The results of the reduction: per analyte and slice, per ratio slot, medians and the robust
// slope.

#include <string>

#include "runtime/Value.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct ResultsArea {
    VbArray2<double, 6000, 100> cpsBlk;  // blank-corrected count rate (slice i, column j)
    VbArray<double, 100> blkMean, blkSD;
    VbArray<double, 100> sigMean, sigSD, sigRSE;
    VbArray<double, 100> sigMeanUncorr;
    VbArray<int, 100> minSlice, maxSlice;
    VbArray<double, 6000> cps204Uncorr, cps206Uncorr, cps207Uncorr, cps208Uncorr;
    Value comPb6Pct, comPb7Pct, comPb8Pct;  // per cent, or "n.c."
    double modelPb64 = 0, modelPb74 = 0, modelPb84 = 0;

    // Per-ratio results (ratio slot k).
    VbArray2<double, 6000, 20> sliceRatio;  // (slice i, slot k)
    VbArray2<int, 6000, 20> noRatio;        // 1: slice i has no ratio in slot k (denominator <= 0)
    VbArray2<double, 6000, 20> xyRatio;
    VbArray<double, 20> amorMean, amorSD, amorSDv, amorRSE;
    VbArray<double, 20> romaVal, romaSD, romaRSE;
    VbArray<double, 20> medorVal;
    VbArray<Value, 20> medorErr, medorRSE;  // "n. c." when the median has no interval
    VbArray<double, 20> gmorVal;
    VbArray<double, 20> regIntercept, regSlope, regR, regSE;
    VbArray<double, 20> tzeroVal, tzeroRSE;
    VbArray<Value, 20> tzeroCI, tzeroCIpct;  // "n. c." when not computable
    VbArray<double, 20> tzeroNoRej, regSENoRej;
    VbArray<double, 20> meanRej, sdRej, rseRej, skewRatio, kurtRatio;
    VbArray<double, 20> grubbsMean, grubbsSD;
    VbArray<double, 20> xyMin, xyMax;
    VbArray<double, 20> tmpArr;
    VbArray<Value, 20> adoptedValue, adoptedErr;  // empty text after Clear_Data
    VbArray<std::string, 7> tableMeanText, tableEPEText, tableSkewText;
    double epeFactor = 0, endStartRatio = 0;
    double sigShare68 = 0, sigShare75 = 0, sigShare082 = 0, sigShare76 = 0;
    int grubbsMaxIter = 0;
    double grubbsHi68 = 0, grubbsHi75 = 0, grubbsHi082 = 0, grubbsHi382 = 0, grubbsHi76 = 0;
    double grubbsLo68 = 0, grubbsLo75 = 0, grubbsLo082 = 0, grubbsLo382 = 0, grubbsLo76 = 0;
    Value linR;         // correlation of the drift window's linear fit (empty text when not fitted)
    int corrStage = 0;  // 1 count rates freshly derived, 2 Hg and common-lead corrections done
    int recalcOnly = 0;

    // Medians and the robust slope.
    VbArray<double, 10000> medianData, medianSorted;
    double medianResult = 0;
    Value medianCI;  // "n. c." when it cannot be computed
    double kendallTzero = 0;
    int nSlopes = 0;
    double kendallIntercept = 0, kendallSlope = 0;
    double kendallIntHi = 0, kendallSlopeHi = 0, kendallTzHi = 0;
    double kendallIntLo = 0, kendallSlopeLo = 0, kendallTzLo = 0;
};

}  // namespace zelkor
