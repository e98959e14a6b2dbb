// Windows on the screen the run was given: each stays within the screen's available area, and
// its view scrolls to every control it shows. ctest runs these at 1366 x 768 and at 2560 x 1440
// with a scale factor of 2 besides the desktop's size; the pictures carry the screen's size in
// their names.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <string>

#include "core/Program.h"
#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"
#include "drift/frm_Regress.h"
#include "filelist/frm_FileList.h"
#include "files/OlderMeanings.h"
#include "qt/LayoutCheck.h"
#include "qt/QtHost.h"
#include "qt/QtPlatform.h"
#include "sequence/SequenceFixture.h"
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

namespace {

// Whether a person sees the control where it is: scrolled to, the widget at each of a grid of
// points over it is the control (or a part of it), not another control lying over it.
bool seenOnTop(qt::FormWindow* window, QWidget* control) {
    if (!reachable(window, control)) return false;
    const QRect inner = control->rect().adjusted(2, 2, -2, -2);
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 2; ++j) {
            const QPoint at(inner.left() + inner.width() * i / 4,
                            inner.top() + inner.height() * j / 2);
            QWidget* top = window->childAt(control->mapTo(window, at));
            if (top != control && !control->isAncestorOf(top)) return false;
        }
    return true;
}

}  // namespace

// "Save in a new line" and "Add remark to this data" open the comment panel over the buttons of
// the sequence panel: its label, its text and its button are seen and reached on every screen,
// the text has the focus, and Enter there presses the panel's button.
TEST(OnASmallScreen, TheCommentPanelLiesAboveTheButtonsItCovers) {
    struct Fixture : test::SequenceFixture {
        Fixture() {
            loadSettings();
            std::vector<std::string> types(4, "");
            types[0] = "STD";
            writeSequence(types);
            files::Load_Master(s, fake, masterPath);
            for (int r = 1; r <= s.nFiles; ++r)
                for (int c = mst::ff68; c <= mst::ff76Err; ++c) s.mstMatrix(c, r) = 1.0;
            s.mstPhase = 3;
            s.fileListMode = 1;
            files::Save_Master(s, fake, masterPath);
        }
    } f;
    qt::QtHost host(f.prog);
    host.quitWhenNoWindow = false;
    // The window takes clicks once it has been shown with what the last event left.
    auto shown = [] { QTest::qWait(QApplication::doubleClickInterval() + 100); };
    f.openMaster();
    ASSERT_EQ(f.s.curRow, 2) << f.fake.lastMessage();
    f.selectAndReduce();
    shown();
    auto& up = f.up();
    qt::FormWindow* window = host.windowOf(up);
    ASSERT_NE(window, nullptr);
    auto widget = [&](const forms::Control& c) {
        return window->client()->findChild<QWidget*>(QString::fromStdString(c.name()));
    };
    struct Use {
        const char* picture;
        forms::CommandButton& opener;
        forms::Control& text;
        forms::CommandButton& button;
    };
    const Use uses[] = {{"comment_panel", up.cmdTarolEs(2), up.comboSuggestions, up.cmdOK},
                        {"remark_editor", up.cmdRemark, up.txtRemark, up.cmdSaveRemark}};
    for (const Use& use : uses) {
        SCOPED_TRACE(use.picture);
        const int row = f.s.curRow;
        shown();
        use.opener.click();
        ASSERT_TRUE(up.pictCommentNewLine.Visible());
        QApplication::processEvents();
        for (forms::Control* c : {static_cast<forms::Control*>(&up.lblRizsa(32)), &use.text,
                                  static_cast<forms::Control*>(&use.button)}) {
            ASSERT_NE(widget(*c), nullptr) << c->name();
            EXPECT_TRUE(seenOnTop(window, widget(*c))) << c->name();
            EXPECT_TRUE(widget(up.pictCommentNewLine)->rect().contains(widget(*c)->geometry()))
                << c->name() << " is cut by the panel's edge";
        }
        QWidget* text = widget(use.text);
        EXPECT_TRUE(window->focusWidget() == text || text->isAncestorOf(window->focusWidget()));
        std::printf("screenshot: %s\n",
                    qPrintable(test::writeScreenshot(
                        window, QString::fromLatin1(use.picture) + "_on_" + screenName())));
        auto* combo = qobject_cast<QComboBox*>(text);
        QWidget* typedInto = combo && combo->lineEdit() ? combo->lineEdit() : text;
        QTest::keyClicks(typedInto, "rim");
        QTest::keyClick(typedInto, Qt::Key_Return);
        EXPECT_FALSE(up.pictCommentNewLine.Visible());
        EXPECT_EQ(f.s.curRow, row) << "the source row again";
    }
    EXPECT_EQ(f.cell(mst::fileName, 6), f.fileNameOf(2) + "rim");
    EXPECT_TRUE(f.cell(mst::remark, 2).ends_with("rim")) << f.cell(mst::remark, 2);
}

// The opening message of a master file whose older rows could not be brought, 21 rows with
// reasons of three lines each: the box stays within the screen, and its last paragraph, the way
// on, and its button are in sight.
TEST(OnASmallScreen, ALongMessageKeepsItsWayOnAndButtonInSight) {
    MasterArea m;
    files::OlderMeanings found;
    m.mstMatrix(mst::mr68Err, 0) = "+/- 95% conf. (%)";
    found.intervalCols = {mst::mr68Err};
    for (int r = 1; r <= 21; ++r) {
        m.mstMatrix(mst::fileName, r) = "Zircon_sample_" + std::to_string(r) + ".csv";
        found.intervalRows.push_back(r);
        found.intervalWhy[r] =
            "the data file could not be reduced again with the selection stored in the row, as "
            "it holds fewer slices than the selection reaches; put the data file the row was "
            "computed from back beside the master file, under its own name";
    }
    const std::string text = files::olderMeaningsText(m, found);
    EXPECT_NE(text.find("and 1 row more"), std::string::npos);
    const QString wayOn = QStringLiteral("build a new master file of them");
    ASSERT_TRUE(QString::fromStdString(text).contains(wayOn));

    std::string missed;
    bool seen = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || seen) return;
        seen = true;
        const QRect area = box->screen()->availableGeometry();
        if (!area.contains(box->frameGeometry())) missed += " the box reaches beyond the screen;";
        // A widget is in sight when all of it lies within the screen and within every view it
        // is scrolled in.
        auto inSight = [&](QWidget* w) {
            QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
            for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
                r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
            return r.size() == w->size() && area.contains(r);
        };
        bool wayOnSeen = false;
        for (QLabel* l : box->findChildren<QLabel*>())
            if (l->isVisible() && l->text().contains(wayOn)) wayOnSeen = inSight(l);
        if (!wayOnSeen) missed += " the way on is out of sight;";
        QAbstractButton* ok = nullptr;
        for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text().contains(QLatin1String("OK"))) ok = b;
        if (!ok || !inSight(ok)) missed += " OK is out of sight;";
        std::printf("screenshot: %s\n",
                    qPrintable(test::writeScreenshot(box, "long_message_on_" + screenName())));
        QTest::keyClick(box, Qt::Key_Return);  // its default button
    });
    probe.start(20);
    qt::QtPlatform platform;
    EXPECT_EQ(platform.msgBox(text, "Zelkor", platform::Icon::Exclamation), platform::Answer::OK);
    EXPECT_TRUE(seen);
    EXPECT_EQ(missed, "");
}
