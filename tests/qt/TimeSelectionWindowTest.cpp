#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

#include "core/Program.h"
#include "core/Store.h"
#include "qt/QtHost.h"
#include "qt/Widgets.h"
#include "settings/frm1_Settings.h"
#include "support/FakePlatform.h"
#include "support/LayoutCheck.h"
#include "timeselect/Main.h"
#include "timeselect/frm2_UP.h"
#include "timeselect/frmHelp1.h"

using zelkor::settings::frm1_Settings;

using zelkor::timeselect::frm2_UP;
using zelkor::timeselect::frmHelp1;
using zelkor::timeselect::Main;

using namespace zelkor;

namespace {

// The texts of a control that do not fit it as the host draws them: a label's wrapped caption
// taller or wider than the label, a button's caption lines wider or taller than the button, a
// check box or option button whose box and text need more than its width, a frame title wider
// than the frame.
std::string misfit(QWidget& w) {
    const QFontMetrics fm(w.font());
    auto tooBig = [&](QSize need) {
        return need.width() > w.width() || need.height() > w.height();
    };
    if (auto* l = qobject_cast<QLabel*>(&w)) {
        if (l->text().isEmpty()) return {};
        QRect r = fm.boundingRect(QRect(0, 0, w.width(), 100000), Qt::TextWordWrap, l->text());
        return tooBig(r.size()) ? l->text().toStdString() : std::string{};
    }
    if (auto* b = qobject_cast<QPushButton*>(&w)) {
        QRect r = fm.boundingRect(QRect(0, 0, 100000, 100000), 0, b->text());
        QSize need(r.width() + 2 * qt::buttonMarginPx, r.height() + 2);
        return tooBig(need) ? b->text().toStdString() : std::string{};
    }
    if (qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w)) {
        auto* b = static_cast<QAbstractButton*>(&w);
        if (b->text().isEmpty()) return {};
        return w.sizeHint().width() > w.width() ? b->text().toStdString() : std::string{};
    }
    if (auto* g = qobject_cast<QGroupBox*>(&w)) {
        return fm.horizontalAdvance(g->title()) + 16 > w.width() ? g->title().toStdString()
                                                                 : std::string{};
    }
    return {};
}

// Every shown control of the window whose text does not fit, as "name: text".
std::vector<std::string> misfits(forms::Form& form, QWidget& window) {
    std::vector<std::string> found;
    for (forms::Control* c : test::shownControls(form)) {
        auto* w = window.findChild<QWidget*>(QString::fromStdString(c->name()));
        if (!w) continue;
        std::string text = misfit(*w);
        if (!text.empty()) found.push_back(c->name() + ": " + text);
    }
    return found;
}

void savePicture(QWidget& window, const char* file) {
    QDir dir(QStringLiteral(ZELKOR_PROGRAM_DIR "/../screenshots"));
    ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
    const QString path = dir.filePath(QString::fromLatin1(file));
    ASSERT_TRUE(window.grab().toImage().save(path));
    std::printf("screenshot: %s\n", qPrintable(QDir::cleanPath(path)));
}

// The program as start-up leaves it, on screen.
struct Started {
    Store s;
    test::FakePlatform platform;
    Program prog{s, platform};
    qt::QtHost host{prog};
    Started() {
        host.quitWhenNoWindow = false;
        Main(prog, ZELKOR_PROGRAM_DIR);
    }
};

}  // namespace

// Start-up, then "Individual processing" with the delivered example file: both windows are
// written as pictures for a person to look at, and their design is checked for overlapping
// controls and texts that do not fit.
TEST(TimeSelectionWindow, RendersTheExampleWithoutOverlapsOrClippedTexts) {
    Started started;
    auto& [s, platform, prog, host] = started;
    auto& start = prog.form<frm1_Settings>();
    QWidget* startWindow = host.windowOf(start);
    ASSERT_NE(startWindow, nullptr);
    savePicture(*startWindow, "start_window.png");
    EXPECT_EQ(test::overlappingControls(start), std::vector<std::string>{});
    EXPECT_EQ(misfits(start, *startWindow), std::vector<std::string>{});

    start.cmdIndividual.click();
    savePicture(*startWindow, "start_window_individual.png");
    EXPECT_EQ(test::overlappingControls(start), std::vector<std::string>{});
    EXPECT_EQ(misfits(start, *startWindow), std::vector<std::string>{});

    start.cmdOK1.click();
    auto& up = prog.form<frm2_UP>();
    ASSERT_TRUE(up.Visible());
    QWidget* window = host.windowOf(up);
    ASSERT_NE(window, nullptr);
    savePicture(*window, "time_selection_window.png");
    EXPECT_EQ(test::overlappingControls(up, {"Grid_Out"}), std::vector<std::string>{});
    EXPECT_EQ(misfits(up, *window), std::vector<std::string>{});
}

// A long file name keeps both its ends in sight (the spot number at its end), and a signal running
// to the last slice keeps its end label clear of the panel beside the plot.
TEST(TimeSelectionWindow, ALongFileNameAndTheLastSliceStayInSight) {
    Started started;
    auto& [s, platform, prog, host] = started;
    auto& start = prog.form<frm1_Settings>();
    start.cmdIndividual.click();
    start.cmdOK1.click();
    auto& up = prog.form<frm2_UP>();
    QWidget* window = host.windowOf(up);
    ASSERT_NE(window, nullptr);

    const std::string name =
        "2026-12-15 zircon mount B, session 3, laser 25 um, 5 Hz, fluence 2.5 J per cm2, "
        "Plesovice standard #01.csv";
    up.lblmicsoda.Caption = "  " + name + "  ";
    auto* label = window->findChild<QLabel*>(QStringLiteral("lblmicsoda"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("#01.csv  "))) << label->text().toStdString();
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("  2026-12-15")));
    EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
              label->contentsRect().width());
    EXPECT_EQ(label->toolTip().toStdString(), "  " + name + "  ");

    const long last = s.nSlices;
    s.blkStart = 2L;
    s.blkEnd = 9L;
    s.sigStart = last - 20;
    s.sigEnd = last;
    s.nBlkSlices = 8L;
    s.nSigSlices = 21L;
    up.A__ACTION_director();
    ASSERT_EQ(up.lblUpp.Caption(), std::to_string(last));
    savePicture(*window, "time_selection_last_slice.png");
    EXPECT_LE(up.lblUpp.Left + up.lblUpp.Width, up.pict1.Left + up.pict1.Width);
    EXPECT_EQ(test::overlappingControls(up, {"Grid_Out"}), std::vector<std::string>{});
    EXPECT_EQ(misfits(up, *window), std::vector<std::string>{});
}

// Both pages of the help window, as the start window's Help menu opens them.
TEST(HelpWindow, BothPagesFitTheirWindow) {
    Store s;
    test::FakePlatform platform;
    Program prog(s, platform);
    qt::QtHost host(prog);
    host.quitWhenNoWindow = false;
    s.Method = 1;
    s.progVersion = "2.07";
    auto& start = prog.form<frm1_Settings>();
    start.Show();
    for (int page : {5, 10}) {
        SCOPED_TRACE(page);
        start.hlp2(page).click();
        auto* help = prog.loadedForm<frmHelp1>();
        ASSERT_NE(help, nullptr);
        QWidget* window = host.windowOf(*help);
        ASSERT_NE(window, nullptr);
        savePicture(*window, page == 5 ? "help_abbreviations.png" : "help_about.png");
        EXPECT_EQ(test::overlappingControls(*help), std::vector<std::string>{});
        EXPECT_EQ(misfits(*help, *window), std::vector<std::string>{});
        help->cmdClose.click();
    }
}
