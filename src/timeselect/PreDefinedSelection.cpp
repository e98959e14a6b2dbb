#include <string>

#include "timeselect/KeptSelection.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

bool frm2_UP::placePreDefinedSelection() {
    // A placement refused here or by the reduction's checks of the intervals leaves the selection,
    // its labels and the results of the selection before it as they were: no later output or
    // click may take bounds that nothing was computed for.
    const KeptSelection kept(s, *this);
    if (!Apply_Pre_Sel() || !intervalsAccepted()) {
        kept.restore(s, *this);
        overlapReported.clear();
        return false;
    }
    return true;
}

void frm2_UP::cmdPre_DefSel_Click() {
    // Nothing to place a selection on while the window shows no analysis (a refused read).
    if (showsNoAnalysis()) return;
    if (!placePreDefinedSelection()) return;
    refinementToIdle();
    mark_selection(SelectionCause::rerun);
}

void frm2_UP::chkPrePrompt_Click() {
    if (chkPrePrompt.Value == 0) s.setPrePrompt = 0;
    if (chkPrePrompt.Value == 1) s.setPrePrompt = 1;
    if (s.setPrePrompt.equals(1)) A__ACTION_director();
}

void frm2_UP::WaszPrompt_Click() {
    const std::string CR = "\r";
    prog.platform.msgBox(
        CR +
            "This check-box allows the prompt, automatic application of the pre-defined signal "
            "selection criteria." +
            CR + CR +
            "WARNING!  If it is ticked then at the re-opening of alredy processed files the "
            "pre-defined selection will appear and NOT the user-specified, manual selection!" +
            CR + CR + std::string(72, '-') + CR + CR +
            "Recommendation: It is practical to use the 'Prompt' option only at the FIRST "
            "sequential processing, but switch it OFF at review or re-processing of an already "
            "reduced sequence." +
            CR + CR,
        "Warning about the danger of overwriting", platform::Icon::Exclamation);
}

}  // namespace zelkor::timeselect
