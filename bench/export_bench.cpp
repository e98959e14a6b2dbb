// The full export of the largest master record: 2000 rows of 400 columns.
// Target: under 100 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/Store.h"
#include "filelist/FullExport.h"

using zelkor::filelist::fullExportText;

using namespace zelkor;

namespace {

std::unique_ptr<Store> fullRecord() {
    auto s = std::make_unique<Store>();
    s->nFixCols = 103;
    s->nAnalytes = 73;  // record end 399: columns 0 to 399
    s->nFiles = 2000;
    s->nStdTypes = 2;
    s->mstName = "0-big.mst";
    for (int r = 0; r <= 2000; ++r) {
        // A realistic mix: texts as read from the file, numbers computed in this run, empty cells.
        for (int c = 0; c <= 399; ++c) {
            switch ((c + r) % 4) {
                case 0:
                    s->mstMatrix(c, r) = Value(std::to_string(12345 + r) + ".678");
                    break;
                case 1:
                    s->mstMatrix(c, r) = Value(0.0512 * (c + 1));
                    break;
                case 2:
                    s->mstMatrix(c, r) = Value("n. c.");
                    break;
                default:
                    s->mstMatrix(c, r) = Value();
            }
        }
        if (r == 0) continue;
        s->mstMatrix(1, r) = Value(r);
        s->mstMatrix(2, r) = Value(r % 10 == 0 ? "STD" : r % 25 == 0 ? "St_2" : "");
    }
    return s;
}

void BM_FullExport_2000x400(benchmark::State& state) {
    auto s = fullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(fullExportText(*s));
}
BENCHMARK(BM_FullExport_2000x400)->Unit(benchmark::kMillisecond);

}  // namespace
