#pragma once

// The widgets that show controls. Each binds one control both ways: it hears of the control's
// property changes (forms::View) and turns what the user does into the control's user actions
// (click(), mouseDown() ...), which run the window's handlers inside the event boundary.

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "forms/Control.h"
#include "forms/Form.h"
#include "qt/Convert.h"

namespace zelkor::qt {

class Binder : public forms::View {
public:
    // The window is going away: stop talking to the control.
    virtual void detach() = 0;
    // The control shown, nullptr for a menu item or after detach().
    virtual forms::Control* boundControl() const { return nullptr; }
};

// Key codes of the keys that have no character, as KeyDown and KeyUp receive them.
int vbKeyCode(const QKeyEvent* e);
// The character of a key press as KeyPress receives it, 0 for none.
int vbAscii(const QKeyEvent* e);

// Applies position, size, visibility, enabled state, tool tip, font and colours.
void syncCommon(QWidget* w, const forms::Control& c, bool paintBack, QPalette::ColorRole back,
                QPalette::ColorRole fore);

template <class W, class C>
class Bound : public W, public Binder {
public:
    Bound(C& c, QWidget* parent) : W(parent), ctl(&c) {
        c.view = this;
        this->setObjectName(qstr(c.name()));
    }
    ~Bound() override { detach(); }
    void detach() override {
        if (ctl) ctl->view = nullptr;
        ctl = nullptr;
    }
    void changed(const void* prop) override {
        if (!ctl) return;
        sync(prop);
        if (!prop) this->repaint();  // Refresh: shown now, even inside a long handler
        if (prop == ctl->form().focusChange() && ctl->hasFocus() && !this->hasFocus())
            this->setFocus(Qt::OtherFocusReason);
    }
    virtual void sync(const void* prop) = 0;
    C* control() const { return ctl; }
    forms::Control* boundControl() const override { return ctl; }

protected:
    float tx(const QMouseEvent* e) const { return twips(e->position().x()); }
    float ty(const QMouseEvent* e) const { return twips(e->position().y()); }

    void mousePressEvent(QMouseEvent* e) override {
        QPointer<QWidget> self(this);
        if (ctl) ctl->mouseDown(vbButton(e->button()), vbShift(e->modifiers()), tx(e), ty(e));
        if (self) W::mousePressEvent(e);
    }
    // Widgets with a click signal of their own (buttons) have it run Click inside the base
    // class's release; the others click here. MouseUp follows.
    void mouseReleaseEvent(QMouseEvent* e) override {
        QPointer<QWidget> self(this);
        W::mouseReleaseEvent(e);
        if (!self || !ctl) return;
        ctl->mouseUp(vbButton(e->button()), vbShift(e->modifiers()), tx(e), ty(e));
        if (self && ctl && clicksOnRelease() && this->rect().contains(e->position().toPoint()))
            ctl->click();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        QPointer<QWidget> self(this);
        W::mouseDoubleClickEvent(e);
        if (self && ctl) ctl->dblClick();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QPointer<QWidget> self(this);
        if (ctl) ctl->mouseMove(vbButtons(e->buttons()), vbShift(e->modifiers()), tx(e), ty(e));
        if (self) W::mouseMoveEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override {
        if (ctl) ctl->focus();
        W::focusInEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        QPointer<QWidget> self(this);
        if (!ctl) return W::keyPressEvent(e);
        ctl->keyDown(vbKeyCode(e), vbShift(e->modifiers()));
        if (!self || !ctl) return;
        int ascii = vbAscii(e);
        int key = ascii ? ctl->pressKey(ascii) : -1;
        if (!self || !ctl) return;
        if (key == 0) return;  // a handler swallowed it
        if (key == ascii || key < 0) {
            W::keyPressEvent(e);
        } else {
            QString t(QChar(static_cast<char16_t>(key)));
            QKeyEvent changed(e->type(), 0, e->modifiers(), t);
            W::keyPressEvent(&changed);
        }
        // An Enter the window's handlers take on this control (a grid cell committed, a value
        // confirmed) is not also a press of the window's default button.
        if (self && ctl && ascii == 13 && ctl->takesOwnKeys()) e->accept();
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (ctl && !e->isAutoRepeat()) ctl->keyUp(vbKeyCode(e), vbShift(e->modifiers()));
        W::keyReleaseEvent(e);
    }
    virtual bool clicksOnRelease() const { return true; }

    C* ctl;
};

}  // namespace zelkor::qt
