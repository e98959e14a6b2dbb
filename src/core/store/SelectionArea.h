#pragma once

// The selection of blank and signal slices and the per-slice flags.
//
// Written by timeselect/ (start values, mouse selection, opening a file, refinement, the marks'
// positions on a resized window, a refused selection undone), reduction/ (signal start, the
// pre-defined selection and its marks, outlier flags, accepted counts), core/Store (Clear_Data) and
// import/ (a new file's counts and signal start).

#include "core/Limits.h"
#include "runtime/Value.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct SelectionArea {
    Value sigStart, sigEnd, blkStart, blkEnd;  // 1-based slices; empty text while not set
    Value nSigSlices, nBlkSlices;
    double sigStartX = 0, sigEndX = 0, blkStartX = 0, blkEndX = 0;  // twips on the plots
    int beamStart = 0;  // "Signal ON" slice: 0 not searched, 1 after a failed search
    int altMarkSlice = 0;
    // The next press on a plot sets the "Signal ON" slice.
    bool signalOnClickMode = false;
    VbArray<int, limits::slices> rejFlag;  // 0 used; 1 or more rejected (the flagging ratio slot)
    // 0 accepted, 1..5 the ratio slot that flagged the slice.
    VbArray<int, limits::slices> grubbsFlag;
    int nSigAccepted = 0, nOutliers = 0;
    Value sigStartPrev, sigEndPrev, blkStartPrev, blkEndPrev;
    double sigStartXPrev = 0, sigEndXPrev = 0, blkStartXPrev = 0, blkEndXPrev = 0;
    Value nSigSlicesPrev, nBlkSlicesPrev;
};

}  // namespace zelkor
