#pragma once

// The defaults window: the processing settings on four pages and the table of reference materials
// on the fifth. Loading copies the settings into the controls; Apply checks them, takes them
// back for the rest of the run and makes the time-selection window recompute its analysis;
// "Save Defaults" also writes them into a default file. Cancel and the close box drop the edits.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Program.h"
#include "core/Store.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Grid.h"
#include "forms/PictureBox.h"
#include "settings/SettingControls.h"

namespace zelkor::settings {

class frm_Defaults : public forms::Form {
public:
    explicit frm_Defaults(Program& prog);

    Program& prog;
    Store& s;

    using OptionGroup = settings::OptionGroup;

    forms::TabStrip SSTab1{*this, "SSTab1", 5};

    // ---- Page "Display, raw data" ----------------------------------------------------------
    forms::Frame fraCPS{SSTab1.page(0), "fraCPS"};
    OptionGroup optCPS{fraCPS, "optCPS", 0, 1};
    forms::Label lblCPSnote{fraCPS, "lblCPSnote"};
    forms::Frame fraLin{SSTab1.page(0), "fraLin"};
    OptionGroup optLin{fraLin, "optLin", 0, 1};
    forms::CheckBox chk_LinReg{SSTab1.page(0), "chk_LinReg"};
    forms::Frame fraShowRatios{SSTab1.page(0), "fraShowRatios"};
    forms::CheckBox chk68{fraShowRatios, "chk68"};
    forms::CheckBox chk75{fraShowRatios, "chk75"};
    forms::CheckBox chk82{fraShowRatios, "chk82"};
    forms::CheckBox chkUTh{fraShowRatios, "chkUTh"};
    forms::CheckBox chkPbPb{fraShowRatios, "chkPbPb"};
    forms::CheckBox chkRatio6{fraShowRatios, "chkRatio6"};
    forms::CheckBox chkRatio7{fraShowRatios, "chkRatio7"};
    forms::CheckBox chkConc{SSTab1.page(0), "chkConc"};
    forms::CheckBox chkAge{SSTab1.page(0), "chkAge"};
    forms::CheckBox chkXYnorm{SSTab1.page(0), "chkXYnorm"};
    forms::CheckBox chkFormer{SSTab1.page(0), "chkFormer"};
    forms::CheckBox chkMaxiW{SSTab1.page(0), "chkMaxiW"};
    forms::CheckBox chkShowAverages{SSTab1.page(0), "chkShowAverages"};
    forms::Frame fraColumns{SSTab1.page(0), "fraColumns"};
    forms::CheckBox chkM_Tz{fraColumns, "chkM_Tz"};
    forms::CheckBox chkSkew{fraColumns, "chkSkew"};
    forms::CheckBox chkEPE{fraColumns, "chkEPE"};
    forms::Frame fraFusion{SSTab1.page(0), "fraFusion"};
    forms::ComboBox comboFusionDef{fraFusion, "comboFusionDef"};
    forms::Label lblFusionNote{fraFusion, "lblFusionNote"};
    forms::Frame fraColors{SSTab1.page(0), "fraColors"};
    forms::PictureBox pictBLank{fraColors, "pictBLank"};
    forms::PictureBox pictSignal{fraColors, "pictSignal"};
    forms::PictureBox pictNoSignal{fraColors, "pictNoSignal"};
    forms::Label lblColors{fraColors, "lblColors"};
    forms::CommandButton cmdCol7{fraColors, "cmdCol7"};
    forms::Frame fraConcordia{SSTab1.page(0), "fraConcordia"};  // hidden
    OptionGroup optConcordia{fraConcordia, "optConcordia", 0, 1};
    // Reserved mineral editor, hidden.
    forms::ComboBox comboMineral{SSTab1.page(0), "comboMineral"};
    forms::TextBox txtMineral{SSTab1.page(0), "txtMineral"};
    forms::Label lblMineralNote{SSTab1.page(0), "lblMineralNote"};

