#pragma once

// The reduction of one analysis as a table of steps: each step with the procedure name it is known
// by, what it runs, and what its failure gives (its message, silence, or the error passed to the
// step that ran it). The time-selection window runs the chain through its A__ACTION_director after
// its interval checks; without a window the chain runs the same over a ResultView of stand-in
// controls.

#include "reduction/ResultView.h"

namespace zelkor {
struct Store;
struct SelectionArea;
}  // namespace zelkor

namespace zelkor::reduction {

enum class Step {
    blankCorrection,          // A_1a_BLK_corr_cps_NO_rejection
    signalStart,              // A_2_Search_BeamStart
    ratios,                   // A_3_Calc_Ratios_NO_rejection
    regression,               // A_4_Lin_Regr_NO_rejection
    regressionForGrubbs,      // A_5_Lin_Regr_for_Grubbs
    oneStepOutlierTest,       // A_5_Out_Liers
    grubbsTest,               // A_5_Grubbs_test
    outlierTest,              // runOutlierTest: the test setOL_method chooses
    countRateStats,           // A_6_BLK_corr_cps_WITH_rejection
    regressionWithRejection,  // A_7_Lin_Regr_WITH_rejection
    ratioStats,               // A_8_Calc_Stat_WITH_rejection
    results,                  // A_9a_Writing_data_on_window_WITH_rejection
    hgCommonLeadCorrection,   // A_1b_Corr_Hg_CommonPb
    resultsGrid,              // A_9b_Writing_table_on_window
};

// What a step's RunTimeError gives.
enum class Failure {
    message,  // its message, and the reduction goes on with the next step
    silent,   // the step ends, nothing is shown, the reduction goes on
    passed,   // the error goes to the step that ran this one
};

struct ReductionStep {
    Step step;
    const char* procedure;
    // The step runs only when this holds (nullptr: always); checked before the step, outside its
    // failure handling. A condition asks what is selected.
    bool (*runsWhen)(const SelectionArea&);
    // Takes the store: between them the steps read and write every area of the reduction.
    void (*run)(Store&, ResultView&);
    Failure failure;
    const char* message;  // with Failure::message
};

// The row of a step.
const ReductionStep& reductionStep(Step step);

// Runs one step as the table says: its condition, then the step, then its failure handling.
// Takes the store: it runs whichever step it is given.
void runStep(Step step, Store& s, ResultView& v);

// The chain after the blank correction: the signal start (when not yet searched), ratios,
// regressions, outlier test, statistics with rejection and the results. The results step repeats
// it on the count rates corrected for mercury and common lead.
// Takes the store: the steps it runs read and write every area of the reduction.
void runStepsAfterBlankCorrection(Store& s, ResultView& v);

// The whole reduction of the intervals selected: the blank correction, then the chain after it.
// The caller checks the intervals first and marks the analysis as reduced afterwards.
// Takes the store: it runs every step of the reduction.
void reduce(Store& s, ResultView& v);

}  // namespace zelkor::reduction
