#include "import/LayoutGuard.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "core/AnalysisOwner.h"
#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "core/Store.h"
#include "files/DefaultFile.h"
#include "files/ExportFile.h"
#include "import/DataSources.h"
#include "platform/Platform.h"
#include "runtime/NumberRules.h"

namespace zelkor::import {

namespace {

// The settings that choose a data file's reader and layout.
Value SettingsArea::*const layoutSettings[] = {
    &SettingsArea::setCSVisoLINE,    &SettingsArea::setCSVdatLINE,
    &SettingsArea::setCSVfirstCOL,   &SettingsArea::setCSVtime,
    &SettingsArea::setTXTisoLINE,    &SettingsArea::setTXTdatLINE,
    &SettingsArea::setTXTfirstCOL,   &SettingsArea::setTXTtime,
    &SettingsArea::setXLisoLINE,     &SettingsArea::setXLdatLINE,
    &SettingsArea::setXLfirstCOL,    &SettingsArea::setXLtime,
    &SettingsArea::setUseCoName,     &SettingsArea::setUseCoIsoLINE,
    &SettingsArea::setUseCoDatLINE,  &SettingsArea::setUseCoFirstCOL,
    &SettingsArea::setUseCoTime,     &SettingsArea::setUseTaName,
    &SettingsArea::setUseTaIsoLINE,  &SettingsArea::setUseTaDatLINE,
    &SettingsArea::setUseTaFirstCOL, &SettingsArea::setUseTaTime};

void takeImportLayout(SettingsArea& s, const SettingsArea& from) {
    for (Value SettingsArea::*v : layoutSettings) s.*v = from.*v;
}

// The processing method as the user knows it.
std::string methodText(const Value& method) {
    if (method.equals(1)) return "1, U-Pb";
    if (method.equals(3)) return "3, U-Th in solution";
    return method.toText();
}

// The common 204Pb correction as the defaults window names it.
std::string commonLeadText(const Value& model, const Value& age) {
    switch (static_cast<int>(numberOrZero(model))) {
        case 0:
            return "No correction";
        case 1:
            return "Using the actual Pb isotope ratios";
        case 2:
            return "Using Stacey-Kramers Pb isotope ratios according to the uncorrected 206/238 "
                   "age";
        case 3:
            return "Using Pb isotope ratios for " + age.toText() + " Ma";
        default:
            return model.toText();
    }
}

bool sameSetting(const Value& a, const Value& b) {
    return numberOrZero(a) == numberOrZero(b);
}

}  // namespace

namespace {

// The rows of one reading among a record's rows of one kind. Kept as row numbers: a row is
// named only where the save is refused, and at every other save of a long sequence naming them
// all would cost more than the save itself.
struct ReadingRows {
    const DataSource* reading;
    std::vector<int> rows;
};

// Rows named for a message, by their file: a few, and the rest counted.
std::string rowsNamed(const MasterArea& master, const std::vector<int>& rows) {
    std::string named;
    for (std::size_t i = 0; i < rows.size() && i < 3; ++i)
        named += (i == 0 ? "" : ", ") + master.rowSource.at(rows[i]).file + " (row " +
                 std::to_string(rows[i]) + ")";
    if (rows.size() > 3) named += " and " + std::to_string(rows.size() - 3) + " more";
    return named;
}

}  // namespace

std::string rowLayoutRefusal(const MasterArea& master, const ProgramArea& prog,
                             AnalysisArea& analysis, int row, const std::string& notDone) {
    if (!mst::recordInProcess(master, prog)) return {};
    const std::optional<DataSource> read = analysisSourceForRow(analysis);
    if (!read || !read->known()) return {};
    // The row's own former reading goes with the row; an extra row of a further selection reads
    // its source row's file, and that row's reading is one of the others.
    std::size_t agreeing = 0;
    std::vector<ReadingRows> others;
    for (const auto& source : master.rowSource) {
        const int r = source.first;
        const DataSource& d = source.second;
        if (r == row || d.layout != read->layout) continue;
        // Of the same layout: the same reading (sameLayout) where its numbers agree, asked here
        // without comparing the names again, as every save asks it of every row.
        if (d.namesLine == read->namesLine && d.dataLine == read->dataLine &&
            d.firstColumn == read->firstColumn && d.timeColumn == read->timeColumn) {
            ++agreeing;
            continue;
        }
        auto group = std::find_if(others.begin(), others.end(),
                                  [&](const ReadingRows& g) { return sameLayout(*g.reading, d); });
        if (group == others.end()) group = others.insert(others.end(), ReadingRows{&d, {}});
        group->rows.push_back(r);
    }
    if (others.empty()) return {};
    const auto most = std::max_element(
        others.begin(), others.end(),
        [](const ReadingRows& a, const ReadingRows& b) { return a.rows.size() < b.rows.size(); });
    if (agreeing == 0 && others.size() == 1)
        return notDone + ": its data file " + read->file + " was read with " + layoutText(*read) +
               ", but the rows of the master file " + prog.mstName +
               " were read from files of its kind with " + layoutText(*most->reading) + " (" +
               rowsNamed(master, most->rows) +
               "). A row read otherwise would not agree with them.\r\rSet the import layout "
               "back in 'Customize Import' (or load the default file the sequence was read "
               "with), open the file again and save it; or start a new master file to read "
               "files of another layout.";
    // Rows of the record already disagree (an earlier version could store them so, and so can a
    // hand): a row is saved read as most of the others were, so that every save brings the rows
    // together.
    if (agreeing > most->rows.size()) return {};
    std::string t = notDone + ": its data file " + read->file + " was read with " +
                    layoutText(*read) + ", but the other rows of the master file " + prog.mstName +
                    " were read from files of its kind with more than one layout:\r\r";
    if (agreeing > 0) {
        std::vector<int> rows;
        for (const auto& [r, d] : master.rowSource)
            if (r != row && sameLayout(d, *read)) rows.push_back(r);
        t += "   " + layoutText(*read) + ": " + rowsNamed(master, rows) + "\r";
    }
    for (const ReadingRows& g : others)
        t += "   " + layoutText(*g.reading) + ": " + rowsNamed(master, g.rows) + "\r";
    t += "\rA row is saved read as most of the others were, so that the rows come to agree. Set "
         "the import layout to " +
         layoutText(*most->reading) +
         " in 'Customize Import', open the file again and save it; or open the rows read "
         "otherwise and save them again with this layout first.";
    return t;
}

std::vector<std::string> masterFilesReadOtherwise(const WindowArea& window,
                                                  const MasterArea& master, const ProgramArea& prog,
                                                  const SettingsArea& now,
                                                  const SettingsArea& taken) {
    std::vector<std::string> out;
    if (!mst::masterOpen(window, master, prog)) return out;
    // A layout some rows of the record were read with may always be set (back): the rows read
    // so agree with it, and the others are saved again with it.
    auto readByRecord = [&](const DataSource& d) {
        return std::any_of(master.rowSource.begin(), master.rowSource.end(),
                           [&](const auto& source) { return sameLayout(source.second, d); });
    };
    int changed = 0;
    for (int r = 1; r <= std::min(master.nFiles, limits::rows); ++r) {
        const std::string name = master.mstMatrix(mst::fileName, r).toText();
        if (name.empty()) continue;
        const DataSource before = readingFor(now, name), after = readingFor(taken, name);
        if (sameLayout(before, after) || readByRecord(after)) continue;
        // How its row was read where the record keeps it, else as the layout in force reads it.
        const auto source = master.rowSource.find(r);
        const DataSource& was =
            source != master.rowSource.end() && source->second.known() ? source->second : before;
        if (++changed <= 3)
            out.push_back(name + ": " + layoutText(was) + ", not " + layoutText(after));
    }
    if (changed > 3) out.push_back("and " + std::to_string(changed - 3) + " further files");
    return out;
}

namespace {

// Every setting a record keeps as it was when a default file is loaded under it: the import
// layout its rows were read with, the method and the common lead they were computed with, and
// what its titles, units and header state (mst::ColumnSettings).
const std::vector<std::function<Value&(SettingsArea&)>>& guardedSettings() {
    static const auto table = [] {
        std::vector<std::function<Value&(SettingsArea&)>> t;
        auto member = [&t](Value SettingsArea::*v) {
            t.push_back([v](SettingsArea& a) -> Value& { return a.*v; });
        };
        for (Value SettingsArea::*v : layoutSettings) member(v);
        for (Value SettingsArea::*v :
             {&SettingsArea::Method, &SettingsArea::setComm_Pb, &SettingsArea::setTzerEr,
              &SettingsArea::setErr_times, &SettingsArea::setAgeErr, &SettingsArea::setLoD,
              &SettingsArea::setFusion})
            member(v);
        for (int k = 1; k <= 10; ++k)
            t.push_back([k](SettingsArea& a) -> Value& { return a.setUserAver(k); });
        for (int i = 0; i <= 9; ++i)
            t.push_back([i](SettingsArea& a) -> Value& { return a.ratioName(i); });
        return t;
    }();
    return table;
}

bool sameValue(const Value& a, const Value& b) {
    return a.toText() == b.toText();
}

// The settings of `now` that differ from `before`, described with the values of `now`.
std::vector<std::string> settingsChanged(const SettingsArea& before, const SettingsArea& now) {
    std::vector<std::string> out;
    for (const char* ext : {"csv", "txt", "xl"}) {
        const std::string name = std::string("a.") + ext;
        const DataSource d = readingFor(now, name);
        if (!sameLayout(readingFor(before, name), d))
            out.push_back(std::string("import layout of .") + ext + " files: " + layoutText(d));
    }
    for (const Value* ext : {&now.setUseCoName, &now.setUseTaName}) {
        const std::string name = "a." + ext->toText();
        const DataSource d = readingFor(now, name);
        if (!sameLayout(readingFor(before, name), d))
            out.push_back("import layout of ." + ext->toText() + " files: " + layoutText(d));
    }
    if (!sameSetting(before.Method, now.Method))
        out.push_back("processing method (\"Method\"): " + methodText(now.Method));
    if (!sameSetting(before.setComm_Pb, now.setComm_Pb))
        out.push_back("common 204Pb correction: " + commonLeadText(now.setComm_Pb, now.commPbAge));
    for (std::string& d :
         mst::settingDifferences(mst::settingsInForce(now), mst::settingsInForce(before)))
        out.push_back(std::move(d));
    return out;
}

}  // namespace

bool loadDefaultFile(Store& s, platform::Platform& platform, const std::string& path,
                     const std::string& waysToClose) {
    const std::string formerName = s.defaultFileName, formerPath = s.defaultFilePath;
    const SettingsArea before = s;
    files::KeptForRecord read;
    if (!files::Load_Defaults(s, platform, path, formerName, &read)) {
        // A refused file is no default file: a save must never propose or replace it.
        s.defaultFileName = formerName;
        s.defaultFilePath = formerPath;
        return false;
    }
    s.defaultFilePath = path;
    s.defaultFileName = files::Strip_Path(path);
    // Every load path comes here: the analysis on screen was reduced with the settings before.
    settingsInForceChanged(s, s);
    const std::vector<std::string> files = masterFilesReadOtherwise(s, s, s, before, s);
    // What else the rows rest on: the method they were computed by and their common lead.
    std::vector<std::string> kept;
    if (mst::masterOpen(s)) {
        if (!sameSetting(s.Method, before.Method)) {
            kept.push_back("processing method (\"Method\"): " + methodText(before.Method) +
                           ", not " + methodText(s.Method));
            s.Method = before.Method;
        }
        if (!sameSetting(s.setComm_Pb, before.setComm_Pb)) {
            kept.push_back(
                "common 204Pb correction: " + commonLeadText(before.setComm_Pb, before.commPbAge) +
                ", not " + commonLeadText(s.setComm_Pb, s.commPbAge));
            s.setComm_Pb = before.setComm_Pb;
            // As the loading sets it from the correction it keeps.
            s.commPbOn = numberOrZero(s.setComm_Pb) > 0 ? 1 : 0;
        }
    }
    if (!files.empty()) takeImportLayout(s, before);
    // What the file states and the record kept, to be named once no record is open.
    s.keptForFile = s.defaultFileName;
    s.keptByMaster = s.mstName;
    s.keptSettings.clear();
    for (std::size_t i = 0; i < guardedSettings().size(); ++i) {
        const auto& setting = guardedSettings()[i];
        const Value& said = setting(read.said);
        Value& now = setting(s);
        if (!sameValue(said, now)) s.keptSettings.push_back({static_cast<int>(i), said, now});
    }
    if (files.empty() && kept.empty() && read.stated.empty()) return true;
    std::string t =
        "The default file is loaded, but not " +
        std::string(kept.empty() && read.stated.empty() ? "its import layout" : "all of it") +
        ": the rows of the open master file " + s.mstName +
        " were read from their data files and computed with the settings in "
        "force, and a row read or computed otherwise would not agree with them. " +
        "These stay as they were:\r\r";
    for (const std::string& f : files) t += "   " + f + "\r";
    for (const std::string& k : kept) t += "   " + k + "\r";
    for (const std::string& k : read.stated) t += "   " + k + "\r";
    t += "\rLoad the file again once no master file is open to take its own settings. " +
         waysToClose;
    platform.msgBox(t, s.programTitle, platform::Icon::Exclamation);
    return true;
}

void sayKeptSettingsOfClosedRecord(Store& s, platform::Platform& platform) {
    if (s.keptSettings.empty() || mst::recordInProcess(s)) return;
    const std::vector<MasterArea::KeptSetting> kept = std::move(s.keptSettings);
    s.keptSettings.clear();
    // The windows name another file now (settings saved under a name): that one holds them.
    if (s.keptForFile != s.defaultFileName) return;
    // What the file states where the user has not changed the setting since. The settings stay
    // as they are: the files read since the record was opened, and those to come, are read as
    // the user last saw them, until the user takes the file's values.
    SettingsArea stated = s;
    for (const MasterArea::KeptSetting& k : kept) {
        Value& now = guardedSettings()[static_cast<std::size_t>(k.setting)](stated);
        if (sameValue(now, k.kept)) now = k.said;
    }
    const std::vector<std::string> differ = settingsChanged(s, stated);
    if (differ.empty()) return;
    std::string t = "The master file " + s.keptByMaster +
                    " is closed. The settings it kept as they were when the default file " +
                    s.defaultFileName +
                    " was loaded stay in force. That file states otherwise:\r\r";
    for (const std::string& d : differ) t += "   " + d + "\r";
    t += "\rTo take the file's values, load " + s.defaultFileName +
         " again with \"Load defaults from file\" (the start window, or the Defaults menu of the "
         "time-selection window).";
    platform.msgBox(t, s.programTitle, platform::Icon::Information);
}

}  // namespace zelkor::import
