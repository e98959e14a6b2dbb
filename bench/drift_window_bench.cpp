// Speed of a full redraw of the drift plot for a sequence of 2000 rows: the points of the
// standards, the axes, the straight line, the logarithm, the five polynomial curves (the free one
// of degree 6) with the band of the polynomial used, and the circles of the samples, as every
// change of a fit, a scale or a rejection redraws it.
// Target: under 16 ms per redraw.

#include <benchmark/benchmark.h>

#include "core/Program.h"
#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"
#include "drift/frm_Regress.h"

using namespace zelkor;

namespace {

void RedrawFivePolynomials(benchmark::State& state) {
    test::DriftFixture f;
    Program prog(f.s, f.fake);
    f.driftingSequence(2000);
    drift::startCorrection(f.s);
    prog.showDriftWindow();
    auto& w = *prog.loadedForm<frm_Regress>();
    for (int c = 1; c <= 5; ++c) w.chkPoly[c].Value = 1;
    w.optInt[4].Value = true;
    for (auto _ : state) {
        w.A_2_PLOT();
        w.A_3_PLOT_points();
    }
    if (!f.fake.messages.empty()) state.SkipWithError(f.fake.lastMessage().c_str());
    state.counters["ops"] = static_cast<double>(w.pict1.ops().size());
}

}  // namespace

BENCHMARK(RedrawFivePolynomials)->Unit(benchmark::kMillisecond);
