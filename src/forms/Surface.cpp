#include "forms/Surface.h"

#include <cmath>

namespace zelkor::forms {

namespace {
DrawOp makeOp(DrawOp::Kind kind, double x1 = 0, double y1 = 0, double x2 = 0, double y2 = 0) {
    DrawOp op;
    op.kind = kind;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    return op;
}
}  // namespace

void Surface::Scale(double x1, double y1, double x2, double y2) {
    m_user = true;
    m_left = x1;
    m_top = y1;
    m_width = x2 - x1;
    m_height = y2 - y1;
}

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
    return m_width == 0 ? 0 : (x - m_left) * surfaceWidth() / m_width;
}
double Surface::toTwipsY(double y) const {
    if (!m_user) return y;
    return m_height == 0 ? 0 : (y - m_top) * surfaceHeight() / m_height;
}
double Surface::fromTwipsX(double tx) const {
    if (!m_user) return tx;
    double w = surfaceWidth();
    return w == 0 ? m_left : m_left + tx * m_width / w;
}
double Surface::fromTwipsY(double ty) const {
    if (!m_user) return ty;
    double h = surfaceHeight();
    return h == 0 ? m_top : m_top + ty * m_height / h;
}

void Surface::clearTo(Color back) {
    m_ops.clear();
    DrawOp op = makeOp(DrawOp::Clear);
    op.color = back;
    m_ops.push_back(op);
    CurrentX = ScaleLeft();
    CurrentY = ScaleTop();
    ++m_generation;
    ++m_clears;
    drawingChanged();
}

void Surface::Cls() {
    clearTo(surfaceBackColor());
}

void Surface::add(DrawOp op) {
    op.width = DrawWidth < 1 ? 1 : DrawWidth;
    op.style = DrawStyle;
    m_ops.push_back(op);
    ++m_generation;
    drawingChanged();
}

void Surface::Line(double x1, double y1, double x2, double y2, std::optional<Color> color) {
    DrawOp op = makeOp(DrawOp::Line, toTwipsX(x1), toTwipsY(y1), toTwipsX(x2), toTwipsY(y2));
    op.color = color.value_or(surfaceForeColor());
    CurrentX = x2;
    CurrentY = y2;
    add(op);
}

void Surface::LineTo(double x2, double y2, std::optional<Color> color) {
    Line(CurrentX, CurrentY, x2, y2, color);
}

void Surface::Box(double x1, double y1, double x2, double y2, std::optional<Color> color,
                  bool filled) {
    DrawOp op = makeOp(filled ? DrawOp::FilledBox : DrawOp::Box, toTwipsX(x1), toTwipsY(y1),
                       toTwipsX(x2), toTwipsY(y2));
    op.color = color.value_or(surfaceForeColor());
    if (!filled && FillStyle == 0) op.fill = FillColor;
    CurrentX = x2;
    CurrentY = y2;
    add(op);
}

void Surface::Circle(double x, double y, double radius, std::optional<Color> color) {
    DrawOp op = makeOp(DrawOp::Circle, toTwipsX(x), toTwipsY(y));
    // The radius is measured along the horizontal axis of the scale.
    op.radius = m_user ? std::abs(toTwipsX(x + radius) - toTwipsX(x)) : std::abs(radius);
    op.color = color.value_or(surfaceForeColor());
    if (FillStyle == 0) op.fill = FillColor;
    CurrentX = x;
    CurrentY = y;
    add(op);
}

void Surface::PSet(double x, double y, std::optional<Color> color) {
    DrawOp op = makeOp(DrawOp::Point, toTwipsX(x), toTwipsY(y));
    op.color = color.value_or(surfaceForeColor());
    CurrentX = x;
    CurrentY = y;
    add(op);
}

}  // namespace zelkor::forms
