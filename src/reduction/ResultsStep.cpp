#include "reduction/ResultsStep.h"

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "reduction/Ages.h"
#include "reduction/FractionationCorrection.h"
#include "reduction/RatioStats.h"
#include "reduction/ReductionMath.h"
#include "runtime/RunTimeError.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::reduction {

void adoptRatios(Store& s) {
    for (int k = 1; k <= 10; ++k) {
        const double method = strictNumber(s.setUserAver(k));
        if (method == 1.0) {
            s.adoptedValue(k) = s.romaVal(k);
            s.adoptedErr(k) = s.romaRSE(k);
        } else if (method == 2.0) {
            s.adoptedValue(k) = s.meanRej(k);
            s.adoptedErr(k) = rseRejReported(s, k);
        } else if (method == 3.0) {
            s.adoptedValue(k) = s.medorVal(k);
            s.adoptedErr(k) = s.medorRSE(k);
        } else if (method == 4.0) {
            s.adoptedValue(k) = s.tzeroVal(k);
            const double errForm = strictNumber(s.setTzerEr);
            if (errForm == 0.0)
                s.adoptedErr(k) = s.tzeroRSE(k);
            else if (errForm == 1.0)
                s.adoptedErr(k) = s.tzeroCIpct(k);
        }
    }
}

}  // namespace zelkor::reduction

namespace zelkor {

void frm2_UP::A_9a_Writing_data_on_window_WITH_rejection() {
    if (strictNumber(s.nSigSlices) < 3) return;
    try {
        lblRemark.Caption = "  " + s.mstMatrix(mst::remark, s.curRow).toText() + "  ";
        reduction::adoptRatios(s);
        if (s.edition == 1) showCorrectionSwitches();
        showCommonLeadShares();
        placeSelectionMarkers();
        writeRatioLabels();

        // Corrected ratios, ages and discordance exist only once the sequence's drift correction
        // has been accepted.
        if (s.mstPhase == 3) {
            reduction::correctRatiosForFractionation(s);
            showUncertaintyShares();
            reduction::computeAges(s);
            showQualityIndicators();
        }

        // First pass after fresh count rates: correct them for mercury and common lead and
        // repeat the later steps on the corrected rates. A_1b sets corrStage to 2 first, so the
        // nested call below does not come back here.
        if (s.corrStage == 1) {
            A_1b_Corr_Hg_CommonPb();
            runStepsAfterBlankCorrection();
            A_9b_Writing_table_on_window();
        }
    } catch (const RunTimeError&) {
        warn(
            "Error occurred while calculating the ages (with rejection) /A-9a. Probably there are "
            "too much extreme numbers in the selected range -- try to select another range, "
            "please.");
    }
}

}  // namespace zelkor
