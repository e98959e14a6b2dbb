// What the drift window does on the user's command: the fit boxes and display switches, the click
// on the sequence plot that rejects or restores a standard, accepting an interpolation, applying
// the factors, the evaluation of the standards, saving and closing.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/MasterColumns.h"
#include "drift/AcceptInterpolation.h"
#include "drift/ApplyCorrection.h"
#include "drift/DriftQuantities.h"
#include "drift/DriftSave.h"
#include "drift/frm_Regress.h"
#include "files/RecordReadOnly.h"
#include "runtime/NumberRules.h"
#include "runtime/VbText.h"

namespace zelkor::drift {

using forms::QBColor;
using forms::RGB;

// ---- Fit boxes and display switches ----------------------------------------------------------

void frm_Regress::fitBox_Click(int row) {
    const forms::CheckBox* boxes[] = {&chkLin,     &chkLog,     &chkPoly[2], &chkPoly[3],
                                      &chkPoly[4], &chkPoly[5], &chkPoly[1], &chkZigZag};
    const bool ticked = boxes[row]->Value == 1;
    optInt[row].Enabled = ticked;
    if (!ticked) optInt[row].Value = false;
    redraw();
}

void frm_Regress::chkXzoom_Click() {
    redraw();
}

void frm_Regress::chkYzoom_Click() {
    lblTestedData.Visible = false;
    redraw();
}

void frm_Regress::chkAllData_Click() {
    lblTestedData.Visible = false;
    s.scaleAllData = chkAllData.Value != 1;
    redraw();
}

void frm_Regress::chkErrorBars_Click() {
    lblTestedData.Visible = false;
    s.showErrBars = chkErrorBars.Value == 1 ? 3 : 2;
    fullRedraw();
}

void frm_Regress::chkShowSecondary_Click() {
    lblTestedData.Visible = false;
    fullRedraw();
}

// ---- The click on the sequence plot -------------------------------------------------------------

void frm_Regress::pict1_MouseDown(int Button, int, float X, float Y) {
    lblTestedData.Visible = false;
    const double W = pict1.ScaleWidth(), H = std::fabs(pict1.ScaleHeight());
    const double tolX = 0.008 * W, lo = Y - 0.008 * H, hi = Y + 0.008 * H;
    // An empty value marks no point and is never hit.
    auto within = [&](const Value& v) {
        if (v.isBlank()) return false;
        const double y = leadingNumber(v);
        return lo < y && y < hi;
    };
    for (long i = 0; i <= s.nData; ++i) {
        const double y = leadingNumber(s.yData(i)), sec = leadingNumber(s.ySecData(i));
        if (!(y > 0 || sec != 0)) continue;
        if (!(i - tolX < X && X < i + tolX)) continue;
        if (!within(s.yData(i)) && !within(s.ySecData(i))) continue;
        if (Button == forms::vbLeftButton) {
            // The fits need two standards: the last two in use cannot be rejected.
            if (s.driftRejFlag(i) == 0 && s.nDataOK == 2) return;
            s.driftRejFlag(i) = s.driftRejFlag(i) == 0 ? 1 : 0;
        } else if (Button == forms::vbRightButton) {
            auto cell = [&](int col) { return s.mstMatrix(col, i).toText(); };
            lblTestedData.Caption = "  " + cell(mst::fileName) +
                                    "      6/38 age: " + cell(mst::ageFcr68) +
                                    "      7/6 age: " + cell(mst::ageFcr76) +
                                    "      discordance I, II: " + cell(mst::discI) + "     " +
                                    cell(mst::discII) + " %  ";
            lblTestedData.Visible = true;
        }
    }
    s.nRejected = 0;
    for (long i = 1; i <= s.nData; ++i) s.nRejected += s.driftRejFlag(i) == 1;
    fullRedraw();
    reacceptAfterRejection();
}

void frm_Regress::reacceptAfterRejection() {
    if (ratioToBeDone()) {
        // The ratio on display, accepted before, may have just lost a standard it was fitted with.
        reopenStaleRatios();
        return;
    }
    A_4_Accept();
    // When nothing was accepted (a blank on display, or a refused fit) the marks would go on
    // naming factors fitted with other standards.
    reopenStaleRatios();
    A_5_CALCULATE();
}

// ---- Accepting and applying --------------------------------------------------------------------

void frm_Regress::A_4_Accept() {
    if (s.plotWhat < 0 || s.plotWhat > 3) return;
    const drift::AcceptResult r =
        drift::acceptInterpolation(s, prog.platform, selectedMethod(), freeDegree());
    if (r.outcome != drift::AcceptOutcome::accepted) return;
    auto& mark = lblIsotRatio[s.plotWhat];
    mark.Visible = true;
    mark.BackColor = forms::vbWhite;
    mark.Caption = "done by " + r.methodName;
    optIsoPL[s.plotWhat].BackColor = forms::vbWhite;
    acceptedWith[s.plotWhat] = drift::fittedRows(s, s.plotWhat);
    acceptedBasis[s.plotWhat] = basisOfFit(s.plotWhat);
    reopenStaleRatios();
    if (!ratioToBeDone() && s.mstPhase != 3) {
        pictSave.Visible = true;
        pictSelectAnal.Visible = false;
    }
}

void frm_Regress::reopenStaleRatios() {
    // A ratio fitted with another set of standards than the one in use would be saved with
    // factors, and a log line, that no longer match the others. A click on a point outside its
    // fit (a secondary standard not in the basis) leaves its factors as they are.
    bool reopened = false;
    for (int k = 0; k <= 3; ++k) {
        if (std::string(lblIsotRatio[k].Caption).rfind("done by ", 0) != 0) continue;
        if (acceptedWith[k] == drift::fittedRows(s, k)) continue;
        setRatioToBeDone(k);
        reopened = true;
    }
    if (reopened) backToTheSteps();
}

void frm_Regress::backToTheSteps() {
    pictSave.Visible = false;
    cmdSave.Enabled = false;
    pictSelectAnal.Visible = true;
    clearCorrectionFigures();
}

void frm_Regress::clearCorrectionFigures() {
    for (forms::Label* l : {&lblSensU, &lblSensTh, &lblSensPb}) l->Caption = "";
    for (forms::PictureBox* p :
         {&pictSt1, &pictSt2, &pictSecond1, &pictSecond2, &pictSecond3, &pictSecond4})
        p->Cls();
    for (forms::Grid* g : {&grid_Sum, &grid_Sec, &grid_Sec2}) g->Clear();
    lblMIF.Caption = "";
    lblMIF.BackColor = lblMIF_head.BackColor;
    // The captions named the standards evaluated; the choosers may name others by now.
    if (s.nStdTypes > 1) lblSEC.Caption = "Secondary standard";
    if (s.nStdTypes > 2) lblSec2.Caption = "Secondary standard";
}

void frm_Regress::reopenVoidedRatios() {
    if (s.mstPhase == 3 || s.nData < 1) return;
    bool reopened = false;
    for (int k = 0; k <= 3; ++k) {
        if (std::string(lblIsotRatio[k].Caption).rfind("done by ", 0) != 0) continue;
        if (!s.mstMatrix(mst::ff68 + 2 * k, 1).isBlank()) continue;
        setRatioToBeDone(k);
        reopened = true;
    }
    if (!reopened) return;
    // Save went away: the window says why, and keeps no figure of the factors the row save took
    // out of the record.
    lblRizsa[4].Caption =
        "Status of master file: a row of the sequence was saved anew, which took the "
        "interpolation out of the master file. Interpolate every ratio marked \"to be done\" "
        "again, on the standards as they are now.";
    backToTheSteps();
    // The points and the fits are read from the record again.
    fullRedraw();
}

bool frm_Regress::readyToSave() const {
    if (ratioToBeDone()) return false;
    for (int k = 0; k <= 3; ++k)
        if (std::string(lblIsotRatio(k).Caption).rfind("done by ", 0) == 0 &&
            acceptedWith[k] != drift::fittedRows(s, k))
            return false;
    return true;
}

std::string frm_Regress::basisOfFit(int k) const {
    // The chooser names the basis; the secondary standards pooled are named too, since the
    // choosers that pick them are not kept.
    std::vector<std::string> pooled;
    for (long i : drift::fittedRows(s, k)) {
        if (s.mstMatrix(mst::rowType, i).toText() == "STD") continue;
        const std::string name = s.mstMatrix(mst::rowStdName, i).toText();
        if (std::find(pooled.begin(), pooled.end(), name) == pooled.end()) pooled.push_back(name);
    }
    std::string basis = comboInterBasedOn.Text;
    for (std::size_t n = 0; n < pooled.size(); ++n)
        basis += (n == 0 ? " (" : ", ") + pooled[n] + (n + 1 == pooled.size() ? ")" : "");
    return basis;
}

std::string frm_Regress::basisOfRatios() const {
    std::array<std::string, 4> basis;
    for (int k = 0; k <= 3; ++k)
        if (std::string(lblIsotRatio(k).Caption).rfind("done by ", 0) == 0)
            basis[static_cast<std::size_t>(k)] = acceptedBasis[k];
    return drift::basisLine(basis, comboInterBasedOn.Text);
}

void frm_Regress::A_5_CALCULATE() {
    // A ratio to be done has no factors, or factors fitted with standards no longer in its fit:
    // the correction waits for it, and the window shows the steps that lead there.
    if (ratioToBeDone()) {
        backToTheSteps();
        return;
    }
    // A record open for reading only takes no correction: the save cannot act, and the status
    // line says why (the correction refuses it below the window all the same).
    if (const std::string status = files::readOnlyStatus(s, s); !status.empty()) {
        cmdSave.Enabled = false;
        clearCorrectionFigures();
        lblRizsa[4].Caption = status;
        return;
    }
    const drift::CalculateOutcome outcome = drift::A_5_CALCULATE(s, prog.platform);
    // Factors accepted but not applied to the rows cannot be saved, and no figure of them stays.
    if (outcome == drift::CalculateOutcome::refused || outcome == drift::CalculateOutcome::failed) {
        cmdSave.Enabled = false;
        clearCorrectionFigures();
    }
    if (outcome != drift::CalculateOutcome::done) return;
    lblSensU.Caption = drift::sensitivityCaption(s.sensU, "   U: ");
    lblSensTh.Caption = drift::sensitivityCaption(s.sensTh, "   Th: ");
    lblSensPb.Caption = drift::sensitivityCaption(s.sensPb, "   Pb: ");
    afterCalculation();
}

void frm_Regress::afterCalculation() {
    lblRizsa[4].Caption = "Status of master file: interpolation is still unsaved.";
    pictSelectAnal.Visible = false;
    cmdSave.Enabled = !ratioToBeDone();
    A_6_PLOT_DIFF();
    A_7_PLOT_SECONDARY();
    A_8_PLOT_SECONDARY2();
}

void frm_Regress::cmdInterpolate2_Click() {
    lblTestedData.Visible = false;
    A_4_Accept();
    for (int k = 0; k <= 3; ++k)
        if (std::string(lblIsotRatio[k].Caption) == drift::toBeDone) return;
    A_5_CALCULATE();
}

void frm_Regress::cmdRecalc_Click() {
    fullRedraw();
    A_4_Accept();
    A_5_CALCULATE();
}

void frm_Regress::cmdRestore_Click() {
    lblTestedData.Visible = false;
    for (long i = 1; i <= s.nData; ++i) s.driftRejFlag(i) = 0;
    optIsoPL[12].Caption = "Hg / 204 in blank";
    optIsoPL[13].Caption = "Hg signal / blank";
    s.nDataOK = s.nStdFiles;
    lblRej.Caption = "";
    s.nRejected = 0;
    fullRedraw();
    reacceptAfterRejection();
}

// ---- Leaving ------------------------------------------------------------------------------------

void frm_Regress::cmdSave_Click() {
    if (!readyToSave()) {
        prog.platform.msgBox(
            "Every ratio marked \"to be done\" must be interpolated again with the standards now "
            "in use before the correction can be saved.",
            s.programTitle, platform::Icon::Exclamation);
        return;
    }
    const std::string basis = basisOfRatios();
    if (drift::saveCorrection(s, prog.platform, basis) != drift::SaveOutcome::saved) return;
    prog.showTimeSelectionWindow();
    Unload();
}

void frm_Regress::cmdClose_Click() {
    drift::closeCorrection(s);
    prog.showTimeSelectionWindow();
    Unload();
}

void frm_Regress::Form_QueryUnload(int&, int UnloadMode) {
    if (UnloadMode != forms::vbFormControlMenu) return;
    drift::closeCorrection(s);
    prog.showTimeSelectionWindow();
}

// ---- Evaluation of the standards ----------------------------------------------------------------

void frm_Regress::A_6_PLOT_DIFF() {
    showEvaluation(drift::StandardKind::primary, drift::primaryStandard(s), lblSTD, pictSt1,
                   pictSt2, grid_Sum);
}

void frm_Regress::A_7_PLOT_SECONDARY() {
    showEvaluation(drift::StandardKind::firstSecondary, comboSecStd.Text, lblSEC, pictSecond1,
                   pictSecond2, grid_Sec);
}

void frm_Regress::A_8_PLOT_SECONDARY2() {
    showEvaluation(drift::StandardKind::secondSecondary, comboSecStd2.Text, lblSec2, pictSecond3,
                   pictSecond4, grid_Sec2);
}

void frm_Regress::showEvaluation(drift::StandardKind kind, const std::string& name,
                                 forms::Label& caption, forms::PictureBox& plot75,
                                 forms::PictureBox& plot76, forms::Grid& grid) {
    const drift::StandardsEvaluation ev = drift::evaluateStandards(s, prog.platform, kind, name);
    if (!ev.ran || ev.caption.empty()) return;
    caption.Caption = ev.caption;
    const bool primary = kind == drift::StandardKind::primary;
    if (!primary) {
        plot75.Cls();
        plot76.Cls();
        grid.Clear();
        if (!ev.hasDeviations) return;
    }
    const forms::Color mark = primary                                       ? QBColor(12)
                              : kind == drift::StandardKind::firstSecondary ? RGB(0, 255, 0)
                                                                            : RGB(128, 255, 255);
    drawDeviationPlot(plot75, ev.range68, ev.range75, true, mark, primary);
    drawDeviationPlot(plot76, ev.range68, ev.range76, false, mark, primary);
    if (!ev.figuresDone) return;
    fillFigureGrid(grid, ev);
    if (ev.oifShown) {
        lblMIF.Caption = vb::generalNumber(ev.oif);
        lblMIF.BackColor = ev.oifColour;
    }
}

void frm_Regress::drawDeviationPlot(forms::PictureBox& pict, double rangeX, double rangeY,
                                    bool use75, forms::Color mark, bool primary) {
    // A ratio whose deviations are all 0 has no extent of its own: 1 % keeps the bands readable.
    const double mx = rangeX > 0 ? rangeX : 1, my = rangeY > 0 ? rangeY : 1;
    pict.Cls();
    pict.Scale(-1.2 * mx, 1.2 * my, 1.2 * mx, -1.2 * my);
    const double width = pict.ScaleWidth(), height = pict.ScaleHeight();
    s.markW = width / 55;
    s.markH = -height / 55;
    const double w = s.markW, h = s.markH;
    pict.Box(-10, -10, 10, 10, RGB(192, 192, 0), true);
    pict.Box(-5, -5, 5, 5, RGB(255, 255, 128), true);
    pict.Box(-5, -5, 5, 5, RGB(128, 128, 128));
    pict.Box(-2, -2, 2, 2, QBColor(15), true);
    pict.Box(-2, -2, 2, 2, RGB(192, 192, 192));
    pict.Box(-1, -1, 1, 1, RGB(192, 192, 192));
    const double top = pict.ScaleTop(), left = pict.ScaleLeft();
    pict.Line(0, top + 0.07 * height, 0, top + height, QBColor(0));
    pict.Line(left, 0, left + 0.69 * width, 0, QBColor(0));

    const auto& devY = use75 ? s.dev75 : s.dev76;
    const auto& errY = use75 ? s.dev75Err : s.dev76Err;
    for (long i = 1; i <= s.nFiles; ++i) {
        const double x = leadingNumber(s.dev68(i)), y = leadingNumber(devY(i));
        if (x == 0 || y == 0) continue;
        if (s.showErrBars == 3) {
            const double ex = leadingNumber(s.dev68Err(i)), ey = leadingNumber(errY(i));
            pict.Line(x, y - ey, x, y + ey, QBColor(0));
            pict.Line(x - ex, y, x + ex, y, QBColor(0));
        }
        if (s.driftRejFlag(i) == 0) {
            pict.Box(x - w, y - h, x + w, y + h, mark, true);
            if (primary)
                pict.Box(x - w, y - h, x + w, y + h, QBColor(0));
            else
                pict.Circle(x, y, 1.2 * w, QBColor(0));
        } else {
            pict.Box(x - w, y - h, x + w, y + h, QBColor(15), true);
            pict.Box(x - w, y - h, x + w, y + h, RGB(128, 128, 255));
        }
    }
}

void frm_Regress::fillFigureGrid(forms::Grid& grid, const drift::StandardsEvaluation& ev) {
    grid.Clear();
    grid.Rows = 4;
    grid.Cols = 4;
    // Wide enough for "A.A. Discordance [%]" and a figure such as "n. c." as the host draws them.
    grid.ColWidth(0) = 1700;
    for (int c = 1; c <= 3; ++c) {
        grid.ColWidth(c) = 740;
        grid.ColAlignment(c) = forms::flexAlignCenterCenter;
    }
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            grid.TextMatrix(r, c) = ev.grid[r][c];
            if (c < 2) continue;
            grid.Row = r;
            grid.Col = c;
            grid.CellForeColor = QBColor(c == 2 ? 12 : 9);
            if (r == 0) grid.CellBackColor = QBColor(15);
        }
    grid.Row = 0;
    grid.Col = 1;
    grid.CellBackColor = QBColor(15);
}

}  // namespace zelkor::drift
