// The time-selection window's initialisation: every control set from the shared state by
// processing mode, sequence phase and row kind, then the reduction.

#include <algorithm>
#include <cmath>
#include <string>

#include "core/MasterColumns.h"
#include "files/MasterFile.h"
#include "runtime/VbText.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

using files::sequenceRowOpen;

namespace {

// A setting as a whole number within [lo, hi]. Default files written by hand or by older versions
// may hold anything; a value outside its range selects the nearest entry instead of stopping the
// initialisation.
int settingIn(const Value& v, int lo, int hi) {
    double x = v.isText() ? vb::Val(v.text()) : v.isBlank() ? 0.0 : v.toDouble();
    if (!std::isfinite(x)) x = lo;
    return std::clamp(static_cast<int>(std::lround(x)), lo, hi);
}

// Fills a list with `items` and selects entry `index` (the nearest existing one).
void fillList(forms::ComboBox& list, std::initializer_list<const char*> items, int index) {
    list.Clear();
    for (const char* item : items) list.AddItem(item);
    list.ListIndex = std::clamp(index, 0, list.ListCount() - 1);
}

}  // namespace

void frm2_UP::A_0_Joreggelt() {
    const PanelLockHold hold(*this);
    // The panels of an analysis come back; what follows decides on each of them.
    for (forms::Control* c : panelsOfNoAnalysis) c->Visible = true;
    panelsOfNoAnalysis.clear();
    initialised = true;
    const bool sequential = s.seqMode.isTrue();
    const bool laser = s.edition != 4;
    const int row = s.curRow;
    const std::string rowType = s.mstMatrix(mst::rowType, row).toText();

    // Names of the data file and the default file.
    lblmicsoda.Caption = "  " + s.dataFileName + "  ";
    lblDefa.Caption = "  " + s.defaultFileName + "  ";
    if (!laser) {
        lblStatus.Visible = true;
        lblStatus.Caption = "  " + s.mstMatrix(mst::remark, row).toText() + "  ";
    }
    // Individual processing has no sequence to open a row of, nor a master record to save.
    if (s.seqMode.isFalse()) {
        mnuFile1(4).Enabled = false;
        mnuFile1(2).Enabled = false;
    }

    // Results of the previous analysis.
    for (int p = 1; p <= 15; ++p) {
        lblAver(p).Caption = "";
        lblLoD(p).Caption = "";
    }
    for (int k = 1; k <= 5; ++k) {
        lblMean(k).Caption = "";
        lblMedi(k).Caption = "";
        lblTz(k).Caption = "";
        s.tableMeanText(k) = "";
        s.tableSkewText(k) = "";
        s.tableEPEText(k) = "";
    }
    for (forms::Label* l : {&lblSecBL1, &lblSecBL2, &lblSecON, &lblSec1, &lblSec2, &lblMeasTot,
                            &lblMeasSel, &lblBLKtolig, &lblOM})
        l->Caption = "";
    pict2.Cls();
    pict3.Cls();

    // Colours of the blank and signal intervals.
    const forms::Color blank = s.col_BL.isBlank() ? forms::buttonFace : s.col_BL.toLong();
    const forms::Color signal = s.col_YE.isBlank() ? forms::buttonFace : s.col_YE.toLong();
    for (forms::Label* l : {&lblLowBL, &lblUppBL, &lblSecBL1, &lblSecBL2, &lblBLKtolig})
        l->BackColor = blank;
    for (forms::Label* l : {&lblLow, &lblUpp, &lblSec1, &lblSec2, &lblMeasSel})
        l->BackColor = signal;

    // The outputs wait for a complete reduction.
    for (forms::CommandButton* b : {&cmdReject, &cmdCopySel, &cmdCopyHead, &cmdCopy, &cmdApp})
        b->Enabled = false;
    lblXYcorr.Visible = false;
    if (s.setRefine.equals(0)) FrameBzzz.Visible = false;

    // The analyte panel: the eight fixed isotopes, then the further analytes of this file.
    int highest = 0;
    for (int p = 9; p <= 15; ++p) {
        lblQUOXiso(p).Visible = false;
        chkI(p).Visible = false;
        if (s.dispIso(p) > 0) {
            lblQUOXiso(p).Visible = true;
            chkI(p).Visible = true;
            lblQUOXiso(p).Caption = s.dispIsoName(p);
            highest = p;
        }
    }
    picUP_elems.Move(240, 0, picUP_elems.Width, analytePanelHeight(highest));
    picUP_elems.Visible = true;

    VScroll2.Visible = true;
    lblFusion.Visible = true;
    lblRizsa(6).Visible = true;
    pict3.Visible = true;
    pict2.Visible = true;
    if (s.newFileOpened != 1) {
        lblBLKshow.Visible = false;
        lblBLKtolig.Visible = false;
    }

    // Scale labels of the count-rate plot.
    lblMaxCps.Left = pict1.Left - lblMaxCps.Width - 100;
    lblMaxCps.Top = pict1.Top + pict1.Height / 10 - 100;
    lblMaxCps2.Left = pict1.Left - lblMaxCps2.Width - 100;
    if (!s.linScale) lblMaxCps2.Visible = false;
    lblMeasTot.Caption = vb::generalNumber(s.nSlices);

    // Concordia: without 235U only the Tera-Wasserburg form can be drawn.
    optConcord(0).Enabled = true;
    if (s.idxU235 == 0) {
        optConcord(1).Value = true;
        s.setConcordia = 1;
        optConcord(0).Enabled = false;
    }
    optConcord(settingIn(s.setConcordia, 0, 1)).Value = true;

    if (!s.sigStart.isBlank() && !s.sigEnd.isBlank() && !s.blkStart.isBlank() &&
        !s.blkEnd.isBlank()) {
        cmdZizeges.Visible = true;
        pict1.ToolTipText = "";
        pict2.ToolTipText = "";
    }
    lblIIS(2).Visible = true;
    lblIIS(2).Caption = "Isotope ratios";
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&lblXY, &chkLinReg, &chkHgCorr, &chkCommLead})
        c->Visible = true;

    // The mercury isotope of the 204Hg correction; without it or without 204Pb neither correction
    // can be made.
    if (s.Method.equals(1)) {
        lblQUOXiso(8).Caption =
            s.massHgRef >= 198 && s.massHgRef <= 202 ? std::to_string(s.massHgRef) + "Hg" : "Hg";
        if (s.idxPb204 == 0 || s.massHgRef == 0) {
            chkHgCorr.Enabled = false;
            chkCommLead.Enabled = false;
        }
    }

    // Boxes, scales and lists from the settings.
    chkPrePrompt.Value = settingIn(s.setPrePrompt, 0, 1);
    if (s.setLinear.equals(1))
        optLi.Value = true;
    else
        optLo.Value = true;
    if (s.setLinearRatios.equals(1)) optLiR.Value = true;
    if (s.setLinearRatios.equals(0)) optLoR.Value = true;
    comboFusion.Clear();
    for (const char* n : {"1", "2", "3", "4", "5"}) comboFusion.AddItem(n);
    comboFusion.ListIndex = settingIn(s.setFusion, 1, 5) - 1;
    txtZizzRange.Text = s.setZizzRange.toText();
    fillList(comboBzz, {"%", "data"}, settingIn(s.setZizzType, 0, 1));
    // The scatter of the refinement is chosen by its meaning: 0 Wetherill, 1 Tera-Wasserburg.
    // Without 235U only the second is offered, whatever the setting says.
    if (s.idxU235 == 0)
        fillList(Combo7, {"Tera-Wasserburg"}, 0);
    else
        fillList(Combo7, {"Wetherill", "Tera-Wasserburg"}, settingIn(s.setBzzPlot, 0, 1));
    fillList(Combo8, {"RMS", "Skewness"}, settingIn(s.setBzzMethod, 0, 1));
    chkBzzPrompt.Value = settingIn(s.setBzz_Prompt, 0, 1);

    // Uranium isotopes: a calculated one is marked and has no detection limit of its own.
    lbl238C.Visible = false;
    lbl235C.Visible = false;
    for (int p : {1, 2}) {
        lblQUOXiso(p).FontBold = true;
        lblQUOXiso(p).FontItalic = false;
        lblAver(p).FontBold = true;
        lblAver(p).FontItalic = false;
        lblLoD(p).Visible = true;
    }
    lblQUOXiso(1).Caption = "U238";
    lblQUOXiso(2).Caption = "U235";
    const int calculated = s.set235_Calc.equals(1) ? 2 : s.set235_Calc.equals(2) ? 1 : 0;
    if (calculated != 0) {
        (calculated == 2 ? lbl235C : lbl238C).Visible = true;
        lblQUOXiso(calculated).Caption = calculated == 2 ? "U235 #" : "U238 #";
        lblQUOXiso(calculated).FontItalic = true;
        lblQUOXiso(calculated).FontBold = false;
        lblAver(calculated).FontItalic = true;
        lblAver(calculated).FontBold = false;
        lblLoD(calculated).Visible = false;
    }

    // The outlier test.
    if (s.setOL_method.equals(0)) {
        lblOLtest.Caption = "If  s.d. > ";
        lblOLtest.Left = 120;
        txtSD.Visible = true;
        txtSD.Text = s.setOL_SD.toText();
    } else if (s.setOL_method.equals(1)) {
        lblOLtest.Caption = "Iterative test";
        lblOLtest.Left = 300;
        txtSD.Visible = false;
    }
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Frame4, &lblReject, &lblAv, &lblT_z})
        c->Visible = true;
    struct Tested {
        forms::Shape& mark;
        const Value& test;
        bool present;
        const Value& shown;
    };
    const Tested tested[] = {{Shape1, s.setOL_68, true, s.set_68},
                             {Shape2, s.setOL_75, s.idxU235 != 0, s.set_75},
                             {Shape3, s.setOL_082, s.idxTh232 != 0, s.set_082},
                             {Shape4, s.setOL_382, s.idxTh232 != 0, s.set_382},
                             {Shape5, s.setOL_76, true, s.set_76}};
    for (int k = 1; k <= 5; ++k) {
        const Tested& t = tested[k - 1];
        t.mark.Visible = t.test.equals(1) && t.present;
        chkRatio(k).Value = settingIn(t.shown, 0, 1);
    }
    if (!laser) {
        const char* ratios[] = {"233U/238U", "Sm/235U", "230Th/232Th", "238U/232Th", "Sm/233U"};
        for (int k = 1; k <= 5; ++k) chkRatio(k).Caption = ratios[k - 1];
        const char* analytes[] = {"Th230", "Sm", "U233", "Ca", "Zr"};
        for (int p = 4; p <= 8; ++p) lblQUOXiso(p).Caption = analytes[p - 4];
        lblIIS(2).Caption = "M1/M2";
    }

    lblRejected.Visible = false;
    lblFusion2.Visible = true;
    comboFusion.Visible = true;
    cmdRecalc.Visible = true;

    if (sequential) {
        showSequenceControls(rowType);
        applySequenceLocks();
    }
    if (s.Method.equals(3)) showSolutionMode();

    VScroll2.Min = 4;
    VScroll2.Max = 1;
    lblFusion2.Visible = true;
    comboFusion.Visible = true;
    cmdRecalc.Visible = true;
    if (sequential) {
        applySequenceLocks();
        cmdOpen.Visible = true;
    }
    chkLinReg.Value = settingIn(s.setLinReg, 0, 1);

    A__ACTION_director();
}

