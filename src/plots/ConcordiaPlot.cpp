/*
 * Draws the scatter of time-slice ratios into pict3, either as a Wetherill diagram (206/238
 * against 207/235) or a Tera-Wasserburg diagram (207/206 against 238/206). drawConcordia first
 * fills xyRatio with drift-corrected ratios for the signal slices. It then records their extremes
 * in xyMax and xyMin and plots crosses scaled between the axis limits, one per slice or one per
 * group mean. In the unnormalised view it adds grey axes and the concordia curve, plus age ticks
 * for Wetherill. A RunTimeError from the checked arithmetic ends the drawing without a message.
 */
#include <cmath>
#include <optional>

#include "core/MasterColumns.h"
#include "plots/PlotGeometry.h"
#include "plots/Plots.h"
#include "runtime/Checked.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::plots {

namespace {

constexpr forms::Color axisGrey = forms::RGB(192, 192, 192);
// Ages at or beyond this (years) are off the concordia.
constexpr double oldestAge = 4.5e9;
// 235U/238U of the Tera-Wasserburg concordia, 1 / 137.88.
constexpr double u235PerU238 = 0.007252684;

// An upright cross of 40 twips either side of (x, y).
void cross(forms::Surface& p, double x, double y, std::optional<forms::Color> color) {
    p.Line(toSingle(x - 40), toSingle(y), toSingle(x + 40), toSingle(y), color);
    p.Line(toSingle(x), toSingle(y - 40), toSingle(x), toSingle(y + 40), color);
}

// The drift-correction factor of the current row in master column `column`, 1 when there is none.
double correctionFactor(const MasterArea& mst, int column) {
    // A cell that is not a number is parsed from its text. Any result that is not above 0 gives 1,
    // meaning no correction.
    const Value& cell = mst.mstMatrix(column, mst.curRow);
    const double f = cell.isNumber() ? cell.number() : vb::Val(cell.toText());
    return f > 0 ? f : 1;
}

}  // namespace

