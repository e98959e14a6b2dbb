// Writing and reading master files, as the time-selection window rewrites the record after every
// stored row: the largest (2001 record lines of 400 cells) and a sequence of 50 rows; and reading
// a short sequence into a store that held a full record before, as opening one master file after
// another does.
// Targets: Save_Master under 40 ms and Load_Master under 20 ms for the largest record; under 2 ms
// each for 50 rows; under 1 ms for the short sequence.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/Store.h"
#include "files/MasterFile.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

using zelkor::files::Load_Master;
using zelkor::files::Save_Master;

using namespace zelkor;

namespace {

std::unique_ptr<Store> record(int rows) {
    auto s = std::make_unique<Store>();
    s->programTitle = "Zelkor";
    s->progVersion = "2.07";
    s->nFixCols = 103;
    s->nAnalytes = 73;  // columns 0 to 399
    s->nFiles = rows;
    s->fileListMode = 1;
    s->mstPhase = 3;  // corrected: every column is written
    // A realistic mix: rounded numbers, short texts and empty cells.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= 399; ++c) {
            switch ((c + r) % 4) {
                case 0:
                    s->mstMatrix(c, r) = Value(12345.678 + r);
                    break;
                case 1:
                    s->mstMatrix(c, r) = Value(0.0512 * (c + 1));
                    break;
                case 2:
                    s->mstMatrix(c, r) = Value("n. c.");
                    break;
                case 3:
                    s->mstMatrix(c, r) = Value();
                    break;
            }
        }
    return s;
}

// The record of state.range(0) rows (of 400 columns) is written over and over.
void BM_Save_Master(benchmark::State& state) {
    test::TempDir dir;
    test::FakePlatform platform;
    auto s = record(static_cast<int>(state.range(0)));
    const std::string path = dir.file("record.mst");
    for (auto _ : state) benchmark::DoNotOptimize(Save_Master(*s, platform, path));
}
BENCHMARK(BM_Save_Master)->Arg(2000)->Arg(50)->Unit(benchmark::kMillisecond);

// The record of state.range(0) rows is read over and over into one store.
void BM_Load_Master(benchmark::State& state) {
    test::TempDir dir;
    test::FakePlatform platform;
    const std::string path = dir.file("record.mst");
    {
        auto s = record(static_cast<int>(state.range(0)));
        Save_Master(*s, platform, path);
    }
    auto s = std::make_unique<Store>();
    for (auto _ : state) benchmark::DoNotOptimize(Load_Master(*s, platform, path));
}
BENCHMARK(BM_Load_Master)->Arg(2000)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_Load_Master_short_after_full(benchmark::State& state) {
    test::TempDir dir;
    test::FakePlatform platform;
    const std::string full = dir.file("big.mst"), small = dir.file("small.mst");
    auto s = record(2000);
    Save_Master(*s, platform, full);
    s->nFiles = 3;
    Save_Master(*s, platform, small);
    Load_Master(*s, platform, full);
    for (auto _ : state) benchmark::DoNotOptimize(Load_Master(*s, platform, small));
}
BENCHMARK(BM_Load_Master_short_after_full)->Unit(benchmark::kMicrosecond);

}  // namespace
