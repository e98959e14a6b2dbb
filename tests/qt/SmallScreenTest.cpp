// Windows on the screen the run was given: each stays within the screen's available area, and
// its view scrolls to every control it shows. ctest runs these at 1366 x 768 and at 2560 x 1440
// with a scale factor of 2 besides the desktop's size; the pictures carry the screen's size in
// their names.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollArea>

#include <string>

#include "core/Program.h"
#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"
#include "drift/frm_Regress.h"
#include "filelist/frm_FileList.h"
#include "qt/LayoutCheck.h"
#include "qt/QtHost.h"
#include "settings/frm_Defaults.h"

using namespace zelkor;
using zelkor::drift::frm_Regress;

namespace {

QString screenName() {
    const QSize size = QApplication::primaryScreen()->size();
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Scrolls the window's view to the control's widget: whether it then shows whole, or, where it
// is larger than the view, from its top left corner on.
bool reachable(qt::FormWindow* window, QWidget* control) {
    QScrollArea* scroll = window->scrollArea();
    scroll->ensureWidgetVisible(control, 0, 0);
    QApplication::processEvents();
    const QWidget* view = scroll->viewport();
    QRect at(control->mapTo(view, QPoint(0, 0)), control->size());
    at.setSize(at.size().boundedTo(view->size()));
    return view->rect().contains(at);
}

// The inner size the program gives a window, read before the window is shown.
QSize designed(const forms::Form& form) {
    return {qt::px(form.ScaleWidth()), qt::px(form.ScaleHeight())};
}

// What a person would miss on this window: its frame beyond the screen's available area, and
// the shown controls within its designed size that the view cannot scroll to (controls placed
// beyond it wait there for the window to be made larger).
std::string outOfReach(qt::FormWindow* window, QSize design) {
    std::string missed;
    const QRect area = window->screen()->availableGeometry();
    if (!area.contains(window->frameGeometry()))
        missed += " the window's frame reaches beyond the screen;";
    for (QObject* o : window->client()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && test::isControlWidget(w) && !w->isHidden() &&
            QRect(QPoint(0, 0), design).intersects(w->geometry()) && !reachable(window, w))
            missed += " " + w->objectName().toStdString();
    }
    return missed;
}

}  // namespace

// The correction window with both secondary standards: the evaluation of each, the fits down to
// "Zigzag" and the save button can be scrolled to; the pictures show the view at its top and
// scrolled to the second secondary's evaluation.
TEST(OnASmallScreen, TheDriftWindowScrollsToEveryEvaluation) {
    test::DriftFixture f;
    Program prog(f.s, f.fake);
    qt::QtHost host(prog);
    host.quitWhenNoWindow = false;
    f.s.mstName = "sequence.mst";
    f.s.col_BL = static_cast<double>(forms::RGB(192, 224, 255));
    f.s.col_YE = static_cast<double>(forms::RGB(255, 255, 192));
    f.driftingSequence(42);
    f.thirdStandard();
    drift::startCorrection(f.s);
    auto& w = prog.form<frm_Regress>();
    const QSize design = designed(w);
    prog.showDriftWindow();
    for (int k = 3; k >= 0; --k) {
        w.optIsoPL[k].click();
        w.optInt[2].click();
        w.cmdInterpolate2.click();
    }
    ASSERT_TRUE(w.cmdSave.Enabled) << f.fake.lastMessage();
    ASSERT_TRUE(w.grid_Sec2.Visible);
    QApplication::processEvents();
    qt::FormWindow* window = host.windowOf(w);
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(outOfReach(window, design), "");
    window->scrollArea()->ensureVisible(0, 0);
    std::printf("screenshot: %s\n",
                qPrintable(test::writeScreenshot(window, "drift_window_on_" + screenName())));
    for (const char* name : {"grid_Sum", "grid_Sec", "chkZigZag", "cmdSave", "grid_Sec2"}) {
        QWidget* control = window->client()->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_TRUE(reachable(window, control)) << name;
    }
    std::printf("screenshot: %s\n",
                qPrintable(test::writeScreenshot(
                    window, "drift_window_on_" + screenName() + "_second_secondary")));
}

// The other large windows: the file list and the defaults window.
TEST(OnASmallScreen, EveryLargeWindowScrollsToItsControls) {
    test::DriftFixture f;
    Program prog(f.s, f.fake);
    qt::QtHost host(prog);
    host.quitWhenNoWindow = false;
    forms::Form* forms[] = {&prog.form<filelist::frm_FileList>(),
                            &prog.form<settings::frm_Defaults>()};
    for (forms::Form* form : forms) {
        const QSize design = designed(*form);
        form->Show();
        QApplication::processEvents();
        qt::FormWindow* window = host.windowOf(*form);
        ASSERT_NE(window, nullptr) << form->name();
        EXPECT_EQ(outOfReach(window, design), "") << form->name();
        window->scrollArea()->ensureVisible(0, 0);
        std::printf("screenshot: %s\n",
                    qPrintable(test::writeScreenshot(
                        window, QString::fromStdString(form->name()) + "_on_" + screenName())));
        form->Hide();
    }
}
