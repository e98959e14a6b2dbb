#pragma once

// The start window: the first window of the program, where the user picks the default file and the
// way of processing (individual data files or a master-file sequence). Start-up shows it last.

#include "core/Program.h"
#include "core/Store.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"

namespace zelkor {

class frm1_Settings : public forms::Form {
public:
    explicit frm1_Settings(Program& prog);

    Program& prog;
    Store& s;

    forms::ControlArray<forms::Label> lblRizsa{*this, "lblRizsa", 0, 27};  // [0] the version
    forms::Label lblUP{*this, "lblUP"};                                    // current data file
    forms::Label lblUPset{*this, "lblUPset"};                              // current default file
    forms::CommandButton cmdOK1{*this, "cmdOK1"};
    forms::CommandButton cmdPaste1{*this, "cmdPaste1"};

    void Form_Load() override;
    // Takes the raw data of one analysis from the clipboard in place of a data file.
    void cmdPaste1_Click();
};

}  // namespace zelkor
