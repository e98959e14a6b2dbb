#pragma once

// "List of files": where a measurement sequence is put together and where its master record is
// looked at. The mode is the shared `fileListMode`, set by whoever shows the window:
//  0  a new list: step 1 lists a directory and orders its data files, step 2 is the sequence grid
//     in which the standards are marked, the primary standard is chosen and from which the new
//     master file is written;
//  1  processing: the master record, a double click on a file name opens that file in the
//     time-selection window;
//  2  content view with the export buttons;
//  3  the short state after "Save master file as", treated like 0 here.
// The ordering, the standards marking, the master-file creation and the grid fill are defined in
// the other files of this folder.

#include <string>
#include <vector>

#include "core/Program.h"
#include "core/Store.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Grid.h"

namespace zelkor::filelist {

class frm_FileList : public forms::Form {
public:
    explicit frm_FileList(Program& prog);

    Program& prog;
    Store& s;

    // ---- Step 1: the directory and the ordering panel ----------------------------------------
    forms::Label lblStep1{*this, "lblStep1"};
    forms::CommandButton cmdOpen{*this, "cmdOpen"};
    forms::Label lblPath{*this, "lblPath"};
    forms::Label lblUserExt{*this, "lblUserExt"};
    forms::Grid Grid3{*this, "Grid3"};  // the listed directory; white rows are data files
    forms::CommandButton Wasz_files{*this, "Wasz_files"};
    forms::Frame Frame3{*this, "Frame3"};
    forms::Label Label5{Frame3, "Label5"};
    forms::CommandButton cmdWaszHonap{Frame3, "cmdWaszHonap"};
    forms::CommandButton cmdReOrd_Time{Frame3, "cmdReOrd_Time"};
    forms::Label Label6{Frame3, "Label6"};
    forms::Label Label7{Frame3, "Label7"};
    forms::Label Label111{Frame3, "Label111"};
    forms::Label Label2{Frame3, "Label2"};
    forms::ComboBox Combo2{Frame3, "Combo2"};  // number of characters of the serial number
    forms::ControlArray<forms::OptionButton> optStringSearch{Frame3, "optStringSearch", 0, 2};
    forms::ComboBox Combo1{Frame3, "Combo1"};  // start character of option 1
    forms::CommandButton cmdSaveParam{*this, "cmdSaveParam"};
    forms::CommandButton cmdReOrd{*this, "cmdReOrd"};

    // ---- Step 2 and the master-content view --------------------------------------------------
    // lblRizsa: 1 path caption, 2 "Choose standard:", 3 the banner above the grid, 4 5 6 17 the
    // editing hints, 23 the registration notice (in Frame3), 24 25 27 the extension captions.
    forms::ControlArray<forms::Label> lblRizsa{"lblRizsa"};
    forms::Grid FlexGrid2{*this, "FlexGrid2"};
    forms::ComboBox comboStd{*this, "comboStd"};
    forms::CommandButton cmdPrimary{*this, "cmdPrimary"};
    forms::CommandButton cmdSave{*this, "cmdSave"};
    forms::CommandButton cmdDefaults{*this, "cmdDefaults"};
    forms::CommandButton cmdBack{*this, "cmdBack"};
    forms::CommandButton cmdClose{*this, "cmdClose"};
    forms::CommandButton cmdDetails{*this, "cmdDetails"};
    forms::CommandButton cmdExpQuick{*this, "cmdExpQuick"};
    forms::CommandButton cmdExpSel{*this, "cmdExpSel"};
    forms::CommandButton cmdExpSel2{*this, "cmdExpSel2"};
    forms::CommandButton cmdExpFull{*this, "cmdExpFull"};
    forms::CommandButton cmdRejMatrix{*this, "cmdRejMatrix"};  // opens the rejection matrix
    forms::CommandButton cmdWasz{*this, "cmdWasz"};
    forms::Frame frmExplanations{*this, "frmExplanations"};
    forms::Label lblErr{frmExplanations, "lblErr"};

    // The window's own scratch value: "jhaobtuw" marks that the defaults were looked at before a
    // new master file is saved; several handlers use it for their working texts and so clear it.
    std::string listScratch;
    // The grid row whose "Standard" cell the chooser fills, and the standard chosen last (repeated
    // by the right mouse button; empty until a name is chosen after an ordering).
    int chooserRow = 0;
    std::string lastChosenStd;

    // ---- Window events and buttons -------------------------------------------------------
    void Form_Load() override;
    void Form_Activate() override;
    void cmdOpen_Click();
    void cmdBack_Click();
    void cmdClose_Click();
    void cmdDefaults_Click();
    void cmdDetails_Click();
    void Wasz_files_Click();
    void cmdWaszHonap_Click();
    void cmdWasz_Click();
    void cmdRejMatrix_Click();
    // Probe read of the first file of a new sequence: its analytes title the grid's columns.
    // The titles and units of columns first to last of a new list, from the settings in force.
    void writeNewListHeads(int first, int last);
    void Open_Test_for_Sequence();

    // ---- Ordering (FileListOrdering.cpp) -----------------------------------------------------
    void cmdReOrd_Click();
    void cmdReOrd_Time_Click();
    void cmdSaveParam_Click();

    // ---- Standards and the grid's events (StandardMarking.cpp) -------------------------------
    void Standard_Search();
    void Standard_Search_Second();
    void comboStd_Click();
    void FlexGrid2_Click();
    void FlexGrid2_MouseDown(int Button, int Shift, float X, float Y);
    void FlexGrid2_DblClick();
    void cmdPrimary_Click();

    // ---- The master file (MasterCreation.cpp) and the grid (MasterGrid.cpp) ------------------
    void cmdSave_Click();
    void Update_Flex2();

    // ---- Exports of the content view ---------------------------------------------------------
    void cmdExpQuick_Click();
    void cmdExpSel_Click();
    void cmdExpSel2_Click();
    void cmdExpFull_Click();

private:
    // The heading of a new list's grid.
    static constexpr const char* stepTwoHeading =
        "  Step 2: Mark the standards, select the primary standard and save the master file  ";
    // Takes the hand marking of the grid's "Standard" column over into fileStdName.
    void takeStandardColumn();
    // Marks grid row `row` by hand as a file of the standard `name`: the row shows that
    // standard's type at once, and the window asks for the primary-standard choice again.
    void markByHand(int row, const std::string& name);
    // The type a row marked by hand as `name` shows: that of another row of the same standard,
    // or the first type no row holds for a standard new to the sequence.
    std::string handMarkedType(int row, const std::string& name) const;
    // Brings the step-1 layout back (Back, and the first show).
    void showStepOne();
    // A master record is open for processing (it has a phase or a file name).
    bool sequenceOpen() const;
    // Gives up a master record that is still open before a new list overwrites its counters.
    void closeOpenSequence();
    // Switches to the sequence grid once an ordering has built fileList.
    void switchToSequence();
    void fillStepOne();
    void showDefaultsWindow();
    // The controls of step 1 that the sequence grid replaces.
    std::vector<forms::Control*> stepOneControls();
    static void setVisible(const std::vector<forms::Control*>& controls, bool visible);
};

}  // namespace zelkor::filelist
