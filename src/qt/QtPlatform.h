#pragma once

// The platform services on the desktop: Qt's message boxes, file and colour dialogs, clipboard,
// the desktop's open operation and the clock.

#include <QStringList>
#include <QWidget>

#include <functional>

#include "platform/Platform.h"

namespace zelkor::qt {

class QtPlatform : public platform::Platform {
public:
    // `parentWindow` names the window that dialogs belong to (the one in front).
    explicit QtPlatform(std::function<QWidget*()> parentWindow = {});

    platform::Answer msgBox(const platform::MessageBox& box) override;
    using platform::Platform::msgBox;
    std::optional<std::string> openFile(const platform::FileDialog& dlg) override;
    std::optional<std::string> saveFile(const platform::FileDialog& dlg) override;
    std::optional<long> chooseColor(long initial) override;
    void clipboardClear() override;
    void clipboardSetText(const std::string& text) override;
    std::string clipboardText() override;
    bool shellOpen(const std::string& target) override;
    platform::DateTime now() override;
    std::optional<platform::DateTime> fileModified(const std::string& path) override;

    void setParentWindow(std::function<QWidget*()> parentWindow) {
        m_parent = std::move(parentWindow);
    }

    // The toolkit's filter "Desc (*.x)|*.x|All (*.*)|*.*" as Qt's name filters.
    static QStringList nameFilters(const std::string& filter);
    // The extension a save adds to a name typed without one: "mst" for "Master Files (*.mst)";
    // nothing for several patterns or a pattern with wildcards in its extension ("*.*").
    static QString filterSuffix(const QString& nameFilter);
    // Line breaks written as CR (or CR LF) as real line breaks.
    static QString messageText(const std::string& text);

private:
    QWidget* parent() const { return m_parent ? m_parent() : nullptr; }
    std::optional<std::string> fileDialog(const platform::FileDialog& dlg, bool save);
    std::function<QWidget*()> m_parent;
};

}  // namespace zelkor::qt
