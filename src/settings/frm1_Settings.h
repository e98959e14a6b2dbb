#pragma once

// The start window: the first window of the program, where the user picks the default file and the
// way of processing (individual data files or a master-file sequence). Start-up shows it last; the
// time-selection window's "Show Start window" brings it back.

#include <string>

#include "core/Program.h"
#include "core/Store.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/PictureBox.h"
#include "platform/Platform.h"

namespace zelkor::settings {

class frm1_Settings : public forms::Form {
public:
    explicit frm1_Settings(Program& prog);

    Program& prog;
    Store& s;

    // The panel of U-Pb processing holds every visible control; the mode panel inside it the
    // choice between individual and sequential processing.
    forms::PictureBox pict_UT{*this, "pict_UT"};
    forms::ControlArray<forms::Label> lblTitle_Trace{"lblTitle_Trace"};  // 2 only
    forms::PictureBox Picture3{pict_UT, "Picture3"};
    forms::CommandButton cmdIndividual{Picture3, "cmdIndividual"};
    forms::CommandButton cmdWaszIndividual{Picture3, "cmdWaszIndividual"};
    forms::CommandButton cmdCreate{Picture3, "cmdCreate"};
    forms::CommandButton cmdOpenMaster{Picture3, "cmdOpenMaster"};
    forms::Line Line4{Picture3, "Line4"};
    forms::Label lblUP{pict_UT, "lblUP"};  // current data file
    forms::CommandButton cmdChooseUP{pict_UT, "cmdChooseUP"};
    forms::CommandButton cmdOK1{pict_UT, "cmdOK1"};
    forms::CommandButton cmdPaste1{pict_UT, "cmdPaste1"};
    forms::Label lblUPset{pict_UT, "lblUPset"};  // current default file
    forms::CommandButton cmdChooseSET{pict_UT, "cmdChooseSET"};
    forms::CommandButton cmdSet_1{pict_UT, "cmdSet_1"};
    forms::CommandButton cmdExitUP{pict_UT, "cmdExitUP"};
    forms::Label lblCredit{pict_UT, "lblCredit"};
    forms::Label lblWebAddress{pict_UT, "lblWebAddress"};
    // 0 version, 8 release date, 24 data-file heading, 25 default-file heading, 26 and 27 the
    // headings of the two modes.
    forms::ControlArray<forms::Label> lblRizsa{"lblRizsa"};
    // The last state of the two common dialogs: CMDialog2 opens master files, CMDialog1 the rest.
    platform::FileDialog CMDialog1, CMDialog2;

    forms::Menu mnuFil{*this, "mnuFil"};
    forms::ControlArray<forms::Menu> mnuFile{"mnuFile"};  // 0, 3 and 4
    forms::Menu mnuImport{*this, "mnuImport"};
    forms::Menu mnuDef{*this, "mnuDef"};
    forms::ControlArray<forms::Menu> mnuDefault{mnuDef, "mnuDefault", 0, 1};
    forms::Menu mnuExport{*this, "mnuExport"};
    forms::Menu hlpAGE{*this, "hlpAGE"};
    // 5..10, and 11 the bench of the list drag and drop.
    forms::ControlArray<forms::Menu> hlp2{hlpAGE, "hlp2", 5, 11};

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void cmdIndividual_Click();
    void cmdWaszIndividual_Click();
    void cmdCreate_Click();
    void cmdOpenMaster_Click();
    void cmdChooseUP_Click();
    void cmdOK1_Click();
    void cmdChooseSET_Click();
    void cmdSet_1_Click();
    void cmdExitUP_Click();
    // Takes the raw data of one analysis from the clipboard in place of a data file.
    void cmdPaste1_Click();
    void mnuFile_Click(int Index);
    void mnuImport_Click();
    void mnuDefault_Click(int Index);
    void mnuExport_Click();
    void hlp2_Click(int Index);
    // The data-file dialog, then the time-selection window opens the chosen file.
    void choose_File_UP();

private:
    // What activation shows and enables by processing mode.
    void adjustToMode();
    // Sequential processing chosen: the ways into individual processing go.
    void hideIndividualChoice();
};

}  // namespace zelkor::settings
