#include "import/DataSources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/Limits.h"
#include "core/MasterColumns.h"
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

// Names a few entries and counts the rest; with `every`, names each, as files to bring back.
std::string listed(const std::vector<std::string>& lines, bool every = false) {
    const std::size_t shown = every ? lines.size() : 5;
    std::string t;
    for (std::size_t i = 0; i < lines.size() && i < shown; ++i) t += "   " + lines[i] + "\r";
    if (lines.size() > shown) t += "   and " + std::to_string(lines.size() - shown) + " more\r";
    return t;
}

// What a file of `bytes` bytes, whose hash is `hash` and which reads to `figures`, is to the
// source `recorded`: its file where the bytes agree, or else where the figures recorded agree;
// not to be told where either side's bytes are unknown.
FileAgainstSource::Kind against(const DataSource& recorded, long long bytes,
                                const std::string& hash, const std::string& figures) {
    if (recorded.hash.empty() || hash.empty()) return FileAgainstSource::Untold;
    if (bytes == recorded.bytes && hash == recorded.hash) return FileAgainstSource::Same;
    return !recorded.figures.empty() && figures == recorded.figures ? FileAgainstSource::SameFigures
                                                                    : FileAgainstSource::Other;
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

std::string packedFigures(const AnalysisTable& table) {
    // Every figure in a fixed form, each part preceded by its length, so that no two tables run
    // together into the same text.
    std::string text;
    auto whole = [&text](std::uint64_t n) {
        text.append(reinterpret_cast<const char*>(&n), sizeof n);
    };
    auto numbers = [&](const std::vector<double>& values) {
        whole(values.size());
        text.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
    };
    std::size_t size = 64 + table.times.size() * sizeof(double);
    for (const std::string& name : table.names) size += 8 + name.size();
    for (const auto& row : table.slices) size += 8 + row.size() * sizeof(double);
    text.reserve(size);
    whole(table.names.size());
    for (const std::string& name : table.names) {
        whole(name.size());
        text += name;
    }
    whole(static_cast<std::uint64_t>(table.firstColumn));
    whole(table.slices.size());
    for (const auto& row : table.slices) numbers(row);
    numbers(table.times);
    return text;
}

std::string figuresHash(const AnalysisTable& table) {
    return files::contentHash(packedFigures(table));
}

void noteDataSource(AnalysisArea& analysis, const SettingsArea& settings, RawReader reader,
                    const RawLayout& layout, const std::string& path, std::string bytes,
                    std::string figures) {
    DataSource& d = analysis.analysisSource;
    d = DataSource{};
    d.path = path;
    d.file = files::stripPath(path);
    d.bytes = static_cast<long long>(bytes.size());
    d.layout = layoutName(reader, path);
    d.namesLine = layout.iso;
    d.dataLine = layout.dat;
    d.firstColumn = layout.first;
    d.timeColumn = layout.time;
    d.integration = mst::integrationOf(settings.setFusion);
    analysis.analysisContent =
        std::make_shared<const ReadContent>(ReadContent{std::move(bytes), std::move(figures)});
}

std::optional<DataSource> analysisSourceForRow(AnalysisArea& analysis) {
    DataSource& read = analysis.analysisSource;
    if (!analysis.analysisOwned || !read.known() || read.path != analysis.analysisPath)
        return std::nullopt;
    if (analysis.analysisContent) {
        read.hash = files::contentHash(analysis.analysisContent->bytes);
        read.figures = files::contentHash(analysis.analysisContent->figures);
        analysis.analysisContent.reset();
    }
    return read;
}

namespace {

// What the bytes of a file read to with the source's own layout; empty where they do not read.
std::string figuresWithLayout(const std::string& bytes, const DataSource& d) {
    const bool tabs = d.layout == "txt" || d.layout == "user txt";
    AnalysisTable table;
    std::string error;
    if (!parseRawData(bytes, tabs ? '\t' : ',',
                      RawLayout{d.namesLine, d.dataLine, d.firstColumn, d.timeColumn}, table,
                      error))
        return {};
    return figuresHash(table);
}

// The bytes of a file, read without first clearing the memory they go into: an opening reads
// every data file of a long sequence whose record kept their bytes alone.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view view() const { return {data.get(), size}; }
};
std::optional<FileBytes> fileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<FileBytes> read;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        read.emplace();
        read->data.reset(new char[static_cast<std::size_t>(st.st_size) + 1]);
        const auto want = static_cast<std::size_t>(st.st_size);
        while (read->size < want) {
            const ssize_t got = ::read(fd, read->data.get() + read->size, want - read->size);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            read->size += static_cast<std::size_t>(got);
        }
        // A file that changed its size while it was read is not taken.
        if (read->size != want) read.reset();
    }
    ::close(fd);
    return read;
}

}  // namespace

