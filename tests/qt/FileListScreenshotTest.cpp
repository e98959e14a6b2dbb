#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

#include "core/Program.h"
#include "core/Store.h"
#include "filelist/frm_FileList.h"
#include "qt/LayoutCheck.h"
#include "qt/QtHost.h"
#include "support/FakePlatform.h"
#include "support/LargeRecord.h"

using zelkor::filelist::frm_FileList;

using namespace zelkor;

namespace {

// The file-list window shown by the Qt host offscreen in the mode the store asks for.
struct FileListOnScreen {
    std::unique_ptr<Store> s = std::make_unique<Store>();
    test::FakePlatform platform;
    Program prog{*s, platform};
    qt::QtHost host{prog};
    FileListOnScreen() { host.quitWhenNoWindow = false; }
    QWidget* show(int mode) {
        s->fileListMode = mode;
        auto& f = prog.form<frm_FileList>();
        f.Show();
        QCoreApplication::sendPostedEvents();
        return host.windowOf(f);
    }
};

}  // namespace

// The content view of a 2000-row record, written into the build tree for a person to look at:
// the column colours, the grey struck-through rejected rows and the buttons of the view.
TEST(Screenshot, FileListGridOfALargeRecordIsWrittenAsPng) {
    FileListOnScreen screen;
    test::fillLargeRecord(*screen.s);
    QWidget* w = screen.show(2);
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

// Step 1 of a new file list, as "Create a master file" opens it: every caption readable.
TEST(Screenshot, FileListStepOneShowsEveryCaptionWhole) {
    FileListOnScreen screen;
    QWidget* w = screen.show(0);
    ASSERT_NE(w, nullptr);
    std::printf("screenshot: %s\n", qPrintable(test::writeScreenshot(w, "file_list_step1")));
    // Captions only: the window's frame and grid lie over labels on purpose.
    std::vector<std::string> captions;
    for (const std::string& p : test::layoutProblems(w))
        if (p.find(" needs ") != std::string::npos || p.find(" is wider ") != std::string::npos)
            captions.push_back(p);
    EXPECT_EQ(test::problemList(captions), "");
}
