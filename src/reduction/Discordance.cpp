#include "reduction/Discordance.h"

#include "core/Store.h"
#include "core/VbText.h"
#include "reduction/StoreNumbers.h"

namespace zelkor::reduction {

long discordanceColour(double d) {
    if (d < -10.0) return colourLightRed;
    if (d <= -5.0) return colourOrange;
    if (d <= 0.0) return colourPaleOrange;
    if (d <= 5.0) return colourWhite;
    if (d <= 10.0) return colourPaleCyan;
    if (d <= 15.0) return colourCyan;
    return colourLightBlue;
}

std::optional<double> elongationRatio(const Store& s) {
    const double sd68 = num(s.amorSD(1)), mean68 = num(s.amorMean(1));
    const double sd76 = num(s.amorSD(5)), mean76 = num(s.amorMean(5));
    if (!(sd68 > 0.0 && mean68 > 0.0 && sd76 > 0.0 && mean76 > 0.0)) return std::nullopt;
    return vb::Round((sd68 / mean68) / (sd76 / mean76), 1);
}

long elongationColour(double e) { return (e < 0.8 || e > 1.2) ? colourOrange : colourWhite; }

std::optional<double> discordancePct(double age68, double ageOther) {
    if (!(age68 > 0.0 && ageOther > 0.0)) return std::nullopt;
    return 100.0 * (1.0 - age68 / ageOther);
}

} // namespace zelkor::reduction
