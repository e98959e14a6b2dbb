#include "core/AnalysisOwner.h"
#include "reduction/ReductionMath.h"
#include "reduction/ReductionSteps.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

bool frm2_UP::intervalsAccepted() {
    if (strictNumber(s.blkEnd) - strictNumber(s.blkStart) < 3) {
        prog.platform.msgBox(
            "The selected blank interval is too short (< 4). Select longer blank interval "
            "by SHIFT + left and right mouse clicks, please.",
            "", platform::Icon::Exclamation);
        return false;
    }
    if (strictNumber(s.sigEnd) - strictNumber(s.sigStart) < 3) {
        prog.platform.msgBox(
            "The selected time interval is too short (<4). Select longer interval by left "
            "and right mouse clicks, please.",
            "", platform::Icon::Exclamation);
        return false;
    }
    // A signal on top of the blank (a window placed after a failed signal-start search, for one)
    // would be reduced against itself into meaningless ratios.
    if (strictNumber(s.sigStart) <= strictNumber(s.blkEnd) &&
        strictNumber(s.blkStart) <= strictNumber(s.sigEnd)) {
        const std::string selection = s.dataFilePath + "|" + s.blkStart.toText() + "|" +
                                      s.blkEnd.toText() + "|" + s.sigStart.toText() + "|" +
                                      s.sigEnd.toText();
        if (selection != overlapReported)
            prog.platform.msgBox(
                "The selected time interval overlaps the blank interval. Select the interval "
                "outside the blank interval by left and right mouse clicks, please.",
                "", platform::Icon::Exclamation);
        overlapReported = selection;
        return false;
    }
    overlapReported.clear();
    return true;
}

void frm2_UP::A__ACTION_director() {
    // A rerun while the comment panel is open must not offer the save buttons it locks.
    const PanelLockHold hold(*this);
    s.reductionDone = true;

    if (strictNumber(s.nSigSlices) <= 0 || strictNumber(s.nBlkSlices) <= 0) {
        C_draw_UP();
        return;
    }
    if (s.sigStart.isBlank() || s.sigEnd.isBlank() || s.blkStart.isBlank() || s.blkEnd.isBlank())
        return;
    if (!intervalsAccepted()) return;

    pict1.ToolTipText = "";
    pict2.ToolTipText = "";

    reduction::reduce(s, resultView);
    analysisReduced(s);

    C_draw_UP();
    C_draw_UPratio();
    C_draw_XY();

    if (s.seqMode.isTrue()) {
        for (int i = 0; i <= 2; ++i) cmdTarolEs(i).Enabled = true;
        cmdCopyMas.Enabled = true;
        cmdOpenNext.Enabled = true;
        cmdOpenPrev.Enabled = true;
        cmdUseless.Enabled = true;
        // While standards are processed or the correction is due a file is saved only into its
        // own row.
        if (s.mstPhase == 1 || s.mstPhase == 2) cmdTarolEs(2).Enabled = false;
        Status_Bar();
    }
}

}  // namespace zelkor::timeselect
