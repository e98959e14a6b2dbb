#pragma once

// What the reduction of one analysis writes on the time-selection window: the window's controls it
// fills (count rates, correction switches, selection markers, ratio labels, uncertainty bars,
// quality indicators, result grid, result buttons) and the platform its messages go to. The window
// builds one view over its own controls; a reduction without a window builds it over stand-in
// controls.

#include <string>

#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Grid.h"
#include "forms/PictureBox.h"
#include "platform/Platform.h"

namespace zelkor {
struct Store;
struct AgesArea;
struct AnalysisArea;
struct ResultsArea;
struct SelectionArea;
struct SettingsArea;
}  // namespace zelkor

namespace zelkor::reduction {

// The controls keep the window's names, so that a reader finds them under the same name here.
struct ResultView {
    platform::Platform& platform;

    // Analyte panel: mean count rates, detection-limit factors, analyte names.
    forms::ControlArray<forms::Label>& lblAver;
    forms::ControlArray<forms::Label>& lblLoD;
    forms::ControlArray<forms::Label>& lblQUOXiso;
    // The buttons a reduced analysis offers.
    forms::CommandButton& cmdReject;
    forms::CommandButton& cmdCopySel;
    forms::CommandButton& cmdCopyHead;
    forms::CommandButton& cmdCopy;
    forms::CommandButton& cmdApp;

    // The outlier test's factor and the ratio plot whose line width it sets.
    forms::TextBox& txtSD;
    forms::PictureBox& pict2;

    // Selection markers under the count-rate plot and their times.
    forms::PictureBox& pict1;
    forms::Label& lblLow;
    forms::Label& lblUpp;
    forms::Label& lblLowBL;
    forms::Label& lblUppBL;
    forms::Label& lblBLKtolig;
    forms::PictureBox& pictTime;
    forms::Label& lblSec1;
    forms::Label& lblSec2;
    forms::Label& lblSecBL1;
    forms::Label& lblSecBL2;

    // Mercury and common-lead corrections: the switches are read as well as written.
    forms::CheckBox& chkHgCorr;
    forms::CheckBox& chkCommLead;
    forms::Label& lblHgCorrNegative;
    forms::Label& lblPbCorrNegative;
    forms::Label& lblCoP7;

    // Results panel.
    forms::Label& lblRemark;
    forms::ControlArray<forms::Label>& lblMean;
    forms::ControlArray<forms::Label>& lblMedi;
    forms::ControlArray<forms::Label>& lblTz;
    forms::Label& lblNegativeTz;
    forms::PictureBox& pictErrBar1;
    forms::PictureBox& PictErrBar1black;
    forms::PictureBox& pictErrBar2;
    forms::PictureBox& PictErrBar2black;
    forms::PictureBox& pictErrBar3;
    forms::PictureBox& PictErrBar3black;
    forms::PictureBox& pictErrBar5;
    forms::PictureBox& PictErrBar5black;
    forms::Label& lblER;
    forms::Label& lblConcord1;
    forms::Label& lblConcord2;
    forms::Grid& Grid_Out;

