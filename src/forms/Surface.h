#pragma once

// A drawing surface: the plots of the program draw lines, boxes and circles on it, in twips or in
// a user scale. What was drawn stays until Cls (or a new BackColor) clears it; the surface keeps
// the drawing as a list of operations in twips, which the host paints and tests read.
//
//     pict1.Scale(0, 100, nSlices, 0);            // x from 0 to nSlices, y up from 0 to 100
//     pict1.Cls();
//     pict1.DrawWidth = 2;
//     pict1.Line(0, 0, nSlices, 50, QBColor(12));
//     pict1.Box(10, 0, 20, 100, RGB(220, 220, 255), true);   // filled

#include <optional>
#include <vector>

#include "forms/Color.h"

namespace zelkor::forms {

// Line styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 transparent, 6 inside solid.
enum DrawStyle {
    vbSolid = 0,
    vbDash = 1,
    vbDot = 2,
    vbDashDot = 3,
    vbDashDotDot = 4,
    vbInvisible = 5,
    vbInsideSolid = 6
};

struct DrawOp {
    enum Kind { Clear, Line, Box, FilledBox, Circle, Point };
    Kind kind = Clear;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips from the surface's top left corner
    double radius = 0;                      // circles, twips
    Color color = 0;
    int width = 1;  // pixels
    int style = vbSolid;
    std::optional<Color> fill;  // filled circles and boxes drawn with FillStyle 0
};

class Surface {
public:
    virtual ~Surface() = default;

    // The user scale: the coordinates of the top left corner and the extent; a negative height
    // (or width) turns the axis. Scale() without arguments returns to twips.
    void Scale(double x1, double y1, double x2, double y2);
    void Scale();
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    void setScaleLeft(double v);
    void setScaleTop(double v);
    void setScaleWidth(double v);
    void setScaleHeight(double v);
    bool userScale() const { return m_user; }

    int DrawWidth = 1;  // pixels
    int DrawStyle = vbSolid;
    int FillStyle = 1;  // 0 solid, 1 transparent
    Color FillColor = vbBlack;
    double CurrentX = 0, CurrentY = 0;

    // Drawing, in the current scale; without a colour the fore colour is used.
    void Cls();
    void Line(double x1, double y1, double x2, double y2, std::optional<Color> color = {});
    void LineTo(double x2, double y2, std::optional<Color> color = {});  // from CurrentX, CurrentY
    void Box(double x1, double y1, double x2, double y2, std::optional<Color> color = {},
             bool filled = false);
    void Circle(double x, double y, double radius, std::optional<Color> color = {});
    void PSet(double x, double y, std::optional<Color> color = {});

    // Conversions between the current scale and twips from the top left corner.
    double toTwipsX(double x) const;
    double toTwipsY(double y) const;
    double fromTwipsX(double tx) const;
    double fromTwipsY(double ty) const;

    // The drawing since the last clear; the first operation is the Clear.
    const std::vector<DrawOp>& ops() const { return m_ops; }
    // Counts every change of the drawing, so a painter can tell what it has already shown.
    unsigned long generation() const { return m_generation; }
    unsigned long clearCount() const { return m_clears; }

protected:
    // The size of the drawing area in twips, its fore and back colours.
    virtual double surfaceWidth() const = 0;
    virtual double surfaceHeight() const = 0;
    virtual Color surfaceForeColor() const = 0;
    virtual Color surfaceBackColor() const = 0;
    virtual void drawingChanged() {}
    void clearTo(Color back);

private:
    // Appends an operation in the current width and style; added() then tells the drawing changed.
    DrawOp& add(DrawOp::Kind kind, double x1, double y1, double x2, double y2,
                std::optional<Color> color);
    void added();
    bool m_user = false;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    std::vector<DrawOp> m_ops;
    unsigned long m_generation = 0, m_clears = 0;
};

}  // namespace zelkor::forms
