#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "core/Program.h"
#include "filelist/ExportFixture.h"
#include "filelist/IsoplotExport.h"
#include "filelist/frm_FileList.h"
#include "qt/QtHost.h"
#include "support/FakePlatform.h"

using zelkor::filelist::frm_FileList;
using zelkor::filelist::isoplotExportText;

using namespace zelkor;

// The content view of a processed sequence with its export buttons, written into the build tree
// for a person to look at; a click on a button reaches the export.
TEST(Screenshot, FileListContentViewWithItsExportButtons) {
    test::ExportSequence seq;
    test::FakePlatform platform;
    Program prog(seq.s, platform);
    qt::QtHost host(prog);
    host.quitWhenNoWindow = false;
    seq.s.edition = 1;
    seq.s.expSave = 0;
    seq.s.fileListMode = 2;
    auto& list = prog.form<frm_FileList>();
    list.Show();
    QWidget* w = host.windowOf(list);
    ASSERT_NE(w, nullptr);
    QDir dir(QStringLiteral(ZELKOR_PROGRAM_DIR "/../screenshots"));
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
    const QString path = dir.filePath(QStringLiteral("file_list_exports.png"));
    ASSERT_TRUE(w->grab().toImage().save(path));
    std::printf("screenshot: %s\n", qPrintable(QDir::cleanPath(path)));

    auto* button = w->findChild<QPushButton*>(QStringLiteral("cmdExpQuick"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(platform.clipboard, isoplotExportText(seq.s));
}
