/*
 * Carries out the platform services with Qt widgets: message boxes, open and save dialogs, a
 * colour dialog, the clipboard, opening a file or address with the desktop, and the current and
 * file-modification times. Each dialog is parented to whatever window the callback given at
 * construction returns when the dialog opens, or to none without a callback. msgBox measures the
 * wrapped text against the screen's available area and, when it would not fit, swaps the standard
 * QMessageBox for a scrolling dialog built from that box's title, icon and buttons. fileDialog
 * turns the toolkit's pipe-separated filter into Qt name filters and, when saving, keeps the
 * default suffix in step with the chosen filter.
 */
#include "qt/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QUrl>

#include <algorithm>

#include "qt/Convert.h"

namespace zelkor::qt {

using platform::Answer;

namespace {
// Copies the calendar fields down to the second; milliseconds and any time zone are dropped, and
// the fields are taken as the QDateTime holds them.
platform::DateTime fromQt(const QDateTime& t) {
    QDate d = t.date();
    QTime tm = t.time();
    return {d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second()};
}
}  // namespace

// The callback is stored, not called: parent() asks it afresh for each dialog, so a dialog belongs
// to whichever window it returns at that moment.
QtPlatform::QtPlatform(std::function<QWidget*()> parentWindow)
    : m_parent(std::move(parentWindow)) {}

QString QtPlatform::messageText(const std::string& text) {
    return qlines(text);
}

namespace {

// Room kept around a message box's text: its margins, the row of buttons and the window's title
// bar, which the screen's area must hold as well.
constexpr int boxChrome = 160;

// The width a message box gives its text, as the toolkit's own boxes do.
int textWidth(const QRect& area) {
    // Half the area's width, held between 200 and 500 pixels: a 1920-wide area gives min(960, 500)
    // = 500, a 300-wide one gives max(200, 150) = 200.
    return std::max(200, std::min(area.width() / 2, 500));
}

int wrappedHeight(const QFontMetrics& fm, int width, const QString& text) {
    // Lays the text out at the given width inside a rectangle 2^24 pixels tall, so the height
    // never cuts it off, and returns the height word wrapping needs.
    return fm.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap, text).height();
}

QLabel* textLabel(const QString& text, int width, const QFontMetrics& fm) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Fixing the label to its full wrapped height lets a scroll area holding it scroll over the
    // whole text instead of squeezing it; plain text keeps markup-like characters literal.
    label->setFixedSize(width, wrappedHeight(fm, width, text));
    return label;
}

// A box whose text the screen cannot hold: the text scrolls inside it, while its last paragraph,
// which says how to go on, and the buttons stay in sight. It answers with the standard button
// pressed, or 0 when it was closed.
int scrollingBox(const QMessageBox& mb, const QString& text, const QRect& area) {
    // Made on the stack like the message box it stands in for: exec() runs it modally, and the
    // dialog with the widgets it parents goes away on return.
    QDialog dlg(mb.parentWidget());
    dlg.setWindowTitle(mb.windowTitle());
    const QFontMetrics fm(dlg.font());
    const int width = textWidth(area);
    QString body = text, wayOn;
    while (body.endsWith(QLatin1Char('\n'))) body.chop(1);
    // Trailing newlines are chopped first so a text ending in a blank line yields no empty last
    // paragraph. cut > 0 needs some text before the split; with no blank line, or one only at the
    // very start, everything scrolls and wayOn stays empty. Example: A, blank line, B, blank line,
    // C gives body A, blank line, B and wayOn C.
    if (const qsizetype cut = body.lastIndexOf(QStringLiteral("\n\n")); cut > 0) {
        wayOn = body.mid(cut + 2);
        body.truncate(cut);
    }
    auto* grid = new QGridLayout(&dlg);
    auto* icon = new QLabel;
    icon->setPixmap(mb.iconPixmap());
    // The icon spans the rows of the scrolling text and of the last paragraph, held at the top.
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("messageText"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The label is fixed to the chosen width, so only vertical scrolling is ever needed.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(textLabel(body, width, fm));
    grid->addWidget(scroll, 0, 1);
    QLabel* last = wayOn.isEmpty() ? nullptr : textLabel(wayOn, width, fm);
    if (last) {
        last->setObjectName(QStringLiteral("messageWayOn"));
        grid->addWidget(last, 1, 1);
    }
    // The int cast relies on QMessageBox and QDialogButtonBox giving their standard buttons the
    // same values.
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::StandardButtons(int(mb.standardButtons())));
    grid->addWidget(buttons, 2, 0, 1, 2);
    // The box's default button is mapped to its counterpart here, so Enter still picks the same
    // answer, such as No for a Yes/No question.
    if (QPushButton* d = mb.defaultButton())
        if (QPushButton* b =
                buttons->button(QDialogButtonBox::StandardButton(mb.standardButton(d)))) {
            b->setDefault(true);
            b->setFocus();
        }
    // A click ends the dialog with the button's standard-button value, which exec() returns and
    // msgBox switches on; closing the window rejects it and returns 0 instead.
    QObject::connect(buttons, &QDialogButtonBox::clicked, &dlg,
                     [&](QAbstractButton* b) { dlg.done(int(buttons->standardButton(b))); });
    // The scroll area is widened by a scroll bar's width so the bar does not cover the fixed-width
    // text.
    const int bar = dlg.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    // Height left for the scrolling text is the area's height minus the chrome and, when present,
    // the last paragraph plus the grid spacing. The scroll area takes the text's full height if
    // that fits, else what is left, but never less than three lines. Example: area 800 high, last
    // paragraph 40, spacing 6: 800 - 206 = 594 pixels for a 2000-pixel text.
    const int fixed = boxChrome + (last ? last->height() + grid->spacing() : 0);
    scroll->setFixedSize(width + bar,
                         std::max(3 * fm.lineSpacing(),
                                  std::min(scroll->widget()->height(), area.height() - fixed)));
    return dlg.exec();
}

}  // namespace

