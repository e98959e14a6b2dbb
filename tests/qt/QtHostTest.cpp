#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

#include "qt/LayoutCheck.h"
#include "qt/QtHost.h"
#include "qt/QtPlatform.h"
#include "qt/Widgets.h"
#include "support/FakePlatform.h"
#include "support/SampleWindow.h"
#include "support/TempDir.h"

using namespace zelkor;
using namespace zelkor::forms;
using zelkor::test::SampleWindow;

namespace {

struct QtHostFixture : ::testing::Test {
    test::FakePlatform platform;
    WindowManager wm{platform};
    qt::QtHost host{wm};
    SampleWindow& f = wm.formFor<SampleWindow>(wm);

    QtHostFixture() { host.quitWhenNoWindow = false; }

    QWidget* window() { return host.windowOf(f); }
    template <class W = QWidget>
    W* widget(const char* name) {
        return window()->findChild<W*>(QString::fromLatin1(name));
    }
    std::vector<std::string> takeLog() { return std::exchange(f.log, {}); }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(QtHostFixture, AFormRendersItsControlsAtTwipsOverFifteen) {
    f.Show();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->windowTitle(), "Sample window");
    // Inner area 9600 x 7200 twips below a menu bar.
    EXPECT_EQ(window()->size(), QSize(640, 480 + qt::px(Form::menuBarTwips)));
    auto* lbl = widget<QLabel>("lblTitle");
    ASSERT_NE(lbl, nullptr);
    EXPECT_EQ(lbl->geometry(), QRect(8, 8, 160, 17));
    ASSERT_NE(widget<QPushButton>("cmdOK"), nullptr);
    ASSERT_NE(widget<QCheckBox>("chkHgCorr"), nullptr);
    ASSERT_NE(widget<qt::SurfaceWidget>("pict1"), nullptr);
    ASSERT_NE(widget<QTableView>("Grid_Out"), nullptr);
    // Controls inside containers sit in their container's widget.
    EXPECT_EQ(widget<QRadioButton>("optLo")->parentWidget(), widget<QGroupBox>("Frame1"));
    EXPECT_EQ(widget<QLabel>("lblBeam_St")->parentWidget(), widget("pict1"));
    EXPECT_EQ(widget<QLabel>("lblBeam_St")->toolTip(),
              "Click it for manual replace of signal start.");
    // Only the page of the tab in front shows.
    EXPECT_TRUE(widget("lblPage0")->isVisible());
    EXPECT_FALSE(widget("lblPage1")->isVisible());
    f.SSTab1.Tab = 1;
    EXPECT_TRUE(widget("lblPage1")->isVisible());
    EXPECT_FALSE(widget("lblPage0")->isVisible());
}

TEST_F(QtHostFixture, PropertiesSetByTheFormReachTheWidgets) {
    f.Show();
    f.lblTitle.Caption = "Ratios";
    f.lblTitle.Left = 1500;
    f.lblTitle.Visible = false;
    f.cmdOK.Enabled = false;
    f.chkHgCorr.Value = 1;
    f.optLo.Value = true;
    f.txtSD.Text = "3.5";
    f.Caption = "Renamed";
    auto* lbl = widget<QLabel>("lblTitle");
    EXPECT_EQ(lbl->text(), "Ratios");
    EXPECT_EQ(lbl->x(), 100);
    EXPECT_TRUE(lbl->isHidden());
    EXPECT_FALSE(widget("cmdOK")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>("chkHgCorr")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>("optLo")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>("optLi")->isChecked());
    EXPECT_EQ(widget<QLineEdit>("txtSD")->text(), "3.5");
    EXPECT_EQ(window()->windowTitle(), "Renamed");
}

TEST_F(QtHostFixture, WhatTheUserDoesReachesTheHandlers) {
    f.Show();
    f.pict1.Scale(0, 100, 200, 0);  // 420 x 200 pixels, y up
    f.txtSD.Text = "";
    takeLog();
    QTest::mouseClick(widget("cmdOK"), Qt::LeftButton);
    QTest::mouseClick(widget("chkHgCorr"), Qt::LeftButton);
    QTest::mouseClick(widget("optLo"), Qt::LeftButton);
    QTest::mouseClick(widget("lblAver(2)"), Qt::LeftButton);
    QTest::mouseClick(widget("pict1"), Qt::RightButton, {}, QPoint(210, 100));
    EXPECT_EQ(takeLog(), (Lines{"cmdOK_Click", "chkHgCorr_Click 1", "chkHgCorr_MouseUp 1",
                                "optLo_Click", "lblAver_Click 2", "pict1_MouseDown 2 100 50"}));
    EXPECT_TRUE(widget<QCheckBox>("chkHgCorr")->isChecked());
    EXPECT_TRUE(f.optLo.Value);
    EXPECT_FALSE(f.optLi.Value);
    EXPECT_FALSE(widget<QRadioButton>("optLi")->isChecked());

    auto* txt = widget<QLineEdit>("txtSD");
    txt->setFocus();
    QTest::keyClicks(txt, "2,5");
    QTest::keyClick(txt, Qt::Key_Return);
    EXPECT_EQ(f.txtSD.Text, "2.5");
    EXPECT_EQ(takeLog(),
              (Lines{"txtSD_Change 2", "txtSD_Change 2.", "txtSD_Change 2.5", "txtSD_Enter"}));
    // Enter presses the default button, but not from a control whose handlers take its keys.
    f.cmdOK.Default = true;
    QTest::keyClick(txt, Qt::Key_Return);
    EXPECT_EQ(takeLog(), (Lines{"txtSD_Enter"}));
    auto* box = widget("chkHgCorr");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(takeLog(), (Lines{"cmdOK_Click"}));
}

// A handler that put something new on the window to act on hears no click until the user could
// have seen it: not the second click of a double click, a click a double click's interval later.
TEST_F(QtHostFixture, AWindowAwaitingDisplayHearsNoClickBeforeItIsShown) {
    f.Show();
    int acted = 0;
    f.cmdOK.onClick = [&] {
        if (f.displayPending()) return;
        ++acted;
        f.awaitDisplay();
    };
    // The two clicks of a double click.
    QTest::mouseClick(widget("cmdOK"), Qt::LeftButton);
    QTest::mouseClick(widget("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(acted, 1);
    EXPECT_TRUE(f.displayPending());
    // Once the interval has passed (a loaded machine may take longer to run the timer).
    QTest::qWait(QApplication::doubleClickInterval());
    for (int i = 0; i < 200 && f.displayPending(); ++i) QTest::qWait(50);
    EXPECT_FALSE(f.displayPending());
    QTest::mouseClick(widget("cmdOK"), Qt::LeftButton);
    EXPECT_EQ(acted, 2);
}

TEST_F(QtHostFixture, MenusAndGridCellsReachTheHandlers) {
    f.Show();
    takeLog();
    auto* open = window()->findChild<QAction*>("mnuOpen");
    ASSERT_NE(open, nullptr);
    open->trigger();
    auto* grid = widget<QTableView>("Grid_Out");
    QRect cell = grid->visualRect(grid->model()->index(3, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(takeLog(), (Lines{"mnuOpen_Click", "Grid_Out_Click 3 2"}));
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Left);  // not onto the fixed column
    EXPECT_EQ(f.Grid_Out.Row, 4);
    EXPECT_EQ(f.Grid_Out.Col, 1);
    f.mnuOpen.Enabled = false;
    EXPECT_FALSE(open->isEnabled());
}

TEST_F(QtHostFixture, TheCloseBoxUnloadsTheForm) {
    f.Show();
    QPointer<QWidget> w = window();
    w->close();
    EXPECT_EQ(wm.loadedForm<SampleWindow>(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(QtHostFixture, SurfaceDrawingBecomesPixelsOfTheRightColour) {
    f.Show();
    f.pict1.Scale(0, 100, 200, 0);  // 420 x 200 pixels
    f.pict1.Cls();
    f.pict1.Box(0, 0, 100, 50, vbRed, true);  // the lower left quarter
    f.pict1.DrawWidth = 3;
    f.pict1.Line(0, 75, 200, 75, vbBlue);  // across, a quarter from the top
    auto* s = widget<qt::SurfaceWidget>("pict1");
    QImage img = s->image();
    ASSERT_EQ(img.size(), QSize(420, 200));
    EXPECT_EQ(img.pixelColor(50, 180), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(300, 180), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(300, 50), QColor(Qt::blue));
    // Cleared, the drawing goes.
    f.pict1.Cls();
    EXPECT_EQ(s->image().pixelColor(50, 180), QColor(Qt::white));
}

TEST_F(QtHostFixture, ALargeGridFillsAndScrollsWithoutAWidgetPerCell) {
    f.Show();
    Grid& g = f.Grid_Out;
    g.Redraw = false;
    g.Rows = 2010;
    g.Cols = 404;
    for (int r = 0; r < 2010; ++r)
        for (int c = 0; c < 404; ++c) g.setCellText(r, c, std::to_string(r * 1000 + c));
    g.Redraw = true;
    auto* view = widget<QTableView>("Grid_Out");
    EXPECT_EQ(view->model()->rowCount(), 2010);
    EXPECT_EQ(view->model()->columnCount(), 404);
    EXPECT_EQ(view->model()->index(2009, 403).data().toString(), "2009403");
    EXPECT_LT(view->findChildren<QWidget*>().size(), 100);
    EXPECT_EQ(qobject_cast<QTableWidget*>(view), nullptr);  // no item per cell
    QApplication::processEvents();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    QModelIndex corner = view->indexAt(view->viewport()->rect().bottomRight() - QPoint(2, 2));
    EXPECT_EQ(corner.row(), 2009);
    EXPECT_EQ(corner.column(), 403);
    // The fixed row and column stay in place over the scrolled cells.
    auto* top = view->findChild<QTableView*>("fixedRows");
    ASSERT_TRUE(top->isVisible());
    EXPECT_EQ(top->indexAt(QPoint(2, 2)).row(), 0);
    EXPECT_EQ(top->indexAt(QPoint(top->width() - 2, 2)).column(), 403);
    EXPECT_EQ(
        view->findChild<QTableView*>("fixedCols")->indexAt(QPoint(2, top->height() + 2)).column(),
        0);
    // A hidden column takes no room.
    g.ColWidth(5) = 0;
    EXPECT_TRUE(view->isColumnHidden(5));
}

TEST_F(QtHostFixture, TheFormFollowsTheUsersResizing) {
    struct Resized : SampleWindow {
        using SampleWindow::SampleWindow;
        void Form_Resize() override {
            log.push_back("Form_Resize " + std::to_string(static_cast<int>(ScaleWidth())));
        }
    };
    auto& r = wm.formFor<Resized>(wm);
    r.Show();
    EXPECT_EQ(r.log, (Lines{"Form_Resize 9600"}));
    host.windowOf(r)->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(r.log.back(), "Form_Resize 12000");
    f.Show();
    float w0 = f.Width;
    window()->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(f.ScaleWidth(), 12000);
    EXPECT_EQ(f.Width, w0 - 9600 + 12000);
    EXPECT_EQ(window()->size(), QSize(800, 600));
}

// A shown window resized from code keeps that size when the window system then reports the size
// the window was mapped at (what a window manager does), and a size or place beyond the screen is
// brought within it; the form learns the size it really has.
TEST_F(QtHostFixture, ASizeSetFromCodeReachesTheShownWindowWithinTheScreen) {
    f.Show();
    QApplication::processEvents();
    QWidget* w = window();
    const QSize mapped = w->size();
    f.Move(f.Left, f.Top, f.Width + 3000, f.Height + 1500);
    const QSize asked = w->size();
    ASSERT_EQ(asked, mapped + QSize(200, 100));
    w->resize(mapped);  // the late answer to the map
    QApplication::processEvents();
    EXPECT_EQ(w->size(), asked);
    EXPECT_EQ(f.ScaleWidth(), asked.width() * 15.0f);

    const QRect area = w->screen()->availableGeometry();
    f.Move(f.Left, f.Top, area.width() * 15.0f + 6000, area.height() * 15.0f + 6000);
    QApplication::processEvents();
    EXPECT_LE(w->frameGeometry().width(), area.width());
    EXPECT_LE(w->frameGeometry().height(), area.height());
    EXPECT_EQ(f.ScaleWidth(), w->width() * 15.0f);
    EXPECT_EQ(f.ScaleHeight(), host.windowOf(f)->client()->height() * 15.0f);

    f.Move(area.width() * 15.0f - 1500, area.height() * 15.0f - 1500, 4500, 3000);
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(w->geometry())) << w->geometry().x() << "," << w->geometry().y();
    // The user's own resizing still wins.
    w->resize(410, 290);
    QApplication::processEvents();
    EXPECT_EQ(f.ScaleWidth(), 410 * 15.0f);
}

// Whether a control's widget lies wholly in the part of its window's scrolled view that shows,
// once the view has scrolled to it.
bool scrolledIntoView(qt::FormWindow* w, QWidget* control) {
    w->scrollArea()->ensureWidgetVisible(control, 0, 0);
    QApplication::processEvents();
    const QWidget* view = w->scrollArea()->viewport();
    const QRect at(control->mapTo(view, QPoint(0, 0)), control->size());
    return view->rect().contains(at);
}

// A window higher than the screen takes the screen's height and scrolls to the controls below
// it: one scroll bar, with room beside it, so the width still shows whole. The user's own
// shrinking scrolls the same way.
TEST_F(QtHostFixture, AWindowTheScreenCutsShortScrollsToWhatItCannotShow) {
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    const float high = (area.height() + 300) * 15.0f;
    f.Move(0, 0, f.Width, high);
    f.cmdOK.Move(120, f.ScaleHeight() - 600, 1500, 375);
    f.Show();
    QApplication::processEvents();
    qt::FormWindow* w = host.windowOf(f);
    EXPECT_TRUE(area.contains(w->frameGeometry()));
    QScrollArea* scroll = w->scrollArea();
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scrolledIntoView(w, widget("cmdOK")));
    EXPECT_TRUE(scrolledIntoView(w, widget("lblTitle")));

    w->resize(160, 120);
    QApplication::processEvents();
    EXPECT_EQ(f.ScaleWidth(), 160 * 15.0f);
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scrolledIntoView(w, widget("combo1")));
    EXPECT_TRUE(scrolledIntoView(w, widget("cmdOK")));
}

// No scroll bar where nothing is out of sight: a window that lays its controls out anew for the
// size the screen leaves it, and controls the layout puts under the window's border.
TEST_F(QtHostFixture, AWindowWithNothingOutOfSightDoesNotScroll) {
    struct Following : SampleWindow {
        using SampleWindow::SampleWindow;
        void Form_Resize() override { cmdOK.Move(120, ScaleHeight() - 600, 1500, 375); }
    };
    auto& r = wm.formFor<Following>(wm);
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    r.Move(0, 0, r.Width, (area.height() + 300) * 15.0f);
    r.Show();
    QApplication::processEvents();
    QScrollArea* scroll = host.windowOf(r)->scrollArea();
    EXPECT_LT(r.ScaleHeight(), area.height() * 15.0f);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());

    f.Show();
    f.Grid_Out.Width = f.ScaleWidth() - f.Grid_Out.Left + 60;  // into the right-hand border
    f.Shape1.Top = f.ScaleHeight() - 300;                      // into the bottom border
    QApplication::processEvents();
    EXPECT_FALSE(window()->findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(window()->findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());
}

TEST(QtPlatform, FiltersAndLineBreaksInQtsTerms) {
    EXPECT_EQ(qt::QtPlatform::nameFilters("All Files (*.*)|*.*|Default Files (*.def)|*.def"),
              (QStringList{"All Files (*.*)", "Default Files (*.def)"}));
    EXPECT_EQ(qt::QtPlatform::nameFilters("Default Files (*.def)|*.def|All Files (*.*)|*.*|"),
              (QStringList{"Default Files (*.def)", "All Files (*.*)"}));
    EXPECT_EQ(qt::QtPlatform::nameFilters("Data|*.csv;*.txt"), (QStringList{"Data (*.csv *.txt)"}));
    EXPECT_EQ(qt::QtPlatform::messageText("one\r\rtwo\r\nthree"), "one\n\ntwo\nthree");
}

// The save dialog as a user fills it: a name typed into the dialog's own field, then Save.
static std::optional<std::string> typedIntoSaveDialog(const platform::FileDialog& dlg,
                                                      const QString& typed) {
    qt::QtPlatform p;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!fd) return;
        timer.stop();
        auto* edit = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (edit) edit->setText(typed);
        QMetaObject::invokeMethod(fd, "accept");
    });
    timer.start(10);
    return p.saveFile(dlg);
}

TEST(QtPlatform, ANameTypedWithoutExtensionGetsTheChosenFileType) {
    test::TempDir dir;
    const std::string masters = "Master Files (*.mst)|*.mst|All Files (*.*)|*.*|";
    struct Case {
        int filterIndex;
        QString typed;
        std::string saved;
    } cases[] = {{1, "run7", "run7.mst"},
                 {1, "run7.mst", "run7.mst"},
                 {1, "run7.old", "run7.old"},
                 {2, "run7", "run7"},  // all files: the name as typed
                 {2, "run7.iso.txt", "run7.iso.txt"}};
    for (const Case& c : cases) {
        platform::FileDialog dlg{"Save", masters, c.filterIndex, dir.path(), ""};
        const auto path = typedIntoSaveDialog(dlg, c.typed);
        ASSERT_TRUE(path.has_value()) << c.typed.toStdString();
        EXPECT_EQ(QFileInfo(QString::fromStdString(*path)).fileName().toStdString(), c.saved)
            << "filter " << c.filterIndex << ", typed " << c.typed.toStdString();
    }
}

TEST(QtPlatform, ClipboardPassesLineEndsUnchanged) {
    qt::QtPlatform p;
    p.clipboardSetText("a\tb\rc\r\nd\n");
    EXPECT_EQ(p.clipboardText(), "a\tb\rc\r\nd\n");
    p.clipboardClear();
    EXPECT_EQ(p.clipboardText(), "");
}

TEST_F(QtHostFixture, AManualDragEndsWithADropWhereTheMouseIsReleased) {
    f.Show();
    std::vector<std::string> drops;
    f.List1.onMouseDown = [&](int, int, float, float) { f.lblTitle.Drag(vbBeginDrag); };
    f.pict1.onDragDrop = [&](Control& source, float x, float y) {
        drops.push_back(source.name() + " " + std::to_string(static_cast<int>(x)));
    };
    QWidget* list = widget<QAbstractScrollArea>("List1")->viewport();
    QWidget* pict = widget("pict1");
    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(wm.dragSource(), &f.lblTitle);
    // The release reaches the pressed widget; the drop goes to the one under the pointer.
    QPoint over = list->mapFromGlobal(pict->mapToGlobal(QPoint(100, 100)));
    QTest::mouseRelease(list, Qt::LeftButton, {}, over);
    EXPECT_EQ(wm.dragSource(), nullptr);
    EXPECT_EQ(drops, (Lines{"lblTitle 1500"}));
}

TEST_F(QtHostFixture, ListsAndScrollBarsBindBothWays) {
    f.Show();
    std::vector<std::string> log;
    f.combo1.onClick = [&] { log.push_back("combo1 " + std::to_string(f.combo1.ListIndex)); };
    f.List1.onClick = [&] { log.push_back("List1 " + std::to_string(f.List1.ListIndex)); };
    f.VScroll3.onChange = [&] { log.push_back("VScroll3 " + std::to_string(f.VScroll3.Value)); };
    auto* combo = widget<QComboBox>("combo1");
    auto* list = widget<QListWidget>("List1");
    auto* scroll = widget<QScrollBar>("VScroll3");
    // From the program to the widgets.
    f.combo1.AddItem("MEDoR");
    f.List1.AddItem("sample_003.csv");
    f.List1.ListIndex = 2;
    f.VScroll3.Value = 4;
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "AMoR");
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(scroll->value(), 4);
    // From the user to the program.
    combo->activated(2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(f.combo1.Text, "MEDoR");
    EXPECT_EQ(f.List1.ListIndex, 0);
    EXPECT_EQ(f.VScroll3.Value, 5);
    EXPECT_EQ(log, (Lines{"List1 2", "VScroll3 4", "combo1 2", "List1 0", "VScroll3 5"}));
}

// An auto-sized label fits its caption in the font it is shown in, from its left edge, and
// shrinks again; a wrapping one keeps its width and grows in height.
TEST_F(QtHostFixture, AnAutoSizedLabelFitsItsCaption) {
    f.Show();
    Label& l = f.lblBeam_St;
    l.Left = 600;
    l.AutoSize = true;
    auto* w = widget<QLabel>("lblBeam_St");
    for (const char* caption : {" Signal ON:  20 ", " Signal ON:  1234567 ", "x"}) {
        SCOPED_TRACE(caption);
        l.Caption = caption;
        const QFontMetrics fm(w->font());
        const int need = fm.horizontalAdvance(QString::fromLatin1(caption));
        EXPECT_GE(w->width(), need);
        EXPECT_LE(w->width(), need + 3);
        // One line, not wrapped.
        EXPECT_EQ(fm.boundingRect(w->rect(), Qt::TextWordWrap, w->text()).height(),
                  fm.boundingRect(QRect(0, 0, 100000, 1000), 0, w->text()).height());
        EXPECT_EQ(w->x(), 40);
    }
    l.Caption = "";
    EXPECT_EQ(l.Width(), 0.0f);

    l.Caption = "one two three four five six seven";
    l.WordWrap = true;
    l.Width = 600;
    EXPECT_EQ(l.Width(), 600.0f);
    EXPECT_GE(w->height(), 3 * QFontMetrics(w->font()).height());
}

// A disabled control looks as the platform draws a disabled control of its kind, whatever colours
// the form gave it: the platform's disabled colours for its text and for the field of a control
// that takes input, and for a button, check box, option button or label the very pixels of the
// platform's own disabled widget. The colours the form set hold while the control is enabled.
TEST_F(QtHostFixture, ADisabledControlLooksAsThePlatformDrawsADisabledOne) {
    f.Show();
    const forms::Color red = RGB(192, 0, 0), yellow = RGB(255, 255, 128);
    struct Case {
        forms::Control* control;
        const char* name;
        QPalette::ColorRole text;
        bool samePixels;
        // The platform's own widget of the kind, showing what the host's shows.
        QWidget* (*platformWidget)(QWidget* host);
    } cases[] = {
        {&f.cmdOK, "cmdOK", QPalette::ButtonText, true,
         [](QWidget* h) -> QWidget* {
             return new QPushButton(static_cast<QPushButton*>(h)->text(), h->parentWidget());
         }},
        {&f.chkHgCorr, "chkHgCorr", QPalette::WindowText, true,
         [](QWidget* h) -> QWidget* {
             auto* w = new QCheckBox(static_cast<QCheckBox*>(h)->text(), h->parentWidget());
             w->setCheckState(static_cast<QCheckBox*>(h)->checkState());
             return w;
         }},
        {&f.optLi, "optLi", QPalette::WindowText, true,
         [](QWidget* h) -> QWidget* {
             auto* w = new QRadioButton(static_cast<QRadioButton*>(h)->text(), h->parentWidget());
             w->setAutoExclusive(false);
             w->setChecked(static_cast<QRadioButton*>(h)->isChecked());
             return w;
         }},
        {&f.lblTitle, "lblTitle", QPalette::WindowText, true,
         [](QWidget* h) -> QWidget* {
             auto* l = static_cast<QLabel*>(h);
             auto* w = new QLabel(l->text(), h->parentWidget());
             w->setTextFormat(Qt::PlainText);
             w->setWordWrap(true);
             w->setAlignment(l->alignment());
             // A painted background is the label's own in every state.
             QPalette back = w->palette();
             back.setColor(QPalette::Window, l->palette().color(QPalette::Window));
             w->setPalette(back);
             w->setAutoFillBackground(l->autoFillBackground());
             return w;
         }},
        {&f.txtSD, "txtSD", QPalette::Text, false,
         [](QWidget* h) -> QWidget* { return new QLineEdit(h->parentWidget()); }},
        {&f.combo1, "combo1", QPalette::Text, false,
         [](QWidget* h) -> QWidget* { return new QComboBox(h->parentWidget()); }},
        {&f.List1, "List1", QPalette::Text, false,
         [](QWidget* h) -> QWidget* { return new QListWidget(h->parentWidget()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.control->ForeColor = red;
        c.control->BackColor = yellow;
        QWidget* host = widget(c.name);
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(host->palette().color(QPalette::Active, c.text), qt::qcolor(red));
        c.control->Enabled = false;
        ASSERT_FALSE(host->isEnabled());
        std::unique_ptr<QWidget> own(c.platformWidget(host));
        own->setGeometry(host->geometry());
        own->setFont(host->font());
        own->setEnabled(false);
        for (QPalette::ColorRole role : {c.text, QPalette::Base, QPalette::Button})
            EXPECT_EQ(host->palette().color(QPalette::Disabled, role),
                      own->palette().color(QPalette::Disabled, role))
                << role;
        if (!c.samePixels) continue;
        own->show();
        QApplication::processEvents();
        EXPECT_TRUE(host->grab().toImage() == own->grab().toImage())
            << "drawn otherwise than the platform draws a disabled one";
    }
    QApplication::processEvents();
    std::printf("screenshot: %s\n",
                qPrintable(test::writeScreenshot(window(), QStringLiteral("disabled_controls"))));
}
