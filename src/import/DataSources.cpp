#include "import/DataSources.h"

#include <map>
#include <set>
#include <vector>

#include "core/MasterSettings.h"
#include "core/Store.h"
#include "files/ExportFile.h"
#include "files/FileIdentity.h"
#include "files/TextFile.h"
#include "platform/Platform.h"

namespace zelkor::import {

namespace {

std::string lastThree(const std::string& path) {
    return path.size() <= 3 ? path : path.substr(path.size() - 3);
}

// The settings a reader takes for a path, by name: a registered ending's, or the user's
// extension's.
std::string layoutName(RawReader reader, const std::string& path) {
    const std::string ending = lastThree(path);
    switch (reader) {
        case RawReader::CSV:
            return ending == "csv" || ending == "CSV" ? "csv" : "user csv";
        case RawReader::TXT:
            return ending == "txt" || ending == "TXT" ? "txt" : "user txt";
        case RawReader::XL:
            return "xl";
        case RawReader::None:
            break;
    }
    return {};
}

struct LayoutValues {
    Value *iso, *dat, *first, *time;
};

std::optional<LayoutValues> layoutValues(SettingsArea& s, const std::string& name) {
    if (name == "csv")
        return LayoutValues{&s.setCSVisoLINE, &s.setCSVdatLINE, &s.setCSVfirstCOL, &s.setCSVtime};
    if (name == "txt")
        return LayoutValues{&s.setTXTisoLINE, &s.setTXTdatLINE, &s.setTXTfirstCOL, &s.setTXTtime};
    if (name == "xl")
        return LayoutValues{&s.setXLisoLINE, &s.setXLdatLINE, &s.setXLfirstCOL, &s.setXLtime};
    if (name == "user csv")
        return LayoutValues{&s.setUseCoIsoLINE, &s.setUseCoDatLINE, &s.setUseCoFirstCOL,
                            &s.setUseCoTime};
    if (name == "user txt")
        return LayoutValues{&s.setUseTaIsoLINE, &s.setUseTaDatLINE, &s.setUseTaFirstCOL,
                            &s.setUseTaTime};
    return std::nullopt;
}

std::string filesOf(const std::string& layout) {
    if (layout == "user csv") return "files of the comma-separated extension";
    if (layout == "user txt") return "files of the tab-separated extension";
    return "." + layout + " files";
}

// Names a few entries and counts the rest.
std::string listed(const std::vector<std::string>& lines) {
    constexpr std::size_t shown = 5;
    std::string t;
    for (std::size_t i = 0; i < lines.size() && i < shown; ++i) t += "   " + lines[i] + "\r";
    if (lines.size() > shown) t += "   and " + std::to_string(lines.size() - shown) + " more\r";
    return t;
}

bool sameNumbers(const DataSource& a, const DataSource& b) {
    return a.namesLine == b.namesLine && a.dataLine == b.dataLine &&
           a.firstColumn == b.firstColumn && a.timeColumn == b.timeColumn;
}

}  // namespace

std::string layoutText(const DataSource& d) {
    if (d.layout.empty()) return "no registered layout";
    return "names on line " + std::to_string(d.namesLine) + ", data from line " +
           std::to_string(d.dataLine) + ", analytes from column " + std::to_string(d.firstColumn) +
           ", time in column " + std::to_string(d.timeColumn);
}

bool sameLayout(const DataSource& a, const DataSource& b) {
    return a.layout == b.layout && (a.layout.empty() || sameNumbers(a, b));
}

DataSource readingFor(const SettingsArea& settings, const std::string& name) {
    DataSource d;
    const RawReader reader = rawReaderFor(settings, name);
    d.layout = layoutName(reader, name);
    if (!d.layout.empty()) {
        const RawLayout l = rawLayoutFor(settings, reader, name);
        d.namesLine = l.iso;
        d.dataLine = l.dat;
        d.firstColumn = l.first;
        d.timeColumn = l.time;
    }
    d.integration = mst::integrationOf(settings.setFusion);
    return d;
}

void noteDataSource(AnalysisArea& analysis, const SettingsArea& settings, RawReader reader,
                    const RawLayout& layout, const std::string& path, std::size_t bytes) {
    DataSource& d = analysis.analysisSource;
    d = DataSource{};
    d.path = path;
    d.file = files::stripPath(path);
    d.bytes = static_cast<long long>(bytes);
    d.layout = layoutName(reader, path);
    d.namesLine = layout.iso;
    d.dataLine = layout.dat;
    d.firstColumn = layout.first;
    d.timeColumn = layout.time;
    d.integration = mst::integrationOf(settings.setFusion);
}

std::optional<DataSource> analysisSourceForRow(const AnalysisArea& analysis) {
    const DataSource& read = analysis.analysisSource;
    if (!analysis.analysisOwned || !read.known() || read.path != analysis.analysisPath)
        return std::nullopt;
    DataSource d = read;
    long long bytes = 0;
    std::string hash;
    if (!files::fileIdentity(read.path, bytes, hash)) return std::nullopt;
    // A file changed on disk since it was read is not the one the row was computed from.
    if (bytes == read.bytes) d.hash = hash;
    return d;
}

void checkRowSources(MasterArea& master, SettingsArea& set, const ProgramArea& prog,
                     platform::Platform& platform) {
    std::vector<std::string> replaced, otherReader;
    // The recorded readings of each layout, and whether they all agree.
    std::map<std::string, DataSource> rowsLayout;
    std::set<std::string> mixed;
    std::set<int> integrations;
    for (const auto& [r, d] : master.rowSource) {
        const std::string row = d.file + " (row " + std::to_string(r) + ")";
        const std::string path = prog.mstDataDir + d.file;
        if (files::fileExists(path) && !d.hash.empty()) {
            bool readable = false;
            if (!files::sameFileContent(path, d.bytes, d.hash, readable) && readable)
                replaced.push_back(row);
        }
        integrations.insert(d.integration);
        const DataSource now = readingFor(set, d.file);
        if (now.layout != d.layout) {
            otherReader.push_back(row + ": read with the layout of " + filesOf(d.layout) +
                                  ", now " +
                                  (now.layout.empty() ? "no registered layout takes it"
                                                      : "that of " + filesOf(now.layout)));
            continue;
        }
        auto [at, fresh] = rowsLayout.emplace(d.layout, d);
        if (!fresh && !sameNumbers(at->second, d)) mixed.insert(d.layout);
    }

    // Each layout whose rows agree is taken where the settings differ from it.
    std::vector<std::string> taken, unmended = otherReader;
    for (const auto& [layout, d] : rowsLayout) {
        const std::optional<LayoutValues> values = layoutValues(set, layout);
        if (!values) continue;
        if (mixed.count(layout)) {
            unmended.push_back(filesOf(layout) + ": rows read with differing layouts");
            continue;
        }
        DataSource now = d;
        now.namesLine = values->iso->toLong();
        now.dataLine = values->dat->toLong();
        now.firstColumn = values->first->toLong();
        now.timeColumn = values->time->toLong();
        if (sameNumbers(now, d)) continue;
        *values->iso = static_cast<double>(d.namesLine);
        *values->dat = static_cast<double>(d.dataLine);
        *values->first = static_cast<double>(d.firstColumn);
        *values->time = static_cast<double>(d.timeColumn);
        taken.push_back(filesOf(layout) + ": " + layoutText(d) + " (the settings had " +
                        layoutText(now) + ")");
    }

    // The integration: the header's where it states one, else the rows'.
    master.rowsIntegration = Value();
    const Value stated = mst::settingsStated(master).fusion;
    const int inForce = mst::integrationOf(set.setFusion);
    std::string integration;
    if (!stated.isEmpty()) {
        integrations.erase(mst::integrationOf(stated));
        if (!integrations.empty())
            unmended.push_back("integration of time slices: rows read with " +
                               std::to_string(*integrations.begin()) +
                               ", though the header states " + stated.toText());
    } else if (integrations.size() == 1) {
        const int rows = *integrations.begin();
        master.rowsIntegration = rows;
        if (rows != inForce) {
            set.setFusion = rows;
            integration = "integration of time slices: " + std::to_string(rows) +
                          " (the settings had " + std::to_string(inForce) + ")";
        }
    } else {
        master.rowsIntegration = inForce;
        if (integrations.size() > 1)
            unmended.push_back("integration of time slices: rows read with differing ones");
    }
    if (!integration.empty()) taken.push_back(integration);
    if (replaced.empty() && taken.empty() && unmended.empty()) return;

    std::string t = "The master file " + prog.mstName + ":\r";
    if (!replaced.empty())
        t += "\rThese data files are not the files their rows were computed from (their size or "
             "content differs from what the master file records):\r" +
             listed(replaced) +
             "Their rows keep the results of the former files; a row saved again would hold "
             "those of the file now there. Put the sequence's own files into " +
             (prog.mstDataDir.empty() ? std::string("its folder") : prog.mstDataDir) +
             ", or start a new master file for these.\r";
    if (!taken.empty())
        t += "\rIts rows were read with other import settings than those in force. These are "
             "taken, so that every row is read as its rows were:\r" +
             listed(taken) +
             "Save them in a default file to keep them; load your default file again to work "
             "on files of another layout once the sequence is done.\r";
    if (!unmended.empty())
        t += "\rThese rows were read otherwise than the settings in force read their files, "
             "and no setting reads them all alike:\r" +
             listed(unmended) + "A row saved again would not agree with what it holds now.\r";
    const bool warn = !replaced.empty() || !unmended.empty();
    platform.msgBox(t, prog.programTitle,
                    warn ? platform::Icon::Exclamation : platform::Icon::Information);
}

}  // namespace zelkor::import
