// Speed of the file list's master-table grid on the desktop: the content view of the largest
// record a master file holds (2000 analyses of 73 analytes: 2010 x 403 cells) filled by
// Update_Flex2 with its colours and repainted. Target: under 50 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTableView>

#include <memory>

#include "core/Program.h"
#include "core/Store.h"
#include "filelist/frm_FileList.h"
#include "qt/QtHost.h"
#include "support/FakePlatform.h"
#include "support/LargeRecord.h"

using zelkor::filelist::frm_FileList;

using namespace zelkor;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "file_list_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}

void BM_UpdateFlex2FillAndPaint_2010x403(benchmark::State& state) {
    app();
    auto s = std::make_unique<Store>();
    test::FakePlatform platform;
    Program prog(*s, platform);
    qt::QtHost host(prog);
    host.quitWhenNoWindow = false;
    test::fillLargeRecord(*s);
    s->fileListMode = 2;
    auto& f = prog.form<frm_FileList>();
    f.Show();
    QCoreApplication::sendPostedEvents();
    auto* view = host.windowOf(f)->findChild<QTableView*>("FlexGrid2");
    QImage target(view->viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        f.Update_Flex2();
        QCoreApplication::sendPostedEvents();
        QPainter p(&target);
        view->viewport()->render(&p);
    }
}
BENCHMARK(BM_UpdateFlex2FillAndPaint_2010x403)->Unit(benchmark::kMillisecond);

}  // namespace
