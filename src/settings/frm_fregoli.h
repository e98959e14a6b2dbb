#pragma once

// A small bench for the list drag and drop that the selected-export designer uses: titles dragged
// from one list are dropped on a second list or on a grid, and labels show what arrived. It reads
// and writes no setting.

#include <string>

#include "core/Program.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Grid.h"
#include "forms/PictureBox.h"
#include "runtime/Value.h"
#include "runtime/VbArray.h"

namespace zelkor::settings {

class frm_fregoli : public forms::Form {
public:
    explicit frm_fregoli(Program& prog);

    forms::Label Label1{*this, "Label1"};
    forms::ListBox List1{*this, "List1"};
    forms::ListBox List2{*this, "List2"};
    forms::Grid MSHFlexGrid1{*this, "MSHFlexGrid1"};
    forms::Label Label2{*this, "Label2"};  // the marker that is dragged
    forms::Label Label3{*this, "Label3"};
    forms::Label Label4{*this, "Label4"};
    forms::Label Label5{*this, "Label5"};
    forms::ControlArray<forms::Label> lblSlot{*this, "lblSlot", 6, 10};  // Label6 .. Label10
    forms::CommandButton cmdOK{*this, "cmdOK"};
    forms::CommandButton Command1{*this, "Command1"};
    forms::CommandButton cmdClear{*this, "cmdClear"};
    forms::PictureBox pictCommentNewLine{*this, "pictCommentNewLine"};
    forms::ComboBox comboSuggestions{*this, "comboSuggestions"};

    void Form_Load() override;
    void List1_MouseDown(int Button, int Shift, float X, float Y);
    void List2_DragDrop(forms::Control& Source, float X, float Y);
    void MSHFlexGrid1_MouseDown(int Button, int Shift, float X, float Y);
    void MSHFlexGrid1_DragDrop(forms::Control& Source, float X, float Y);
    void cmdOK_Click();
    void Command1_Click();
    void cmdClear_Click();

    // Slot n: the list position + 1 of the title dropped as the n-th item of List2.
    VbArray<Value, 200> droppedFrom;
    static constexpr int maxDrops = 200;

private:
    std::string m_dragText;
    int m_dragIndex = -1;
};

}  // namespace zelkor::settings
