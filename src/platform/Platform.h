#pragma once

// The program's view of the desktop: modal message boxes, common dialogs, the text clipboard, the
// shell and the clock. Windows and procedures reach the outside only through this interface; the
// Qt host implements it, tests use tests/support/FakePlatform.

#include <optional>
#include <string>

namespace zelkor::platform {

enum class Icon { None, Exclamation, Question, Information, Critical };
enum class Buttons { OK, YesNo, OKCancel, YesNoCancel };
enum class Answer { OK, Yes, No, Cancel };

struct MessageBox {
    std::string text;  // line breaks are CR characters, as the program writes them
    std::string title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::OK;  // Yes/No boxes have No as their default button
};

// An open or save dialog. The filter uses the toolkit's syntax "Desc (*.x)|*.x|All (*.*)|*.*",
// filterIndex is 1-based.
struct FileDialog {
    std::string title;
    std::string filter;
    int filterIndex = 1;
    std::string initialDir;
    std::string fileName;  // preset name
};

// A local date and time, as the program prints and compares file times.
struct DateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual Answer msgBox(const MessageBox& box) = 0;

    // The chosen full path, or nothing when the user cancelled.
    virtual std::optional<std::string> openFile(const FileDialog& dlg) = 0;
    virtual std::optional<std::string> saveFile(const FileDialog& dlg) = 0;
    // A 24-bit colour (red in the low byte), or nothing when cancelled.
    virtual std::optional<long> chooseColor(long initial) = 0;

    // Text clipboard; CR and LF pass through unchanged.
    virtual void clipboardClear() = 0;
    virtual void clipboardSetText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;

    // Opens a document or an address with the desktop's associated program.
    virtual bool shellOpen(const std::string& target) = 0;

    virtual DateTime now() = 0;
    // Modification time of a file, or nothing when it does not exist.
    virtual std::optional<DateTime> fileModified(const std::string& path) = 0;

    // Convenience for the common message shapes.
    Answer msgBox(const std::string& text, const std::string& title, Icon icon = Icon::None,
                  Buttons buttons = Buttons::OK) {
        return msgBox(MessageBox{text, title, icon, buttons});
    }
};

}  // namespace zelkor::platform
