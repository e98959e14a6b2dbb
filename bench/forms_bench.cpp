// Speed of the window layer on the desktop: the master-table grid at its full size and a plot of
// 5000 line segments. Both should stay well under 50 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTableView>

#include <string>
#include <vector>

#include "qt/QtHost.h"
#include "qt/Widgets.h"
#include "support/FakePlatform.h"
#include "support/SampleWindow.h"

using namespace zelkor;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "forms_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}

struct Shown {
    test::FakePlatform platform;
    forms::WindowManager wm{platform};
    qt::QtHost host{wm};
    test::SampleWindow& f = wm.formFor<test::SampleWindow>(wm);
    Shown() {
        app();
        host.quitWhenNoWindow = false;
        f.Move(0, 0, 19200, 14400);
        f.Grid_Out.Move(0, 0, 18000, 9000);
        f.Show();
    }
    QTableView* grid() { return host.windowOf(f)->findChild<QTableView*>("Grid_Out"); }
};

// Every cell's text, prepared once so the benchmark measures the grid, not the formatting.
const std::vector<std::string>& cellTexts() {
    static std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (int i = 0; i < 1000; ++i) t.push_back(std::to_string(0.1 + i * 0.00137).substr(0, 8));
        return t;
    }();
    return texts;
}

void paintView(QTableView* view, QImage& target) {
    QPainter p(&target);
    view->viewport()->render(&p);
}

// The file list fills its master-table grid: 2010 rows by 404 columns, then shows it.
void BM_GridFillAndPaint_2010x404(benchmark::State& state) {
    Shown s;
    forms::Grid& g = s.f.Grid_Out;
    const auto& texts = cellTexts();
    QImage target(s.grid()->viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        g.Redraw = false;
        g.Rows = 2;
        g.Rows = 2010;
        g.Cols = 404;
        for (int r = 0; r < 2010; ++r)
            for (int c = 0; c < 404; ++c)
                g.setCellText(r, c, texts[static_cast<std::size_t>((r * 404 + c) % 1000)]);
        g.Redraw = true;
        QCoreApplication::sendPostedEvents();
        paintView(s.grid(), target);
    }
}
BENCHMARK(BM_GridFillAndPaint_2010x404)->Unit(benchmark::kMillisecond);

// The same fill with Redraw left on: every cell tells the view, which repaints once.
void BM_GridFillRedrawOn_2010x404(benchmark::State& state) {
    Shown s;
    forms::Grid& g = s.f.Grid_Out;
    const auto& texts = cellTexts();
    g.Rows = 2010;
    g.Cols = 404;
    for (auto _ : state) {
        for (int r = 0; r < 2010; ++r)
            for (int c = 0; c < 404; ++c)
                g.setCellText(
                    r, c,
                    texts[static_cast<std::size_t>((r * 404 + c + state.iterations()) % 1000)]);
        QCoreApplication::sendPostedEvents();
    }
}
BENCHMARK(BM_GridFillRedrawOn_2010x404)->Unit(benchmark::kMillisecond);

// Repainting the full grid's visible part, scrolled to the far corner.
void BM_GridRepaint_2010x404(benchmark::State& state) {
    Shown s;
    forms::Grid& g = s.f.Grid_Out;
    const auto& texts = cellTexts();
    g.Redraw = false;
    g.Rows = 2010;
    g.Cols = 404;
    for (int r = 0; r < 2010; ++r)
        for (int c = 0; c < 404; ++c)
            g.setCellText(r, c, texts[static_cast<std::size_t>((r * 404 + c) % 1000)]);
    g.Redraw = true;
    QTableView* view = s.grid();
    view->scrollToBottom();
    QImage target(view->viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) paintView(view, target);
}
BENCHMARK(BM_GridRepaint_2010x404)->Unit(benchmark::kMillisecond);

// A plot of 5000 line segments painted afresh (after a clear or a resize).
void BM_SurfaceRepaint_5000Lines(benchmark::State& state) {
    Shown s;
    forms::PictureBox& p = s.f.pict1;
    p.Move(0, 0, 9600, 4500);
    p.Scale(0, 100, 5000, 0);
    p.Cls();
    for (int i = 0; i < 5000; ++i)
        p.Line(i, 50 + 40 * ((i * 37) % 11) / 11.0, i + 1, 50 + 40 * (((i + 1) * 37) % 11) / 11.0,
               forms::QBColor(i % 16));
    QImage target(640, 300, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.fillRect(target.rect(), Qt::white);
        qt::paintOps(painter, p.ops(), 0);
    }
}
BENCHMARK(BM_SurfaceRepaint_5000Lines)->Unit(benchmark::kMillisecond);

// The same plot drawn by the program from scratch: clear, 5000 lines recorded, then shown.
void BM_SurfaceDrawAndShow_5000Lines(benchmark::State& state) {
    Shown s;
    forms::PictureBox& p = s.f.pict1;
    p.Move(0, 0, 9600, 4500);
    p.Scale(0, 100, 5000, 0);
    auto* w = s.host.windowOf(s.f)->findChild<qt::SurfaceWidget*>("pict1");
    for (auto _ : state) {
        p.Cls();
        for (int i = 0; i < 5000; ++i)
            p.Line(i, 50 + 40 * ((i * 37) % 11) / 11.0, i + 1,
                   50 + 40 * (((i + 1) * 37) % 11) / 11.0, forms::QBColor(i % 16));
        benchmark::DoNotOptimize(w->image().constBits());
    }
}
BENCHMARK(BM_SurfaceDrawAndShow_5000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
