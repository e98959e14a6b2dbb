#include "reduction/ReductionSteps.h"

#include <iterator>

#include "core/Store.h"
#include "reduction/BlankCorrection.h"
#include "reduction/CountRateStats.h"
#include "reduction/HgCommonLeadCorrection.h"
#include "reduction/OutlierTests.h"
#include "reduction/RatioAverages.h"
#include "reduction/RatioStats.h"
#include "reduction/ReductionMath.h"
#include "reduction/ResultsStep.h"
#include "reduction/TimeRegression.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

void warn(ResultView& v, const std::string& title, const std::string& text) {
    ++v.messagesShown;
    v.platform.msgBox(text, title, platform::Icon::Exclamation);
}

namespace {

// The test divides by nothing; a failure (a signal interval outside the arrays) is reported by
// its row, whichever pass runs it.
void oneStepTest(Store& s, ResultView& v) {
    oneStepOutlierTest(s, s, s, s, vb::Val(v.txtSD.Text));
    if (whole(s.nSigSlices) >= 3) v.pict2.DrawWidth = 1;
}

void chosenOutlierTest(Store& s, ResultView& v) {
    if (s.setOL_method.equals(0)) {
        runStep(Step::oneStepOutlierTest, s, v);
    } else if (s.setOL_method.equals(1)) {
        runStep(Step::grubbsTest, s, v);
    } else {
        // No test chosen: the statistics with rejection must still count the slices in use
        // rather than whatever an earlier run or file left in nSigAccepted.
        noOutlierTest(s, s);
    }
}

void statisticsWithRejection(Store& s, ResultView& v) {
    ratioMeansWithRejection(s, s, s);
    ratiosOfMeansWithRejection(s, s, s);
    // A selection refinement under way only needs the ratio means and errors.
    if (s.bzzPending) return;
    ratioSkewness(s, s, s);
    writeCountRateLabels(s, s, s, v);
    extraPoissonFactors(s, s, s);
}

bool enoughSignalSlices(const SelectionArea& sel) {
    return strictNumber(sel.nSigSlices) >= 3;
}

const ReductionStep table[] = {
    {Step::blankCorrection, "A_1a_BLK_corr_cps_NO_rejection", nullptr,
     [](Store& s, ResultView&) { blankCorrectNoRejection(s, s, s, s); }, Failure::message,
     "Error occurred at the calculation of blank corrected cps values (A_1a)."},
    {Step::signalStart, "A_2_Search_BeamStart", nullptr,
     [](Store& s, ResultView& v) { searchBeamStart(s, s, s, s, s.programTitle, v); },
     Failure::message, "Error occurred at the automatic detection of signal start (A_2)."},
    {Step::ratios, "A_3_Calc_Ratios_NO_rejection", nullptr,
     [](Store& s, ResultView&) { calcRatiosNoRejection(s, s, s, s); }, Failure::message,
     "Error occurred at the calculation of isotope ratios (A_3)."},
    // A failure ends the fit; the outlier test then works with the lines as they stand.
    {Step::regression, "A_4_Lin_Regr_NO_rejection", nullptr,
     [](Store& s, ResultView&) { linRegrNoRejection(s); }, Failure::silent, nullptr},
    {Step::regressionForGrubbs, "A_5_Lin_Regr_for_Grubbs", nullptr,
     [](Store& s, ResultView&) { linRegrForGrubbs(s); }, Failure::message,
     "Error occurred while calculating the linear regressions (for Grubbs test). Probably there "
     "are too much extreme numbers in the selected range -- try to select another range, "
     "please."},
    {Step::oneStepOutlierTest, "A_5_Out_Liers", nullptr, oneStepTest, Failure::message,
     "Error occurred at the outlier test (A_5)."},
    // A failure ends the test; the reduction goes on with the flags set so far.
    {Step::grubbsTest, "A_5_Grubbs_test", nullptr,
     [](Store& s, ResultView& v) {
         grubbsTest(s, [&s, &v] { runStep(Step::regressionForGrubbs, s, v); });
     },
     Failure::silent, nullptr},
    {Step::outlierTest, "runOutlierTest", nullptr, chosenOutlierTest, Failure::passed, nullptr},
    // Its divisions are guarded; what can still fail (an overflowing sum) is reported here,
    // whichever pass runs it.
    {Step::countRateStats, "A_6_BLK_corr_cps_WITH_rejection", nullptr,
     [](Store& s, ResultView&) { countRateStatsWithRejection(s.setMinMax, s, s, s); },
     Failure::message, "Error occurred at the calculation of cps values with rejection (A_6)."},
    {Step::regressionWithRejection, "A_7_Lin_Regr_WITH_rejection", nullptr,
     [](Store& s, ResultView&) { linRegrWithRejection(s); }, Failure::passed, nullptr},
    {Step::ratioStats, "A_8_Calc_Stat_WITH_rejection", nullptr, statisticsWithRejection,
     Failure::message,
     "Error occurred while drawing the isotope ratios. Probably there are too much extreme "
     "numbers in the selected range -- try to select another range, please."},
    {Step::results, "A_9a_Writing_data_on_window_WITH_rejection", enoughSignalSlices, writeResults,
     Failure::message,
     "Error occurred while calculating the ages (with rejection) /A-9a. Probably there are too "
     "much extreme numbers in the selected range -- try to select another range, please."},
    {Step::hgCommonLeadCorrection, "A_1b_Corr_Hg_CommonPb", nullptr,
     [](Store& s, ResultView& v) {
         correctHgAndCommonLead(s, v.chkHgCorr.Value, v.chkCommLead.Value);
     },
     Failure::message, "Error occurred at the calculation of blank corrected cps values (A_1b)."},
    {Step::resultsGrid, "A_9b_Writing_table_on_window", nullptr,
     [](Store& s, ResultView& v) { writeResultsGrid(s, v); }, Failure::passed, nullptr},
};

}  // namespace

const ReductionStep& reductionStep(Step step) {
    static_assert(std::size(table) == static_cast<std::size_t>(Step::resultsGrid) + 1);
    const ReductionStep& row = table[static_cast<int>(step)];
    return row;
}

void runStep(Step step, Store& s, ResultView& v) {
    const ReductionStep& row = reductionStep(step);
    if (row.runsWhen && !row.runsWhen(s)) return;
    if (row.failure == Failure::passed) {
        row.run(s, v);
        return;
    }
    try {
        row.run(s, v);
    } catch (const RunTimeError&) {
        if (row.failure == Failure::message) warn(v, s.programTitle, row.message);
    }
}

void runStepsAfterBlankCorrection(Store& s, ResultView& v) {
    if (s.beamStart == 0) runStep(Step::signalStart, s, v);
    for (Step step : {Step::ratios, Step::regression, Step::outlierTest, Step::countRateStats,
                      Step::regressionWithRejection, Step::ratioStats, Step::results})
        runStep(step, s, v);
}

void reduce(Store& s, ResultView& v) {
    // Fresh count rates: whether the analysis's common lead can be corrected is found anew.
    if (s.corrStage <= 1) s.leadRefused = false;
    runStep(Step::blankCorrection, s, v);
    runStepsAfterBlankCorrection(s, v);
}

}  // namespace zelkor::reduction
