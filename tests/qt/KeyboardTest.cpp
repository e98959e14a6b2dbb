// The keys of a desktop program on the program's windows: Enter presses the button that has the
// focus, or else the window's default button; Escape presses its cancel button; a control whose
// own handlers take Enter keeps it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <string>

#include "filelist/frm_FileList.h"
#include "qt/QtHost.h"
#include "settings/SettingsFixture.h"
#include "settings/frm_Defaults.h"

using zelkor::filelist::frm_FileList;
using zelkor::settings::frm_Defaults;

using namespace zelkor;

namespace {

class Keys : public test::SettingsFixture {
protected:
    qt::QtHost host{prog};
    Keys() { host.quitWhenNoWindow = false; }

    // The widget that shows `c` on its shown window.
    QWidget* widgetOf(forms::Form& f, const forms::Control& c) {
        f.Show();
        QApplication::processEvents();
        qt::FormWindow* w = host.windowOf(f);
        return w ? w->client()->findChild<QWidget*>(QString::fromStdString(c.name())) : nullptr;
    }
    // The user gives the control the focus and presses a key there.
    void press(forms::Form& f, const forms::Control& c, Qt::Key key) {
        QWidget* w = widgetOf(f, c);
        ASSERT_NE(w, nullptr) << c.name();
        w->setFocus();
        QTest::keyClick(w, key);
        QApplication::processEvents();
    }
};

}  // namespace

// On the defaults window, with a comment typed: which key on which control applies it, drops
// it, or keeps the window open.
TEST_F(Keys, TheDefaultsWindowAnswersEnterAndEscape) {
    struct Case {
        const char* what;
        forms::Control& (*control)(frm_Defaults&);
        Qt::Key key;
        bool stillOpen;
        bool applied;
    };
    const Case cases[] = {
        {"Enter in a text box applies",
         [](frm_Defaults& w) -> forms::Control& { return w.txtComments; }, Qt::Key_Return, false,
         true},
        {"Enter on the focused Cancel cancels",
         [](frm_Defaults& w) -> forms::Control& { return w.cmdCancel; }, Qt::Key_Return, false,
         false},
        {"Enter on the focused Save Defaults saves",
         [](frm_Defaults& w) -> forms::Control& { return w.cmdSaveAs; }, Qt::Key_Enter, false,
         true},
        {"Escape cancels", [](frm_Defaults& w) -> forms::Control& { return w.txtComments; },
         Qt::Key_Escape, false, false},
        {"Space on a check box only ticks it",
         [](frm_Defaults& w) -> forms::Control& { return w.chkMaxiW; }, Qt::Key_Space, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.setComments = "before";
        s.tmpV2 = Value();
        platform.saveAnswers.push_back(dir.file("keys.def"));
        auto& w = prog.form<frm_Defaults>();
        w.Show();
        w.txtComments.Text = "typed";
        press(w, c.control(w), c.key);
        EXPECT_EQ(prog.loadedForm<frm_Defaults>() != nullptr, c.stillOpen);
        EXPECT_EQ(s.setComments.toText(), c.applied ? "typed" : "before");
        if (frm_Defaults* open = prog.loadedForm<frm_Defaults>()) open->Unload();
    }
}

// Enter that commits a cell of the standards table commits it and applies nothing: the window
// stays open on the edited table.
TEST_F(Keys, EnterInTheStandardsCellEditorOnlyCommitsTheCell) {
    auto& w = prog.form<frm_Defaults>();
    w.Show();
    w.SSTab1.Tab = 4;
    w.FlexGrid_STD.clickCell(3, 1);
    w.txtCell.Text = "a comment";
    press(w, w.txtCell, Qt::Key_Return);
    ASSERT_NE(prog.loadedForm<frm_Defaults>(), nullptr);
    EXPECT_EQ(w.FlexGrid_STD.TextMatrix(3, 1), "a comment");
    EXPECT_NE(s.stdComment(1), "a comment");
}

// Escape closes the list of files as its Close does.
TEST_F(Keys, EscapeClosesTheListOfFiles) {
    auto& w = prog.form<frm_FileList>();
    press(w, w.Grid3, Qt::Key_Escape);
    EXPECT_EQ(prog.loadedForm<frm_FileList>(), nullptr);
}
