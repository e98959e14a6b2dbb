#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <string>
#include <vector>

#include "import/frm_Missing_UPb.h"
#include "qt/LayoutCheck.h"
#include "qt/QtHost.h"
#include "settings/SettingsFixture.h"
#include "settings/frm_DefPref.h"
#include "settings/frm_Defaults.h"
#include "settings/frm_InputForm.h"
#include "settings/frm_fregoli.h"
#include "support/LayoutCheck.h"

using zelkor::settings::frm_Defaults;
using zelkor::settings::frm_DefPref;
using zelkor::settings::frm_fregoli;
using zelkor::settings::frm_InputForm;

using namespace zelkor;

namespace {

// Each settings window, shown by the Qt host offscreen: every page is written into a PNG of the
// build tree and checked for controls over each other and captions that do not fit.
class SettingsWindowsOnScreen : public test::SettingsFixture {
protected:
    qt::QtHost host{prog};
    SettingsWindowsOnScreen() { host.quitWhenNoWindow = false; }

    QWidget* shown(forms::Form& f) {
        QApplication::processEvents();
        QWidget* w = host.windowOf(f);
        EXPECT_NE(w, nullptr);
        return w;
    }
    void checkPage(forms::Form& f, const std::string& name) {
        QWidget* w = shown(f);
        if (!w) return;
        std::printf("screenshot: %s\n",
                    qPrintable(test::writeScreenshot(w, QString::fromStdString(name))));
        EXPECT_EQ(test::problemList(test::layoutProblems(w)), "") << name;
        EXPECT_EQ(test::problemList(test::overlappingControls(f)), "") << name;
    }
    void checkEveryPage(forms::Form& f, forms::TabStrip& tabs, const std::string& name) {
        for (int t = 0; t < tabs.Tabs(); ++t) {
            tabs.Tab = t;
            checkPage(f, name + "_page" + std::to_string(t));
        }
    }
    // The combo box that shows `c`.
    static QComboBox* comboOf(QWidget* w, const forms::Control& c) {
        for (QComboBox* b : w->findChildren<QComboBox*>())
            if (auto* bound = dynamic_cast<qt::Binder*>(b); bound && bound->boundControl() == &c)
                return b;
        return nullptr;
    }
    void picture(forms::Form& f, const std::string& name) {
        if (QWidget* w = shown(f)) test::writeScreenshot(w, QString::fromStdString(name));
    }
};

}  // namespace

TEST_F(SettingsWindowsOnScreen, DefaultsWindow) {
    auto& f = prog.form<frm_Defaults>();
    f.Show();
    checkEveryPage(f, f.SSTab1, "settings_defaults");
    f.SSTab1.Tab = 2;
    f.cmdSelectionGuide.click();
    picture(f, "settings_defaults_guide");
    f.pictSelectionGuide.click();
    f.pictTz.click();
    picture(f, "settings_defaults_tzero");
}

// The Missing Isotopes window that names the heads written between quotation marks: the note and
// the explanations below it fit, none over another.
TEST_F(SettingsWindowsOnScreen, MissingIsotopesNamingQuotedHeads) {
    auto& f = prog.form<import::frm_Missing_UPb>();
    f.nameQuotedHeads(
        {"\"U238\"", "\"U235\"", "\"Pb206\"", "\"Pb207\"", "\"Pb208\"", "\"Th232\"", "\"Pb204\""});
    f.Show();
    checkPage(f, "missing_isotopes_quoted_heads");
}

TEST_F(SettingsWindowsOnScreen, ImportWindow) {
    auto& f = prog.form<frm_InputForm>();
    f.Show();
    checkEveryPage(f, f.SSTab1, "settings_import");
    s.fileStructureText = "Time\tU238\tPb206\r0.1\t12\t4\r";
    f.cmdShowStruct.click();
    picture(f, "settings_import_structure");
}

TEST_F(SettingsWindowsOnScreen, ExportPreferencesAndTheDesigner) {
    s.seqMode = true;
    for (int c = 0; c <= 400; ++c) s.mstMatrix(c, 0) = "206Pb/238U col " + std::to_string(c);
    auto& f = prog.form<frm_DefPref>();
    f.Show();
    checkEveryPage(f, f.SSTab1, "settings_export");
    platform.answers = {platform::Answer::Yes};
    f.cmdSelEx.click();
    f.cmdAddAll.click();
    checkPage(f, "settings_export_designer");
}

TEST_F(SettingsWindowsOnScreen, DragDropBench) {
    auto& f = prog.form<frm_fregoli>();
    f.Show();
    checkPage(f, "settings_dragdrop");
}

// Opening a user row's list of names and leaving it with Escape chooses nothing: no row's
// abbreviation changes.
TEST_F(SettingsWindowsOnScreen, EscapeFromANameListChangesNoRow) {
    s.nAnalytes = 3;
    s.analyteName(1) = "Zr90";
    s.analyteName(2) = "Hf178";
    s.analyteName(3) = "Y89";
    auto& f = prog.form<frm_InputForm>();
    f.Show();
    f.SSTab1.Tab = 1;
    QWidget* w = shown(f);
    ASSERT_NE(w, nullptr);
    f.comboIName(9).select(0);
    f.txtIText(9).Text = "Zr";
    std::vector<std::string> before;
    for (int k = 9; k <= 15; ++k) before.push_back(f.txtIText(k).Text);
    QComboBox* box = comboOf(w, f.comboIName(11));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 5, box->height() / 2));
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : box->view();
    QTest::keyClick(focus, Qt::Key_Escape);
    QApplication::processEvents();
    std::vector<std::string> after;
    for (int k = 9; k <= 15; ++k) after.push_back(f.txtIText(k).Text);
    EXPECT_EQ(after, before);
    EXPECT_EQ(f.comboIName(9).Text(), "Zr90");
}

// A row whose name, read from the settings, is one of the list's entries without being chosen
// from the list: moving the focus from that row to another row's list and leaving it with
// Escape changes neither row. Qt's editable combo box selects the matching entry when its text
// field loses the focus; that is no choice of the user's and must not run the row's Click.
TEST_F(SettingsWindowsOnScreen, FocusLeavingARowsNameChangesNoRow) {
    s.nAnalytes = 3;
    s.analyteName(1) = "Zr90";
    s.analyteName(2) = "Hf178";
    s.analyteName(3) = "Y89";
    s.analyteNameInFile(9) = "Hf178";
    s.analyteAbbr(9) = "Hf";
    auto& f = prog.form<frm_InputForm>();
    f.Show();
    f.SSTab1.Tab = 1;
    QWidget* w = shown(f);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QComboBox* first = comboOf(w, f.comboIName(9));
    QComboBox* other = comboOf(w, f.comboIName(11));
    ASSERT_TRUE(first && other);
    first->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(first->hasFocus());
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(other->width() - 5, other->height() / 2));
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : other->view();
    QTest::keyClick(focus, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(f.txtIText(9).Text(), "Hf");
    EXPECT_EQ(f.comboIName(9).Text(), "Hf178");
    EXPECT_EQ(f.comboIName(9).ListIndex, -1);
    EXPECT_EQ(first->currentText(), QStringLiteral("Hf178"));
    // A name chosen from the list is a choice: it fills that row's abbreviation.
    other->showPopup();
    QApplication::processEvents();
    QTest::keyClick(other->view(), Qt::Key_Down);
    QTest::keyClick(other->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(f.comboIName(11).Text().empty());
    EXPECT_EQ(f.txtIText(11).Text(), f.comboIName(11).Text());
    EXPECT_EQ(f.txtIText(9).Text(), "Hf");
}
