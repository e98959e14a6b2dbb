// Zelkor: the desktop program. Creates the store, the desktop's platform services, the running
// program and the Qt host, runs the start-up, and then lives in the windows' event handlers.

#include <QApplication>
#include <QDir>

#include "core/Program.h"
#include "core/Store.h"
#include "qt/Convert.h"
#include "qt/QtHost.h"
#include "qt/QtPlatform.h"
#include "timeselect/Main.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelkor"));

    zelkor::Store store;
    zelkor::qt::QtPlatform platform;
    zelkor::Program prog(store, platform);
    zelkor::qt::QtHost host(prog);
    platform.setParentWindow([&host] { return host.frontWindow(); });

    std::string programDir =
        zelkor::qt::str(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    prog.dispatch([&] { zelkor::timeselect::Main(prog, programDir); });
    if (prog.ended() || prog.visibleForms().empty()) return 0;
    return app.exec();
}
