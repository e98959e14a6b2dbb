/*
 * Finishes an imported analysis. missingIsotopes lists the required isotope columns whose index is
 * 0, meaning they are absent. completeAnalysis scales the flagged voltage columns into count
 * rates. It then appends a computed U235 or U238 column when that isotope is missing, and finally
 * calls mapUserRatios.
 */
#include "import/AnalysisCompletion.h"

#include "core/Store.h"
#include "import/IsotopeRecognition.h"
#include "runtime/Checked.h"

namespace zelkor::import {

std::string missingIsotopes(const AnalysisArea& an) {
    std::string list;
    auto add = [&](const char* isotope) {
        // Example: no 207Pb and no uranium give "207Pb, 238U or 235U".
        list += (list.empty() ? "" : ", ") + std::string(isotope);
    };
    if (an.idxPb206 == 0) add("206Pb");
    if (an.idxPb207 == 0) add("207Pb");
    if (an.idxU238 == 0 && an.idxU235 == 0) add("238U or 235U");
    return list;
}

void completeAnalysis(SettingsArea& settings, AnalysisArea& an) {
    // Signals measured as voltages become count rates (uranium, thorium and lead 206 to 208).
    const int voltColumns[] = {0,           an.idxU238,  an.idxU235, an.idxTh232,
                               an.idxPb208, an.idxPb207, an.idxPb206};
    // Slot 0 of voltColumns is a placeholder, so slots 1 to 6 line up with voltFlag(slot): U238,
    // U235, Th232, Pb208, Pb207, Pb206.
    for (int slot = 1; slot <= 6; ++slot) {
        const int c = voltColumns[slot];
        // A flagged slot whose column is absent (0) is skipped.
        if (!settings.voltFlag(slot).equals(1) || c == 0) continue;
        const double factor = settings.setVoltFactor.toDouble() * settings.setMilliV.toDouble();
        for (int i = 1; i <= an.nSlices; ++i)
            an.rawSignal(i, c) = checked::finite(an.rawSignal(i, c) * factor);
    }

    // A single missing uranium isotope is computed from the other one.
    an.calcU235 = std::string();
    // Both markers and set235_Calc are reset first, so an analysis with both isotopes measured
    // ends with none set.
    an.calcU238 = std::string();
    settings.set235_Calc = 0;
    auto appendUranium = [&](const char* name, int& column, Value& calculated, int source,
                             bool divide, int calcSetting) {
        // The computed isotope becomes a new analyte column after the last one. Its marker is set
        // to 0, and set235_Calc records 1 for a computed U235 or 2 for a computed U238.
        const int c = an.nAnalytes + 1;
        an.analyteName(c) = name;
        an.nAnalytes = c;
        column = c;
        calculated = 0;
        const double ratio = settings.UU8_5.toDouble();
        for (int i = 1; i <= an.nSlices; ++i)
            an.rawSignal(i, c) = divide ? checked::div(an.rawSignal(i, source), ratio)
                                        : checked::finite(an.rawSignal(i, source) * ratio);
        settings.set235_Calc = calcSetting;
    };
    if (an.idxU235 == 0) appendUranium("U235", an.idxU235, an.calcU235, an.idxU238, true, 1);
    if (an.idxU238 == 0) appendUranium("U238", an.idxU238, an.calcU238, an.idxU235, false, 2);

    mapUserRatios(settings, an);
}

}  // namespace zelkor::import
