#pragma once

// "Hg isotope selection": shown when the opened data hold more than one mercury isotope. The user
// chooses the one whose counts measure the 204Hg interference on the 204Pb signal, may keep that
// choice for the following files, and the time-selection window then opens with the data already
// read. Only the isotopes the data hold can be chosen.

#include "core/Program.h"
#include "forms/Controls.h"
#include "forms/Form.h"

namespace zelkor::import {

class frm_Hg_isot : public forms::Form {
public:
    explicit frm_Hg_isot(Program& prog);

    forms::Label Label1{*this, "Label1"};
    forms::Label Label2{*this, "Label2"};
    forms::Frame Frame1{*this, "Frame1"};
    forms::OptionButton opt198{Frame1, "opt198"};
    forms::OptionButton opt199{Frame1, "opt199"};
    forms::OptionButton opt200{Frame1, "opt200"};
    forms::OptionButton opt201{Frame1, "opt201"};
    forms::OptionButton opt202{Frame1, "opt202"};
    forms::CheckBox chkHgMoreFix{*this, "chkHgMoreFix"};
    forms::Label Label3{*this, "Label3"};
    forms::Label Label4{*this, "Label4"};
    forms::CommandButton cmd198{*this, "cmd198"};
    forms::CommandButton cmd199{*this, "cmd199"};
    forms::CommandButton cmd200{*this, "cmd200"};
    forms::CommandButton cmd201{*this, "cmd201"};
    forms::CommandButton cmd202{*this, "cmd202"};
    forms::Line Line1{*this, "Line1"};
    forms::Line Line2{*this, "Line2"};

    void Form_Load() override;
    // The close box chooses nothing and leads back to the start window.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void chkHgMoreFix_Click();
    void opt198_Click();
    void opt199_Click();
    void opt200_Click();
    void opt201_Click();
    void opt202_Click();
    void cmd198_Click();
    void cmd199_Click();
    void cmd200_Click();
    void cmd201_Click();
    void cmd202_Click();

private:
    Program& prog;
    // An option: the choice, kept for the following files when the box is ticked.
    void chooseOption(int mass, int column);
    // A hidden button: the choice for this file only.
    void chooseButton(int mass, int column);
};

}  // namespace zelkor::import
