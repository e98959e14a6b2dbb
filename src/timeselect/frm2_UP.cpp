#include "timeselect/frm2_UP.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "files/RecordReadOnly.h"

namespace zelkor::timeselect {

namespace {

constexpr float rowH = 240;    // one line of labels
constexpr float labelH = 225;  // a label within its line
constexpr float buttonH = 360;
// The window's width as designed; the resize layout keeps the right-hand controls at these
// distances from the right edge.
constexpr float designWidth = 18300;

// The instruction both time plots carry until a selection exists.
constexpr const char* plotTip =
    " Select interval by LEFT and RIGHT mouse clicks and blank interval by SHIFT + LEFT and "
    "SHIFT + RIGHT clicks. ";

void place(forms::Control& c, float left, float top, float width, float height,
           const std::string& caption = {}) {
    c.Move(left, top, width, height);
    if (caption.empty()) return;
    if (auto* l = dynamic_cast<forms::Label*>(&c)) l->Caption = caption;
    if (auto* b = dynamic_cast<forms::CommandButton*>(&c)) b->Caption = caption;
    if (auto* k = dynamic_cast<forms::CheckBox*>(&c)) k->Caption = caption;
    if (auto* o = dynamic_cast<forms::OptionButton*>(&c)) o->Caption = caption;
    if (auto* f = dynamic_cast<forms::Frame*>(&c)) f->Caption = caption;
}

// A panel that only groups controls: no border of its own.
void panel(forms::PictureBox& p, float left, float top, float width, float height) {
    p.Move(left, top, width, height);
    p.BorderStyle = 0;
}

}  // namespace

frm2_UP::frm2_UP(Program& p) : Form(p, "frm2_UP"), prog(p), s(p.s) {
    Caption = "Zelkor  -  Step 2: Time Selection";
    Move(0, 0, designWidth, 11100);
    buildTopBar();
    buildAnalytePanel();
    buildLeftSide();
    buildPlots();
    buildResults();
    buildRightSide();
    buildSequencePanels();
    buildMenus();
    // The exports of one analysis wait for its reduction: a window loaded again, which shows no
    // analysis yet, offers none of them.
    for (forms::CommandButton* b : {&cmdCopyHead, &cmdCopy, &cmdApp, &cmdCopyMas})
        b->Enabled = false;
    wireHandlers();
}

// File and default names, the slice integration, the scale of the count-rate plot and the buttons
// above the plots. The buttons on the right keep their distance from the window's right edge when
// the window is resized.
void frm2_UP::buildTopBar() {
    const float W = designWidth;
    lblRizsa.add(5, *this);
    place(lblRizsa(5), 3120, 0, 420, labelH, "File:");
    place(lblmicsoda, 3570, 0, W - 6760 - 3630, labelH);
    lblmicsoda.ElideMiddle = true;
    lblRizsa.add(21, *this);
    place(lblRizsa(21), 3120, 240, 720, labelH, "Defaults:");
    place(lblDefa, 3870, 240, 2190, labelH);
    place(lblStatus, 6120, 240, 1680, labelH);
    lblStatus.Visible = false;
    lblRizsa.add(3, *this);
    place(lblRizsa(3), 3120, 480, 2940, labelH, "Select time interval for calculation");
    lblRizsa(3).FontBold = true;
    place(lblRemark, 6120, 480, 1680, labelH);
    place(cmdHorizLines, 7860, 285, 1560, 420, "Horiz. lines ON");
    place(lblXNew, 3120, 735, 2100, labelH, "Give new value and ENTER");
    place(txtYMaxInp, 5280, 705, 1080, 240);
    place(lblXNew2, 3120, 735, 2100, labelH, "Give new value and ENTER");
    lblXNew2.Visible = false;
    place(lblCoP7, 6420, 735, W - 6760 - 6480, labelH);
    place(lblCoP6, 6420, 735, 2400, labelH, "Comm. 206Pb: 100%");
    lblCoP6.Visible = false;
    place(Text4, 5280, 705, 600, 240);
    Text4.Visible = false;

    place(lblFusion2, W - 6760, 120, 2110, labelH, "Integration of time slices:");
    lblFusion2.Alignment = forms::vbRightJustify;
    place(comboFusion, W - 4590, 90, 660, 315);
    comboFusion.Style = 2;
    place(cmdOpen, W - 3855, 15, 1140, 480, "Open master file");
    cmdOpen.Visible = false;
    place(cmdBack, W - 2660, 15, 1250, 480, "Show Start window");
    place(cmdSett, W - 1350, 15, 1230, 480, "Defaults");
    place(cmdRecalc, W - 6135, 540, 2100, 360, "Reload and recalculate");
    place(cmdWaszZero, W - 3960, 540, 300, 360, "?");
    place(optLi, W - 3200, 600, 600, labelH, "Lin");
    place(optLo, W - 2600, 600, 660, labelH, "Log");
    place(Command1, W - 6135, 540, 2100, 360, "Paste individual time slices");
    Command1.Visible = false;
}

// The analyte names, their mean count rates and detection-limit factors, one line per display
// position, with the box that shows or hides its curve beside each line.
void frm2_UP::buildAnalytePanel() {
    panel(picUP_elems, 240, 0, 2160, 2175);
    place(Label2, 0, 15, 1560, labelH, "BLK corrected cps");
    Label2.Alignment = forms::vbRightJustify;
    lblRizsa.add(0, picUP_elems);
    place(lblRizsa(0), 1575, 15, 540, labelH, "LoD#");
    lblRizsa(0).Alignment = forms::vbRightJustify;
    lblRizsa(0).ToolTipText =
        "xLoD expresses that how many times higher the selected signal than the level of "
        "detection";
    const char* names[] = {"", "238U", "235U", "232Th", "208Pb", "207Pb", "206Pb", "    204", "Hg"};
    for (int pos = 1; pos <= 15; ++pos) {
        const float top = 255 + (pos - 1) * rowH;
        place(lblQUOXiso(pos), 45, top, 600, labelH, pos <= 8 ? names[pos] : "");
        place(lblAver(pos), 660, top, 900, labelH);
        lblAver(pos).Alignment = forms::vbRightJustify;
        place(lblLoD(pos), 1575, top, 540, labelH);
        lblLoD(pos).Alignment = forms::vbRightJustify;
        place(chkI(pos), 0, top, 225, labelH);
        chkI(pos).Value = 1;
        // Positions beyond the eight fixed isotopes show only when a file has an analyte there.
        lblQUOXiso(pos).Visible = pos <= 8;
        chkI(pos).Visible = pos <= 8;
    }
    // The curve colours of the count-rate plot, which the user may change on the labels; the
    // mercury reference keeps the labels' text colour.
    using forms::RGB;
    const forms::Color curveColours[] = {0,
                                         RGB(0, 0, 0),
                                         RGB(0, 0, 255),
                                         RGB(0, 192, 0),
                                         RGB(0, 255, 0),
                                         RGB(255, 0, 0),
                                         RGB(255, 0, 255),
                                         RGB(128, 0, 128),
                                         forms::windowText,
                                         RGB(0, 192, 192),
                                         RGB(255, 192, 128),
                                         RGB(255, 128, 128),
                                         RGB(128, 128, 128),
                                         RGB(128, 128, 255),
                                         RGB(128, 0, 0),
                                         RGB(192, 192, 0)};
    for (int pos = 1; pos <= 15; ++pos) {
        lblQUOXiso(pos).ForeColor = curveColours[pos];
        lblAver(pos).ForeColor = curveColours[pos];
    }
}

// The scatter plot, the concordia choice, the two correction boxes and the selection refinement,
// below the analyte panel at its tallest.
void frm2_UP::buildLeftSide() {
    panel(pictLeftSide, 0, 3900, 2880, 6435);
    place(cmdWasXY, 45, 15, 300, 300, "?");
    // The title takes two lines: "Scatter of time slice data" is wider than the room beside Zoom.
    place(lblXY, 405, 0, 1575, 390, "Normalized scatter");
    place(cmdIsochron, 2040, 15, 780, 300, "Zoom");
    place(pict3, 45, 390, 2160, 2160);
    pict3.BackColor = forms::vbWhite;
    lblRizsa.add(12, pict3);
    place(lblRizsa(12), 45, 30, 960, labelH, "Y: 206/238");
    lblRizsa.add(13, pict3);
    place(lblRizsa(13), 1080, 1890, 1020, labelH, "X: 207/235");
    lblRizsa(13).Alignment = forms::vbRightJustify;
    place(lblMidAge, 1020, 30, 1080, labelH);
    lblMidAge.Alignment = forms::vbRightJustify;
    lblMidAge.AutoSize = true;
    for (forms::Label* l : {&lblRizsa(12), &lblRizsa(13), &lblMidAge}) l->BackStyle = 0;
    place(VScroll2, 2265, 390, 195, 1500);
    // One slice per point until the user averages blocks with VScroll2 (4 at its top end).
    VScroll2.Min = 4;
    VScroll2.Max = 1;
    VScroll2.Value = 1;
    place(lblFusion, 2265, 1920, 600, labelH, "1");
    lblRizsa.add(6, pictLeftSide);
    place(lblRizsa(6), 2250, 2145, 630, 420, "data / point");

    place(Frame2, 45, 2580, 2790, 420);
    place(optConcord(0), 90, 120, 1170, labelH, "Wetherill");
    place(optConcord(1), 1320, 120, 1380, labelH, "Tera-Wass.");
    forms::Shape* marks[] = {&Shape6, &Shape7, &Shape8, &Shape9};
    for (int i = 0; i < 4; ++i) {
        place(*marks[i], 2400 + i * 90.0f, 150, 60, 60);
        marks[i]->Visible = false;
    }
    place(lblXYcorr, 45, 3060, 2790, labelH, "Uncorr. fractionation");
    place(chkHgCorr, 45, 3330, 2790, 255, "Hg --> 204Pb correction");
    place(chkCommLead, 45, 3600, 2790, 255, "204Pb based correction");
    place(lblHgCorrNegative, 45, 3870, 1000, labelH, " Negative ");
    lblHgCorrNegative.Visible = false;
    place(lblPbCorrNegative, 1125, 3870, 1500, labelH, " Over corrected ");
    lblPbCorrNegative.Visible = false;

    place(FrameBzzz, 45, 4140, 2790, 2250, "Selection Refinement");
    place(cmdZizeges, 90, 240, 600, 315, "Bzzz");
    place(txtZizzRange, 750, 255, 450, 285);
    place(comboBzz, 1260, 240, 720, 315);
    comboBzz.Style = 2;
    place(cmdAccept, 2040, 240, 690, 315, "Accept");
    place(Combo7, 90, 630, 1680, 315);
    Combo7.Style = 2;
    place(Combo8, 90, 1005, 1140, 315);
    Combo8.Style = 2;
    place(chkBzzPrompt, 1290, 1035, 1455, 255, "Accept prompt");
    struct Row {
        int caption;
        const char* text;
        forms::Label& value;
        int caption2;
        const char* text2;
        forms::Label& value2;
    };
    const Row rows[] = {{14, "RMS 6/8:", lblRMS68, 28, "Minimum:", lblZizzMin1},
                        {16, "RMS 7/5:", lblRMS75, 29, "Minimum:", lblZizzMin2},
                        {17, "Optimized:", lblBest68, 18, "Optimized:", lblBest75}};
    float top = 1380;
    for (const Row& l : rows) {
        lblRizsa.add(l.caption, FrameBzzz);
        place(lblRizsa(l.caption), 90, top, 840, labelH, l.text);
        place(l.value, 930, top, 420, labelH);
        lblRizsa.add(l.caption2, FrameBzzz);
        place(lblRizsa(l.caption2), 1350, top, 840, labelH, l.text2);
        place(l.value2, 2205, top, 540, labelH);
        top += 240;
    }
    place(Label8, 90, 2100, 150, labelH, "±");
    place(lblImprove, 255, 2100, 540, labelH);
    place(lblExplain, 810, 2100, 1935, labelH, "reduction of residual error");
}

// The count-rate plot with its decade labels, the interval bounds under it and the ratio plot, at
// the places the resize layout starts from.
void frm2_UP::buildPlots() {
    const float plotWidth = designWidth - 3120 - 1935;
    const float plotHeight = (11100 - 5350) / 2.0f;
    place(pict1, 3120, 960, plotWidth, plotHeight);
    pict1.BackColor = forms::vbWhite;
    pict1.ToolTipText = plotTip;
    lblIIS.add(0, pict1);
    place(lblIIS(0), 60, 30, 1200, labelH, "Rough CPS");
    place(lblBeam_St, 1380, 30, 900, labelH, "Signal ON");
    lblBeam_St.AutoSize = true;
    lblBeam_St.ToolTipText = "Click it for manual replace of signal start.";
    place(lblRejected, 900, 1200, plotWidth - 1800, 480,
          "  This signal was considered as useless and this data will not be listed in the "
          "export tables only in the 'Full Export'  ");
    lblRejected.Alignment = forms::vbCenter;
    lblRejected.Visible = false;
    for (forms::Label* l : {&lblIIS(0), &lblBeam_St}) l->BackStyle = 0;
    // The zoom bar only ever discards a typed maximum, so it is not offered.
    place(VScroll1, 3120 + plotWidth, 960, 165, plotHeight);
    VScroll1.Visible = false;

    forms::Label* decades[] = {&lbl10m, &lbl1m, &lbl100k, &lbl10k, &lbl1000, &lbl100, &lbl10};
    const char* decadeCaptions[] = {"10M", "1M", "100k", "10k", "1000", "100", "10"};
    for (int i = 0; i < 7; ++i) {
        place(*decades[i], 2400, 960 + i * 390.0f, 540, labelH, decadeCaptions[i]);
        decades[i]->Alignment = forms::vbRightJustify;
    }
    place(lblMaxCps, 2400, 1150, 660, labelH);
    lblMaxCps.Alignment = forms::vbRightJustify;
    lblMaxCps.Visible = false;
    place(lblMaxCps2, 2400, 2300, 660, labelH);
    lblMaxCps2.Alignment = forms::vbRightJustify;
    lblMaxCps2.Visible = false;

    // Interval bounds under the count-rate plot; the selection moves them along the plot.
    const float boundsTop = 960 + plotHeight + 100;
    forms::Label* bounds[] = {&lblLowBL, &lblUppBL, &lblLow, &lblUpp, &lblBestLow, &lblBestUpp};
    for (int i = 0; i < 6; ++i) {
        place(*bounds[i], 3120 + i * 660.0f, boundsTop, 600, labelH);
        bounds[i]->AutoSize = true;
    }
    lblLowBL.Alignment = forms::vbRightJustify;
    lblLow.Alignment = forms::vbRightJustify;
    lblBestLow.Visible = false;
    lblBestUpp.Visible = false;

    const float ratioTop = 960 + plotHeight + 375;
    place(pict2, 3120, ratioTop, plotWidth, plotHeight);
    pict2.BackColor = forms::vbWhite;
    pict2.ToolTipText = plotTip;
    lblIIS.add(2, pict2);
    place(lblIIS(2), 60, 30, 2400, labelH, "Isotope / Internal Standard");
    lblIIS(2).BackStyle = 0;
    place(Frame3, plotWidth - 1560, 15, 1500, 360);
    place(optLiR, 90, 90, 600, labelH, "Lin");
    place(optLoR, 750, 90, 660, labelH, "Log");
    place(VScroll3, 2955, ratioTop, 150, plotHeight);
    // Standard deviations per ratio band, growing towards the top; never 0, which has no scale.
    VScroll3.Min = 100;
    VScroll3.Max = 1;
    VScroll3.Value = 20;
    VScroll3.LargeChange = 5;
}

// Ratio boxes, the result grid over the table of averages it replaces, the error bars, the
// discordance frame and the sequence's status strip. The rightmost 1560 twips stay free for the
// button field of sequential processing.
void frm2_UP::buildResults() {
    const float W = designWidth;
    const float top = 960 + (11100 - 5350) + 375;
    // It ends where the sequence panel begins, whose captions it would otherwise cover.
    const float width = W - 3915 - 2940;
    panel(pictResults, 2940, top, width, 10335 - top);
    place(cmdWaszSzinek, 0, 0, 300, 240, "?");
    cmdWaszSzinek.Visible = false;
    place(pictStatus, 360, 30, width - 1560 - 360, 180);
    pictStatus.Visible = false;

    panel(Picture1, 0, 300, 1560, 1710);
    const char* ratios[] = {"",           "206Pb/238U", "207Pb/235U", "208Pb/232Th",
                            "232Th/238U", "207Pb/206Pb"};
    for (int k = 1; k <= 7; ++k) {
        place(chkRatio(k), 30, 15 + (k - 1) * rowH, 1395, labelH, k <= 5 ? ratios[k] : "");
        if (k <= 5) chkRatio(k).Value = 1;
    }
    place(lbl238C, 1425, 15, 135, labelH, "#");
    place(lbl235C, 1425, 15 + rowH, 135, labelH, "#");
    lbl238C.Visible = false;
    lbl235C.Visible = false;
    place(chkLinReg, 0, 2040, 1560, 255, "Show Lin. Regr.");
    place(lblNegativeTz, 0, 2340, 1560, 690, " Negative intercept, modify selection");
    lblNegativeTz.Visible = false;
    place(Label4, 0, 2340, 1560, 480, " Zero values at division ");
    Label4.Visible = false;

    // The averages by the other methods, shown instead of the grid when the defaults ask for
    // them; the grid lies over them.
    const float x0 = 1620;
    place(lblAv, x0, 300, 1500, 450, "Mean (AMoR) ±1rse");
    place(lblMed, x0 + 1560, 300, 1500, 450, "Med. ± CI95 (%)");
    lblMed.ToolTipText = "Median";
    place(lblT_z, x0 + 3120, 300, 1500, 450, "Tzero ± 1rse");
    lblT_z.ToolTipText = "Tzero intercept by linear regression";
    place(Label12, x0 + 4680, 300, 540, 450, "K-S");
    for (int k = 1; k <= 5; ++k) {
        const float y = 780 + (k - 1) * rowH;
        place(lblMean(k), x0, y, 1500, labelH);
        place(lblMedi(k), x0 + 1560, y, 1500, labelH);
        place(lblTz(k), x0 + 3120, y, 1500, labelH);
    }
    place(lblKS, x0 + 4680, 780, 540, labelH, "K-S");
    place(Grid_Out, x0, 300, 8500, 2680);

    // Composition of the uncertainty per corrected ratio: the coloured bar lies in front of its
    // full-length black bar and takes the share of its width.
    struct Bar {
        forms::PictureBox& share;
        forms::PictureBox& full;
    };
    const Bar bars[] = {{pictErrBar1, PictErrBar1black},
                        {pictErrBar2, PictErrBar2black},
                        {pictErrBar3, PictErrBar3black},
                        {pictErrBar5, PictErrBar5black}};
    for (int i = 0; i < 4; ++i) {
        for (forms::PictureBox* bar : {&bars[i].full, &bars[i].share}) {
            place(*bar, x0 + i * 2130.0f, 3030, 2040, 150);
            bar->BorderStyle = 0;
            bar->Visible = false;
        }
        bars[i].full.BackColor = forms::vbBlack;
        bars[i].share.BackColor = forms::vbRed;
    }

    place(frameConc, width - 1560 - 60 - 1500, 300, 1500, 1500, " Discordance [%] ");
    frameConc.Visible = false;
    place(Label5, 60, 240, 900, labelH, "Elong. ratio");
    place(lblER, 975, 240, 465, labelH);
    lblRizsa.add(7, frameConc);
    place(lblRizsa(7), 60, 480, 660, labelH, "206/238");
    lblRizsa.add(8, frameConc);
    place(lblRizsa(8), 750, 480, 690, labelH, "207/235");
    place(lblConcord1, 60, 720, 1380, labelH);
    lblRizsa.add(20, frameConc);
    place(lblRizsa(20), 60, 960, 660, labelH, "206/238");
    lblRizsa.add(26, frameConc);
    place(lblRizsa(26), 750, 960, 690, labelH, "207/206");
    place(lblConcord2, 60, 1200, 1380, labelH);
    // Scale marks that nothing refers to.
    place(Label21, 1140, 240, 300, labelH, "94");
    place(Label24, 1140, 480, 300, labelH, "89");
    place(Label25, 1140, 720, 300, labelH, "84");
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Label21, &Label24, &Label25, &Line13, &Line14})
        c->Visible = false;
}

