#pragma once

// The export-preferences window: the criteria of the automatic remarks, the options of the
// exports and the presentation of age errors, and (third page) the designer of the selected
// export's column list, which works while a master file is processed.

#include <string>

#include "core/Limits.h"
#include "core/Program.h"
#include "core/Store.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/PictureBox.h"
#include "settings/SettingControls.h"

namespace zelkor::settings {

class frm_DefPref : public forms::Form {
public:
    explicit frm_DefPref(Program& prog);

    Program& prog;
    Store& s;

    forms::TabStrip SSTab1{*this, "SSTab1", 3};

    // ---- Page "Automatic remarks" ----------------------------------------------------------
    forms::Label lblRemarksIntro{SSTab1.page(0), "lblRemarksIntro"};
    forms::Label lblOpenMaster{SSTab1.page(0), "lblOpenMaster"};
    forms::Label lblCritHead{SSTab1.page(0), "lblCritHead"};
    forms::ControlArray<forms::Label> lblBlockHead{SSTab1.page(0), "lblBlockHead", 0, 1};
    forms::ControlArray<forms::ComboBox> ComboCrit{SSTab1.page(0), "ComboCrit", 0, 11};
    forms::ControlArray<forms::Label> lblRelation{SSTab1.page(0), "lblRelation", 0, 7};
    forms::ControlArray<forms::Label> lblCritSlash{SSTab1.page(0), "lblCritSlash", 4, 7};
    forms::ControlArray<forms::TextBox> txtCritThres{SSTab1.page(0), "txtCritThres", 0, 7};
    forms::ControlArray<forms::TextBox> txtCritText{SSTab1.page(0), "txtCritText", 0, 7};

    // ---- Page "Export" ---------------------------------------------------------------------
    forms::Frame fraErr{SSTab1.page(1), "fraErr"};
    forms::ComboBox comboErr{fraErr, "comboErr"};
    forms::Label lblSigma{fraErr, "lblSigma"};
    settings::OptionGroup optErrAs{fraErr, "optErrAs", 0, 1};
    forms::Label lblDecOut{fraErr, "lblDecOut"};
    forms::ComboBox comboDecOut{fraErr, "comboDecOut"};
    forms::Frame fraIsoplot{SSTab1.page(1), "fraIsoplot"};
    forms::Label lblIsoplotSub{fraIsoplot, "lblIsoplotSub"};
    settings::OptionGroup optLUD{fraIsoplot, "optLUD", 0, 1};
    forms::CheckBox chkRHO{fraIsoplot, "chkRHO"};
    forms::Frame fraOUT{SSTab1.page(1), "fraOUT"};
    settings::OptionGroup optOUT{fraOUT, "optOUT", 0, 3};
    forms::Frame fraPaste{SSTab1.page(1), "fraPaste"};
    settings::OptionGroup optPasteSave{fraPaste, "optPasteSave", 0, 1};
    forms::Label lblEXT1{SSTab1.page(1), "lblEXT1"};
    forms::TextBox txtEXTEN1{SSTab1.page(1), "txtEXTEN1"};
    forms::Label lblEXT2{SSTab1.page(1), "lblEXT2"};
    forms::TextBox txtEXTEN2{SSTab1.page(1), "txtEXTEN2"};
    forms::Label lblExtNote{SSTab1.page(1), "lblExtNote"};
    forms::Label lblOutNote{SSTab1.page(1), "lblOutNote"};

    // ---- Page "Design selected export" -----------------------------------------------------
    forms::Label lblOnlySeq{SSTab1.page(2), "lblOnlySeq"};
    forms::Label lblList3{SSTab1.page(2), "lblList3"};
    forms::ListBox List3{SSTab1.page(2), "List3"};
    forms::CommandButton cmdSelEx{SSTab1.page(2), "cmdSelEx"};
    // The designer panel, shown while a design runs.
    forms::PictureBox pictSel{SSTab1.page(2), "pictSel"};
    forms::Label lblSelIntro{pictSel, "lblSelIntro"};
    forms::Label lblList1{pictSel, "lblList1"};
    forms::ListBox List1{pictSel, "List1"};
    forms::Label lblDrag{pictSel, "lblDrag"};
    forms::Label lblList2{pictSel, "lblList2"};
    forms::ListBox List2{pictSel, "List2"};
    forms::Label lblRightClick{pictSel, "lblRightClick"};
    forms::Label lblAllSelCaption{pictSel, "lblAllSelCaption"};
    forms::Label lblAllSel{pictSel, "lblAllSel"};
    forms::Label lblPressSave{pictSel, "lblPressSave"};
    forms::Label lblSessions{pictSel, "lblSessions"};
    forms::CommandButton cmdAddAll{pictSel, "cmdAddAll"};
    forms::CommandButton cmdClear{pictSel, "cmdClear"};
    forms::CommandButton cmdOKSel{pictSel, "cmdOKSel"};
    forms::CommandButton cmdCancel2{pictSel, "cmdCancel2"};
    forms::CommandButton cmsWaszTipp{pictSel, "cmsWaszTipp"};
    forms::ControlArray<forms::Label> lblAbbrLegend{pictSel, "lblAbbrLegend", 0, 12};
    forms::Label Label19{pictSel, "Label19"};  // the marker that is dragged

    // ---- Outside the pages -----------------------------------------------------------------
    forms::CommandButton cmdApply{*this, "cmdApply"};
    forms::CommandButton cmdSaveAs{*this, "cmdSaveAs"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};

    void Form_Load() override;
    // The close box during a design brings the former column list back, as the designer's Cancel.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void cmdApply_Click();
    void cmdSaveAs_Click();
    void cmdCancel_Click();
    void cmsWaszTipp_Click();
    // Takes the controls into the settings, saves when asked to and closes the window.
    void Take_New_Values();

    // The designer.
    void cmdSelEx_Click();
    void List1_MouseDown(int Button, int Shift, float X, float Y);
    void List2_DragDrop(forms::Control& Source, float X, float Y);
    void List2_MouseDown(int Button, int Shift, float X, float Y);
    void cmdAddAll_Click();
    void cmdClear_Click();
    void cmdCancel2_Click();
    void cmdOKSel_Click();

    // The last column of the open master record: the columns the designer offers.
    int lastColumn() const;
    static constexpr int maxPositions = limits::columns;

private:
    // The age errors' sigma multiple and unit on the window agree with the open master file's
    // units; otherwise the guard says so and false.
    bool columnSettingsAccepted();
    void buildRemarksPage();
    void buildExportPage();
    void buildDesignPage();
    void prepareDesignPage();
    std::string columnTitle(int column) const;
    void restoreFormerList();
    bool m_designing = false;
    // The title pressed last in List1 and its list position (-1: none).
    std::string m_dragText;
    int m_dragIndex = -1;
};

}  // namespace zelkor::settings
