// Selection markers and time labels under the count-rate plot of the time-selection window.

#include "reduction/ResultView.h"

#include "core/SliceAxis.h"
#include "core/Store.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

void placeSelectionMarkers(const Store& s, ResultView& v) {
    // Just below the count-rate plot, whether the bounds are set or not.
    const float top = v.pict1.Height + v.pict1.Top + 100;
    v.lblLow.Top = top;
    v.lblUpp.Top = top;
    v.lblLowBL.Top = top;
    v.lblUppBL.Top = top;

    if (!s.sigStart.isBlank() && !s.sigEnd.isBlank() && !s.blkStart.isBlank() &&
        !s.blkEnd.isBlank()) {
        v.lblLow.Caption = s.sigStart.toText();
        v.lblUpp.Caption = s.sigEnd.toText();
        v.lblBLKtolig.Caption =
            " " + vb::generalNumber(strictNumber(s.blkEnd) - strictNumber(s.blkStart) + 1) + " ";
        v.lblLowBL.Caption = s.blkStart.toText();
        v.lblUppBL.Caption = s.blkEnd.toText();

        // The x the plot gives a slice: start labels end there, end labels begin there.
        auto sliceX = [&](const Value& slice) {
            return v.pict1.Left + sliceToX(strictNumber(slice), s.nSlices, v.pict1.Width);
        };
        v.lblLow.Left = sliceX(s.sigStart) - v.lblLow.Width;
        v.lblUpp.Left = sliceX(s.sigEnd);
        v.lblLowBL.Left = sliceX(s.blkStart) - v.lblLowBL.Width;
        v.lblUppBL.Left = sliceX(s.blkEnd);

        if (s.hasTime == 1) {
            auto seconds = [&](const Value& slice) {
                return " " + vb::Format(strictNumber(s.sliceTime(whole(slice))), "0.0") + " ";
            };
            v.lblSec1.Caption = seconds(s.sigStart);
            v.lblSec2.Caption = seconds(s.sigEnd);
            v.lblSecBL1.Caption = seconds(s.blkStart);
            v.lblSecBL2.Caption = seconds(s.blkEnd);
        }
    }
    v.pictTime.Visible = false;
    if (s.hasTime == 1) v.pictTime.Visible = true;
}

}  // namespace zelkor::reduction
