/*
 * Owns the loaded forms, in load order, and moves each unloaded form to m_unloaded until the
 * outermost event ends. m_zorder holds the visible forms from back to front, and m_active holds
 * the form that last got Form_Activate. Every handler and state change runs inside dispatch(),
 * which counts the depth. When the depth returns to 0, eventEnded() destroys the unloaded forms,
 * passes on pending display requests and tells the host. Activations do not nest: a request made
 * while one runs is stored in m_pending and run after it.
 */
#include "forms/WindowManager.h"

#include <algorithm>
#include <utility>

#include "forms/Form.h"
#include "runtime/RunTimeError.h"

namespace zelkor::forms {

WindowManager::WindowManager(platform::Platform& platform) : m_platform(platform) {}

WindowManager::~WindowManager() {
    // Pointers into the forms are dropped before any form is destroyed, so none is left pointing
    // at a destroyed form during the teardown.
    m_host = nullptr;
    m_zorder.clear();
    m_active = nullptr;
    // Windows go in the reverse order of their loading.
    while (!m_forms.empty()) m_forms.pop_back();
    m_unloaded.clear();
}

Form* WindowManager::find(std::type_index key) const {
    for (const auto& [k, f] : m_forms)
        if (k == key) return f.get();
    return nullptr;
}

void WindowManager::adopt(std::type_index key, std::unique_ptr<Form> form) {
    // The reference is taken before the move empties the unique_ptr. Loading after the entry is in
    // m_forms lets Form_Load find its own form.
    Form& f = *form;
    m_forms.emplace_back(key, std::move(form));
    load(f);
}

std::vector<Form*> WindowManager::loadedForms() const {
    std::vector<Form*> out;
    for (const auto& [k, f] : m_forms) out.push_back(f.get());
    return out;
}

void WindowManager::load(Form& form) {
    // Only a form still Building loads, so a use of the form inside its own Form_Load does not
    // load it twice. Loaded is set only if Form_Load did not change the state, for example by
    // unloading the form.
    if (form.m_state != Form::State::Building) return;
    form.m_state = Form::State::Loading;
    dispatch([&] { form.Form_Load(); });
    if (form.m_state == Form::State::Loading) form.m_state = Form::State::Loaded;
}

void WindowManager::show(Form& form) {
    if (form.m_state == Form::State::Unloaded) return;
    dispatch([&] {
        load(form);
        if (form.m_state == Form::State::Unloaded) return;
        if (!form.Visible) {
            // m_showHide is true only while the manager itself assigns Visible.
            form.m_showHide = true;
            form.Visible = true;
            form.m_showHide = false;
            m_zorder.push_back(&form);
            if (m_host) m_host->formShown(form);
            // Form_Resize runs on the first show only, with m_inResize set around it.
            if (!form.m_shownOnce) {
                form.m_shownOnce = true;
                form.m_inResize = true;
                dispatch([&] { form.Form_Resize(); });
                form.m_inResize = false;
            }
        }
        // Form_Load or Form_Resize may have unloaded or hidden the form, so both are checked again
        // before activating it.
        if (form.m_state != Form::State::Unloaded && form.Visible) activate(form);
    });
}

void WindowManager::removeFromZOrder(Form& form) {
    m_zorder.erase(std::remove(m_zorder.begin(), m_zorder.end(), &form), m_zorder.end());
}

void WindowManager::hide(Form& form) {
    if (!form.Visible) return;
    dispatch([&] {
        form.m_showHide = true;
        form.Visible = false;
        form.m_showHide = false;
        removeFromZOrder(form);
        if (m_host) m_host->formHidden(form);
        if (m_active == &form) {
            // The form now at the back of the list is the one that was in front before, and it is
            // activated.
            m_active = nullptr;
            // The window that was in front before it comes back to the front.
            if (!m_zorder.empty()) activate(*m_zorder.back());
        }
    });
}

void WindowManager::activate(Form& form) {
    requestActivation(form, true);
}

void WindowManager::activatedByDesktop(Form& form) {
    // While the program brings a window to the front, what the desktop reports is the echo of it
    // (or the focus it had before): taking it up would hand the front back and forth for ever.
    if (m_activating) return;
    requestActivation(form, false);
}

void WindowManager::requestActivation(Form& form, bool raise) {
    // A window shown by an activation handler comes to the front after that handler has ended,
    // never inside it; the last such request wins.
    if (m_activating) {
        m_pending = &form;
        m_pendingRaise = raise;
        return;
    }
    m_activating = true;
    // Example: A's Form_Activate shows B and then C. Each request overwrites m_pending, so after
    // A's handler ends only C is activated, while B stays in the z-order.
    dispatch([&] {
        Form* next = &form;
        bool raiseNext = raise;
        while (next) {
            runActivation(*next, raiseNext);
            next = std::exchange(m_pending, nullptr);
            raiseNext = m_pendingRaise;
        }
    });
    m_activating = false;
}

void WindowManager::runActivation(Form& form, bool raise) {
    // A form that was hidden or unloaded while it waited as m_pending is skipped.
    if (!form.Visible || form.m_state == Form::State::Unloaded) return;
    removeFromZOrder(form);
    m_zorder.push_back(&form);
    if (raise && m_host) m_host->formActivated(form);
    // Raising and reordering still happen for the form already in front, but its handlers do not
    // run again.
    if (m_active == &form) return;
    Form* previous = m_active;
    m_active = &form;
    if (previous) dispatch([&] { previous->Form_Deactivate(); });
    // If Form_Deactivate unloaded or hid this form, m_active was cleared and Form_Activate is
    // skipped.
    if (m_active == &form) dispatch([&] { form.Form_Activate(); });
}

bool WindowManager::unload(Form& form, int mode) {
    if (form.m_state == Form::State::Unloaded) return true;
    // A call made from the form's own QueryUnload or Unload handler returns false and does
    // nothing.
    if (form.m_unloading) return false;
    bool done = false;
    dispatch([&] {
        form.m_unloading = true;
        int cancel = 0;
        if (form.loaded()) {
            dispatch([&] { form.Form_QueryUnload(cancel, mode); });
            // Form_Unload runs only when QueryUnload left cancel at 0. Any nonzero cancel keeps
            // the form loaded and visible.
            if (cancel == 0) dispatch([&] { form.Form_Unload(cancel); });
        }
        form.m_unloading = false;
        if (cancel != 0) return;

        bool wasActive = m_active == &form;
        form.m_showHide = true;
        form.Visible = false;
        form.m_showHide = false;
        removeFromZOrder(form);
        form.m_state = Form::State::Unloaded;
        if (wasActive) m_active = nullptr;
        if (m_pending == &form) m_pending = nullptr;
        if (m_host) m_host->formUnloaded(form);
        // The object stays alive until the outermost event ends; the next use builds a new one.
        for (auto it = m_forms.begin(); it != m_forms.end(); ++it) {
            if (it->second.get() == &form) {
                // The form is moved, not destroyed, because handler frames further up may still
                // use it. collect() destroys it later.
                m_unloaded.push_back(std::move(it->second));
                m_forms.erase(it);
                break;
            }
        }
        done = true;
        if (wasActive && !m_zorder.empty()) activate(*m_zorder.back());
    });
    return done;
}

void WindowManager::unloadAll() {
    // Forms unload from the last one loaded back to the first. A successful unload removes the
    // back entry, so each pass of the loop works on a new form.
    while (!m_forms.empty()) {
        Form& f = *m_forms.back().second;
        if (!unload(f, vbAppWindows)) {
            // A window that refuses to close when the program ends is dropped anyway.
            f.m_state = Form::State::Unloaded;
            removeFromZOrder(f);
            if (m_active == &f) m_active = nullptr;
            if (m_pending == &f) m_pending = nullptr;
            if (m_host) m_host->formUnloaded(f);
            m_unloaded.push_back(std::move(m_forms.back().second));
            m_forms.pop_back();
        }
    }
    collect();
}

void WindowManager::End() {
    m_ended = true;
    m_zorder.clear();
    m_active = nullptr;
    m_pending = nullptr;
    for (auto& [key, f] : m_forms) {
        f->m_state = Form::State::Unloaded;
        // setQuietly changes Visible without notifying the form, and no unload handler runs.
        f->Visible.setQuietly(false);
        if (m_host) m_host->formUnloaded(*f);
        m_unloaded.push_back(std::move(f));
    }
    m_forms.clear();
    // Inside an event the forms are destroyed when the outermost event ends, not here, because a
    // handler may still be running.
    if (m_depth == 0) collect();
    if (m_host) m_host->endProgram();
}

void WindowManager::collect() {
    m_unloaded.clear();
}

void Host::displayRequested(Form& form) {
    form.displayed();
}

void WindowManager::eventEnded() {
    // Nested events only decrement the depth. The outermost one destroys the unloaded forms and
    // then handles display requests for the forms still loaded.
    if (--m_depth > 0) return;
    collect();
    for (const auto& entry : m_forms) {
        Form& form = *entry.second;
        if (!form.displayPending()) continue;
        if (m_host)
            m_host->displayRequested(form);
        else
            form.displayed();
    }
    if (m_host) m_host->eventFinished();
}

void WindowManager::reportError(const std::exception* error) {
    std::string text;
    if (auto* rt = dynamic_cast<const RunTimeError*>(error)) {
        // Example: code 13 gives "Run-time error '13':\r\r" followed by the message.
        text = "Run-time error '" + std::to_string(static_cast<int>(rt->code())) + "':\r\r" +
               rt->what();
    } else if (error) {
        text = std::string("Unexpected error:\r\r") + error->what();
    } else {
        text = "Unexpected error.";
    }
    try {
        // reportError is called from dispatch's catch blocks, so letting an exception out here
        // would carry it out of dispatch.
        m_platform.msgBox(text, errorTitle, platform::Icon::Critical);
    } catch (...) {
        // Nothing more can be done when even the message fails.
    }
}

}  // namespace zelkor::forms
