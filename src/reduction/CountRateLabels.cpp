#include "reduction/ResultView.h"

#include "core/Store.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

namespace {

const std::string notMeasured = "n. d.";

}  // namespace

void writeCountRateLabels(const SettingsArea& set, const AnalysisArea& an, const ResultsArea& res,
                          ResultView& v) {
    // Data column of display positions 1 to 8; the further analytes 9 to 15 come from dispIso.
    const int column[9] = {0,           an.idxU238,  an.idxU235,  an.idxTh232, an.idxPb208,
                           an.idxPb207, an.idxPb206, an.idxPb204, an.idxHgRef};

    // Mean count rates.
    for (int p = 1; p <= 8; ++p) {
        v.lblAver(p).Caption = vb::Format(res.sigMean(column[p]), "###,###,###");
        bool absent = false;
        switch (p) {
            case 1:
                absent = an.calcU238.equals(0) && !set.set235_Calc.equals(2);
                if (absent) v.lblLoD(1).Visible = false;
                break;
            case 2:
                absent = an.calcU235.equals(0) && !set.set235_Calc.equals(1);
                if (absent) v.lblLoD(2).Visible = false;
                break;
            case 3:
            case 4:
            case 7:
                absent = column[p] == 0;
                break;
            case 8:
                // Whatever the method, a file without the mercury isotope has nothing to show
                // here, and no blank to measure a detection limit by.
                absent = an.massHgRef == 0 || column[8] == 0;
                break;
            default:
                break;
        }
        if (absent) v.lblAver(p).Caption = notMeasured;
    }
    for (int p = 9; p <= 15; ++p)
        if (an.dispIso(p) > 0)
            v.lblAver(p).Caption = vb::Format(res.sigMean(an.dispIso(p)), "###,###,###");

    // Blank means as tool tips.
    const std::string suffix =
        set.setMinMaxBL.equals(1) ? " (average calculated without min. & max.)" : "";
    auto blankTip = [&](int p, int c) {
        return "Blank of " + v.lblQUOXiso(p).Caption + ": " +
               vb::Format(vb::Round(res.blkMean(c), 0), "###,##0") + " cps" + suffix;
    };
    for (int p = 1; p <= 15; ++p)
        if (an.dispIso(p) > 0) v.lblAver(p).ToolTipText = blankTip(p, an.dispIso(p));
    v.lblAver(8).ToolTipText = blankTip(8, an.idxHgRef);

    // Analytes with slices close to zero are greyed.
    for (int p = 1; p <= 15; ++p) {
        if (an.dispIso(p) <= 0) continue;
        v.lblQUOXiso(p).BackColor = forms::vbWhite;
        if (an.nLowSlices(an.dispIso(p)) > 0) v.lblQUOXiso(p).BackColor = forms::lightGrey;
    }

    // How many times the signal exceeds the level of detection.
    for (int p = 1; p <= 15; ++p) {
        int c = 0;
        if (p == 5 || p == 6)
            c = column[p];
        else if (p <= 7)
            c = column[p] != 0 ? column[p] : -1;
        else if (p == 8)
            c = v.lblAver(8).Caption != notMeasured ? column[8] : -1;
        else
            c = an.dispIso(p) > 0 ? an.dispIso(p) : -1;
        if (c < 0) continue;
        const double level =
            set.setLoD.equals(1) ? 3 * res.blkSD(c) : res.blkMean(c) + 3 * res.blkSD(c);
        const double factor = vb::Round(checked::div(res.sigMean(c), level), 0);
        v.lblLoD(p).Caption = factor > 100 ? std::string(">100") : vb::generalNumber(factor);
    }

    v.cmdReject.Enabled = true;
    if (set.Method.equals(1)) v.cmdCopySel.Enabled = true;
    v.cmdCopyHead.Enabled = true;
    v.cmdCopy.Enabled = true;
    v.cmdApp.Enabled = true;
}

}  // namespace zelkor::reduction
