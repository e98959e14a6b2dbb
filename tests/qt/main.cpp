#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>

// The host's tests need one application object for the whole run. The offscreen screen is given
// a desktop's size (its own is 800 x 600), since the host keeps windows within the screen;
// ZELKOR_TEST_SCREEN ("1366x768", or "2560x1440@2" with a scale factor) gives another, for the
// runs that check what windows show on a smaller screen. One variable, since a test's environment
// in the build's test list cannot hold two.
int main(int argc, char** argv) {
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty()) platform = "offscreen";
    if (platform == "offscreen") {
        const QString config = QDir::temp().filePath(
            QStringLiteral("zelkor-test-screen-%1.json").arg(QCoreApplication::applicationPid()));
        QList<QByteArray> scaled = qgetenv("ZELKOR_TEST_SCREEN").split('@');
        if (scaled.size() == 2 && scaled[1].toDouble() > 0) qputenv("QT_SCALE_FACTOR", scaled[1]);
        QList<QByteArray> size = scaled[0].split('x');
        if (size.size() != 2 || size[0].toInt() <= 0 || size[1].toInt() <= 0)
            size = {"1920", "1200"};
        QFile f(config);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": )" + size[0] +
                    R"(, "height": )" + size[1] + R"(, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
            f.close();
            platform += ":configfile=" + config.toLocal8Bit();
        }
    }
    qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (platform.contains("configfile="))
        QFile::remove(QString::fromLocal8Bit(platform.mid(platform.indexOf('=') + 1)));
    return result;
}
