#pragma once

// The common ground of everything that sits on a window and raises events: controls and menu
// items. Each element has the fixed name it is known by, an index when it belongs to a control
// array, and one handler slot per event. The window class fills the slots it handles:
//
//     cmdOK.onClick = [this] { cmdOK_Click(); };
//     lblAver.onClick = [this](int index) { lblAver_Click(index); };   // a control array
//
// The host and tests act as the user through the lower-case methods (click(), mouseDown() ...);
// every event runs inside the window manager's event boundary.

#include <string>

#include "forms/Prop.h"

namespace zelkor::forms {

class Form;
class WindowManager;
class Control;

// Mouse buttons and shift bits of mouse and key events.
enum MouseButton { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftBits { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The handler slots of one element (I = no index) or of a control array (I = int, the index).
// Mouse events receive (button, shift, x, y); key events receive the key by reference so that a
// handler can change or cancel it (KeyPress with 0 swallows the key).
template <class... I>
struct EventSet {
    Handler<I...> onClick, onDblClick, onChange, onScroll, onGotFocus, onLostFocus;
    Handler<I..., int, int, float, float> onMouseDown, onMouseUp, onMouseMove;
    Handler<I..., int&> onKeyPress;
    Handler<I..., int&, int> onKeyDown, onKeyUp;
    // A dragged control was dropped here: (source, x, y).
    Handler<I..., Control&, float, float> onDragDrop;
};
using ElementEvents = EventSet<>;
using ArrayEvents = EventSet<int>;

// What the host attaches to an element or a window to hear of changes.
class View {
public:
    virtual ~View() = default;
    // A property changed (its address), or nullptr when anything may have changed.
    virtual void changed(const void* prop) = 0;
};

class Element : public PropOwner, public ElementEvents {
public:
    Element(Form& form, std::string name);
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    virtual ~Element();

    const std::string& name() const { return m_name; }
    Form& form() const { return m_form; }
    // The index within its control array, -1 when the element stands alone.
    int Index = -1;
    Prop<std::string> Tag{this};

    // Host side.
    View* view = nullptr;
    void attachArray(ArrayEvents* array, int index);
    ArrayEvents* array() const { return m_array; }

    void propertyChanged(const void* prop) override;

protected:
    // Runs the element's handler for an event (or its array's, with the index), inside the event
    // boundary; does nothing while the window is still being built.
    template <class... A>
    void fire(Handler<A...> ElementEvents::*own, Handler<int, A...> ArrayEvents::*arr,
              std::type_identity_t<A>... args);
    bool eventsOn() const;
    void runEvent(const std::function<void()>& body);

private:
    Form& m_form;
    std::string m_name;
    ArrayEvents* m_array = nullptr;
};

template <class... A>
void Element::fire(Handler<A...> ElementEvents::*own, Handler<int, A...> ArrayEvents::*arr,
                   std::type_identity_t<A>... args) {
    if (!eventsOn()) return;
    if (m_array) {
        if (const auto& h = m_array->*arr) {
            auto handler = h;  // the handler may replace itself while it runs
            int index = Index;
            runEvent([&] { handler(index, args...); });
        }
    } else if (const auto& h = this->*own) {
        auto handler = h;
        runEvent([&] { handler(args...); });
    }
}

}  // namespace zelkor::forms
