// The sequence plot of the drift window: the frame and the points of the standards, the axes with
// their ticks and labels, the ticked fits with the band of the interpolation used, and the circles
// that mark the interpolated value at every sample.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/MasterColumns.h"
#include "drift/DriftFigures.h"
#include "drift/DriftQuantities.h"
#include "drift/DriftRegressions.h"
#include "drift/frm_Regress.h"
#include "runtime/Checked.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::drift {

using forms::RGB;

namespace {

constexpr forms::Color red = RGB(255, 0, 0), lightBlue = RGB(128, 128, 255),
                       pink = RGB(255, 192, 192), green = RGB(0, 255, 0),
                       lightCyan = RGB(128, 255, 255), black = RGB(0, 0, 0),
                       orange = RGB(255, 128, 0), olive = RGB(192, 192, 0);
// The polynomial curves 1 (free degree) to 5 (degree 5).
constexpr forms::Color polyColours[] = {
    0, RGB(0, 0, 255), RGB(0, 255, 0), RGB(0, 192, 0), RGB(0, 192, 192), RGB(128, 128, 255)};

// The pattern of the y labels by the decade exponent of the minor step.
const char* yLabelFormat(int e) {
    if (e >= 5) return "0.0E-00";
    if (e >= 0) return "###,###,###,###";
    switch (e) {
        case -1:
            return "0";
        case -2:
            return "0.0";
        case -3:
            return "0.00";
        case -4:
            return "0.000";
        case -5:
            return "0.0000";
        default:
            return "0E-00";
    }
}

// The spacing of the minor and major x ticks by the length of the sequence.
void xSpacing(long nData, long& minor, long& major) {
    if (nData < 131)
        minor = 1, major = 10;
    else if (nData <= 2000)
        minor = 10, major = 100;
    else if (nData <= 20000)
        minor = 100, major = 1000;
    else
        minor = 1000, major = 10000;
}

// The multiples k of `step` with lo <= k x step <= hi (a hair of tolerance for the rounding of
// the bounds), from the first one at or above lo: a zoomed axis never walks up from zero.
template <class F>
void forMultiples(double step, double lo, double hi, F f) {
    const double tol = 1e-9;
    const double first = std::ceil(lo / step - tol), last = std::floor(hi / step + tol);
    for (double k = first; k <= last; ++k) f(k * step);
}

}  // namespace

void frm_Regress::A_1_What_to_plot() {
    const drift::QuantityLook look = drift::A_1_What_to_plot(s, prog.platform);
    pict2.BackColor = look.frameColour;
    lblQuantity.Caption = look.quantityLabel.empty()
                              ? look.axisTitle
                              : look.quantityLabel + "      " + look.axisTitle;
    if (look.hgOption >= 12 && look.hgOption <= 13)
        optIsoPL[look.hgOption].Caption = look.hgCaption;
}

void frm_Regress::redraw() {
    A_2_PLOT();
    A_3_PLOT_points();
}

void frm_Regress::fullRedraw() {
    A_1_What_to_plot();
    redraw();
}

void frm_Regress::clearFitFigures() {
    for (forms::Label* l : {&lbl_LRa, &lbl_LRb, &lbl_LRr, &lblDiff, &lblDiffProc, &lbl_LoRa,
                            &lbl_LoRb, &lbl_LoRr, &lblDiffLog, &lblDiffProcLog})
        l->Caption = "";
    for (int c = 1; c <= 5; ++c) {
        lblDiffPoly[c].Caption = "";
        lblDiffProcPoly[c].Caption = "";
    }
}

