// Writing and reading master files, as the time-selection window rewrites the record after every
// stored row: the largest (2001 record lines of 400 cells) and a sequence of 50 rows; and reading
// a short sequence into a store that held a full record before, as opening one master file after
// another does.
// Targets: Save_Master under 40 ms and Load_Master under 20 ms for the largest record; under 2 ms
// each for 50 rows; under 1 ms for the short sequence. The look at the file on disk that comes
// before every rewrite (whether another writer changed it since) adds under 1 ms to the largest.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "core/Store.h"
#include "files/MasterFile.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

using zelkor::files::changedOnDiskRefusal;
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

// The same rewrites with nothing known of the file on disk, so without the look before each:
// the difference to BM_Save_Master is what the look costs a row save.
void BM_Save_Master_unchecked(benchmark::State& state) {
    test::TempDir dir;
    test::FakePlatform platform;
    auto s = record(static_cast<int>(state.range(0)));
    const std::string path = dir.file("record.mst");
    for (auto _ : state) {
        s->seenOnDisk.clear();
        benchmark::DoNotOptimize(Save_Master(*s, platform, path));
    }
}
BENCHMARK(BM_Save_Master_unchecked)->Arg(2000)->Unit(benchmark::kMillisecond);

// The look alone on the largest record's file as the store last wrote it: a stamp that did not
// move reads nothing. With range(0) = 1 the file's times are whole seconds (as some network drives
// keep them), and its bytes are read and hashed; with 2 it was touched since (a sync tool), and its
// bytes are read and hashed to find them the same.
void BM_changedOnDisk(benchmark::State& state) {
    test::TempDir dir;
    test::FakePlatform platform;
    auto s = record(2000);
    const std::string path = dir.file("record.mst");
    Save_Master(*s, platform, path);
    if (state.range(0) == 1) {
        const struct timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
        Load_Master(*s, platform, path);
    }
    if (state.range(0) == 2) utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
    for (auto _ : state) benchmark::DoNotOptimize(changedOnDiskRefusal(*s, path, false, "x"));
}
BENCHMARK(BM_changedOnDisk)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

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
