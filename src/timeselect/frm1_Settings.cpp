/*
 * Builds the start window and lets the user paste one analysis from the clipboard. The constructor
 * places the controls; Form_Load then fills the captions from the shared store. A paste first
 * clears the stored data, then shows the data file name only if the import succeeds.
 */
#include "timeselect/frm1_Settings.h"

#include "import/ClipboardImport.h"

namespace zelkor {

frm1_Settings::frm1_Settings(Program& p) : Form(p, "frm1_Settings"), prog(p), s(p.s) {
    Caption = "Zelkor";
    Move(0, 0, 9600, 6600);

    lblRizsa(24).Caption = "Data File  (for individual processing of TXT, CSV or XL files):";
    lblRizsa(24).Move(240, 1200, 6000, 255);
    lblRizsa(24).Visible = false;
    lblUP.Move(240, 1500, 6000, 255);
    lblUP.Visible = false;
    cmdOK1.Caption = "Next Step";
    cmdOK1.Move(6480, 1440, 1500, 375);
    cmdOK1.Visible = false;
    cmdPaste1.Caption = "Paste data from clipboard";
    cmdPaste1.Move(6480, 1920, 2400, 375);
    cmdPaste1.onClick = [this] { cmdPaste1_Click(); };

    lblRizsa(25).Caption = "Default File  (.DEF):";
    lblRizsa(25).Move(240, 2640, 6000, 255);
    lblUPset.Move(240, 2940, 6000, 255);

    lblRizsa(0).Move(240, 5880, 3000, 255);
}

void frm1_Settings::Form_Load() {
    // The captions are read from the store at load time, not in the constructor, so they show the
    // store's values at that moment.
    Caption = s.programTitle;
    lblRizsa(0).Caption = "Version " + s.progVersion;
    lblUP.Caption = "  " + s.dataFileName + "  ";
    lblUPset.Caption = "  " + s.defaultFileName + "  ";
}

void frm1_Settings::cmdPaste1_Click() {
    Clear_Data(s);
    // The button is disabled and the label blanked first, so a failed paste leaves no earlier file
    // name showing.
    cmdOK1.Enabled = false;
    lblUP.Caption = "  ";
    if (Paste_Clipboard(prog)) lblUP.Caption = s.dataFileName;
}

}  // namespace zelkor
