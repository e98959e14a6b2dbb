// Selection markers and time labels under the count-rate plot of the time-selection window.

#include "reduction/ResultView.h"

#include "core/SliceAxis.h"
#include "core/Store.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

void placeSelectionMarkers(const AnalysisArea& an, const SelectionArea& sel, ResultView& v) {
    // Just below the count-rate plot, whether the bounds are set or not.
    const float top = v.pict1.Height + v.pict1.Top + 100;
    v.lblLow.Top = top;
    v.lblUpp.Top = top;
    v.lblLowBL.Top = top;
    v.lblUppBL.Top = top;

    if (!sel.sigStart.isBlank() && !sel.sigEnd.isBlank() && !sel.blkStart.isBlank() &&
        !sel.blkEnd.isBlank()) {
        v.lblLow.Caption = sel.sigStart.toText();
        v.lblUpp.Caption = sel.sigEnd.toText();
        v.lblBLKtolig.Caption =
            " " + vb::generalNumber(strictNumber(sel.blkEnd) - strictNumber(sel.blkStart) + 1) +
            " ";
        v.lblLowBL.Caption = sel.blkStart.toText();
        v.lblUppBL.Caption = sel.blkEnd.toText();

        // The x the plot gives a slice: start labels end there, end labels begin there.
        auto place = [&](forms::Label& label, const Value& slice, bool endLabel) {
            label.Left = boundLabelLeft(v.pict1.Left, v.pict1.Width,
                                        sliceToX(strictNumber(slice), an.nSlices, v.pict1.Width),
                                        label.Width, endLabel);
        };
        place(v.lblLow, sel.sigStart, false);
        place(v.lblUpp, sel.sigEnd, true);
        place(v.lblLowBL, sel.blkStart, false);
        place(v.lblUppBL, sel.blkEnd, true);

        if (an.hasTime == 1) {
            auto seconds = [&](const Value& slice) {
                return " " + vb::Format(strictNumber(an.sliceTime(whole(slice))), "0.0") + " ";
            };
            v.lblSec1.Caption = seconds(sel.sigStart);
            v.lblSec2.Caption = seconds(sel.sigEnd);
            v.lblSecBL1.Caption = seconds(sel.blkStart);
            v.lblSecBL2.Caption = seconds(sel.blkEnd);
        }
    }
    v.pictTime.Visible = false;
    if (an.hasTime == 1) v.pictTime.Visible = true;
}

}  // namespace zelkor::reduction