    // The messages the reduction has shown through this view: a caller that needs to know
    // whether a reduction called its own result wrong (a bulk run) compares the count.
    long messagesShown = 0;
};

// The view over the controls of `c` that carry the view's names: the window's own, or stand-ins.
template <class Controls>
ResultView viewOver(platform::Platform& platform, Controls& c) {
    return {.platform = platform,
            .lblAver = c.lblAver,
            .lblLoD = c.lblLoD,
            .lblQUOXiso = c.lblQUOXiso,
            .cmdReject = c.cmdReject,
            .cmdCopySel = c.cmdCopySel,
            .cmdCopyHead = c.cmdCopyHead,
            .cmdCopy = c.cmdCopy,
            .cmdApp = c.cmdApp,
            .txtSD = c.txtSD,
            .pict2 = c.pict2,
            .pict1 = c.pict1,
            .lblLow = c.lblLow,
            .lblUpp = c.lblUpp,
            .lblLowBL = c.lblLowBL,
            .lblUppBL = c.lblUppBL,
            .lblBLKtolig = c.lblBLKtolig,
            .pictTime = c.pictTime,
            .lblSec1 = c.lblSec1,
            .lblSec2 = c.lblSec2,
            .lblSecBL1 = c.lblSecBL1,
            .lblSecBL2 = c.lblSecBL2,
            .chkHgCorr = c.chkHgCorr,
            .chkCommLead = c.chkCommLead,
            .lblHgCorrNegative = c.lblHgCorrNegative,
            .lblPbCorrNegative = c.lblPbCorrNegative,
            .lblCoP7 = c.lblCoP7,
            .lblRemark = c.lblRemark,
            .lblMean = c.lblMean,
            .lblMedi = c.lblMedi,
            .lblTz = c.lblTz,
            .lblNegativeTz = c.lblNegativeTz,
            .pictErrBar1 = c.pictErrBar1,
            .PictErrBar1black = c.PictErrBar1black,
            .pictErrBar2 = c.pictErrBar2,
            .PictErrBar2black = c.PictErrBar2black,
            .pictErrBar3 = c.pictErrBar3,
            .PictErrBar3black = c.PictErrBar3black,
            .pictErrBar5 = c.pictErrBar5,
            .PictErrBar5black = c.PictErrBar5black,
            .lblER = c.lblER,
            .lblConcord1 = c.lblConcord1,
            .lblConcord2 = c.lblConcord2,
            .Grid_Out = c.Grid_Out};
}

// An exclamation message under `title` (the program title), as every step reports its failure.
void warn(ResultView& v, const std::string& title, const std::string& text);

// ---- What the steps write, in the order the reduction writes it
// ----------------------------------

// The mean count rates, blank tool tips, low-count marks and detection-limit factors of the
// analyte panel, and the result buttons (a part of the statistics with rejection).
void writeCountRateLabels(const SettingsArea& set, const AnalysisArea& an, const ResultsArea& res,
                          ResultView& v);

// Sections of the results step, in the order it runs them.
void showCorrectionSwitches(const SettingsArea& set, const AnalysisArea& an, const ResultsArea& res,
                            ResultView& v);  // laser edition only
void showCommonLeadShares(const SettingsArea& set, const AnalysisArea& an, const ResultsArea& res,
                          ResultView& v);
void placeSelectionMarkers(const AnalysisArea& an, const SelectionArea& sel, ResultView& v);
// The small result table: mean, median and time-zero intercept of the five main ratios.
void writeRatioLabels(const SettingsArea& set, const AnalysisArea& an, const ResultsArea& res,
                      ResultView& v);
// After the down-hole indicators (computeDownHoleIndicators): the mark of an adopted time-zero
// intercept below 0.
void showNegativeIntercept(const SettingsArea& set, const ResultsArea& res, ResultView& v);
// Samples phase only: after the fractionation-corrected ratios and before the ages.
void showUncertaintyShares(const SettingsArea& set, const ResultsArea& res, ResultView& v);
// Samples phase only, after the ages: elongation ratio and discordances.
void showQualityIndicators(const AnalysisArea& an, const ResultsArea& res, const AgesArea& ages,
                           ResultView& v);
// The result grid: one row per ratio slot, the quality columns, the ages in the samples phase.
// Takes the store: it shows the settings, analytes, results, ages, edition, phase and row colours.
void writeResultsGrid(const Store& s, ResultView& v);

// ---- Signal start and the pre-defined selection ----------------------------------------------

// Searches the signal start (beamStart) by the signal criterion of the defaults; what keeps it from
// being found is reported as a message and leaves beamStart at 1. Other failures raise RunTimeError
// (the signal-start step reports them). `title` heads the messages.
void searchBeamStart(const SettingsArea& set, const AnalysisArea& an, SelectionArea& sel,
                     const ResultsArea& res, const std::string& title, ResultView& v);
// The slice after which `run` raw values of `column` all exceed `threshold`, from slice `from` on;
// 0 when there is none.
long firstRunAbove(const AnalysisArea& an, int column, double threshold, long run, long from);
// Places the pre-defined blank and signal intervals; false (with a message) when one of them starts
// after its end in this file, or when they are given in seconds and the file has no slice times,
// its time column names another unit, or an interval lies wholly before or after the file's
// times, which leaves the selection as it was. In seconds a bound past the file's last time stands
// for its last slice.
// Takes the store: it runs the signal-start step.
bool applyPreDefinedSelection(Store& s, ResultView& v);

}  // namespace zelkor::reduction
