#include <cmath>
#include <optional>

#include "core/SliceAxis.h"
#include "reduction/ReductionMath.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"
#include "timeselect/KeptSelection.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

namespace {

const char* const sdTooLow =
    "The s.d. value at the out lier test is too low, type a numer between 1 and 5.";

bool methodWithPlots(const Store& s) {
    return s.Method.equals(1) || s.Method.equals(3);
}

}  // namespace

bool frm2_UP::allBoundsSet() const {
    return !s.sigStart.isBlank() && !s.sigEnd.isBlank() && !s.blkStart.isBlank() &&
           !s.blkEnd.isBlank();
}

void frm2_UP::pict1_MouseDown(int Button, int Shift, float X, float) {
    if (showsNoAnalysis()) return;
    cmdReject.Enabled = true;
    plotPressed({Button, Shift, X});
}

void frm2_UP::pict2_MouseDown(int Button, int Shift, float X, float) {
    if (showsNoAnalysis()) return;
    plotPressed({Button, Shift, X});
}

void frm2_UP::plotPressed(const PlotPress& press) {
    if (s.bzzPending) s.bzzPending = false;
    mark_selection(SelectionCause::press, press);
}

void frm2_UP::pict1_MouseUp(int, int, float, float) {}

void frm2_UP::pict2_MouseUp(int, int, float, float) {
    if (methodWithPlots(s)) VScroll1.Value = 1;
}

void frm2_UP::VScroll1_GotFocus() {}

void frm2_UP::lblBeam_St_Click() {
    lblBeam_St.Caption = " You can modify 'Signal ON' now by a mouse click.  ";
    s.signalOnClickMode = true;
}

void frm2_UP::mark_selection(SelectionCause cause, PlotPress press) {
    // A press or a proposal that is refused, by its own guard or because the reduction would
    // refuse the intervals it gives, leaves everything as it was before it: a label, a rerun or an
    // output taking its bounds would name slices that nothing was computed for.
    const std::optional<KeptSelection> kept =
        cause == SelectionCause::rerun ? std::nullopt
                                       : std::optional<KeptSelection>(std::in_place, s, *this);
    s.corrStage = 1;
    if (cause == SelectionCause::rerun) {
        A__ACTION_director();
        return;
    }
    // A failure while the selection changes ends it quietly: what was set stays, nothing is
    // reduced.
    try {
        if (cause == SelectionCause::refinedSelection) {
            applyRefinedSelection();
        } else {
            if (s.signalOnClickMode) {
                const long slice = xToSlice(press.x, s.nSlices, pict1.Width);
                if (slice <= strictNumber(s.sigStart)) {
                    s.beamStart = static_cast<int>(slice);
                    s.signalOnClickMode = false;
                }
                return;
            }
            if (!applyPressRule(press.shift, press.button, press.x)) {
                kept->restore(s, *this);
                return;
            }
        }
        if (intervalsRefused()) {
            kept->restore(s, *this);
            // Told again when the same selection is asked for again.
            overlapReported.clear();
            // A refused proposal is dropped: the search offers it no more.
            if (cause == SelectionCause::refinedSelection) refinementToIdle();
            return;
        }
        if (allBoundsSet()) {
            refinementToIdle();
            cmdReject.Enabled = true;
            cmdCopyHead.Enabled = true;
            cmdCopy.Enabled = true;
            cmdApp.Enabled = true;
            if (s.Method.equals(1)) cmdCopySel.Enabled = true;
        }
    } catch (const RunTimeError&) {
        return;
    }
    A__ACTION_director();
}

bool frm2_UP::intervalsRefused() {
    // The reduction judges the intervals only once both are complete; before, it draws the
    // count-rate plot alone.
    if (strictNumber(s.nSigSlices) <= 0 || strictNumber(s.nBlkSlices) <= 0 || !allBoundsSet())
        return false;
    return !intervalsAccepted();
}

