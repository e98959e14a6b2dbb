#include "forms/PictureBox.h"

namespace zelkor::forms {

PictureBox::PictureBox(Container& parent, std::string name) : Control(parent, std::move(name)) {
    clearTo(BackColor);
}

void PictureBox::propertyChanged(const void* prop) {
    // A new back colour clears the drawing, as the toolkit does.
    if (prop == &BackColor) clearTo(BackColor);
    Control::propertyChanged(prop);
}

void PictureBox::drawingChanged() {
    Control::propertyChanged(static_cast<const Surface*>(this));
}

}  // namespace zelkor::forms
