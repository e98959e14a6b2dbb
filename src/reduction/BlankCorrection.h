#pragma once

// Blank statistics, blank-corrected count rates, signal statistics without rejection and the
// per-slice ratios of the current analysis. Every function raises RunTimeError on a failure and
// leaves what it wrote until then.

#include "core/Store.h"

namespace zelkor::reduction {

// The whole step: blank means and scatter, cpsBlk of every slice, a calculated uranium isotope,
// signal statistics, the uncorrected lead copies, slice ratios and low-signal counts. Does nothing
// while corrStage is above 1, so corrected count rates survive later runs.
void blankCorrectNoRejection(const SettingsArea& set, AnalysisArea& an, SelectionArea& sel,
                             ResultsArea& res);

// blkMean and blkSD of every analyte over the blank interval blkStart..blkEnd (nBlkSlices slices),
// without each analyte's lowest and highest value when setMinMaxBL is 1; any value but 0 or 1
// writes nothing.
void blankStatistics(const Value& setMinMaxBL, const AnalysisArea& an, const SelectionArea& sel,
                     ResultsArea& res);

// sigSD and sigRSE of every analyte over the signal slices about the stored sigMean; a scatter of
// exactly 0 becomes 0.0001 after the RSE is taken, and the last analyte's RSE is raised by 1 %.
void signalScatter(AnalysisArea& an, const SelectionArea& sel, ResultsArea& res);

// sliceRatio of the ten slots for every signal slice; a slot whose analytes are missing (standard
// slots) or whose signal means are not positive (user slots) is not written. A slice whose
// denominator count rate is not above 0 gets no ratio: noRatio 1 and sliceRatio 0.
void sliceRatios(const AnalysisArea& an, const SelectionArea& sel, ResultsArea& res);

// nLowSlices: signal slices of each analyte with a blank-corrected count rate of 0.01 or less.
void countLowSlices(AnalysisArea& an, const SelectionArea& sel, const ResultsArea& res);

}  // namespace zelkor::reduction