// Selection helpers, the times of the bounds, slice counters, the outlier test and the copy and
// export buttons, in a narrow column at the right edge. The buttons of individual processing lie
// lowest, where the sequence panel covers them in sequential processing.
void frm2_UP::buildRightSide() {
    const float W = designWidth;
    panel(pictRightSide, W - 1695 - 60, 960, 1695, 6540);
    // The resize keeps the panel's right edge 60 twips beyond the window's inner width (the
    // frame lies over it), so its controls end that much earlier.
    const float colW = 1695 - 60;
    place(cmdNewFile, 0, 0, colW, 330, "Browse ...");
    struct Count {
        forms::Label& caption;
        const char* text;
        forms::Label& value;
    };
    lblRizsa.add(4, pictRightSide);
    lblRizsa.add(1, pictRightSide);
    const Count counts[] = {{lblRizsa(4), "Time slices:", lblMeasTot},
                            {lblRizsa(1), "Selected:", lblMeasSel},
                            {lblBLKshow, "Blank:", lblBLKtolig},
                            {lblReject, "No. of outlier:", lblOM}};
    float top = 390;
    for (const Count& c : counts) {
        place(c.caption, 0, top, 1140, labelH, c.text);
        place(c.value, 1140, top, colW - 1140, labelH);
        top += 225;
    }

    panel(pictTime, 0, 1320, colW, 1200);
    struct Span {
        int caption;
        const char* text;
        float top;
        forms::Label& from;
        int dash;
        forms::Label& until;
    };
    lblRizsa.add(9, pictTime);
    lblRizsa.add(10, pictTime);
    lblRizsa.add(27, pictTime);
    lblRizsa.add(31, pictTime);
    const Span spans[] = {{9, "Selection (second):", 0, lblSec1, 27, lblSec2},
                          {10, "Blank (second):", 465, lblSecBL1, 31, lblSecBL2}};
    for (const Span& sp : spans) {
        place(lblRizsa(sp.caption), 0, sp.top, colW, labelH, sp.text);
        place(sp.from, 0, sp.top + 225, 720, labelH);
        place(lblRizsa(sp.dash), 720, sp.top + 225, 195, labelH, "-");
        lblRizsa(sp.dash).Alignment = forms::vbCenter;
        place(sp.until, 915, sp.top + 225, 720, labelH);
    }
    lblRizsa.add(19, pictTime);
    place(lblRizsa(19), 0, 930, 840, labelH, "Signal ON:");
    place(lblSecON, 855, 930, colW - 855, labelH);

    place(Frame4, 0, 2580, colW, 1290, "Outliers");
    place(Label22, 60, 210, colW - 120, labelH, "Test based on:");
    forms::Shape* marks[] = {&Shape1, &Shape2, &Shape3, &Shape4, &Shape5};
    for (int i = 0; i < 5; ++i) {
        place(*marks[i], 60 + i * 300.0f, 450, 180, 180);
        marks[i]->FillStyle = 0;
        marks[i]->FillColor = forms::QBColor(12);
    }
    place(lblOLtest, 120, 735, 990, labelH, "If  s.d. > ");
    place(txtSD, 1155, 705, 420, 285);
    place(cmdReject, 60, 1005, colW - 120, 255, "Reject outliers");

    place(WaszPrompt, 0, 3930, 240, 285, "!");
    place(chkPrePrompt, 270, 3945, colW - 270, 255, "Apply prompt");
    place(cmdPre_DefSel, 0, 4260, colW, 420, "Apply pre-defined selection");
    place(cmdCopyHead, 0, 4725, colW, 420, "Copy results with head");
    place(cmdCopy, 0, 5190, colW, 330, "Copy results");
    place(cmdCopySel, 0, 5640, colW, 420, "Copy selected time slices");
    place(cmdApp, 0, 6105, colW, 420, "Append SUMMARY file");
}

