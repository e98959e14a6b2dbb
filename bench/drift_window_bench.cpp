// Speed of a full redraw of the drift plot for a sequence of 2000 rows: the points of the
// standards, the axes, the straight line, the logarithm, the five polynomial curves (the free one
// of degree 6) with the band of the polynomial used, and the circles of the samples, as every
// change of a fit, a scale or a rejection redraws it.
// Target: under 16 ms per redraw, also when the plot is painted on the screen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <memory>

#include "core/Program.h"
#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"
#include "drift/frm_Regress.h"
#include "qt/QtHost.h"

using namespace zelkor;
using zelkor::drift::frm_Regress;

namespace {

// The window on a sequence of 2000 rows with every polynomial ticked and degree 4 used.
struct FivePolynomials {
    test::DriftFixture f;
    Program prog{f.s, f.fake};
    std::unique_ptr<qt::QtHost> host;
    frm_Regress* w = nullptr;
    explicit FivePolynomials(bool painted) {
        if (painted) {
            host = std::make_unique<qt::QtHost>(prog);
            host->quitWhenNoWindow = false;
        }
        f.driftingSequence(2000);
        drift::startCorrection(f.s);
        prog.showDriftWindow();
        w = prog.loadedForm<frm_Regress>();
        for (int c = 1; c <= 5; ++c) w->chkPoly[c].Value = 1;
        w->optInt[4].Value = true;
    }
    void redraw() {
        w->A_2_PLOT();
        w->A_3_PLOT_points();
    }
};

void RedrawFivePolynomials(benchmark::State& state) {
    FivePolynomials p(false);
    for (auto _ : state) p.redraw();
    if (!p.f.fake.messages.empty()) state.SkipWithError(p.f.fake.lastMessage().c_str());
    state.counters["ops"] = static_cast<double>(p.w->pict1.ops().size());
}

// The same with the Qt host painting the plot offscreen after each redraw.
void RedrawAndPaint(benchmark::State& state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    FivePolynomials p(true);
    QApplication::processEvents();
    QWidget* plot = p.host->windowOf(*p.w)->findChild<QWidget*>(QStringLiteral("pict1"));
    if (!plot) state.SkipWithError("no plot widget");
    QImage image(plot ? plot->size() : QSize(1, 1), QImage::Format_RGB32);
    for (auto _ : state) {
        p.redraw();
        if (plot) plot->render(&image);
    }
}

}  // namespace

BENCHMARK(RedrawFivePolynomials)->Unit(benchmark::kMillisecond);
BENCHMARK(RedrawAndPaint)->Unit(benchmark::kMillisecond);
