#include "timeselect/frm2_UP.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace zelkor {

namespace {

constexpr float rowH = 240;    // one line of labels
constexpr float labelH = 225;  // a label within its line
constexpr float buttonH = 360;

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
    Move(0, 0, 19200, 15360);
    buildTopBar();
    buildAnalytePanel();
    buildLeftSide();
    buildPlots();
    buildResults();
    buildRightSide();
    buildSequencePanels();
    buildMenus();
    wireHandlers();
}

// File and default names, the slice integration, the scale of the count-rate plot and the buttons
// above the plots.
void frm2_UP::buildTopBar() {
    lblRizsa.add(5, *this);
    place(lblRizsa(5), 3960, 30, 450, labelH, "File:");
    place(lblmicsoda, 4440, 30, 5640, labelH);
    lblRizsa.add(21, *this);
    place(lblRizsa(21), 10140, 30, 780, labelH, "Defaults:");
    place(lblDefa, 10980, 30, 4200, labelH);

    lblRizsa.add(3, *this);
    place(lblRizsa(3), 3960, 330, 3300, labelH, "Select time interval for calculation");
    lblRizsa(3).FontBold = true;
    place(lblRemark, 7320, 330, 4500, labelH);
    place(lblStatus, 11880, 330, 3300, labelH);
    lblStatus.Visible = false;

    place(cmdBack, 3960, 630, 1800, buttonH, "Show Start window");
    place(cmdOpen, 5820, 630, 1800, buttonH, "Open master file");
    cmdOpen.Visible = false;
    place(cmdSett, 7680, 630, 1080, buttonH, "Defaults");
    place(cmdHorizLines, 8820, 630, 1560, buttonH, "Horiz. lines ON");
    place(lblFusion2, 10440, 690, 2160, labelH, "Integration of time slices:");
    lblFusion2.Alignment = forms::vbRightJustify;
    place(comboFusion, 12660, 645, 660, 315);
    comboFusion.Style = 2;
    place(cmdWaszZero, 13380, 630, 300, buttonH, "?");
    place(Command1, 10440, 990, 2200, 300, "Paste individual time slices");
    Command1.Visible = false;

    place(optLi, 4680, 1020, 660, labelH, "Lin");
    place(optLo, 5400, 1020, 660, labelH, "Log");
    place(lblXNew, 6180, 1020, 2100, labelH, "Give new value and ENTER");
    place(txtYMaxInp, 8340, 990, 1200, 285);
    txtYMaxInp.Text = "txtYMaxInp";
    place(lblXNew2, 9600, 1020, 2100, labelH, "Give new value and ENTER");
    lblXNew2.Visible = false;
    place(Text4, 9600, 990, 600, 285);
    Text4.Visible = false;
    place(cmdRecalc, 12780, 990, 2400, 315, "Reload and recalculate");
}

