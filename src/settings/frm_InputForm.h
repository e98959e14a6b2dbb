#pragma once

// The import customization window: the layouts of the five raw-file formats (three registered
// extensions and two the user names), the analyte slots with the column names the readers accept,
// the labels of the user analytes, dwell times and voltage signals, and the unit of voltage
// signals. An example data file can be opened through the time-selection window and its raw text
// shown. The settings take effect at the next raw-file read.

#include <string>

#include "core/Program.h"
#include "core/Store.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Grid.h"
#include "forms/PictureBox.h"
#include "settings/SettingControls.h"

namespace zelkor::settings {

class frm_InputForm : public forms::Form {
public:
    explicit frm_InputForm(Program& prog);

    Program& prog;
    Store& s;

    forms::Label lblTop{*this, "lblTop"};
    forms::TabStrip SSTab1{*this, "SSTab1", 2};

    // ---- Page "Structure of the data files" ------------------------------------------------
    forms::Label lblRegistered{SSTab1.page(0), "lblRegistered"};
    forms::Label lblUserExt{SSTab1.page(0), "lblUserExt"};
    forms::ControlArray<forms::Label> lblColHead{SSTab1.page(0), "lblColHead", 0, 4};
    forms::Label lblExtension{SSTab1.page(0), "lblExtension"};
    forms::TextBox txtCommaName{SSTab1.page(0), "txtCommaName"};
    forms::TextBox txtTabName{SSTab1.page(0), "txtTabName"};
    // The four layout rows on their coloured strips: names line, first data line, first analyte
    // column, time column.
    forms::ControlArray<forms::PictureBox> picStrip{SSTab1.page(0), "picStrip", 0, 3};
    forms::ControlArray<forms::Label> lblStrip{"lblStrip"};
    forms::Label lblNoTime{picStrip(3), "lblNoTime"};
    forms::TextBox txtCSViso{picStrip(0), "txtCSViso"}, txtTXTiso{picStrip(0), "txtTXTiso"},
        txtXLiso{picStrip(0), "txtXLiso"}, txtCommaIso{picStrip(0), "txtCommaIso"},
        txtTabIso{picStrip(0), "txtTabIso"};
    forms::TextBox txtCSVdat{picStrip(1), "txtCSVdat"}, txtTXTdat{picStrip(1), "txtTXTdat"},
        txtXLdat{picStrip(1), "txtXLdat"}, txtCommaDat{picStrip(1), "txtCommaDat"},
        txtTabDat{picStrip(1), "txtTabDat"};
    forms::TextBox txtCSVfirst{picStrip(2), "txtCSVfirst"}, txtTXTfirst{picStrip(2), "txtTXTfirst"},
        txtXLfirst{picStrip(2), "txtXLfirst"}, txtCommaFirst{picStrip(2), "txtCommaFirst"},
        txtTabFirst{picStrip(2), "txtTabFirst"};
    forms::TextBox txtCSVtime{picStrip(3), "txtCSVtime"}, txtTXTtime{picStrip(3), "txtTXTtime"},
        txtXLtime{picStrip(3), "txtXLtime"}, txtCommaTime{picStrip(3), "txtCommaTime"},
        txtTabTime{picStrip(3), "txtTabTime"};
    forms::Label lblReserved{SSTab1.page(0), "lblReserved"};
    forms::Label lblOpens{SSTab1.page(0), "lblOpens"};
    forms::Label lblDataMust{SSTab1.page(0), "lblDataMust"};
    forms::Label lblMoreICP{SSTab1.page(0), "lblMoreICP"};
    forms::PictureBox picExample{SSTab1.page(0), "picExample"};
    forms::Grid gridExample{picExample, "gridExample"};
    forms::Label lblExample{picExample, "lblExample"};
    forms::Frame fraBrowse{SSTab1.page(0), "fraBrowse"};
    settings::OptionGroup optBrowse{fraBrowse, "optBrowse", 0, 1};

    // ---- Page "Format and list of analytes" ------------------------------------------------
    forms::Label lblAutoHead{SSTab1.page(1), "lblAutoHead"};
    forms::Label lblFormatsHead{SSTab1.page(1), "lblFormatsHead"};
    forms::Label lblFormats{SSTab1.page(1), "lblFormats"};
    forms::Label lblBefore{SSTab1.page(1), "lblBefore"};
    forms::ControlArray<forms::Label> lblHead{SSTab1.page(1), "lblHead", 0, 5};
    // Slots 1 to 8 and 16 to 19: status, analyte, name box, fixed label, dwell time.
    forms::ControlArray<forms::Label> lblStatus{"lblStatus"};
    forms::ControlArray<forms::Label> lblIsotope{"lblIsotope"};
    forms::ControlArray<forms::TextBox> txtIName{"txtIName"};
    forms::ControlArray<forms::Label> lblAbbr{"lblAbbr"};
    forms::ControlArray<forms::TextBox> txtDwe{"txtDwe"};
    forms::ControlArray<forms::CheckBox> chkVolt{"chkVolt"};  // slots 1 to 7
    forms::Label lblHgMark{SSTab1.page(1), "lblHgMark"};
    // The user analytes, slots 9 to 15, on their yellow field.
    forms::PictureBox picUser{SSTab1.page(1), "picUser"};
    forms::Label lblUserHead{picUser, "lblUserHead"};
    forms::ControlArray<forms::Label> lblUserCol{picUser, "lblUserCol", 0, 2};
    forms::ControlArray<forms::ComboBox> comboIName{"comboIName"};
    forms::ControlArray<forms::TextBox> txtIText{"txtIText"};
    forms::Label lblUserMark{picUser, "lblUserMark"};
    forms::ControlArray<forms::Label> lblNote{SSTab1.page(1), "lblNote", 0, 5};
    forms::Frame fraVolt{SSTab1.page(1), "fraVolt"};
    settings::OptionGroup optVolt{fraVolt, "optVolt", 0, 1};
    forms::Label lblVoltFactor{fraVolt, "lblVoltFactor"};
    forms::TextBox txtVoltFactor{fraVolt, "txtVoltFactor"};

    // ---- Outside the pages -----------------------------------------------------------------
    forms::CommandButton cmdOpen{*this, "cmdOpen"};
    forms::CommandButton cmdShowStruct{*this, "cmdShowStruct"};
    forms::Label lblWarning{*this, "lblWarning"};
    forms::CommandButton cmdApply{*this, "cmdApply"};
    forms::CommandButton cmdSave{*this, "cmdSave"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};

    // The raw text of the example file, over the whole window until it is clicked.
    forms::PictureBox pictShowStruct{*this, "pictShowStruct"};
    forms::Label Label67{pictShowStruct, "Label67"};
    forms::Label Label65{pictShowStruct, "Label65"};

    void Form_Load() override;
    void cmdOpen_Click();
    void cmdShowStruct_Click();
    void pictShowStruct_Click();
    void comboIName_Click(int Index);
    void cmdApply_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    // Checks the layouts, takes the controls into the settings, saves when asked to and closes
    // the window; false when a check refused the entries.
    bool Take_New_Values();

    static constexpr int userSlotFirst = 9, userSlotLast = 15;

private:
    void buildStructurePage();
    void buildAnalytePage();
    void fillUserAnalyteLists();
};

}  // namespace zelkor::settings
