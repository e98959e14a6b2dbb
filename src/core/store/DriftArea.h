#pragma once

// Drift-correction window state.
//
// Written by drift/ (the drift-correction window, its numerics and regressions, the reference
// errors of the standards), core/Store (Clear_Data), timeselect/StartUp (start values) and files/
// (the standard-matching figures of a master header).

#include <string>

#include "core/Limits.h"
#include "core/PolyModel.h"
#include "runtime/Value.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct DriftArea {
    VbArray<Value, limits::driftPoints> yData, yErr;  // may hold text; empty text after Clear_Data
    // Secondary-standard rows; empty text elsewhere.
    VbArray<Value, limits::driftPoints> ySecData, ySecErr;
    VbArray<double, limits::driftPoints> yPolyFit;
    VbArray<Value, limits::driftPoints> rangeData;
    VbArray<double, limits::driftPoints> polyX, polyY;  // point 1..nPoly
    // Deviations from the nominal age (%) per master row; empty text where a row has none.
    VbArray<Value, limits::rows> dev68, dev68Err, dev75, dev75Err, dev76, dev76Err;
    VbArray<double, limits::rows> bandHalf;
    // Standard-matching figures of the primary standard, which the master header carries; "n. c."
    // where too few standards were counted.
    VbArray<Value, 4> aaDiff, aaDisc, mswd;
    // The figures of the last evaluation of each kind (0 the primary, 1 and 2 the secondary
    // standards chosen), under the name they were evaluated for; `done` false while there are none.
    struct StandardFigures {
        bool done = false;
        std::string name;
        Value aaDiff[3], aaDisc[2], mswd[3];
    };
    StandardFigures stdFigures[3];
    VbArray<double, 4> meanStdAge;
    VbArray<double, 25> polyC;         // coefficient of x^(j-1) at index j
    VbArray2<double, 5, 26> polyCoef;  // (curve, power + 2)
    // The fitted polynomial curves 1..5 (1 the free degree), evaluated through these rather than
    // through polyCoef, whose raw powers of the row number lose every digit at high degrees.
    VbArray<PolyModel, 5> polyModel;
    // Click rejection of master row i in the drift window (1 = excluded). Kept apart from the
    // per-slice rejFlag of the current analysis, whose flags must never exclude a standard.
    VbArray<int, limits::rows> driftRejFlag;
    int tmpV9 = 0, tmpV10 = 0;  // value and error column of the drift plot's quantity
    int bandN = 0;              // number of band standards
    // One cluster at most per row, and one opened behind.
    VbArray<double, limits::rows + 1> zigX, zigY;
    int nData = 0, nDataOK = 0;
    int nPoly = 0;
    int showErrBars = 0;  // 2 no error bars, 3 error bars
    long plotColor = 0;
    double rangeFirst = 0, rangeMax = 0, rangeMin = 0;
    double plotMargin = 0, plotMarginX = 0, markFactor = 0, markW = 0, markH = 0;
    int plotWhat = 0;
    double bandXMean = 0, bandSxx = 0;
    Value linA, linB;  // empty text when a fit could not be computed
    double aaDiffPrim = 0, aaDiffSec = 0, oifSum = 0, oifSumFormer = 0;
    double linAverDiff = 0, logAverDiff = 0, linAverDiffProc = 0, logAverDiffProc = 0;
    double polyAverDiff = 0;
    Value logA, logB, logR;
    bool scaleAllData = false;  // True: the drift plots scale to every row, not only the unrejected
    int nRejected = 0;
    double tValue = 0;
    int nZig = 0;
    Value interBasedOn, secStd1, secStd2;
    Value refErr68, refErr75, refErr82, refErr76;  // per cent; empty until the primary is evaluated
};

}  // namespace zelkor
