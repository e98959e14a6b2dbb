/*
 * Implements Element's plumbing: joining an array sets Index, property changes go to the attached
 * view, and events run only while the window is loaded, through the manager's dispatch.
 */
#include "forms/Element.h"

#include "forms/Form.h"

namespace zelkor::forms {

Element::Element(Form& form, std::string name) : m_form(form), m_name(std::move(name)) {}

Element::~Element() = default;

void Element::attachArray(ArrayEvents* array, int index) {
    m_array = array;
    Index = index;
}

void Element::propertyChanged(const void* prop) {
    if (view) view->changed(prop);
}

bool Element::eventsOn() const {
    return m_form.loaded();
}

void Element::runEvent(const std::function<void()>& body) {
    m_form.manager().dispatch(body);
}

}  // namespace zelkor::forms
