#pragma once

// Conversions between the program's units and Qt's: twips and pixels (15 twips per pixel),
// colours (red in the low byte), UTF-8 texts, mouse buttons and shift bits.

#include <QColor>
#include <QFont>
#include <QMouseEvent>
#include <QRect>
#include <QString>

#include <cmath>
#include <string>

#include "forms/Color.h"
#include "forms/Element.h"

namespace zelkor::qt {

constexpr double twipsPerPixel = 15.0;

inline int px(double twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}
inline float twips(double pixels) {
    return static_cast<float>(pixels * twipsPerPixel);
}
inline QRect pxRect(double left, double top, double width, double height) {
    int x = px(left), y = px(top);
    return QRect(x, y, std::max(0, px(left + width) - x), std::max(0, px(top + height) - y));
}

inline QColor qcolor(forms::Color c) {
    return QColor(forms::redOf(c), forms::greenOf(c), forms::blueOf(c));
}
inline forms::Color fromQColor(const QColor& c) {
    return forms::RGB(c.red(), c.green(), c.blue());
}

inline QString qstr(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
// A text whose lines end in CR LF or in a CR alone, with Qt's line breaks.
inline QString qlines(const std::string& s) {
    QString t = qstr(s);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
inline std::string str(const QString& s) {
    return s.toUtf8().toStdString();
}

inline int vbButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return forms::vbLeftButton;
        case Qt::RightButton:
            return forms::vbRightButton;
        case Qt::MiddleButton:
            return forms::vbMiddleButton;
        default:
            return 0;
    }
}
inline int vbButtons(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? forms::vbLeftButton : 0) |
           (b & Qt::RightButton ? forms::vbRightButton : 0) |
           (b & Qt::MiddleButton ? forms::vbMiddleButton : 0);
}
inline int vbShift(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? forms::vbShiftMask : 0) |
           (m & Qt::ControlModifier ? forms::vbCtrlMask : 0) |
           (m & Qt::AltModifier ? forms::vbAltMask : 0);
}

// Mouse pointers: 0 default, 1 arrow, 2 cross, 3 I-beam, 11 hourglass (others as the default).
inline Qt::CursorShape cursorShape(int pointer) {
    switch (pointer) {
        case 2:
            return Qt::CrossCursor;
        case 3:
            return Qt::IBeamCursor;
        case 11:
            return Qt::WaitCursor;
        case 13:
            return Qt::BusyCursor;
        default:
            return Qt::ArrowCursor;
    }
}

// The windows were laid out for the classic Windows fonts; their metric-compatible free
// counterparts keep the texts inside their controls.
inline QString fontFamily(const std::string& name) {
    static const std::pair<const char*, const char*> map[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"Microsoft Sans Serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},         {"Tahoma", "Liberation Sans"},
        {"Verdana", "Liberation Sans"},       {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},       {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& [from, to] : map)
        if (name == from) return QString::fromLatin1(to);
    return QString::fromUtf8(name.c_str());
}

// Font sizes are in points at 96 dots per inch, the resolution the twips layout assumes, so
// texts fit their controls whatever the screen.
inline QFont qfont(const QFont& base, const std::string& family, float points, bool bold,
                   bool italic) {
    QFont f = base;
    if (!family.empty()) f.setFamilies({fontFamily(family), base.family()});
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

}  // namespace zelkor::qt
