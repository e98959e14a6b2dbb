/*
 * Grades an analysis by its elongation ratio and two age discordances, and writes each to a result
 * label with a banded back colour. showQualityIndicators resets the elongation label on every
 * call. A discordance label changes only when its discordance can be formed.
 */
#include "reduction/Discordance.h"

#include "core/Store.h"
#include "forms/Color.h"
#include "reduction/ReductionMath.h"
#include "reduction/ResultView.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

// Example: d = -5.0 gives orange, and d = 5.0 gives white.
forms::Color discordanceColour(double d) {
    if (d < -10.0) return forms::lightRed;
    if (d <= -5.0) return forms::orange;
    if (d <= 0.0) return forms::paleOrange;
    if (d <= 5.0) return forms::vbWhite;
    if (d <= 10.0) return forms::paleCyan;
    if (d <= 15.0) return forms::vbCyan;
    return forms::lightBlue;
}

std::optional<double> elongationRatio(const ResultsArea& res) {
    const double sd68 = strictNumber(res.amorSD(1)), mean68 = strictNumber(res.amorMean(1));
    const double sd76 = strictNumber(res.amorSD(5)), mean76 = strictNumber(res.amorMean(5));
    if (!(sd68 > 0.0 && mean68 > 0.0 && sd76 > 0.0 && mean76 > 0.0)) return std::nullopt;
    // Example: 0.02 relative scatter in slot 1 over 0.025 in slot 5 gives 0.8, which is still
    // white.
    return vb::Round((sd68 / mean68) / (sd76 / mean76), 1);
}

forms::Color elongationColour(double e) {
    return (e < 0.8 || e > 1.2) ? forms::orange : forms::vbWhite;
}

std::optional<double> discordancePct(double age68, double ageOther) {
    if (!(age68 > 0.0 && ageOther > 0.0)) return std::nullopt;
    // Example: age68 = 950 against 1000 gives 5 per cent, which is white.
    return 100.0 * (1.0 - age68 / ageOther);
}

void showQualityIndicators(const AnalysisArea& an, const ResultsArea& res, const AgesArea& ages,
                           ResultView& v) {
    v.lblER.Caption = "";
    v.lblER.BackColor = forms::QBColor(15);
    if (auto e = reduction::elongationRatio(res)) {
        v.lblER.Caption = vb::generalNumber(*e);
        v.lblER.BackColor = reduction::elongationColour(*e);
    }
    // A discordance that cannot be formed leaves its label as it was.
    auto show = [](forms::Label& label, std::optional<double> d) {
        if (!d) return;
        label.Caption = vb::generalNumber(vb::Round(*d, 1));
        label.BackColor = reduction::discordanceColour(*d);
    };
    // The 207/235 discordance needs a 235 data column and a non-zero 207/235 age.
    if (an.idxU235 != 0 && ages.age75 != 0.0)
        show(v.lblConcord1, reduction::discordancePct(ages.age68, ages.age75));
    if (ages.age68 != 0.0) show(v.lblConcord2, reduction::discordancePct(ages.age68, ages.age76));
}

}  // namespace zelkor::reduction
