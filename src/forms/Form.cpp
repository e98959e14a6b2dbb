#include "forms/Form.h"

#include <algorithm>

namespace zelkor::forms {

Form::Form(WindowManager& manager, std::string name)
    : m_manager(manager), m_name(std::move(name)) {}

Form::~Form() {
    m_focus = nullptr;
    // The controls are members and go before this; nothing may call back into them now.
}

float Form::ScaleWidth() const {
    float frame = BorderStyle == vbBSNone ? 0 : 2 * frameTwips;
    return std::max(0.0f, Width - frame);
}

float Form::ScaleHeight() const {
    float frame = BorderStyle == vbBSNone ? 0 : titleTwips + 2 * frameTwips;
    bool menuBar =
        std::any_of(m_menus.begin(), m_menus.end(), [](Menu* m) { return m->Visible(); });
    return std::max(0.0f, Height - frame - (menuBar ? menuBarTwips : 0));
}

void Form::Show() {
    m_manager.show(*this);
}

void Form::Hide() {
    m_manager.hide(*this);
}

bool Form::Unload() {
    return m_manager.unload(*this, vbFormCode);
}

void Form::Move(float left, float top) {
    Left = left;
    Top = top;
}

void Form::Move(float left, float top, float width, float height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
}

void Form::Refresh() {
    if (view) view->changed(nullptr);
}

void Form::SetFocus() {
    if (Visible) m_manager.activate(*this);
}

void Form::awaitDisplay() {
    if (m_manager.eventDepth() > 0) m_displayPending = true;
}

void Form::activate() {
    m_manager.activatedByDesktop(*this);
}

bool Form::close() {
    return m_manager.unload(*this, vbFormControlMenu);
}

void Form::resize(float width, float height) {
    m_manager.dispatch([&] {
        Width = width;
        Height = height;
    });
}

void Form::moveTo(float left, float top) {
    Left = left;
    Top = top;
}

void Form::propertyChanged(const void* prop) {
    if (view) view->changed(prop);
    if (prop == &Visible && !m_showHide) {
        // Visible set from code means Show or Hide.
        bool now = Visible;
        Visible.setQuietly(!now);
        if (now)
            Show();
        else
            Hide();
        return;
    }
    if ((prop == &Width || prop == &Height || prop == &WindowState) && loaded() && Visible &&
        !m_inResize) {
        m_inResize = true;
        m_manager.dispatch([&] { Form_Resize(); });
        m_inResize = false;
    }
}

void Form::removeMenu(Menu* m) {
    m_menus.erase(std::remove(m_menus.begin(), m_menus.end(), m), m_menus.end());
}

void Form::focusTo(Control* c) {
    // A handler that moves the focus while it is moving (LostFocus taking it back) is served
    // once the first move has completed with its GotFocus.
    if (m_focusing) {
        m_pendingFocus = c;
        m_hasPendingFocus = true;
        return;
    }
    if (m_focus == c) {
        // Still the focus here, it may have left the control on screen (the control was hidden,
        // or the user clicked where nothing takes the focus): the screen follows again.
        if (c && c->view) c->view->changed(&m_focus);
        return;
    }
    m_manager.dispatch([&] {
        m_focusing = true;
        Control* previous = m_focus;
        m_focus = c;
        if (previous) previous->loseFocus();
        if (c && loaded()) c->gainFocus();
        if (c && c->view) c->view->changed(&m_focus);
        m_focusing = false;
        if (m_hasPendingFocus) {
            m_hasPendingFocus = false;
            focusTo(m_pendingFocus);
        }
    });
}

void Form::forgetControl(Control* c) {
    if (m_manager.dragSource() == c) m_manager.setDragSource(nullptr);
    if (m_focus == c) m_focus = nullptr;
    if (m_pendingFocus == c) m_hasPendingFocus = false;
}

double FormSurface::surfaceWidth() const {
    return m_form.ScaleWidth();
}

double FormSurface::surfaceHeight() const {
    return m_form.ScaleHeight();
}

Color FormSurface::surfaceForeColor() const {
    return m_form.ForeColor;
}

Color FormSurface::surfaceBackColor() const {
    return m_form.BackColor;
}

void FormSurface::drawingChanged() {
    m_form.propertyChanged(static_cast<const Surface*>(this));
}

}  // namespace zelkor::forms
