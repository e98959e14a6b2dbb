#pragma once

// The window manager: owns the loaded windows, loads a window on first use, keeps the order in
// which windows came to the front, runs Form_Activate when the program shows a window or the user
// returns to it, unloads windows (the object lives on until the event that unloaded it has
// finished, so no window is destroyed while one of its handlers runs), and is the event boundary:
// every event runs inside dispatch(), which catches whatever a handler let escape and shows a
// message instead of ending the program.

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Platform.h"

namespace zelkor::forms {

class Form;
class Control;

// What shows the windows on a desktop (the Qt host). Tests run without one.
class Host {
public:
    virtual ~Host() = default;
    virtual void formShown(Form& form) = 0;  // create the window if needed and show it
    virtual void formHidden(Form& form) = 0;
    virtual void formUnloaded(Form& form) = 0;   // drop the window; the Form goes away later
    virtual void formActivated(Form& form) = 0;  // bring it to the front
    virtual void eventFinished() = 0;            // an outermost event has ended
    // An event that ended changed what `form` shows in a way the user must see before acting:
    // form.displayed() once the window shows it. This default takes it as shown at once.
    virtual void displayRequested(Form& form);
    virtual void endProgram() {}  // the program ends (End)
    // The twips that `text` takes in the font of `c`, without wrapping (width of the longest
    // line, height of all lines). False leaves it to the forms layer's estimate.
    virtual bool measureText(const Control& c, const std::string& text, float& width,
                             float& height) {
        return false;
    }
};

// How a window is unloaded, as Form_QueryUnload receives it.
enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2 };

class WindowManager {
public:
    explicit WindowManager(platform::Platform& platform);
    virtual ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // The window of type F, created as F(arg) and loaded (Form_Load) on first use and again on
    // the first use after it was unloaded.
    template <class F, class Arg>
    F& formFor(Arg& arg);
    // The window of type F when it is loaded, otherwise nullptr (nothing is created).
    template <class F>
    F* loadedForm() const {
        return static_cast<F*>(find(std::type_index(typeid(F))));
    }

    // Runs one event: catches any exception the handler lets escape and shows it as a message.
    template <class Fn>
    void dispatch(Fn&& handler);
    int eventDepth() const { return m_depth; }

    void setHost(Host* host) { m_host = host; }
    Host* host() const { return m_host; }
    // The window in front (the one that received Form_Activate last), or nullptr.
    Form* activeForm() const { return m_active; }
    // Loaded windows in the order they were loaded.
    std::vector<Form*> loadedForms() const;
    // Visible windows from back to front.
    const std::vector<Form*>& visibleForms() const { return m_zorder; }
    // Unloads every window, running their unload events (the program is closing).
    void unloadAll();
    // Ends the program at once: every window goes without its unload events, and the host stops.
    void End();
    bool ended() const { return m_ended; }

    // The control being dragged (Drag vbBeginDrag), until it is dropped or the drag cancelled.
    Control* dragSource() const { return m_dragSource; }
    void setDragSource(Control* c) { m_dragSource = c; }

    // The title of the message that reports an error no handler caught.
    std::string errorTitle = "Zelkor";

    // Used by Form.
    void load(Form& form);
    void show(Form& form);
    void hide(Form& form);
    bool unload(Form& form, int mode);
    // The program brings `form` to the front (showing it, or returning to it after another
    // window went): the desktop is asked to raise it and Form_Activate runs when it was not the
    // window in front. Requested while an activation runs, it follows that one.
    void activate(Form& form);
    // The desktop reports that the user brought `form` to the front: the same, without asking
    // the desktop again. Reports that arrive while the program activates a window are ignored.
    void activatedByDesktop(Form& form);
    void reportError(const std::exception* error);
    // Destroys the windows unloaded since the last call (done after every outermost event).
    void collect();

private:
    Form* find(std::type_index key) const;
    void adopt(std::type_index key, std::unique_ptr<Form> form);
    void removeFromZOrder(Form& form);
    void eventEnded();
    void requestActivation(Form& form, bool raise);
    void runActivation(Form& form, bool raise);

    platform::Platform& m_platform;
    Host* m_host = nullptr;
    std::vector<std::pair<std::type_index, std::unique_ptr<Form>>> m_forms;
    std::vector<std::unique_ptr<Form>> m_unloaded;
    std::vector<Form*> m_zorder;
    Form* m_active = nullptr;
    bool m_activating = false;
    Form* m_pending = nullptr;  // shown while an activation ran; activated after it
    bool m_pendingRaise = false;
    Control* m_dragSource = nullptr;
    int m_depth = 0;
    bool m_ended = false;
};

template <class Fn>
void WindowManager::dispatch(Fn&& handler) {
    ++m_depth;
    try {
        handler();
    } catch (const std::exception& e) {
        reportError(&e);
    } catch (...) {
        reportError(nullptr);
    }
    eventEnded();
}

}  // namespace zelkor::forms