    // ---- Page "Selection, outlier test" ----------------------------------------------------
    forms::Frame fraSigStart{SSTab1.page(1), "fraSigStart"};
    forms::Label lblAnalyte{fraSigStart, "lblAnalyte"};
    forms::ComboBox comboAnalytes{fraSigStart, "comboAnalytes"};
    forms::Label lblSig2{fraSigStart, "lblSig2"};
    forms::TextBox txtSig2{fraSigStart, "txtSig2"};
    forms::Label lblSig2Unit{fraSigStart, "lblSig2Unit"};
    forms::Label lblSig3{fraSigStart, "lblSig3"};
    forms::TextBox txtSig3{fraSigStart, "txtSig3"};
    forms::Label lblSig3Unit{fraSigStart, "lblSig3Unit"};
    forms::Label lblSig4{fraSigStart, "lblSig4"};
    forms::TextBox txtSig4{fraSigStart, "txtSig4"};

    forms::Frame fraPreSel{SSTab1.page(1), "fraPreSel"};
    forms::Frame fraDim{fraPreSel, "fraDim"};
    OptionGroup optDim{fraDim, "optDim", 0, 1};
    forms::Label lblBlankFrom{fraPreSel, "lblBlankFrom"};
    forms::TextBox txtPreB1{fraPreSel, "txtPreB1"};
    forms::Label lblBlankUntil{fraPreSel, "lblBlankUntil"};
    forms::TextBox txtPreB2{fraPreSel, "txtPreB2"};
    forms::Frame fraAbs{fraPreSel, "fraAbs"};
    OptionGroup optAbs{fraAbs, "optAbs", 0, 1};
    forms::Label lblFrom{fraPreSel, "lblFrom"};
    forms::TextBox txtPre1{fraPreSel, "txtPre1"};
    forms::Label lblUntil{fraPreSel, "lblUntil"};
    forms::TextBox txtPre2{fraPreSel, "txtPre2"};
    forms::Label lblStart{fraPreSel, "lblStart"};
    forms::TextBox txtPreD{fraPreSel, "txtPreD"};
    forms::Label lblAfter{fraPreSel, "lblAfter"};
    forms::Label lblLength{fraPreSel, "lblLength"};
    forms::TextBox txtPreL{fraPreSel, "txtPreL"};
    // Units after the blank's "until:", the absolute "until:", "Start:" and "Length:".
    forms::ControlArray<forms::Label> lblDim{"lblDim"};

    forms::Frame fraRefine{SSTab1.page(1), "fraRefine"};
    forms::CheckBox chkSelRefine{fraRefine, "chkSelRefine"};
    forms::Label lblZizz{fraRefine, "lblZizz"};
    forms::TextBox txtZizzRange{fraRefine, "txtZizzRange"};
    forms::ComboBox comboBzz{fraRefine, "comboBzz"};
    forms::Label lblBzzPlot{fraRefine, "lblBzzPlot"};
    forms::ComboBox comboBzzPlot{fraRefine, "comboBzzPlot"};
    forms::Label lblBzzMethod{fraRefine, "lblBzzMethod"};
    forms::ComboBox comboBzzMethod{fraRefine, "comboBzzMethod"};
    forms::CheckBox chkBzzPrompt_UP{fraRefine, "chkBzzPrompt_UP"};

    forms::Frame fraMinMax{SSTab1.page(1), "fraMinMax"};
    forms::Label lblMinMaxNote{fraMinMax, "lblMinMaxNote"};
    forms::CheckBox chkMinMaxBL{fraMinMax, "chkMinMaxBL"};
    forms::CheckBox chkMinMax{fraMinMax, "chkMinMax"};

    forms::Frame fraOutlier{SSTab1.page(1), "fraOutlier"};
    forms::Frame fraOLbased{fraOutlier, "fraOLbased"};
    forms::CheckBox chkOL68{fraOLbased, "chkOL68"};
    forms::CheckBox chkOL75{fraOLbased, "chkOL75"};
    forms::CheckBox chkOL82{fraOLbased, "chkOL82"};
    forms::CheckBox chkOLUTh{fraOLbased, "chkOLUTh"};
    forms::CheckBox chkOLPbPb{fraOLbased, "chkOLPbPb"};
    OptionGroup optOneStep{fraOutlier, "optOneStep", 0, 1};
    forms::Label lblOL_SD{fraOutlier, "lblOL_SD"};
    forms::TextBox txtOL_SD{fraOutlier, "txtOL_SD"};
    forms::Label lblOL_SDunit{fraOutlier, "lblOL_SDunit"};
    forms::PictureBox picGrubbs{fraOutlier, "picGrubbs"};  // holds the probability options
    forms::Label lblP{picGrubbs, "lblP"};
    OptionGroup optGrubbs{picGrubbs, "optGrubbs", 0, 1};
    forms::Label lblGrubbsProc{fraOutlier, "lblGrubbsProc"};
    forms::TextBox txtGrubbsProc{fraOutlier, "txtGrubbsProc"};
    forms::Label lblGrubbsUnit{fraOutlier, "lblGrubbsUnit"};
    forms::CommandButton cmdWaszIterative{fraOutlier, "cmdWaszIterative"};
    forms::CheckBox chkRejectPrompt{fraOutlier, "chkRejectPrompt"};

