#pragma once

// The drift and fractionation correction window. It plots one quantity of the standards along the
// sequence (the master row number is the x value), fits the ticked models through it with the
// band of the chosen interpolation, accepts one interpolation per isotope ratio, applies the
// factors to the standard rows, shows how well the corrected standards match their nominal ages,
// and saves the correction. The arithmetic lives in the drift numerics; this class draws and
// keeps the choosers.

#include <optional>
#include <string>

#include "core/Program.h"
#include "core/Store.h"
#include "drift/FitModels.h"
#include "drift/StandardsEvaluation.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Grid.h"
#include "forms/PictureBox.h"

namespace zelkor::drift {

class frm_Regress : public forms::Form {
public:
    explicit frm_Regress(Program& prog);

    Program& prog;
    Store& s;

    // ---- The quantity ------------------------------------------------------------------------
    forms::Frame fraQuantity{*this, "fraQuantity"};
    forms::ControlArray<forms::OptionButton> optIsoPL{fraQuantity, "optIsoPL", 0, 13};
    forms::ControlArray<forms::Label> lblIsotRatio{fraQuantity, "lblIsotRatio", 0, 11};
    forms::Label Label5{fraQuantity, "Label5"};
    forms::ComboBox comboSignal{fraQuantity, "comboSignal"};
    forms::CommandButton cmdWasz1{fraQuantity, "cmdWasz1"};

    // ---- Left column: the work state, leaving the window ------------------------------------
    forms::PictureBox pictSelectAnal{*this, "pictSelectAnal"};
    forms::Label lblSelectHint{pictSelectAnal, "lblSelectHint"};
    forms::PictureBox pictSave{*this, "pictSave"};
    forms::CommandButton cmdSave{pictSave, "cmdSave"};
    forms::CommandButton cmdWasz2{pictSave, "cmdWasz2"};
    forms::CommandButton cmdClose{*this, "cmdClose"};
    forms::CommandButton cmdShowDetails{*this, "cmdShowDetails"};
    forms::ControlArray<forms::Label> lblRizsa{"lblRizsa"};
    forms::Label lblSensHead{*this, "lblSensHead"};
    forms::Label lblSensU{*this, "lblSensU"};
    forms::Label lblSensTh{*this, "lblSensTh"};
    forms::Label lblSensPb{*this, "lblSensPb"};

    // ---- The sequence plot: pict1 (user scale) on the frame pict2 (twips) -------------------
    forms::Label lblQuantity{*this, "lblQuantity"};
    forms::PictureBox pict2{*this, "pict2"};
    forms::PictureBox pict1{pict2, "pict1"};
    forms::Label lblTestedData{pict1, "lblTestedData"};
    forms::ControlArray<forms::Label> lblX{pict2, "lblX", 0, 20};
    forms::ControlArray<forms::Label> lblY{pict2, "lblY", 0, 10};
    forms::CheckBox chkXzoom{*this, "chkXzoom"};
    forms::CheckBox chkYzoom{*this, "chkYzoom"};
    forms::CheckBox chkAllData{*this, "chkAllData"};
    forms::CheckBox chkErrorBars{*this, "chkErrorBars"};
    forms::CheckBox chkShowSecondary{*this, "chkShowSecondary"};
    forms::CommandButton WaszPlot{*this, "WaszPlot"};
    forms::Label lblNDataHead{*this, "lblNDataHead"};
    forms::Label lblNData{*this, "lblNData"};
    forms::Label lblnDataOKHead{*this, "lblnDataOKHead"};
    forms::Label lblnDataOK{*this, "lblnDataOK"};
    forms::Label lblRejHead{*this, "lblRejHead"};
    forms::Label lblRej{*this, "lblRej"};
    forms::Label lblLegendPrimary{*this, "lblLegendPrimary"};
    forms::Label lblLegendRejected{*this, "lblLegendRejected"};
    forms::Label lblLegendNegative{*this, "lblLegendNegative"};
    forms::Label lblLegendSamples{*this, "lblLegendSamples"};
    forms::Label lblIsotopes{*this, "lblIsotopes"};

