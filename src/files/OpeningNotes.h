#pragma once

// What the opening of a master record has to tell: age errors given at their stated level, data
// files of its rows not as recorded, rows of an older meaning and what was brought of them. A
// record that takes no write says so once, together with everything else the opening found.

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace zelkor::files {

struct OpeningNote {
    std::string text;
    platform::Icon icon = platform::Icon::Information;
};

// Shows the notes (those with a text), each in a box of its own in their order; `together`, all
// in one box with the warning icon: where the record opened takes no write, or its row on screen
// has no file, so that why and what it means for the rest are read together.
void showOpeningNotes(platform::Platform& platform, const std::string& title,
                      const std::vector<OpeningNote>& notes, bool together);

}  // namespace zelkor::files
