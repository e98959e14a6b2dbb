#include "reduction/CorrectionSwitches.h"

#include "core/Store.h"
#include "reduction/ReductionMath.h"
#include "reduction/ResultView.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

namespace {

// A share to the nearest per cent, or to one decimal when it lies strictly between 0 and 1.
std::string shownShare(const Value& pct) {
    const double p = leadingNumber(pct);
    return vb::generalNumber(vb::Round(p, (p > 0.0 && p < 1.0) ? 1 : 0));
}

}  // namespace

std::string commonLeadCaption(const Store& s) {
    const std::string head = " Common 6, 7, 8:    ";
    if (s.comPb6Pct.isText() && s.comPb6Pct.text() == "n.c.")
        return head + s.comPb6Pct.toText() + "     " + s.comPb7Pct.toText() + "     " +
               s.comPb8Pct.toText() + " ";
    return head + shownShare(s.comPb6Pct) + "%     " + shownShare(s.comPb7Pct) + "%     " +
           shownShare(s.comPb8Pct) + "% ";
}

void showCorrectionSwitches(const Store& s, ResultView& v) {
    v.chkHgCorr.Value = static_cast<int>(checked::toInt16(strictNumber(s.setHg_corr)));
    v.chkHgCorr.Enabled = true;
    v.chkCommLead.Enabled = true;
    // No mercury isotope chosen, or no 204 signal: nothing to switch.
    if (s.massHgRef == 0 || s.idxPb204 == 0) {
        v.chkHgCorr.Enabled = false;
        v.chkCommLead.Enabled = false;
    }
    const double hgMean = s.sigMean(s.idxHgRef);
    if (hgMean < 0.0) {
        v.chkHgCorr.Value = 0;
        v.chkHgCorr.Enabled = false;
        v.chkCommLead.Value = 0;
        v.chkCommLead.Enabled = false;
    }
    if (hgMean > 0.0 && v.chkHgCorr.Value == 1) {
        v.chkCommLead.Enabled = true;
        v.chkCommLead.Value = 0;
        if (s.commPbOn > 0) v.chkCommLead.Value = 1;
        v.lblQUOXiso(7).Caption = "204Pb";
    }
    if (v.chkHgCorr.Value == 0) {
        // Without the correction the 204 signal also holds 204Hg.
        v.chkCommLead.Enabled = false;
        v.lblQUOXiso(7).Caption = "204";
    }
    if (strictNumber(s.setComm_Pb) == 0.0) v.chkCommLead.Enabled = false;

    v.lblHgCorrNegative.Visible = false;
    if (s.sigMean(s.idxPb204) < 0.0) {
        v.lblHgCorrNegative.Visible = true;
        v.chkCommLead.Enabled = false;
    }
    v.lblPbCorrNegative.Visible = false;
    if (v.chkCommLead.Value == 1 &&
        (s.sigMean(s.idxPb206) < 0.0 || s.sigMean(s.idxPb207) < 0.0 || s.sigMean(s.idxPb208) < 0.0))
        v.lblPbCorrNegative.Visible = true;
}

void showCommonLeadShares(const Store& s, ResultView& v) {
    v.lblCoP7.Caption = reduction::commonLeadCaption(s);
    v.lblCoP7.Visible = false;
    if (s.sigMean(s.idxHgRef) > 0.0 && v.chkHgCorr.Value == 1 && strictNumber(s.setComm_Pb) > 0.0)
        v.lblCoP7.Visible = true;
}

}  // namespace zelkor::reduction
