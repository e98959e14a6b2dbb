#include "import/RawDataReaders.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "core/Store.h"
#include "files/TextFile.h"
#include "import/IsotopeRecognition.h"
#include "platform/Platform.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor {

namespace {

// Where the analytes stand in a file: the line of names, the first data line, the first analyte
// column and the time column (0 = none); columns are the file's own field numbers.
struct Layout {
    long iso = 0, dat = 0, first = 0, time = 0;
};

Layout layoutOf(const Value& iso, const Value& dat, const Value& first, const Value& time) {
    return {iso.toLong(), dat.toLong(), first.toLong(), time.toLong()};
}

std::string lastThree(const std::string& path) {
    return path.size() <= 3 ? path : path.substr(path.size() - 3);
}

// The lines of a file: each ends at CR, CR LF or a lone LF; a last line without an end is a line.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : m_text(text) {}

    bool next(std::string_view& line) {
        if (m_pos >= m_text.size()) return false;
        std::size_t end = m_text.find_first_of("\r\n", m_pos);
        if (end == std::string_view::npos) end = m_text.size();
        line = m_text.substr(m_pos, end - m_pos);
        m_pos = end;
        if (m_pos < m_text.size()) {
            if (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n')
                ++m_pos;
            ++m_pos;
        }
        return true;
    }

    // Reading beyond the end of the file is the input-past-end error.
    std::string_view require() {
        std::string_view line;
        if (!next(line)) throw RunTimeError(RunTimeCode::InputPastEnd);
        return line;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// The leading-number value of a field. Most fields are plain numbers, read here directly; any other
// form takes the general conversion, which gives the same value.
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

// Whether any field of a data line holds a number.
bool holdsNumber(std::string_view line, char sep) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(sep, start);
        if (beginsWithNumber(line.substr(
                start, end == std::string_view::npos ? std::string_view::npos : end - start)))
            return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RunTimeError(RunTimeCode::FileNotFound, path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw RunTimeError(RunTimeCode::FileNotFound, path);
    return text;
}

void showReadFailure(Store& s, platform::Platform& platform, const std::string& path) {
    platform.msgBox(
        "Error occurred while trying to load file: " + path + " , please retry or check the file.",
        s.programTitle, platform::Icon::Exclamation);
}

// Steps common to the three readers, from opening the file to the isotope roles. Throws
// RunTimeError on every failure; the store then holds what was read until the failure.
void readRawFile(Store& s, const std::string& path, char sep, const Layout& layout) {
    s.nAnalytes = 1;
    s.nSlices = 1;
    const std::string text = readWholeFile(path);
    LineCursor lines(text);

    for (long n = 1; n <= layout.iso - 1; ++n) lines.require();

    // The line of analyte names: field k is the head of column k, as it stands (no quoting, no
    // trimming; a separator at the end makes a last, empty head).
    {
        const std::string names = vb::fileTextToUtf8(std::string(lines.require()));
        long k = 1;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = names.find(sep, start);
            s.analyteName(k) =
                names.substr(start, end == std::string::npos ? std::string::npos : end - start);
            s.nAnalytes = k;
            if (end == std::string::npos) break;
            start = end + 1;
            ++k;
        }
    }

    for (long n = 1; n <= layout.dat - layout.iso - 1; ++n) lines.require();

    // Data lines; an empty line is no slice. Cells beyond the fields of a short line keep what they
    // held.
    long slice = 0;
    std::string scratch;
    auto storeSlice = [&](std::string_view line) {
        ++slice;
        long k = 1;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = line.find(sep, start);
            const std::string_view field = line.substr(
                start, end == std::string_view::npos ? std::string_view::npos : end - start);
            s.rawSignal(slice, k) = fieldValue(field, scratch);
            if (end == std::string_view::npos) break;
            start = end + 1;
            ++k;
        }
        s.nSlices = slice;
    };
    // A line without any number (the "Printed: ..." footer of many exports) is a slice of zeros
    // only when data follow it; after the last data it is no slice.
    std::vector<std::string_view> textLines;
    std::string_view line;
    while (lines.next(line)) {
        if (line.empty()) continue;
        if (!holdsNumber(line, sep)) {
            textLines.push_back(line);
            continue;
        }
        for (const std::string_view text : textLines) storeSlice(text);
        textLines.clear();
        storeSlice(line);
    }
    s.nSlices = slice;

    // The import-customization window asks for the whole file to show its structure.
    if (s.fileStructureText.equals(1.0)) {
        std::string structure;
        LineCursor all(text);
        while (all.next(line)) {
            structure += vb::fileTextToUtf8(std::string(line));
            structure += '\r';
        }
        s.fileStructureText = structure;
    }

    // Columns before `first` are not analytes; the time column counts the file's own fields.
    s.hasTime = 0;
    if (layout.first > 1) {
        const long shift = layout.first - 1;
        const long nFields = s.nAnalytes;
        for (long j = 1; j <= nFields; ++j) s.analyteName(j) = s.analyteName(layout.first + j - 1);
        for (long i = 1; i <= s.nSlices; ++i) {
            if (layout.time > 0) s.sliceTime(i) = s.rawSignal(i, layout.time);
            for (long j = 1; j <= nFields - shift; ++j)
                s.rawSignal(i, j) = s.rawSignal(i, layout.first + j - 1);
        }
        s.nAnalytes = nFields - shift;
        if (layout.time > 0 && s.sliceTime(1).isNumber()) s.hasTime = 1;
    }
}

// Reads one file with its layout and hands over to isotope recognition; shows the failure message
// and returns false when any step fails.
bool runReader(Store& s, platform::Platform& platform, const std::string& path, char sep,
               const Value& iso, const Value& dat, const Value& first, const Value& time) {
    try {
        readRawFile(s, path, sep, layoutOf(iso, dat, first, time));
        Split_Isotope_Names(s);
        Recognize_Isotopes(s);
        s.dataReadFlag = 1;
        s.nSigAccepted = s.nSigSlices.isBlank() ? 0 : static_cast<int>(s.nSigSlices.toLong());
        return true;
    } catch (const RunTimeError&) {
        showReadFailure(s, platform, path);
        return false;
    }
}

}  // namespace

