#include <optional>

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

// One of the seven ratios of the plot: its columns, its colour (none: the surface's fore colour)
// and whether the file lets it be drawn at all, and with a regression overlay.
struct RatioCurve {
    int num = 0, den = 0;
    std::optional<forms::Color> color;
    bool drawn = false;    // check box ticked, the file allows it and it has a spread
    bool overlay = false;  // drawn, and the regression overlay has its isotopes
};

}  // namespace

void drawRatios(Store& s, platform::Platform& platform, const RatioControls& c) {
    forms::PictureBox &pict2 = c.pict2, &pict1 = c.pict1;
    if (s.sigStart.isBlank() || s.sigEnd.isBlank() || s.blkStart.isBlank() || s.blkEnd.isBlank())
        return;
    try {
        const double W = pict2.Width, H = pict2.Height;
        pict2.Cls();

        if (s.dataReadFlag == 0) {
            pict2.Box(0, 0, s.sigStartX, H, settingColor(s.col_YE), true);
            pict2.DrawWidth = 1;
            pict2.Line(s.sigStartX, 0, s.sigStartX, H, QBColor(6));
            pict2.DrawWidth = 1;
            if (s.sigEndX > 0) {
                pict2.Box(W, 0, s.sigEndX, H, settingColor(s.col_YE), true);
                pict2.DrawWidth = 1;
                pict2.Line(s.sigEndX, 0, s.sigEndX, H, QBColor(6));
                pict2.DrawWidth = 1;
            }
            if (s.newFileOpened == 1) {
                if (s.blkStartX > 0 && s.blkEndX > 0)
                    pict2.Box(s.blkStartX, 0, s.blkEndX, H, settingColor(s.col_BL), true);
                pict2.Line(s.blkStartX, 0, s.blkStartX, H, QBColor(3));
                if (s.blkEndX > 0) pict2.Line(s.blkEndX, 0, s.blkEndX, H, QBColor(3));
            }
        }

        const long n = s.nSlices;
        const long sigStart = static_cast<long>(number(s.sigStart));
        const long sigEnd = static_cast<long>(number(s.sigEnd));
        auto x = [&](double slice) { return sliceToX(slice, n, W); };

        RatioCurve curves[8];
        const std::optional<forms::Color> none;
        curves[1] = {s.idxPb206, s.idxU238, none};
        curves[2] = {s.idxPb207, s.idxU235, QBColor(12)};
        curves[3] = {s.idxPb208, s.idxTh232, QBColor(10)};
        curves[4] = {s.idxTh232, s.idxU238, QBColor(13)};
        curves[5] = {s.idxPb207, s.idxPb206, QBColor(9)};
        curves[6] = {s.ratioAnalyteIndex(0), s.ratioAnalyteIndex(1), s.colRatio6};
        curves[7] = {s.ratioAnalyteIndex(2), s.ratioAnalyteIndex(3), s.colRatio7};
        // A uranium column appended by calculation carries no ratio of its own, unless it is the
        // one the other was calculated from.
        const bool u238Calculated = s.calcU238.equals(0.0) && !s.set235_Calc.equals(2.0);
        const bool u235Calculated = s.calcU235.equals(0.0) && !s.set235_Calc.equals(1.0);
        for (int k = 1; k <= 7; ++k) {
            RatioCurve& curve = curves[k];
            curve.drawn = c.chkRatio(k).Value == 1 && s.amorSDv(k) > 0;
            if (k == 1 && u238Calculated) curve.drawn = false;
            if (k == 2 && u235Calculated) curve.drawn = false;
            curve.overlay = curve.drawn;
            if (k == 2 && s.idxU235 == 0) curve.overlay = false;
            if ((k == 3 || k == 4) && s.idxTh232 == 0) curve.overlay = false;
        }
        // Each ratio's band: its mean at the centre, ratioPlotScale of its deviations in height.
        double mean[8] = {}, spread[8] = {};
        for (int k = 1; k <= 7; ++k) {
            mean[k] = s.amorMean(k);
            spread[k] = s.ratioPlotScale * s.amorSDv(k);
        }
        auto y = [&](int k, double r) {
            return bandCentre(k) * H - checked::div((r - mean[k]) * H, spread[k]);
        };
        auto segment = [&](int k, double x0, double r0, double x1, double r1) {
            pict2.Line(toSingle(x0), toSingle(y(k, r0)), toSingle(x1), toSingle(y(k, r1)),
                       curves[k].color);
        };

        // Outlier marks: a grey line across the plot when rejection is on, else a short tick in
        // the colour of the ratio whose test flagged the slice.
        pict2.DrawWidth = 3;
        const bool rejecting = s.rejup.equals(1.0), marking = s.rejup.equals(0.0);
        for (long i = sigStart; i <= sigEnd; ++i) {
            const int flag = s.grubbsFlag(i);
            if (flag <= 0) continue;
            if (rejecting) pict2.Line(x(i), 0, x(i), H, QBColor(7));
            if (marking) pict2.Line(x(i), 0, x(i), 70, flag <= 7 ? curves[flag].color : none);
        }
        pict2.DrawWidth = 1;

        if (rejecting || marking) {
            c.cmdReject.Caption = rejecting ? "Restore rejection" : "Reject outliers";
            c.lblReject.Caption = rejecting ? "Rejected:" : "No. of outliers:";
            c.lblReject.FontBold = rejecting;
            c.lblOM.FontBold = rejecting;
        }
        c.lblOM.Caption = std::to_string(s.nOutliers) + " / " + s.nSigSlices.toText();

        // Ratio curves, slice by slice where the count rates are well above zero.
        const SliceCells cps(s.cpsBlk);
        auto bySlice = [&](long from, long to) {
            for (long i = from; i <= to; ++i) {
                const auto before = cps.row(i - 1), at = cps.row(i);
                for (int k = 1; k <= 7; ++k) {
                    const RatioCurve& curve = curves[k];
                    if (!curve.drawn) continue;
                    const double d0 = before[curve.den], n0 = before[curve.num];
                    const double d1 = at[curve.den], n1 = at[curve.num];
                    if (d1 > 0.01 && n1 > 0.01 && d0 > 0.01 && n0 > 0.01)
                        segment(k, x(i - 1), n0 / d0, x(i), n1 / d1);
                }
            }
        };
        // The mean slice ratio of a block; a block reaching past the file's end averages the
        // slices that exist.
        auto blockMean = [&](const RatioCurve& curve, long first, long f) {
            double sum = 0;
            long count = 0;
            for (long s0 = first; s0 < first + f && s0 <= n; ++s0, ++count)
                sum += checked::div(s.cpsBlk(s0, curve.num), s.cpsBlk(s0, curve.den));
            return sum / count;
        };
        const double fusion = vb::Val(c.lblFusion.Caption);
        if (fusion == 1) {
            bySlice(2, n);
        } else if (fusion > 1) {
            const long f = static_cast<long>(fusion);
            bySlice(2, sigStart);
            for (long i : averagedPoints(sigStart, sigEnd, f))
                for (int k = 1; k <= 7; ++k) {
                    const RatioCurve& curve = curves[k];
                    if (!curve.drawn) continue;
                    if (s.cpsBlk(i, curve.den) > 0 && s.cpsBlk(i, curve.num) > 0 &&
                        s.cpsBlk(i - 1, curve.den) > 0 && s.cpsBlk(i - 1, curve.num) > 0)
                        segment(k, x(i - f), blockMean(curve, i - f, f), x(i),
                                blockMean(curve, i, f));
                }
            bySlice(sigEnd, n);
        }

        // The Signal ON marker and the regression overlays need a settled selection that starts
        // after the signal came on.
        if (s.dataReadFlag == 0 && number(s.nSigSlices) > 3 && sigStart > s.beamStart) {
            c.lblBeam_St.Caption = " Signal ON:  " + std::to_string(s.beamStart) + " ";
            if (s.hasTime == 1)
                c.lblSecON.Caption =
                    " " + vb::Format(number(s.sliceTime(s.beamStart)), "0.0") + " ";
            const double xs = sliceToX(s.beamStart, n, pict1.Width);
            c.lblBeam_St.Visible = true;
            c.lblBeam_St.Left = static_cast<float>(xs);
            // Near the left edge the marker's caption goes below the plot's title.
            const forms::Label& title = c.lblIIS0;
            c.lblBeam_St.Top = c.lblBeam_St.Left < title.Left + title.Width
                                   ? title.Top + title.Height + 15
                                   : static_cast<float>(title.Top);
            pict1.Line(xs, 0, xs, pict1.Height, QBColor(0));

            if (c.chkLinReg.Value == 1) {
                double x0 = sigStart;
                if (s.setTzero.equals(1.0)) x0 = s.beamStart;
                if (s.setTzero.equals(2.0)) x0 = s.beamStart + number(s.setDelay);
                const double xb = x(s.beamStart);
                for (int k = 1; k <= 7; ++k) {
                    if (!curves[k].overlay) continue;
                    const double r0 = s.regIntercept(k) + s.regSlope(k) * x0;
                    const double r1 = s.regIntercept(k) + s.regSlope(k) * sigEnd;
                    pict2.DrawStyle = forms::vbDot;
                    segment(k, x0 * W / n, r0, x(sigEnd), r1);
                    pict2.DrawStyle = forms::vbSolid;
                    // The mean's dash and a bar of two standard deviations either side, left of
                    // the Signal ON slice; neighbouring bands are staggered so they stay apart.
                    const double centre = bandCentre(k) * H;
                    const double shift = k % 2 == 1 ? 0 : 100;
                    pict2.DrawWidth = 3;
                    pict2.Line(xb - 200 - shift, centre, xb - 100 - shift, centre, curves[k].color);
                    pict2.DrawWidth = 1;
                    const double half = checked::div(2 * H, s.ratioPlotScale);
                    const double xa = xb - 150 - shift;
                    pict2.Line(xa, toSingle(centre - half), xa, toSingle(centre + half),
                               curves[k].color);
                }
            }
        }
        s.dataReadFlag = 0;
    } catch (const RunTimeError&) {
        platform.msgBox(
            "Error occurred while drawing the isotope ratios. Probably there are too much "
            "extreme numbers in the selected blank; try to select another range, please.",
            s.programTitle, Icon::Exclamation);
    }
}

}  // namespace zelkor::plots