    // ---- Page "Calculation of ratios" ------------------------------------------------------
    forms::Label lblMethodsHead{SSTab1.page(2), "lblMethodsHead"};
    forms::ControlArray<forms::Label> lblLegend{SSTab1.page(2), "lblLegend", 0, 3};
    forms::Label lblDecHead{SSTab1.page(2), "lblDecHead"};
    forms::ControlArray<forms::Label> lblRatioRow{"lblRatioRow"};  // rows 1 to 5
    forms::Frame fraUserRatios{SSTab1.page(2), "fraUserRatios"};
    forms::ControlArray<forms::ComboBox> comboRatio{fraUserRatios, "comboRatio", 0, 9};
    forms::ControlArray<forms::Label> lblSlash{fraUserRatios, "lblSlash", 6, 10};
    forms::ControlArray<forms::CheckBox> chkBLK1{fraUserRatios, "chkBLK1", 6, 10};
    forms::ControlArray<forms::CheckBox> chkBLK2{fraUserRatios, "chkBLK2", 6, 10};
    forms::Label lblBLKhead{fraUserRatios, "lblBLKhead"};
    // The averaging method of ratio row k sits in a container of its own, holding the option
    // group optUser<k> (buttons 1 to 4; row 1 also the hidden button 5).
    forms::ControlArray<forms::PictureBox> picAver{"picAver"};
    forms::ControlArray<forms::ComboBox> comboDec{"comboDec"};
    OptionGroup& optUser(int k) { return *m_optUser.at(static_cast<std::size_t>(k - 1)); }
    forms::Label lblKLnote{SSTab1.page(2), "lblKLnote"};  // hidden
    forms::CommandButton cmdWaszAverage{SSTab1.page(2), "cmdWaszAverage"};
    forms::CommandButton cmdWaszUserSelected{SSTab1.page(2), "cmdWaszUserSelected"};
    forms::CommandButton cmdSelectionGuide{SSTab1.page(2), "cmdSelectionGuide"};
    forms::Frame fraTzero{SSTab1.page(2), "fraTzero"};
    OptionGroup optTzero{fraTzero, "optTzero", 0, 2};
    forms::TextBox txtDelay{fraTzero, "txtDelay"};
    forms::Label lblDelay{fraTzero, "lblDelay"};
    forms::Frame fraTzErr{SSTab1.page(2), "fraTzErr"};
    OptionGroup optTzErr{fraTzErr, "optTzErr", 0, 1};
    forms::Frame fraLoD{SSTab1.page(2), "fraLoD"};
    OptionGroup optLoD{fraLoD, "optLoD", 0, 1};
    forms::Frame fra75{SSTab1.page(2), "fra75"};
    OptionGroup opt75R{fra75, "opt75R", 0, 1};
    forms::Frame fra235{SSTab1.page(2), "fra235"};
    OptionGroup opt235_38{fra235, "opt235_38", 0, 2};
    forms::CommandButton cmdWaszUran_recalc{fra235, "cmdWaszUran_recalc"};
    forms::Frame fraU85{SSTab1.page(2), "fraU85"};
    forms::Label lblU85{fraU85, "lblU85"};
    forms::TextBox txtU8_5{fraU85, "txtU8_5"};
    forms::PictureBox pictTz{SSTab1.page(2), "pictTz"};
    forms::PictureBox pictTzBig{SSTab1.page(2), "pictTzBig"};
    forms::Label lblTzLeft{pictTzBig, "lblTzLeft"};
    forms::Label lblTzRight{pictTzBig, "lblTzRight"};
    forms::PictureBox pictSelectionGuide{SSTab1.page(2), "pictSelectionGuide"};
    forms::Grid gridGuide{pictSelectionGuide, "gridGuide"};
    forms::Label lblGuideNotes{pictSelectionGuide, "lblGuideNotes"};