Answer QtPlatform::msgBox(const platform::MessageBox& box) {
    const QString text = messageText(box.text);
    QMessageBox mb(parent());
    mb.setWindowTitle(qstr(box.title));
    mb.setText(text);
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
    // The parent window's screen, else the primary screen; with neither, area is an empty QRect,
    // isValid() is false and the ordinary message box is used.
    const QScreen* screen = parent() ? parent()->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // Uses the same width and chrome as scrollingBox, so the box scrolls exactly when its text
    // plus chrome is taller than the screen's available area.
    const bool tall =
        area.isValid() &&
        wrappedHeight(QFontMetrics(mb.font()), textWidth(area), text) + boxChrome > area.height();
    // Both paths give a QMessageBox standard-button value, or 0 when closed without a button.
    switch (tall ? scrollingBox(mb, text, area) : mb.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Ok:
            return Answer::OK;
        // A closed box answers as its non-committal button: No for Yes/No, OK when OK is the only
        // button, Cancel for the boxes that have one.
        default:
            // Closed with the window's close box or Escape.
            return box.buttons == platform::Buttons::YesNo ? Answer::No
                   : box.buttons == platform::Buttons::OK  ? Answer::OK
                                                           : Answer::Cancel;
    }
}

// Walks the pipe-separated parts two at a time, description then patterns; an odd last part is
// dropped, and an empty filter yields an empty list. Semicolons become the spaces Qt expects
// between patterns, and a parenthesised group ending the description is removed before the
// patterns are appended as its only group. Example: "Master Files (*.mst)|*.mst;*.bak" gives
// "Master Files (*.mst *.bak)"; an empty description gives "*.x (*.x)".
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
    // Matches only a final group holding exactly one pattern of the form *.ext, where ext is
    // letters, digits, underscores and dots; "(*.mst *.bak)" and "(*.*)" do not match, and the
    // empty suffix makes setDefaultSuffix add nothing.
    static const QRegularExpression single(QStringLiteral("\\(\\*\\.([A-Za-z0-9_.]+)\\)\\s*$"));
    const QRegularExpressionMatch m = single.match(nameFilter);
    return m.hasMatch() ? m.captured(1) : QString();
}

std::optional<std::string> QtPlatform::fileDialog(const platform::FileDialog& dlg, bool save) {
    QFileDialog fd(parent(), qstr(dlg.title), qstr(dlg.initialDir));
    // Shared by openFile and saveFile; save switches to save mode and accepts a name that does not
    // exist yet, while open demands an existing file.
    fd.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    fd.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program decides about existing files itself: it asks "Overwrite existing file?" or, for
    // master files, refuses; a second question from the dialog would only confuse.
    if (save) fd.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters = nameFilters(dlg.filter);
    if (!filters.isEmpty()) {
        fd.setNameFilters(filters);
        // filterIndex counts from 1 and is clamped: 0 selects the first filter, 9 with three
        // filters selects the third.
        int idx = std::clamp(dlg.filterIndex, 1, static_cast<int>(filters.size())) - 1;
        fd.selectNameFilter(filters[idx]);
        // A name typed without an extension gets the one of the chosen file type, so that a
        // master file saved as "run7" is "run7.mst" and the open dialog, which shows master
        // files only, finds it again. "All Files" adds nothing.
        if (save) {
            fd.setDefaultSuffix(filterSuffix(filters[idx]));
            // Keeps the suffix in step when the user switches file type; the connection's context
            // is fd itself, so the captured reference never outlives the dialog.
            QObject::connect(&fd, &QFileDialog::filterSelected, &fd,
                             [&fd](const QString& f) { fd.setDefaultSuffix(filterSuffix(f)); });
        }
    }
    if (!dlg.fileName.empty()) fd.selectFile(qstr(dlg.fileName));
    // A cancelled dialog, or one accepted with no selection, gives no path; otherwise the first
    // selected file is returned with the platform's separators.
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
    // QColorDialog::getColor returns an invalid colour when the dialog is cancelled.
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
    // An existing path opens as a local file even if it could pass for an address; anything else
    // is read as user input, so a bare host name becomes a web address.
    QUrl url = QFileInfo::exists(t) ? QUrl::fromLocalFile(t) : QUrl::fromUserInput(t);
    // False for a target that does not parse, or when the desktop cannot open it.
    return url.isValid() && QDesktopServices::openUrl(url);
}

platform::DateTime QtPlatform::now() {
    return fromQt(QDateTime::currentDateTime());
}

std::optional<platform::DateTime> QtPlatform::fileModified(const std::string& path) {
    QFileInfo fi(qstr(path));
    // A missing file gives no time at all rather than some default time.
    if (!fi.exists()) return std::nullopt;
    return fromQt(fi.lastModified());
}

}  // namespace zelkor::qt
