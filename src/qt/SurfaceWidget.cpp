/*
 * Replays a picture box's recorded drawing operations onto a QImage kept by the widget, and paints
 * that image on screen. The control offers the operation list plus a clear count and a generation
 * number; render compares them with what it drew last and either draws only the operations added
 * since or redraws everything from the back colour and picture. sync tells a change to the
 * drawing, which only asks for a repaint, from any other property change, which also refreshes
 * geometry, colours and the loaded picture.
 */
#include "qt/SurfaceWidget.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace zelkor::qt {

using namespace forms;

namespace {
Qt::PenStyle penStyle(int style) {
    // Styles not listed draw solid.
    switch (style) {
        case vbDash:
            return Qt::DashLine;
        case vbDot:
            return Qt::DotLine;
        case vbDashDot:
            return Qt::DashDotLine;
        case vbDashDotDot:
            return Qt::DashDotDotLine;
        case vbInvisible:
            return Qt::NoPen;
        default:
            return Qt::SolidLine;
    }
}

}  // namespace

void paintOps(QPainter& p, const std::vector<DrawOp>& ops, std::size_t from) {
    // Operations are stored in twips and divided by twipsPerPixel for the painter.
    auto pt = [](double x, double y) { return QPointF(x / twipsPerPixel, y / twipsPerPixel); };
    // Operations of one colour, width and style share their pen: the curves of a plot take
    // turns segment by segment, so the pens of the last few kinds are kept.
    struct Kept {
        Color color;
        int width, style;
        QPen pen;
    };
    std::vector<Kept> pens;
    // from lets render draw only the operations added since its last pass.
    for (std::size_t i = from; i < ops.size(); ++i) {
        const DrawOp& op = ops[i];
        auto kept = std::find_if(pens.begin(), pens.end(), [&](const Kept& k) {
            return k.color == op.color && k.width == op.width && k.style == op.style;
        });
        if (kept == pens.end()) {
            // Broken line styles apply to lines one pixel wide; wider lines are drawn solid.
            int style = op.width > 1 && op.style != vbInvisible ? vbSolid : op.style;
            QPen made(qcolor(op.color), op.width, penStyle(style));
            made.setCapStyle(Qt::FlatCap);
            // At most 32 pens are kept and the oldest goes first; finding one is a linear scan.
            if (pens.size() == 32) pens.erase(pens.begin());
            // The cache key is the operation's own style, so a wide dashed line and a wide solid
            // one get separate entries though both draw solid.
            pens.push_back({op.color, op.width, op.style, made});
            kept = pens.end() - 1;
        }
        const QPen& pen = kept->pen;
        switch (op.kind) {
            case DrawOp::Clear:
                // Clear fills the painter's whole window with its colour, covering everything
                // drawn before it.
                p.fillRect(p.window(), qcolor(op.color));
                break;
            case DrawOp::Line:
                p.setPen(pen);
                p.drawLine(pt(op.x1, op.y1), pt(op.x2, op.y2));
                break;
            case DrawOp::Box:
                p.setPen(pen);
                p.setBrush(op.fill ? QBrush(qcolor(*op.fill)) : QBrush(Qt::NoBrush));
                p.drawRect(QRectF(pt(op.x1, op.y1), pt(op.x2, op.y2)).normalized());
                break;
            case DrawOp::FilledBox: {
                // Filled boxes cover their corner points, as the toolkit draws them.
                QRectF r = QRectF(pt(op.x1, op.y1), pt(op.x2, op.y2)).normalized();
                // Example: corners (0,0) and (10,10) in pixels fill 11 by 11 pixels.
                p.fillRect(r.adjusted(0, 0, 1, 1), qcolor(op.color));
                break;
            }
            case DrawOp::Circle:
                p.setPen(pen);
                p.setBrush(op.fill ? QBrush(qcolor(*op.fill)) : QBrush(Qt::NoBrush));
                p.drawEllipse(pt(op.x1, op.y1), op.radius / twipsPerPixel,
                              op.radius / twipsPerPixel);
                break;
            case DrawOp::Point:
                // Points use a pen of their own, solid whatever the operation's style.
                p.setPen(QPen(qcolor(op.color), op.width));
                p.drawPoint(pt(op.x1, op.y1));
                break;
        }
    }
}

SurfaceWidget::SurfaceWidget(PictureBox& pict, QWidget* parent) : Bound(pict, parent) {
    // Mouse tracking delivers moves with no button held; the first sync loads the picture and sets
    // the look.
    setMouseTracking(true);
    sync(nullptr);
}

void SurfaceWidget::sync(const void* prop) {
    // A change to the drawing comes with the control's Surface as the property.
    if (prop == static_cast<const Surface*>(ctl)) {
        // Only the drawing changed: a plot of thousands of lines asks for one repaint.
        if (!m_repaintAsked || !isVisible()) update();
        m_repaintAsked = isVisible();
        return;
    }
    syncCommon(this, *ctl, false, QPalette::Window, QPalette::WindowText);
    if (m_picturePath != ctl->Picture()) {
        m_picturePath = ctl->Picture;
        m_picture = m_picturePath.empty() ? QImage() : QImage(qstr(m_picturePath));
        // Changing the remembered clear count makes render redraw everything over the new picture.
        m_clears = ~0ul;
    }
    update();
}

void SurfaceWidget::render() {
    if (!ctl) return;
    QSize size = this->size();
    const auto& ops = ctl->ops();
    // Full redraw after a resize, a clear since the last pass, or fewer operations than already
    // drawn; otherwise nothing is drawn unless the generation moved.
    bool full = m_image.size() != size || m_clears != ctl->clearCount() || m_rendered > ops.size();
    if (!full && m_generation == ctl->generation()) return;
    if (m_image.size() != size) m_image = QImage(size, QImage::Format_RGB32);
    // A zero size gives a null image, and nothing is drawn until the widget has area.
    if (m_image.isNull()) return;
    QPainter p(&m_image);
    if (full) {
        p.fillRect(m_image.rect(), qcolor(ctl->BackColor));
        if (!m_picture.isNull()) p.drawImage(0, 0, m_picture);
        // The clear operation paints the back colour over the picture; start behind it.
        std::size_t start = !ops.empty() && ops[0].kind == DrawOp::Clear ? 1 : 0;
        // With no picture the leading Clear's colour fills the image in its place; with a picture,
        // the picture shows and that Clear is skipped.
        if (start == 1 && m_picture.isNull()) p.fillRect(m_image.rect(), qcolor(ops[0].color));
        paintOps(p, ops, start);
    } else {
        paintOps(p, ops, m_rendered);
    }
    m_rendered = ops.size();
    m_clears = ctl->clearCount();
    m_generation = ctl->generation();
}

const QImage& SurfaceWidget::image() {
    // Renders first, so a caller reading the image sees operations not yet painted on screen.
    render();
    return m_image;
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
    m_repaintAsked = false;
    render();
    QPainter p(this);
    p.drawImage(0, 0, m_image);
    // BorderStyle 1 adds a one-pixel frame in the palette's dark colour just inside the widget's
    // edge.
    if (ctl && ctl->BorderStyle == 1) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

}  // namespace zelkor::qt
