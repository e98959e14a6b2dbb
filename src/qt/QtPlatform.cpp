#include "qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QUrl>

#include "qt/Convert.h"

namespace zelkor::qt {

using platform::Answer;

namespace {
platform::DateTime fromQt(const QDateTime& t) {
    QDate d = t.date();
    QTime tm = t.time();
    return {d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second()};
}
}  // namespace

QtPlatform::QtPlatform(std::function<QWidget*()> parentWindow)
    : m_parent(std::move(parentWindow)) {}

QString QtPlatform::messageText(const std::string& text) {
    return qlines(text);
}

Answer QtPlatform::msgBox(const platform::MessageBox& box) {
    QMessageBox mb(parent());
    mb.setWindowTitle(qstr(box.title));
    mb.setText(messageText(box.text));
    switch (box.icon) {
        case platform::Icon::None:
            mb.setIcon(QMessageBox::NoIcon);
            break;
        case platform::Icon::Exclamation:
            mb.setIcon(QMessageBox::Warning);
            break;
        case platform::Icon::Question:
            mb.setIcon(QMessageBox::Question);
            break;
        case platform::Icon::Information:
            mb.setIcon(QMessageBox::Information);
            break;
        case platform::Icon::Critical:
            mb.setIcon(QMessageBox::Critical);
            break;
    }
    switch (box.buttons) {
        case platform::Buttons::OK:
            mb.setStandardButtons(QMessageBox::Ok);
            mb.setDefaultButton(QMessageBox::Ok);
            break;
        case platform::Buttons::YesNo:
            mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            mb.setDefaultButton(QMessageBox::No);
            break;
        case platform::Buttons::OKCancel:
            mb.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            mb.setDefaultButton(QMessageBox::Ok);
            break;
        case platform::Buttons::YesNoCancel:
            mb.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            mb.setDefaultButton(QMessageBox::No);
            break;
    }
    switch (mb.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Ok:
            return Answer::OK;
        default:
            // Closed with the window's close box or Escape.
            return box.buttons == platform::Buttons::YesNo ? Answer::No
                   : box.buttons == platform::Buttons::OK  ? Answer::OK
                                                           : Answer::Cancel;
    }
}

QStringList QtPlatform::nameFilters(const std::string& filter) {
    QStringList parts = qstr(filter).split(QLatin1Char('|'));
    QStringList out;
    static const QRegularExpression trailingGroup(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        QString patterns = parts[i + 1].trimmed();
        if (desc.isEmpty() && patterns.isEmpty()) continue;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the last parenthesised group of the description.
        desc.remove(trailingGroup);
        out << QStringLiteral("%1 (%2)").arg(desc.isEmpty() ? patterns : desc, patterns);
    }
    return out;
}

QString QtPlatform::filterSuffix(const QString& nameFilter) {
    static const QRegularExpression single(QStringLiteral("\\(\\*\\.([A-Za-z0-9_.]+)\\)\\s*$"));
    const QRegularExpressionMatch m = single.match(nameFilter);
    return m.hasMatch() ? m.captured(1) : QString();
}

std::optional<std::string> QtPlatform::fileDialog(const platform::FileDialog& dlg, bool save) {
    QFileDialog fd(parent(), qstr(dlg.title), qstr(dlg.initialDir));
    fd.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    fd.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program decides about existing files itself: it asks "Overwrite existing file?" or, for
    // master files, refuses; a second question from the dialog would only confuse.
    if (save) fd.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters = nameFilters(dlg.filter);
    if (!filters.isEmpty()) {
        fd.setNameFilters(filters);
        int idx = std::clamp(dlg.filterIndex, 1, static_cast<int>(filters.size())) - 1;
        fd.selectNameFilter(filters[idx]);
        // A name typed without an extension gets the one of the chosen file type, so that a
        // master file saved as "run7" is "run7.mst" and the open dialog, which shows master
        // files only, finds it again. "All Files" adds nothing.
        if (save) {
            fd.setDefaultSuffix(filterSuffix(filters[idx]));
            QObject::connect(&fd, &QFileDialog::filterSelected, &fd,
                             [&fd](const QString& f) { fd.setDefaultSuffix(filterSuffix(f)); });
        }
    }
    if (!dlg.fileName.empty()) fd.selectFile(qstr(dlg.fileName));
    if (fd.exec() != QDialog::Accepted || fd.selectedFiles().isEmpty()) return std::nullopt;
    return str(QDir::toNativeSeparators(fd.selectedFiles().first()));
}

std::optional<std::string> QtPlatform::openFile(const platform::FileDialog& dlg) {
    return fileDialog(dlg, false);
}

std::optional<std::string> QtPlatform::saveFile(const platform::FileDialog& dlg) {
    return fileDialog(dlg, true);
}

std::optional<long> QtPlatform::chooseColor(long initial) {
    QColor c = QColorDialog::getColor(qcolor(initial), parent());
    if (!c.isValid()) return std::nullopt;
    return fromQColor(c);
}

void QtPlatform::clipboardClear() {
    QGuiApplication::clipboard()->clear();
}

void QtPlatform::clipboardSetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(qstr(text));
}

std::string QtPlatform::clipboardText() {
    return str(QGuiApplication::clipboard()->text());
}

bool QtPlatform::shellOpen(const std::string& target) {
    QString t = qstr(target);
    QUrl url = QFileInfo::exists(t) ? QUrl::fromLocalFile(t) : QUrl::fromUserInput(t);
    return url.isValid() && QDesktopServices::openUrl(url);
}

platform::DateTime QtPlatform::now() {
    return fromQt(QDateTime::currentDateTime());
}

std::optional<platform::DateTime> QtPlatform::fileModified(const std::string& path) {
    QFileInfo fi(qstr(path));
    if (!fi.exists()) return std::nullopt;
    return fromQt(fi.lastModified());
}

}  // namespace zelkor::qt