// The panels of sequential processing, hidden until a master file is opened: the sequence panel
// at the bottom right, the bulk buttons beside it and the correction notice of phase 2.
void frm2_UP::buildSequencePanels() {
    const float W = designWidth;
    const float top = 960 + (11100 - 5350) + 375 + 120;
    panel(pictSeq, W - 3735 - 180, top, 3735, 10335 - top);
    pictSeq.Visible = false;
    place(lblMiKeszul, 0, 0, 3735, labelH, "Sequential processing of standard files");
    lblMiKeszul.FontBold = true;
    place(lblReadOnly, 0, 0, 3735, labelH, "Read only: written by an earlier version");
    lblReadOnly.FontBold = true;
    lblReadOnly.BackColor = forms::RGB(255, 192, 192);
    lblReadOnly.ToolTipText = "No result can be saved into this master file. Click for why.";
    lblReadOnly.Visible = false;
    struct Counter {
        forms::Label& caption;
        const char* text;
        forms::Label& value;
    };
    const Counter counters[] = {{Label1, "All file:", lblAllFile},
                                {Label18, "Standard files:", lblStdFiNum},
                                {Label19, "Sample files:", lblSamFiNum},
                                {Label10, "No. of actual file:", lblPos}};
    float y = 240;
    for (const Counter& c : counters) {
        place(c.caption, 0, y, 1380, labelH, c.text);
        place(c.value, 1440, y, 2295, labelH);
        y += 225;
    }
    place(cmdOpenPrev, 0, 1170, 1830, 330, "<-- Open previous");
    place(cmdOpenNext, 1905, 1170, 1830, 330, "Open next -->");
    // Rows 30 twips apart, so that the last ends within the panel's 3130 twips.
    place(cmdTarolEs(0), 0, 1530, 1830, 420, "Save and open previous");
    place(cmdTarolEs(1), 1905, 1530, 1830, 420, "Save and open next");
    place(cmdTarolEs(2), 0, 1980, 1830, 420, "Save in a new line");
    place(cmdUseless, 1905, 1980, 1830, 420, "Useless data, reject it and next");
    place(cmdOpenSeq, 0, 2430, 1380, 330, "Open data file");
    place(cmdCopyMas, 1440, 2430, 780, 330, "Copy");
    place(cmdShowTab, 2280, 2430, 1455, 330, "Table");
    place(cmdPlot, 0, 2790, 1830, 330, "Correction plot");

    // The comment panel of a save in a new line, also the remark editor, covers the buttons while
    // it is open; its controls fit the 3495 twips it is opened with.
    panel(pictCommentNewLine, 0, 1170, 3495, 1560);
    pictCommentNewLine.Visible = false;
    lblRizsa.add(32, pictCommentNewLine);
    place(lblRizsa(32), 60, 60, 3375, labelH, "Comment to the selected interval");
    place(txtRemark, 60, 330, 3375, 285);
    place(comboSuggestions, 60, 660, 3375, 315);
    place(cmdOK, 60, 1080, 1000, buttonH, "OK");
    place(cmdSaveRemark, 1140, 1080, 2295, buttonH, "Save remark");
    // Of the two only the one the panel is open for is shown: Enter in its text takes it.
    cmdOK.Default = true;
    cmdSaveRemark.Default = true;

    panel(pictButtonField, W - 3915 - 30 - 1275, top, 1275, 1620);
    forms::CommandButton* bulk[] = {&cmdSave, &cmdProcStd, &cmdRemark, &cmdProcSamp};
    const char* bulkCaptions[] = {"Duplicate master file", "Process all standards",
                                  "Add remark to this data", "Process all samples"};
    for (int i = 0; i < 4; ++i) {
        place(*bulk[i], 0, 60 + i * 390.0f, 1275, 360, bulkCaptions[i]);
        bulk[i]->Visible = false;
    }

    panel(pictInterpolation, W - 12800, top, 5400, 1200);
    pictInterpolation.Visible = false;
    pictInterpolation.BorderStyle = 1;
    place(Label3, 60, 30, 5220, 480,
          "All standard measurement have been processed, now you can perform the fractionation- "
          "and drift correction of the standard measurements");
    place(cmdInterpolation, 60, 690, 2400, buttonH, "Start correction");

    place(pictFormer, 2940, 10200, 150, 120);
    pictFormer.Visible = false;
}