// The analyte names, their mean count rates and detection-limit factors, one line per display
// position, with the box that shows or hides its curve beside each line.
void frm2_UP::buildAnalytePanel() {
    panel(picUP_elems, 240, 0, 3600, 2175);
    place(Label2, 960, 15, 1560, labelH, "BLK corrected cps");
    Label2.Alignment = forms::vbRightJustify;
    lblRizsa.add(0, picUP_elems);
    place(lblRizsa(0), 2580, 15, 960, labelH, "LoD#");
    lblRizsa(0).Alignment = forms::vbRightJustify;
    lblRizsa(0).ToolTipText =
        "xLoD expresses that how many times higher the selected signal than the level of "
        "detection";
    const char* names[] = {"", "238U", "235U", "232Th", "208Pb", "207Pb", "206Pb", "    204", "Hg"};
    for (int pos = 1; pos <= 15; ++pos) {
        const float top = 255 + (pos - 1) * rowH;
        place(lblQUOXiso(pos), 60, top, 840, labelH, pos <= 8 ? names[pos] : "");
        place(lblAver(pos), 960, top, 1560, labelH);
        lblAver(pos).Alignment = forms::vbRightJustify;
        place(lblLoD(pos), 2580, top, 960, labelH);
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

// The scatter plot, the concordia choice, the two correction boxes and the selection refinement.
void frm2_UP::buildLeftSide() {
    panel(pictLeftSide, 0, 3900, 3840, 7200);
    place(cmdWasXY, 60, 45, 300, 330, "?");
    place(lblXY, 420, 90, 1800, labelH, "Normalized scatter");
    place(cmdIsochron, 2820, 45, 960, 330, "Zoom");
    place(pict3, 60, 420, 2580, 2700);
    pict3.BackColor = forms::vbWhite;
    lblRizsa.add(12, pict3);
    place(lblRizsa(12), 45, 30, 1100, labelH, "Y: 206/238");
    lblRizsa.add(13, pict3);
    place(lblRizsa(13), 1400, 2400, 1100, labelH, "X: 207/235");
    lblRizsa(13).Alignment = forms::vbRightJustify;
    place(lblMidAge, 1200, 30, 1300, labelH);
    lblMidAge.Alignment = forms::vbRightJustify;
    place(VScroll2, 2700, 420, 255, 1800);
    // One slice per point until the user averages blocks with VScroll2.
    place(lblFusion, 2700, 2280, 1080, labelH, "1");
    lblRizsa.add(6, pictLeftSide);
    place(lblRizsa(6), 2700, 2550, 1080, labelH, "data / point");

    place(Frame2, 60, 3180, 3720, 450);
    place(optConcord(0), 120, 150, 1200, labelH, "Wetherill");
    place(optConcord(1), 1440, 150, 1260, labelH, "Tera-Wass.");
    forms::Shape* marks[] = {&Shape6, &Shape7, &Shape8, &Shape9};
    for (int i = 0; i < 4; ++i) {
        place(*marks[i], 2820 + i * 210.0f, 180, 150, 150);
        marks[i]->Visible = false;
    }
    place(lblXYcorr, 60, 3690, 2400, labelH, "Uncorr. fractionation");
    place(chkHgCorr, 60, 3990, 2400, 255, "Hg --> 204Pb correction");
    place(lblHgCorrNegative, 2520, 4005, 1260, labelH, " Negative ");
    lblHgCorrNegative.Visible = false;
    place(chkCommLead, 60, 4290, 2400, 255, "204Pb based correction");
    place(lblPbCorrNegative, 2520, 4305, 1260, labelH, " Over corrected ");
    lblPbCorrNegative.Visible = false;

    place(FrameBzzz, 60, 4650, 3720, 2460, "Selection Refinement");
    place(cmdZizeges, 120, 240, 780, 330, "Bzzz");
    place(txtZizzRange, 960, 255, 600, 285);
    place(comboBzz, 1620, 240, 960, 315);
    comboBzz.Style = 2;
    place(cmdAccept, 2640, 240, 960, 330, "Accept");
    place(Combo7, 120, 630, 1900, 315);
    Combo7.Style = 2;
    place(Combo8, 2100, 630, 1500, 315);
    Combo8.Style = 2;
    place(chkBzzPrompt, 120, 1020, 1800, 255, "Accept prompt");
    lblRizsa.add(14, FrameBzzz);
    place(lblRizsa(14), 120, 1320, 900, labelH, "RMS 6/8:");
    place(lblRMS68, 1080, 1320, 840, labelH);
    lblRizsa.add(28, FrameBzzz);
    place(lblRizsa(28), 1980, 1320, 780, labelH, "Minimum:");
    place(lblZizzMin1, 2820, 1320, 780, labelH);
    lblRizsa.add(16, FrameBzzz);
    place(lblRizsa(16), 120, 1590, 900, labelH, "RMS 7/5:");
    place(lblRMS75, 1080, 1590, 840, labelH);
    lblRizsa.add(29, FrameBzzz);
    place(lblRizsa(29), 1980, 1590, 780, labelH, "Minimum:");
    place(lblZizzMin2, 2820, 1590, 780, labelH);
    lblRizsa.add(17, FrameBzzz);
    place(lblRizsa(17), 120, 1860, 900, labelH, "Optimized:");
    place(lblBest68, 1080, 1860, 840, labelH);
    lblRizsa.add(18, FrameBzzz);
    place(lblRizsa(18), 1980, 1860, 780, labelH, "Optimized:");
    place(lblBest75, 2820, 1860, 780, labelH);
    place(Label8, 120, 2130, 180, labelH, "±");
    place(lblImprove, 360, 2130, 900, labelH);
    place(lblExplain, 1320, 2130, 2280, labelH, "reduction of residual error");
}

// The count-rate plot with its decade labels and scroll bar, the interval bounds under it and
// the ratio plot.
void frm2_UP::buildPlots() {
    place(pict1, 4680, 1320, 9900, 3300);
    pict1.BackColor = forms::vbWhite;
    pict1.ToolTipText = plotTip;
    lblIIS.add(0, pict1);
    place(lblIIS(0), 60, 30, 1200, labelH, "Rough CPS");
    place(lblBeam_St, 1380, 30, 900, labelH, "Signal ON");
    lblBeam_St.ToolTipText = "Click it for manual replace of signal start.";
    place(lblRejected, 900, 1200, 8100, 480,
          "  This signal was considered as useless and this data will not be listed in the "
          "export tables only in the 'Full Export'  ");
    lblRejected.WordWrap = true;
    lblRejected.Alignment = forms::vbCenter;
    lblRejected.Visible = false;
    place(VScroll1, 14940, 1320, 240, 3300);

    forms::Label* decades[] = {&lbl10m, &lbl1m, &lbl100k, &lbl10k, &lbl1000, &lbl100, &lbl10};
    const char* decadeCaptions[] = {"10M", "1M", "100k", "10k", "1000", "100", "10"};
    for (int i = 0; i < 7; ++i) {
        place(*decades[i], 3900, 1320 + i * 450.0f, 720, labelH, decadeCaptions[i]);
        decades[i]->Alignment = forms::vbRightJustify;
    }
    place(lblMaxCps, 3900, 1560, 720, labelH);
    lblMaxCps.Alignment = forms::vbRightJustify;
    lblMaxCps.Visible = false;
    place(lblMaxCps2, 3900, 2900, 720, labelH);
    lblMaxCps2.Alignment = forms::vbRightJustify;
    lblMaxCps2.Visible = false;

    // Interval bounds under the count-rate plot; the selection moves them along the plot.
    place(lblLowBL, 4680, 4720, 600, labelH);
    place(lblUppBL, 5340, 4720, 600, labelH);
    place(lblLow, 6000, 4720, 600, labelH);
    place(lblUpp, 6660, 4720, 600, labelH);
    lblLowBL.Alignment = forms::vbRightJustify;
    lblLow.Alignment = forms::vbRightJustify;
    place(lblBestLow, 7320, 4720, 600, labelH);
    place(lblBestUpp, 7980, 4720, 600, labelH);
    lblBestLow.Visible = false;
    lblBestUpp.Visible = false;

    place(pict2, 4680, 5040, 9900, 2700);
    pict2.BackColor = forms::vbWhite;
    pict2.ToolTipText = plotTip;
    lblIIS.add(2, pict2);
    place(lblIIS(2), 60, 30, 2400, labelH, "Isotope / Internal Standard");
    place(Frame3, 8340, 15, 1500, 360);
    place(optLiR, 90, 90, 650, labelH, "Lin");
    place(optLoR, 780, 90, 650, labelH, "Log");
    place(VScroll3, 14940, 5040, 240, 2700);
    // Standard deviations per ratio band, growing towards the top; never 0, which has no scale.
    VScroll3.Min = 100;
    VScroll3.Max = 1;
    VScroll3.Value = 20;
    VScroll3.LargeChange = 5;
}

// Ratio boxes with their averages, the error bars, the discordance frame, the result grid and the
// sequence's status strip.
void frm2_UP::buildResults() {
    panel(pictResults, 4680, 7800, 10500, 5580);
    place(pictStatus, 60, 60, 9960, 300);
    pictStatus.Visible = false;
    place(cmdWaszSzinek, 10080, 45, 360, 330, "?");
    cmdWaszSzinek.Visible = false;

    place(lblAv, 1800, 420, 1680, labelH, "Mean (AMoR) ±1rse");
    place(lblMed, 3540, 420, 1680, labelH, "Med. ± CI95 (%)");
    lblMed.ToolTipText = "Median";
    place(lblT_z, 5280, 420, 1680, labelH, "Tzero ± 1rse");
    lblT_z.ToolTipText = "Tzero intercept by linear regression";
    place(Label12, 7020, 420, 600, labelH, "K-S");
    panel(Picture1, 60, 660, 1680, 1740);
    const char* ratios[] = {"",           "206Pb/238U", "207Pb/235U", "208Pb/232Th",
                            "232Th/238U", "207Pb/206Pb"};
    for (int k = 1; k <= 7; ++k) {
        place(chkRatio(k), 45, 30 + (k - 1) * rowH, 1320, labelH, k <= 5 ? ratios[k] : "");
        if (k <= 5) chkRatio(k).Value = 1;
    }
    place(lbl238C, 1380, 30, 240, labelH, "#");
    place(lbl235C, 1380, 30 + rowH, 240, labelH, "#");
    lbl238C.Visible = false;
    lbl235C.Visible = false;
    for (int k = 1; k <= 5; ++k) {
        const float top = 690 + (k - 1) * rowH;
        place(lblMean(k), 1800, top, 1680, labelH);
        place(lblMedi(k), 3540, top, 1680, labelH);
        place(lblTz(k), 5280, top, 1680, labelH);
    }
    place(lblKS, 7020, 690, 600, labelH, "K-S");

    // Composition of the uncertainty per corrected ratio: the coloured bar lies in front of its
    // full-length black bar and takes the share of its width.
    struct Bar {
        forms::PictureBox& share;
        forms::PictureBox& full;
        int ratioRow;
    };
    const Bar bars[] = {{pictErrBar1, PictErrBar1black, 1},
                        {pictErrBar2, PictErrBar2black, 2},
                        {pictErrBar3, PictErrBar3black, 3},
                        {pictErrBar5, PictErrBar5black, 5}};
    for (const Bar& b : bars) {
        const float top = 720 + (b.ratioRow - 1) * rowH;
        for (forms::PictureBox* bar : {&b.full, &b.share}) {
            place(*bar, 7680, top, 1200, 165);
            bar->BorderStyle = 0;
            bar->Visible = false;
        }
        b.full.BackColor = forms::vbBlack;
        b.share.BackColor = forms::vbRed;
    }

    place(frameConc, 8940, 420, 1500, 1980, " Discordance [%] ");
    frameConc.Visible = false;
    place(Label5, 60, 240, 1380, labelH, "Elong. ratio");
    place(lblER, 60, 480, 1380, labelH);
    lblRizsa.add(7, frameConc);
    place(lblRizsa(7), 60, 780, 660, labelH, "206/238");
    lblRizsa.add(8, frameConc);
    place(lblRizsa(8), 780, 780, 660, labelH, "207/235");
    place(lblConcord1, 60, 1020, 1380, labelH);
    lblRizsa.add(20, frameConc);
    place(lblRizsa(20), 60, 1320, 660, labelH, "206/238");
    lblRizsa.add(26, frameConc);
    place(lblRizsa(26), 780, 1320, 660, labelH, "207/206");
    place(lblConcord2, 60, 1560, 1380, labelH);
    // Scale marks that nothing refers to.
    place(Label21, 1140, 240, 300, labelH, "94");
    place(Label24, 1140, 480, 300, labelH, "89");
    place(Label25, 1140, 720, 300, labelH, "84");
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Label21, &Label24, &Label25, &Line13, &Line14})
        c->Visible = false;

    place(lblNegativeTz, 1800, 1920, 3600, labelH, " Negative intercept, modify selection");
    lblNegativeTz.Visible = false;
    place(Label4, 5460, 1920, 2400, labelH, " Zero values at division ");
    Label4.Visible = false;
    place(chkLinReg, 60, 2460, 1680, 255, "Show Lin. Regr.");
    place(Grid_Out, 60, 2820, 8500, 2680);
}

