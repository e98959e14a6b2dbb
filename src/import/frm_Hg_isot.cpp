/*
 * Asks which mercury isotope serves as the reference for taking the 204Hg counts out of the 204Pb
 * signal, and writes the answer into the program's shared Store. The constructor lays out the
 * controls and wires their clicks. Form_Load enables only the isotopes that have a data column.
 * Each pick records the mass and column, marks the choice done, opens the time selection window
 * and unloads this form. Closing from the window's control menu instead clears the choice and
 * returns to the start window.
 */
#include "import/frm_Hg_isot.h"

#include "core/Store.h"

namespace zelkor::import {

frm_Hg_isot::frm_Hg_isot(Program& p) : Form(p, "frm_Hg_isot"), prog(p) {
    Caption = "Hg isotope selection";
    BorderStyle = forms::vbFixedDialog;
    Move(0, 0, 7200, 4380);

    Label1.Caption = "More Hg isotopes are in the data file";
    Label1.FontBold = true;
    Label1.Move(240, 180, 6600, 255);
    Label2.Caption =
        "Which Hg isotope should Zelkor use to extract the excess 204Hg counts from "
        "the 204Pb signal?";
    Label2.WordWrap = true;
    Label2.Move(240, 540, 6600, 495);

    Frame1.Move(240, 1080, 6600, 555);
    int left = 240;
    // Buttons stand 1260 apart from 240: 240, 1500, 2760, 4020, 5280, so the last ends at 6315,
    // inside the frame's 6600 width.
    for (forms::OptionButton* opt : {&opt198, &opt199, &opt200, &opt201, &opt202}) {
        opt->Move(left, 180, 1035, 255);
        left += 1260;
    }
    opt198.Caption = "198 Hg";
    opt199.Caption = "199 Hg";
    opt200.Caption = "200 Hg";
    opt201.Caption = "201 Hg";
    opt202.Caption = "202 Hg";
    opt198.onClick = [this] { opt198_Click(); };
    opt199.onClick = [this] { opt199_Click(); };
    opt200.onClick = [this] { opt200_Click(); };
    opt201.onClick = [this] { opt201_Click(); };
    opt202.onClick = [this] { opt202_Click(); };

    Line1.X1 = 240;
    Line1.Y1 = 1800;
    Line1.X2 = 6840;
    Line1.Y2 = 1800;
    chkHgMoreFix.Caption =
        "Do not ask it again, apply this selection at the processing of other files.";
    chkHgMoreFix.Move(240, 1920, 6600, 375);
    chkHgMoreFix.onClick = [this] { chkHgMoreFix_Click(); };
    Label3.Caption =
        "Use this option only if the data files have the same structure and they "
        "contain the same Hg isotopes!";
    Label3.WordWrap = true;
    Label3.Move(540, 2400, 6300, 495);
    Label4.Caption =
        "Re-starting the program or opening another master file will show again the "
        "Hg isotope selection window.";
    Label4.WordWrap = true;
    Label4.Move(540, 2940, 6300, 495);
    Line2.X1 = 240;
    Line2.Y1 = 3600;
    Line2.X2 = 6840;
    Line2.Y2 = 3600;

    left = 240;
    // These buttons start hidden, and no code in this file shows them; each still records the
    // choice like the option buttons, through chooseButton.
    for (forms::CommandButton* cmd : {&cmd198, &cmd199, &cmd200, &cmd201, &cmd202}) {
        cmd->Move(left, 3720, 1035, 375);
        cmd->Visible = false;
        left += 1140;
    }
    cmd198.Caption = "Hg 198";
    cmd199.Caption = "Hg 199";
    cmd200.Caption = "Hg 200";
    cmd201.Caption = "Hg 201";
    cmd202.Caption = "Hg 202";
    cmd198.onClick = [this] { cmd198_Click(); };
    cmd199.onClick = [this] { cmd199_Click(); };
    cmd200.onClick = [this] { cmd200_Click(); };
    cmd201.onClick = [this] { cmd201_Click(); };
    cmd202.onClick = [this] { cmd202_Click(); };
}

void frm_Hg_isot::Form_Load() {
    const Store& s = prog.s;
    // Cleared first so that any hgMoreFix value other than 1 leaves the box unchecked.
    chkHgMoreFix.Value = 0;
    if (s.hgMoreFix == 1) chkHgMoreFix.Value = 1;
    const std::pair<forms::OptionButton*, int> options[] = {{&opt198, s.idxHg198},
                                                            {&opt199, s.idxHg199},
                                                            {&opt200, s.idxHg200},
                                                            {&opt201, s.idxHg201},
                                                            {&opt202, s.idxHg202}};
    // All are disabled, then those with a column index above 0 are enabled again, so an isotope
    // absent from the file cannot be picked; an idxHg199 of 0 leaves "199 Hg" greyed.
    for (const auto& [opt, column] : options) opt->Enabled = false;
    for (const auto& [opt, column] : options)
        if (column > 0) opt->Enabled = true;
}

void frm_Hg_isot::chkHgMoreFix_Click() {
    // Only the values 1 and 0 are copied; any other value leaves hgMoreFix as it was.
    if (chkHgMoreFix.Value == 1) prog.s.hgMoreFix = 1;
    if (chkHgMoreFix.Value == 0) prog.s.hgMoreFix = 0;
}

// The Store is updated before the next window opens, so that window already sees the new
// reference; reductionDone is cleared so earlier results are not taken as current for the new
// isotope.
void frm_Hg_isot::chooseOption(int mass, int column) {
    Store& s = prog.s;
    s.massHgRef = mass;
    s.idxHgRef = column;
    if (chkHgMoreFix.Value == 1) s.hgIsoFixed = mass;
    s.hgChoiceDone = true;
    s.reductionDone = false;
    prog.showTimeSelectionWindow();
    Unload();
}

// Unlike chooseOption, leaves hgIsoFixed and reductionDone untouched, whatever the check box says.
void frm_Hg_isot::chooseButton(int mass, int column) {
    Store& s = prog.s;
    s.massHgRef = mass;
    s.idxHgRef = column;
    s.hgChoiceDone = true;
    prog.showTimeSelectionWindow();
    Unload();
}

void frm_Hg_isot::opt198_Click() {
    chooseOption(198, prog.s.idxHg198);
}
void frm_Hg_isot::opt199_Click() {
    chooseOption(199, prog.s.idxHg199);
}
void frm_Hg_isot::opt200_Click() {
    chooseOption(200, prog.s.idxHg200);
}
void frm_Hg_isot::opt201_Click() {
    chooseOption(201, prog.s.idxHg201);
}
void frm_Hg_isot::opt202_Click() {
    chooseOption(202, prog.s.idxHg202);
}
void frm_Hg_isot::cmd198_Click() {
    chooseButton(198, prog.s.idxHg198);
}
void frm_Hg_isot::cmd199_Click() {
    chooseButton(199, prog.s.idxHg199);
}
void frm_Hg_isot::cmd200_Click() {
    chooseButton(200, prog.s.idxHg200);
}
void frm_Hg_isot::cmd201_Click() {
    chooseButton(201, prog.s.idxHg201);
}
void frm_Hg_isot::cmd202_Click() {
    chooseButton(202, prog.s.idxHg202);
}

// Only a close from the control menu counts as cancelling; the Unload after a choice arrives here
// with another mode and returns at once, keeping hgChoiceDone true.
void frm_Hg_isot::Form_QueryUnload(int& Cancel, int UnloadMode) {
    if (UnloadMode != forms::vbFormControlMenu) return;
    prog.s.hgChoiceDone = false;
    prog.showStartWindow();
}

}  // namespace zelkor::import
