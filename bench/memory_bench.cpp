// Memory that an analysis holds: the store as the start window leaves it, the delivered example
// file (a short real analysis) read and reduced, and a sequence of 68 files of different lengths
// read and reduced one after the other. Counted as heap in use (malloc's own figures) grown from a
// store just created; the sequence counts its largest figure after any file.
// Targets: no more than when each slice held all analytes side by side, before each analyte's
// slices lay in one piece (0.56 MB for the start window, 2.44 MB for the example file, 6.5 MB for
// the sequence), whatever the limits of the arrays.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/Program.h"
#include "core/Store.h"
#include "import/RawDataReaders.h"
#include "support/FakePlatform.h"
#include "support/ReductionFixture.h"
#include "timeselect/StartUp.h"
#include "timeselect/frm2_UP.h"

using namespace zelkor;

namespace {

double heapMegabytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1048576.0;
}

// The store with a window to run the reduction, the statistical tables loaded.
struct Analysis {
    Store s;
    test::FakePlatform fake;
    Program prog{s, fake};

    Analysis() {
        test::loadDeliveredTables(s, fake);
        s.programTitle = "Zelkor";
        s.edition = 1;
        s.Method = 1;
        s.setCPS = 0;
        s.setFusion = 1;
        s.hgIsoFixed = 0;
        s.setXLisoLINE = 2;
        s.setXLdatLINE = 3;
        s.setXLfirstCOL = 2;
        s.setXLtime = 1;
        s.setCSVisoLINE = 2;
        s.setCSVdatLINE = 3;
        s.setCSVfirstCOL = 2;
        s.setCSVtime = 1;
        for (int p = 1; p <= 7; ++p) s.dwellTime(p) = 0.01;
        s.UU8_5 = 137.88;
        s.set235_Calc = 0;
        s.setMinMaxBL = 0;
        s.setMinMax = 0;
        s.setHg_corr = 0;
        s.setComm_Pb = 0;
        s.setOL_method = 1;
        s.setOL_SD = 2;
        s.rejup = 1;
        for (Value* sw : {&s.setOL_68, &s.setOL_75, &s.setOL_082, &s.setOL_382, &s.setOL_76})
            *sw = 1;
        for (int k = 1; k <= 10; ++k) s.setUserAver(k) = 2;
        s.setTzero = 0;
        s.setSig1 = "238U";
        s.setSig2 = 10000;
        s.setSig3 = 3;
        s.setSig4 = 1;
    }

    // Read and reduced with the blank over the first tenth of the slices and the signal over the
    // second half; false with the message when the file is refused.
    bool open(const std::string& path) {
        Clear_Data(s);
        s.dataFilePath = path;
        if (!import::readDataFile(s, fake, path)) return false;
        const int n = s.nSlices;
        test::selectIntervals(s, 2, n / 10, n / 2, n - 2);
        s.corrStage = 1;
        s.beamStart = 0;
        // The plots start empty, as opening a file in the window leaves them.
        auto& up = prog.form<timeselect::frm2_UP>();
        for (forms::PictureBox* plot : {&up.pict1, &up.pict2, &up.pict3}) plot->Cls();
        up.txtSD.Text = "2";
        up.A__ACTION_director();
        return fake.messages.empty();
    }
};

void BM_StartWindowMemory(benchmark::State& state) {
    double grown = 0;
    for (auto _ : state) {
        auto s = std::make_unique<Store>();
        test::FakePlatform fake;
        const double before = heapMegabytes();
        timeselect::Start_Up(*s, fake, ZELKOR_PROGRAM_DIR);
        grown = heapMegabytes() - before;
    }
    state.counters["heap_MB"] = grown;
}
BENCHMARK(BM_StartWindowMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExampleFileMemory(benchmark::State& state) {
    const std::string path =
        std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/" + import::exampleDataFileName;
    double grown = 0;
    for (auto _ : state) {
        auto a = std::make_unique<Analysis>();
        const double before = heapMegabytes();
        if (!a->open(path)) state.SkipWithError(a->fake.lastMessage().c_str());
        grown = heapMegabytes() - before;
    }
    state.counters["heap_MB"] = grown;
}
BENCHMARK(BM_ExampleFileMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// A ".csv" file of n slices of 20 analytes, blank for its first tenth.
std::string sequenceFile(int k, int n) {
    const char* heads[] = {"Li7",   "Mg24",  "Al27",  "Si29",  "P31",   "Ca43",  "Ti49",
                           "Sr88",  "Y89",   "Zr91",  "Hg201", "Hg202", "Pb204", "Pb206",
                           "Pb207", "Pb208", "Th232", "U235",  "U238",  "Hf178"};
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("zelkor-bench-sequence-" + std::to_string(k) + ".csv");
    std::ofstream out(path, std::ios::binary);
    out << "Bench file\r\nTime [Sec]";
    for (const char* h : heads) out << ',' << h;
    out << "\r\n";
    char cell[32];
    for (int i = 1; i <= n; ++i) {
        std::snprintf(cell, sizeof cell, "%.4f", 0.1567 * i);
        out << cell;
        const double on = i > n / 10 ? 1.0 : 0.0;
        for (int j = 1; j <= 20; ++j) {
            std::snprintf(cell, sizeof cell, ",%.2f",
                          20 + ((i * 7 + j * 13) % 11) + on * (1000.0 * j + 0.37 * i));
            out << cell;
        }
        out << "\r\n";
    }
    return path.string();
}

// 68 files of 300 to 1500 slices, in an order that is neither rising nor falling.
void BM_SequenceOf68FilesMemory(benchmark::State& state) {
    std::string paths[68];
    for (int k = 0; k < 68; ++k) paths[k] = sequenceFile(k, 300 + (k * 421) % 1201);
    double peak = 0;
    for (auto _ : state) {
        auto a = std::make_unique<Analysis>();
        const double before = heapMegabytes();
        peak = 0;
        for (const std::string& path : paths) {
            if (!a->open(path)) {
                state.SkipWithError(a->fake.lastMessage().c_str());
                break;
            }
            peak = std::max(peak, heapMegabytes() - before);
        }
    }
    for (const std::string& path : paths) std::filesystem::remove(path);
    state.counters["peak_heap_MB"] = peak;
}
BENCHMARK(BM_SequenceOf68FilesMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
