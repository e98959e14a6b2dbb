#pragma once

// The widget of a picture box: its drawing lives in a QImage.

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <string>
#include <vector>

#include "forms/PictureBox.h"
#include "qt/Binder.h"

namespace zelkor::qt {

// Paints drawing operations (twips) onto a painter in pixels.
void paintOps(QPainter& p, const std::vector<forms::DrawOp>& ops, std::size_t from);

// A picture box: its drawing lives in a QImage, brought up to date with the operations added
// since the last paint (all of them after a clear or a new size).
class SurfaceWidget : public Bound<QWidget, forms::PictureBox> {
public:
    SurfaceWidget(forms::PictureBox& pict, QWidget* parent);
    void sync(const void* prop) override;
    // The drawing as it is now.
    const QImage& image();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void render();
    QImage m_image;
    QImage m_picture;
    std::string m_picturePath;
    unsigned long m_clears = ~0ul;
    std::size_t m_rendered = 0;
    unsigned long m_generation = ~0ul;
    bool m_repaintAsked = false;  // an update() is on its way; more drawing needs no other
};

}  // namespace zelkor::qt
