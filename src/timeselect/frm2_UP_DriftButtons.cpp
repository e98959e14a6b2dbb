// The two ways from the sequence panel into the drift-correction window.

#include "drift/DriftQuantities.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

void frm2_UP::cmdPlot_Click() {
    drift::openCorrectionPlot(s);
    prog.showDriftWindow();
}
void frm2_UP::cmdInterpolation_Click() {
    drift::startCorrection(s);
    prog.showDriftWindow();
}

}  // namespace zelkor::timeselect
