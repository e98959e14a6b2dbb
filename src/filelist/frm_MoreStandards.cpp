/*
 * Lets the user choose which standard of a new sequence is the primary one. Loading fills up to
 * nine rows from the standard slots, and option clicks retag the rows. OK turns those tags into
 * every file's standard type, renames the slots by tag and enables the file list's save button;
 * the four-file check comes before any slot is renamed.
 */
#include "filelist/frm_MoreStandards.h"

#include <string>

#include "core/Store.h"
#include "filelist/StandardSlots.h"
#include "filelist/frm_FileList.h"

namespace zelkor::filelist {

namespace {
constexpr float rowTop = 1800;
constexpr float rowStep = 480;
}  // namespace

frm_MoreStandards::frm_MoreStandards(Program& p) : Form(p, "frm_MoreStandards"), prog(p) {
    Caption = "Select Primary Standard";
    BorderStyle = forms::vbFixedDialog;
    Move(0, 0, 9360, 7080);
    Label4.Caption =
        "Zelkor detected measurements on different standards. (The current program version can "
        "handle 9 different standards.)";
    Label4.WordWrap = true;
    Label4.Move(240, 120, 8760, 435);
    Label1.Caption =
        "You should select a primary standard that will be used for drift and fractionation "
        "correction.";
    Label1.FontBold = true;
    Label1.Move(240, 600, 8760, 255);
    Label3.Caption =
        "Click on the option button will select the primary styndard (marked by 'STD').";
    Label3.Move(240, 900, 8760, 255);
    Label7.Caption = "Selected as primary standard:";
    Label7.WordWrap = true;
    Label7.Move(240, 1260, 1575, 435);
    Label5.Caption = "Type indicated in Master file as:";
    Label5.WordWrap = true;
    Label5.Move(1920, 1260, 1815, 435);
    Label2.Caption = "Standard:";
    Label2.Move(3840, 1260, 2535, 435);
    Label6.Caption = "Standard abbreviation in file names:";
    Label6.WordWrap = true;
    Label6.Move(6480, 1260, 2535, 435);
    // Rows stand 480 twips apart from 1800, so row 3 is at 2760. Only the first two options show
    // until loading reveals the named slots.
    for (int k = 1; k <= 9; ++k) {
        const float top = rowTop + (k - 1) * rowStep;
        optPrimary(k).Move(720, top, 375, 255);
        optPrimary(k).Visible = k <= 2;
        lblType(k).Move(1920, top, 1215, 255);
        lblType(k).FontBold = true;
        lblStdName(k).Move(3840, top, 2535, 255);
        lblStdAbbr(k).Move(6480, top, 2535, 255);
    }
    optPrimary.onClick = [this](int index) { optPrimary_Click(index); };
    cmdOK.Caption = "OK";
    cmdOK.Move(7440, 6240, 1455, 375);
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdCancel.Caption = "Cancel";
    cmdCancel.Move(5760, 6240, 1455, 375);
    cmdCancel.Visible = false;
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
}

void frm_MoreStandards::Form_Load() {
    Store& s = prog.s;
    for (int k = 1; k <= 9; ++k) {
        // Slots 1 and 2 are shown even when unnamed; a later slot appears only when it has a name.
        if (k > 2 && slotName(s, k).empty()) continue;
        lblStdName(k).Caption = slotName(s, k);
        lblStdAbbr(k).Caption = slotAbbr(s, k);
        lblType(k).Caption = slotTag(k);
        optPrimary(k).Visible = true;
    }
    for (int k = 1; k <= 9; ++k) optPrimary(k).Value = false;
}

void frm_MoreStandards::optPrimary_Click(int Index) {
    const Store& s = prog.s;
    // The clicked index is not read. The selected option's row gets "STD", then the other rows are
    // tagged from slot 2 on in row order: with three types and row 2 chosen, row 1 gets slotTag(2)
    // and row 3 gets slotTag(3).
    for (int i = 1; i <= s.nStdTypes; ++i)
        lblType(i).Caption = optPrimary(i).Value ? std::string("STD") : std::string();
    int n = 2;
    for (int i = 1; i <= s.nStdTypes; ++i)
        if (!optPrimary(i).Value) lblType(i).Caption = slotTag(n++);
}

void frm_MoreStandards::cmdOK_Click() {
    Store& s = prog.s;
    // A file whose standard name matches no row keeps the type it had.
    for (int k = 1; k <= s.nFiles; ++k)
        for (int i = 1; i <= s.nStdTypes; ++i)
            if (lblStdName(i).Caption() == s.fileStdName(k)) s.fileStdType(k) = lblType(i).Caption;
    int primaryFiles = 0;
    for (int k = 1; k <= s.nFiles; ++k)
        if (s.fileStdType(k) == "STD") ++primaryFiles;
    // With fewer than four primary files the dialog stays open and the slots keep their names,
    // though the file types above are already written.
    if (primaryFiles < 4) {
        prog.platform.msgBox(
            "You have not selected a primary standard or the number of such data is <4.",
            s.programTitle, platform::Icon::Exclamation);
        return;
    }
    // Each row's name moves to the slot its tag points to: the STD row becomes the primary
    // standard and the first type name, and a row tagged slotTag(n) fills slot n.
    for (int i = 1; i <= s.nStdTypes; ++i) {
        const std::string type = lblType(i).Caption;
        const std::string name = lblStdName(i).Caption;
        if (type == "STD") {
            s.primaryStdName = name;
            s.stdTypeName1 = name;
        }
        for (int n = 2; n <= 9; ++n)
            if (type == slotTag(n)) slotName(s, n) = name;
    }
    s.loopI = Value("create new table");
    if (auto* list = prog.loadedForm<frm_FileList>()) list->cmdSave.Enabled = true;
    Unload();
}

void frm_MoreStandards::cmdCancel_Click() {
    Unload();
}

}  // namespace zelkor::filelist
