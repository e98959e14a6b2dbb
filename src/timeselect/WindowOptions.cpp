// The small controls of the time-selection window that change a setting or a display option and
// then rerun the reduction or redraw the plot that depends on it.

#include <string>

#include "core/Store.h"
#include "reduction/CorrectionSwitches.h"
#include "reduction/ReductionMath.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"
#include "settings/frm_InputForm.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

using settings::frm_InputForm;

namespace {

bool methodWithPlots(const Store& s) {
    return s.Method.equals(1) || s.Method.equals(3);
}

}  // namespace

void frm2_UP::chkHgCorr_MouseUp(int, int, float, float) {
    s.setHg_corr = chkHgCorr.Value == 0 ? 0 : 1;
    mark_selection(SelectionCause::rerun);
}

void frm2_UP::chkCommLead_MouseUp(int, int, float, float) {
    if (chkCommLead.Value == 0) {
        // Without the mercury correction, or with a negative 204 signal (a correction refused
        // for this analysis), there is nothing to switch off: the box stays cleared and the
        // results stay as they are.
        if (chkHgCorr.Value == 0 || reduction::pb204Negative(s, s)) return;
        s.commPbOn = 0;
    } else {
        s.commPbOn = 1;
    }
    mark_selection(SelectionCause::rerun);
}

void frm2_UP::chkI_Click(int) {
    A__ACTION_director();
}

void frm2_UP::chkRatio_Click(int) {
    A__ACTION_director();
}

void frm2_UP::chkLinReg_Click() {
    A__ACTION_director();
}

void frm2_UP::optLi_MouseUp(int, int, float, float) {
    s.linScale = true;
    // Before the first drawing there is no plot to redraw; the next one is linear.
    if (methodWithPlots(s) && s.yMaxPlot != 0.0) A__ACTION_director();
}

void frm2_UP::optLo_MouseUp(int, int, float, float) {
    s.linScale = false;
    if (!methodWithPlots(s)) return;
    lblMaxCps2.Visible = false;
    A__ACTION_director();
}

void frm2_UP::txtYMaxInp_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    double v = 0;
    try {
        v = vb::Val(txtYMaxInp.Text);
    } catch (const RunTimeError&) {
        v = 0;  // beyond any count rate: refused like a text that is no number
    }
    if (v <= 0.0) {
        prog.platform.msgBox("The entered value is not a positive number!", "",
                             platform::Icon::Exclamation);
        txtYMaxInp.Text = "";
        txtYMaxInp.SetFocus();
        return;
    }
    lblMaxCps.Visible = true;
    lblMaxCps.Caption = vb::generalNumber(v);
    lblXNew.Visible = false;
    txtYMaxInp.Visible = false;
    s.yMaxCps = v;
}

void frm2_UP::cmdHorizLines_Click() {
    if (cmdHorizLines.Caption() == "Horiz. lines ON") {
        cmdHorizLines.Caption = "Horiz. lines OFF";
        s.horizLinesOn = 1;
    } else if (cmdHorizLines.Caption() == "Horiz. lines OFF") {
        cmdHorizLines.Caption = "Horiz. lines ON";
        s.horizLinesOn = 0;
    }
}

void frm2_UP::cmdIsochron_Click() {
    if (s.setXYnorm.equals(1)) {
        s.setXYnorm = 0;
        lblMidAge.Visible = true;
    } else if (s.setXYnorm.equals(0)) {
        s.setXYnorm = 1;
        lblMidAge.Visible = false;
    } else {
        return;
    }
    C_draw_XY();
}

void frm2_UP::lblXYcorr_Click() {
    if (s.setXYcorr.equals(1)) {
        s.setXYcorr = 0;
        C_draw_XY();
        lblXYcorr.Caption = "Uncorrected fractionation";
    } else if (s.setXYcorr.equals(0)) {
        s.setXYcorr = 1;
        C_draw_XY();
        lblXYcorr.Caption = "Corrected fractionation";
    }
}

void frm2_UP::optConcord_Click(int Index) {
    s.setConcordia = Index;
    C_draw_XY();
}

// The list may hold "Tera-Wasserburg" alone, so the setting follows the chosen text, not its
// place in the list.
void frm2_UP::Combo7_Click() {
    const std::string chosen = Combo7.Text;
    if (chosen == "Wetherill")
        s.setBzzPlot = 0;
    else if (chosen == "Tera-Wasserburg")
        s.setBzzPlot = 1;
}

void frm2_UP::Combo8_Click() {
    if (Combo8.ListIndex >= 0) s.setBzzMethod = static_cast<int>(Combo8.ListIndex);
}

void frm2_UP::comboFusion_Click() {
    if (comboFusion.ListIndex >= 0) s.setFusion = static_cast<int>(comboFusion.ListIndex) + 1;
}

void frm2_UP::lblQUOXiso_MouseDown(int Index, int Button, int, float, float) {
    if (Button == forms::vbLeftButton) {
        const forms::Color preset = lblQUOXiso(Index).ForeColor;
        const forms::Color chosen = prog.platform.chooseColor(preset).value_or(preset);
        lblQUOXiso(Index).ForeColor = chosen;
        lblAver(Index).ForeColor = chosen;
        A__ACTION_director();
    } else if (Button == forms::vbRightButton) {
        prog.form<frm_InputForm>().Show();
        A__ACTION_director();
    }
}

void frm2_UP::lblMaxCps_Click() {}

}  // namespace zelkor::timeselect
