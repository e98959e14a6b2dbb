// The window's names of the reduction steps: each runs its step of reduction/ over this window's
// controls, so that the window, its handlers and the sequence procedures keep calling them by the
// names they always had.

#include "reduction/RatioLabels.h"
#include "reduction/ReductionSteps.h"
#include "reduction/RobustSlope.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

using reduction::Step;

void frm2_UP::A_1a_BLK_corr_cps_NO_rejection() {
    reduction::runStep(Step::blankCorrection, s, resultView);
}

void frm2_UP::A_2_Search_BeamStart() {
    reduction::runStep(Step::signalStart, s, resultView);
}

bool frm2_UP::Apply_Pre_Sel() {
    return reduction::applyPreDefinedSelection(s, resultView);
}

void frm2_UP::A_3_Calc_Ratios_NO_rejection() {
    reduction::runStep(Step::ratios, s, resultView);
}

void frm2_UP::A_3_Kendall_NO_rejection() {
    reduction::kendallNoRejection(s);
}

void frm2_UP::A_4_Lin_Regr_NO_rejection() {
    reduction::runStep(Step::regression, s, resultView);
}

void frm2_UP::A_5_Lin_Regr_for_Grubbs() {
    reduction::runStep(Step::regressionForGrubbs, s, resultView);
}

void frm2_UP::A_5_Out_Liers() {
    reduction::runStep(Step::oneStepOutlierTest, s, resultView);
}

void frm2_UP::A_5_Grubbs_test() {
    reduction::runStep(Step::grubbsTest, s, resultView);
}

void frm2_UP::runOutlierTest() {
    reduction::runStep(Step::outlierTest, s, resultView);
}

void frm2_UP::A_6_BLK_corr_cps_WITH_rejection() {
    reduction::runStep(Step::countRateStats, s, resultView);
}

void frm2_UP::A_7_Lin_Regr_WITH_rejection() {
    reduction::runStep(Step::regressionWithRejection, s, resultView);
}

void frm2_UP::A_8_Calc_Stat_WITH_rejection() {
    reduction::runStep(Step::ratioStats, s, resultView);
}

void frm2_UP::A_9a_Writing_data_on_window_WITH_rejection() {
    reduction::runStep(Step::results, s, resultView);
}

void frm2_UP::A_1b_Corr_Hg_CommonPb() {
    reduction::runStep(Step::hgCommonLeadCorrection, s, resultView);
}

void frm2_UP::A_9b_Writing_table_on_window() {
    reduction::runStep(Step::resultsGrid, s, resultView);
}

void frm2_UP::showCorrectionSwitches() {
    reduction::showCorrectionSwitches(s, s, s, resultView);
}

void frm2_UP::showCommonLeadShares() {
    reduction::showCommonLeadShares(s, s, s, resultView);
}

void frm2_UP::placeSelectionMarkers() {
    reduction::placeSelectionMarkers(s, s, resultView);
}

void frm2_UP::writeRatioLabels() {
    reduction::writeRatioLabels(s, s, s, resultView);
    reduction::computeDownHoleIndicators(s, s, s);
    reduction::showNegativeIntercept(s, s, resultView);
}

void frm2_UP::showUncertaintyShares() {
    reduction::showUncertaintyShares(s, s, resultView);
}

void frm2_UP::showQualityIndicators() {
    reduction::showQualityIndicators(s, s, s, resultView);
}

}  // namespace zelkor::timeselect
