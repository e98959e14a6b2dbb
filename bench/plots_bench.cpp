// A full redraw of the time-selection window's three plots, as a mouse selection causes it: the
// count-rate curves, the time-resolved ratios and the concordia scatter, each recorded by the
// program and turned into pixels by the Qt host, in a maximised window (1920 x 1080 pixels).
// Targets: under 16 ms for 600 slices of 12 analytes and under 50 ms for 6000 slices of 15 shown
// analytes, so that a selection redraws within one frame.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>

#include "plots/PlotFixture.h"
#include "qt/QtHost.h"
#include "qt/SurfaceWidget.h"

using zelkor::timeselect::frm2_UP;

using namespace zelkor;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "plots_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}

// An analysis of `slices` slices and `analytes` shown analytes (7 to 15) with noisy count rates,
// the blank over the first tenth and the signal over the middle, in a shown maximised window.
struct WithApp {
    WithApp() { app(); }
};

struct ShownAnalysis : WithApp, test::WindowPlotFixture {
    qt::QtHost host{prog};

    ShownAnalysis(int slices, int analytes) {
        host.quitWhenNoWindow = false;
        plotAnalysis(slices, slices / 8);
        // Positions 8 to 15 show the columns after the seven fixed analytes.
        s.nAnalytes = analytes;
        s.idxHgRef = analytes >= 8 ? 8 : 0;
        for (int p = 9; p <= 15; ++p) s.dispIso(p) = p <= analytes ? p : 0;
        for (int i = 1; i <= slices; ++i)
            for (int j = 1; j <= analytes; ++j) {
                const double noise = 1 + 0.2 * std::sin(i * 12.9898 + j * 78.233);
                const double level = (i >= slices / 8 ? 1000.0 * j * j : 10.0 * j) * noise;
                s.rawSignal(i, j) = level;
                s.cpsBlk(i, j) = level;
            }
        for (int k = 1; k <= 5; ++k) {
            up().chkRatio(k).Value = 1;
            s.amorMean(k) = 0.05 * k;
            s.amorSDv(k) = 0.005 * k;
        }
        for (int i = 1; i <= slices; ++i) {
            s.sliceRatio(i, 1) = 0.05 * (1 + 0.01 * std::sin(i * 0.7));
            s.sliceRatio(i, 5) = 0.0505 * (1 + 0.02 * std::cos(i * 0.3));
            s.sliceRatio(i, 2) = s.sliceRatio(i, 1) * s.sliceRatio(i, 5) * 137.88;
        }
        s.lambda238 = 1.55125e-10;
        s.lambda235 = 9.8485e-10;
        s.beamStart = slices / 8;
        s.rejup = 0;
        up().Show();
        up().resize(28800, 16200);
        selectAt(2, slices / 10, slices / 4, slices * 3 / 4, up().pict1.Width);
    }

    qt::SurfaceWidget* plot(const char* name) {
        return host.windowOf(up())->findChild<qt::SurfaceWidget*>(QString::fromLatin1(name));
    }
};

void redraw(benchmark::State& state, int slices, int analytes) {
    ShownAnalysis a(slices, analytes);
    frm2_UP& f = a.up();
    qt::SurfaceWidget* plots[] = {a.plot("pict1"), a.plot("pict2"), a.plot("pict3")};
    for (auto _ : state) {
        f.C_draw_UP();
        f.C_draw_UPratio();
        f.C_draw_XY();
        for (qt::SurfaceWidget* w : plots) benchmark::DoNotOptimize(w->image().constBits());
    }
    // Lines actually drawn, so that a set-up that draws nothing shows at once.
    state.counters["lines"] =
        static_cast<double>(test::WindowPlotFixture::count(f.pict1, forms::DrawOp::Line) +
                            test::WindowPlotFixture::count(f.pict2, forms::DrawOp::Line) +
                            test::WindowPlotFixture::count(f.pict3, forms::DrawOp::Line));
    if (!a.fake.messages.empty()) state.SkipWithError(a.fake.lastMessage().c_str());
}

// Target: under 16 ms.
void BM_ThreePlots_600Slices_12Analytes(benchmark::State& state) {
    redraw(state, 600, 12);
}
BENCHMARK(BM_ThreePlots_600Slices_12Analytes)->Unit(benchmark::kMillisecond);

// Target: under 50 ms.
void BM_ThreePlots_6000Slices_15Analytes(benchmark::State& state) {
    redraw(state, 6000, 15);
}
BENCHMARK(BM_ThreePlots_6000Slices_15Analytes)->Unit(benchmark::kMillisecond);

}  // namespace
