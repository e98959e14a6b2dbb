// Raw data files through the reader their ending selects, the layout taken from the input's first
// bytes: a read either succeeds with a sound analysis or is refused with its message and the data
// as they were.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/Store.h"
#include "files/TabText.h"
#include "files/TextFile.h"
#include "import/NamesLine.h"
#include "import/RawDataReaders.h"
#include "import/TableText.h"
#include "runtime/HeadNames.h"
#include "runtime/VbText.h"
#include "support/FakePlatform.h"

using namespace zelkor::import;

using namespace zelkor;

namespace {

// Lines of the layout: mostly small, sometimes zero or negative.
long lineSetting(unsigned b) {
    return static_cast<long>(b % 9) - 1;
}

// Columns of the layout: mostly small, sometimes up to and beyond the 100 fields.
long columnSetting(unsigned b) {
    return b < 192 ? static_cast<long>(b % 6) : static_cast<long>(b - 192) + 50;
}

// Whether a field begins with a number (blanks, tabs and line feeds aside): a line without any
// such field is no slice.
bool beginsWithNumber(std::string_view f) {
    std::size_t i = 0;
    auto skip = [&] {
        while (i < f.size() && (f[i] == ' ' || f[i] == '\t' || f[i] == '\n')) ++i;
    };
    skip();
    if (i < f.size() && (f[i] == '+' || f[i] == '-')) ++i, skip();
    if (i < f.size() && f[i] == '.') ++i, skip();
    return i < f.size() && f[i] >= '0' && f[i] <= '9';
}

bool wholeNumberCell(std::string_view f) {
    double v = 0;
    return vb::wholeNumber(f, v);
}

// Whether a line without any number repeats, cell for cell (each the name it holds, blank cells at
// the end aside), a line above the first slice, as the units line of joined blocks does: no slice
// and no line of names again, whatever it says.
bool repeatsLineAbove(const std::vector<std::string_view>& fields,
                      const std::vector<std::string_view>& lines, std::size_t firstSlice,
                      char sep) {
    auto filled = [](const std::vector<std::string_view>& cells) {
        std::size_t n = cells.size();
        while (n > 0 && cells[n - 1].find_first_not_of(" \t") == std::string_view::npos) --n;
        return n;
    };
    std::vector<std::string_view> above;
    for (std::size_t n = 0; n < firstSlice; ++n) {
        if (lines[n].empty()) continue;
        files::splitFields(lines[n], sep, above);
        const std::size_t k = filled(fields);
        if (k != filled(above)) continue;
        bool same = true;
        for (std::size_t i = 0; i < k && same; ++i)
            same = vb::headName(fields[i]) == vb::headName(above[i]);
        if (same) return true;
    }
    return false;
}

// Whether a note of one name between slices plainly is no slice, as the reader leaves it out: a
// word in fewer filled cells than the heads name (two at least), or behind "#".
bool noteNoSlice(const std::vector<std::string_view>& fields,
                 const std::vector<std::string>& heads) {
    const auto named = static_cast<std::size_t>(
        std::count_if(heads.begin(), heads.end(), [](const std::string& h) { return !h.empty(); }));
    std::size_t filled = 0;
    bool word = false;
    for (std::string_view f : fields) {
        if (f.find_first_not_of(" \t") == std::string_view::npos) continue;
        ++filled;
        word = word || std::any_of(f.begin(), f.end(), [](char c) {
                   return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          static_cast<unsigned char>(c) >= 0x80;
               });
    }
    const auto lead = std::find_if(fields.begin(), fields.end(), [](std::string_view f) {
        return f.find_first_not_of(" \t") != std::string_view::npos;
    });
    const bool hashed = lead != fields.end() && vb::headName(*lead).starts_with('#');
    return word && (hashed || filled < std::max<std::size_t>(named, 2));
}

// A file read at all reads every cell whole: each slice's line reaches every named analyte column
// and the time column, and each of those cells is a number in full, stored as its value (when no
// count-rate conversion or merging changes it). No number is read in part, no missing cell as 0,
// no value beyond the last name (an empty last head names nothing); times never go back. Heads are
// the names they hold, without blanks or a byte-order mark.
void requireEveryCellWhole(const Store& s, const std::string& bytes, char sep, RawLayout l) {
    const std::vector<std::string_view> lines = tableLines(bytes).lines;
    const long namesAt = std::max(l.iso, 1L) - 1;
    std::vector<std::string> heads;
    std::vector<std::string_view> fields;
    readHeads(vb::fileTextToUtf8(std::string(lines.at(static_cast<std::size_t>(namesAt)))), sep,
              heads);
    const std::size_t first = static_cast<std::size_t>(std::max(l.first, 1L));
    const std::size_t time = l.first > 1 && l.time > 0 ? static_cast<std::size_t>(l.time) : 0;
    std::size_t named = heads.size();
    while (named > 0 && heads[named - 1].empty()) --named;
    named = std::max(named, time);
    for (std::size_t k = first; k <= heads.size(); ++k)
        fuzz::require(s.analyteName(static_cast<long>(k - first + 1)) == heads[k - 1],
                      "a head is read as the name it holds");
    const bool asRead = !s.setCPS.equals(1) && s.setFusion.toDouble() < 2;
    bool needsCells = time > 0;
    for (std::size_t k = first; k <= heads.size(); ++k)
        needsCells = needsCells || !heads[k - 1].empty();
    long slice = 0;
    std::size_t firstSlice = 0;  // the line of the first slice
    double lastTime = 0;
    bool namedOtherwise = false;
    std::vector<std::string> cells;
    for (std::size_t n = static_cast<std::size_t>(namesAt + 1 + std::max(0L, l.dat - l.iso - 1));
         n < lines.size(); ++n) {
        if (lines[n].empty()) continue;
        files::splitFields(lines[n], sep, fields);
        // A line of names between slices ("206Pb" begins with a number) is no slice; one that
        // names a column otherwise than the heads is followed by none.
        const bool number = std::any_of(fields.begin(), fields.end(), beginsWithNumber);
        if (slice > 0 && !number && repeatsLineAbove(fields, lines, firstSlice, sep)) continue;
        if (slice > 0 && std::none_of(fields.begin(), fields.end(), wholeNumberCell) &&
            std::none_of(fields.begin(), fields.end(), noValueMark)) {
            readHeads(vb::fileTextToUtf8(std::string(lines[n])), sep, cells);
            const NamesBetween names = namesBetween(cells, heads, first, time);
            namedOtherwise = namedOtherwise || !names.otherwise.empty();
            // A line with a number that does not read as a slice, where the reader needs cells.
            if (names.names || (names.note && needsCells && noteNoSlice(fields, heads))) continue;
        }
        if (!number) continue;
        fuzz::require(!namedOtherwise,
                      "no slice is read after a line that names the columns otherwise");
        if (slice++ == 0) firstSlice = n;
        double v = 0;
        for (std::size_t k = named + 1; k <= fields.size(); ++k)
            fuzz::require(vb::headName(fields[k - 1]).empty(),
                          "a read line holds nothing beyond its last name");
        for (std::size_t k = first; k <= heads.size(); ++k) {
            if (heads[k - 1].empty()) {
                if (k > named || k > fields.size() || fields[k - 1].empty()) continue;
            }
            fuzz::require(k <= fields.size(), "a read slice has a cell in every named column");
            fuzz::require(vb::parseNumber(std::string(fields[k - 1]), v),
                          "a read cell is a number as a whole");
            fuzz::require(!asRead || s.rawSignal(slice, static_cast<long>(k - first + 1)) == v,
                          "a read cell is stored as its whole value");
        }
        if (time == 0) continue;
        fuzz::require(time <= fields.size() && vb::parseNumber(std::string(fields[time - 1]), v),
                      "a read slice has its time as a whole number");
        fuzz::require(!asRead || s.sliceTime(slice).toDouble() == v,
                      "a slice time is stored as its whole value");
        fuzz::require(slice == 1 || v >= lastTime, "slice times never go back");
        lastTime = v;
    }
    fuzz::require(!asRead || slice == s.nSlices, "every line with a number is a slice");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [s, platform] = fuzz::session();
    fuzz::Input in(data, size);

    const unsigned kind = in.byte() % 6;
    const long iso = lineSetting(in.byte()), dat = lineSetting(in.byte());
    const long first = columnSetting(in.byte()), time = columnSetting(in.byte());
    const unsigned flags = in.byte();

    s.edition = 1;
    s.defaultsDir = fuzz::scratchDir();
    s.setUseCoName = "exp";
    s.setUseTaName = "asc";
    for (Value* v : {&s.setCSVisoLINE, &s.setTXTisoLINE, &s.setXLisoLINE, &s.setUseCoIsoLINE,
                     &s.setUseTaIsoLINE})
        *v = iso;
    for (Value* v : {&s.setCSVdatLINE, &s.setTXTdatLINE, &s.setXLdatLINE, &s.setUseCoDatLINE,
                     &s.setUseTaDatLINE})
        *v = dat;
    for (Value* v : {&s.setCSVfirstCOL, &s.setTXTfirstCOL, &s.setXLfirstCOL, &s.setUseCoFirstCOL,
                     &s.setUseTaFirstCOL})
        *v = first;
    for (Value* v : {&s.setCSVtime, &s.setTXTtime, &s.setXLtime, &s.setUseCoTime, &s.setUseTaTime})
        *v = time;
    s.setCPS = (flags & 1) ? 1 : 0;
    s.setFusion = static_cast<int>((flags >> 1) & 7);
    for (long slot = 1; slot <= 19; ++slot) s.dwellTime(slot) = 0.01;
    if (flags & 16) s.dwellTime(6) = 0.0;
    if (flags & 32) s.analyteNameInFile(9) = std::string("Sr88");
    s.hgIsoFixed = (flags & 64) ? 202 : 0;

    const char* names[] = {"a.txt", "a.csv", "a.xl", "a.exp", "a.asc", exampleDataFileName};
    s.dataFilePath = fuzz::writeScratch(names[kind], in.rest());

    // As a file opening does: the previous data are cleared first, whatever their counts.
    Clear_Data(s);
    const std::string before = fuzz::analysisState(s);
    const Value xlIso = s.setXLisoLINE, xlDat = s.setXLdatLINE, xlFirst = s.setXLfirstCOL;

    if (readDataFile(s, platform, s.dataFilePath)) {
        fuzz::require(platform.messages.empty(), "a read that succeeds shows no message");
        fuzz::requireSoundAnalysis(s, 1);
        const bool example = s.dataFilePath == files::joinPath(s.defaultsDir, exampleDataFileName);
        requireEveryCellWhole(
            s, std::string(in.rest()), kind == 0 || kind == 4 ? '\t' : ',',
            example ? RawLayout{2, 3, 2, time} : RawLayout{iso, dat, first, time});
    } else {
        fuzz::require(platform.messages.size() == 1, "a refused read shows one message");
        fuzz::require(fuzz::analysisState(s) == before,
                      "a refused read leaves the data as they were");
    }
    fuzz::require(s.setXLisoLINE == xlIso && s.setXLdatLINE == xlDat && s.setXLfirstCOL == xlFirst,
                  "the example file's layout never replaces the user's");
    // The example file in the defaults directory is read with its own layout, whatever the
    // user's ".xl" settings say.
    AnalysisTable example;
    std::string why;
    // (Counts and merging may refuse the data on their own: a zero dwell time, too few slices.)
    // The example file is held to the reader's own rules: a table it refuses (an analyte named
    // twice) is refused there too.
    if (kind == 5 && s.setCPS == 0 && s.setFusion.toDouble() < 2 &&
        parseRawData(std::string(in.rest()), ',', RawLayout{2, 3, 2, time}, example, why) &&
        tableRefusal(s, s, example).empty()) {
        fuzz::require(platform.messages.empty(), "the example file reads with its own layout");
        fuzz::require(s.nAnalytes == static_cast<int>(example.names.size()) &&
                          s.analyteName(1) == example.names.front(),
                      "the example file's heads come from its own layout");
    }
    return 0;
}
