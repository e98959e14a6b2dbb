/*
 * Sets the time-selection window's mercury-correction and common-lead checkboxes, their warning
 * labels and the common-lead share caption from the settings and the analysis's mean count rates.
 * showCorrectionSwitches applies its rules in a fixed order, so a later rule overrides an earlier
 * one. showCommonLeadShares reads the mercury checkbox value that showCorrectionSwitches leaves.
 */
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
    // Example: a share of 0.46 shows as 0.5, and one of 12.6 shows as 13.
    const double p = leadingNumber(pct);
    return vb::generalNumber(vb::Round(p, (p > 0.0 && p < 1.0) ? 1 : 0));
}

}  // namespace

std::string commonLeadCaption(const ResultsArea& res) {
    const std::string head = " Common 6, 7, 8:    ";
    // Only the 206 share is tested for "n.c."; when it matches, all three shares are shown as
    // their texts without a per-cent sign.
    if (res.comPb6Pct.isText() && res.comPb6Pct.text() == "n.c.")
        return head + res.comPb6Pct.toText() + "     " + res.comPb7Pct.toText() + "     " +
               res.comPb8Pct.toText() + " ";
    return head + shownShare(res.comPb6Pct) + "%     " + shownShare(res.comPb7Pct) + "%     " +
           shownShare(res.comPb8Pct) + "% ";
}

bool pb204Negative(const AnalysisArea& an, const ResultsArea& res) {
    return res.sigMean(an.idxPb204) < 0.0 || res.leadRefused;
}

void showCorrectionSwitches(const SettingsArea& set, const AnalysisArea& an, const ResultsArea& res,
                            ResultView& v) {
    v.chkHgCorr.Value = static_cast<int>(checked::toInt16(strictNumber(set.setHg_corr)));
    v.chkHgCorr.Enabled = true;
    v.chkCommLead.Enabled = true;
    // No mercury isotope chosen, or no 204 signal: nothing to switch.
    if (an.massHgRef == 0 || an.idxPb204 == 0) {
        v.chkHgCorr.Enabled = false;
        v.chkCommLead.Enabled = false;
    }
    // A negative mercury mean clears and disables both boxes, and the block below cannot enable
    // them again because it needs a positive mean.
    const double hgMean = res.sigMean(an.idxHgRef);
    if (hgMean < 0.0) {
        v.chkHgCorr.Value = 0;
        v.chkHgCorr.Enabled = false;
        v.chkCommLead.Value = 0;
        v.chkCommLead.Enabled = false;
    }
    // This enables the common-lead box even where the test above disabled it; the tests that
    // follow can still disable it.
    if (hgMean > 0.0 && v.chkHgCorr.Value == 1) {
        v.chkCommLead.Enabled = true;
        v.chkCommLead.Value = 0;
        if (set.commPbOn > 0) v.chkCommLead.Value = 1;
        v.lblQUOXiso(7).Caption = "204Pb";
    }
    if (v.chkHgCorr.Value == 0) {
        // Without the correction the 204 signal also holds 204Hg.
        v.chkCommLead.Enabled = false;
        v.lblQUOXiso(7).Caption = "204";
    }
    // A common-lead setting of 0 disables the box whatever the rules above decided.
    if (strictNumber(set.setComm_Pb) == 0.0) v.chkCommLead.Enabled = false;

    v.lblHgCorrNegative.Visible = false;
    // This runs last, so a negative 204 signal or a refused correction always leaves the box
    // disabled, though its value may still be 1.
    if (pb204Negative(an, res)) {
        v.lblHgCorrNegative.Visible = true;
        v.chkCommLead.Enabled = false;
    }
    v.lblPbCorrNegative.Visible = false;
    // The warning follows the box's value, not whether it is enabled.
    if (v.chkCommLead.Value == 1 &&
        (res.sigMean(an.idxPb206) < 0.0 || res.sigMean(an.idxPb207) < 0.0 ||
         res.sigMean(an.idxPb208) < 0.0))
        v.lblPbCorrNegative.Visible = true;
}

void showCommonLeadShares(const SettingsArea& set, const AnalysisArea& an, const ResultsArea& res,
                          ResultView& v) {
    v.lblCoP7.Caption = reduction::commonLeadCaption(res);
    v.lblCoP7.Visible = false;
    // The caption is shown only when the mercury mean is positive, the mercury correction is
    // checked and the common-lead setting is positive.
    if (res.sigMean(an.idxHgRef) > 0.0 && v.chkHgCorr.Value == 1 &&
        strictNumber(set.setComm_Pb) > 0.0)
        v.lblCoP7.Visible = true;
}

}  // namespace zelkor::reduction
