// Creating the shared store, as main does before the start window is shown.
// Targets: under 20 ms for a new Store, and under 30 MB of resident memory grown by it.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "core/Store.h"

using namespace zelkor;

namespace {

double residentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Every iteration builds its store on fresh pages, as the program's first and only store is:
// with a fixed threshold the allocator maps large blocks anew instead of reusing the freed heap.
void BM_NewStore(benchmark::State& state) {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    double grown = 0;
    for (auto _ : state) {
        const double before = residentMegabytes();
        auto s = std::make_unique<Store>();
        benchmark::DoNotOptimize(s.get());
        grown = residentMegabytes() - before;
    }
    state.counters["resident_MB"] = grown;
}
BENCHMARK(BM_NewStore)->Unit(benchmark::kMillisecond);

}  // namespace