    // ---- The fits and the interpolation used -------------------------------------------------
    forms::Frame fraFits{*this, "fraFits"};
    forms::ControlArray<forms::Label> lblFitHead{fraFits, "lblFitHead", 0, 4};
    forms::CheckBox chkLin{fraFits, "chkLin"};
    forms::CheckBox chkLog{fraFits, "chkLog"};
    forms::ControlArray<forms::CheckBox> chkPoly{fraFits, "chkPoly", 1, 5};
    forms::CheckBox chkZigZag{fraFits, "chkZigZag"};
    forms::ControlArray<forms::OptionButton> optInt{fraFits, "optInt", 0, 7};
    forms::Label lblPolyHead{fraFits, "lblPolyHead"};
    forms::ComboBox ComboBox1{fraFits, "ComboBox1"};
    forms::Label lbl_LRa{fraFits, "lbl_LRa"}, lbl_LRb{fraFits, "lbl_LRb"},
        lbl_LRr{fraFits, "lbl_LRr"}, lblDiff{fraFits, "lblDiff"},
        lblDiffProc{fraFits, "lblDiffProc"};
    forms::Label lbl_LoRa{fraFits, "lbl_LoRa"}, lbl_LoRb{fraFits, "lbl_LoRb"},
        lbl_LoRr{fraFits, "lbl_LoRr"}, lblDiffLog{fraFits, "lblDiffLog"},
        lblDiffProcLog{fraFits, "lblDiffProcLog"};
    forms::ControlArray<forms::Label> lblDiffPoly{fraFits, "lblDiffPoly", 1, 5};
    forms::ControlArray<forms::Label> lblDiffProcPoly{fraFits, "lblDiffProcPoly", 1, 5};
    forms::CommandButton cmdWasz4{fraFits, "cmdWasz4"};
    forms::CommandButton cmdInterpolate2{fraFits, "cmdInterpolate2"};
    forms::CommandButton cmdRecalc{fraFits, "cmdRecalc"};
    forms::CommandButton cmdRestore{fraFits, "cmdRestore"};
    // In place of the figures while the ratio on display cannot be fitted: why, and what to do.
    forms::Label lblNoFit{fraFits, "lblNoFit"};

    forms::ComboBox comboInterBasedOn{*this, "comboInterBasedOn"};
    forms::Frame fraErr{*this, "fraErr"};
    forms::ControlArray<forms::OptionButton> optErrPoly{fraErr, "optErrPoly", 0, 1};
    forms::TextBox txtErrProc{fraErr, "txtErrProc"};
    forms::CommandButton cmdWasz3{fraErr, "cmdWasz3"};

    // ---- Evaluation of the standards ---------------------------------------------------------
    forms::Label Label12{*this, "Label12"};
    forms::Label lblSTD{*this, "lblSTD"};
    forms::PictureBox pictSt1{*this, "pictSt1"};
    forms::PictureBox pictSt2{*this, "pictSt2"};
    forms::Grid grid_Sum{*this, "grid_Sum"};
    forms::Label lblSEC{*this, "lblSEC"};
    forms::ComboBox comboSecStd{*this, "comboSecStd"};
    forms::PictureBox pictSecond1{*this, "pictSecond1"};
    forms::PictureBox pictSecond2{*this, "pictSecond2"};
    forms::Grid grid_Sec{*this, "grid_Sec"};
    forms::Label lblMIF_head{*this, "lblMIF_head"};
    forms::Label lblMIF{*this, "lblMIF"};
    forms::CommandButton cmdWasz5{*this, "cmdWasz5"};
    forms::Label lblSec2{*this, "lblSec2"};
    forms::ComboBox comboSecStd2{*this, "comboSecStd2"};
    forms::PictureBox pictSecond3{*this, "pictSecond3"};
    forms::PictureBox pictSecond4{*this, "pictSecond4"};
    forms::Grid grid_Sec2{*this, "grid_Sec2"};
    forms::CommandButton WaszTable{*this, "WaszTable"};
    // Axis titles inside the six evaluation plots.
    forms::Label lblVert{pictSt1, "lblVert"}, lblHoriz{pictSt1, "lblHoriz"};
    forms::Label lblVert2{pictSt2, "lblVert2"}, lblHoriz2{pictSt2, "lblHoriz2"};
    forms::Label lblVertSec{pictSecond1, "lblVertSec"}, lblHorizSec{pictSecond1, "lblHorizSec"};
    forms::Label lblVert2Sec{pictSecond2, "lblVert2Sec"}, lblHoriz2Sec{pictSecond2, "lblHoriz2Sec"};
    forms::Label lblVert3Sec{pictSecond3, "lblVert3Sec"}, lblHoriz3Sec{pictSecond3, "lblHoriz3Sec"};
    forms::Label lblVert4Sec{pictSecond4, "lblVert4Sec"}, lblHoriz4Sec{pictSecond4, "lblHoriz4Sec"};

