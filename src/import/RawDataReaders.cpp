#include "import/RawDataReaders.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Store.h"
#include "files/TabText.h"
#include "files/TextFile.h"
#include "import/IsotopeRecognition.h"
#include "platform/Platform.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::import {

using files::joinPath;
using files::readFileBytes;
using files::splitFields;

namespace {

std::string lastThree(const std::string& path) {
    return path.size() <= 3 ? path : path.substr(path.size() - 3);
}

// The leading-number value of a field. Most fields are plain numbers, read here directly; any other
// form takes the general conversion, which gives the same value (and raises on an overflow).
double fieldValue(std::string_view field, std::string& scratch) {
    if (!field.empty()) {
        const char c = field.front();
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            double v = 0.0;
            const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
            if (ec == std::errc() && end == field.data() + field.size() && std::isfinite(v))
                return v;
        }
    }
    scratch.assign(field);
    return vb::Val(scratch);
}

// Whether a field begins with a number as the leading-number conversion reads it (blanks, tabs
// and line feeds do not count).
bool beginsWithNumber(std::string_view field) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < field.size() && (field[i] == ' ' || field[i] == '\t' || field[i] == '\n')) ++i;
    };
    skipBlanks();
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) ++i, skipBlanks();
    if (i < field.size() && field[i] == '.') ++i, skipBlanks();
    return i < field.size() && field[i] >= '0' && field[i] <= '9';
}

bool holdsNumber(const std::vector<std::string_view>& fields) {
    return std::any_of(fields.begin(), fields.end(), beginsWithNumber);
}

// The parse proper; a refusal is thrown as its reason.
struct Refusal {
    std::string why;
};

void parse(const std::string& bytes, char sep, const RawLayout& layout, AnalysisTable& t) {
    const std::vector<std::string> lines = vb::splitLines(bytes);
    std::size_t next = 0;
    auto require = [&](const char* what) -> const std::string& {
        if (next >= lines.size()) throw Refusal{std::string("The file ends before ") + what + "."};
        return lines[next++];
    };

    for (long n = 1; n <= layout.iso - 1; ++n) require("its line of analyte names");
    // The line of analyte names: field k is the head of column k, as it stands (no quoting, no
    // trimming; a separator at the end makes a last, empty head).
    std::vector<std::string_view> fields;
    const std::string names = vb::fileTextToUtf8(require("its line of analyte names"));
    splitFields(names, sep, fields);
    if (fields.size() > maxAnalysisColumns)
        throw Refusal{"The line of analyte names has more than " +
                      std::to_string(maxAnalysisColumns) + " fields."};
    const std::size_t nFields = fields.size();
    const std::vector<std::string> heads(fields.begin(), fields.end());

    for (long n = 1; n <= layout.dat - layout.iso - 1; ++n) require("its first data line");

    // Data lines; an empty line is no slice. A line without any number (the "Printed: ..." footer
    // of many exports) is a slice of zeros only when data follow it; after the last data it is no
    // slice.
    std::vector<std::vector<double>> rows;
    std::string scratch;
    auto addRow = [&](const std::vector<std::string_view>& cells) {
        if (rows.size() >= maxAnalysisSlices)
            throw Refusal{"The file has more than " + std::to_string(maxAnalysisSlices) +
                          " data lines."};
        std::vector<double>& row = rows.emplace_back();
        row.reserve(cells.size());
        for (const std::string_view cell : cells) row.push_back(fieldValue(cell, scratch));
    };
    std::vector<std::vector<std::string_view>> textLines;
    for (; next < lines.size(); ++next) {
        const std::string& line = lines[next];
        if (line.empty()) continue;
        splitFields(line, sep, fields);
        if (fields.size() > maxAnalysisColumns)
            throw Refusal{"A data line has more than " + std::to_string(maxAnalysisColumns) +
                          " fields."};
        if (!holdsNumber(fields)) {
            textLines.push_back(fields);
            continue;
        }
        for (const auto& text : textLines) addRow(text);
        textLines.clear();
        addRow(fields);
    }
    if (rows.empty()) throw Refusal{"The file holds no data line."};

    // Columns before `first` are not analytes; the time column counts the file's own fields.
    t.names = heads;
    t.times.clear();
    if (layout.first > 1) {
        const std::size_t shift = static_cast<std::size_t>(layout.first - 1);
        if (shift >= nFields) throw Refusal{"The first analyte column lies beyond the fields."};
        if (layout.time > 0 && static_cast<std::size_t>(layout.time) > nFields)
            throw Refusal{"The time column lies beyond the fields."};
        t.names.erase(t.names.begin(), t.names.begin() + static_cast<long>(shift));
        for (std::vector<double>& row : rows) {
            if (layout.time > 0) {
                const std::size_t c = static_cast<std::size_t>(layout.time) - 1;
                // A line that does not reach the time column reads it as an empty field.
                t.times.push_back(c < row.size() ? row[c] : 0.0);
            }
            row.erase(row.begin(), row.begin() + static_cast<long>(std::min(shift, row.size())));
        }
    }
    for (std::vector<double>& row : rows)
        if (row.size() > t.names.size()) row.resize(t.names.size());
    t.slices = std::move(rows);
}

