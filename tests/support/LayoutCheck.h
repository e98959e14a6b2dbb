#pragma once

// Design checks of a window: pairs of visible controls of one container that overlap. Windows
// are laid out in absolute twips, so a control placed over another hides it without any warning
// from the toolkit.

#include <string>
#include <vector>

#include "forms/Form.h"

namespace zelkor::test {

// "a / b" for every pair of visible controls of one container (the window, a frame, a picture
// box) whose rectangles share an area; edges that only touch do not count. A borderless picture
// box that only groups controls counts by the extent of what it shows. Containers that are hidden
// are not looked into. Controls named in `covering` are meant to lie over others (a grid over
// the labels it replaces) and are left out.
std::vector<std::string> overlappingControls(forms::Form& form,
                                             const std::vector<std::string>& covering = {});

// The visible controls of the window whose container chain is visible too.
std::vector<forms::Control*> shownControls(forms::Form& form);

}  // namespace zelkor::test