// The solution mode measures uranium and thorium isotopes alone: its analyte labels are its own,
// it has no 207Pb ratios, no concordia and no mercury or common-lead correction, and all fifteen
// analyte positions are laid out.
void frm2_UP::showSolutionMode() {
    for (int p = 1; p <= 15; ++p) lblQUOXiso(p).Caption = s.quoxIsoName(p);
    chkRatio(1).Caption = "U233/U238";
    chkRatio(3).Caption = "Th230/Th232";
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &chkRatio(2), &chkRatio(5), &lblMean(2), &lblMean(5), &lblTz(2), &lblTz(5), &pict3,
             &lblFusion, &VScroll2, &lblRizsa(6), &lblXY, &Frame2})
        c->Visible = false;
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&chkHgCorr, &chkCommLead, &cmdCopySel})
        c->Enabled = false;
    FrameBzzz.Top = 5400;
    picUP_elems.Height = 3855;
}

float frm2_UP::analytePanelHeight(int highestPosition) {
    return highestPosition == 0 ? 2175.0f : 2175.0f + 240.0f * (highestPosition - 8);
}

// The sequence panel by phase and kind of the current row, the title and the counters.
void frm2_UP::showSequenceControls(const std::string& rowType) {
    const bool laser = s.edition != 4;
    const int row = s.curRow;
    const bool primary = rowType == "STD";
    forms::Control* moving[] = {&cmdTarolEs(0), &cmdTarolEs(1), &cmdTarolEs(2),
                                &cmdOpenNext,   &cmdOpenPrev,   &cmdUseless};

    if (s.mstMatrix(mst::remark, row).equals(std::string("rejected"))) lblRejected.Visible = true;
    cmdCopySel.Visible = false;
    if ((s.mstPhase == 1 || s.mstPhase == 2) && !primary)
        for (forms::Control* c : moving) c->Enabled = false;
    if (s.mstPhase == 3) {
        lblXYcorr.Visible = true;
        if (laser) {
            if (primary)
                for (forms::Control* c : moving) c->Enabled = false;
            if (s.setConc.equals(1)) frameConc.Visible = true;
            placeDiscordanceFrame();
        }
        for (forms::PictureBox* bar :
             {&pictErrBar1, &pictErrBar2, &pictErrBar3, &pictErrBar5, &PictErrBar1black,
              &PictErrBar2black, &PictErrBar3black, &PictErrBar5black})
            bar->Visible = true;
    }
    showSequenceRecord();
}

