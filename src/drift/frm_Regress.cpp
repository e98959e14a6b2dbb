/*
 * Plots one chosen quantity of the sequence against the master row number. The constructor lays
 * out the plot frame, the picture and the fifteen plot options, and routes option clicks to
 * optPlot_Click. Form_Load and each click store the choice in s.plotWhat and call showQuantity,
 * which takes the frame colour and labels from A_1_What_to_plot and then redraws the points.
 */
#include "drift/frm_Regress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drift/DriftQuantities.h"

namespace zelkor {

namespace {

// Indexed like optPlot 0..14; the clicked index becomes s.plotWhat.
const char* const plotCaptions[] = {"206/238",   "207/235",   "207/206",       "208/232",
                                    "204 blank", "206 blank", "207 blank",     "208 blank",
                                    "232 blank", "238 blank", "Hg blank",      "Hg/204",
                                    "Hg",        "Hg signal", "Analyte signal"};

}  // namespace

frm_Regress::frm_Regress(Program& p) : Form(p, "frm_Regress"), prog(p), s(p.s) {
    Caption = "Drift and fractionation correction";
    Width = 15000;
    Height = 9000;
    frmPlot.Left = 120;
    frmPlot.Top = 120;
    frmPlot.Width = 11400;
    frmPlot.Height = 8200;
    pictDrift.Left = 240;
    pictDrift.Top = 240;
    pictDrift.Width = 11160;
    pictDrift.Height = 7700;
    lblQuantity.Left = 11700;
    lblQuantity.Top = 120;
    lblQuantity.Width = 3000;
    lblQuantity.Height = 300;
    for (int i = 0; i <= 14; ++i) {
        auto& o = optPlot[i];
        o.Caption = plotCaptions[i];
        o.Left = 11700;
        o.Top = 480 + i * 300;
        o.Width = 3000;
        o.Height = 285;
    }
    optPlot.onClick = [this](int i) { optPlot_Click(i); };
}

void frm_Regress::Form_Load() {
    // Clamping keeps a stored plotWhat outside 0..14 from selecting a missing option.
    optPlot[std::clamp(s.plotWhat, 0, 14)].Value = true;
    showQuantity();
}

void frm_Regress::optPlot_Click(int index) {
    s.plotWhat = index;
    showQuantity();
}

void frm_Regress::showQuantity() {
    const drift::QuantityLook look = drift::A_1_What_to_plot(s, prog.platform);
    frmPlot.BackColor = look.frameColour;
    lblQuantity.Caption = look.quantityLabel;
    // Only options 12 and 13 take a caption from the quantity's look.
    if (look.hgOption >= 12 && look.hgOption <= 13) optPlot[look.hgOption].Caption = look.hgCaption;
    drawDrift();
}

void frm_Regress::drawDrift() {
    pictDrift.Cls();
    const int n = s.nData;
    double lo = 0, hi = 0;
    bool any = false;
    for (int i = 1; i <= n; ++i) {
        if (!s.yData(i).isNumber()) continue;
        const double y = s.yData(i).number();
        lo = any ? std::min(lo, y) : y;
        hi = any ? std::max(hi, y) : y;
        any = true;
    }
    // Without any numeric yData the picture stays cleared.
    if (!any) return;
    // E.g. lo 2, hi 4 gives pad 0.2, an axis from 1.8 to 4.2; a flat series at 5 gives pad 0.5; a
    // flat series at 0 gives 1e-9.
    const double pad = hi > lo ? (hi - lo) * 0.1 : std::max(1e-9, std::abs(hi) * 0.1);
    // Top-left y is the larger value, so values rise upward; x runs 0..n+1, leaving a margin
    // beyond rows 1..n.
    pictDrift.Scale(0, hi + pad, n + 1, lo - pad);
    const double r = (n + 1) / 300.0;
    for (int i = 1; i <= n; ++i) {
        if (!s.yData(i).isNumber()) continue;
        const bool rejected = s.driftRejFlag(i) != 0;
        pictDrift.Circle(i, s.yData(i).number(), r,
                         rejected ? forms::RGB(192, 192, 192) : forms::RGB(0, 0, 255));
    }
}

void Program::showDriftWindow() {
    form<frm_Regress>().Show();
}

}  // namespace zelkor
