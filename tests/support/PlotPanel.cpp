#include "support/PlotPanel.h"

#include "forms/Color.h"

namespace zelkor::test {

PlotPanel::PlotPanel(forms::WindowManager& wm) : Form(wm, "PlotPanel") {
    const float plotWidth = 13245, plotHeight = 2875;
    pict1.Move(3120, 960, plotWidth, plotHeight);
    pict2.Move(3120, 960 + plotHeight + 375, plotWidth, plotHeight);
    pict3.Move(45, 390, 2160, 2160);
    for (forms::PictureBox* p : {&pict1, &pict2, &pict3}) p->BackColor = forms::vbWhite;
    lblIIS.add(0, pict1);
    lblRizsa.add(12, pict3);
    lblRizsa.add(13, pict3);
    lblFusion.Caption = "1";
    // A curve colour of its own for each position, none of them a colour the plots draw their
    // grid, shading or markers in.
    for (int pos = 1; pos <= 15; ++pos) lblQUOXiso(pos).ForeColor = forms::RGB(8 * pos, 64, 160);
}

plots::CountRateControls PlotPanel::countRates() {
    return {pict1,      surface, chkI,   lblQUOXiso, optLi,  lblBeam_St, lblMeasSel, lblMaxCps,
            lblMaxCps2, lbl10,   lbl100, lbl1000,    lbl10k, lbl100k,    lbl1m,      lbl10m};
}

plots::RatioControls PlotPanel::ratios() {
    return {pict2,     pict1,     chkRatio, chkLinReg,  lblFusion, lblIIS(0),
            cmdReject, lblReject, lblOM,    lblBeam_St, lblSecON};
}

plots::ConcordiaControls PlotPanel::concordia() {
    return {pict3, lblRizsa(12), lblRizsa(13), lblXY, lblMidAge, lblFusion};
}

}  // namespace zelkor::test
