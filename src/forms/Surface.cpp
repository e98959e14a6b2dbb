/*
 * Keeps a coordinate scale and a drawing held as a list of DrawOp records in twips. Without a user
 * scale, coordinates are twips. Scale(x1, y1, x2, y2) sets a user scale, and each drawing call
 * converts its scale coordinates to twips through toTwipsX/toTwipsY. Each call appends one
 * operation through add(), moves CurrentX/CurrentY in scale units, and then calls added(), which
 * bumps the generation and calls drawingChanged(). clearTo() replaces the list with a single Clear
 * operation carrying the back colour.
 */
#include "forms/Surface.h"

#include <cmath>

namespace zelkor::forms {

// Example: Scale(0, 100, 10, 0) stores left 0, top 100, width 10 and height -100. On a surface
// 2000 twips high, toTwipsY(50) = (50 - 100) * 2000 / -100 = 1000, so y runs upward.
void Surface::Scale(double x1, double y1, double x2, double y2) {
    m_user = true;
    m_left = x1;
    m_top = y1;
    m_width = x2 - x1;
    m_height = y2 - y1;
}

// The stored left, top, width and height stay as they were but are ignored while m_user is false.
void Surface::Scale() {
    m_user = false;
}

double Surface::ScaleLeft() const {
    return m_user ? m_left : 0;
}
double Surface::ScaleTop() const {
    return m_user ? m_top : 0;
}
double Surface::ScaleWidth() const {
    return m_user ? m_width : surfaceWidth();
}
double Surface::ScaleHeight() const {
    return m_user ? m_height : surfaceHeight();
}

// Setting one part of the scale switches to a user scale that keeps the other parts.
void Surface::setScaleLeft(double v) {
    // Example in twips on a surface 3000 wide: setScaleLeft(5) calls Scale(5, 0, 3005, h), a user
    // scale that still has one unit per twip, shifted by 5.
    Scale(v, ScaleTop(), v + ScaleWidth(), ScaleTop() + ScaleHeight());
}
void Surface::setScaleTop(double v) {
    Scale(ScaleLeft(), v, ScaleLeft() + ScaleWidth(), v + ScaleHeight());
}
void Surface::setScaleWidth(double v) {
    Scale(ScaleLeft(), ScaleTop(), ScaleLeft() + v, ScaleTop() + ScaleHeight());
}
void Surface::setScaleHeight(double v) {
    Scale(ScaleLeft(), ScaleTop(), ScaleLeft() + ScaleWidth(), ScaleTop() + v);
}

double Surface::toTwipsX(double x) const {
    if (!m_user) return x;
    // A zero-width user scale maps every x to 0 instead of dividing by zero.
    return m_width == 0 ? 0 : (x - m_left) * surfaceWidth() / m_width;
}
double Surface::toTwipsY(double y) const {
    if (!m_user) return y;
    return m_height == 0 ? 0 : (y - m_top) * surfaceHeight() / m_height;
}
double Surface::fromTwipsX(double tx) const {
    if (!m_user) return tx;
    double w = surfaceWidth();
    // Example: left 0, width 10 on a surface 3000 twips wide turns tx 1500 into 5. A zero-width
    // surface maps every x to the left edge.
    return w == 0 ? m_left : m_left + tx * m_width / w;
}
double Surface::fromTwipsY(double ty) const {
    if (!m_user) return ty;
    double h = surfaceHeight();
    return h == 0 ? m_top : m_top + ty * m_height / h;
}

void Surface::clearTo(Color back) {
    // The Clear operation becomes entry 0 and holds the back colour. Both counters grow, so a
    // painter can tell a full redraw from an append.
    m_ops.clear();
    m_ops.emplace_back().color = back;
    CurrentX = ScaleLeft();
    CurrentY = ScaleTop();
    ++m_generation;
    ++m_clears;
    drawingChanged();
}

void Surface::Cls() {
    clearTo(surfaceBackColor());
}

// The operation is built where it stays: a plot adds tens of thousands of them per drawing, and
// copying each through the stack costs more than filling it.
DrawOp& Surface::add(DrawOp::Kind kind, double x1, double y1, double x2, double y2,
                     std::optional<Color> color) {
    DrawOp& op = m_ops.emplace_back();
    op.kind = kind;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color ? *color : surfaceForeColor();
    // A DrawWidth of zero or below is stored as 1 pixel.
    op.width = DrawWidth < 1 ? 1 : DrawWidth;
    op.style = DrawStyle;
    return op;
}

void Surface::added() {
    ++m_generation;
    drawingChanged();
}

void Surface::Line(double x1, double y1, double x2, double y2, std::optional<Color> color) {
    add(DrawOp::Line, toTwipsX(x1), toTwipsY(y1), toTwipsX(x2), toTwipsY(y2), color);
    // CurrentX/CurrentY keep the caller's scale units, not twips, so LineTo continues in the same
    // scale.
    CurrentX = x2;
    CurrentY = y2;
    added();
}

void Surface::LineTo(double x2, double y2, std::optional<Color> color) {
    Line(CurrentX, CurrentY, x2, y2, color);
}

void Surface::Box(double x1, double y1, double x2, double y2, std::optional<Color> color,
                  bool filled) {
    DrawOp& op = add(filled ? DrawOp::FilledBox : DrawOp::Box, toTwipsX(x1), toTwipsY(y1),
                     toTwipsX(x2), toTwipsY(y2), color);
    // Only outline boxes take FillColor, and only when FillStyle is 0. Filled boxes are painted in
    // their own colour.
    if (!filled && FillStyle == 0) op.fill = FillColor;
    CurrentX = x2;
    CurrentY = y2;
    added();
}

void Surface::Circle(double x, double y, double radius, std::optional<Color> color) {
    DrawOp& op = add(DrawOp::Circle, toTwipsX(x), toTwipsY(y), 0, 0, color);
    // The radius is measured along the horizontal axis of the scale.
    op.radius = m_user ? std::abs(toTwipsX(x + radius) - toTwipsX(x)) : std::abs(radius);
    if (FillStyle == 0) op.fill = FillColor;
    CurrentX = x;
    CurrentY = y;
    added();
}

void Surface::PSet(double x, double y, std::optional<Color> color) {
    add(DrawOp::Point, toTwipsX(x), toTwipsY(y), 0, 0, color);
    CurrentX = x;
    CurrentY = y;
    added();
}

}  // namespace zelkor::forms
