#include <algorithm>
#include <cmath>

#include "core/Numerics.h"
#include "core/SliceAxis.h"
#include "plots/PlotGeometry.h"
#include "plots/Plots.h"
#include "runtime/Checked.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::plots {

using forms::QBColor;
using platform::Icon;

namespace {

// Display positions in the order their curves are drawn: the mercury reference first, the lead
// and uranium isotopes over it, the user's analytes last.
constexpr int drawOrder[] = {8, 7, 6, 5, 4, 3, 2, 1, 9, 10, 11, 12, 13, 14, 15};

}  // namespace

void drawCountRates(Store& s, platform::Platform& platform, const CountRateControls& c) {
    forms::PictureBox& pict1 = c.pict1;
    try {
        c.lblBeam_St.Visible = false;
        if (number(s.nSigSlices) > 0) c.lblMeasSel.Caption = " " + s.nSigSlices.toText() + " ";

        const double W = pict1.Width, H = pict1.Height;
        if (s.dataReadFlag == 0) {
            pict1.Cls();
            pict1.DrawWidth = 1;
            const forms::Color outside = settingColor(s.col_YE);
            pict1.Box(0, 0, s.sigStartX, H, outside, true);
            pict1.Line(s.sigStartX, 0, s.sigStartX, H, QBColor(6));
            if (s.sigEndX > 0) {
                pict1.Box(s.sigEndX, 0, W, H, outside, true);
                pict1.Line(s.sigEndX, 0, s.sigEndX, H, QBColor(6));
            }
            if (s.newFileOpened == 1) {
                if (s.blkStartX > 0 && s.blkEndX > 0)
                    pict1.Box(s.blkStartX, 0, s.blkEndX, H, settingColor(s.col_BL), true);
                pict1.Line(s.blkStartX, 0, s.blkStartX, H, QBColor(3));
                if (s.blkEndX > 0) pict1.Line(s.blkEndX, 0, s.blkEndX, H, QBColor(3));
            }
        }

        // The data column of each displayed position, 0 for a position not drawn.
        const int fixedColumns[] = {0,          s.idxU238,  s.idxU235,  s.idxTh232, s.idxPb208,
                                    s.idxPb207, s.idxPb206, s.idxPb204, s.idxHgRef};
        int column[16] = {};
        for (int k = 1; k <= 15; ++k) {
            const int col = k <= 8 ? fixedColumns[k] : s.dispIso(k);
            if (c.chkI(k).Value == 1 && col > 0) column[k] = col;
        }

        const long n = s.nSlices;
        const SliceCells slice(s.rawSignal);
        // The largest count rate drawn; a maximum is the same in any order, so the rows are read
        // one at a time.
        int shown[15] = {};
        int nShown = 0;
        for (int k = 1; k <= 15; ++k)
            if (column[k]) shown[nShown++] = column[k];
        double yMax = 1;
        for (long i = 1; i <= n; ++i) {
            const auto rates = slice.row(i);
            for (int d = 0; d < nShown; ++d) yMax = std::max(yMax, rates[shown[d]]);
        }
        s.yMaxPlot = yMax;
        if (s.yMaxCps > 0) s.yMaxPlot = s.yMaxCps;
        s.yMaxCps = 0;

        const bool linear = c.optLi.Value;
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
            return logHeight(v, H, logTop);
        };
        // The curves drawn, in drawing order, with their colours.
        int drawn[15] = {};
        forms::Color colour[16] = {};
        int nDrawn = 0;
        for (int k : drawOrder) {
            if (!column[k] || (k >= 9 && !linear && s.yMaxPlot == 1)) continue;
            drawn[nDrawn++] = k;
            colour[k] = c.lblQUOXiso(k).ForeColor();
        }
        double previous[16] = {};
        for (long i = 2; i <= n; ++i) {
            const double x0 = sliceToX(i - 1, n, W), x1 = sliceToX(i, n, W);
            const auto rates = slice.row(i);
            for (int d = 0; d < nDrawn; ++d) {
                const int k = drawn[d];
                if (i == 2) previous[k] = height(slice.row(1)[column[k]]);
                const double y = height(rates[column[k]]);
                pict1.Line(toSingle(x0), toSingle(previous[k]), toSingle(x1), toSingle(y),
                           colour[k]);
                previous[k] = y;
            }
        }

        // The decade ticks of the logarithmic scale stand on the window beside the plot.
        c.surface.Cls();
        forms::Label* decades[] = {&c.lbl10,   &c.lbl100, &c.lbl1000, &c.lbl10k,
                                   &c.lbl100k, &c.lbl1m,  &c.lbl10m};
        for (forms::Label* l : decades) l->Visible = false;
        if (linear) {
            c.lblMaxCps.Visible = true;
            c.lblMaxCps.Caption = vb::Format(s.yMaxPlot, "0");
            const double m = s.gridMantissa;
            if (m == 1 || m == 2 || m == 4 || m == 6 || m == 8 || m == 10) {
                c.lblMaxCps2.Visible = true;
                c.lblMaxCps2.Caption = vb::Format(s.yMaxPlot / 2, "0");
                c.lblMaxCps2.Top = static_cast<float>(pict1.Top - 100 + 0.55 * H);
            } else {
                c.lblMaxCps2.Visible = false;
            }
        } else {
            c.lblMaxCps.Visible = false;
            const int decadesShown = decadeCount(s.yMaxPlot);
            for (int i = 1; i <= decadesShown; ++i) {
                const double y = pict1.Top + H - checked::div(0.9 * H * i, logTop);
                c.surface.Line(pict1.Left - 80, y, pict1.Left + W + 300, y);
                if (i <= 7) {
                    decades[i - 1]->Visible = true;
                    decades[i - 1]->Top = static_cast<float>(y - 100);
                }
            }
        }
    } catch (const RunTimeError&) {
        platform.msgBox(
            "Error occurred while drawing the cps curves. Probably there are too much extreme "
            "numbers in the selected blank; try to select another range, please.",
            s.programTitle, Icon::Exclamation);
    }
}

}  // namespace zelkor::plots
