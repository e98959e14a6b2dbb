#include "drift/AcceptInterpolation.h"

#include <vector>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "drift/DriftFigures.h"
#include "drift/DriftQuantities.h"
#include "files/StandardsFile.h"
#include "platform/Platform.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::drift {

namespace {

const char* const shortPrefix[] = {
    "Pb206/U238:  ", "Pb207/U235:  ", "Pb208/Th232: ", "Pb207/Pb206: "};
const char* const textPrefix[] = {"206/238 correction by ", "207/235 correction by ",
                                  "208/232 correction by ", "207/206 correction by "};

AcceptResult refuse(Store& s, platform::Platform& platform, const std::string& why) {
    platform.msgBox(
        "The interpolation cannot be accepted: " + why + "\rThe ratio is still to be done.",
        s.programTitle, platform::Icon::Exclamation);
    return {AcceptOutcome::refused, {}};
}

void markNotComputable(Store& s, int col) {
    for (long i = 1; i <= s.nData; ++i) {
        s.mstMatrix(col, i) = Value(notComputable);
        s.mstMatrix(col + 1, i) = Value(notComputable);
    }
}

}  // namespace

AcceptResult acceptInterpolation(Store& s, platform::Platform& platform,
                                 std::optional<Method> method, int freeDegree) {
    const int k = s.plotWhat;
    if (k < 0 || k > 3) return {AcceptOutcome::notARatio, {}};
    if (s.mstPhase == 3) return {AcceptOutcome::unchangeable, {}};
    if (!method) return refuse(s, platform, "no interpolation method is selected.");
    // A standard without a nominal value would enter the fit as its measured ratio.
    if (refuseWithoutNominal(s, platform, {k}, "The interpolation is not accepted",
                             "press \"Interpolate Now\" again"))
        return {AcceptOutcome::refused, {}};

    std::string why;
    const auto model = fitDriftModel(s, *method, freeDegree, &why);
    if (!model) return refuse(s, platform, why);
    // The factor's uncertainty is propagated as one sigma into analyses that bring their own
    // measured error: what the fit and the standards' excess scatter add, not the 95 % band of a
    // new standard spot that the plot draws.
    std::vector<double> sigma;
    if (!factorSigma(s, *model, 1, s.nData, sigma, &why)) return refuse(s, platform, why);

    // Every row's factor and error first; the record changes only when all of them exist.
    const int errDecimals = *method == Method::zigzag ? 1 : 2;
    std::vector<double> ff(static_cast<std::size_t>(s.nData) + 1), err(ff.size());
    try {
        for (long i = 1; i <= s.nData; ++i) {
            ff[i] = vb::Round(model->at(static_cast<double>(i)), 5);
            if (!(ff[i] > 0))
                return refuse(s, platform,
                              "the model gives no positive fractionation factor at row " +
                                  std::to_string(i) + ".");
            err[i] = vb::Round(100 * sigma[static_cast<std::size_t>(i)] / ff[i], errDecimals);
        }
    } catch (const RunTimeError&) {
        return refuse(s, platform, "the model cannot be evaluated at every row.");
    }

    const std::string name = methodName(*method, freeDegree);
    int rejected = 0;
    for (long i = 1; i <= s.nData; ++i)
        if (s.driftRejFlag(i) == 1) ++rejected;
    s.nRejected = rejected;
    mst::holdBeforeCorrection(s, s, s);
    s.corrShort(k) = shortPrefix[k] + name;
    s.corrText(k) = textPrefix[k] + name +
                    " interpolation -- rejected: " + std::to_string(rejected) + " standards.";
    s.mstHeader(7 + k, 5) = s.corrText(k);
    const int col = mst::ff68 + 2 * k;
    for (long i = 1; i <= s.nData; ++i) {
        s.mstMatrix(col, i) = ff[i];
        s.mstMatrix(col + 1, i) = err[i];
    }
    // The corrected ratios, ages and concentrations were formed over the factors accepted before:
    // beside the new ones they would state figures of another fit, which the calculation only
    // forms again once every ratio is done (and the test for rows of an earlier version's meaning
    // would read them as such, and refuse the calculation).
    mst::clearCorrectedFigures(s, s);

    if (leadingNumber(s.set75_Ratio) == 1) {
        markNotComputable(s, mst::ff75);
        s.corrText(1) = "207/235 based on the ratio of the corrected 206/238 and 207/206";
    }
    // A master record built in this run has no recorded primary standard yet.
    const std::string primary = primaryStandard(s);
    const int j = files::standardColumn(s, primary);
    if (j != 0 && vb::Val(s.std82(j)) == 0) markNotComputable(s, mst::ff82);
    return {AcceptOutcome::accepted, name};
}

}  // namespace zelkor::drift