    // ---- Page "Error, corrections" ---------------------------------------------------------
    forms::Frame fraDrift{SSTab1.page(3), "fraDrift"};
    forms::Label lblDriftNote{fraDrift, "lblDriftNote"};
    OptionGroup optErrPoly{fraDrift, "optErrPoly", 0, 1};
    forms::TextBox txtErrProc{fraDrift, "txtErrProc"};
    forms::Label lblErrProc{fraDrift, "lblErrProc"};
    forms::Frame fraHg{SSTab1.page(3), "fraHg"};
    forms::CheckBox chkHgCorr1{fraHg, "chkHgCorr1"};
    forms::Label lblHgLitHead{fraHg, "lblHgLitHead"};
    forms::ControlArray<forms::Label> lblHgRow{fraHg, "lblHgRow", 0, 4};
    forms::ControlArray<forms::Label> lblHgPm{fraHg, "lblHgPm", 0, 4};
    forms::ControlArray<forms::Label> lblHgLit{fraHg, "lblHgLit", 0, 4};
    forms::TextBox txtHg8_4{fraHg, "txtHg8_4"}, txtHg9_4{fraHg, "txtHg9_4"},
        txtHg0_4{fraHg, "txtHg0_4"}, txtHg1_4{fraHg, "txtHg1_4"}, txtHg2_4{fraHg, "txtHg2_4"};
    forms::TextBox txtHg8_4er{fraHg, "txtHg8_4er"}, txtHg9_4er{fraHg, "txtHg9_4er"},
        txtHg0_4er{fraHg, "txtHg0_4er"}, txtHg1_4er{fraHg, "txtHg1_4er"},
        txtHg2_4er{fraHg, "txtHg2_4er"};
    forms::CheckBox chkHgSignalIncr{fraHg, "chkHgSignalIncr"};
    forms::Label lblHgLaser{fraHg, "lblHgLaser"};
    forms::TextBox txtHgLaser{fraHg, "txtHgLaser"};
    forms::Frame fraPb{SSTab1.page(3), "fraPb"};
    OptionGroup optPb{fraPb, "optPb", 0, 3};
    forms::TextBox txtPbAge{fraPb, "txtPbAge"};
    forms::Label lblPbAgeUnit{fraPb, "lblPbAgeUnit"};
    forms::CommandButton Command1{fraPb, "Command1"};  // hidden "Test S-K"
    forms::Label Label17{fraPb, "Label17"};            // hidden result of the test
    forms::Frame fraPbRatios{SSTab1.page(3), "fraPbRatios"};
    forms::ControlArray<forms::Label> lblPbRow{fraPbRatios, "lblPbRow", 0, 2};
    forms::ControlArray<forms::Label> lblPbPm{fraPbRatios, "lblPbPm", 0, 2};
    forms::TextBox txtPb6_4{fraPbRatios, "txtPb6_4"}, txtPb7_4{fraPbRatios, "txtPb7_4"},
        txtPb8_4{fraPbRatios, "txtPb8_4"};
    forms::TextBox txtPb6_4er{fraPbRatios, "txtPb6_4er"}, txtPb7_4er{fraPbRatios, "txtPb7_4er"},
        txtPb8_4er{fraPbRatios, "txtPb8_4er"};

    // ---- Page "Standards" ------------------------------------------------------------------
    forms::Label lblStdFile{SSTab1.page(4), "lblStdFile"};
    forms::Label lblStdAbbr{SSTab1.page(4), "lblStdAbbr"};
    forms::Grid FlexGrid_STD{SSTab1.page(4), "FlexGrid_STD"};
    forms::TextBox txtCell{SSTab1.page(4), "txtCell"};
    forms::Label lblModify{SSTab1.page(4), "lblModify"};
    forms::CommandButton cmdAddNewStd{SSTab1.page(4), "cmdAddNewStd"};
    forms::CommandButton cmdSaveStd{SSTab1.page(4), "cmdSaveStd"};
    forms::CommandButton cmdHowTo{SSTab1.page(4), "cmdHowTo"};

