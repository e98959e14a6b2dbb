#include "timeselect/frm2_UP.h"

namespace zelkor {

frm2_UP::frm2_UP(Program& p) : Form(p, "frm2_UP"), prog(p), s(p.s) {
    Caption = "Zelkor  -  Step 2: Time Selection";
    Move(0, 0, 15360, 11520);

    pict1.Move(3000, 600, 9000, 3600);
    pict2.Move(3000, 4800, 9000, 3000);
    pict3.Move(120, 4800, 2760, 2760);
    lblBeam_St.Caption = "Signal ON";
    lblBeam_St.ToolTipText = "Click it for manual replace of signal start.";
    lblBeam_St.Move(60, 60, 900, 255);
    lblOM.Move(60, 60, 1200, 255);

    // Interval bounds, just under the count-rate plot.
    lblLowBL.Move(3000, 4300, 500, 255);
    lblUppBL.Move(3600, 4300, 500, 255);
    lblLow.Move(4200, 4300, 500, 255);
    lblUpp.Move(4800, 4300, 500, 255);
    lblLowBL.Alignment = forms::vbRightJustify;
    lblLow.Alignment = forms::vbRightJustify;

    // The analyte panel: name, mean count rate and detection-limit factor per display position.
    for (int p = 1; p <= 15; ++p) {
        const float top = 600 + (p - 1) * 270.0f;
        lblQUOXiso(p).Move(120, top, 700, 255);
        lblAver(p).Move(840, top, 1200, 255);
        lblAver(p).Alignment = forms::vbRightJustify;
        lblLoD(p).Move(2100, top, 600, 255);
        lblLoD(p).Alignment = forms::vbRightJustify;
    }
    chkHgCorr.Caption = "Hg --> 204Pb correction";
    chkHgCorr.Move(120, 4800 + 2880, 2400, 255);
    chkCommLead.Caption = "204Pb based correction";
    chkCommLead.Move(120, 4800 + 3180, 2400, 255);
    lblHgCorrNegative.Caption = " Negative ";
    lblHgCorrNegative.Move(2520, 4800 + 2880, 800, 255);
    lblHgCorrNegative.Visible = false;
    lblPbCorrNegative.Caption = " Over corrected ";
    lblPbCorrNegative.Move(2520, 4800 + 3180, 1200, 255);
    lblPbCorrNegative.Visible = false;
    lblCoP7.Caption = "Comm. 6_7_8Pb:  99%   99%   99%";
    lblCoP7.Move(120, 4800 + 3480, 2800, 255);

    // Right-hand side: times of the bounds, the outlier test and the result buttons.
    pictTime.Move(12240, 600, 2900, 1300);
    lblSec1.Move(1300, 60, 700, 255);
    lblSec2.Move(2100, 60, 700, 255);
    lblSecBL1.Move(1300, 360, 700, 255);
    lblSecBL2.Move(2100, 360, 700, 255);
    lblBLKtolig.Move(1300, 660, 700, 255);
    cmdPre_DefSel.Caption = "Apply pre-defined selection";
    cmdPre_DefSel.Move(12240, 2000, 2900, 375);
    lblOLtest.Caption = "If  s.d. > ";
    lblOLtest.Move(12240, 2500, 1000, 255);
    txtSD.Move(13300, 2460, 600, 315);
    cmdReject.Caption = "Reject outliers";
    cmdReject.Move(12240, 2900, 2900, 375);
    cmdCopySel.Caption = "Copy selected time slices";
    cmdCopySel.Move(12240, 3300, 2900, 375);
    cmdCopyHead.Caption = "Copy results with head";
    cmdCopyHead.Move(12240, 3700, 2900, 375);
    cmdCopy.Caption = "Copy results";
    cmdCopy.Move(12240, 4100, 2900, 375);
    cmdApp.Caption = "Append SUMMARY file";
    cmdApp.Move(12240, 4500, 2900, 375);

    // Sequence buttons.
    const char* saveCaptions[] = {"Save and open previous", "Save and open next",
                                  "Save in a new line"};
    for (int i = 0; i <= 2; ++i) {
        cmdTarolEs(i).Caption = saveCaptions[i];
        cmdTarolEs(i).Move(12240, 5000 + i * 400.0f, 2900, 375);
    }
    cmdCopyMas.Caption = "Copy";
    cmdCopyMas.Move(12240, 6200, 1400, 375);
    cmdUseless.Caption = "Useless data, reject it and next";
    cmdUseless.Move(12240, 6600, 2900, 375);
    cmdOpenPrev.Caption = "<-- Open previous";
    cmdOpenPrev.Move(12240, 7000, 1400, 375);
    cmdOpenNext.Caption = "Open next -->";
    cmdOpenNext.Move(13740, 7000, 1400, 375);

    // Results under the ratio plot.
    pictResults.Move(3000, 7900, 12150, 3000);
    pictStatus.Move(120, 0, 11900, 200);
    for (int k = 1; k <= 5; ++k) {
        const float top = 300 + (k - 1) * 270.0f;
        lblMean(k).Move(120, top, 2000, 255);
        lblMedi(k).Move(2200, top, 2000, 255);
        lblTz(k).Move(4280, top, 2000, 255);
    }
    lblNegativeTz.Caption = " Negative intercept, modify selection";
    lblNegativeTz.Move(120, 1700, 3000, 255);
    lblNegativeTz.Visible = false;
    forms::PictureBox* bars[] = {&pictErrBar1, &pictErrBar2, &pictErrBar3, &pictErrBar5};
    forms::PictureBox* blackBars[] = {&PictErrBar1black, &PictErrBar2black, &PictErrBar3black,
                                      &PictErrBar5black};
    for (int b = 0; b < 4; ++b) {
        blackBars[b]->Move(6400, 300 + b * 270.0f, 2000, 200);
        bars[b]->Move(6400, 300 + b * 270.0f, 2000, 200);
    }
    lblER.Move(8600, 300, 800, 255);
    lblConcord1.Move(8600, 600, 800, 255);
    lblConcord2.Move(8600, 900, 800, 255);
    Grid_Out.Move(120, 2000, 8400, 950);
    lblRemark.Move(3000, 120, 9000, 255);
}

void frm2_UP::warn(const std::string& text) {
    prog.platform.msgBox(text, s.programTitle, platform::Icon::Exclamation);
}

// NOT_BUILT_YET: the sequence status strip (a box per row of the master record, coloured by its
// state) is not drawn.
void frm2_UP::Status_Bar() {}

}  // namespace zelkor
