#pragma once

// "Select Primary Standard": lists the standards found in a new sequence with their abbreviations
// and type tags. The selected row becomes the primary standard ("STD", slot 1), the others are
// renumbered "St_2", "St_3" ... in slot order; OK gives every file its new type, insists on at
// least four primary-standard files and asks the file list to rebuild its grid.

#include "core/Program.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"

namespace zelkor::filelist {

class frm_MoreStandards : public forms::Form {
public:
    explicit frm_MoreStandards(Program& prog);

    forms::Label Label4{*this, "Label4"};
    forms::Label Label1{*this, "Label1"};
    forms::Label Label3{*this, "Label3"};
    forms::Label Label7{*this, "Label7"};
    forms::Label Label5{*this, "Label5"};
    forms::Label Label2{*this, "Label2"};
    forms::Label Label6{*this, "Label6"};
    forms::ControlArray<forms::OptionButton> optPrimary{*this, "optPrimary", 1, 9};
    forms::ControlArray<forms::Label> lblType{*this, "lblType", 1, 9};
    forms::ControlArray<forms::Label> lblStdName{*this, "lblStdName", 1, 9};
    forms::ControlArray<forms::Label> lblStdAbbr{*this, "lblStdAbbr", 1, 9};
    forms::CommandButton cmdOK{*this, "cmdOK"};
    forms::CommandButton cmdCancel{*this, "cmdCancel"};

    void Form_Load() override;
    void optPrimary_Click(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    Program& prog;
};

}  // namespace zelkor::filelist
