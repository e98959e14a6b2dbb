// Speed of accepting an interpolation and applying the correction to a sequence of 2000 rows, as
// every method click and every plot click runs them once all ratios are accepted; and of choosing
// a ratio, whose factors are formed row by row from each standard's nominal value in the table.
// Targets: under 20 ms for the acceptance of one ratio and the correction of every standard row;
// the table's materials judged once per choice, not once per row.

#include <benchmark/benchmark.h>

#include "drift/AcceptInterpolation.h"
#include "drift/ApplyCorrection.h"
#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"

using namespace zelkor;
using namespace zelkor::drift;

namespace {

void AcceptAndApply(benchmark::State& state, Method method, int degree) {
    static test::DriftFixture f;
    static bool ready = false;
    if (!ready) {
        f.driftingSequence(2000);
        startCorrection(f.s);
        for (int k = 3; k >= 0; --k) {
            f.s.plotWhat = k;
            A_1_What_to_plot(f.s, f.fake);
            acceptInterpolation(f.s, f.fake, Method::linear, 6);
        }
        ready = true;
    }
    for (auto _ : state) {
        if (acceptInterpolation(f.s, f.fake, method, degree).outcome != AcceptOutcome::accepted ||
            A_5_CALCULATE(f.s, f.fake) != CalculateOutcome::done)
            state.SkipWithError("the correction failed");
    }
}

void Linear(benchmark::State& state) {
    AcceptAndApply(state, Method::linear, 6);
}
void Polynomial23(benchmark::State& state) {
    AcceptAndApply(state, Method::polyFree, 23);
}

void ChooseRatio(benchmark::State& state) {
    static test::DriftFixture f;
    static bool ready = false;
    if (!ready) {
        f.driftingSequence(2000);
        startCorrection(f.s);
        ready = true;
    }
    for (auto _ : state) {
        f.s.plotWhat = 0;
        A_1_What_to_plot(f.s, f.fake);
    }
}

}  // namespace

BENCHMARK(Linear)->Unit(benchmark::kMillisecond);
BENCHMARK(Polynomial23)->Unit(benchmark::kMillisecond);
BENCHMARK(ChooseRatio)->Unit(benchmark::kMillisecond);
