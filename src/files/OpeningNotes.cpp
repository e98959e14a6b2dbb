/*
 * Shows the opening notes either one box per note or joined into one warning box, skipping notes
 * with no text, so that an empty list shows nothing.
 */
#include "files/OpeningNotes.h"

namespace zelkor::files {

void showOpeningNotes(platform::Platform& platform, const std::string& title,
                      const std::vector<OpeningNote>& notes, bool together) {
    if (!together) {
        for (const OpeningNote& note : notes)
            if (!note.text.empty()) platform.msgBox(note.text, title, note.icon);
        return;
    }
    std::string all;
    for (const OpeningNote& note : notes) {
        if (note.text.empty()) continue;
        if (!all.empty()) all += "\r\r";
        all += note.text;
        while (!all.empty() && all.back() == '\r') all.pop_back();
    }
    if (!all.empty()) platform.msgBox(all, title, platform::Icon::Exclamation);
}

}  // namespace zelkor::files
