// Speed of the shared routines that run per analysis or per master row.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/Numerics.h"
#include "core/Store.h"
#include "runtime/VbText.h"

using namespace zelkor;

namespace {

std::unique_ptr<Store> storeWithConstants() {
    auto s = std::make_unique<Store>();
    s->lambda238 = 1e-10 * 1.55125;
    s->lambda235 = 1e-10 * 9.8485;
    s->lambda238Err = 0.0011 * s->lambda238;
    s->lambda235Err = 0.0014 * s->lambda235;
    s->UU8_5 = 137.88;
    s->ratioCc(5) = 0.07;
    s->ratioCcErr(5) = 1.0;
    return s;
}

// One age, as the results step and the drift window's recalculation compute it per row.
void BM_Age_76(benchmark::State& state) {
    auto s = storeWithConstants();
    const Value ratio(0.07);
    for (auto _ : state) {
        Age_76(*s, *s, *s, ratio);
        benchmark::DoNotOptimize(s->age76Calc);
    }
}
BENCHMARK(BM_Age_76);

// Clearing the per-file state of a full-size analysis (6000 slices by 100 analytes), as every
// opened file does; in sequential mode it also empties the 30000 drift-plot positions. The arrays
// hold the analysis already, as they do when a file follows another: the first call, which
// allocates them, runs before the timing, so that the figures do not depend on the number of
// iterations. Target: under 2 ms.
void BM_Clear_Data(benchmark::State& state) {
    auto s = std::make_unique<Store>();
    s->nSlices = 6000;
    s->nAnalytes = 100;
    if (state.range(0) == 1) s->seqMode = true;
    Clear_Data(*s);
    for (auto _ : state) {
        Clear_Data(*s);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Clear_Data)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Format(benchmark::State& state) {
    double x = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vb::Format(x, "###,###,###"));
        benchmark::DoNotOptimize(vb::Format(x, "0.0000"));
        x += 0.37;
    }
}
BENCHMARK(BM_Format);

void BM_Val(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vb::Val("  12345.6789E-3,17"));
}
BENCHMARK(BM_Val);

}  // namespace
