// The designer of the selected export's column list, on the third page of the export-preferences
// window: titles of the master record are dragged from the list of all columns into the new list,
// whose positions go straight into Expo.

#include <string>

#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "runtime/VbText.h"
#include "settings/SaveRequest.h"
#include "settings/frm_DefPref.h"

namespace zelkor::settings {

using settings::settingNumber;

// The open record's own columns, as the full export lists them, whatever file was read last.
int frm_DefPref::lastColumn() const {
    return mst::recordLastCol(s);
}

std::string frm_DefPref::columnTitle(int column) const {
    return s.mstMatrix(column, 0).toText();
}

void frm_DefPref::prepareDesignPage() {
    const bool sequential = s.seqMode.isTrue();
    cmdSelEx.Enabled = sequential;
    lblList3.Enabled = sequential;
    List3.Enabled = sequential;
    List3.Clear();
    if (!sequential) return;
    for (int k = 1; k <= lastColumn(); ++k) {
        const Value& position = s.Expo(k);
        if (position.isBlank()) continue;
        // A position that names no column of a record is not shown.
        const double column = settingNumber(position);
        if (column < 0 || column > limits::columns) continue;
        List3.AddItem(columnTitle(static_cast<int>(column)));
    }
}

void frm_DefPref::cmdSelEx_Click() {
    const std::string question =
        "In this case you will delete the former selection.\r\rAre you sure?\r\r(If you want to "
        "use the former selection, do not save the new one, jusr re-load the default file.)\r\r";
    if (prog.platform.msgBox(question, s.programTitle, platform::Icon::Question,
                             platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    const int n = lastColumn();
    for (int k = 1; k <= n; ++k) {
        s.ExpoBackup(k) = s.Expo(k);
        s.Expo(k) = Value();
    }
    List1.Clear();
    for (int c = 1; c <= n; ++c) List1.AddItem(columnTitle(c));
    List2.Clear();
    // The panel takes the page; what it covers gives way to it until the window closes.
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&lblOnlySeq, &lblList3, &List3, &cmdSelEx})
        c->Visible = false;
    pictSel.Move(120, 420, 13575, 6600);
    pictSel.Visible = true;
    cmdCancel.Enabled = false;
    cmdApply.Enabled = false;
    cmdSaveAs.Enabled = false;
    m_designing = true;
}

void frm_DefPref::List1_MouseDown(int Button, int Shift, float X, float Y) {
    const float lineHeight = 255;
    Label19.Move(List1.Left, List1.Top + Y - lineHeight / 2, List1.Width, lineHeight);
    Label19.Drag(forms::vbBeginDrag);
    m_dragIndex = List1.ListIndex;
    m_dragText = m_dragIndex >= 0 ? List1.List(m_dragIndex) : std::string();
}

void frm_DefPref::List2_DragDrop(forms::Control& Source, float X, float Y) {
    // A press that selected no title carries nothing to drop.
    if (m_dragIndex < 0) return;
    if (List2.ListCount() >= maxPositions) {
        prog.platform.msgBox("The selected export holds " + std::to_string(maxPositions) +
                                 " columns, the most it can hold.",
                             s.programTitle, platform::Icon::Exclamation);
        return;
    }
    List2.AddItem(m_dragText);
    const int n = List2.ListCount();
    s.Expo(n) = m_dragIndex + 1;
    lblAllSel.Caption = std::to_string(n);
}

void frm_DefPref::List2_MouseDown(int Button, int Shift, float X, float Y) {
    const int p = List2.ListIndex + 1;
    if (Button != forms::vbRightButton || p == 0) return;
    List2.RemoveItem(p - 1);
    const int n = lastColumn();
    for (int k = p; k <= n - 1; ++k) s.Expo(k) = s.Expo(k + 1);
    s.Expo(n) = Value();
    lblAllSel.Caption = std::to_string(List2.ListCount());
}

void frm_DefPref::cmdAddAll_Click() {
    List2.Clear();
    const int n = lastColumn();
    for (int k = 1; k <= n; ++k) {
        s.Expo(k) = k;
        List2.AddItem(columnTitle(k));
    }
    lblAllSel.Caption = std::to_string(n);
}

void frm_DefPref::cmdClear_Click() {
    List2.Clear();
    for (int k = 1; k <= lastColumn(); ++k) s.Expo(k) = Value();
    lblAllSel.Caption = "";
}

void frm_DefPref::restoreFormerList() {
    for (int k = 1; k <= lastColumn(); ++k) {
        s.Expo(k) = s.ExpoBackup(k);
        s.ExpoBackup(k) = Value();
    }
    m_designing = false;
}

void frm_DefPref::cmdCancel2_Click() {
    restoreFormerList();
    Unload();
}

void frm_DefPref::Form_QueryUnload(int& Cancel, int UnloadMode) {
    if (UnloadMode == forms::vbFormControlMenu && m_designing) restoreFormerList();
}

void frm_DefPref::cmdOKSel_Click() {
    // The design stays open while a setting is refused, so that nothing is half taken over: its
    // Cancel still gives the former list back.
    if (!columnSettingsAccepted()) return;
    s.Expo(0) = 0;
    pictSel.Visible = false;
    m_designing = false;
    requestSave(s);
    Take_New_Values();
}

}  // namespace zelkor::settings