std::string frm_Regress::fitRefusal() const {
    if (s.plotWhat < 0 || s.plotWhat > 3) return {};
    static const char* const ratioName[] = {"206Pb/238U", "207Pb/235U", "208Pb/232Th",
                                            "207Pb/206Pb"};
    const drift::NominalsLacking lacking = drift::nominalsLacking(s, s.plotWhat);
    if (lacking.missing.empty() && lacking.heldOut.empty()) return {};
    const std::string primaryName = drift::primaryStandard(s);
    // A standard without its nominal ratio enters the series as its measured ratio, which is no
    // factor: a curve through it, its figures and the samples' values on it would mean nothing.
    // A secondary standard leaves the fit with the basis; the primary standard is always in it.
    // A value the table holds but cannot take is named by its cell, which is what to mend.
    if (!lacking.heldOut.empty()) {
        std::string named;
        bool primary = false;
        for (const auto& [name, fault] : lacking.heldOut) {
            named += (named.empty() ? "" : ";  ") + name + ": " + fault.cell + ", line " +
                     std::to_string(fault.line);
            primary = primary || name == primaryName;
        }
        return std::string(
                   "No fit is drawn: a cell of the table of standards keeps the nominal "
                   "ratio out of force (") +
               ratioName[s.plotWhat] + ":  " + named + ").\r\r" + drift::mendTheCell +
               (primary ? "." : ", or choose an interpolation basis without it.");
    }
    const std::vector<std::string>& names = lacking.missing;
    std::string named;
    bool primary = false;
    for (std::size_t n = 0; n < names.size(); ++n) {
        named += (n > 0 ? ",  " : "") + (names[n].empty() ? "(no name)" : names[n]);
        primary = primary || names[n] == primaryName;
    }
    return std::string(
               "No fit is drawn: the nominal isotope ratio of the used standard is not "
               "specified in the standard table of the Default Window (") +
           ratioName[s.plotWhat] + ":  " + named +
           ").\r\rEnter its nominal values under that name in the defaults window" +
           (primary ? "." : ", or choose an interpolation basis without it.");
}

void frm_Regress::showFitRefusal(const std::string& refusal) {
    const bool refused = !refusal.empty();
    lblNoFit.Caption = refusal;
    lblNoFit.Visible = refused;
    for (forms::Label* l : {&lbl_LRa, &lbl_LRb, &lbl_LRr, &lblDiff, &lblDiffProc, &lbl_LoRa,
                            &lbl_LoRb, &lbl_LoRr, &lblDiffLog, &lblDiffProcLog})
        l->Visible = !refused;
    for (int c = 1; c <= 5; ++c) {
        lblDiffPoly[c].Visible = !refused;
        lblDiffProcPoly[c].Visible = !refused;
    }
    for (int k = 0; k <= 4; ++k) lblFitHead[k].Visible = !refused;
}

void frm_Regress::A_2_PLOT() {
    const std::string refusal = fitRefusal();
    showFitRefusal(refusal);
    if (s.nDataOK < 1) return;
    try {
        plotFrameAndPoints();
        plotAxes();
        if (refusal.empty()) plotFits();
    } catch (const RunTimeError&) {
        pict1.DrawWidth = 1;
        prog.platform.msgBox("Error occurred while plotting.", s.programTitle,
                             platform::Icon::Exclamation);
    }
}

