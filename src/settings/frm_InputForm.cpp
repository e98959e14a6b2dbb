// The import customization window's design: its two pages, the layout strips, the analyte table.

#include "settings/frm_InputForm.h"

#include <string>

#include "settings/Placement.h"

namespace zelkor::settings {

using settings::put;

namespace {

// Light yellow is the background of the user-analyte panel and of every label placed on it.
constexpr forms::Color lightYellow = forms::RGB(255, 255, 192);
constexpr forms::Color lightBlue = forms::RGB(192, 192, 255);
// Index i colours strip i; index 3 also colours lblNoTime and the example's time column, and index
// 1 the example's first time-slice row.
constexpr forms::Color stripColors[4] = {forms::RGB(255, 0, 0), forms::RGB(128, 128, 255),
                                         forms::RGB(0, 128, 0), forms::RGB(192, 192, 0)};
// The columns of the five formats: CSV, TXT, XL, user comma, user TAB.
constexpr float formatX[5] = {4440, 5880, 7320, 8880, 10320};

}  // namespace

// Both pages are built before the side buttons, and all click handlers are attached only at the
// end, once every control exists.
frm_InputForm::frm_InputForm(Program& p) : Form(p, "frm_InputForm"), prog(p), s(p.s) {
    Caption = "Customize Import";
    BorderStyle = forms::vbFixedSingle;
    Move(0, 0, 15660, 10545);

    put(lblTop,
        "The import filter should be customized according to the format of the data files of the "
        "user",
        120, 60, 12300, 255);
    lblTop.FontBold = true;
    SSTab1.Move(60, 360, 12600, 9600);
    SSTab1.setTabCaption(0, "Structure of the data files");
    SSTab1.setTabCaption(1, "Format and list of analytes");
    buildStructurePage();
    buildAnalytePage();

    // The side buttons sit at x 12780, just right of SSTab1, which ends at 60 + 12600 = 12660.
    const float x = 12780;
    put(cmdOpen, "Open example data file", x, 480, 2700, 495);
    put(cmdShowStruct, "Show file structure", x, 1080, 2700, 495);
    put(lblWarning,
        "WARNING !   Later modification of these parameters will not allow to open the formerly "
        "used data files.  The modified  'Zelkor-defaults.def'  file may not open promptly the "
        "example file at the start of the program.",
        x, 1800, 2700, 2400);
    lblWarning.WordWrap = true;
    lblWarning.ForeColor = forms::RGB(192, 0, 0);
    put(cmdApply, "Apply", x, 7980, 2700, 495);
    put(cmdSave, "Save Defaults", x, 8580, 2700, 495);
    put(cmdCancel, "Cancel", x, 9180, 2700, 495);
    // Enter applies, Escape cancels, as in any settings dialog.
    cmdApply.Default = true;
    cmdCancel.Cancel = true;

    // A hidden overlay for the file structure; the picture and both of its labels are wired to
    // pictShowStruct_Click below, so a click anywhere on it reaches that handler.
    pictShowStruct.Move(120, 360, 13095, 7455);
    pictShowStruct.BackColor = forms::RGB(192, 255, 255);
    pictShowStruct.Visible = false;
    put(Label67,
        "Structure of the selected data file.       Quadratic black symbol represents TAB.        "
        "   Closing this window: click it.",
        120, 60, 12800, 255);
    Label67.FontBold = true;
    Label65.Move(120, 420, 12800, 6900);
    for (auto* l : {&Label67, &Label65}) l->BackColor = forms::RGB(192, 255, 255);
    // A fixed-width font keeps the columns of the shown file lined up.
    Label65.FontName = "Courier New";

    cmdOpen.onClick = [this] { cmdOpen_Click(); };
    cmdShowStruct.onClick = [this] { cmdShowStruct_Click(); };
    pictShowStruct.onClick = [this] { pictShowStruct_Click(); };
    Label65.onClick = [this] { pictShowStruct_Click(); };
    Label67.onClick = [this] { pictShowStruct_Click(); };
    cmdApply.onClick = [this] { cmdApply_Click(); };
    cmdSave.onClick = [this] { cmdSave_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
}

void frm_InputForm::buildStructurePage() {
    put(lblRegistered, "Registered extensions", formatX[0], 540, 4200, 255);
    lblRegistered.FontBold = true;
    put(lblUserExt,
        "User defined extensions * (the last 3 characters; do no use dot, but consider case, for "
        "example: exp =/= EXP.     Do not delete the examples in the records, Zelkor needs some "
        "text there.)",
        formatX[3], 540, 3000, 1500);
    lblUserExt.WordWrap = true;
    const char* heads[] = {"CSV\ncsv\n(comma delimited)", "TXT\ntxt\n(TAB delimited)",
                           "XL\nxl\n(comma delimited)", "(comma delimited)", "(TAB delimited)"};
    for (int i = 0; i < 5; ++i) {
        // The three registered heads have three lines and need 720 of height at y 1200; the two
        // user heads have one line and sit at y 2100, below lblUserExt, which ends at 540 + 1500 =
        // 2040.
        put(lblColHead(i), heads[i], formatX[i], i < 3 ? 1200 : 2100, 1400, i < 3 ? 720 : 255);
        lblColHead(i).Alignment = forms::vbCenter;
    }
    put(lblExtension, "Extension:", 120, 2460, 4200, 255);
    // The user extension boxes are shifted 200 right of their column, 60 further than the strip
    // boxes.
    txtCommaName.Move(formatX[3] + 200, 2430, 1000, 285);
    txtTabName.Move(formatX[4] + 200, 2430, 1000, 285);

    const char* rows[] = {"Number of line that contains the name of isotopes:",
                          ("Number of the line that contains the first time slice (cps or counts "
                           "data):"),
                          "Number of the column that contains the first isotope:",
                          "Number of the column that contains the time"};
    // Rows follow the four strips, columns the five formats in formatX order.
    forms::TextBox* boxes[4][5] = {
        {&txtCSViso, &txtTXTiso, &txtXLiso, &txtCommaIso, &txtTabIso},
        {&txtCSVdat, &txtTXTdat, &txtXLdat, &txtCommaDat, &txtTabDat},
        {&txtCSVfirst, &txtTXTfirst, &txtXLfirst, &txtCommaFirst, &txtTabFirst},
        {&txtCSVtime, &txtTXTtime, &txtXLtime, &txtCommaTime, &txtTabTime}};
    for (int i = 0; i < 4; ++i) {
        auto& strip = picStrip(i);
        strip.BorderStyle = 0;
        strip.BackColor = stripColors[i];
        // Strips are 600 high and 660 apart, leaving a gap of 60; the last starts at 2880 + 1980 =
        // 4860 and ends at 5460, above the notes at 5580.
        strip.Move(60, 2880 + 660.0f * i, 11760, 600);
        // Added inside its strip, so its coordinates are relative to the strip; the last caption
        // has one line (255) and the others two (510).
        auto& caption = put(lblStrip.add(i, strip), rows[i], 60, 45, 4200, i == 3 ? 255 : 510);
        caption.WordWrap = true;
        caption.BackColor = stripColors[i];
        // White text on the red and green strips, black on the two lighter ones.
        caption.ForeColor = i == 0 || i == 2 ? forms::vbWhite : forms::vbBlack;
        // y 157 centres a 285-high box in the 600-high strip: (600 - 285) / 2 = 157.5.
        for (int f = 0; f < 5; ++f) boxes[i][f]->Move(formatX[f] + 140, 157, 1000, 285);
    }
    put(lblNoTime, "If no 'time' column exists then type: 0", 60, 300, 4200, 255);
    lblNoTime.BackColor = stripColors[3];

    const float y = 5580;
    put(lblReserved,
        "*: do not use as extension: SET  MST  DEF  BLK  DWE  STM  STC  DAT, becaused these are "
        "reserved for non-data files",
        120, y, 7000, 510);
    put(lblOpens,
        "Zelkor opens text files with extensions of CSV, TXT and XL. The data should be separated "
        "by comma or TAB.",
        120, y + 600, 7000, 510);
    put(lblDataMust,
        "Data must be ordered in a closed table, where the lines are the time slices and columns "
        "contain the cps values of the isotopes and time, etc. One line must contain the name of "
        "isotopes. The file may contain lines with other content; these will not be considered.  "
        "The sequence of the isotopes is irrelevant.",
        120, y + 1200, 7000, 1020);
    put(lblMoreICP,
        "If you use more ICP devices exporting files with different formats, but with the same "
        "extension, then keep the different data files separately in different directories and "
        "create for these directories different default files.",
        120, y + 2310, 7000, 765);
    for (auto* l : {&lblReserved, &lblOpens, &lblDataMust, &lblMoreICP}) l->WordWrap = true;

    // An example file: line 2 the isotope names, line 6 the first time slice, column 2 the time
    // and column 3 the first isotope, coloured as the strips of those settings.
    picExample.Move(7320, y, 5100, 3000);
    picExample.BackColor = forms::vbWhite;
    auto& g = gridExample;
    g.Move(60, 60, 4960, 2040);
    // Row 0 and column 0 hold the line and column numbers; the other 7 by 5 cells hold `lines`.
    g.Rows = 8;
    g.Cols = 6;
    g.ColWidth(0) = 600;
    for (int c = 1; c <= 5; ++c) g.ColWidth(c) = 860;
    const char* lines[7][5] = {
        {"Sample_17", "", "", "", ""},  {"Cycle", "Time", "U238", "Pb206", "Pb207"},
        {"", "s", "cps", "cps", "cps"}, {"spot 25um", "", "", "", ""},
        {"5 Hz", "", "", "", ""},       {"1", "0.131", "12", "4", "0"},
        {"2", "0.262", "10", "2", "1"}};
    for (int c = 1; c <= 5; ++c) g.TextMatrix(0, c) = std::to_string(c);
    for (int r = 1; r <= 7; ++r) {
        g.TextMatrix(r, 0) = std::to_string(r);
        for (int c = 1; c <= 5; ++c) {
            g.TextMatrix(r, c) = lines[r - 1][c - 1];
            // Later rules win: cell (2, 2) ends red, not olive, and cell (6, 3) blue, not green;
            // row 1 keeps no colour.
            forms::Color back = forms::Grid::noColor;
            if (c == 2 && r >= 2) back = stripColors[3];
            if (c == 3 && r >= 2) back = forms::RGB(128, 255, 128);
            if (r == 2) back = forms::RGB(255, 128, 128);
            if (r == 6) back = stripColors[1];
            // Cells without a colour skip moving Row and Col, so the grid's current cell changes
            // only for coloured cells.
            if (back == forms::Grid::noColor) continue;
            g.Row = r;
            g.Col = c;
            g.CellBackColor = back;
        }
    }
    put(lblExample,
        "Example: line 2 holds the names of the isotopes (red), line 6 the first time slice "
        "(blue), column 2 the time (olive), column 3 the first isotope (green).",
        60, 2160, 4960, 780);
    lblExample.WordWrap = true;
    lblExample.BackColor = forms::vbWhite;

    put(fraBrowse, "", 120, 8700, 12300, 780);
    put(optBrowse(0),
        "I do not use special extensions, at browsing show only the list of the registered data "
        "file (CSV, TXT and XL)",
        120, 180, 12000, 255);
    put(optBrowse(1), "I use special extensions, show all files at browsing ", 120, 450, 12000,
        255);
}

void frm_InputForm::buildAnalytePage() {
    // Every control on this page is added to page 1 of SSTab1, except the user rows, which go into
    // picUser.
    auto& page = SSTab1.page(1);
    put(lblAutoHead,
        "Zelkor identifies the following isotopes automatically: 238U, 235U, 232Th, 208Pb, 207Pb, "
        "206Pb, 204Pb, 202Hg, 201Hg, 200Hg, 199Hg and 198Hg.",
        120, 480, 12300, 255);
    put(lblFormatsHead, "The automatically recognized formats are:", 120, 780, 3300, 255);
    put(lblFormats, "U238   U-238   U 238   238U   238-U  238 U  U238(LR)   U238(HR)", 3480, 780,
        8900, 255);
    put(lblBefore,
        "Before customizing the analyte names you should (1) define the structure of the data "
        "file, (2) and open an arbitrary data file, which represents the structure of the files "
        "that will be processed in the future.",
        120, 1080, 12300, 510);
    lblBefore.WordWrap = true;

    // Matching entries of colX and colW give each column's left edge and width, shared by its
    // heading and its rows.
    const float colX[] = {120, 1500, 2460, 4500, 6060, 7800};
    const float colW[] = {1320, 900, 1980, 1500, 1680, 600};
    const char* heads[] = {"Status",
                           "Analyte",
                           "Name in data files*",
                           "Abbreviation**",
                           "Dwell time in ms \xC2\xA7\xC2\xA7",
                           "Volt"};
    for (int i = 0; i < 6; ++i) {
        put(lblHead(i), heads[i], colX[i], 1680, colW[i], 255);
        lblHead(i).FontBold = true;
    }
    struct Row {
        int slot;
        const char* status;
        const char* isotope;
        const char* abbr;
    };
    // The slot, not the position in the list, is the index each control array gets; slots jump
    // from 8 to 16.
    const Row rows[] = {
        {1, "obligatory \xC2\xA7", "238U", "238U"}, {2, "obligatory \xC2\xA7", "235U", "235U"},
        {3, "optional", "232Th", "232Th"},          {4, "optional", "208Pb", "208Pb"},
        {5, "obligatory", "207Pb", "207Pb"},        {6, "obligatory", "206Pb", "206Pb"},
        {7, "optional", "204", "204 or 204Pb"},     {8, "optional", "198Hg", "198Hg"},
        {16, "optional", "199Hg", "199Hg"},         {17, "optional", "200Hg", "200Hg"},
        {18, "optional", "201Hg", "201Hg"},         {19, "optional", "202Hg", "202Hg"}};
    // Rows are 315 apart from 2010, so the twelve rows end at 2010 + 315 × 12 = 5790, just above
    // picUser at 5880.
    float y = 2010;
    for (const Row& r : rows) {
        const int k = r.slot;
        put(lblStatus.add(k, page), r.status, colX[0], y + 30, colW[0], 255);
        put(lblIsotope.add(k, page), r.isotope, colX[1], y + 30, colW[1], 255);
        auto& name = txtIName.add(k, page);
        name.Move(colX[2], y, colW[2], 285);
        name.BackColor = lightBlue;
        put(lblAbbr.add(k, page), r.abbr, colX[3], y + 30, colW[3], 255);
        txtDwe.add(k, page).Move(colX[4], y, 900, 285);
        // Only slots 1 to 7 (the U, Th, Pb and 204 rows) get a Volt box; the Hg rows have none.
        if (k <= 7) chkVolt.add(k, page).Move(colX[5] + 120, y + 15, 300, 255);
        y += 315;
    }
    // 2010 + 315 × 8 + 30 = 4560 is the label line of the ninth row (slot 16, 199Hg), and x 7020
    // lies just right of its dwell box, which ends at 6060 + 900 = 6960.
    put(lblHgMark, "\xC2\xA7\xC2\xA7\xC2\xA7", colX[4] + 960, 2010 + 315 * 8 + 30, 600, 255);

    picUser.BorderStyle = 0;
    picUser.BackColor = lightYellow;
    picUser.Move(60, 5880, 7200, 3060);
    put(lblUserHead, "   Yellow field: user selected analytes (these signals wil be plotted)  ***",
        60, 60, 7000, 255);
    lblUserHead.FontBold = true;
    const char* userCols[] = {"Status", "Name in data files", "Abbreviation**"};
    const float userX[] = {60, 2400, 4440};
    for (int i = 0; i < 3; ++i) {
        put(lblUserCol(i), userCols[i], userX[i], 360, 1900, 255);
        lblUserCol(i).FontBold = true;
    }
    for (int k = userSlotFirst; k <= userSlotLast; ++k) {
        // User rows are 330 apart, starting at 660 inside picUser.
        const float uy = 660 + 330.0f * (k - userSlotFirst);
        put(lblStatus.add(k, picUser), "optional", userX[0], uy + 45, 1900, 255);
        comboIName.add(k, picUser).Move(userX[1], uy, 1980, 315);
        txtIText.add(k, picUser).Move(userX[2], uy + 15, 1500, 285);
    }
    put(lblUserMark, "***", 6060, 690, 400, 255);
    // Labels on picUser take its yellow, so they do not show as grey patches.
    for (auto* l : {&lblUserHead, &lblUserMark}) l->BackColor = lightYellow;
    for (int i = 0; i < 3; ++i) lblUserCol(i).BackColor = lightYellow;
    for (int k = userSlotFirst; k <= userSlotLast; ++k) lblStatus(k).BackColor = lightYellow;

    const char* notes[] = {
        "*:  If your data files contain the names of the obligatory analytes in a different "
        "format than the automatically recognized formats then specify them. Type the name of "
        "the analytes in the blue records; match case, type e.g. 'space', 'minus' and "
        "'underline' characters carefully.",
        "**: Will be shown on the Main Window and in the exported tables. Due to shortage in "
        "space in Main Window use simple and short names, e.g. rather ThO than 232Th16O.",
        "***:  All analytes will be saved automatically in the Master File.",
        "\xC2\xA7:  At least one U signal has to be measured, the other can be calculated (see "
        "Defaults Window).",
        "\xC2\xA7\xC2\xA7:  Optional; the dwell time is used only for the estimation of Poisson "
        "(countings statistics generated) uncertanity. ",
        "\xC2\xA7\xC2\xA7\xC2\xA7:  One will be used, by user selection."};
    const float noteH[] = {1290, 1035, 510, 510, 780, 255};
    // Each note starts 120 below the previous one; they end at 6660, and fraVolt starts at 6780,
    // the same 120 lower.
    float ny = 1680;
    for (int i = 0; i < 6; ++i) {
        put(lblNote(i), notes[i], 8640, ny, 3840, noteH[i]);
        lblNote(i).WordWrap = true;
        ny += noteH[i] + 120;
    }
    put(fraVolt, "Signal intensity in", 8640, 6780, 3840, 1500);
    put(optVolt(0), "Volts", 240, 300, 1400, 255);
    put(optVolt(1), "Millivolts", 1800, 300, 1600, 255);
    put(lblVoltFactor, "Conversion factor   millivolt --> cps:", 240, 690, 3400, 255);
    txtVoltFactor.Move(240, 1020, 1600, 285);

    // One handler serves the whole comboIName array and receives the index of the clicked list.
    comboIName.onClick = [this](int index) { comboIName_Click(index); };
}

}  // namespace zelkor::settings
