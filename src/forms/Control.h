#pragma once

// Controls and the containers that hold them. Positions and sizes are in twips (1/1440 inch;
// the host shows 15 twips per pixel) relative to the container's inner area.

#include <string>
#include <vector>

#include "forms/Color.h"
#include "forms/Element.h"

namespace zelkor::forms {

class Control;

enum DragAction { vbCancel = 0, vbBeginDrag = 1, vbEndDrag = 2 };

// A window, a frame, a picture box or a page of a tab strip: places controls in its inner area.
// Option buttons of one container exclude each other.
class Container {
public:
    // A container may go before its controls (a control array declared ahead of the frame or
    // picture box its elements sit in dies after it): it lets go of them, so that they do not
    // reach back into it when they go.
    virtual ~Container();
    virtual Form& containerForm() = 0;
    // The control that is this container (a frame, a picture box), nullptr for a window.
    virtual Control* asControl() { return nullptr; }
    // Controls in the order they were created.
    const std::vector<Control*>& controls() const { return m_controls; }

    void addControl(Control* c) { m_controls.push_back(c); }
    void removeControl(Control* c);

private:
    std::vector<Control*> m_controls;
};

class Control : public Element {
public:
    Control(Container& parent, std::string name);
    ~Control() override;

    // The container the control sits in; not to be asked once that container has gone.
    Container& parent() const { return *m_parent; }

    Prop<float> Left{this}, Top{this}, Width{this}, Height{this};
    Prop<bool> Visible{this, true}, Enabled{this, true};
    Prop<std::string> ToolTipText{this};
    Prop<Color> ForeColor{this, windowText}, BackColor{this, buttonFace};
    Prop<bool> FontBold{this}, FontItalic{this};
    Prop<float> FontSize{this, 8.25f};
    Prop<std::string> FontName{this, "MS Sans Serif"};
    Prop<int> TabIndex{this};
    Prop<bool> TabStop{this, true};
    // 0 default, 1 arrow, 2 cross, 3 I-beam, 11 hourglass.
    Prop<int> MousePointer{this, 0};

    void Move(float left, float top);
    void Move(float left, float top, float width, float height);
    // Gives this control the keyboard focus (GotFocus here, LostFocus on the previous one).
    void SetFocus();
    void Refresh();
    // Manual dragging: vbBeginDrag makes this control the one being dragged until it is dropped
    // on a control (whose DragDrop runs) or vbCancel ends it.
    void Drag(int action = 1);
    bool hasFocus() const;

    // What the user does. Coordinates are in twips from the control's top left corner.
    virtual void click();
    void dblClick();
    virtual void mouseDown(int button, int shift, float x, float y);
    virtual void mouseUp(int button, int shift, float x, float y);
    virtual void mouseMove(int button, int shift, float x, float y);
    // A key with a character (13 for Enter): KeyDown, KeyPress, then the control's own use of
    // the character when no handler cancelled it, then KeyUp.
    void keyPress(int ascii, int shift = 0);
    void keyDown(int keyCode, int shift = 0);
    void keyUp(int keyCode, int shift = 0);
    // The user moved the focus here (from the mouse or the Tab key).
    void focus();
    // The user drops the control being dragged here (x, y in twips from this control's corner).
    void dropHere(float x, float y);
    // For the host, which lets its own editor insert the character: runs KeyPress only and
    // returns the key as the handlers left it (0: swallowed).
    int pressKey(int ascii);
    // Whether the window handles keys typed into this control itself (KeyDown, KeyPress or
    // KeyUp): such a control keeps its Enter, which elsewhere presses the default button.
    bool takesOwnKeys() const;

    // Internal: the focus moved away; run LostFocus.
    void loseFocus();
    void gainFocus();

protected:
    // Mouse coordinates as the control's handlers receive them (a picture box applies its scale).
    virtual float eventX(float twipsX) const { return twipsX; }
    virtual float eventY(float twipsY) const { return twipsY; }
    // The control's own use of a typed character (a text box inserts it).
    virtual void typed(int ascii) {}

private:
    friend class Container;
    Container* m_parent;  // nullptr once the container has gone before the control
};

}  // namespace zelkor::forms
