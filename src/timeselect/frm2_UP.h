#pragma once

// The time-selection window: the count-rate and ratio plots of the current analysis, the blank and
// signal selection, and the results of its reduction. The reduction's procedures are methods of
// this window (they write its labels and buttons). Each block of methods below names the files
// that define it; those files are named after the step they hold.

#include <string>

#include "core/Program.h"
#include "core/Store.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Grid.h"
#include "forms/PictureBox.h"
#include "platform/Platform.h"

namespace zelkor {

class frm2_UP : public forms::Form {
public:
    explicit frm2_UP(Program& prog);

    Program& prog;
    Store& s;

    // ---- Controls ----------------------------------------------------------------------------
    // Plots and panels.
    forms::PictureBox pict1{*this, "pict1"};  // count rates
    forms::PictureBox pict2{*this, "pict2"};  // time-resolved ratios
    forms::PictureBox pict3{*this, "pict3"};  // ratio-ratio scatter
    forms::PictureBox pictResults{*this, "pictResults"};
    forms::PictureBox pictStatus{pictResults, "pictStatus"};
    forms::PictureBox pictTime{*this, "pictTime"};

    // Outlier test.
    forms::TextBox txtSD{*this, "txtSD"};
    forms::Label lblOLtest{*this, "lblOLtest"};
    forms::Label lblOM{pict2, "lblOM"};

    // Sequence and result buttons.
    forms::ControlArray<forms::CommandButton> cmdTarolEs{*this, "cmdTarolEs", 0, 2};
    forms::CommandButton cmdCopyMas{*this, "cmdCopyMas"};
    forms::CommandButton cmdOpenNext{*this, "cmdOpenNext"};
    forms::CommandButton cmdOpenPrev{*this, "cmdOpenPrev"};
    forms::CommandButton cmdUseless{*this, "cmdUseless"};
    forms::CommandButton cmdReject{*this, "cmdReject"};
    forms::CommandButton cmdCopySel{*this, "cmdCopySel"};
    forms::CommandButton cmdCopyHead{*this, "cmdCopyHead"};
    forms::CommandButton cmdCopy{*this, "cmdCopy"};
    forms::CommandButton cmdApp{*this, "cmdApp"};
    forms::CommandButton cmdPre_DefSel{*this, "cmdPre_DefSel"};

    // Analyte panel, display positions 1 to 15.
    forms::ControlArray<forms::Label> lblQUOXiso{*this, "lblQUOXiso", 1, 15};
    forms::ControlArray<forms::Label> lblAver{*this, "lblAver", 1, 15};
    forms::ControlArray<forms::Label> lblLoD{*this, "lblLoD", 1, 15};

    // Corrections.
    forms::CheckBox chkHgCorr{*this, "chkHgCorr"};
    forms::CheckBox chkCommLead{*this, "chkCommLead"};
    forms::Label lblHgCorrNegative{*this, "lblHgCorrNegative"};
    forms::Label lblPbCorrNegative{*this, "lblPbCorrNegative"};
    forms::Label lblCoP7{*this, "lblCoP7"};

    // Selection markers under the count-rate plot and the times of the bounds.
    forms::Label lblLow{*this, "lblLow"};
    forms::Label lblUpp{*this, "lblUpp"};
    forms::Label lblLowBL{*this, "lblLowBL"};
    forms::Label lblUppBL{*this, "lblUppBL"};
    forms::Label lblBLKtolig{pictTime, "lblBLKtolig"};
    forms::Label lblSec1{pictTime, "lblSec1"};
    forms::Label lblSec2{pictTime, "lblSec2"};
    forms::Label lblSecBL1{pictTime, "lblSecBL1"};
    forms::Label lblSecBL2{pictTime, "lblSecBL2"};
    forms::Label lblBeam_St{pict1, "lblBeam_St"};

    // Results.
    forms::Label lblRemark{*this, "lblRemark"};
    forms::ControlArray<forms::Label> lblMean{pictResults, "lblMean", 1, 5};
    forms::ControlArray<forms::Label> lblMedi{pictResults, "lblMedi", 1, 5};
    forms::ControlArray<forms::Label> lblTz{pictResults, "lblTz", 1, 5};
    forms::Label lblNegativeTz{pictResults, "lblNegativeTz"};
    forms::PictureBox pictErrBar1{pictResults, "pictErrBar1"};
    forms::PictureBox pictErrBar2{pictResults, "pictErrBar2"};
    forms::PictureBox pictErrBar3{pictResults, "pictErrBar3"};
    forms::PictureBox pictErrBar5{pictResults, "pictErrBar5"};
    forms::PictureBox PictErrBar1black{pictResults, "PictErrBar1black"};
    forms::PictureBox PictErrBar2black{pictResults, "PictErrBar2black"};
    forms::PictureBox PictErrBar3black{pictResults, "PictErrBar3black"};
    forms::PictureBox PictErrBar5black{pictResults, "PictErrBar5black"};
    forms::Label lblER{pictResults, "lblER"};
    forms::Label lblConcord1{pictResults, "lblConcord1"};
    forms::Label lblConcord2{pictResults, "lblConcord2"};
    forms::Grid Grid_Out{pictResults, "Grid_Out"};

