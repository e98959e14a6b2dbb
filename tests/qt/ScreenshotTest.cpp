#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>

#include "qt/QtHost.h"
#include "support/FakePlatform.h"
#include "support/SampleWindow.h"

using namespace zelkor;

// Writes a picture of a sample window into the build tree, for a person to look at; it is not
// compared with anything.
TEST(Screenshot, SampleWindowIsWrittenAsPng) {
    test::FakePlatform platform;
    forms::WindowManager wm(platform);
    qt::QtHost host(wm);
    host.quitWhenNoWindow = false;
    auto& f = wm.formFor<test::SampleWindow>(wm);
    f.Show();
    f.drawSample();
    QWidget* w = host.windowOf(f);
    ASSERT_NE(w, nullptr);
    QDir dir(QStringLiteral(ZELKOR_PROGRAM_DIR "/../screenshots"));
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
    QString path = dir.filePath(QStringLiteral("sample_window.png"));
    QImage shot = w->grab().toImage();
    ASSERT_TRUE(shot.save(path));
    EXPECT_EQ(QImage(path).size(), w->size());
    std::printf("screenshot: %s\n", qPrintable(QDir::cleanPath(path)));
}