bool Read_TXT(Store& s, platform::Platform& platform, const std::string& path) {
    s.nSlicesPrev = s.nSlices;
    const std::string ending = lastThree(path);
    if (ending == "txt" || ending == "TXT")
        return runReader(s, platform, path, '\t', s.setTXTisoLINE, s.setTXTdatLINE,
                         s.setTXTfirstCOL, s.setTXTtime);
    return runReader(s, platform, path, '\t', s.setUseTaIsoLINE, s.setUseTaDatLINE,
                     s.setUseTaFirstCOL, s.setUseTaTime);
}

bool Read_CSV(Store& s, platform::Platform& platform, const std::string& path) {
    s.nSlicesPrev = s.nSlices;
    const std::string ending = lastThree(path);
    if (ending == "csv" || ending == "CSV")
        return runReader(s, platform, path, ',', s.setCSVisoLINE, s.setCSVdatLINE, s.setCSVfirstCOL,
                         s.setCSVtime);
    return runReader(s, platform, path, ',', s.setUseCoIsoLINE, s.setUseCoDatLINE,
                     s.setUseCoFirstCOL, s.setUseCoTime);
}

bool Read_XL(Store& s, platform::Platform& platform, const std::string& path) {
    s.nSlicesPrev = s.nSlices;
    // The example file in the defaults directory has its own fixed layout; the user's ".xl"
    // settings are put back afterwards, also after a failure.
    const bool example = path == joinPath(s.defaultsDir, exampleDataFileName);
    const Value savedIso = s.setXLisoLINE, savedDat = s.setXLdatLINE, savedFirst = s.setXLfirstCOL;
    if (example) {
        s.setXLisoLINE = 2;
        s.setXLdatLINE = 3;
        s.setXLfirstCOL = 2;
    }
    const bool ok = runReader(s, platform, path, ',', s.setXLisoLINE, s.setXLdatLINE,
                              s.setXLfirstCOL, s.setXLtime);
    if (example) {
        s.setXLisoLINE = savedIso;
        s.setXLdatLINE = savedDat;
        s.setXLfirstCOL = savedFirst;
    }
    return ok;
}

RawReader rawReaderFor(const Store& s, const std::string& path) {
    const std::string ending = lastThree(path);
    if (ending == "csv" || ending == "CSV") return RawReader::CSV;
    if (ending == "txt" || ending == "TXT") return RawReader::TXT;
    if (ending == ".xl" || ending == ".XL") return RawReader::XL;
    if (s.setUseCoName.equals(ending)) return RawReader::CSV;
    if (s.setUseTaName.equals(ending)) return RawReader::TXT;
    return RawReader::None;
}

bool readDataFile(Store& s, platform::Platform& platform) {
    const std::string path = s.dataFilePath;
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
        "as data file.\r\rVisit the Menu > Defaults > Specify import...   item and "
        "register the parameters of your data file in your personal DEFAULT file. After "
        "it Zelkor will open the data files according to your specifications.",
        "Zelkor - unregistered file extension", platform::Icon::Exclamation);
    return false;
}

}  // namespace zelkor
