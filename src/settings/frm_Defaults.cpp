// The defaults window's design: its pages, controls, captions and the wiring of its handlers.

#include "settings/frm_Defaults.h"

#include <string>

#include "settings/Placement.h"

namespace zelkor::settings {

using settings::put;

using forms::Control;

namespace {

// Places a text box at the given left, top and width with the fixed height 285, so every box this
// window positions through it has one height. Combo boxes use 315 and are moved directly instead.
void putBox(forms::TextBox& box, float left, float top, float width) {
    box.Move(left, top, width, 285);
}

}  // namespace

// Binds prog and s, the program's store, then sizes the window, captions the five tabs, fills each
// page and lays out the comment row and the buttons below the tab strip.
frm_Defaults::frm_Defaults(Program& p) : Form(p, "frm_Defaults"), prog(p), s(p.s) {
    Caption = "Defaults for the U/Pb data reduction";
    BorderStyle = forms::vbFixedSingle;
    // The window is 8625 high. The tab strip below ends at 60 + 6900 = 6960, which leaves room for
    // the comment row at 7050 and the buttons at 7500, whose bottoms are at 7995.
    Move(0, 0, 16200, 8625);

    // Tab indices 0 to 4 are captioned here. The five builders below fill the pages in the same
    // order; buildRatiosPage, for one, addresses SSTab1.page(2) directly.
    SSTab1.Move(60, 60, 15960, 6900);
    SSTab1.setTabCaption(0, "Display, raw data");
    SSTab1.setTabCaption(1, "Selection, outlier test");
    SSTab1.setTabCaption(2, "Calculation of ratios");
    SSTab1.setTabCaption(3, "Error, corrections");
    SSTab1.setTabCaption(4, "Standards");

    buildDisplayPage();
    buildSelectionPage();
    buildRatiosPage();
    buildCorrectionsPage();
    buildStandardsPage();

    // The caption label and its box share one row: the label ends at 120 + 2500 = 2620 and the box
    // starts at 2700.
    put(lblComments, "Comments to this default file:", 120, 7080, 2500, 255);
    putBox(txtComments, 2700, 7050, 7200);
    put(lblWarning,
        "WARNING !   Set the default parameters before the creation of a master file and before "
        "the start of the sequential processing. Avoid any modification of the defaults during "
        "sequential processing, becasue in this case the data in the table will not correspond "
        "to the head of the table.",
        120, 7440, 10080, 660);
    // Wrapping lets the long warning run over the 660-high label instead of being cut off on one
    // line.
    lblWarning.WordWrap = true;
    lblWarning.ForeColor = forms::RGB(192, 0, 0);
    // The three buttons are 1700 wide with 100 between them: 10500, 12300, 14100. The last ends at
    // 15800, inside the 16200-wide window.
    put(cmdApply, "Apply", 10500, 7500, 1700, 495);
    put(cmdSaveAs, "Save Defaults", 12300, 7500, 1700, 495);
    put(cmdCancel, "Cancel", 14100, 7500, 1700, 495);
    // Enter applies, Escape cancels, as in any settings dialog.
    cmdApply.Default = true;
    cmdCancel.Cancel = true;
    // Each click is forwarded to the member handler. Enter reaches cmdApply_Click through Default,
    // and Escape reaches cmdCancel_Click through Cancel.
    cmdApply.onClick = [this] { cmdApply_Click(); };
    cmdSaveAs.onClick = [this] { cmdSaveAs_Click(); };
    cmdCancel.onClick = [this] { cmdCancel_Click(); };
}

// Lays out two columns. The left one is at 120 and is 4560 wide. The right one starts at x = 4920.
// Hidden concordia and mineral controls sit further right, at 9600.
void frm_Defaults::buildDisplayPage() {
    put(fraCPS, " Raw data are ", 120, 480, 4560, 1260);
    put(optCPS(0), "CPS", 240, 300, 1500, 255);
    put(optCPS(1), "counts", 1920, 300, 1500, 255);
    put(lblCPSnote,
        "If the raw data are given in counts then you should speicfy also all dwell times in the "
        "'Customize Import' window",
        240, 600, 4200, 600);
    lblCPSnote.WordWrap = true;
    put(fraLin, " Cps values plotted ", 120, 1800, 4560, 600);
    put(optLin(0), "Log", 240, 270, 1200, 255);
    put(optLin(1), "Linear", 1680, 270, 1200, 255);
    put(chk_LinReg, "Show linear regression", 120, 2490, 4560, 255);

    put(fraShowRatios, "Show isotope ratios on time series plot", 120, 2820, 4560, 1740);
    // Pairs each ratio check box with its caption so that one loop places all five.
    const std::pair<forms::CheckBox*, const char*> ratios[] = {{&chk68, "206Pb / 238U"},
                                                               {&chk75, "207Pb / 235U"},
                                                               {&chk82, "208Pb / 232Th"},
                                                               {&chkUTh, "238U / 232Th"},
                                                               {&chkPbPb, "207Pb / 206Pb"}};
    // The rows are 270 apart. The fifth (i = 4) sits at 300 + 1080 = 1380, inside the 1740-high
    // ratios frame.
    for (int i = 0; i < 5; ++i)
        put(*ratios[i].first, ratios[i].second, 240, 300 + 270.0f * i, 2000, 255);
    // These two boxes have empty captions. They are placed in a second column at the tops of the
    // first two rows, 300 and 570.
    put(chkRatio6, "", 2400, 300, 2000, 255);
    put(chkRatio7, "", 2400, 570, 2000, 255);

    put(fraColumns, "Show columns of the result table", 120, 4680, 4560, 600);
    put(chkM_Tz, "Mean/Tzero", 240, 270, 1260, 255);
    put(chkSkew, "Skewness", 1560, 270, 1140, 255);
    put(chkEPE, "Extra-Poisson Error", 2760, 270, 1760, 255);

    put(fraFusion, "Integration of time slices", 120, 5400, 4560, 1440);
    comboFusionDef.Style = 2;
    comboFusionDef.Move(240, 300, 900, 315);
    put(lblFusionNote,
        "Number of time slices integrated. To see the effect the data file should be re-loaded.    "
        "(Do not modify this value while running in sequential mode, it may cause collapse of the "
        "master file.)",
        1260, 270, 3180, 1110);
    lblFusionNote.WordWrap = true;

    // 120 + 4560 for the left column, plus a gap of 240, gives the right column's left edge.
    const float x = 4920;
    const std::pair<forms::CheckBox*, const char*> checks[] = {
        {&chkConc, "Show concordance (only in Sequential Processing Mode)"},
        {&chkAge, "Age (only in Sequential Processing Mode)"},
        {&chkXYnorm, "Show concordia plot as normalized, without rejections"},
        {&chkFormer, "Use former selection in case of re-opening an already processed file"},
        {&chkMaxiW, "Maximized window"},
        {&chkShowAverages, "Show variegated averages for comparison"}};
    // Six rows 300 apart run from 540 to 2040, so they end above the colours frame at 2520.
    for (int i = 0; i < 6; ++i)
        put(*checks[i].first, checks[i].second, x, 540 + 300.0f * i, 7000, 255);

    put(fraColors, "Colors of selections", x, 2520, 4560, 1560);
    pictBLank.Move(240, 300, 900, 480);
    pictSignal.Move(1260, 300, 900, 480);
    pictNoSignal.Move(2280, 300, 900, 480);
    // Only the blank and signal pictures get click handlers below; the no-signal picture just
    // shows the button-face colour.
    pictNoSignal.BackColor = forms::buttonFace;
    put(lblColors, "blank      signal     no signal", 240, 840, 3600, 255);
    put(cmdCol7, "Use default colors", 240, 1140, 2200, 315);
    pictBLank.onClick = [this] { pictBLank_Click(); };
    pictSignal.onClick = [this] { pictSignal_Click(); };
    cmdCol7.onClick = [this] { cmdCol7_Click(); };

    // Kept for the setting; nothing shows it.
    put(fraConcordia, " Concordance plot ", 9600, 2520, 4000, 600);
    put(optConcordia(0), "Wetherill", 240, 270, 1600, 255);
    put(optConcordia(1), "Tera-Wasserburg", 1920, 270, 1900, 255);
    // The frame is hidden right after it is laid out, so its options keep their captions and
    // places but never appear.
    fraConcordia.Visible = false;

    comboMineral.Style = 2;
    comboMineral.Move(9600, 3240, 1800, 315);
    txtMineral.Move(11520, 3240, 1000, 285);
    put(lblMineralNote,
        "This function is not used in the current version, it is reserved for further methods, "
        "when different processing for different mineral species should be required.",
        9600, 3600, 4400, 780);
    lblMineralNote.WordWrap = true;
    // The casts give the initializer list a single element type, Control*, so one loop can hide
    // three controls of different kinds.
    for (Control* c : {static_cast<Control*>(&comboMineral), static_cast<Control*>(&txtMineral),
                       static_cast<Control*>(&lblMineralNote)})
        c->Visible = false;
    // The mineral controls stay wired even though they are hidden.
    comboMineral.onClick = [this] { comboMineral_Click(); };
    txtMineral.onKeyPress = [this](int& key) { txtMineral_KeyPress(key); };
}

// The signal-start and pre-selection frames fill the left side, up to 120 + 6780 = 6900.
// Refinement, min/max and outlier frames fill the right side from 7020.
void frm_Defaults::buildSelectionPage() {
    put(fraSigStart, "Criterion for automatic  detection of signal start", 120, 480, 6780, 1800);
    put(lblAnalyte, "Analyte:", 240, 330, 900, 255);
    comboAnalytes.Move(1200, 285, 1500, 315);
    put(lblSig2, "First time exceeds:", 240, 690, 1700, 255);
    putBox(txtSig2, 2000, 660, 1000);
    put(lblSig2Unit, "cps", 3100, 690, 600, 255);
    put(lblSig3, "for the continuous interval of ", 240, 1050, 2500, 255);
    putBox(txtSig3, 2800, 1020, 700);
    put(lblSig3Unit, "time slices.", 3600, 1050, 1200, 255);
    put(lblSig4, "Signal start search only after time slice:", 240, 1410, 4200, 255);
    putBox(txtSig4, 4500, 1380, 700);

    put(fraPreSel, "Pre-defined selection", 120, 2400, 6780, 3240);
    put(fraDim, "Dimension", 240, 270, 3200, 600);
    put(optDim(0), "Time slice", 120, 270, 1400, 255);
    put(optDim(1), "Second", 1620, 270, 1400, 255);
    put(lblBlankFrom, "Blank  from:", 240, 1020, 1000, 255);
    putBox(txtPreB1, 1300, 990, 700);
    put(lblBlankUntil, "until:", 2100, 1020, 500, 255);
    putBox(txtPreB2, 2650, 990, 700);
    put(fraAbs, "Selection", 240, 1410, 6300, 600);
    put(optAbs(0), "Absolute", 120, 270, 1400, 255);
    put(optAbs(1), "Relative to the beginning of signal", 1620, 270, 4400, 255);
    put(lblFrom, "From:", 240, 2160, 600, 255);
    putBox(txtPre1, 900, 2130, 700);
    put(lblUntil, "until:", 1700, 2160, 500, 255);
    putBox(txtPre2, 2250, 2130, 700);
    put(lblStart, "Start:", 240, 2520, 600, 255);
    putBox(txtPreD, 900, 2490, 700);
    put(lblAfter, "after the 'Signal ON'", 2750, 2520, 2200, 255);
    put(lblLength, "Length:", 240, 2880, 650, 255);
    putBox(txtPreL, 900, 2850, 700);
    // Each pair is the left and top of one unit label, placed just right of the last box of its
    // row. Example: txtPreB2 ends at 2650 + 700 = 3350, so label 0 goes to 3450. txtPreD and
    // txtPreL end at 1600, so labels 2 and 3 go to 1700.
    const float dimPos[4][2] = {{3450, 1020}, {3050, 2160}, {1700, 2520}, {1700, 2880}};
    for (int i = 0; i < 4; ++i) {
        // The unit labels are created here, at run time, as elements 0 to 3 under fraPreSel. add
        // returns the new label so it can be moved at once.
        auto& unit = lblDim.add(i, fraPreSel);
        unit.Move(dimPos[i][0], dimPos[i][1], 1000, 255);
    }
    // Both option groups report the index of the clicked button, which is passed on unchanged to
    // the handler.
    optDim.onClick = [this](int i) { optDim_Click(i); };
    optAbs.onClick = [this](int i) { optAbs_Click(i); };

    const float x = 7020;
    put(fraRefine, "Selection refinement", x, 480, 8820, 1680);
    put(chkSelRefine, "Show selection refinement", 240, 300, 3000, 255);
    put(lblZizz, "test range of  \xC2\xB1", 240, 660, 1300, 255);
    putBox(txtZizzRange, 1600, 630, 600);
    comboBzz.Style = 2;
    comboBzz.Move(2300, 615, 900, 315);
    put(lblBzzPlot, "testing according to:", 3500, 660, 1700, 255);
    comboBzzPlot.Style = 2;
    comboBzzPlot.Move(5250, 615, 2000, 315);
    put(lblBzzMethod, "parameter optimized:", 240, 1020, 1700, 255);
    comboBzzMethod.Style = 2;
    comboBzzMethod.Move(2000, 975, 1300, 315);
    put(chkBzzPrompt_UP, "Accept prompt the optimized selection", 240, 1350, 4500, 255);

    put(fraMinMax, "Outlier test for coarse spikes of cps data", x, 2280, 8820, 1440);
    put(lblMinMaxNote,
        "This rejection modifies the average cps values and it has no effect on the isotope "
        "ratios.",
        240, 300, 8400, 255);
    put(chkMinMaxBL, "Reject the minimum and maximum blank cps values in each analytes", 240, 690,
        8400, 255);
    put(chkMinMax, "Reject the minimum and maximum cps values from the selected signal section",
        240, 1020, 8400, 255);

    put(fraOutlier, "Outlier test of isotope ratios", x, 3840, 8820, 2880);
    put(fraOLbased, " Outlier test based on: ", 240, 270, 2400, 1740);
    const std::pair<forms::CheckBox*, const char*> ol[] = {{&chkOL68, "206Pb / 238U"},
                                                           {&chkOL75, "207Pb / 235U"},
                                                           {&chkOL82, "208Pb/232Th"},
                                                           {&chkOLUTh, "238U / 232Th"},
                                                           {&chkOLPbPb, "207Pb / 206Pb"}};
    // Five rows 270 apart: the last one, at 300 + 1080 = 1380, fits inside the 1740-high frame of
    // the test basis.
    for (int i = 0; i < 5; ++i) put(*ol[i].first, ol[i].second, 120, 300 + 270.0f * i, 2160, 255);
    put(optOneStep(0), "One-step outlier test using standard deviation", 2880, 300, 5700, 255);
    put(lblOL_SD, "Reject if deviation >", 3180, 630, 1800, 255);
    putBox(txtOL_SD, 5040, 600, 600);
    put(lblOL_SDunit, "s.d.", 5740, 630, 600, 255);
    put(optOneStep(1), "Iterative procedure using the Grubbs test", 2880, 990, 4200, 255);
    put(cmdWaszIterative, "?", 7200, 960, 400, 315);
    picGrubbs.BorderStyle = 0;
    picGrubbs.Move(3180, 1290, 3000, 315);
    put(lblP, "P:", 0, 30, 300, 255);
    put(optGrubbs(0), "2.5%", 360, 30, 1000, 255);
    put(optGrubbs(1), "5%", 1440, 30, 1000, 255);
    put(lblGrubbsProc, "Maximum number of iterations (rejections):", 3180, 1680, 4000, 255);
    putBox(txtGrubbsProc, 3180, 1980, 600);
    put(lblGrubbsUnit, "% of the time slices selected", 3880, 2010, 3000, 255);
    put(chkRejectPrompt, "Reject suspicious outliers promptly", 240, 2460, 4000, 255);
    // Choosing between the one-step test and the iterative test goes through optOneStep_Click with
    // the button's index.
    optOneStep.onClick = [this](int i) { optOneStep_Click(i); };
    cmdWaszIterative.onClick = [this] { cmdWaszIterative_Click(); };
}

// Builds ten rows of method buttons and decimal combos: rows 1 to 5 on the page, rows 6 to 10 in
// the user-ratio frame. It also builds the legend, the Tzero pictures and the option frames on the
// right, starting at x = 8100.
void frm_Defaults::buildRatiosPage() {
    auto& page = SSTab1.page(2);
    put(lblMethodsHead, "Calculation methods of the analyte ratios:", 120, 540, 3900, 255);
    put(cmdWaszAverage, "?", 4080, 510, 400, 315);
    put(lblDecHead, "Decimal places:", 6180, 540, 1500, 255);
    const char* rowNames[] = {"206Pb / 238U", "207Pb / 235U", "208Pb / 232Th", "232Th / 238U",
                              "207Pb / 206Pb"};
    // Rows 1 to 5 on the page, rows 6 to 10 in the frame of the user ratios, with the method
    // buttons and the decimals at the same horizontal places.
    put(fraUserRatios, "User selected analyte ratios", 120, 2820, 7800, 2340);
    put(lblBLKhead, "Blank corr.", 6780, 270, 960, 255);
    // Creates, for row k, a borderless picture holding a new four-button OptionGroup numbered 1 to
    // 4, plus a decimal combo 3900 right of the row's left. Rows are built in k order 1 to 10, so
    // m_optUser gains the groups in that order.
    auto methodRow = [&](int k, forms::Container& parent, float left, float top) {
        auto& pic = picAver.add(k, parent);
        pic.BorderStyle = 0;
        pic.Move(left, top, 3800, 315);
        m_optUser.push_back(
            std::make_unique<OptionGroup>(pic, "optUser" + std::to_string(k), 1, 4));
        const char* methods[] = {"RoMa", "AMoR", "MEDoR", "Tzero"};
        // Buttons are 950 apart. Button 4 starts at 2850 and ends at 3750, inside the 3800-wide
        // picture.
        for (int b = 1; b <= 4; ++b)
            put(optUser(k)(b), methods[b - 1], 950.0f * (b - 1), 30, 900, 255);
        auto& dec = comboDec.add(k, parent);
        dec.Style = 2;
        // For page rows the combo lands at 2280 + 3900 = 6180, the left of the "Decimal places"
        // heading.
        dec.Move(left + 3900, top, 700, 315);
    };
    for (int k = 1; k <= 5; ++k) {
        // Row k = 1 is at 900 and row k = 5 at 900 + 1440 = 2340, above the user-ratio frame at
        // 2820.
        const float y = 900 + 360.0f * (k - 1);
        put(lblRatioRow.add(k, page), rowNames[k - 1], 240, y + 30, 1900, 255);
        methodRow(k, page, 2280, y);
    }
    for (int k = 6; k <= 10; ++k) {
        const int m = k - 5;
        // m runs from 1 to 5, so rows 6 to 10 sit at 570, 900 … 1890 inside the frame.
        const float y = 570 + 330.0f * (m - 1);
        // Each user row takes two ratio combos as numerator and denominator. m = 1 uses combos 0
        // and 1, and m = 5 uses combos 8 and 9, so combos 0 to 9 are all used.
        comboRatio(2 * m - 2).Move(120, y, 900, 315);
        put(lblSlash(k), "/", 1050, y + 30, 150, 255);
        comboRatio(2 * m - 1).Move(1230, y, 900, 315);
        // The left of 2160 inside the frame, plus the frame's left of 120, gives 2280, the left of
        // the page rows' method buttons.
        methodRow(k, fraUserRatios, 2160, y);
        // The two blank-correction boxes sit under the "Blank corr." heading at 6780.
        chkBLK1(k).Move(6900, y + 30, 300, 255);
        chkBLK2(k).Move(7320, y + 30, 300, 255);
    }
    // Row 1 also knows a fifth method, which the window never offers.
    put(optUser(1).add(5, picAver(1)), "5", 3500, 30, 300, 255);
    // The fifth button is created inside row 1's picture at 3500 and hidden at once, together with
    // its explanatory note below.
    optUser(1)(5).Visible = false;
    put(lblKLnote,
        " 5: T zero intercept by KL regression (all data)           (this method requires long "
        "computing time)",
        120, 2700, 7000, 255);
    lblKLnote.Visible = false;
    put(cmdWaszUserSelected, "!", 7560, 2460, 360, 315);

    const char* legend[] = {"1: RoMa:  Ratio of Mean cps  (all data)",
                            "2: AMoR:  Arithmetic  Mean of Ratios (with rejection)",
                            "3: MEDoR:  Median of Ratios  (all data)",
                            "4: Tzero intercept by lin. regr.  (with rejection)"};
    // The four legend lines are stacked 255 apart, from 5280 to 6045, above the guide button at
    // 6360.
    for (int i = 0; i < 4; ++i) put(lblLegend(i), legend[i], 120, 5280 + 255.0f * i, 7800, 255);
    put(cmdSelectionGuide, "Selection giude for averaging methods", 120, 6360, 3400, 375);
    // pictTz is the small preview. pictTzBig, which is hidden, covers the left part of the page,
    // and drawTzPicture paints the same figure into both.
    pictTz.Move(3700, 6300, 2400, 480);
    pictTz.ToolTipText = "Click for zoom";
    pictTz.BackColor = forms::vbWhite;

    const float x = 8100;
    put(fraTzero, "Intercept calculated at", x, 480, 7740, 1200);
    put(optTzero(0), "Tzero = start selection", 240, 270, 4000, 255);
    put(optTzero(1), "Tzero = start laser", 240, 570, 4000, 255);
    put(optTzero(2), "Tzero =", 240, 870, 1000, 255);
    putBox(txtDelay, 1300, 855, 600);
    put(lblDelay, "time slices after start laser", 2000, 870, 3000, 255);
    put(fraTzErr, "Error of Tzero given as ", x, 1800, 7740, 600);
    put(optTzErr(0), "Parallel intercept", 240, 270, 2600, 255);
    put(optTzErr(1), "Confidence interval", 3000, 270, 2600, 255);
    put(fraLoD, " Limit of detection calculated ", x, 2520, 7740, 900);
    put(optLoD(0), "with the average BLK (LoD = BLK + 3x s.d.)", 240, 270, 7300, 255);
    put(optLoD(1), "without BLK (LoD = 3x s.d.)", 240, 570, 7300, 255);
    put(fra75, "207/235 calculation ", x, 3540, 7740, 900);
    put(opt75R(0), "from the ratio of 207Pb and the measured (or calculated) 235U cps values", 240,
        270, 7300, 255);
    put(opt75R(1), "from corrected 206Pb/238U and 207Pb/206Pb ratios", 240, 570, 7300, 255);
    put(fra235, " U cps re-calculation ", x, 4560, 7740, 1200);
    put(opt235_38(0), "No recalculation of U cps values", 240, 270, 6000, 255);
    put(opt235_38(1), "235U cps calculated from 238U", 240, 570, 6000, 255);
    put(opt235_38(2), "238U cps calculated from 235U", 240, 870, 6000, 255);
    put(cmdWaszUran_recalc, "?", 7200, 240, 400, 315);
    put(fraU85, "Isotope ratio for calculation of the missing or badly detected U isotope", x, 5880,
        7740, 660);
    put(lblU85, "238U / 235U", 240, 330, 1200, 255);
    putBox(txtU8_5, 1500, 300, 1200);

    // The two pictures that cover the page until they are clicked.
    pictTzBig.Move(120, 480, 7800, 5700);
    pictTzBig.BackColor = forms::vbWhite;
    pictTzBig.ToolTipText = "Click image to close";
    pictTzBig.Visible = false;
    put(lblTzLeft, "Tzero intercept \xC2\xB1 (projected) standard deviation", 240, 5280, 3600, 255);
    put(lblTzRight, "Tzero intercept \xC2\xB1 confidence interval", 4020, 5280, 3600, 255);
    for (auto* l : {&lblTzLeft, &lblTzRight}) l->BackColor = forms::vbWhite;
    pictSelectionGuide.ToolTipText = "Click image to close";
    pictSelectionGuide.BackColor = forms::vbWhite;
    pictSelectionGuide.Visible = false;
    // The guide picture is hidden until cmdSelectionGuide is clicked.
    buildSelectionGuide();
    drawTzPicture(pictTz);
    drawTzPicture(pictTzBig);

    cmdSelectionGuide.onClick = [this] { cmdSelectionGuide_Click(); };
    pictSelectionGuide.onClick = [this] { pictSelectionGuide_Click(); };
    // The grid is given the same handler as its picture, so a click on either one closes the
    // guide.
    gridGuide.onClick = [this] { pictSelectionGuide_Click(); };
    pictTz.onClick = [this] { pictTz_Click(); };
    pictTzBig.onClick = [this] { pictTzBig_Click(); };
    cmdWaszAverage.onClick = [this] { cmdWaszAverage_Click(); };
    cmdWaszUserSelected.onClick = [this] { cmdWaszUserSelected_Click(); };
    cmdWaszUran_recalc.onClick = [this] { cmdWaszUran_recalc_Click(); };
}

// Lays out the drift-error, common-Pb and Pb-ratio frames on the left, with the Hg frame at x =
// 8040 on the right.
void frm_Defaults::buildCorrectionsPage() {
    put(fraDrift, "Propagated error from the drift and fractionation correction", 120, 480, 7680,
        1260);
    put(lblDriftNote, "The uncertainty of the interpolated fractionation factor is given as:", 240,
        300, 7300, 255);
    // This option has no caption. The box at 600 and the "% of the interpolated value" label to
    // its right read as its caption.
    put(optErrPoly(0), "", 240, 630, 300, 255);
    putBox(txtErrProc, 600, 615, 600);
    put(lblErrProc, "% of the interpolated value", 1300, 630, 3000, 255);
    put(optErrPoly(1),
        "Standard error of the interpolation and excess scatter (1 s.d.;  it is the recommended "
        "value)",
        240, 960, 7300, 255);

    put(fraPb, " Common 204Pb correction   (Hg corr. required) ", 120, 1860, 7680, 1860);
    const char* pb[] = {"No correction", "Using the actual Pb isotope ratios",
                        ("Using Stacey-Kramers Pb isotope ratios according to the uncorrected "
                         "206/238 age")};
    // The first three Pb options sit at 300, 600 and 900. The fourth, at 1200, shares its row with
    // the age box and the Ma label.
    for (int i = 0; i < 3; ++i) put(optPb(i), pb[i], 240, 300 + 300.0f * i, 7300, 255);
    put(optPb(3), "Using Pb isotope ratios for", 240, 1200, 2800, 255);
    putBox(txtPbAge, 3100, 1185, 800);
    put(lblPbAgeUnit, "Ma", 4000, 1200, 400, 255);
    put(Command1, "Test S-K", 4600, 1170, 1200, 315);
    put(Label17, "Pb isotope ratio test", 240, 1500, 7000, 255);
    // The S-K test button and its label are laid out and wired but hidden, so the handler can only
    // run if they are shown.
    Command1.Visible = false;
    Label17.Visible = false;
    Command1.onClick = [this] { Command1_Click(); };

    // The literal is split after the escape because a hex escape consumes every following hex
    // digit, and the next character, 1, is one.
    put(fraPbRatios,
        "Isotope ratios for Pb correction (\xC2\xB1"
        "1s):",
        120, 3840, 7680, 1380);
    const char* pbRows[] = {"206Pb /  204Pb", "207Pb / 204Pb", "208Pb / 204Pb"};
    // Each row pairs its value box with its error box, placed at 1800 and 3120 with a sign label
    // between them.
    forms::TextBox* pbBoxes[3][2] = {
        {&txtPb6_4, &txtPb6_4er}, {&txtPb7_4, &txtPb7_4er}, {&txtPb8_4, &txtPb8_4er}};
    for (int i = 0; i < 3; ++i) {
        const float y = 300 + 330.0f * i;
        put(lblPbRow(i), pbRows[i], 240, y + 30, 1500, 255);
        putBox(*pbBoxes[i][0], 1800, y, 1000);
        put(lblPbPm(i), "\xC2\xB1", 2880, y + 30, 200, 255);
        putBox(*pbBoxes[i][1], 3120, y, 1000);
    }

    const float x = 8040;
    put(fraHg,
        "Hg isotope ratios used for Hg correction (\xC2\xB1"
        "1s):",
        x, 480, 7800, 3660);
    put(chkHgCorr1, "Hg --> 204Pb correction prompt", 240, 300, 4000, 255);
    chkHgCorr1.onClick = [this] { (void)chkHgCorr1.Value(); };
    put(lblHgLitHead, "Isotope ratios without fractionation from literature:", 4440, 600, 3240,
        510);
    lblHgLitHead.WordWrap = true;
    const char* hgRows[] = {"198Hg / 204Hg", "199Hg / 204Hg", "200Hg / 204Hg", "201Hg / 204Hg",
                            "202Hg / 204Hg"};
    // These values are fixed captions beside each Hg row, not editable boxes.
    const char* literature[] = {"1.46", "2.46", "3.38", "1.918", "4.35"};
    forms::TextBox* hgBoxes[5][2] = {{&txtHg8_4, &txtHg8_4er},
                                     {&txtHg9_4, &txtHg9_4er},
                                     {&txtHg0_4, &txtHg0_4er},
                                     {&txtHg1_4, &txtHg1_4er},
                                     {&txtHg2_4, &txtHg2_4er}};
    for (int i = 0; i < 5; ++i) {
        // Rows are 330 apart from 1200. The fifth is at 2520, above the signal-increase check at
        // 2940.
        const float y = 1200 + 330.0f * i;
        put(lblHgRow(i), hgRows[i], 240, y + 30, 1300, 255);
        putBox(*hgBoxes[i][0], 1600, y, 1000);
        put(lblHgPm(i), "\xC2\xB1", 2680, y + 30, 200, 255);
        putBox(*hgBoxes[i][1], 2920, y, 1000);
        put(lblHgLit(i), literature[i], 4440, y + 30, 1000, 255);
    }
    put(chkHgSignalIncr,
        "Correction of the total 204 signal by the observed laser induced increase of the Hg "
        "signal",
        240, 2940, 7450, 255);
    put(lblHgLaser, "Observed signal increase:", 240, 3270, 2100, 255);
    putBox(txtHgLaser, 2400, 3240, 800);
}

// Lays out the standards table, a single-cell edit box to its right, and the buttons to add, save
// and explain rows.
void frm_Defaults::buildStandardsPage() {
    put(lblStdFile,
        "The nominal values of the standards are saved in the file 'Zelkor-standards.txt' and "
        "used for fractionaton correction at the drift correction step.",
        120, 480, 15600, 255);
    put(lblStdAbbr,
        "At thel processing of standard-sample-standard sequences Zelkor can distinguish standard "
        "and sample files. The user should specify the abbraviation of the type of standard in "
        "the file name.  Match case!",
        120, 780, 15600, 510);
    lblStdAbbr.WordWrap = true;
    // The grid ends at 120 + 13575 = 13695, so the edit column at 13800 sits just right of it.
    FlexGrid_STD.Move(120, 1380, 13575, 5320);
    putBox(txtCell, 13800, 1380, 2000);
    put(lblModify, "modify and Enter", 13800, 1710, 2000, 255);
    put(cmdAddNewStd, "Add New Std", 13800, 2160, 2000, 375);
    put(cmdSaveStd, "Save standard  table", 13800, 2640, 2000, 375);
    put(cmdHowTo, "How to edit the table?", 13800, 3120, 2000, 375);
    FlexGrid_STD.onClick = [this] { FlexGrid_STD_Click(); };
    // The edit box handles both key-up, which also gets the shift state, and key-press; the key is
    // passed by reference.
    txtCell.onKeyUp = [this](int& key, int shift) { txtCell_KeyUp(key, shift); };
    txtCell.onKeyPress = [this](int& key) { txtCell_KeyPress(key); };
    cmdAddNewStd.onClick = [this] { cmdAddNewStd_Click(); };
    cmdSaveStd.onClick = [this] { cmdSaveStd_Click(); };
    cmdHowTo.onClick = [this] { cmdHowTo_Click(); };
}

}  // namespace zelkor::settings
