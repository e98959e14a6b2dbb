#pragma once

// "Missing Isotopes": shown when the opened data lack 206Pb or 207Pb, or both uranium isotopes. It
// names the missing isotopes, explains how the program recognises them, and leads back to the
// start window; the file is not processed.

#include <string>
#include <vector>

#include "core/Program.h"
#include "core/store/AnalysisArea.h"
#include "forms/Controls.h"
#include "forms/Form.h"

namespace zelkor::import {

// The heads of the data read that are written between quotation marks ("Pb206"), as they stand.
std::vector<std::string> quotedHeads(const AnalysisArea& analysis);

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

    // What the data file showed that keeps its isotopes from being recognised: heads written
    // between quotation marks, which are part of a head. Named below the list of isotopes.
    forms::Label lblQuoted{*this, "lblQuoted"};

    void Form_Load() override;
    // Names the heads of the data file that stand between quotation marks (none: nothing shown).
    void nameQuotedHeads(const std::vector<std::string>& heads);
    // The close box leads back to the start window as the button does.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void cmdSorry_Click();

private:
    Program& prog;
    void backToStart();
};

}  // namespace zelkor::import
