/*
 * Lays out a comment-to-selection window and wires drag-and-drop among its lists and grid. A press
 * on List1 or on the grid floats Label2 over the pressed line and starts dragging it. The pressed
 * text goes into m_dragText, and for List1 its row index into m_dragIndex. A drop on List2 or on
 * the grid appends that text. Each List2 drop also records in droppedFrom, by drop position, the
 * 1-based List1 row it came from; Command1 shows these and cmdClear resets them together with
 * List2.
 */
#include "settings/frm_fregoli.h"

#include <string>

#include "settings/Placement.h"

#include "forms/Color.h"

namespace zelkor::settings {

using settings::put;

namespace {

// Height in twips of one list line, used to centre the drag label on the pressed line.
constexpr float lineHeight = 255;

}  // namespace

frm_fregoli::frm_fregoli(Program& p) : Form(p, "frm_fregoli") {
    Caption = "Comment to selection";
    BorderStyle = forms::vbFixedSingle;
    Move(0, 0, 9300, 6120);
    put(Label1, "Comment to the selected interval", 120, 120, 5000, 255);
    List1.Move(120, 480, 2400, 2700);
    List2.Move(2700, 480, 2400, 2700);
    MSHFlexGrid1.Move(5280, 480, 3780, 2700);
    MSHFlexGrid1.Rows = 2;
    MSHFlexGrid1.Cols = 2;
    MSHFlexGrid1.ColWidth(1) = 2400;
    Label2.Visible = false;
    Label2.BackColor = forms::RGB(0, 0, 128);
    put(Label3, "", 120, 3360, 4980, 255);
    put(Label4, "", 120, 3660, 2400, 255);
    put(Label5, "", 2700, 3660, 2400, 255);
    // Five slot labels in a row 960 twips apart: slot 6 at x 120, slot 10 at 120 + 4 × 960 = 3960.
    for (int i = 6; i <= 10; ++i) put(lblSlot(i), "", 120 + 960.0f * (i - 6), 4020, 900, 255);
    put(cmdOK, "OK", 5280, 3360, 1200, 375);
    put(Command1, "Show positions", 6600, 3360, 2460, 375);
    put(cmdClear, "Clear Selected List", 5280, 3840, 3780, 375);
    pictCommentNewLine.Move(120, 4440, 4980, 1080);
    pictCommentNewLine.BackColor = forms::vbWhite;
    comboSuggestions.Move(5280, 4440, 3780, 315);

    // The handlers are reached only through these lambdas bound in the constructor.
    List1.onMouseDown = [this](int b, int sh, float x, float y) { List1_MouseDown(b, sh, x, y); };
    List2.onDragDrop = [this](forms::Control& c, float x, float y) { List2_DragDrop(c, x, y); };
    MSHFlexGrid1.onMouseDown = [this](int b, int sh, float x, float y) {
        MSHFlexGrid1_MouseDown(b, sh, x, y);
    };
    MSHFlexGrid1.onDragDrop = [this](forms::Control& c, float x, float y) {
        MSHFlexGrid1_DragDrop(c, x, y);
    };
    cmdOK.onClick = [this] { cmdOK_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    cmdClear.onClick = [this] { cmdClear_Click(); };
}

void frm_fregoli::Form_Load() {
    for (const char* item : {"elso", "masodik", "harmadik", "negyedik",
                             "\xC3\xB6t\xC3\xB6"
                             "dik"})
        List1.AddItem(item);
    MSHFlexGrid1.TextMatrix(1, 1) = "kukac";
    MSHFlexGrid1.Row = 1;
    MSHFlexGrid1.Col = 1;
    MSHFlexGrid1.CellForeColor = forms::QBColor(0);
    MSHFlexGrid1.CellBackColor = forms::QBColor(14);
}

void frm_fregoli::List1_MouseDown(int Button, int Shift, float X, float Y) {
    // Centres Label2 on the press: a press at Y 300 puts its top at List1.Top + 172.5.
    Label2.Move(List1.Left, List1.Top + Y - lineHeight / 2, List1.Width, lineHeight);
    Label2.Drag(forms::vbBeginDrag);
    // With no row selected ListIndex is -1, so the text stays empty and List2 refuses the drop.
    m_dragIndex = List1.ListIndex;
    m_dragText = m_dragIndex >= 0 ? List1.List(m_dragIndex) : std::string();
    Label1.Caption = std::to_string(m_dragIndex);
}

void frm_fregoli::List2_DragDrop(forms::Control& Source, float X, float Y) {
    // Drops are refused after a press without a selected row, or once List2 holds maxDrops items.
    if (m_dragIndex < 0 || List2.ListCount() >= maxDrops) return;
    List2.AddItem(m_dragText);
    // ListCount after AddItem is the 1-based drop position, and the value is the 1-based List1
    // row: the third row dropped first stores 3 at position 1.
    droppedFrom(List2.ListCount()) = m_dragIndex + 1;
}

void frm_fregoli::MSHFlexGrid1_MouseDown(int Button, int Shift, float X, float Y) {
    Label2.Move(MSHFlexGrid1.Left, MSHFlexGrid1.Top + Y - lineHeight / 2, MSHFlexGrid1.Width,
                lineHeight);
    Label2.Drag(forms::vbBeginDrag);
    // Takes the cell under the pointer, not the grid's current cell.
    m_dragText = MSHFlexGrid1.cellText(MSHFlexGrid1.MouseRow(), MSHFlexGrid1.MouseCol());
}

void frm_fregoli::MSHFlexGrid1_DragDrop(forms::Control& Source, float X, float Y) {
    MSHFlexGrid1.AddItem(m_dragText);
}

void frm_fregoli::cmdOK_Click() {
    // Selecting each row in turn leaves the last row selected and its text in Label3; an empty
    // List2 leaves Label3 as it was.
    for (int i = 0; i < List2.ListCount(); ++i) {
        List2.ListIndex = i;
        Label3.Caption = List2.List(i);
    }
    Label4.Caption = std::to_string(List2.ListCount());
    Label5.Caption = std::to_string(List2.ListCount());
}

void frm_fregoli::Command1_Click() {
    // lblSlot(6) shows the List1 row of the first drop, lblSlot(10) that of the fifth.
    for (int i = 6; i <= 10; ++i) lblSlot(i).Caption = droppedFrom(i - 5).toText();
}

void frm_fregoli::cmdClear_Click() {
    List2.Clear();
    // Clears positions 1 to 5, the ones Command1 shows.
    for (int n = 1; n <= 5; ++n) droppedFrom(n) = Value();
}

}  // namespace zelkor::settings