void frm_Regress::plotFrameAndPoints() {
    // Clear.
    pict1.Cls();
    pict2.Cls();
    // Every x label goes: a zoomed axis that starts further right must not keep the labels of
    // the axis drawn before it.
    for (int k = 0; k <= 20; ++k) lblX[k].Visible = false;
    for (int k = 0; k <= 10; ++k) lblY[k].Visible = false;
    clearFitFigures();
    lblNData.Caption = std::to_string(s.nData);
    lblnDataOK.Caption = std::to_string(s.nStdFiles);
    lblRej.Caption = std::to_string(s.nRejected);

    // Range.
    const bool secondaries = chkShowSecondary.Value == 1 && s.nStdTypes > 1;
    for (long i = 1; i <= s.nData; ++i) {
        s.rangeData(i) = s.yData(i);
        if (secondaries && !s.ySecData(i).isBlank()) s.rangeData(i) = s.ySecData(i);
    }
    Find_MinMax(s);
    s.plotMargin = 0.1;
    s.plotMarginX = 0.05;
    s.markFactor = 0.005;

    // Scale: x from 0 (or the first position with a value) to 1.05 nData, y upwards.
    const double right = (1 + s.plotMarginX) * s.nData;
    const double left = chkXzoom.Value == 1 ? s.rangeFirst : 0;
    double top, height;
    if (chkYzoom.Value == 1) {
        if (s.rangeMin == s.rangeMax) s.rangeMax = 1.1 * s.rangeMax;
        const double r = s.rangeMax - s.rangeMin;
        top = s.rangeMax + s.plotMargin * r;
        height = -(1 + 2 * s.plotMargin) * r;
    } else {
        top = (1 + s.plotMargin) * s.rangeMax;
        height = -(1 + s.plotMargin) * s.rangeMax;
    }
    if (!(height < 0) || !(right > left) || !std::isfinite(top))
        throw RunTimeError(RunTimeCode::Overflow, "empty plot range");
    pict1.Scale(left, top, right, top + height);

    // Markers, square on the screen.
    const double width = right - left;
    s.markW = s.markFactor * width;
    s.markH = s.markW * (-height / width) * (pict1.Width / pict1.Height);
    const double w = s.markW, h = s.markH;

    // Primary standards.
    // A negative value is a cross; the error bar is drawn whatever the sign.
    const bool bars = s.showErrBars == 3;
    auto crossAndBar = [&](double x, double y, const Value& err, forms::Color c) {
        if (y < 0) {
            pict1.Line(x - w, y - h, x + w, y + h, c);
            pict1.Line(x - w, y + h, x + w, y - h, c);
        }
        if (!bars) return;
        const double e = leadingNumber(err);
        pict1.Line(x, y - e, x, y + e, c);
    };
    for (long i = 0; i <= s.nData; ++i) {
        if (s.yData(i).isBlank() || s.mstMatrix(mst::rowType, i).toText() != "STD") continue;
        const bool rejected = s.driftRejFlag(i) == 1;
        const forms::Color c = rejected ? lightBlue : red;
        s.plotColor = c;
        const double x = static_cast<double>(i), y = leadingNumber(s.yData(i));
        if (y > 0 && !rejected) {
            pict1.Box(x - w, y - h, x + w, y + h, c, true);
            pict1.Box(x - w, y - h, x + w, y + h, black);
        } else if (y > 0) {
            pict1.Box(x - w, y - h, x + w, y + h, c);
        }
        crossAndBar(x, y, s.yErr(i), c);
    }

    // Secondary standards, in the colour of the chosen kind.
    if (!secondaries) return;
    const std::string sec1 = s.secStd1.toText(), sec2 = s.secStd2.toText();
    for (long i = 0; i <= s.nData; ++i) {
        if (s.ySecData(i).isBlank()) continue;
        const std::string type = s.mstMatrix(mst::rowType, i).toText();
        const bool remarked = s.mstMatrix(mst::remark, i).toText() == "rejected";
        const bool rejected = s.driftRejFlag(i) == 1;
        forms::Color c = pink;
        if (type == sec1 && !remarked) c = green;
        if (type == sec2 && !remarked) c = lightCyan;
        if (rejected) c = lightBlue;
        s.plotColor = c;
        const double x = static_cast<double>(i), y = leadingNumber(s.ySecData(i));
        if (y > 0) {
            if (!rejected) pict1.Box(x - 0.9 * w, y - 0.9 * h, x + 0.9 * w, y + 0.9 * h, c, true);
            pict1.Circle(x, y, 1.2 * w, black);
        }
        crossAndBar(x, y, s.ySecErr(i), c);
    }
}

