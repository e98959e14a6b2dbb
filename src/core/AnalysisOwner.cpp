#include "core/AnalysisOwner.h"

#include "core/Store.h"

namespace zelkor {

namespace {

// The folder of a path, without its closing separator; paths may use either separator.
std::string folderOf(const std::string& path) {
    const std::size_t end = path.find_last_of("\\/");
    return end == std::string::npos ? std::string() : path.substr(0, end);
}

// How the file at `path`, shown as `name`, is told apart from the one at `otherPath`, shown as
// `otherName`: by its name, by its folder where the names agree, by its whole path where the
// folders agree as well.
std::string fileText(const std::string& path, const std::string& name, const std::string& otherPath,
                     const std::string& otherName) {
    if (name != otherName) return name;
    const std::string folder = folderOf(path);
    if (folder.empty()) return name + " (no folder)";
    if (folder == folderOf(otherPath)) return path;
    return name + " in the folder " + folder;
}

}  // namespace

void analysisRead(AnalysisArea& s, const std::string& path, const std::string& name) {
    s.analysisOwned = true;
    s.analysisPath = path;
    s.analysisName = name;
    s.reducedWithOtherSettings = false;
    ++s.analysisLoad;
}

void analysisAbandoned(AnalysisArea& s) {
    s.analysisOwned = false;
    s.analysisPath.clear();
    s.analysisName.clear();
    s.analysisSource = DataSource{};
    s.analysisContent.reset();
    // A new count, so that a reduction of what was there before no longer counts.
    ++s.analysisLoad;
}

void analysisReduced(AnalysisArea& s) {
    s.analysisReducedLoad = s.analysisLoad;
    s.reducedWithOtherSettings = false;
}

void settingsInForceChanged(AnalysisArea& s, WindowArea& window) {
    window.reductionDone = false;
    s.reducedWithOtherSettings = true;
}

std::string analysisWriteRefusal(const AnalysisArea& s, const std::string& path,
                                 const std::string& name) {
    const std::string nothing = "Nothing was saved or exported: ";
    if (!s.analysisOwned)
        return nothing + "no data is in memory for " + name +
               " (the last file could not be opened). Open " + name + " again, please.";
    if (s.analysisPath != path || s.analysisName != name)
        return nothing + "the analysis in memory belongs to " +
               fileText(s.analysisPath, s.analysisName, path, name) + ", not to " +
               fileText(path, name, s.analysisPath, s.analysisName) + ". Open " + name +
               " again, please.";
    if (s.analysisReducedLoad != s.analysisLoad)
        return nothing + "the analysis of " + name +
               " has not been calculated since it was opened. Select the blank and the signal "
               "interval first, please.";
    if (s.reducedWithOtherSettings)
        return nothing + "the results of " + name +
               " on screen were calculated with other settings than those in force (a default "
               "file was loaded since). Select its blank and signal interval again, please, so "
               "that it is calculated with the settings in force.";
    return {};
}

}  // namespace zelkor
