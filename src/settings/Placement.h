#pragma once

// Placing the controls of the settings windows: position, size and caption in one call. Labels
// are made transparent, so that they take the colour of the frame, strip or field they stand on.

#include <string>
#include <type_traits>

#include "forms/Controls.h"

namespace zelkor::settings {

template <class C>
C& put(C& c, const std::string& caption, float left, float top, float width, float height) {
    c.Caption = caption;
    c.Move(left, top, width, height);
    if constexpr (std::is_base_of_v<forms::Label, C>) c.BackStyle = 0;
    return c;
}

}  // namespace zelkor::settings