void frm_Regress::plotAxes() {
    // The plot area in the frame's twips.
    const double plotLeft = pict1.Left;
    const double plotBottom = pict1.Top + pict1.Height;
    const double areaW = pict1.Width, areaH = pict1.Height;

    // Y axis: ticks from the bottom edge (0 when not zoomed) to the top edge.
    const bool zoomY = chkYzoom.Value == 1;
    const double top = pict1.ScaleTop(), height = pict1.ScaleHeight();
    const double b = zoomY ? top + height : 0;
    if (zoomY)
        pict1.Line(0, top + height, 0, top);
    else
        pict1.Line(0, 0, 0, (1 + s.plotMargin) * s.rangeMax);
    const double span = s.rangeMax - b;
    if (!(span > 0)) throw RunTimeError(RunTimeCode::InvalidCall, "no decade for the y axis");
    const int e = static_cast<int>(std::floor(std::log10(span))) - 1;
    const double step = std::pow(10.0, e);
    auto yFrame = [&](double y) { return plotBottom - (y - b) / (-height) * areaH; };
    forMultiples(step, std::max(0.0, b), top,
                 [&](double y) { pict2.Line(plotLeft - 50, yFrame(y), plotLeft, yFrame(y)); });
    int label = 0;
    const char* pattern = yLabelFormat(e);
    forMultiples(10 * step, std::max(0.0, b), top, [&](double y) {
        if (!(y > b + 1e-9 * step)) return;
        const double yf = yFrame(y);
        pict2.Line(plotLeft - 90, yf, plotLeft, yf);
        auto& l = lblY[label];  // an eleventh label is a plotting failure
        l.Caption = vb::Format(y, pattern);
        l.Top = static_cast<float>(yf - 0.4 * l.Height);
        l.Visible = true;
        ++label;
    });

    // X axis: 95 % of the plot area's width, the cut mark when zoomed.
    pict2.Line(plotLeft, plotBottom, plotLeft + (1 - s.plotMarginX) * areaW, plotBottom);
    const bool zoomX = chkXzoom.Value == 1;
    const double a = zoomX ? s.rangeFirst : 0;
    if (zoomX) pict2.Line(plotLeft - 25, plotBottom, plotLeft - 25, plotBottom - areaH);
    const double perRow = checked::div(areaW * (1 - s.plotMarginX), s.nData - a);
    long minor, major;
    xSpacing(s.nData, minor, major);
    forMultiples(static_cast<double>(minor), a, s.nData, [&](double i) {
        const double xf = plotLeft + (i - a) * perRow;
        const auto row = static_cast<long>(std::llround(i));
        const bool isMajor = row % major == 0;
        pict2.Line(xf, plotBottom, xf, plotBottom + (isMajor ? 90 : 50));
        if (!isMajor || row / major >= 21) return;
        auto& l = lblX[static_cast<int>(row / major)];
        l.Caption = std::to_string(row);
        l.Left = static_cast<float>(xf - l.Width / 2);
        l.Visible = true;
    });
}

void frm_Regress::drawBand(drift::Method method, long from, long to, forms::Color colour) {
    // The band is that of the model the acceptance would take: the same fit, with its own
    // prediction error.
    const auto model = drift::fitDriftModel(s, method, freeDegree(), nullptr);
    if (to < from || !model || !drift::fillBandHalf(s, *model, from, to)) return;
    for (long i = from; i < to; ++i) {
        const double x0 = static_cast<double>(i), x1 = x0 + 1;
        const double y0 = model->at(x0), y1 = model->at(x1);
        const double h0 = s.bandHalf(i), h1 = s.bandHalf(i + 1);
        pict1.Line(x0, y0 + h0, x1, y1 + h1, colour);
        pict1.Line(x0, y0 - h0, x1, y1 - h1, colour);
    }
}

std::optional<drift::DriftModel> frm_Regress::lineFit(bool logarithmic) {
    const drift::FitFigures f = drift::lineFigures(s, logarithmic);
    forms::Label* const labels[2][5] = {
        {&lbl_LRa, &lbl_LRb, &lbl_LRr, &lblDiff, &lblDiffProc},
        {&lbl_LoRa, &lbl_LoRb, &lbl_LoRr, &lblDiffLog, &lblDiffProcLog}};
    const std::string* texts[] = {&f.a, &f.b, &f.r2, &f.diff, &f.diffProc};
    for (int k = 0; k < 5; ++k) labels[logarithmic][k]->Caption = *texts[k];
    const Value& a = logarithmic ? s.logA : s.linA;
    const Value& b = logarithmic ? s.logB : s.linB;
    if (!a.isNumber() || !b.isNumber()) return std::nullopt;
    drift::DriftModel m;
    m.method = logarithmic ? drift::Method::logarithmic : drift::Method::linear;
    m.a = a.number();
    m.b = b.number();
    return m;
}

