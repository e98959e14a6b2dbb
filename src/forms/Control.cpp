/*
 * Implements the behaviour shared by controls in a Container on a form: construction registers the
 * control with its parent, destruction removes it from form and parent. Input methods drop input
 * while the control is disabled, otherwise raise events through fire with both the element and
 * array handler slots. Drag and drop carry the source control through the window manager.
 */
#include "forms/Control.h"

#include <algorithm>

#include "forms/Form.h"

namespace zelkor::forms {

Container::~Container() {
    // Controls that outlive their container are told it is gone, so their destructor skips
    // removeControl on a dead parent.
    for (Control* c : m_controls) c->m_parent = nullptr;
}

void Container::removeControl(Control* c) {
    m_controls.erase(std::remove(m_controls.begin(), m_controls.end(), c), m_controls.end());
}

Control::Control(Container& parent, std::string name)
    : Element(parent.containerForm(), std::move(name)), m_parent(&parent) {
    m_parent->addControl(this);
}

Control::~Control() {
    form().forgetControl(this);
    if (m_parent) m_parent->removeControl(this);
}

void Control::Move(float left, float top) {
    Left = left;
    Top = top;
}

void Control::Move(float left, float top, float width, float height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

// Focus goes only to a control that can take it; elsewhere the request is ignored.
void Control::SetFocus() {
    if (!Visible || !Enabled) return;
    form().focusTo(this);
}

void Control::Refresh() {
    propertyChanged(nullptr);
}

void Control::Drag(int action) {
    WindowManager& wm = form().manager();
    if (action == vbBeginDrag)
        wm.setDragSource(this);
    else if (wm.dragSource() == this)
        wm.setDragSource(nullptr);
}

void Control::dropHere(float x, float y) {
    WindowManager& wm = form().manager();
    Control* source = wm.dragSource();
    if (!source) return;
    wm.setDragSource(nullptr);
    // The source is cleared before the event fires, so a drag a handler starts is not cleared
    // afterwards; coordinates pass through eventX and eventY first.
    fire(&ElementEvents::onDragDrop, &ArrayEvents::onDragDrop, *source, eventX(x), eventY(y));
}

bool Control::hasFocus() const {
    return form().ActiveControl() == this;
}

void Control::click() {
    if (!Enabled) return;
    runEvent([&] { fire(&ElementEvents::onClick, &ArrayEvents::onClick); });
}

void Control::dblClick() {
    if (!Enabled) return;
    runEvent([&] { fire(&ElementEvents::onDblClick, &ArrayEvents::onDblClick); });
}

void Control::mouseDown(int button, int shift, float x, float y) {
    if (!Enabled) return;
    fire(&ElementEvents::onMouseDown, &ArrayEvents::onMouseDown, button, shift, eventX(x),
         eventY(y));
}

void Control::mouseUp(int button, int shift, float x, float y) {
    if (!Enabled) return;
    fire(&ElementEvents::onMouseUp, &ArrayEvents::onMouseUp, button, shift, eventX(x), eventY(y));
}

void Control::mouseMove(int button, int shift, float x, float y) {
    if (!Enabled) return;
    fire(&ElementEvents::onMouseMove, &ArrayEvents::onMouseMove, button, shift, eventX(x),
         eventY(y));
}

void Control::keyDown(int keyCode, int shift) {
    if (!Enabled) return;
    fire(&ElementEvents::onKeyDown, &ArrayEvents::onKeyDown, keyCode, shift);
}

void Control::keyUp(int keyCode, int shift) {
    if (!Enabled) return;
    fire(&ElementEvents::onKeyUp, &ArrayEvents::onKeyUp, keyCode, shift);
}

void Control::keyPress(int ascii, int shift) {
    if (!Enabled) return;
    // One outer event, so that the control outlives the whole key even if a handler unloads
    // its window.
    form().manager().dispatch([&] {
        int code = ascii;
        // KeyDown and KeyUp get the upper-case letter's code: typing 'a' (97) sends 65.
        if (ascii >= 'a' && ascii <= 'z') code = ascii - 'a' + 'A';
        keyDown(code, shift);
        int key = ascii;
        fire(&ElementEvents::onKeyPress, &ArrayEvents::onKeyPress, key);
        // A handler may set key to 0 to swallow it, and typed runs only while the form is still
        // loaded.
        if (key != 0 && form().loaded()) typed(key);
        keyUp(code, shift);
    });
}

// Raises only KeyPress and returns the key as handlers left it, 0 when disabled or swallowed; no
// KeyDown, KeyUp or typing.
int Control::pressKey(int ascii) {
    if (!Enabled) return 0;
    int key = ascii;
    fire(&ElementEvents::onKeyPress, &ArrayEvents::onKeyPress, key);
    return key;
}

bool Control::takesOwnKeys() const {
    // A control in an array answers by the array's handlers; its own are then not consulted.
    if (const ArrayEvents* a = array()) return a->onKeyPress || a->onKeyDown || a->onKeyUp;
    return onKeyPress || onKeyDown || onKeyUp;
}

void Control::focus() {
    if (!Visible || !Enabled) return;
    form().focusTo(this);
}

void Control::loseFocus() {
    fire(&ElementEvents::onLostFocus, &ArrayEvents::onLostFocus);
}

void Control::gainFocus() {
    fire(&ElementEvents::onGotFocus, &ArrayEvents::onGotFocus);
}

}  // namespace zelkor::forms