    // ---- The reduction of the current analysis ----------------------------------------------
    // src/reduction/: ActionDirector, BlankCorrection, SignalStart, RatioAverages, RobustSlope,
    // TimeRegression, OneStepOutlierTest, GrubbsTest, CountRateStats, RatioStats, CountRateLabels.
    // The one entry point: checks the intervals, runs the steps in their fixed order, redraws the
    // plots and, in sequential processing, offers the save and navigation buttons.
    void A__ACTION_director();

    void A_1a_BLK_corr_cps_NO_rejection();
    void A_2_Search_BeamStart();
    void Apply_Pre_Sel();
    void A_3_Calc_Ratios_NO_rejection();
    // Kendall-Theil line of the 206Pb/238U slice ratios and its time-zero value; no step runs it.
    void A_3_Kendall_NO_rejection();
    void A_4_Lin_Regr_NO_rejection();
    void A_5_Lin_Regr_for_Grubbs();
    void A_5_Out_Liers();
    void A_5_Grubbs_test();
    // The outlier test that setOL_method chooses (0 one-step, 1 Grubbs, any other value none).
    void runOutlierTest();
    // Signal start (when not yet searched), ratios, regressions, outlier test, statistics with
    // rejection and the results: the chain after the blank correction, which the results step
    // repeats on the corrected count rates.
    void runStepsAfterBlankCorrection();
    void A_6_BLK_corr_cps_WITH_rejection();
    void A_7_Lin_Regr_WITH_rejection();
    void Confidence_Tz();
    void A_8_Calc_Stat_WITH_rejection();
    // The mean count rates, blank tool tips, low-count marks and detection-limit factors of the
    // analyte panel, and the result buttons (a part of A_8_Calc_Stat_WITH_rejection).
    void writeCountRateLabels();

    // ---- Results of the analysis: results step, corrections, result labels and grid ----------
    // src/reduction/: ResultsStep, HgCommonLeadCorrection, CorrectionSwitches, SelectionLabels,
    // RatioLabels, FractionationCorrection, Discordance.
    void A_9a_Writing_data_on_window_WITH_rejection();
    void A_1b_Corr_Hg_CommonPb();
    void A_9b_Writing_table_on_window();
    // Sections of the results step, in the order it runs them.
    void showCorrectionSwitches();  // laser edition only
    void showCommonLeadShares();
    void placeSelectionMarkers();
    void writeRatioLabels();
    // Samples phase only: after the fractionation-corrected ratios and before the ages.
    void showUncertaintyShares();
    // Samples phase only, after the ages: elongation ratio and discordances.
    void showQualityIndicators();
    // ---- end of the results block -----------------------------------------------------------

    // ---- Plots and the sequence indicator ----------------------------------------------------
    // src/plots/TimeSelectionPlots.cpp; Status_Bar in src/timeselect/frm2_UP.cpp.
    void C_draw_UP();
    void C_draw_UPratio();
    void C_draw_XY();
    void Status_Bar();

    // ---- Opening data files ------------------------------------------------------------------
    // src/timeselect/OpenDataFile.cpp (Open_Manager) and WindowInitialisation.cpp.
    // Opens the data file named by dataFilePath: reads it with the reader of its ending, keeps or
    // restores the selection, completes a missing uranium isotope, asks for what is missing or
    // ambiguous (missing-isotope and mercury dialogs) and initialises the window on the new data.
    void Open_Manager();
    // Brings the window into the state that fits the current analysis and settings, then runs
    // the reduction once.
    void A_0_Joreggelt();
    // Opens the current file when asked to, or initialises the window again after the settings
    // or the mercury choice changed.
    void Form_Activate() override;
    // ---- end of the opening block ------------------------------------------------------------

    // An exclamation message titled with the program title (src/timeselect/frm2_UP.cpp).
    void warn(const std::string& text);
};

}  // namespace zelkor
