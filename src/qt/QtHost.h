#pragma once

// The Qt host: shows every window of the program as a top-level QWidget with its controls placed
// at twips / 15 pixels, and binds them both ways (see Binder.h). It follows the window manager:
// a window appears when the program shows it, goes when it is unloaded, and comes to the front
// when the manager activates it; the desktop's close box, resizing and the user's switching
// between windows go back to the manager. A window never reaches beyond the screen's available
// area: where its controls lie beyond what the window can show, it scrolls to them.

#include <QElapsedTimer>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

#include "forms/Form.h"
#include "qt/Binder.h"

namespace zelkor::qt {

class FormWindow : public QWidget, public forms::View {
public:
    explicit FormWindow(forms::Form& form);
    ~FormWindow() override;
    void changed(const void* prop) override;
    void detach();
    forms::Form* form() const { return m_form; }
    QWidget* client() const { return m_client; }
    // The scrolled view of the inner area, below the menu bar.
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildMenus();
    void orderTabs();
    void sync();
    int menuHeight() const;
    void fitScreen(QSize& outer, QPoint& pos) const;
    void adoptSize();
    forms::Form* m_form;
    QMenuBar* m_menuBar = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_client = nullptr;
    std::vector<Binder*> m_binders;
    bool m_syncing = false;
    // The form's inner size as last shown, and whether the form is taking the window's size.
    QSize m_formInner;
    bool m_adopting = false;
    // The last size the program gave the shown window, the size it had before, and since when
    // the window system has not answered.
    QSize m_asked, m_before;
    QElapsedTimer m_askedAt;
};

class QtHost : public forms::Host {
public:
    explicit QtHost(forms::WindowManager& manager);
    ~QtHost() override;

    void formShown(forms::Form& form) override;
    void formHidden(forms::Form& form) override;
    void formUnloaded(forms::Form& form) override;
    void formActivated(forms::Form& form) override;
    void eventFinished() override;
    void displayRequested(forms::Form& form) override;
    void endProgram() override;
    bool measureText(const forms::Control& c, const std::string& text, float& width,
                     float& height) override;

    // The window of a form while it is shown or hidden-but-loaded, nullptr otherwise.
    FormWindow* windowOf(const forms::Form& form) const;
    // The window in front, as dialogs' parent.
    QWidget* frontWindow() const;
    // The program ends when its last window has gone (default on).
    bool quitWhenNoWindow = true;

private:
    FormWindow* ensureWindow(forms::Form& form);
    forms::WindowManager& m_manager;
    std::map<const forms::Form*, QPointer<FormWindow>> m_windows;
    std::map<const forms::Form*, unsigned> m_displayWaits;  // the latest request per window
    QObject m_context;                   // owns the host's queued calls, which die with it
    std::unique_ptr<QObject> m_dropper;  // ends manual drags where the mouse is released
};

}  // namespace zelkor::qt