// Selection helpers, the times of the bounds, slice counters, the outlier test and the copy and
// export buttons.
void frm2_UP::buildRightSide() {
    panel(pictRightSide, 15240, 0, 3840, 6840);
    place(cmdNewFile, 60, 60, 1800, buttonH, "Browse ...");
    lblRizsa.add(4, pictRightSide);
    place(lblRizsa(4), 60, 510, 1500, labelH, "Time slices:");
    place(lblMeasTot, 1620, 510, 900, labelH);
    lblRizsa.add(1, pictRightSide);
    place(lblRizsa(1), 60, 810, 1500, labelH, "Selected:");
    place(lblMeasSel, 1620, 810, 900, labelH);
    place(lblBLKshow, 60, 1110, 1500, labelH, "Blank:");
    place(lblBLKtolig, 1620, 1110, 900, labelH);
    place(lblReject, 60, 1410, 1500, labelH, "No. of outlier:");
    place(lblOM, 1620, 1410, 900, labelH);

    panel(pictTime, 60, 1740, 3720, 900);
    lblRizsa.add(9, pictTime);
    place(lblRizsa(9), 0, 30, 1560, labelH, "Selection (second):");
    place(lblSec1, 1620, 30, 900, labelH);
    lblRizsa.add(27, pictTime);
    place(lblRizsa(27), 2550, 30, 180, labelH, "-");
    place(lblSec2, 2760, 30, 900, labelH);
    lblRizsa.add(10, pictTime);
    place(lblRizsa(10), 0, 330, 1560, labelH, "Blank (second):");
    place(lblSecBL1, 1620, 330, 900, labelH);
    lblRizsa.add(31, pictTime);
    place(lblRizsa(31), 2550, 330, 180, labelH, "-");
    place(lblSecBL2, 2760, 330, 900, labelH);
    lblRizsa.add(19, pictTime);
    place(lblRizsa(19), 0, 630, 1560, labelH, "Signal ON:");
    place(lblSecON, 1620, 630, 900, labelH);

    place(Frame4, 60, 2820, 3720, 1440, "Outliers");
    place(Label22, 120, 270, 1320, labelH, "Test based on:");
    forms::Shape* marks[] = {&Shape1, &Shape2, &Shape3, &Shape4, &Shape5};
    for (int i = 0; i < 5; ++i) {
        place(*marks[i], 1500 + i * 300.0f, 300, 180, 180);
        marks[i]->FillStyle = 0;
        marks[i]->FillColor = forms::QBColor(12);
    }
    place(lblOLtest, 120, 630, 1020, labelH, "If  s.d. > ");
    place(txtSD, 1200, 600, 600, 285);
    place(cmdReject, 120, 960, 3480, buttonH, "Reject outliers");

    place(cmdCopySel, 60, 4320, 3720, buttonH, "Copy selected time slices");
    place(WaszPrompt, 60, 4740, 300, buttonH, "!");
    place(chkPrePrompt, 420, 4770, 1800, 300, "Apply prompt");
    place(cmdPre_DefSel, 60, 5160, 3720, buttonH, "Apply pre-defined selection");
    place(cmdCopyHead, 60, 5580, 3720, buttonH, "Copy results with head");
    place(cmdCopy, 60, 6000, 3720, buttonH, "Copy results");
    place(cmdApp, 60, 6420, 3720, buttonH, "Append SUMMARY file");
}