void showReadFailure(Store& s, platform::Platform& platform, const std::string& path) {
    platform.msgBox(
        "Error occurred while trying to load file: " + path + " , please retry or check the file.",
        s.programTitle, platform::Icon::Exclamation);
}

// The layout the reader and the path select: the registered ending before the user extension.
// The example file in the defaults directory has its own fixed layout (lines 2 and 3, analytes
// from column 2) and leaves the user's ".xl" settings alone.
RawLayout layoutFor(const Store& s, RawReader reader, const std::string& path) {
    auto of = [](const Value& iso, const Value& dat, const Value& first, const Value& time) {
        return RawLayout{iso.toLong(), dat.toLong(), first.toLong(), time.toLong()};
    };
    const std::string ending = lastThree(path);
    switch (reader) {
        case RawReader::TXT:
            if (ending == "txt" || ending == "TXT")
                return of(s.setTXTisoLINE, s.setTXTdatLINE, s.setTXTfirstCOL, s.setTXTtime);
            return of(s.setUseTaIsoLINE, s.setUseTaDatLINE, s.setUseTaFirstCOL, s.setUseTaTime);
        case RawReader::CSV:
            if (ending == "csv" || ending == "CSV")
                return of(s.setCSVisoLINE, s.setCSVdatLINE, s.setCSVfirstCOL, s.setCSVtime);
            return of(s.setUseCoIsoLINE, s.setUseCoDatLINE, s.setUseCoFirstCOL, s.setUseCoTime);
        case RawReader::XL:
        case RawReader::None:
            break;
    }
    if (path == joinPath(s.defaultsDir, exampleDataFileName))
        return RawLayout{2, 3, 2, s.setXLtime.toLong()};
    return of(s.setXLisoLINE, s.setXLdatLINE, s.setXLfirstCOL, s.setXLtime);
}

bool runReader(Store& s, platform::Platform& platform, RawReader reader, const std::string& path) {
    s.nSlicesPrev = s.nSlices;
    std::string error;
    if (readRawData(s, reader, path, error)) return true;
    showReadFailure(s, platform, path);
    return false;
}

}  // namespace

bool parseRawData(const std::string& bytes, char sep, const RawLayout& layout, AnalysisTable& table,
                  std::string& error) {
    try {
        parse(bytes, sep, layout, table);
        return true;
    } catch (const Refusal& r) {
        error = r.why;
    } catch (const RunTimeError& e) {
        error = std::string("A field holds a number out of range: ") + e.what();
    }
    return false;
}

bool readRawData(Store& s, RawReader reader, const std::string& path, std::string& error) {
    try {
        if (reader == RawReader::None) {
            error = "The file's ending is not registered.";
            return false;
        }
        const RawLayout layout = layoutFor(s, reader, path);
        std::string bytes;
        if (!readFileBytes(path, bytes)) {
            error = "The file cannot be opened.";
            return false;
        }
        AnalysisTable table;
        if (!parseRawData(bytes, reader == RawReader::TXT ? '\t' : ',', layout, table, error))
            return false;
        takeAnalysis(s, std::move(table));
        // The import-customization window asks for the whole file to show its structure.
        if (s.fileStructureText.equals(1.0)) {
            std::string structure;
            for (const std::string& line : vb::splitLines(bytes)) {
                structure += vb::fileTextToUtf8(line);
                structure += '\r';
            }
            s.fileStructureText = structure;
        }
        s.dataReadFlag = 1;
        s.nSigAccepted = s.nSigSlices.isBlank() ? 0 : static_cast<int>(s.nSigSlices.toLong());
        return true;
    } catch (const RunTimeError& e) {
        error = e.what();
        return false;
    }
}

bool Read_TXT(Store& s, platform::Platform& platform, const std::string& path) {
    return runReader(s, platform, RawReader::TXT, path);
}

bool Read_CSV(Store& s, platform::Platform& platform, const std::string& path) {
    return runReader(s, platform, RawReader::CSV, path);
}

bool Read_XL(Store& s, platform::Platform& platform, const std::string& path) {
    return runReader(s, platform, RawReader::XL, path);
}

RawReader rawReaderFor(const SettingsArea& settings, const std::string& path) {
    const std::string ending = lastThree(path);
    if (ending == "csv" || ending == "CSV") return RawReader::CSV;
    if (ending == "txt" || ending == "TXT") return RawReader::TXT;
    if (ending == ".xl" || ending == ".XL") return RawReader::XL;
    if (settings.setUseCoName.equals(ending)) return RawReader::CSV;
    if (settings.setUseTaName.equals(ending)) return RawReader::TXT;
    return RawReader::None;
}

bool readDataFile(Store& s, platform::Platform& platform, const std::string& path) {
    switch (rawReaderFor(s, path)) {
        case RawReader::CSV:
            return Read_CSV(s, platform, path);
        case RawReader::TXT:
            return Read_TXT(s, platform, path);
        case RawReader::XL:
            return Read_XL(s, platform, path);
        case RawReader::None:
            break;
    }
    platform.msgBox(
        "Zelkor can not open the selected file, because its extension is not registered "
        "as data file.\r\rOpen the menu 'Customize Import' of the Start window, register "
        "the parameters of your data file and save them in your personal DEFAULT file. After "
        "it Zelkor will open the data files according to your specifications.",
        "Zelkor - unregistered file extension", platform::Icon::Exclamation);
    return false;
}

}  // namespace zelkor::import
