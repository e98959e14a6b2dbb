// The time-selection window's initialisation for a freshly opened analysis, and its activation.

#include <string>

#include "timeselect/frm2_UP.h"

namespace zelkor {

void frm2_UP::A_0_Joreggelt() {
    for (int k = 0; k <= 7; ++k) {
        s.tableSkewText(k) = "";
        s.tableEPEText(k) = "";
    }
    // The uranium detection limits are hidden by the reduction for a calculated isotope; every
    // new analysis shows them again.
    lblLoD(1).Visible = true;
    lblLoD(2).Visible = true;
    txtSD.Text = s.setOL_SD.toText();
    const bool oneStepTest = !s.setOL_method.equals(1);
    txtSD.Visible = oneStepTest;
    lblOLtest.Caption = oneStepTest ? "If  s.d. > " : "Iterative test";
    A__ACTION_director();
}

void frm2_UP::Form_Load() {}

void frm2_UP::cmdBack_Click() {}

void frm2_UP::cmdRecalc_Click() {}

void frm2_UP::cmdNewFile_Click() {}

void frm2_UP::Form_Activate() {
    // The opening initialises the window itself, or stops before it when the file cannot be
    // processed.
    if (s.openOnActivate) {
        s.corrStage = 1;
        Open_Manager();
        s.openOnActivate = false;
        return;
    }
    if (!s.reductionDone) A_0_Joreggelt();
}

}  // namespace zelkor