FileAgainstSource compareWithSource(const std::string& path, const DataSource& d) {
    FileAgainstSource now;
    long long size = 0;
    if (!files::fileSize(path, size)) {
        now.kind = files::fileExists(path) ? FileAgainstSource::Untold : FileAgainstSource::Missing;
        return now;
    }
    if (d.hash.empty()) return now;
    // A file of another size is another file unless what it reads to can say otherwise.
    if (size != d.bytes && d.figures.empty()) {
        now.kind = FileAgainstSource::Other;
        return now;
    }
    std::string bytes;
    if (!files::readFileBytes(path, bytes)) return now;
    now.bytes = static_cast<long long>(bytes.size());
    now.hash = files::contentHash(bytes);
    // What the file reads to with the row's own layout, where its bytes differ from the recorded
    // ones and the record keeps the figures to compare. A record written before figures were kept
    // gains them when a row is next saved (completeRowFigures), not at every opening.
    const bool sameBytes = now.bytes == d.bytes && now.hash == d.hash;
    if (!sameBytes && !d.figures.empty()) now.figures = figuresWithLayout(bytes, d);
    now.kind = against(d, now.bytes, now.hash, now.figures);
    return now;
}

void completeRowFigures(MasterArea& master, const ProgramArea& prog) {
    for (auto& [r, d] : master.rowSource) {
        if (!d.figures.empty() || d.hash.empty()) continue;
        // Only the file recorded gives the row its figures; another one is not asked.
        long long size = 0;
        std::string bytes;
        if (!files::fileSize(prog.mstDataDir + d.file, size) || size != d.bytes ||
            !files::readFileBytes(prog.mstDataDir + d.file, bytes) ||
            static_cast<long long>(bytes.size()) != d.bytes || files::contentHash(bytes) != d.hash)
            continue;
        d.figures = figuresWithLayout(bytes, d);
    }
}

std::string changedSinceReadRefusal(AnalysisArea& analysis, const std::string& notDone) {
    const std::optional<DataSource> read = analysisSourceForRow(analysis);
    if (!read || read->hash.empty()) return {};
    bool readable = false;
    if (files::sameFileContent(read->path, read->bytes, read->hash, readable)) return {};
    return notDone + ": the data file " + read->path +
           " was changed, replaced or removed after its analysis was read from it, so the "
           "results in memory may not be those of any file there now.\r\rOpen " +
           read->file + " again, please: the row then takes what the file holds.";
}

std::string otherFileQuestion(const MasterArea& master, AnalysisArea& analysis, int r) {
    const auto recorded = master.rowSource.find(r);
    const std::optional<DataSource> read = analysisSourceForRow(analysis);
    if (recorded == master.rowSource.end() || !read) return {};
    const DataSource& was = recorded->second;
    if (was.file != read->file ||
        against(was, read->bytes, read->hash, read->figures) != FileAgainstSource::Other)
        return {};
    return "Row " + std::to_string(r) + " was computed from another file named " + was.file +
           ": the file read now holds other figures than the one the master file records for "
           "the row (it was replaced after the row was saved).\r\rSave the row from the file "
           "read now? Its former results are then replaced by those of this file. Choose No to "
           "keep them, and put the row's own file back into the folder of the master file.";
}

