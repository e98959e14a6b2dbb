#pragma once

// A picture box: a drawing surface (see Surface.h) that also holds controls (in twips, whatever
// its scale) and reports mouse positions in its current scale.

#include <string>

#include "forms/Control.h"
#include "forms/Surface.h"

namespace zelkor::forms {

class PictureBox : public Control, public Container, public Surface {
public:
    PictureBox(Container& parent, std::string name);

    Prop<std::string> Picture{this};  // an image file shown under the drawing, "" for none
    Prop<int> BorderStyle{this, 1};   // 0 none, 1 fixed single
    Prop<bool> AutoRedraw{this, true};

    Form& containerForm() override { return form(); }
    Control* asControl() override { return this; }
    void propertyChanged(const void* prop) override;

protected:
    float eventX(float twipsX) const override { return static_cast<float>(fromTwipsX(twipsX)); }
    float eventY(float twipsY) const override { return static_cast<float>(fromTwipsY(twipsY)); }
    double surfaceWidth() const override { return Width; }
    double surfaceHeight() const override { return Height; }
    Color surfaceForeColor() const override { return ForeColor; }
    Color surfaceBackColor() const override { return BackColor; }
    void drawingChanged() override;
};

}  // namespace zelkor::forms