    // ---- Outside the pages -----------------------------------------------------------------
    forms::Label lblComments{*this, "lblComments"};
    forms::TextBox txtComments{*this, "txtComments"};
    forms::Label lblWarning{*this, "lblWarning"};
    forms::CommandButton cmdApply{*this, "cmdApply"};
    forms::CommandButton cmdSaveAs{*this, "cmdSaveAs"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};

    void Form_Load() override;
    // Closing the window without taking the standards grid over takes back the standards
    // inserted meanwhile.
    void Form_Unload(int& Cancel) override;
    void cmdApply_Click();
    void cmdSaveAs_Click();
    void cmdCancel_Click();
    // Checks the window, takes every control into its setting, saves when asked to and closes
    // the window; false when a check refused the values (the window stays open). A refusal that
    // asks for `pressed` again names it.
    bool Take_New_Values(const forms::CommandButton& pressed);
    void cmdCol7_Click();
    void pictBLank_Click();
    void pictSignal_Click();
    void optDim_Click(int index);
    void optAbs_Click(int index);
    void optOneStep_Click(int index);
    void cmdSelectionGuide_Click();
    void pictSelectionGuide_Click();
    void pictTz_Click();
    void pictTzBig_Click();
    void cmdWaszAverage_Click();
    void cmdWaszIterative_Click();
    void cmdWaszUran_recalc_Click();
    void cmdWaszUserSelected_Click();
    void Command1_Click();

    // The reference-material table.
    void FlexGrid_STD_Click();
    void txtCell_KeyUp(int& KeyCode, int Shift);
    void txtCell_KeyPress(int& KeyAscii);
    void cmdAddNewStd_Click();
    void cmdSaveStd_Click();
    void cmdHowTo_Click();
    void comboMineral_Click();
    void txtMineral_KeyPress(int& KeyAscii);

    static constexpr forms::Color lightYellow = forms::RGB(255, 255, 192);
    // A cell of the table of standards that keeps its material out of force, and the material's
    // number above it.
    static constexpr forms::Color refusedCell = forms::RGB(255, 176, 176);

private:
    std::vector<std::unique_ptr<OptionGroup>> m_optUser;
    // The grid cell last clicked (column, row); -1 until a cell was clicked.
    int m_cellCol = -1, m_cellRow = -1;
    // The table as it stood before the first standard inserted since the grid was last taken
    // over; empty while no insertion is pending.
    std::optional<StandardsArea> m_tableBeforeInsert;
    // That table, with every standard the open master file uses that it lacks and the table in
    // force has.
    StandardsArea tableBeforeInsertKeepingUsed() const;

    void buildDisplayPage();
    void buildSelectionPage();
    void buildRatiosPage();
    void buildCorrectionsPage();
    void buildStandardsPage();
    void drawTzPicture(forms::PictureBox& pict);
    void buildSelectionGuide();

    void loadDisplayPage();
    void loadSelectionPage();
    void loadRatiosPage();
    void loadCorrectionsPage();
    void takeDisplayPage();
    void takeSelectionPage();
    void takeRatiosPage();
    // False, with a message, when Apply would change a setting the open master file's columns
    // state.
    bool columnSettingsKept();
    void takeCorrectionsPage();

    // Reference-material table: building the grid, the Apply checks, grid into the table.
    void fillStandardsGrid(bool fixedCaptions);
    // Refuses a grid in which a standard lacks its name or abbreviation or shares one with
    // another standard, or a value cell holds what the table's reader would not take as a
    // number, or renames one the open master file uses: shows the message naming the column
    // (and, where `pressed` goes through later, when) and returns false.
    bool standardsComplete(const forms::CommandButton& pressed);
    bool standardsAccepted(const forms::CommandButton& pressed);
    // Whether the grid's cell holds what the table in force holds there (a standard inserted in
    // this window holds nothing of it).
    bool cellAsHeld(int row, int j) const;
    // Asks before "Save standard  table" replaces a table file that its reader refuses; true when
    // the file reads (or is missing) or the user says Yes.
    bool replacesUnreadableTable();
    void takeStandardsGrid();

    void chooseSwatchColor(forms::PictureBox& swatch);
    void help(const std::string& title, const std::string& text);
};

}  // namespace zelkor::settings