void frm2_UP::showSequenceRecord() {
    const bool laser = s.edition != 4;
    showSequencePhase();
    // The bulk run of the phase's kind: the window may have shown a master of another phase.
    cmdProcStd.Enabled = s.mstPhase != 3;
    cmdProcSamp.Enabled = s.mstPhase == 3;
    if (s.mstPhase == 3 && laser) cmdPlot.Enabled = true;
    Caption = "Zelkor v." + s.progVersion + "  ---  Master file:  " + s.mstName;
    lblAllFile.Caption = vb::generalNumber(s.nFiles);
    lblPos.Caption = vb::generalNumber(s.curRow);
    if (!s.mstMatrix(mst::mr68, s.curRow).isBlank())
        lblPos.Caption = lblPos.Caption() + " (processed)";
    lblStdFiNum.Caption = standardsCountText();
    if (s.mstPhase == 2 && laser) pictInterpolation.Visible = true;
    lblSamFiNum.Caption = samplesCountText();
    pictStatus.Visible = true;
    cmdWaszSzinek.Visible = true;
    mnuExport1.Visible = true;
}

void frm2_UP::showRecordWithoutAnalysis() {
    const PanelLockHold hold(*this);
    showSequenceRecord();
    applySequenceLocks();
    cmdOpen.Visible = true;
    lblDefa.Caption = "  " + s.defaultFileName + "  ";
}

void frm2_UP::placeDiscordanceFrame() {
    constexpr float gap = 60, gridWidth = 8500;
    const float buttons = pictButtonField.Left - pictResults.Left - gap;
    frameConc.Left =
        std::min(Grid_Out.Left + gridWidth + gap, buttons - static_cast<float>(frameConc.Width));
    Grid_Out.Width =
        frameConc.Visible ? std::min(gridWidth, frameConc.Left - gap - Grid_Out.Left) : gridWidth;
}

// What sequential processing takes away from individual processing and adds to it.
void frm2_UP::applySequenceLocks() {
    cmdNewFile.Visible = false;
    cmdApp.Visible = false;
    lblFusion2.Enabled = false;
    comboFusion.Enabled = false;
    comboFusion.BackColor = forms::buttonFace;
    cmdRecalc.Visible = false;
    pictSeq.Visible = true;
    pictSeq.Width = 3735;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &cmdOpen, &cmdProcStd, &cmdProcSamp, &cmdRemark, &cmdSave})
        c->Visible = true;
    mnuFile1(2).Enabled = sequenceRowOpen(s, s, s);
}

}  // namespace zelkor::timeselect
