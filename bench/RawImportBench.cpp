// Reading one raw data file of the largest common size: 6000 time slices of 20 analytes and a time
// column, as a ".csv" file. Every opened file of a sequence goes through this path.
// Target: under 5 ms (fastest of 20 repetitions, Release), and within 1 % of the instructions of a
// read that asks no line whether it names columns (callgrind, one read: 74.6 M). Asking every line
// between slices made it 6.4 ms, a look for a letter in every line 80.9 M instructions; asking
// only lines that do not read as slices costs 74.9 M.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Store.h"
#include "import/RawDataReaders.h"
#include "support/FakePlatform.h"

namespace {

std::string makeFile() {
    const char* heads[] = {"Li7",   "Mg24",  "Al27",  "Si29",  "P31",   "Ca43",  "Ti49",
                           "Sr88",  "Y89",   "Zr91",  "Hg201", "Hg202", "Pb204", "Pb206",
                           "Pb207", "Pb208", "Th232", "U235",  "U238",  "Hf178"};
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "zelkor-bench-6000x20.csv";
    std::ofstream out(path, std::ios::binary);
    out << "Bench file\r\nTime [Sec]";
    for (const char* h : heads) out << ',' << h;
    out << "\r\n";
    char cell[32];
    for (int i = 1; i <= 6000; ++i) {
        std::snprintf(cell, sizeof cell, "%.4f", 0.1567 * i);
        out << cell;
        for (int j = 1; j <= 20; ++j) {
            std::snprintf(cell, sizeof cell, ",%.2f", 12345.67 * j + 0.37 * i);
            out << cell;
        }
        out << "\r\n";
    }
    return path.string();
}

void ReadCsv6000x20(benchmark::State& state) {
    static const std::string path = makeFile();
    zelkor::Store s;
    zelkor::test::FakePlatform platform;
    s.setCSVisoLINE = 2;
    s.setCSVdatLINE = 3;
    s.setCSVfirstCOL = 2;
    s.setCSVtime = 1;
    s.setCPS = 0;
    s.setFusion = 1;
    s.edition = 1;
    s.hgIsoFixed = 0;
    s.dataFilePath = path;
    for (auto _ : state) {
        bool ok = zelkor::import::Read_CSV(s, platform, path);
        benchmark::DoNotOptimize(ok);
    }
    if (!platform.messages.empty()) state.SkipWithError(platform.messages[0].text.c_str());
}
BENCHMARK(ReadCsv6000x20)->Unit(benchmark::kMillisecond);

}  // namespace