// The panels of sequential processing, hidden until a master file is opened.
void frm2_UP::buildSequencePanels() {
    panel(pictSeq, 15300, 6900, 3735, 6270);
    pictSeq.Visible = false;
    place(lblMiKeszul, 60, 60, 3615, 480, "Sequential processing of standard files");
    lblMiKeszul.Alignment = forms::vbCenter;
    lblMiKeszul.WordWrap = true;
    lblMiKeszul.FontBold = true;
    struct Counter {
        forms::Label& caption;
        const char* text;
        forms::Label& value;
    };
    const Counter counters[] = {{Label1, "All file:", lblAllFile},
                                {Label18, "Standard files:", lblStdFiNum},
                                {Label19, "Sample files:", lblSamFiNum},
                                {Label10, "No. of actual file:", lblPos}};
    float top = 570;
    for (const Counter& c : counters) {
        place(c.caption, 60, top, 1620, labelH, c.text);
        place(c.value, 1740, top, 1935, labelH);
        top += 270;
    }
    place(cmdOpenPrev, 60, 1710, 1785, buttonH, "<-- Open previous");
    place(cmdOpenNext, 1890, 1710, 1785, buttonH, "Open next -->");
    const char* saves[] = {"Save and open previous", "Save and open next", "Save in a new line"};
    for (int i = 0; i <= 2; ++i)
        place(cmdTarolEs(i), 60, 2130 + i * 420.0f, 3615, buttonH, saves[i]);
    place(cmdUseless, 60, 3390, 3615, buttonH, "Useless data, reject it and next");
    place(cmdOpenSeq, 60, 3810, 1785, buttonH, "Open data file");
    place(cmdCopyMas, 1890, 3810, 1785, buttonH, "Copy");
    place(cmdPlot, 60, 4230, 1785, buttonH, "Correction plot");
    place(cmdShowTab, 1890, 4230, 1785, buttonH, "Table");

    panel(pictCommentNewLine, 60, 4650, 3615, 1500);
    pictCommentNewLine.Visible = false;
    lblRizsa.add(32, pictCommentNewLine);
    place(lblRizsa(32), 60, 60, 3480, labelH, "Comment to the selected interval");
    place(txtRemark, 60, 330, 3480, 285);
    place(comboSuggestions, 60, 660, 3480, 315);
    place(cmdOK, 60, 1050, 1000, buttonH, "OK");
    place(cmdSaveRemark, 1140, 1050, 2400, buttonH, "Save remark");

    panel(pictButtonField, 0, 11160, 3840, 1680);
    forms::CommandButton* bulk[] = {&cmdSave, &cmdProcStd, &cmdRemark, &cmdProcSamp};
    const char* bulkCaptions[] = {"Duplicate master file", "Process all standards",
                                  "Add remark to this data", "Process all samples"};
    for (int i = 0; i < 4; ++i) {
        place(*bulk[i], 60, 60 + i * 390.0f, 3720, buttonH, bulkCaptions[i]);
        bulk[i]->Visible = false;
    }
    place(lblCoP7, 60, 12900, 3780, labelH);
    place(lblCoP6, 60, 13170, 3780, labelH, "Comm. 206Pb: 100%");
    lblCoP6.Visible = false;

    panel(pictInterpolation, 15240, 13230, 3840, 1320);
    pictInterpolation.Visible = false;
    place(Label3, 60, 30, 3720, 840,
          "All standard measurement have been processed, now you can perform the fractionation- "
          "and drift correction of the standard measurements");
    Label3.WordWrap = true;
    place(cmdInterpolation, 60, 900, 3720, buttonH, "Start correction");

    place(pictFormer, 3960, 13440, 300, 150);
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

// NOT_BUILT_YET: the sequence status strip (a box per row of the master record, coloured by its
// state) is not drawn.
void frm2_UP::Status_Bar() {}

}  // namespace zelkor