bool frm2_UP::applyPressRule(int shift, int button, double x) {
    const long slice = xToSlice(x, s.nSlices, pict1.Width);
    auto timeText = [this](const Value& bound) {
        return " " + vb::Format(strictNumber(s.sliceTime(reduction::whole(bound))), "0.0") + " ";
    };
    auto countSignal = [this] {
        if (!s.sigStart.isBlank() && !s.sigEnd.isBlank())
            s.nSigSlices = strictNumber(s.sigEnd) - strictNumber(s.sigStart) + 1;
    };

    switch (shift) {
        case 0: {
            if (button == 1) {
                if (s.sigEndX > 0 && s.sigEndX < x) return false;
                s.sigStartX = x;
                s.sigStart = slice == 0 ? 1L : slice;
                lblLow.Caption = s.sigStart.toText();
                lblLow.Left = boundLabelLeft(pict1.Left, pict1.Width, x, lblLow.Width, false);
                if (s.hasTime == 1) lblSec1.Caption = timeText(s.sigStart);
            } else if (button == 2) {
                if (s.sigStartX > 0 && s.sigStartX > x) return false;
                s.sigEndX = x;
                s.sigEnd = slice;
                lblUpp.Caption = s.sigEnd.toText();
                lblUpp.Left = boundLabelLeft(pict1.Left, pict1.Width, x, lblUpp.Width, true);
                if (s.hasTime == 1) lblSec2.Caption = timeText(s.sigEnd);
            }
            countSignal();
            if (!s.nSigSlices.isBlank() && strictNumber(s.nSigSlices) > 0) {
                lblMeasSel.Caption = " " + s.nSigSlices.toText() + " ";
                if (s.newFileOpened == 1) {
                    lblBLKshow.Visible = true;
                    lblBLKtolig.Visible = true;
                }
            }
            return true;
        }
        case 1: {
            if (s.newFileOpened != 1) return true;
            if (button == 1) {
                if (s.blkEndX > 0 && s.blkEndX < x) return false;
                s.blkStartX = x;
                s.blkStart = slice == 0 ? 1L : slice;
            } else if (button == 2) {
                if (s.blkStartX > 0 && s.blkStartX > x) return false;
                s.blkEndX = x;
                s.blkEnd = slice;
            }
            countSignal();
            s.nBlkSlices = strictNumber(s.blkEnd) - strictNumber(s.blkStart) + 1;
            if (strictNumber(s.nBlkSlices) > 0) {
                lblBLKtolig.Caption = " " + s.nBlkSlices.toText() + " ";
                if (s.hasTime == 1) {
                    if (!s.blkStart.isBlank()) lblSecBL1.Caption = timeText(s.blkStart);
                    if (!s.blkEnd.isBlank()) lblSecBL2.Caption = timeText(s.blkEnd);
                }
            }
            return true;
        }
        case 4:
            s.altMarkSlice = 0;
            if (button == 1) {
                if (s.sigEndX > 0 && s.sigEndX < x) return false;
                s.altMarkSlice = static_cast<int>(slice);
            }
            return true;
        default:
            return true;
    }
}

void frm2_UP::cmdReject_Click() {
    if (s.rejup.equals(0)) {
        s.rejup = 1;
        lblFusion.Caption = "1";
        VScroll2.Value = 1;
        mark_selection(SelectionCause::rerun);
    } else if (s.rejup.equals(1)) {
        s.rejup = 0;
        mark_selection(SelectionCause::rerun);
    }
}

// Outlier rejection and block averaging exclude each other: averaging or a refinement search
// switches rejection off and takes every slice of the signal interval back.
void frm2_UP::rejectionOff() {
    cmdReject.Caption = "Reject outliers";
    lblReject.Caption = "No. of outliers:";
    lblReject.FontBold = false;
    lblOM.FontBold = false;
    s.rejup = 0;
    s.nSigAccepted = static_cast<int>(strictNumber(s.nSigSlices));
    for (long i = reduction::whole(s.sigStart); i <= reduction::whole(s.sigEnd); ++i)
        s.rejFlag(i) = 0;
}

bool frm2_UP::sdFactorAccepted() {
    if (vb::Val(txtSD.Text) >= 1) return true;
    prog.platform.msgBox(sdTooLow, "", platform::Icon::Exclamation);
    txtSD.SetFocus();
    return false;
}

void frm2_UP::txtSD_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    if (!sdFactorAccepted()) return;
    // Another limit rejects other slices: the results before the common-lead correction, which
    // only a first pass takes, must follow them as the current ones do.
    s.corrStage = 1;
    A__ACTION_director();
}

void frm2_UP::txtSD_LostFocus() {
    sdFactorAccepted();
}

void frm2_UP::VScroll1_Change() {
    if (methodWithPlots(s)) s.yMaxCps = s.maxCps * (101 - VScroll1.Value) / 100.0;
}

void frm2_UP::VScroll2_Change() {
    if (!allBoundsSet()) return;
    lblFusion.Caption = std::to_string(VScroll2.Value());
    if (!methodWithPlots(s)) return;
    if (VScroll2.Value > 1) {
        rejectionOff();
        // The next reduction takes every slice back: it must derive the first-pass results again.
        s.corrStage = 1;
    }
    C_draw_UPratio();
    C_draw_XY();
}

void frm2_UP::VScroll3_Change() {
    if (!methodWithPlots(s) || !allBoundsSet()) return;
    s.ratioPlotScale = VScroll3.Value;
    A__ACTION_director();
}

}  // namespace zelkor::timeselect
