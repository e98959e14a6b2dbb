#pragma once

// "Missing Isotopes": shown when the opened data lack 206Pb or 207Pb, or both uranium isotopes. It
// names the missing isotopes, explains how the program recognises them, and leads back to the
// start window; the file is not processed.

#include "core/Program.h"
#include "forms/Controls.h"
#include "forms/Form.h"

namespace zelkor::import {

class frm_Missing_UPb : public forms::Form {
public:
    explicit frm_Missing_UPb(Program& prog);

    forms::Label Label1{*this, "Label1"};
    forms::Label lblLista{*this, "lblLista"};
    forms::Label Label3{*this, "Label3"};
    forms::Label Label4{*this, "Label4"};
    forms::Label Label5{*this, "Label5"};
    forms::Label Label2{*this, "Label2"};
    forms::Label Label6{*this, "Label6"};
    forms::CommandButton cmdSorry{*this, "cmdSorry"};

    void Form_Load() override;
    // The close box leads back to the start window as the button does.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void cmdSorry_Click();

private:
    Program& prog;
    void backToStart();
};

}  // namespace zelkor::import