void drawConcordia(Store& s, const ConcordiaControls& c) {
    forms::PictureBox& pict3 = c.pict3;
    // Only edition 1 draws the scatter, and only once both the signal window and the blank window
    // are set.
    if (s.edition != 1) return;
    if (s.sigStart.isBlank() || s.sigEnd.isBlank() || s.blkStart.isBlank() || s.blkEnd.isBlank())
        return;
    // Every failure (a zero ratio, equal extremes of a normalised axis, an overflow) ends the
    // drawing quietly: the scatter is an aid, and the ratio plot reports the data's problems.
    try {
        double f68 = 1, f75 = 1, f76 = 1;
        // Drift correction applies only when setXYcorr is 1. Otherwise all three factors stay 1
        // and the ratios are used as measured.
        if (s.setXYcorr.equals(1.0)) {
            f68 = correctionFactor(s, mst::ff68);
            f75 = correctionFactor(s, mst::ff75);
            f76 = correctionFactor(s, mst::ff76);
        }
        const long sigStart = static_cast<long>(number(s.sigStart)),
                   sigEnd = static_cast<long>(number(s.sigEnd));
        // Every slice is cleared first, so values from an earlier, wider signal window do not
        // remain in xyRatio outside sigStart..sigEnd.
        for (long i = 1; i <= s.nSlices; ++i)
            s.xyRatio(i, 1) = s.xyRatio(i, 2) = s.xyRatio(i, 5) = 0;
        const bool derived75 = s.set75_Ratio.equals(1.0);
        for (long i = sigStart; i <= sigEnd; ++i) {
            s.xyRatio(i, 1) = s.sliceRatio(i, 1) / f68;
            // With set75_Ratio at 1, 207/235 is not read from column 2. It is built as 206/238 ×
            // 207/206 × UU8_5: for example 0.1, 0.06 and a UU8_5 of 137.88 give about 0.827 before
            // correction.
            s.xyRatio(i, 2) = derived75
                                  ? s.sliceRatio(i, 1) * s.sliceRatio(i, 5) * number(s.UU8_5) / f75
                                  : s.sliceRatio(i, 2) / f75;
            s.xyRatio(i, 5) = s.sliceRatio(i, 5) / f76;
        }

        // Maps extreme index e to its xyRatio column: 1 is 206/238, 2 is 207/235, 3 is 207/206
        // (column 5).
        const int columnOf[] = {0, 1, 2, 5};
        for (int e = 1; e <= 3; ++e) {
            s.xyMax(e) = 0;
            // Maxima start at 0 and minima at 1e9, so the extremes assume positive ratios. If no
            // slice is counted, they stay at these starting values.
            s.xyMin(e) = 1000000000;
        }
        // Rejected slices (rejFlag ≥ 1) are left out of the extremes unless setXYnorm is 0. They
        // are still plotted below.
        const bool skipRejected = !s.setXYnorm.equals(0.0);
        for (long i = sigStart; i <= sigEnd; ++i) {
            if (skipRejected && s.rejFlag(i) >= 1) continue;
            for (int e = 1; e <= 3; ++e) {
                const double v = s.xyRatio(i, columnOf[e]);
                if (v > s.xyMax(e)) s.xyMax(e) = v;
                if (v < s.xyMin(e)) s.xyMin(e) = v;
            }
        }

        // Without 235U only the Tera-Wasserburg diagram can be drawn, and it stays chosen.
        if (s.idxU235 == 0) s.setConcordia = 1;
        const bool tera = s.setConcordia.equals(1.0);
        pict3.Cls();
        c.yAxis.Caption = tera ? "Y: 207/206" : "Y: 206/238";
        c.xAxis.Caption = tera ? "X: 238/206" : "X: 207/235";

        const double hi68 = s.xyMax(1), hi75 = s.xyMax(2), hi76 = s.xyMax(3);
        // The Tera-Wasserburg x axis is 238/206. Its top is therefore the reciprocal of the
        // smallest 206/238, and its normalised bottom the reciprocal of the largest. A zero there
        // throws and ends the drawing.
        const double hi238 = checked::div(1, s.xyMin(1));
        double lo68 = 0, lo75 = 0, lo76 = 0, lo238 = 0;
        // With setXYnorm 0, every axis starts at zero. With 1, each axis spans its own minimum to
        // maximum, stretching the scatter over the box. Any other value keeps zero bottoms and
        // leaves the caption unchanged.
        const bool plain = s.setXYnorm.equals(0.0);
        if (plain) c.lblXY.Caption = "Scatter of time slice data";
        if (s.setXYnorm.equals(1.0)) {
            lo68 = s.xyMin(1);
            lo75 = s.xyMin(2);
            lo76 = s.xyMin(3);
            lo238 = checked::div(1, s.xyMax(1));
            c.lblXY.Caption = "Normalized scatter of data";
        }

        const double W = pict3.Width, H = pict3.Height;
        // X and Y map a value between lo and hi onto the inner 80% of the picture, with 10%
        // margins, and y grows downward. For example, with W 5000 a value halfway between lo and
        // hi lands at 500 + 2000 = 2500.
        auto X = [&](double v, double lo, double hi) {
            return 0.1 * W + 0.8 * W * checked::div(v - lo, hi - lo);
        };
        auto Y = [&](double v, double lo, double hi) {
            return 0.9 * H - 0.8 * H * checked::div(v - lo, hi - lo);
        };
        // The point of one slice or of the mean of a group, in the chosen diagram; none when a
        // Wetherill axis has no positive value to scale by.
        auto place = [&](long first, long count, double& px, double& py) {
            double a = 0, o = 0;
            for (long i = first; i < first + count; ++i) {
                a += tera ? checked::div(1, s.xyRatio(i, 1)) : s.xyRatio(i, 2);
                o += tera ? s.xyRatio(i, 5) : s.xyRatio(i, 1);
            }
            // Every call below passes a count of 1 to 4, so the means never divide by zero.
            a /= count;
            o /= count;
            if (tera) {
                px = X(a, lo238, hi238);
                py = Y(o, lo76, hi76);
                return true;
            }
            if (hi75 == 0 || hi68 == 0) return false;
            px = X(a, lo75, hi75);
            py = Y(o, lo68, hi68);
            return true;
        };

        const std::string fusion = c.lblFusion.Caption;
        double px = 0, py = 0;
        // lblFusion's caption picks the display. "1" plots every slice along a blue-to-red ramp
        // and crosses rejected slices with a thick QBColor(4) X. "2" to "4" plot the means of that
        // many consecutive slices in the default colour.
        if (fusion == "1") {
            const long n = static_cast<long>(number(s.nSigSlices));
            for (long i = sigStart; i <= sigEnd; ++i) {
                if (!place(i, 1, px, py)) continue;
                cross(pict3, px, py, rampColor(i, sigStart, n));
                if (s.rejFlag(i) > 0) {
                    pict3.DrawWidth = 3;
                    pict3.Line(px - 40, py - 40, px + 40, py + 40, forms::QBColor(4));
                    pict3.Line(px - 40, py + 40, px + 40, py - 40, forms::QBColor(4));
                    pict3.DrawWidth = 1;
                }
            }
        } else if (fusion == "2" || fusion == "3" || fusion == "4") {
            const long group = fusion[0] - '0';
            // Only whole groups are drawn. With sigStart 1, sigEnd 10 and group 3, the means are
            // of slices 1–3, 4–6 and 7–9, and slice 10 is left out.
            for (long i = sigStart; i <= sigEnd - (group - 1); i += group)
                if (place(i, group, px, py)) cross(pict3, px, py, std::nullopt);
        }

        // Axes and curve are drawn only in the unnormalised view, where both axes start at zero as
        // the curve does.
        if (!plain) return;
        const double p = twipsPerPixel;
        // The curve is sampled once per pixel column across the 80% plot width.
        const long columns = static_cast<long>(std::floor(0.8 * W / p));
        if (!tera) {
            pict3.Line(0.1 * W, 0.1 * H, 0.1 * W, 0.9 * H, axisGrey);
            pict3.Line(0.1 * W, 0.9 * H, W, 0.9 * H, axisGrey);
            double previous = 0.9 * H;
            for (long i = 1; i <= columns; ++i) {
                // r75 is the 207/235 value at column i, and t = ln(1 + r75) / λ235 is its age. The
                // curve height comes from exp(λ238 t) − 1. Columns whose age is not between 0 and
                // 4.5e9 years are skipped, and previous keeps the last height drawn.
                const double r75 = i * p * hi75 / (0.8 * W);
                if (!(r75 > 0)) continue;
                const double t = checked::div(checked::log(1 + r75), s.lambda235);
                if (!(t > 0 && t < oldestAge)) continue;
                const double r68 = checked::exp(s.lambda238 * t) - 1;
                const double y = 0.9 * H - 0.8 * H * checked::div(r68, hi68);
                pict3.Line(0.1 * W + (i - 1) * p, toSingle(previous), 0.1 * W + i * p, toSingle(y),
                           axisGrey);
                previous = y;
            }

            c.lblMidAge.Caption = "";
            // tMax is the age in Ma of the largest 206/238. Ticks stand at whole multiples of the
            // step below that age.
            const double tMax = checked::div(checked::log(1 + hi68), s.lambda238) / 1000000;
            const double step = wetherillTickStep(tMax);
            const long ticks = tMax > 0 ? static_cast<long>(std::floor(tMax / step)) : 0;
            bool labelled = false;
            for (long k = 1; k <= ticks; ++k) {
                const double t = k * step * 1000000;
                const double x = X(checked::exp(s.lambda235 * t) - 1, 0, hi75);
                const double y = Y(checked::exp(s.lambda238 * t) - 1, 0, hi68);
                pict3.Box(toSingle(x - 40), toSingle(y - 40), toSingle(x + 40), toSingle(y + 40),
                          axisGrey);
                // The first tick past half the count gets a filled box and the age label: with 7
                // ticks, tick 4 is labelled.
                if (!labelled && k > ticks / 2.0) {
                    labelled = true;
                    pict3.Box(x - 40, y - 40, x + 40, y + 40, axisGrey, true);
                    c.lblMidAge.Caption = vb::Format(k * step, "0");
                    c.lblMidAge.Left = static_cast<float>(x - c.lblMidAge.Width - 100);
                    c.lblMidAge.Top = static_cast<float>(y - 100);
                }
            }
        } else {
            pict3.Line(0.1 * W, 0.1 * H, 0.1 * W, 0.9 * H, axisGrey);
            pict3.Line(0.1 * W, 0.9 * H, 0.9 * W, 0.9 * H, axisGrey);
            bool started = false;
            for (long i = 1; i <= columns; ++i) {
                // Each column's 238/206 gives t = ln(1 + 206/238) / λ238. From t, 207/206 is
                // (exp(λ235 t) − 1) / 137.88, divided by exp(λ238 t) − 1.
                const double x238 = i * p * hi238 / (0.8 * W);
                if (!(x238 > 0)) continue;
                const double t = checked::div(checked::log(1 + 1 / x238), s.lambda238);
                if (!(t > 0 && t < oldestAge)) continue;
                const double r76 = checked::div((checked::exp(s.lambda235 * t) - 1) * u235PerU238,
                                                checked::exp(s.lambda238 * t) - 1);
                const double y = toSingle(0.9 * H - 0.8 * H * checked::div(r76, hi76));
                const double x = 0.1 * W + i * p;
                // The first accepted column only sets the pen position. Later columns draw from
                // the previous point, which is kept in CurrentX and CurrentY.
                if (started) pict3.LineTo(x, y, axisGrey);
                pict3.CurrentX = x;
                pict3.CurrentY = y;
                started = true;
            }
        }
    } catch (const RunTimeError&) {
    }
}

}  // namespace zelkor::plots
