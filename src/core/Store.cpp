#include "core/Store.h"

#include <algorithm>

#include "core/AnalysisOwner.h"
#include "core/Limits.h"

namespace zelkor {

void Clear_Data(Store& s) {
    analysisAbandoned(s);
    // The counts of the data being replaced bound the loops: nothing outside the old range, and
    // nothing at all while no data has been read. Counts that a refused import left out of range
    // are held to the arrays, so that the next file can still be opened.
    const int slices = std::clamp(s.nSlices, 0, limits::slices);
    const int analytes = std::clamp(s.nAnalytes, 0, limits::analytes);
    const Value emptyText{std::string()};

    for (int i = 1; i <= slices; ++i) {
        s.sliceTime(i) = emptyText;
        for (int j = 1; j <= analytes; ++j) {
            s.rawSignal(i, j) = 1;
            s.cpsBlk(i, j) = 1;
        }
    }
    for (int i = 1; i <= slices; ++i) s.bzzValues(i) = 0;
    for (int j = 1; j <= analytes; ++j) s.analyteName(j).clear();
    if (s.seqMode.isTrue()) {
        s.yData.fillFrom(1, emptyText);
        s.yErr.fillFrom(1, emptyText);
    }
    for (int p = 9; p <= 15; ++p) s.dispIso(p) = 0;
    for (int i = 1; i <= slices; ++i) {
        s.cps204Uncorr(i) = 0;
        s.cps206Uncorr(i) = 0;
        s.cps207Uncorr(i) = 0;
        s.cps208Uncorr(i) = 0;
        // The user ratios too: a slot the next file does not form must not show this file's.
        for (int k = 1; k <= 10; ++k) {
            s.sliceRatio(i, k) = 0;
            s.noRatio(i, k) = 0;
        }
        s.bzzSorted68(i) = 0;
        s.bzzCdf68(i) = 0;
        s.bzzSorted75(i) = 0;
        s.bzzCdf75(i) = 0;
    }
    s.rejFlag.fillFrom(1, 0);

    s.nSigSlices = emptyText;
    s.nBlkSlices = emptyText;
    s.sigStart = emptyText;
    s.sigEnd = emptyText;
    s.blkStart = emptyText;
    s.blkEnd = emptyText;
    s.nSigAccepted = 0;
    s.sigStartX = s.sigEndX = s.blkStartX = s.blkEndX = 0;

    for (int k = 1; k <= 5; ++k) {
        s.regSlope(k) = 0;
        s.regIntercept(k) = 0;
        s.regR(k) = 0;
        s.tzeroVal(k) = 0;
    }
    for (int k = 1; k <= 10; ++k) {
        s.adoptedValue(k) = emptyText;
        s.adoptedErr(k) = emptyText;
    }
    s.nRejected = 0;
}

}  // namespace zelkor