void frm2_UP::buildMenus() {
    mnuF.Caption = "File";
    const char* fileItems[] = {"Open a master file",
                               "Create a master file",
                               "Save master file as",
                               "-",
                               "Open a data file from the master sequence",
                               "-",
                               "Exit"};
    for (int i = 0; i <= 6; ++i) mnuFile1(i).Caption = fileItems[i];
    // Nothing to save under another name until a row of a sequence has been opened.
    mnuFile1(2).Enabled = false;
    mnuDef.Caption = "Defaults";
    mnuDefault(0).Caption = "Load defaults from file";
    mnuDefault(1).Caption = "Show defaults";
    mnuExport1.Caption = "Export";
    mnuExport1.Visible = false;
    mnuExport2(0).Caption = "Copy results of actual file to clipboard";
    mnuExport2(1).Caption = "Show table and select export type";
    mnuExport2(2).Caption = "Preferences for Export";
    hlpHelp.Caption = "Help";
    const std::pair<int, const char*> helpItems[] = {{1, "Equations"},
                                                     {2, "Introduction"},
                                                     {5, "Abbreviations"},
                                                     {6, "How to cut the time slices"}};
    for (const auto& [index, caption] : helpItems) hlp2.add(index, hlpHelp).Caption = caption;
}

void frm2_UP::wireHandlers() {
    cmdOpen.onClick = [this] { cmdOpen_Click(); };
    cmdBack.onClick = [this] { cmdBack_Click(); };
    cmdSaveRemark.onClick = [this] { cmdSaveRemark_Click(); };
    cmdOK.onClick = [this] { cmdOK_Click(); };
    cmdUseless.onClick = [this] { cmdUseless_Click(); };
    lblReadOnly.onClick = [this] {
        const std::string why = files::recordWriteRefusal(s, s, "No result can be saved");
        if (!why.empty()) prog.platform.msgBox(why, s.programTitle, platform::Icon::Information);
    };
    cmdTarolEs.onClick = [this](int i) { cmdTarolEs_Click(i); };
    cmdOpenSeq.onClick = [this] { cmdOpenSeq_Click(); };
    cmdCopyMas.onClick = [this] { cmdCopyMas_Click(); };
    cmdPlot.onClick = [this] { cmdPlot_Click(); };
    cmdShowTab.onClick = [this] { cmdShowTab_Click(); };
    cmdOpenNext.onClick = [this] { cmdOpenNext_Click(); };
    cmdOpenPrev.onClick = [this] { cmdOpenPrev_Click(); };
    cmdSave.onClick = [this] { cmdSave_Click(); };
    cmdProcStd.onClick = [this] { cmdProcStd_Click(); };
    cmdRemark.onClick = [this] { cmdRemark_Click(); };
    cmdProcSamp.onClick = [this] { cmdProcSamp_Click(); };
    cmdInterpolation.onClick = [this] { cmdInterpolation_Click(); };
    cmdRecalc.onClick = [this] { cmdRecalc_Click(); };
    comboFusion.onClick = [this] { comboFusion_Click(); };
    cmdWaszZero.onClick = [this] { cmdWaszZero_Click(); };
    cmdSett.onClick = [this] { cmdSett_Click(); };
    cmdHorizLines.onClick = [this] { cmdHorizLines_Click(); };
    WaszPrompt.onClick = [this] { WaszPrompt_Click(); };
    chkPrePrompt.onClick = [this] { chkPrePrompt_Click(); };
    cmdPre_DefSel.onClick = [this] { cmdPre_DefSel_Click(); };
    cmdApp.onClick = [this] { cmdApp_Click(); };
    cmdCopyHead.onClick = [this] { cmdCopyHead_Click(); };
    cmdCopy.onClick = [this] { cmdCopy_Click(); };
    cmdNewFile.onClick = [this] { cmdNewFile_Click(); };
    txtSD.onKeyPress = [this](int& key) { txtSD_KeyPress(key); };
    txtSD.onLostFocus = [this] { txtSD_LostFocus(); };
    cmdReject.onClick = [this] { cmdReject_Click(); };
    cmdCopySel.onClick = [this] { cmdCopySel_Click(); };
    pict1.onMouseDown = [this](int b, int sh, float x, float y) { pict1_MouseDown(b, sh, x, y); };
    pict1.onMouseUp = [this](int b, int sh, float x, float y) { pict1_MouseUp(b, sh, x, y); };
    lblBeam_St.onClick = [this] { lblBeam_St_Click(); };
    optLo.onMouseUp = [this](int b, int sh, float x, float y) { optLo_MouseUp(b, sh, x, y); };
    optLi.onMouseUp = [this](int b, int sh, float x, float y) { optLi_MouseUp(b, sh, x, y); };
    txtYMaxInp.onKeyPress = [this](int& key) { txtYMaxInp_KeyPress(key); };
    VScroll3.onChange = [this] { VScroll3_Change(); };
    VScroll1.onChange = [this] { VScroll1_Change(); };
    VScroll1.onGotFocus = [this] { VScroll1_GotFocus(); };
    lblQUOXiso.onMouseDown = [this](int i, int b, int sh, float x, float y) {
        lblQUOXiso_MouseDown(i, b, sh, x, y);
    };
    pict2.onMouseDown = [this](int b, int sh, float x, float y) { pict2_MouseDown(b, sh, x, y); };
    pict2.onMouseUp = [this](int b, int sh, float x, float y) { pict2_MouseUp(b, sh, x, y); };
    pictStatus.onMouseDown = [this](int b, int sh, float x, float y) {
        pictStatus_MouseDown(b, sh, x, y);
    };
    cmdWaszSzinek.onClick = [this] { cmdWaszSzinek_Click(); };
    chkRatio.onClick = [this](int i) { chkRatio_Click(i); };
    chkLinReg.onClick = [this] { chkLinReg_Click(); };
    chkI.onClick = [this](int i) { chkI_Click(i); };
    cmdWasXY.onClick = [this] { cmdWasXY_Click(); };
    chkCommLead.onMouseUp = [this](int b, int sh, float x, float y) {
        chkCommLead_MouseUp(b, sh, x, y);
    };
    cmdIsochron.onClick = [this] { cmdIsochron_Click(); };
    optConcord.onClick = [this](int i) { optConcord_Click(i); };
    chkBzzPrompt.onClick = [this] { chkBzzPrompt_Click(); };
    cmdZizeges.onClick = [this] { cmdZizeges_Click(); };
    cmdAccept.onClick = [this] { cmdAccept_Click(); };
    Combo7.onClick = [this] { Combo7_Click(); };
    Combo8.onClick = [this] { Combo8_Click(); };
    chkHgCorr.onMouseUp = [this](int b, int sh, float x, float y) {
        chkHgCorr_MouseUp(b, sh, x, y);
    };
    VScroll2.onChange = [this] { VScroll2_Change(); };
    lblXYcorr.onClick = [this] { lblXYcorr_Click(); };
    lblCoP7.onDblClick = [this] { lblCoP7_DblClick(); };
    lblMaxCps.onClick = [this] { lblMaxCps_Click(); };
    mnuFile1.onClick = [this](int i) { mnuFile1_Click(i); };
    mnuDefault.onClick = [this](int i) { mnuDefault_Click(i); };
    mnuExport2.onClick = [this](int i) { mnuExport2_Click(i); };
    hlp2.onClick = [this](int i) { hlp2_Click(i); };
}

void frm2_UP::warn(const std::string& text) {
    prog.platform.msgBox(text, s.programTitle, platform::Icon::Exclamation);
}

}  // namespace zelkor::timeselect