files::OpeningNote checkRowSources(MasterArea& master, SettingsArea& set, const ProgramArea& prog,
                                   const FileOfRowFigures& ofRowFigures) {
    std::vector<std::string> replaced, missing, otherReader;
    // Rows recorded by their bytes alone whose files hold other bytes: told by their figures once
    // the rows' layout is taken.
    std::vector<int> bytesOnly;
    // The recorded readings of each layout, and whether they all agree.
    std::map<std::string, DataSource> rowsLayout;
    std::set<std::string> mixed;
    // By layout, the rows of each reading of it: a layout whose rows were read alike has one.
    std::map<std::string, std::map<std::string, std::vector<std::string>>> readings;
    std::set<int> integrations;
    for (auto& [r, d] : master.rowSource) {
        const std::string row = d.file + " (row " + std::to_string(r) + ")";
        const FileAgainstSource there = compareWithSource(prog.mstDataDir + d.file, d);
        switch (there.kind) {
            case FileAgainstSource::Missing:
                missing.push_back(row);
                break;
            case FileAgainstSource::Other:
                if (d.figures.empty())
                    bytesOnly.push_back(r);
                else
                    replaced.push_back(row);
                break;
            case FileAgainstSource::SameFigures:
                // The row's file in other bytes (its line ends converted, say): the row rests on
                // the file now there, which the next save records.
                d.bytes = there.bytes;
                d.hash = there.hash;
                break;
            case FileAgainstSource::Same:
            case FileAgainstSource::Untold:
                break;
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
        readings[d.layout][layoutText(d)].push_back(row);
    }

    // Each layout whose rows agree is taken where the settings differ from it.
    std::vector<std::string> taken, unmended = otherReader;
    for (const auto& [layout, d] : rowsLayout) {
        const std::optional<LayoutValues> values = layoutValues(set, layout);
        if (!values) continue;
        if (mixed.count(layout)) {
            // Each reading named with its rows, so that the row read otherwise can be found.
            std::string t = filesOf(layout) + ": rows read with differing layouts:";
            std::string sep = " ";
            for (const auto& [reading, rows] : readings[layout]) {
                t += sep;
                for (std::size_t i = 0; i < rows.size() && i < 3; ++i)
                    t += (i == 0 ? "" : ", ") + rows[i];
                if (rows.size() > 3) t += " and " + std::to_string(rows.size() - 3) + " more";
                t += " with " + reading;
                sep = "; ";
            }
            unmended.push_back(t);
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
    for (int r : bytesOnly) {
        DataSource& d = master.rowSource.at(r);
        std::string hash;
        // A row that holds no result has no figure to tell its file by: named, unread.
        const std::optional<FileBytes> bytes = master.mstMatrix(mst::mr68, r).isBlank()
                                                   ? std::nullopt
                                                   : fileBytes(prog.mstDataDir + d.file);
        if (!bytes) {
            replaced.push_back(d.file + " (row " + std::to_string(r) + ")");
            continue;
        }
        // The row's file with its line ends converted reads line for line as the one recorded:
        // recorded from now on as it stands, its figures taken at the next save as for every
        // source of bytes alone.
        if (files::sameButLineEnds(bytes->view(), d.bytes, d.hash, hash)) {
            d.bytes = static_cast<long long>(bytes->size);
            d.hash = hash;
            continue;
        }
        // A line added that no reader takes, counts exported again, ...: the row's own only where
        // the row holds every figure it gives, the 204 signal's too, as another analysis may give
        // the same ratios. Recorded as that reading took it, figures and all.
        const std::optional<DataSource> read = ofRowFigures(r, std::string(bytes->view()));
        if (!read) {
            replaced.push_back(d.file + " (row " + std::to_string(r) + ")");
            continue;
        }
        d.bytes = read->bytes;
        d.hash = read->hash;
        if (sameLayout(*read, d)) d.figures = read->figures;
    }
    if (replaced.empty() && missing.empty() && master.rowSourceUnread.empty() && taken.empty() &&
        unmended.empty())
        return {};

    const std::string folder =
        prog.mstDataDir.empty() ? std::string("its folder") : prog.mstDataDir;
    std::string t = "The master file " + prog.mstName + ":\r";
    if (!missing.empty())
        t += "\rThese data files of saved rows are not in " + folder + ":\r" +
             listed(missing, true) +
             "Their rows keep their results; such a row can be opened and saved again only once "
             "its file is back there.\r";
    if (!replaced.empty())
        t += "\rThese data files are not the files their rows were computed from (they read to "
             "other figures than the master file records, or, for rows recorded only by their "
             "bytes, give other figures than their rows hold):\r" +
             listed(replaced) +
             "Their rows keep the results of the former files; a row saved again would hold "
             "those of the file now there" +
             (master.mstPhase == 3 ? " (for a standard the saved drift correction rests on, in a "
                                     "line of its own)"
                                   : "") +
             ". Put the sequence's own files into " + folder +
             ", or start a new master file for these.\r";
    if (!master.rowSourceUnread.empty())
        t += "\rThese entries under \"Data files of the rows:\" could not be read (edited or "
             "damaged), so the files of their rows are not checked; a row saved again records "
             "its file anew. The master file does not keep these entries when it is next "
             "written: save those rows again first, or a later opening finds no record of their "
             "files and, where the files are not beside it, cannot tell what the rows hold:\r" +
             listed(master.rowSourceUnread);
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
    const bool warn = !replaced.empty() || !missing.empty() || !master.rowSourceUnread.empty() ||
                      !unmended.empty();
    return {t, warn ? platform::Icon::Exclamation : platform::Icon::Information};
}

namespace {

// Whether the file at `there` is another file than the one row r rests on: the file its source
// names, or where the row has none, the file of its name that the sequence reads now.
bool otherFile(const MasterArea& master, const ProgramArea& prog, int r, const std::string& name,
               const std::string& there) {
    const auto source = master.rowSource.find(r);
    if (source != master.rowSource.end() && source->second.file == name &&
        !source->second.hash.empty())
        return compareWithSource(there, source->second).kind == FileAgainstSource::Other;
    std::string a, b;
    return files::readFileBytes(there, a) && files::readFileBytes(prog.mstDataDir + name, b) &&
           a != b;
}

std::string filesText(int count, const std::string& first, const char* one, const char* many) {
    return count == 1 ? "The data file " + first + one
                      : std::to_string(count) + " data files of its sequence (" + first +
                            " the first)" + many;
}

}  // namespace

void warnOfDataFilesElsewhere(const MasterArea& master, const ProgramArea& prog,
                              platform::Platform& platform, const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    int missing = 0, other = 0;
    std::string firstMissing, firstOther;
    for (int r = 1; r <= std::min(master.nFiles, limits::rows); ++r) {
        const std::string name = master.mstMatrix(mst::fileName, r).toText();
        // Only files the sequence reads now count: one missing beside the old master too is
        // not the copy's to report.
        if (name.empty() || !files::fileExists(prog.mstDataDir + name)) continue;
        if (!files::fileExists(folder + name)) {
            if (missing++ == 0) firstMissing = name;
        } else if (folder != prog.mstDataDir && otherFile(master, prog, r, name, folder + name)) {
            if (other++ == 0) firstOther = name;
        }
    }
    if (missing == 0 && other == 0) return;
    std::string t = "The master file was written to " + path + ".\r\r";
    if (missing > 0)
        t += filesText(missing, firstMissing, " does not", " do not") +
             " lie in its folder. The data files of a sequence must lie in the folder of its "
             "master file: copy them into " +
             (folder.empty() ? std::string("that folder") : folder) +
             " before this master file is opened again.";
    if (missing > 0 && other > 0) t += "\r\r";
    if (other > 0)
        t += filesText(other, firstOther, " in its folder is", " in its folder are") +
             " another file than the one its row was computed from, though of the same name. "
             "Opened there, the copy would read those files: keep it in a folder that holds "
             "the sequence's own data files.";
    platform.msgBox(t, prog.programTitle, platform::Icon::Exclamation);
}

}  // namespace zelkor::import
