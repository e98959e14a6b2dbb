#pragma once

// The results of the reduction: per analyte and slice, per ratio slot, and the robust slope.
//
// Written by reduction/ (every step of one analysis), core/Store (Clear_Data), core/Numerics (the
// model lead), drift/DriftRegressions (linR), timeselect/ (result tables, recalculation, the
// refinement's skewness, a refused selection undone, the correction stage of a sequence) and plots/
// (the concordia ratios and ranges).

#include <string>

#include "core/Limits.h"
#include "runtime/Value.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct ResultsArea {
    // Blank-corrected count rate (slice i, column j), each column's slices next to each other.
    VbArray2<double, limits::slices, limits::analytes, RunIndex::second> cpsBlk;
    VbArray<double, limits::analytes> blkMean, blkSD;
    VbArray<double, limits::analytes> sigMean, sigSD, sigRSE;
    VbArray<double, limits::analytes> sigMeanUncorr;
    VbArray<int, limits::analytes> minSlice, maxSlice;
    VbArray<double, limits::slices> cps204Uncorr, cps206Uncorr, cps207Uncorr, cps208Uncorr;
    Value comPb6Pct, comPb7Pct, comPb8Pct;  // per cent, or "n.c."
    double modelPb64 = 0, modelPb74 = 0, modelPb84 = 0;

    // Per-ratio results (ratio slot k). The reduction reads a few slots over every slice, many
    // times: each slot's slices lie next to each other.
    VbArray2<double, limits::slices, limits::ratioSlots, RunIndex::second>
        sliceRatio;  // (slice i, slot k)
    // 1: slice i has no ratio in slot k (denominator <= 0).
    VbArray2<int, limits::slices, limits::ratioSlots, RunIndex::second> noRatio;
    VbArray2<double, limits::slices, limits::ratioSlots> xyRatio;
    VbArray<double, limits::ratioSlots> amorMean, amorSD, amorSDv;
    VbArray<double, limits::ratioSlots> romaVal, romaSD, romaRSE;
    VbArray<double, limits::ratioSlots> medorVal;
    // "n. c." when the median has no interval.
    VbArray<Value, limits::ratioSlots> medorErr, medorRSE;
    VbArray<double, limits::ratioSlots> regIntercept, regSlope, regR, regSE;
    VbArray<double, limits::ratioSlots> tzeroVal, tzeroRSE;
    VbArray<Value, limits::ratioSlots> tzeroCI, tzeroCIpct;  // "n. c." when not computable
    VbArray<double, limits::ratioSlots> tzeroNoRej;
    VbArray<double, limits::ratioSlots> meanRej, sdRej, rseRej, skewRatio;
    VbArray<double, limits::ratioSlots> xyMin, xyMax;
    VbArray<double, limits::ratioSlots> tmpArr;
    VbArray<Value, limits::ratioSlots> adoptedValue, adoptedErr;  // empty text after Clear_Data
    // The adopted ratios of the first pass, before the common-lead correction: the measured ratios
    // that a row stores and its factors divide, whatever the correction did to the lead signals.
    VbArray<Value, limits::ratioSlots> measuredValue, measuredErr;  // empty text after Clear_Data
    // Each slot's Student t (95 %, two-sided) of its time-zero confidence band; 0 without one.
    VbArray<double, limits::ratioSlots> tzeroT;
    // 1 when the common-lead correction scaled the lead signals of this analysis.
    int commonLeadScaled = 0;
    // The analysis's common lead cannot be corrected: the mercury-corrected 204 signal the
    // correction rests on is not above 0, over the signal slices or over those the outlier test
    // kept. Found anew with every set of fresh count rates.
    bool leadRefused = false;
    VbArray<std::string, 7> tableMeanText, tableEPEText, tableSkewText;
    double endStartRatio = 0;
    double sigShare68 = 0, sigShare75 = 0, sigShare082 = 0, sigShare76 = 0;
    int grubbsMaxIter = 0;
    Value linR;         // correlation of the drift window's linear fit (empty text when not fitted)
    int corrStage = 0;  // 1 count rates freshly derived, 2 Hg and common-lead corrections done

    // The robust slope (Kendall-Theil line of the first ratio).
    double kendallTzero = 0;
    double kendallIntercept = 0, kendallSlope = 0;
    double kendallIntHi = 0, kendallSlopeHi = 0, kendallTzHi = 0;
    double kendallIntLo = 0, kendallSlopeLo = 0, kendallTzLo = 0;
};

}  // namespace zelkor
