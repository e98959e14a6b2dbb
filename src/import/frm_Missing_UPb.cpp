/*
 * Builds and runs the "Missing Isotopes" dialog. The constructor lays out fixed explanation labels
 * and wires the one button. Form_Load lists the lead and uranium isotopes that have no data
 * column. nameQuotedHeads, fed by quotedHeads, adds a note about quoted heads and shifts the lower
 * controls to make room for it. The button and the close box both go through backToStart, which
 * shows the start window and clears hgChoiceDone.
 */
#include "import/frm_Missing_UPb.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/Limits.h"
#include "core/Store.h"
#include "runtime/HeadNames.h"

namespace zelkor::import {

frm_Missing_UPb::frm_Missing_UPb(Program& p) : Form(p, "frm_Missing_UPb"), prog(p) {
    Caption = "Missing Isotopes";
    BorderStyle = forms::vbFixedDialog;
    Move(0, 0, 7200, 5160);

    Label1.Caption =
        "The head of the data file does no contain the following isotopes that are "
        "necessary for the calculations.";
    Label1.WordWrap = true;
    Label1.Move(240, 240, 6600, 495);
    lblLista.FontBold = true;
    lblLista.Move(240, 840, 6600, 300);
    Label3.Caption = "Zelkor could not recognize some isotopes in the data file.";
    Label3.Move(240, 1320, 6600, 255);
    Label4.Caption = "Accepted (default) formats:";
    Label4.Move(240, 1680, 6600, 255);
    Label5.Caption = "U238   U-238   U 238   238U   238-U  238 U  U238(LR)   U238(HR)";
    Label5.Move(480, 1980, 6360, 255);
    Label2.Caption =
        "Maybe the used Default File does not match to the format of the data file. "
        "Open the proper Default file or create one (Start Window - menu: Defaults / "
        "Specify import filter).";
    Label2.WordWrap = true;
    Label2.Move(240, 2400, 6600, 735);
    Label6.Caption =
        "Maybe the format of names of the analytes is different from all accepted "
        "default formats. You can define individual filters by the 'Specify import "
        "filter' menu.";
    Label6.WordWrap = true;
    Label6.Move(240, 3240, 6600, 735);
    // lblQuoted overlaps Label3 at its own position. It only becomes visible through
    // nameQuotedHeads, which moves Label3 and everything below it down by 900 at the same time.
    lblQuoted.WordWrap = true;
    lblQuoted.ForeColor = forms::QBColor(12);
    lblQuoted.Move(240, 1200, 6600, 855);
    lblQuoted.Visible = false;
    cmdSorry.Caption = "Calculation is not possible";
    cmdSorry.Move(2250, 4140, 2700, 375);
    cmdSorry.onClick = [this] { cmdSorry_Click(); };
}

void frm_Missing_UPb::Form_Load() {
    const Store& s = prog.s;
    std::string list;
    // A column index of 0 means the isotope has no column. Each missing one is appended after two
    // spaces: missing Pb207 and U235 gives "  Pb207  U235". With none missing, the caption is
    // empty.
    const std::pair<int, const char*> isotopes[] = {{s.idxPb206, "Pb206"},
                                                    {s.idxPb207, "Pb207"},
                                                    {s.idxPb208, "Pb208"},
                                                    {s.idxU235, "U235"},
                                                    {s.idxU238, "U238"}};
    for (const auto& [column, name] : isotopes)
        if (column == 0) list += std::string("  ") + name;
    lblLista.Caption = list;
}

std::vector<std::string> quotedHeads(const AnalysisArea& analysis) {
    std::vector<std::string> heads;
    // Analytes are numbered from 1. The count is capped at limits::analytes, so at most that many
    // names are read.
    for (int j = 1; j <= std::min(analysis.nAnalytes, limits::analytes); ++j) {
        const std::string_view head = vb::headName(analysis.analyteName(j));
        // A head counts as quoted only when it is longer than two characters and both starts and
        // ends with a double quote. A bare pair of quotes is not reported.
        if (head.size() > 2 && head.front() == '"' && head.back() == '"') heads.emplace_back(head);
    }
    return heads;
}

void frm_Missing_UPb::nameQuotedHeads(const std::vector<std::string>& heads) {
    // The window may still be open from the file before: the note is this file's or none.
    const bool shown = lblQuoted.Visible;
    if (!heads.empty()) {
        std::string list;
        // At most six heads are named, joined by commas. Seven or more add " ...": eight heads
        // give the first six followed by the dots.
        for (std::size_t i = 0; i < heads.size() && i < 6; ++i) list += (i ? ", " : "") + heads[i];
        if (heads.size() > 6) list += " ...";
        lblQuoted.Caption = "The data file writes its heads between quotation marks (" + list +
                            "): the marks are part of a head, so no isotope is recognised in it. "
                            "Remove the quotation marks from the data file (a text editor's "
                            "Replace does it) and open it again.";
    }
    lblQuoted.Visible = !heads.empty();
    // The layout is shifted only when visibility changes. Two files in a row that both have quoted
    // heads, or both lack them, therefore leave the controls where they are.
    if (shown == !heads.empty()) return;
    // The explanations below make room for the note, or take it back.
    const float room = heads.empty() ? -900.0f : 900.0f;
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Label3, &Label4, &Label5,
                                                                    &Label2, &Label6, &cmdSorry})
        c->Top = c->Top + room;
    // The form grows or shrinks by the same 900, so the moved button stays inside it.
    Height = Height + room;
}

// Shared by the button and the close box, so both leave the same state: the start window shown and
// hgChoiceDone false.
void frm_Missing_UPb::backToStart() {
    prog.showStartWindow();
    prog.s.hgChoiceDone = false;
}

void frm_Missing_UPb::cmdSorry_Click() {
    backToStart();
    Unload();
}

void frm_Missing_UPb::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // Only a control-menu close calls backToStart here. Cancel is never set, so the unload always
    // goes ahead.
    if (UnloadMode == forms::vbFormControlMenu) backToStart();
}

}  // namespace zelkor::import
