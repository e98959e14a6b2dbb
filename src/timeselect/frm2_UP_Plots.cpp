// The window's three plots: each hands its own picture boxes, labels and choices to the drawing in
// plots/.

#include "plots/Plots.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

void frm2_UP::C_draw_UP() {
    plots::drawCountRates(
        s, prog.platform,
        {pict1, surface, chkI, lblQUOXiso, optLi, lblBeam_St, lblMeasSel, lblMaxCps, lblMaxCps2,
         lbl10, lbl100, lbl1000, lbl10k, lbl100k, lbl1m, lbl10m});
}

void frm2_UP::C_draw_UPratio() {
    plots::drawRatios(s, prog.platform,
                      {pict2, pict1, chkRatio, chkLinReg, lblFusion, lblIIS(0), cmdReject,
                       lblReject, lblOM, lblBeam_St, lblSecON});
}

void frm2_UP::C_draw_XY() {
    plots::drawConcordia(s, {pict3, lblRizsa(12), lblRizsa(13), lblXY, lblMidAge, lblFusion});
}

}  // namespace zelkor::timeselect
