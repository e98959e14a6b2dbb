/*
 * Tests of how the correction switches and the common-lead shares appear on the result panel.
 * commonLeadCaption formats the three common-lead percentages from a Store. showCorrectionSwitches
 * and showCommonLeadShares are called in that order on one fixture panel. They set check values,
 * enabled states, the 204 label and the visibility of warnings, based on the mercury isotope,
 * signal means and settings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Store.h"
#include "reduction/CorrectionSwitches.h"

using namespace zelkor;
using namespace zelkor::reduction;

// Values below 1 keep one decimal and larger ones are shown whole: 0.46 as 0.5% and 99.6 as 100%.
// The 2.5 case shows as 2%. "n.c." in the first column drops every per-cent sign, while in the
// second column it shows as 0%.
TEST(CorrectionSwitches, CommonLeadCaption) {
    const struct {
        Value p6, p7, p8;
        const char* caption;
    } cases[] = {
        {0.46, 12.3, 99.6, " Common 6, 7, 8:    0.5%     12%     100% "},
        {0.0, 1.0, 2.5, " Common 6, 7, 8:    0%     1%     2% "},
        {"n.c.", 3.0, 4.0, " Common 6, 7, 8:    n.c.     3     4 "},
        {1.87, "n.c.", 0.935, " Common 6, 7, 8:    2%     0%     0.9% "},
    };
    auto s = std::make_unique<Store>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        s->comPb6Pct = c.p6;
        s->comPb7Pct = c.p7;
        s->comPb8Pct = c.p8;
        EXPECT_EQ(commonLeadCaption(*s), c.caption);
    }
}

#include "support/ReductionFixture.h"

namespace zelkor::test {

// Columns: 1 238U ... 7 204Pb as in the fixture, 8 the mercury reference isotope.
TEST(CorrectionSwitches, OfferOnlyTheCorrectionsTheAnalysisAllows) {
    struct Case {
        const char* name;
        int massHgRef;
        double hgMean, mean204, mean207;
        int hgSetting, commPbOn, commModel;
        int hgValue, commValue;
        bool hgEnabled, commEnabled;
        const char* label204;
        bool negative204, overCorrected, sharesShown;
        // refused maps to leadRefused. Only the last case sets it.
        bool refused = false;  // the analysis's common-lead correction was refused
    } cases[] = {
        // clang-format off
        {"no mercury isotope", 0, 0, 20, 250, 1, 1, 1, 1, 0, false, false, "before", false, false, false},
        {"no mercury, correction off", 0, 0, 20, 250, 0, 1, 1, 0, 0, false, false, "204", false, false, false},
        {"mercury negative", 202, -5, 20, 250, 1, 1, 1, 0, 0, false, false, "204", false, false, false},
        {"all on", 202, 43.5, 10, 94, 1, 1, 2, 1, 1, true, true, "204Pb", false, false, true},
        {"no common-lead model", 202, 43.5, 10, 94, 1, 1, 0, 1, 1, true, false, "204Pb", false, false, false},
        {"common lead switched off", 202, 43.5, 10, 94, 1, 0, 1, 1, 0, true, true, "204Pb", false, false, true},
        {"204 over-corrected", 202, 43.5, -3, 250, 1, 1, 1, 1, 1, true, false, "204Pb", true, false, true},
        {"207 over-corrected", 202, 43.5, 10, -6, 1, 1, 1, 1, 1, true, true, "204Pb", false, true, true},
        {"common lead refused", 202, 43.5, 2, 94, 1, 1, 1, 1, 1, true, false, "204Pb", true, false, true, true},
        // clang-format on
    };
    for (const Case& c : cases) {
        ReductionFixture f;
        f.analysis(40, 15, 10);
        ResultPanel& panel = f.panel();
        // A mercury mass of 0 means no mercury column. Otherwise column 8 holds it.
        f.s.idxHgRef = c.massHgRef ? 8 : 0;
        f.s.massHgRef = c.massHgRef;
        f.s.sigMean(8) = c.hgMean;
        f.s.sigMean(7) = c.mean204;
        f.s.sigMean(5) = c.mean207;
        f.s.setHg_corr = c.hgSetting;
        f.s.commPbOn = c.commPbOn;
        f.s.setComm_Pb = c.commModel;
        f.s.comPb6Pct = 3.74;
        f.s.leadRefused = c.refused;
        // Setting the 204 label to "before" shows whether a call rewrites it. Only the case with
        // no mercury isotope and the correction setting on leaves it as it was.
        panel.lblQUOXiso(7).Caption = "before";
        showCorrectionSwitches(f.s, f.s, f.s, f.view());
        showCommonLeadShares(f.s, f.s, f.s, f.view());

        EXPECT_EQ(panel.chkHgCorr.Value(), c.hgValue) << c.name;
        EXPECT_EQ(panel.chkCommLead.Value(), c.commValue) << c.name;
        EXPECT_EQ(panel.chkHgCorr.Enabled(), c.hgEnabled) << c.name;
        EXPECT_EQ(panel.chkCommLead.Enabled(), c.commEnabled) << c.name;
        EXPECT_EQ(panel.lblQUOXiso(7).Caption(), c.label204) << c.name;
        EXPECT_EQ(panel.lblHgCorrNegative.Visible(), c.negative204) << c.name;
        EXPECT_EQ(panel.lblPbCorrNegative.Visible(), c.overCorrected) << c.name;
        EXPECT_EQ(panel.lblCoP7.Visible(), c.sharesShown) << c.name;
    }
}

}  // namespace zelkor::test
