/*
 * Tests the forms layer through a window manager whose forms append each event to one shared log;
 * each test compares that log with an expected sequence. The tests cover change and click
 * handlers, option groups, control arrays, mouse coordinates in the user scale, activation and
 * unload order, focus moves, dragging, and the destruction of containers before their controls.
 * Fetching a form through form<F>() loads it, so Form_Load shows up in the log at that point.
 * Unloading discards the instance, and the next fetch starts again from the design state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/Form.h"
#include "runtime/RunTimeError.h"
#include "support/FakePlatform.h"

using namespace zelkor;
using namespace zelkor::forms;

namespace {

// A stand-in for the program: a window manager whose windows log their events.
struct App : WindowManager {
    // Hands the platform to the WindowManager, which shows run-time errors as messages on it.
    explicit App(platform::Platform& p) : WindowManager(p) {}
    // Shared by every form of this App; the Forms fixture drains it with takeLog.
    std::vector<std::string> log;
    template <class F>
    F& form() {
        // Returns the manager's instance of F, loading it (and logging its Load) when no instance
        // is loaded.
        return formFor<F>(*this);
    }
};

class SampleForm : public Form {
public:
    explicit SampleForm(App& app, std::string name = "Sample") : Form(app, name), app(app) {
        Caption = "Sample";
        lblTitle.Caption = "design";
        chkA.Value = 1;  // design state: does not run the handler
        chkA.onClick = [this] { note("chkA_Click " + std::to_string(chkA.Value)); };
        opt1.onClick = [this] { note("opt1_Click"); };
        opt2.onClick = [this] { note("opt2_Click"); };
        opt3.onClick = [this] { note("opt3_Click"); };
        lblAver.onClick = [this](int i) { note("lblAver_Click " + std::to_string(i)); };
        cboList.onClick = [this] { note("cboList_Click " + std::to_string(cboList.ListIndex)); };
        VScroll3.onChange = [this] { note("VScroll3_Change " + std::to_string(VScroll3.Value)); };
        txtSD.onChange = [this] { note("txtSD_Change " + txtSD.Text()); };
        // The key arrives by reference: setting it to 0 drops the character, so typing "1x\r"
        // leaves the text "1" and logs the Enter.
        txtSD.onKeyPress = [this](int& key) {
            if (key == 13) note("txtSD_Enter");
            if (key == 'x') key = 0;  // swallowed
        };
        // Coordinates are cut to whole numbers for the log, so the tests compare whole twips or
        // whole user units.
        pict1.onMouseDown = [this](int button, int shift, float x, float y) {
            note("pict1_MouseDown " + std::to_string(button) + " " + std::to_string(shift) + " " +
                 std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
        };
        // Escapes the handler on purpose; the manager turns it into "Run-time error '11'" with a
        // critical icon, and the form keeps working.
        cmdFail.onClick = [] { throw RunTimeError(RunTimeCode::DivisionByZero); };
        // Unloads its own form and then reads a control, showing that the handler runs to its end
        // and the controls still hold the changed caption.
        cmdClose.onClick = [this] {
            Unload();
            note("still running after Unload: " + lblTitle.Caption());
        };
    }

    void note(const std::string& s) { app.log.push_back(s); }
    void Form_Load() override { note(name() + " Load"); }
    // The hook runs in the middle of Form_Activate; "Activate done" marks the point where the
    // nested work has returned.
    void Form_Activate() override {
        note(name() + " Activate");
        if (whileActivating) {
            whileActivating();
            note(name() + " Activate done");
        }
    }
    void Form_Deactivate() override { note(name() + " Deactivate"); }
    void Form_Resize() override { note(name() + " Resize"); }
    // The logged mode tells how the close came: 0 from the close box (close()) and 1 from Unload()
    // in code, as the activation test expects.
    void Form_QueryUnload(int& cancel, int mode) override {
        note(name() + " QueryUnload " + std::to_string(mode));
        cancel = refuseClose ? 1 : 0;
    }
    void Form_Unload(int&) override { note(name() + " Unload"); }

    App& app;
    bool refuseClose = false;
    std::function<void()> whileActivating;
    Label lblTitle{*this, "lblTitle"};
    CheckBox chkA{*this, "chkA"};
    OptionButton opt1{*this, "opt1"};
    OptionButton opt2{*this, "opt2"};
    Frame Frame1{*this, "Frame1"};
    // Sits in Frame1 rather than on the form, so it forms an option group of its own, apart from
    // opt1 and opt2.
    OptionButton opt3{Frame1, "opt3"};
    // Indices 1 to 15; any index outside that range throws a RunTimeError.
    ControlArray<Label> lblAver{*this, "lblAver", 1, 15};
    ComboBox cboList{*this, "cboList"};
    VScrollBar VScroll3{*this, "VScroll3"};
    TextBox txtSD{*this, "txtSD"};
    PictureBox pict1{*this, "pict1"};
    CommandButton cmdFail{*this, "cmdFail"};
    CommandButton cmdClose{*this, "cmdClose"};
};

// A separate type, so formFor keeps a separate instance; its name "Other" starts its log lines.
class OtherForm : public SampleForm {
public:
    explicit OtherForm(App& app) : SampleForm(app, "Other") {}
};

struct Forms : ::testing::Test {
    test::FakePlatform platform;
    App app{platform};
    SampleForm& sample() { return app.form<SampleForm>(); }
    // Returns everything logged so far and leaves the log empty for the next expectation.
    std::vector<std::string> takeLog() { return std::exchange(app.log, {}); }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(Prop, AssignsReadsAndJoinsLikeValues) {
    test::FakePlatform platform;
    App app(platform);
    SampleForm f(app);
    f.lblTitle.Caption = "a";
    f.lblTitle.Caption = f.lblTitle.Caption + "b";
    EXPECT_EQ(f.lblTitle.Caption, "ab");
    EXPECT_EQ("x" + f.lblTitle.Caption, "xab");
    f.pict1.Left = 1000;
    f.pict1.Width = 10000.0;
    f.lblTitle.Width = 500;
    // A right edge placed at slice 50 of 200, as the selection labels are.
    f.lblTitle.Left = f.pict1.Left + 50.0 / 200 * f.pict1.Width - f.lblTitle.Width;
    EXPECT_EQ(f.lblTitle.Left + f.lblTitle.Width, 3500);
    f.lblTitle.Left += 100;
    EXPECT_EQ(f.lblTitle.Left, 3100);
}

// A handler runs only on a real change: chkA is already 1, the repeated 0, 4, "2" and index 1 are
// ignored, and 99 is clamped to Max, so it logs 10.
TEST_F(Forms, ChangeHandlersRunWhenCodeChangesAValueAndOnlyThen) {
    auto& f = sample();
    takeLog();
    f.chkA.Value = 1;  // already 1 from the design
    f.chkA.Value = 0;
    f.chkA.Value = 0;
    f.VScroll3.Max = 10;
    f.VScroll3.Value = 4;
    f.VScroll3.Value = 4;
    f.VScroll3.Value = 99;  // brought inside Min..Max
    f.txtSD.Text = "2";
    f.txtSD.Text = "2";
    f.cboList.AddItem("a");
    f.cboList.AddItem("b");
    f.cboList.ListIndex = 1;
    f.cboList.ListIndex = 1;
    EXPECT_EQ(f.cboList.Text, "b");
    EXPECT_EQ(takeLog(), (Lines{"chkA_Click 0", "VScroll3_Change 4", "VScroll3_Change 10",
                                "txtSD_Change 2", "cboList_Click 1"}));
}

// Two clicks toggle chkA from its design value 1 to 0 and back to 1; scrollTo, select and type
// reach the same handlers as the code assignments.
TEST_F(Forms, UserActionsRunTheSameHandlers) {
    auto& f = sample();
    takeLog();
    f.chkA.click();
    f.chkA.click();
    f.VScroll3.Max = 10;
    f.VScroll3.scrollTo(3);
    f.cboList.AddItem("a");
    f.cboList.select(0);
    f.txtSD.type("1x\r");
    EXPECT_EQ(f.txtSD.Text, "1");
    f.chkA.Enabled = false;
    f.chkA.click();  // a disabled control does not react
    EXPECT_EQ(takeLog(), (Lines{"chkA_Click 0", "chkA_Click 1", "VScroll3_Change 3",
                                "cboList_Click 0", "txtSD_Change 1", "txtSD_Enter"}));
}

// Selecting opt2 clears opt1 in the same group, while opt3 in the frame stays set; clicking the
// selected opt2 again logs nothing.
TEST_F(Forms, OptionButtonsOfOneContainerExcludeEachOther) {
    auto& f = sample();
    f.opt3.Value = true;  // in the frame: a group of its own
    takeLog();
    f.opt1.click();
    f.opt2.Value = true;
    EXPECT_FALSE(f.opt1.Value);
    EXPECT_TRUE(f.opt2.Value);
    EXPECT_TRUE(f.opt3.Value);
    f.opt2.click();  // already selected: nothing changes, nothing runs
    EXPECT_EQ(takeLog(), (Lines{"opt1_Click", "opt2_Click"}));
}

TEST_F(Forms, ControlArrayPassesTheIndexAndChecksIt) {
    auto& f = sample();
    takeLog();
    f.lblAver(7).click();
    f.lblAver(15).click();
    EXPECT_EQ(takeLog(), (Lines{"lblAver_Click 7", "lblAver_Click 15"}));
    EXPECT_EQ(f.lblAver.LBound(), 1);
    EXPECT_EQ(f.lblAver.UBound(), 15);
    EXPECT_THROW(f.lblAver(0), RunTimeError);
    EXPECT_THROW(f.lblAver(16), RunTimeError);
}

// pict1 is 3000 by 1500 twips. Before Scale, the coordinates arrive in twips (1500, 750). After
// Scale(0, 100, 200, 0), x = 1500 / 3000 * 200 = 100 and y = 100 - 300 / 1500 * 100 = 80. The
// logged button and shift values are 1 1 for left and shift, and 2 4 for right and alt.
TEST_F(Forms, MouseCoordinatesArriveInTwipsOrInTheUserScale) {
    auto& f = sample();
    f.pict1.Move(0, 0, 3000, 1500);
    takeLog();
    f.pict1.mouseDown(vbLeftButton, vbShiftMask, 1500, 750);
    f.pict1.Scale(0, 100, 200, 0);  // x 0..200, y up from 0 to 100
    f.pict1.mouseDown(vbRightButton, vbAltMask, 1500, 300);
    EXPECT_EQ(takeLog(), (Lines{"pict1_MouseDown 1 1 1500 750", "pict1_MouseDown 2 4 100 80"}));
}

// Resize comes before a form's first Activate, and the front form gets Deactivate before the new
// one gets Activate. Closing Other while it is behind brings nothing forward; unloading it while
// it is in front re-activates Sample.
TEST_F(Forms, ActivationOrderIsDeterministic) {
    auto& a = sample();
    auto& b = app.form<OtherForm>();
    a.Show();
    b.Show();
    a.Show();      // back to the first window
    a.Show();      // already in front: nothing
    a.activate();  // the user clicks it: nothing either
    b.close();
    EXPECT_EQ(takeLog(),
              (Lines{"Sample Load", "Other Load", "Sample Resize", "Sample Activate",
                     "Other Resize", "Sample Deactivate", "Other Activate", "Other Deactivate",
                     "Sample Activate", "Other QueryUnload 0", "Other Unload"}));
    // Closing the window in front brings back the one behind it.
    auto& c = app.form<OtherForm>();
    c.Show();
    takeLog();
    c.Unload();
    EXPECT_EQ(takeLog(), (Lines{"Other QueryUnload 1", "Other Unload", "Sample Activate"}));
    EXPECT_EQ(app.activeForm(), &a);
}

// A desktop without a window manager: its focus lags behind, so raising one window reports at
// once that the window focused before became active.
struct LaggingDesktop : Host {
    Form* focused = nullptr;
    int raises = 0;
    void formShown(Form&) override {}
    void formHidden(Form&) override {}
    void formUnloaded(Form& f) override {
        if (focused == &f) focused = nullptr;
    }
    void formActivated(Form& f) override {
        // Far more raises than one action needs: the program and the desktop would hand the
        // front back and forth for ever.
        if (++raises > 50) return;
        Form* before = std::exchange(focused, &f);
        if (before && before != &f) before->activate();
    }
    void eventFinished() override {}
};

// When b is raised, the desktop re-activates a as an echo; the manager must not answer it, which
// keeps raises at 2 and b in front.
TEST_F(Forms, ActivationEchoedByTheDesktopDoesNotBounceBack) {
    LaggingDesktop desktop;
    app.setHost(&desktop);
    auto& a = sample();
    auto& b = app.form<OtherForm>();
    a.Show();
    b.Show();
    EXPECT_LE(desktop.raises, 2);
    EXPECT_EQ(app.activeForm(), &b);
    // Detaches the local desktop before it goes out of scope, since app lives on in the fixture.
    app.setHost(nullptr);
}

// Showing b from inside a's Form_Activate is held back until a's activation finishes; only then
// does a get Deactivate and b get Activate.
TEST_F(Forms, AWindowShownWhileAnotherActivatesIsActivatedAfterIt) {
    auto& a = sample();
    auto& b = app.form<OtherForm>();
    a.whileActivating = [&] {
        // Clears the hook first, so the later re-activation of Sample does not show Other again.
        a.whileActivating = nullptr;
        b.Show();
        a.note("Sample shows Other");
    };
    a.Show();
    EXPECT_EQ(takeLog(), (Lines{"Sample Load", "Other Load", "Sample Resize", "Sample Activate",
                                "Other Resize", "Sample shows Other", "Sample Activate done",
                                "Sample Deactivate", "Other Activate"}));
    EXPECT_EQ(app.activeForm(), &b);
}

// After the unload from cmdClose, no SampleForm is loaded, and the next fetch builds a new one
// with the design caption, chkA = 1 and hidden.
TEST_F(Forms, UnloadThenUseAgainStartsFromTheDesignState) {
    auto& f = sample();
    f.Show();
    f.lblTitle.Caption = "changed";
    f.chkA.Value = 0;
    f.cmdClose.click();  // unloads from its own handler, which still runs to its end
    EXPECT_EQ(app.log.back(), "still running after Unload: changed");
    EXPECT_EQ(app.loadedForm<SampleForm>(), nullptr);
    auto& again = sample();
    EXPECT_EQ(again.lblTitle.Caption, "design");
    EXPECT_EQ(again.chkA.Value, 1);
    EXPECT_FALSE(again.Visible);
}

// close() returns false when QueryUnload sets cancel, and the form stays loaded and visible.
TEST_F(Forms, QueryUnloadCanRefuseTheCloseBox) {
    auto& f = sample();
    f.Show();
    f.refuseClose = true;
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.Visible);
    EXPECT_EQ(app.loadedForm<SampleForm>(), &f);
}

TEST_F(Forms, AnErrorThatEscapesAHandlerBecomesAMessage) {
    auto& f = sample();
    f.cmdFail.click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Run-time error '11':\r\rDivision by zero");
    EXPECT_EQ(platform.messages[0].icon, platform::Icon::Critical);
    f.chkA.click();  // the window goes on working
    EXPECT_EQ(f.chkA.Value, 0);
}

// Focus changes run LostFocus on the old control before GotFocus on the new one. When txtSD holds
// "0", its LostFocus calls SetFocus, so cboList gets focus and at once loses it, and txtSD ends
// active. A hidden control cannot take the focus.
TEST_F(Forms, FocusMovesWithLostFocusBeforeGotFocus) {
    auto& f = sample();
    f.txtSD.onGotFocus = [&] { f.note("txtSD_GotFocus"); };
    f.txtSD.onLostFocus = [&] {
        f.note("txtSD_LostFocus");
        if (f.txtSD.Text == "0") f.txtSD.SetFocus();  // a value too low takes the focus back
    };
    f.cboList.onGotFocus = [&] { f.note("cboList_GotFocus"); };
    f.cboList.onLostFocus = [&] { f.note("cboList_LostFocus"); };
    f.Show();
    takeLog();
    f.txtSD.SetFocus();
    f.cboList.focus();
    f.txtSD.focus();
    f.txtSD.Text = "0";
    takeLog();
    f.cboList.focus();
    EXPECT_EQ(takeLog(), (Lines{"txtSD_LostFocus", "cboList_GotFocus", "cboList_LostFocus",
                                "txtSD_GotFocus"}));
    EXPECT_EQ(f.ActiveControl(), &f.txtSD);
    f.cboList.Visible = false;
    f.cboList.SetFocus();  // a hidden control cannot take the focus
    EXPECT_EQ(f.ActiveControl(), &f.txtSD);
}

// An array built without a parent takes each element with its own index and container. Count
// counts the elements, UBound gives the highest index, a missing index throws, and adding a
// duplicate index throws.
TEST(ControlArray, ElementsMaySitInDifferentContainersWithGaps) {
    test::FakePlatform platform;
    App app(platform);
    SampleForm f(app);
    ControlArray<Label> lblRizsa{"lblRizsa"};
    lblRizsa.add(0, f.pict1);
    lblRizsa.add(3, f);
    lblRizsa.add(9, f.Frame1);
    EXPECT_EQ(lblRizsa.Count(), 3);
    EXPECT_EQ(lblRizsa.UBound(), 9);
    EXPECT_EQ(&lblRizsa(9).parent(), static_cast<Container*>(&f.Frame1));
    EXPECT_EQ(lblRizsa(3).Index, 3);
    EXPECT_FALSE(lblRizsa.exists(1));
    EXPECT_THROW(lblRizsa(1), RunTimeError);
    EXPECT_THROW(lblRizsa.add(3, f), RunTimeError);
}

TEST_F(Forms, ADraggedControlDropsOnTheControlUnderThePointer) {
    auto& f = sample();
    f.pict1.Move(0, 0, 3000, 1500);
    f.pict1.Scale(0, 100, 200, 0);
    std::vector<std::string> drops;
    f.pict1.onDragDrop = [&](Control& source, float x, float y) {
        drops.push_back(source.name() + " " + std::to_string(static_cast<int>(x)) + " " +
                        std::to_string(static_cast<int>(y)));
    };
    // Pressing the mouse on any lblAver element starts a drag with that element as the source.
    f.lblAver.onMouseDown = [&](int i, int, int, float, float) { f.lblAver(i).Drag(vbBeginDrag); };
    f.lblAver(3).mouseDown(vbLeftButton, 0, 10, 10);
    EXPECT_EQ(app.dragSource(), &f.lblAver(3));
    // 1500, 750 twips in the scale 0..200 by 100..0 give 100 and 50. The second drop finds no
    // source, and a drag cancelled with vbCancel delivers nothing.
    f.pict1.dropHere(1500, 750);
    f.pict1.dropHere(1500, 750);  // nothing is dragged any more
    EXPECT_EQ(drops, (Lines{"lblAver(3) 100 50"}));
    f.lblTitle.Drag();
    f.lblTitle.Drag(vbCancel);
    f.pict1.dropHere(0, 0);
    EXPECT_EQ(drops.size(), 1u);
}

namespace {

// Control arrays declared before the containers their elements sit in, as some windows do:
// members die in reverse order, so the containers go first.
class EarlyArrayForm : public Form {
public:
    // The constructor body runs after every member is built, so the arrays can place elements into
    // containers declared after them.
    explicit EarlyArrayForm(App& app) : Form(app, "EarlyArray") {
        lblIIS.add(0, pict2);
        lblIIS.add(1, Frame2);
        lblIIS.add(2, tabs.page(1));
        mnuItem.add(0, mnuFile);
        lblIIS(1).Caption = "inside the frame";
    }
    ControlArray<Label> lblIIS{"lblIIS"};
    ControlArray<Menu> mnuItem{"mnuItem"};
    PictureBox pict2{*this, "pict2"};
    Frame Frame2{*this, "Frame2"};
    TabStrip tabs{*this, "tabs", 2};
    Menu mnuFile{*this, "mnuFile"};
};

}  // namespace

// Focus is left on lblIIS(0) before the unload, so the focused control's container is destroyed
// before the control itself.
TEST_F(Forms, AContainerThatDiesBeforeItsControlsLeavesThemNothingToReachBackInto) {
    auto& f = app.form<EarlyArrayForm>();
    f.Show();
    f.lblIIS(0).SetFocus();
    EXPECT_TRUE(f.Unload());  // destroys the window: pict2, Frame2, tabs, mnuFile go first

    // The same with a container that goes while its controls stay.
    EarlyArrayForm g(app);
    // lblStatus and g.mnuItem keep their elements after picUser and mnuEdit leave the scope; g's
    // own pict2 still holds only the label placed in its constructor.
    ControlArray<Label> lblStatus{"lblStatus"};
    {
        PictureBox picUser{g, "picUser"};
        lblStatus.add(0, picUser);
        Menu mnuEdit{g, "mnuEdit"};
        g.mnuItem.add(1, mnuEdit);
    }
    lblStatus(0).Caption = "still usable";
    EXPECT_EQ(lblStatus(0).Caption(), "still usable");
    EXPECT_EQ(g.pict2.controls().size(), 1u);
}