void frm_Regress::plotFits() {
    const auto method = selectedMethod();
    const long nData = s.nData;
    const long first = std::max<long>(1, static_cast<long>(s.rangeFirst));

    // Zigzag between the clusters of standards, and its band between its first and last cluster.
    if (chkZigZag.Value == 1) {
        drift::ZigZag(s, prog.platform);
        for (long k = 1; k < s.nZig; ++k)
            pict1.Line(s.zigX(k), s.zigY(k), s.zigX(k + 1), s.zigY(k + 1), orange);
        if (method == drift::Method::zigzag && s.nZig >= 2)
            drawBand(*method, static_cast<long>(std::ceil(s.zigX(1))),
                     static_cast<long>(std::floor(s.zigX(s.nZig))), orange);
    }

    drift::bandStandards(s);
    const forms::Color fore = pict1.ForeColor;

    // Straight line, and the logarithmic curve twice as thick.
    if (chkLin.Value == 1 && s.nDataOK > 2) {
        Lin_Regr_Drift(s, prog.platform);
        if (auto m = lineFit(false)) {
            pict1.Line(0, m->a, nData, m->at(nData), fore);
            if (method == drift::Method::linear) drawBand(*method, 1, nData, fore);
        }
    }
    if (chkLog.Value == 1 && s.nDataOK > 2) {
        Log_Regr_Drift(s, prog.platform);
        if (auto m = lineFit(true)) {
            pict1.DrawWidth = 2;
            for (long i = first; i <= nData; ++i)
                pict1.Line(i, m->at(i), i + 1, m->at(i + 1), olive);
            pict1.DrawWidth = 1;
            if (method == drift::Method::logarithmic) drawBand(*method, first, nData, olive);
        }
    }

    // Polynomials: the free degree first, then 2 to 5.
    if (s.nDataOK <= 2) return;
    for (int c = 1; c <= 5; ++c) {
        if (chkPoly[c].Value != 1) continue;
        const int degree = c == 1 ? freeDegree() : c;
        if (degree < 1) throw RunTimeError(RunTimeCode::TypeMismatch, "no degree chosen");
        const auto f = drift::polynomialCurve(s, prog.platform, c, degree);
        if (!f) continue;
        lblDiffPoly[c].Caption = f->diff;
        lblDiffProcPoly[c].Caption = f->diffProc;
        const forms::Color colour = polyColours[c];
        for (long i = first; i < nData; ++i)
            pict1.Line(i, s.yPolyFit(i), i + 1, s.yPolyFit(i + 1), colour);
        const auto own = c == 1 ? drift::Method::polyFree : static_cast<drift::Method>(c);
        if (method == own) drawBand(own, first, nData, colour);
    }
}

void frm_Regress::A_3_PLOT_points() {
    if (s.plotWhat < 0 || s.plotWhat > 3) return;
    static const char* const captions[] = {"206Pb/238U", "207Pb/235U", "208Pb/232Th",
                                           "207Pb/206Pb"};
    try {
        s.plotColor = drift::sampleColour(s.plotWhat);
        lblIsotopes.Caption = captions[s.plotWhat];
        lblIsotopes.BackColor = s.plotColor;
        const auto method = selectedMethod();
        if (!method || lblNoFit.Visible) return;
        for (const drift::SampleMark& m : drift::sampleMarks(s, *method, freeDegree()))
            pict1.Circle(static_cast<double>(m.row), m.value, 2 * s.markW, s.plotColor);
    } catch (const RunTimeError&) {
        prog.platform.msgBox("Error occurred while plotting points.", s.programTitle,
                             platform::Icon::Exclamation);
    }
}

}  // namespace zelkor::drift
