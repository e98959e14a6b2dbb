#include <algorithm>

#include "core/SliceAxis.h"
#include "runtime/VbText.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

namespace {

// The narrowest window that is laid out; narrower (or minimised) windows keep their layout.
constexpr float narrowest = 16050;
// The height taken by the bars and panels above, between and below the two time plots.
constexpr float otherRows = 5350;
// The left panel's place below the analyte list at its longest.
constexpr float leftPanelTop = 3900;

// A slice number as a number; an empty bound or caption counts as 0.
double sliceNumber(const Value& v) {
    return v.isNumber() ? v.number() : vb::Val(v.toText());
}

}  // namespace

void frm2_UP::Form_Resize() {
    const float W = Width, H = Height;
    if (W < narrowest) return;
    // Too low for two plots: keep the layout there is rather than give the plots no height.
    if (H <= otherRows) return;

    s.startMaximized = WindowState == forms::vbMaximized || s.setMaxiWin.equals(2.0);

    // The buttons along the top and the right-hand panels keep their distance from the right.
    cmdSett.Left = W - 1350;
    cmdBack.Left = W - 2660;
    cmdOpen.Left = W - 3855;
    comboFusion.Left = W - 4590;
    lblFusion2.Left = W - 6760;
    cmdRecalc.Left = W - 6135;
    Command1.Left = W - 6135;
    cmdWaszZero.Left = W - 3960;
    optLi.Left = W - 3200;
    optLo.Left = W - 2600;
    pictInterpolation.Left = W - 12800;
    pictRightSide.Left = W - pictRightSide.Width - 60;
    pictSeq.Left = W - pictSeq.Width - 180;
    pictButtonField.Left = pictSeq.Left - 30 - pictButtonField.Width;
    // The file name and the common-lead line end before the slice integration.
    for (forms::Label* l : {&lblmicsoda, &lblCoP7}) l->Width = std::max(0.0f, W - 6820 - l->Left);

    // The two time plots share the free width and height, one above the other.
    pict1.Width = W - pict1.Left - 1935;
    pict2.Width = pict1.Width();
    pict1.Height = (H - otherRows) / 2;
    pict2.Top = pict1.Top + pict1.Height + 375;
    pict2.Height = pict1.Height();
    // The zoom bar of the count-rate plot stays at its right edge and the scale bar of the ratio
    // plot at its left edge, each as high as its plot.
    VScroll1.Move(pict1.Left + pict1.Width, pict1.Top, VScroll1.Width, pict1.Height);
    VScroll3.Move(VScroll3.Left, pict2.Top, VScroll3.Width, pict2.Height);
    // The ratio plot's scale choice stays in its top right corner, inside the plot.
    Frame3.Left = pict2.Width - Frame3.Width - 60;
    // Once the count-rate plot reaches below the analyte list, the left panel goes down beside
    // the ratio plot, clear of the decade labels; it never leaves the window.
    pictLeftSide.Top =
        std::max(leftPanelTop, std::min<float>(pict2.Top, ScaleHeight() - pictLeftSide.Height));
    pictSeq.Top = pict2.Top + pict2.Height + 120;
    pictButtonField.Top = pictSeq.Top();
    pictResults.Top = pict2.Top + pict2.Height;
    pictSeq.Width = 3735;
    pictResults.Width = pictSeq.Left - pictResults.Left;
    pictStatus.Width = pictResults.Width - 1920;  // clear of the button field
    placeDiscordanceFrame();

    // The interval bounds at the plots' new width, and their labels under the count-rate plot.
    const long n = s.nSlices;
    if (n > 0) {
        const double w = pict1.Width;
        s.sigStartX = sliceToX(sliceNumber(s.sigStart), n, w);
        s.sigEndX = sliceToX(sliceNumber(s.sigEnd), n, w);
        s.blkStartX = sliceToX(sliceNumber(s.blkStart), n, w);
        s.blkEndX = sliceToX(sliceNumber(s.blkEnd), n, w);
        auto place = [&](forms::Label& l, bool endLabel) {
            l.Left = boundLabelLeft(pict1.Left, w, sliceToX(vb::Val(l.Caption), n, w), l.Width,
                                    endLabel);
        };
        place(lblLow, false);
        place(lblLowBL, false);
        place(lblUpp, true);
        place(lblUppBL, true);
        const float top = pict1.Top + pict1.Height + 100;
        for (forms::Label* l : {&lblLow, &lblUpp, &lblLowBL, &lblUppBL}) l->Top = top;
    }

    if (s.seqMode.isTrue()) Status_Bar();
    // Data that no file gave (emptied by a refused file or paste) are not drawn: they are no
    // analysis, and drawing them could only fail.
    if (!s.analysisOwned || showsNoAnalysis()) return;
    C_draw_UP();
    C_draw_UPratio();
}

}  // namespace zelkor::timeselect
