#pragma once

// Records every platform call and answers from scripts, so windows and procedures can be tested
// without a display.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace zelkor::test {

class FakePlatform : public platform::Platform {
public:
    // Recorded calls.
    std::vector<platform::MessageBox> messages;
    std::vector<platform::FileDialog> openDialogs, saveDialogs;
    std::vector<std::string> shellOpened;

    // Scripted answers, consumed in order; when a script runs out the defaults apply
    // (OK / No for message boxes, Cancel for dialogs).
    std::deque<platform::Answer> answers;
    std::deque<std::optional<std::string>> openAnswers, saveAnswers;
    std::deque<std::optional<long>> colorAnswers;

    // What the user does while the next message box is on screen (a modal box lets clicks on
    // other windows through on some desktops); runs once.
    std::function<void()> whileMessageShows;

    std::string clipboard;
    platform::DateTime clock{2026, 12, 14, 9, 30, 0};
    std::map<std::string, platform::DateTime> fileTimes;  // explicit times; others from the disk

    platform::Answer msgBox(const platform::MessageBox& box) override;
    using platform::Platform::msgBox;
    std::optional<std::string> openFile(const platform::FileDialog& dlg) override;
    std::optional<std::string> saveFile(const platform::FileDialog& dlg) override;
    std::optional<long> chooseColor(long initial) override;
    void clipboardClear() override { clipboard.clear(); }
    void clipboardSetText(const std::string& text) override { clipboard = text; }
    std::string clipboardText() override { return clipboard; }
    bool shellOpen(const std::string& target) override;
    platform::DateTime now() override { return clock; }
    std::optional<platform::DateTime> fileModified(const std::string& path) override;

    // The text of the last message box, or "" when none was shown.
    std::string lastMessage() const { return messages.empty() ? "" : messages.back().text; }
};

}  // namespace zelkor::test
