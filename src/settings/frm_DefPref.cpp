// The export-preferences window's design: remarks, export options and the designer panel.

#include "settings/frm_DefPref.h"

#include <string>

#include "settings/Placement.h"

namespace zelkor::settings {

using settings::put;

// Builds the whole window once: the three tab pages in order, then the buttons below the tab strip
// that all pages share.
frm_DefPref::frm_DefPref(Program& p) : Form(p, "frm_DefPref"), prog(p), s(p.s) {
    Caption = "Preferences for exporting the results";
    BorderStyle = forms::vbFixedSingle;
    Move(0, 0, 14100, 8280);
    SSTab1.Move(60, 60, 13860, 7080);
    SSTab1.setTabCaption(0, "Automatic remarks");
    SSTab1.setTabCaption(1, "Export");
    SSTab1.setTabCaption(2, "Design selected export");
    buildRemarksPage();
    buildExportPage();
    buildDesignPage();

    // The buttons sit below SSTab1, which ends at 60 + 7080 = 7140, so every page shows them.
    put(cmdApply, "Apply", 8520, 7260, 1700, 495);
    put(cmdSaveAs, "Save Defaults", 10320, 7260, 1700, 495);
    put(cmdCancel, "Cancel", 12120, 7260, 1700, 495);
    // Enter applies, Escape cancels, as in any settings dialog.
    cmdApply.Default = true;
    cmdCancel.Cancel = true;
    cmdApply.onClick = [this] { cmdApply_Click(); };
    cmdSaveAs.onClick = [this] { cmdSaveAs_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
}

// Lays out eight criteria rows in two blocks of four. Rows 0 to 3 each have one wide combo; rows 4
// to 7 have two combos split by a slash.
void frm_DefPref::buildRemarksPage() {
    put(lblRemarksIntro,
        "Users can set here criteria in order to generate automatic warning remarks. These "
        "remarks will appear at the beginning of the table (in the 4th column), thus at the "
        "evaluation of the processed data critical values can be emphasized. ",
        120, 540, 13500, 510);
    lblRemarksIntro.WordWrap = true;
    put(lblOpenMaster,
        "Before specifying the critera, threshold and remark you should open a "
        "master file.",
        120, 1110, 13500, 255);
    put(lblCritHead, "Criteria                 relation      threshold                      remark",
        120, 1560, 9000, 255);
    lblCritHead.FontBold = true;
    // Column positions shared by every criteria row.
    const float relX = 3450, thresX = 3840, textX = 5280;
    // One relation sign per row, indexed by k.
    const char* relations[] = {">", ">", "<", "<", ">", ">", "<", "<"};
    for (int b = 0; b < 2; ++b)
        put(lblBlockHead(b), b == 0 ? "(BLK corr. cps)" : "(cps ratio)", thresX, 1920 + 1800.0f * b,
            1400, 255);
    for (int k = 0; k <= 7; ++k) {
        // Rows step by 360: 2220 to 3300 in the first block and 4020 to 5100 in the second, which
        // leaves room for the second heading.
        const float y = k < 4 ? 2220 + 360.0f * k : 4020 + 360.0f * (k - 4);
        if (k < 4) {
            ComboCrit(k).Move(120, y, 3180, 315);
        } else {
            // Rows 4 to 7 use combos 2k-4 and 2k-3, so row 4 takes 4 and 5 and row 7 takes 10 and
            // 11; with combos 0 to 3 in rows 0 to 3, each index from 0 to 11 is used once.
            ComboCrit(2 * k - 4).Move(120, y, 1500, 315);
            // Only indices 4 to 7 of lblCritSlash are placed.
            put(lblCritSlash(k), "/", 1680, y + 30, 120, 255);
            ComboCrit(2 * k - 3).Move(1860, y, 1440, 315);
        }
        put(lblRelation(k), relations[k], relX, y + 30, 300, 255);
        // The text boxes sit 15 lower so that they line up with the combo of their row.
        txtCritThres(k).Move(thresX, y + 15, 1200, 285);
        txtCritText(k).Move(textX, y + 15, 3000, 285);
    }
}

void frm_DefPref::buildExportPage() {
    put(fraErr, " Errors of ages are presented and exported as ", 120, 540, 6600, 1260);
    comboErr.Style = 2;
    // The coordinates of the controls in each frame are small offsets within that frame.
    comboErr.Move(240, 330, 800, 315);
    put(lblSigma, "sigma, in", 1140, 375, 900, 255);
    put(optErrAs(0), "%", 2160, 375, 700, 255);
    put(optErrAs(1), "Ma", 2940, 375, 700, 255);
    put(lblDecOut, "No. of decimal places:", 240, 810, 2000, 255);
    comboDecOut.Style = 2;
    comboDecOut.Move(2300, 765, 800, 315);

    put(fraIsoplot, "Isoplot export", 6900, 540, 6780, 1260);
    put(lblIsoplotSub, "(with corrected isotope ratios)", 240, 270, 4000, 255);
    put(optLUD(0), "Conventional concordia data", 240, 570, 3200, 255);
    put(optLUD(1), "Tera-Wasserburg concordia data", 3480, 570, 3200, 255);
    put(chkRHO, "Write Rho into the 5th column", 240, 900, 4000, 255);

    put(fraOUT, "Content of the export file", 120, 1920, 13560, 1380);
    const char* out[] = {
        "IN ONE BLOCK (all files; sequence according to the list of the master file)",
        "IN MORE BLOCKS (standards and samples are in different blocks)", "Only samples",
        "Only standards"};
    // The four content options are stacked 270 apart, from 270 to 1080 within fraOUT.
    for (int i = 0; i < 4; ++i) put(optOUT(i), out[i], 240, 270 + 270.0f * i, 13000, 255);

    // The frame has no caption; it only groups the two export actions apart from the content
    // options above.
    put(fraPaste, "", 120, 3420, 13560, 780);
    put(optPasteSave(0), "Export = copy data from master table to clipboard", 240, 180, 13000, 255);
    put(optPasteSave(1), "Export = copy and save data from master table into file", 240, 450, 13000,
        255);

    put(lblEXT1, "Extension for files with selected export:", 120, 4410, 3600, 255);
    txtEXTEN1.Move(3780, 4380, 1200, 285);
    put(lblEXT2, "Extension of files for ISOPLOT export:", 120, 4770, 3600, 255);
    txtEXTEN2.Move(3780, 4740, 1200, 285);
    put(lblExtNote,
        "Do not use as extension XL, CSV, TXT and MST, because these are reserved and multiple "
        "use may cause conflict",
        5220, 4410, 8400, 510);
    put(lblOutNote,
        "The output file is a Tab delimited, unformatted ASCII table, which can be opened by any "
        "spreadsheet calculator program, using the options 'All Files' and 'Delimiters: Tab'.",
        120, 5220, 13500, 510);
    for (auto* l : {&lblExtNote, &lblOutNote}) l->WordWrap = true;
}

// The design page has two layers: the list of current columns with the button that starts a new
// design, and pictSel, hidden at first, which holds the drag-and-drop designer.
void frm_DefPref::buildDesignPage() {
    put(lblOnlySeq, "This function is available only in Sequential Processing Mode", 120, 540, 8000,
        255);
    lblOnlySeq.FontBold = true;
    put(lblList3, "Columns of the current 'Selected Export':", 120, 900, 4200, 255);
    List3.Move(120, 1200, 4200, 5580);
    put(cmdSelEx, "Delete current selection and design a new table of 'Selected Export'", 4560,
        1200, 6000, 375);
    cmdSelEx.onClick = [this] { cmdSelEx_Click(); };

    pictSel.Move(120, 420, 13575, 6600);
    pictSel.Visible = false;
    put(lblSelIntro,
        "Users can customize the content of the  'Selected Export' table by dragging and dropping "
        "items from left into the list in the middle.",
        120, 60, 13300, 255);
    put(lblList1, "All columns of the table in the master file", 120, 420, 3600, 255);
    List1.Move(120, 720, 3600, 5340);
    put(lblDrag, " Drag and drop selected items ", 3840, 2400, 1920, 510);
    lblDrag.WordWrap = true;
    lblDrag.Alignment = forms::vbCenter;
    put(lblList2, "Columns of the future 'Selected Export'", 5880, 420, 3600, 255);
    List2.Move(5880, 720, 3600, 4200);
    put(lblRightClick, " Right mouse click removes selected item ", 5880, 5010, 3600, 255);
    put(lblAllSelCaption, "Number of columns selected:", 5880, 5340, 2400, 255);
    put(lblAllSel, "", 8340, 5340, 900, 255);
    put(lblPressSave, "Press also [Save Defaults] if you want to use this settings later.", 5880,
        5640, 3600, 510);
    lblPressSave.WordWrap = true;
    put(lblSessions,
        "Sessions with different numbers of analytes need individually designed 'Selected Export' "
        "and individual default files.",
        120, 6180, 9360, 255);
    put(cmdAddAll, "Add All", 9720, 720, 1740, 375);
    put(cmdClear, "Clear Selected List", 11580, 720, 1860, 375);
    put(cmdOKSel, "OK, save new selected export", 9720, 1200, 2700, 495);
    put(cmdCancel2, "Cancel", 12540, 1200, 900, 495);
    put(cmsWaszTipp, "tipp", 12540, 1800, 900, 315);
    const char* legend[] = {
        "No. = number of file in the sequence",
        "Type = standard or sample",
        "Standard = name of standard",
        "MR = measured isotope ratio",
        "FF = fractionation factor",
        "FcR = fractionation corrected isotope ratio",
        "CcR = common lead corrected isotope ratio",
        "206*/238 age = common lead corrected age",
        "disc. = discordance",
        "M /Tz = ratio of mean and T zero intercept (indicator for fractionation)",
        "cps = blank corrected average with rejections",
        "BLK  = blank",
        "LoD#  = level of detection factor"};
    float y = 2280;
    // The legend lines are stacked by height. Items 9 and 10 take 510, the rest 255, so y runs
    // from 2280 to 2280 + 11 × 255 + 2 × 510 = 6105.
    for (int i = 0; i <= 12; ++i) {
        const float h = i == 9 || i == 10 ? 510 : 255;
        put(lblAbbrLegend(i), legend[i], 9720, y, 3735, h);
        lblAbbrLegend(i).WordWrap = true;
        y += h;
    }
    Label19.Visible = false;
    Label19.BackColor = forms::RGB(0, 0, 128);

    // List1 reports mouse-down, and List2 reports both mouse-down and drops; these are the events
    // the designer's drag and drop is built on.
    List1.onMouseDown = [this](int b, int sh, float x, float y) { List1_MouseDown(b, sh, x, y); };
    List2.onDragDrop = [this](forms::Control& src, float x, float y) { List2_DragDrop(src, x, y); };
    List2.onMouseDown = [this](int b, int sh, float x, float y) { List2_MouseDown(b, sh, x, y); };
    cmdAddAll.onClick = [this] { cmdAddAll_Click(); };
    cmdClear.onClick = [this] { cmdClear_Click(); };
    cmdCancel2.onClick = [this] { cmdCancel2_Click(); };
    cmdOKSel.onClick = [this] { cmdOKSel_Click(); };
    cmsWaszTipp.onClick = [this] { cmsWaszTipp_Click(); };
}

}  // namespace zelkor::settings
