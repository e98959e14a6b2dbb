/*
 * Tries every start and end offset within a range around the marked signal interval and scores
 * each trial against that interval, by sample skewness or by a normality misfit of ratio slot 1
 * and a second slot. ziz_Manager_UP keeps the marked bounds in bzzStart and bzzEnd, calls
 * ZiZi_Test once with bzzPending false to set the reference statistics, then once per trial with
 * it true. The best trial's bounds are written into lblBestLow and lblBestUpp. cmdZizeges_Click
 * runs the search and either offers the result to cmdAccept or marks it at once.
 * applyRefinedSelection later moves the bounds to the best trial.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/SliceAxis.h"
#include "reduction/ReductionMath.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

using reduction::whole;

namespace {

// Every statistic caption is written here, so vb::Val in ZiZi_Test reads back the same rounded
// value, e.g. 0.123456 gives "0.1235".
std::string statText(double v) {
    return vb::Format(v, "0.0000");
}

// A deviation that is rounding noise of a flat series (relative to its mean) is no spread.
bool hasSpread(double m, double sd) {
    // For a mean of 2.0 and a deviation of 1e-13 the threshold is 2e-12, so there is no spread;
    // with a mean of 0 any positive deviation counts.
    return sd > 1e-12 * std::fabs(m);
}

// The squared distance between the plotting positions p / n of the sorted values and their normal
// probabilities about mean m and deviation sd; the normal tail is the five-decimal polynomial
// approximation. Nothing without a spread.
std::optional<double> normalityMisfit(std::vector<double> values, double m, double sd) {
    // values is taken by value, so sorting it leaves the caller's vector alone.
    if (!hasSpread(m, sd) || values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const double n = static_cast<double>(values.size());
    double sum = 0;
    for (std::size_t p = 0; p < values.size(); ++p) {
        const double z = (values[p] - m) / sd;
        // q is the normal upper tail beyond |z|; at z = 0, t is 1 and q comes to about 0.5.
        const double t = 1 / (1 + 0.33267 * std::fabs(z));
        const double phi = std::exp(-z * z / 2) / std::sqrt(6.283186);
        const double q = phi * (0.4361836 * t - 0.1201676 * t * t + 0.937298 * t * t * t);
        // Turns the tail into the lower cumulative probability: 1 - q above the mean, q at or
        // below it.
        const double prob = values[p] > m ? 1 - q : q;
        // Plotting position (p+1)/n: with 4 values, the third sorted one sits at 0.75.
        const double d = static_cast<double>(p + 1) / n - prob;
        sum += d * d;
    }
    return sum;
}

}  // namespace

int frm2_UP::secondRefinementSlot() const {
    // By SliceTable's labels, slot 5 is 207Pb/206Pb and slot 2 is 207Pb/235U.
    return s.setBzzPlot.equals(1) ? 5 : 2;
}

void frm2_UP::refinementToIdle() {
    cmdZizeges.Visible = true;
    cmdAccept.Visible = false;
    s.bzzPending = false;
    for (forms::Label* l : {&lblBestLow, &lblBestUpp, &lblBest68, &lblBest75, &lblImprove,
                            &lblZizzMin1, &lblZizzMin2, &lblRMS68, &lblRMS75})
        l->Caption = "";
    lblBestLow.Visible = false;
    lblBestUpp.Visible = false;
    lblExplain.Visible = false;
}

void frm2_UP::showRefinementKind() {
    lblExplain.Caption =
        s.setBzzMethod.equals(1) ? "reduction of skewness" : "reduction of residual error";
    lblExplain.Visible = true;
}

void frm2_UP::cmdZizeges_Click() {
    MousePointer = forms::vbHourglass;
    lblFusion.Caption = "1";
    VScroll2.Value = 1;
    // With slices rejected, rejection is turned off and the plot redrawn, so the search starts
    // from every slice of the interval.
    if (strictNumber(s.nSigSlices) > s.nSigAccepted) {
        rejectionOff();
        C_draw_UPratio();
    }
    cmdReject.Enabled = false;
    lblBestLow.Caption = "";
    lblBestUpp.Caption = "";
    ziz_Manager_UP();
    cmdAccept.Visible = true;
    cmdZizeges.Visible = false;
    // Both captions stay empty when no trial beat the reference in both statistics, or when the
    // range was refused before the search.
    if (lblBestLow.Caption().empty() && lblBestUpp.Caption().empty()) {
        lblImprove.Caption = "no";
        showRefinementKind();
        cmdAccept.Visible = false;
        lblBestLow.Visible = false;
        lblBestUpp.Visible = false;
        cmdReject.Enabled = true;
    }
    // With the prompt setting at 1, an improvement is marked at once instead of waiting for
    // cmdAccept.
    if (s.setBzz_Prompt.equals(1) && lblImprove.Caption() != "no") {
        cmdReject.Enabled = true;
        cmdAccept.Visible = false;
        mark_selection(SelectionCause::refinedSelection);
    }
    MousePointer = forms::vbDefault;
}

void frm2_UP::ziz_Manager_UP() {
    const double typed = vb::Val(txtZizzRange.Text);
    double r = typed;
    // List index 0 reads the typed value as a percentage of the signal slices: 40 slices at 12.5%
    // give 5; at 1% they give 0, raised to 1.
    if (comboBzz.ListIndex == 0) {
        r = std::floor(strictNumber(s.nSigSlices) * typed / 100);
        if (r < 1) r = 1;
    }
    // A fractional range in slices searches the whole offsets within it.
    r = std::floor(r);
    s.bzzRange = r;
    // Needs at least 3r slices: r = 5 is refused below 15.
    if (3 * r > strictNumber(s.nSigSlices)) {
        prog.platform.msgBox(
            "The time interval is too short for the selected boundary optimaztion!", "",
            platform::Icon::Exclamation);
        return;
    }
    // The reference pass runs with bzzPending false; only after it do trials count.
    s.bzzBest = 0;
    s.bzzPending = false;
    ZiZi_Test();
    s.bzzPending = true;
    s.bzzStart = strictNumber(s.sigStart);
    s.bzzEnd = strictNumber(s.sigEnd);
    // Start high so the first statistic replaces them; they then keep the smallest absolute value
    // seen.
    lblZizzMin1.Caption = "10000000";
    lblZizzMin2.Caption = "10000000";

    auto restore = [this] {
        s.sigStart = s.bzzStart;
        s.sigEnd = s.bzzEnd;
        s.nSigSlices = s.bzzEnd - s.bzzStart + 1;
        s.nSigAccepted = static_cast<int>(strictNumber(s.nSigSlices));
    };
    try {
        // (2r+1)^2 trials, the unmoved interval included: r = 2 gives 25. Start is clamped to 1
        // and end to nSlices.
        for (double i = -r; i <= r; ++i) {
            s.sigStart = std::max(1.0, s.bzzStart + i);
            for (double j = -r; j <= r; ++j) {
                s.sigEnd = std::min(static_cast<double>(s.nSlices), s.bzzEnd + j);
                s.nSigSlices = strictNumber(s.sigEnd) - strictNumber(s.sigStart) + 1;
                s.nSigAccepted = static_cast<int>(strictNumber(s.nSigSlices));
                A_8_Calc_Stat_WITH_rejection();
                ZiZi_Test();
            }
        }
    } catch (const RunTimeError&) {
        restore();
        throw;
    }
    restore();
}

void frm2_UP::ZiZi_Test() {
    const int slotB = secondRefinementSlot();
    const long first = whole(s.sigStart), last = whole(s.sigEnd);
    std::optional<double> a, b;
    if (s.setBzzMethod.equals(1)) {
        // All five slots are zeroed, but only slots 1, 2 and 5 are computed.
        for (int k = 1; k <= 5; ++k) s.skewRatio(k) = 0;
        const double n = s.nSigAccepted;
        bool defined[6] = {};
        for (int k : {1, 2, 5}) {
            const double m = s.meanRej(k), sd = s.sdRej(k);
            // The skewness needs three slices and a spread.
            if (n < 3 || !hasSpread(m, sd)) continue;
            double sum = 0;
            for (long i = first; i <= last; ++i) sum += std::pow(s.sliceRatio(i, k) - m, 3);
            // Adjusted sample skewness n·Σ(x−m)³ / ((n−1)(n−2)·sd³).
            s.skewRatio(k) = n * sum / ((n - 1) * (n - 2) * sd * sd * sd);
            defined[k] = true;
        }
        if (defined[1]) a = s.skewRatio(1);
        if (defined[slotB]) b = s.skewRatio(slotB);
    } else {
        auto valuesOf = [&](int k) {
            std::vector<double> v;
            for (long i = first; i <= last; ++i) v.push_back(s.sliceRatio(i, k));
            return v;
        };
        a = normalityMisfit(valuesOf(1), s.meanRej(1), s.sdRej(1));
        b = normalityMisfit(valuesOf(slotB), s.meanRej(slotB), s.sdRej(slotB));
    }
    s.bzzStat68 = a.value_or(0);
    s.bzzStat75 = b.value_or(0);

    if (!s.bzzPending) {
        // The marked interval is the reference. Without a statistic, or with a statistic of 0
        // that nothing can reduce, no trial is counted as better.
        lblRMS68.Caption = a ? statText(*a) : notComputable;
        lblRMS75.Caption = b ? statText(*b) : notComputable;
        s.bzzRef68 = a.value_or(0);
        s.bzzRef75 = b.value_or(0);
        return;
    }

    // Each score is the relative drop of the absolute statistic: reference 0.8 and trial 0.6 give
    // 0.25. Both drops must be positive and their sum must beat bzzBest, which starts at 0.
    if (a && b && s.bzzRef68 != 0 && s.bzzRef75 != 0) {
        const double r68 = (std::fabs(s.bzzRef68) - std::fabs(*a)) / std::fabs(s.bzzRef68);
        const double r75 = (std::fabs(s.bzzRef75) - std::fabs(*b)) / std::fabs(s.bzzRef75);
        if (r68 > 0 && r75 > 0 && r68 + r75 > s.bzzBest) {
            s.bzzBest = r68 + r75;
            lblBestLow.Visible = false;
            lblBestUpp.Visible = false;
            lblBest68.Caption = statText(*a);
            lblBest75.Caption = statText(*b);
            const bool startMoved = strictNumber(s.sigStart) != s.bzzStart;
            lblBestLow.Caption = startMoved ? s.sigStart.toText() : "";
            lblBestLow.Visible = startMoved;
            const bool endMoved = strictNumber(s.sigEnd) != s.bzzEnd;
            lblBestUpp.Caption = endMoved ? s.sigEnd.toText() : "";
            lblBestUpp.Visible = endMoved;
            // The best bounds sit just outside lblLow and lblUpp.
            lblBestLow.Left = lblLow.Left - lblBestLow.Width;
            lblBestLow.Top = lblLow.Top;
            lblBestUpp.Left = lblUpp.Left + lblUpp.Width;
            lblBestUpp.Top = lblUpp.Top;
            // Shown as the negative mean percentage: drops of 0.25 and 0.15 give "-20 %".
            lblImprove.Caption = vb::Format(-(r68 + r75) * 100 / 2, "0") + " %";
            showRefinementKind();
        }
    }
    if (a && std::fabs(*a) < std::fabs(vb::Val(lblZizzMin1.Caption))) {
        lblZizzMin1.Caption = statText(*a);
    }
    if (b && std::fabs(*b) < std::fabs(vb::Val(lblZizzMin2.Caption))) {
        lblZizzMin2.Caption = statText(*b);
    }
}

// Restores the marked bounds first, then feeds the best bounds, as x positions on pict1, to
// applyPressRule.
void frm2_UP::applyRefinedSelection() {
    s.sigStart = s.bzzStart;
    s.sigEnd = s.bzzEnd;
    s.nSigSlices = s.bzzEnd - s.bzzStart + 1;
    const bool low = !lblBestLow.Caption().empty(), upp = !lblBestUpp.Caption().empty();
    // When only one bound moved, the other caption gets the marked bound, so both are set.
    if (upp && !low) lblBestLow.Caption = vb::generalNumber(s.bzzStart);
    if (low && !upp) lblBestUpp.Caption = vb::generalNumber(s.bzzEnd);
    if (!lblBestLow.Caption().empty() && vb::Val(lblBestLow.Caption) != s.bzzStart)
        applyPressRule(0, 1, sliceToX(vb::Val(lblBestLow.Caption), s.nSlices, pict1.Width));
    if (!lblBestUpp.Caption().empty())
        applyPressRule(0, 2, sliceToX(vb::Val(lblBestUpp.Caption), s.nSlices, pict1.Width));
    // Zeroed once the bounds are applied.
    s.bzzStart = 0;
    s.bzzEnd = 0;
}

void frm2_UP::cmdAccept_Click() {
    cmdReject.Enabled = true;
    cmdAccept.Visible = false;
    mark_selection(SelectionCause::refinedSelection);
    s.bzzPending = false;
    cmdZizeges.Visible = true;
}

void frm2_UP::chkBzzPrompt_Click() {
    // Any other check value leaves the setting as it was.
    if (chkBzzPrompt.Value == 0) s.setBzz_Prompt = 0;
    if (chkBzzPrompt.Value == 1) s.setBzz_Prompt = 1;
}

}  // namespace zelkor::timeselect
