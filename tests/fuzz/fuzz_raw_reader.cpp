// Raw data files through the reader their ending selects, the layout taken from the input's first
// bytes: a read either succeeds with a sound analysis or is refused with its message and the data
// as they were.

#include <string>

#include "FuzzSupport.h"
#include "core/Store.h"
#include "files/TextFile.h"
#include "import/RawDataReaders.h"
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
    if (kind == 5 && s.setCPS == 0 && s.setFusion.toDouble() < 2 &&
        parseRawData(std::string(in.rest()), ',', RawLayout{2, 3, 2, time}, example, why)) {
        fuzz::require(platform.messages.empty(), "the example file reads with its own layout");
        fuzz::require(s.nAnalytes == static_cast<int>(example.names.size()) &&
                          s.analyteName(1) == example.names.front(),
                      "the example file's heads come from its own layout");
    }
    return 0;
}
