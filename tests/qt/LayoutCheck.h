#pragma once

// Checks what a person would see as a broken window: captions that do not fit their control,
// controls reaching outside their frame or under a row of tabs, and visible controls of one
// container that lie over each other. It walks the widgets the Qt host made for a shown window,
// so it also sees into the page of a tab strip that is in front, which the window-level check of
// support/LayoutCheck.h does not look into. It writes the window into a PNG for a person to look
// at.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "qt/Binder.h"

namespace zelkor::test {

// The problems a check found, one per line, for a test's failure message.
inline std::string problemList(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += "\n  " + l;
    return text;
}

// The widgets the host made for controls (not the parts a widget is made of).
inline bool isControlWidget(QWidget* w) {
    return dynamic_cast<qt::Binder*>(w) != nullptr;
}

inline std::string nameOf(const QWidget* w) {
    return w->objectName().toStdString();
}

// The caption of a control that does not fit its width (or, for a wrapping label, its height).
inline std::string captionProblem(const QWidget* w) {
    const QFontMetrics fm(w->font());
    const int width = w->width();
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        const QString text = label->text();
        if (text.isEmpty() || !label->pixmap().isNull()) return {};
        // Wrapped at the label's width, every word must fit a line and the lines its height.
        const QRect need = fm.boundingRect(QRect(0, 0, width, 100000),
                                           Qt::TextWordWrap | label->alignment(), text);
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
            if (fm.horizontalAdvance(word) > width)
                return nameOf(w) + ": the word \"" + word.toStdString() + "\" is wider than " +
                       std::to_string(width) + " px";
        if (need.height() > w->height())
            return nameOf(w) + ": its text needs " + std::to_string(need.height()) +
                   " px of height, it has " + std::to_string(w->height());
        return {};
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        const QString text = button->text();
        if (text.isEmpty()) return {};
        // A caption the host broke onto lines needs its widest line and, beside a box or
        // circle, the height of all its lines.
        const QStringList lines = text.split(QLatin1Char('\n'));
        int need = 0;
        for (const QString& line : lines) need = std::max(need, fm.horizontalAdvance(line));
        const bool push = qobject_cast<const QPushButton*>(w) != nullptr;
        need += push ? 6 : 20;  // the button's margins, or the indicator and its gap
        if (need > width)
            return nameOf(w) + ": \"" + text.toStdString() + "\" needs " + std::to_string(need) +
                   " px, it has " + std::to_string(width);
        const int high = static_cast<int>(lines.size()) * fm.lineSpacing();
        if (!push && lines.size() > 1 && high > w->height())
            return nameOf(w) + ": \"" + text.toStdString() + "\" needs " + std::to_string(high) +
                   " px of height, it has " + std::to_string(w->height());
        return {};
    }
    if (auto* box = qobject_cast<const QGroupBox*>(w)) {
        const int need = fm.horizontalAdvance(box->title()) + 16;
        if (!box->title().isEmpty() && need > width)
            return nameOf(w) + ": its title needs " + std::to_string(need) + " px, it has " +
                   std::to_string(width);
    }
    if (auto* bar = qobject_cast<const QTabBar*>(w)) {
        const int need = bar->sizeHint().width();
        if (need > bar->parentWidget()->width())
            return "the tabs need " + std::to_string(need) + " px, the strip has " +
                   std::to_string(bar->parentWidget()->width());
    }
    return {};
}

// Overlapping visible controls within each container, and captions that do not fit, of every
// widget under `top` that is visible in it.
inline std::vector<std::string> layoutProblems(QWidget* top) {
    std::vector<std::string> problems;
    std::vector<QWidget*> containers{top};
    for (QWidget* w : top->findChildren<QWidget*>()) containers.push_back(w);
    for (QWidget* container : containers) {
        if (!container->isVisibleTo(top) && container != top) continue;
        std::vector<QWidget*> children;
        const QTabBar* tabs = nullptr;
        for (QObject* o : container->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !w->isVisibleTo(top)) continue;
            if (auto* bar = qobject_cast<QTabBar*>(w)) tabs = bar;
            if (isControlWidget(w)) children.push_back(w);
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (std::string p = captionProblem(children[i]); !p.empty()) problems.push_back(p);
            if (container != top && !container->rect().contains(children[i]->geometry()))
                problems.push_back(nameOf(children[i]) + " reaches outside " + nameOf(container));
            for (std::size_t j = i + 1; j < children.size(); ++j)
                if (children[i]->geometry().intersects(children[j]->geometry()))
                    problems.push_back(nameOf(children[i]) + " overlaps " + nameOf(children[j]));
        }
        // The controls of a tab strip's page stay below its row of tabs.
        if (container->objectName().contains(QLatin1String(".page"))) {
            auto* strip = container->parentWidget();
            for (QObject* o : strip->children())
                if (auto* bar = qobject_cast<QTabBar*>(o)) tabs = bar;
            for (QWidget* child : children)
                if (tabs && child->geometry().intersects(tabs->geometry()))
                    problems.push_back(nameOf(child) + " lies under the row of tabs");
        }
        if (tabs && !qobject_cast<QTabBar*>(container))
            if (std::string p = captionProblem(tabs); !p.empty()) problems.push_back(p);
    }
    return problems;
}

// Writes the window into <build>/screenshots/<name>.png and returns the path.
inline QString writeScreenshot(QWidget* window, const QString& name) {
    QDir dir(QStringLiteral(ZELKOR_PROGRAM_DIR "/../screenshots"));
    dir.mkpath(QStringLiteral("."));
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    window->grab().toImage().save(path);
    return QDir::cleanPath(path);
}

}  // namespace zelkor::test
