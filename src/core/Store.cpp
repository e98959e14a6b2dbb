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

    // Whole runs at once: a full-size analysis holds over a million of these elements.
    s.sliceTime.fillRange(1, slices, emptyText);
    s.rawSignal.fillRange(1, slices, 1, analytes, 1.0);
    s.cpsBlk.fillRange(1, slices, 1, analytes, 1.0);
    for (int j = 1; j <= analytes; ++j) s.analyteName(j).clear();
    if (s.seqMode.isTrue()) {
        s.yData.fillFrom(1, emptyText);
        s.yErr.fillFrom(1, emptyText);
    }
    for (int p = 9; p <= 15; ++p) s.dispIso(p) = 0;
    s.cps204Uncorr.fillRange(1, slices, 0.0);
    s.cps206Uncorr.fillRange(1, slices, 0.0);
    s.cps207Uncorr.fillRange(1, slices, 0.0);
    s.cps208Uncorr.fillRange(1, slices, 0.0);
    // The user ratios too: a slot the next file does not form must not show this file's.
    s.sliceRatio.fillRange(1, slices, 1, 10, 0.0);
    s.noRatio.fillRange(1, slices, 1, 10, 0);
    s.rejFlag.fillFrom(1, 0);

    s.nSigSlices = emptyText;
    s.nBlkSlices = emptyText;
    s.sigStart = emptyText;
    s.sigEnd = emptyText;
    s.blkStart = emptyText;
    s.blkEnd = emptyText;
    s.nSigAccepted = 0;
    s.sigStartX = s.sigEndX = s.blkStartX = s.blkEndX = 0;
    // A slice marked by hand belongs to the analysis it was marked on.
    s.altMarkSlice = 0;

    for (int k = 1; k <= 5; ++k) {
        s.regSlope(k) = 0;
        s.regIntercept(k) = 0;
        s.regR(k) = 0;
        s.tzeroVal(k) = 0;
    }
    for (int k = 1; k <= 10; ++k) {
        s.adoptedValue(k) = emptyText;
        s.adoptedErr(k) = emptyText;
        s.measuredValue(k) = emptyText;
        s.measuredErr(k) = emptyText;
    }
    s.nRejected = 0;
}

}  // namespace zelkor
