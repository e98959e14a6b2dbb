#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTableView>

#include <memory>

#include "core/Program.h"
#include "core/Store.h"
#include "filelist/frm_FileList.h"
#include "qt/QtHost.h"
#include "support/FakePlatform.h"
#include "support/LargeRecord.h"

using namespace zelkor;

// The content view of a 2000-row record, written into the build tree for a person to look at:
// the column colours, the grey struck-through rejected rows and the buttons of the view.
TEST(Screenshot, FileListGridOfALargeRecordIsWrittenAsPng) {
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
    QWidget* w = host.windowOf(f);
    ASSERT_NE(w, nullptr);
    auto* view = w->findChild<QTableView*>("FlexGrid2");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->rowCount(), 2010);
    EXPECT_EQ(view->model()->columnCount(), 403);
    QDir dir(QStringLiteral(ZELKOR_PROGRAM_DIR "/../screenshots"));
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
    const QString path = dir.filePath(QStringLiteral("file_list_large_record.png"));
    ASSERT_TRUE(w->grab().toImage().save(path));
    EXPECT_EQ(QImage(path).size(), w->size());
    std::printf("screenshot: %s\n", qPrintable(QDir::cleanPath(path)));
}