    // ---- Opening and the choosers --------------------------------------------------------------
    void Form_Load() override;
    void Form_Activate() override;
    // The close box leaves as "Do not save" does.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void optIsoPL_Click(int index);
    void lblIsotRatio_Click(int index);
    void comboSignal_Click();
    void optInt_Click(int index);
    void ComboBox1_Click();
    void comboSecStd_Click();
    void comboSecStd2_Click();
    void comboInterBasedOn_Click();

    // ---- Drawing ----------------------------------------------------------------------------
    void A_1_What_to_plot();
    void A_2_PLOT();
    void A_3_PLOT_points();
    void redraw();      // A_2_PLOT, A_3_PLOT_points
    void fullRedraw();  // A_1_What_to_plot first

    // ---- Accepting, applying, evaluating, leaving ---------------------------------------------
    void cmdInterpolate2_Click();
    void cmdRecalc_Click();
    void cmdRestore_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    void A_4_Accept();
    void A_5_CALCULATE();
    void A_6_PLOT_DIFF();
    void A_7_PLOT_SECONDARY();
    void A_8_PLOT_SECONDARY2();
    // A row of the sequence was saved anew and took the factors out of the record
    // (mst::clearCorrection): every ratio accepted is to be done again, on the standards' ratios
    // as they are now.
    void reopenVoidedRatios();

    // ---- Controls and the mouse -----------------------------------------------------------------
    void fitBox_Click(int row);  // chkLin 0, chkLog 1, chkPoly(2..5) 2..5, chkPoly(1) 6, zigzag 7
    void chkXzoom_Click();
    void chkYzoom_Click();
    void chkAllData_Click();
    void chkErrorBars_Click();
    void chkShowSecondary_Click();
    void pict1_MouseDown(int Button, int Shift, float X, float Y);
    void cmdShowDetails_Click();
    void showHelp(const std::string& title, const std::string& text);

    // The interpolation method selected, nothing when no option is.
    std::optional<drift::Method> selectedMethod() const;
    // The degree chosen for the free polynomial.
    int freeDegree() const;
    // Whether some ratio label still reads "  to be ...".
    bool ratioToBeDone() const;

private:
    void layOut();
    void layOutFits();
    void layOutEvaluation();
    void setRatioToBeDone(int k);
    void plotFrameAndPoints();
    void plotAxes();
    void plotFits();
    // The straight line's (or the logarithm's) panel figures, and its model once it is fitted.
    std::optional<drift::DriftModel> lineFit(bool logarithmic);
    // The 95 % band of the selected method (or its fixed percentage) over rows from..to.
    void drawBand(drift::Method method, long from, long to, forms::Color colour);
    void clearFitFigures();
    // Why the ratio on display cannot be fitted, and what the user can do; empty when it can.
    std::string fitRefusal() const;
    // The figures of the fits, or in their place the refusal.
    void showFitRefusal(const std::string& refusal);
    void afterCalculation();
    void showEvaluation(drift::StandardKind kind, const std::string& name, forms::Label& caption,
                        forms::PictureBox& plot75, forms::PictureBox& plot76, forms::Grid& grid);
    void drawDeviationPlot(forms::PictureBox& pict, double rangeX, double rangeY, bool use75,
                           forms::Color mark, bool primary);
    void fillFigureGrid(forms::Grid& grid, const drift::StandardsEvaluation& ev);
    // Marks "to be done" again every ratio accepted with other standards in its fit than those
    // the basis, the secondary choosers and the exclusions give now.
    void reopenStaleRatios();
    // A ratio is to be done again: Save goes, the numbered steps show again, and no figure of
    // the correction whose factors are void stays on the window.
    void backToTheSteps();
    // The sensitivities, the deviation plots, the evaluation grids and the improvement factor.
    void clearCorrectionFigures();
    // After the exclusions changed: the ratio on display accepted again and the factors applied
    // when every ratio was done; every mark of a ratio fitted with other standards reopened.
    void reacceptAfterRejection();
    // After a basis or secondary-standard choice: the series shown again on the standards now in
    // the fit, and every ratio fitted with others reopened.
    void fitStandardsChosen();
    // Whether every ratio on offer is accepted, and with the standards of now.
    bool readyToSave() const;
    // The basis ratio k is fitted on: the chooser's text and the secondary standards in its fit.
    std::string basisOfFit(int k) const;
    // The log's basis line: the basis of the ratios, or each ratio's where they differ.
    std::string basisOfRatios() const;

    // The rows each ratio (0..3) was last accepted with, and the basis chosen then.
    std::vector<long> acceptedWith[4];
    std::string acceptedBasis[4];
};

}  // namespace zelkor::drift
