#pragma once

// The program's windows. A window is a class deriving from Form; its controls are members with
// their fixed names, its handlers methods with their fixed names, wired in the constructor. The
// constructor builds the design state (captions, positions in twips); Program::form<F>() creates
// the window on first use and runs Form_Load, and after an unload the next use builds it anew.
//
//     class frm_Hg_isot : public forms::Form {
//     public:
//         explicit frm_Hg_isot(Program& prog);
//         forms::Label Label1{*this, "Label1"};
//         forms::Frame Frame1{*this, "Frame1"};
//         forms::OptionButton opt198{Frame1, "opt198"};          // inside the frame
//         forms::CheckBox chkHgMoreFix{*this, "chkHgMoreFix"};
//         forms::ControlArray<forms::Label> lblAver{*this, "lblAver", 1, 15};
//         forms::Menu mnuFile{*this, "mnuFile"};
//         forms::Menu mnuFile1{mnuFile, "mnuFile1"};
//
//         void Form_Load() override;
//         void opt198_Click();
//         void chkHgMoreFix_Click();
//         void lblAver_Click(int index);
//     private:
//         Program& prog;
//     };
//
//     frm_Hg_isot::frm_Hg_isot(Program& p) : Form(p, "frm_Hg_isot"), prog(p) {
//         Caption = "Hg isotope selection";
//         Move(0, 0, 6300, 4500);
//         Label1.Caption = "More Hg isotopes are in the data file";
//         Label1.Move(240, 120, 5000, 255);
//         opt198.Caption = "198 Hg";
//         opt198.onClick = [this] { opt198_Click(); };
//         chkHgMoreFix.onClick = [this] { chkHgMoreFix_Click(); };
//         lblAver.onClick = [this](int index) { lblAver_Click(index); };
//     }
//
//     void frm_Hg_isot::opt198_Click() {
//         prog.s.massHgRef = 198;
//         prog.form<frm2_UP>().Show();
//         Unload();                          // safe: the object lives until this event ends
//     }
//
// Properties (Prop<T>) read and assign like values; read-only or computed ones are methods
// (ScaleWidth(), ListCount()). A value set from code runs the change handler when it changes
// (CheckBox/OptionButton Value -> onClick, ListIndex -> onClick, ScrollBar Value -> onChange,
// TextBox Text -> onChange). Tests act as the user with the lower-case methods: click(),
// mouseDown(button, shift, x, y), type("12"), select(2), scrollTo(5), close() ...
// Messages and dialogs go through the platform (prog.platform.msgBox(...)), never through here.
// Every event runs inside the window manager's event boundary: an exception that escapes a
// handler is shown as "Run-time error 'n': ..." (title WindowManager::errorTitle) and the program
// goes on. Form_Activate runs when the program shows a window or the user returns to it from
// another of its windows; Form_Resize on the first show and on every change of size.

#include <string>
#include <vector>

#include "forms/Color.h"
#include "forms/Control.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Grid.h"
#include "forms/PictureBox.h"
#include "forms/WindowManager.h"

namespace zelkor::forms {

enum WindowStateKind { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum FormBorderStyle { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3 };
enum MousePointerKind { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };

class Form;

// The window's own drawing surface, behind its controls, in twips of its inner area.
class FormSurface : public Surface {
public:
    explicit FormSurface(Form& form) : m_form(form) {}

protected:
    double surfaceWidth() const override;
    double surfaceHeight() const override;
    Color surfaceForeColor() const override;
    Color surfaceBackColor() const override;
    void drawingChanged() override;

private:
    Form& m_form;
};

class Form : public Container, public PropOwner {
public:
    enum class State { Building, Loading, Loaded, Unloaded };

    Form(WindowManager& manager, std::string name);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    ~Form() override;

    // Outer position and size in twips (frame and title bar included); ScaleWidth and
    // ScaleHeight give the inner area where controls are placed.
    Prop<std::string> Caption{this};
    Prop<float> Left{this}, Top{this}, Width{this, 4800}, Height{this, 3600};
    Prop<bool> Visible{this};
    Prop<int> WindowState{this, vbNormal};
    Prop<int> BorderStyle{this, vbSizable};
    Prop<Color> BackColor{this, buttonFace}, ForeColor{this, windowText};
    Prop<bool> Enabled{this, true}, ControlBox{this, true}, MinButton{this, true},
        MaxButton{this, true};
    Prop<std::string> Icon{this};  // an image file, "" for the program's icon
    Prop<int> MousePointer{this, vbDefault};
    Prop<std::string> Tag{this};
    // Lines and boxes drawn on the window itself (Cls, Line ... as on a picture box).
    FormSurface surface{*this};

    float ScaleWidth() const;
    float ScaleHeight() const;
    static constexpr float frameTwips = 60;     // each side of a window frame
    static constexpr float titleTwips = 345;    // the title bar
    static constexpr float menuBarTwips = 300;  // the menu bar, when the window has menus

    void Show();
    void Hide();
    // Runs Form_QueryUnload and Form_Unload (either may cancel), hides and unloads the window;
    // false when cancelled.
    bool Unload();
    void Move(float left, float top);
    void Move(float left, float top, float width, float height);
    void Refresh();
    void SetFocus();

    const std::string& name() const { return m_name; }
    WindowManager& manager() const { return m_manager; }
    State state() const { return m_state; }
    bool loaded() const { return m_state == State::Loading || m_state == State::Loaded; }
    Control* ActiveControl() const { return m_focus; }
    const std::vector<Menu*>& menus() const { return m_menus; }

    // Events, overridden by the window with its fixed handler names.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) {}
    virtual void Form_Unload(int& Cancel) {}

    // Input must act on what the user sees. An event that puts something new on the window to act
    // on (another row of a sequence) asks that the window be shown first: until the host reports
    // that it shows what the event left (without a host: when the event ends), displayPending()
    // is true, and handlers that act on the shown content let a click arriving meanwhile (the
    // second click of a double click) do nothing. Asked outside any event, nothing waits.
    void awaitDisplay();
    bool displayPending() const { return m_displayPending; }
    void displayed() { m_displayPending = false; }

    // What the user does.
    void activate();                         // brings the window to the front
    bool close();                            // the close box
    void resize(float width, float height);  // drags the frame (outer size, twips)
    void moveTo(float left, float top);

    // Host side and internals.
    View* view = nullptr;
    Form& containerForm() override { return *this; }
    void propertyChanged(const void* prop) override;
    void addMenu(Menu* m) { m_menus.push_back(m); }
    void removeMenu(Menu* m);
    void focusTo(Control* c);
    // The property a control's view hears of when the program moves the focus to it.
    const void* focusChange() const { return &m_focus; }
    void forgetControl(Control* c);

private:
    friend class WindowManager;
    WindowManager& m_manager;
    std::string m_name;
    State m_state = State::Building;
    std::vector<Menu*> m_menus;
    Control* m_focus = nullptr;
    Control* m_pendingFocus = nullptr;
    bool m_focusing = false, m_hasPendingFocus = false;
    bool m_showHide = false;  // inside Show/Hide: Visible changes are not requests
    bool m_inResize = false;
    bool m_unloading = false;
    bool m_shownOnce = false;
    bool m_displayPending = false;
};

template <class F, class Arg>
F& WindowManager::formFor(Arg& arg) {
    std::type_index key(typeid(F));
    if (Form* f = find(key)) return static_cast<F&>(*f);
    auto owned = std::make_unique<F>(arg);
    F& ref = *owned;
    adopt(key, std::move(owned));
    return ref;
}

}  // namespace zelkor::forms
