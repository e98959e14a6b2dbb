#include "core/AnalysisOwner.h"

#include "core/Store.h"

namespace zelkor {

void analysisRead(Store& s, const std::string& path, const std::string& name) {
    s.analysisOwned = true;
    s.analysisPath = path;
    s.analysisName = name;
    ++s.analysisLoad;
}

void analysisAbandoned(Store& s) {
    s.analysisOwned = false;
    s.analysisPath.clear();
    s.analysisName.clear();
    // A new count, so that a reduction of what was there before no longer counts.
    ++s.analysisLoad;
}

void analysisReduced(Store& s) {
    s.analysisReducedLoad = s.analysisLoad;
}

std::string analysisWriteRefusal(const Store& s, const std::string& path, const std::string& name) {
    const std::string nothing = "Nothing was saved or exported: ";
    if (!s.analysisOwned)
        return nothing + "no data is in memory for " + name +
               " (the last file could not be opened). Open " + name + " again, please.";
    if (s.analysisPath != path || s.analysisName != name)
        return nothing + "the analysis in memory belongs to " + s.analysisName + ", not to " +
               name + ". Open " + name + " again, please.";
    if (s.analysisReducedLoad != s.analysisLoad)
        return nothing + "the analysis of " + name +
               " has not been calculated since it was opened. Select the blank and the signal "
               "interval first, please.";
    return {};
}

}  // namespace zelkor
