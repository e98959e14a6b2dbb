// Selection markers and time labels under the count-rate plot of the time-selection window.

#include "core/SliceAxis.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"
#include "timeselect/frm2_UP.h"

namespace zelkor {

using reduction::whole;

void frm2_UP::placeSelectionMarkers() {
    // Just below the count-rate plot, whether the bounds are set or not.
    const float top = pict1.Height + pict1.Top + 100;
    lblLow.Top = top;
    lblUpp.Top = top;
    lblLowBL.Top = top;
    lblUppBL.Top = top;

    if (!s.sigStart.isBlank() && !s.sigEnd.isBlank() && !s.blkStart.isBlank() &&
        !s.blkEnd.isBlank()) {
        lblLow.Caption = s.sigStart.toText();
        lblUpp.Caption = s.sigEnd.toText();
        lblBLKtolig.Caption =
            " " + vb::generalNumber(strictNumber(s.blkEnd) - strictNumber(s.blkStart) + 1) + " ";
        lblLowBL.Caption = s.blkStart.toText();
        lblUppBL.Caption = s.blkEnd.toText();

        // The x the plot gives a slice: start labels end there, end labels begin there.
        auto sliceX = [&](const Value& slice) {
            return pict1.Left + sliceToX(strictNumber(slice), s.nSlices, pict1.Width);
        };
        lblLow.Left = sliceX(s.sigStart) - lblLow.Width;
        lblUpp.Left = sliceX(s.sigEnd);
        lblLowBL.Left = sliceX(s.blkStart) - lblLowBL.Width;
        lblUppBL.Left = sliceX(s.blkEnd);

        if (s.hasTime == 1) {
            auto seconds = [&](const Value& slice) {
                return " " + vb::Format(strictNumber(s.sliceTime(whole(slice))), "0.0") + " ";
            };
            lblSec1.Caption = seconds(s.sigStart);
            lblSec2.Caption = seconds(s.sigEnd);
            lblSecBL1.Caption = seconds(s.blkStart);
            lblSecBL2.Caption = seconds(s.blkEnd);
        }
    }
    pictTime.Visible = false;
    if (s.hasTime == 1) pictTime.Visible = true;
}

}  // namespace zelkor
