#include <cmath>

#include "core/Numerics.h"
#include "core/SliceAxis.h"
#include "plots/PlotGeometry.h"
#include "runtime/Checked.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"
#include "timeselect/frm2_UP.h"

namespace zelkor {

using forms::QBColor;

namespace {

// Display positions in the order their curves are drawn: the mercury reference first, the lead
// and uranium isotopes over it, the user's analytes last.
constexpr int drawOrder[] = {8, 7, 6, 5, 4, 3, 2, 1, 9, 10, 11, 12, 13, 14, 15};

}  // namespace

void frm2_UP::C_draw_UP() {
    try {
        lblBeam_St.Visible = false;
        if (plots::number(s.nSigSlices) > 0) lblMeasSel.Caption = " " + s.nSigSlices.toText() + " ";

        const double W = pict1.Width, H = pict1.Height;
        if (s.dataReadFlag == 0) {
            pict1.Cls();
            pict1.DrawWidth = 1;
            const forms::Color outside = plots::settingColor(s.col_YE);
            pict1.Box(0, 0, s.sigStartX, H, outside, true);
            pict1.Line(s.sigStartX, 0, s.sigStartX, H, QBColor(6));
            if (s.sigEndX > 0) {
                pict1.Box(s.sigEndX, 0, W, H, outside, true);
                pict1.Line(s.sigEndX, 0, s.sigEndX, H, QBColor(6));
            }
            if (s.newFileOpened == 1) {
                if (s.blkStartX > 0 && s.blkEndX > 0)
                    pict1.Box(s.blkStartX, 0, s.blkEndX, H, plots::settingColor(s.col_BL), true);
                pict1.Line(s.blkStartX, 0, s.blkStartX, H, QBColor(3));
                if (s.blkEndX > 0) pict1.Line(s.blkEndX, 0, s.blkEndX, H, QBColor(3));
            }
        }

        // The data column of each displayed position, 0 for a position not drawn.
        const int fixedColumns[] = {0,          s.idxU238,  s.idxU235,  s.idxTh232, s.idxPb208,
                                    s.idxPb207, s.idxPb206, s.idxPb204, s.idxHgRef};
        int column[16] = {};
        for (int k = 1; k <= 15; ++k) {
            const int c = k <= 8 ? fixedColumns[k] : s.dispIso(k);
            if (chkI(k).Value == 1 && c > 0) column[k] = c;
        }

        const long n = s.nSlices;
        s.yMaxPlot = 1;
        for (int k = 1; k <= 15; ++k)
            if (column[k])
                for (long i = 1; i <= n; ++i)
                    if (s.rawSignal(i, column[k]) > s.yMaxPlot)
                        s.yMaxPlot = s.rawSignal(i, column[k]);
        if (s.yMaxCps > 0) s.yMaxPlot = s.yMaxCps;
        s.yMaxCps = 0;

        const bool linear = optLi.Value;
        if (linear) {
            const NiceScale nice = Nice_Scale(s.yMaxPlot);
            s.gridMantissa = nice.mant;
            s.yMaxPlot = nice.max;
            // One grid line per whole step of the rounded maximum's decade; k x step, so that
            // the lines do not drift.
            for (int i = 1; i <= s.gridMantissa; ++i) {
                const double y = H - 13 - checked::div(0.9 * H * i, s.gridMantissa);
                pict1.Line(0, y, W, y, QBColor(7));
            }
        }

        // The height of a count rate; a scale top of 0 (a linear maximum Nice_Scale could not
        // round) or a logarithmic top of 1 fails here, at the first segment that needs it.
        const double logTop = linear ? 0 : std::log10(s.yMaxPlot);
        auto height = [&](double v) {
            if (linear) return H - checked::div(H * v, s.yMaxPlot / 0.9);
            return plots::logHeight(v, H, logTop);
        };
        double previous[16] = {};
        for (long i = 2; i <= n; ++i) {
            const double x0 = sliceToX(i - 1, n, W), x1 = sliceToX(i, n, W);
            for (int k : drawOrder) {
                if (!column[k]) continue;
                if (k >= 9 && !linear && s.yMaxPlot == 1) continue;
                if (i == 2) previous[k] = height(s.rawSignal(1, column[k]));
                const double y = height(s.rawSignal(i, column[k]));
                pict1.Line(plots::toSingle(x0), plots::toSingle(previous[k]), plots::toSingle(x1),
                           plots::toSingle(y), lblQUOXiso(k).ForeColor());
                previous[k] = y;
            }
        }

        // The decade ticks of the logarithmic scale stand on the window beside the plot.
        surface.Cls();
        forms::Label* decades[] = {&lbl10, &lbl100, &lbl1000, &lbl10k, &lbl100k, &lbl1m, &lbl10m};
        for (forms::Label* l : decades) l->Visible = false;
        if (linear) {
            lblMaxCps.Visible = true;
            lblMaxCps.Caption = vb::Format(s.yMaxPlot, "0");
            const double m = s.gridMantissa;
            if (m == 1 || m == 2 || m == 4 || m == 6 || m == 8 || m == 10) {
                lblMaxCps2.Visible = true;
                lblMaxCps2.Caption = vb::Format(s.yMaxPlot / 2, "0");
                lblMaxCps2.Top = static_cast<float>(pict1.Top - 100 + 0.55 * H);
            } else {
                lblMaxCps2.Visible = false;
            }
        } else {
            lblMaxCps.Visible = false;
            const int decadesShown = plots::decadeCount(s.yMaxPlot);
            for (int i = 1; i <= decadesShown; ++i) {
                const double y = pict1.Top + H - checked::div(0.9 * H * i, logTop);
                surface.Line(pict1.Left - 80, y, pict1.Left + W + 300, y);
                if (i <= 7) {
                    decades[i - 1]->Visible = true;
                    decades[i - 1]->Top = static_cast<float>(y - 100);
                }
            }
        }
    } catch (const RunTimeError&) {
        warn(
            "Error occurred while drawing the cps curves. Probably there are too much extreme "
            "numbers in the selected blank; try to select another range, please.");
    }
}

}  // namespace zelkor
