/*
 * Shows a grid control as a Qt table. GridModel hands the view each cell's text, colours, font and
 * alignment, and GridWidget lays three borderless tables over its own view: the fixed rows along
 * the top, the fixed columns down the left, and the corner where they meet. All four views share
 * the one model. Scroll bar links and placeFrozen() keep the bands lined up with the cells. sync()
 * turns the grid's layout and cell generations into either a full relayout or one batched repaint.
 * Mouse and key input from every view goes back to the grid's own handlers.
 */
#include "qt/GridWidget.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <cstdlib>

namespace zelkor::qt {

using namespace forms;

namespace {
// Text counts as numeric when strtod reads all of it, allowing trailing spaces. For example "3.5 "
// is numeric, but "3.5x", "" and "  " are not.
bool looksNumeric(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    while (end && *end == ' ') ++end;
    return end && *end == '\0' && end != s.c_str();
}

// A general alignment puts numbers on the right and text on the left. For other values a/3 picks
// the horizontal place and a%3 the vertical one: 4 gives centre-centre and 7 gives right-centre.
Qt::Alignment gridAlignment(int a, bool numeric) {
    if (a == flexAlignGeneral) return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    Qt::Alignment h = a <= 2 ? Qt::AlignLeft : a <= 5 ? Qt::AlignHCenter : Qt::AlignRight;
    Qt::Alignment v = a % 3 == 0 ? Qt::AlignTop : a % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
    return h | v;
}
}  // namespace

// The counts come from the cached m_rows, which only reset() refreshes, so the view sees a new
// size only between beginResetModel and endResetModel. A flat table has no children, so a valid
// parent gets 0.
int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}
int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // The grid may have shrunk since the last reset(), so an index past its present size returns
    // an empty value instead of reading outside it.
    if (!m_grid || !index.isValid() || index.row() >= m_grid->rows() ||
        index.column() >= m_grid->cols())
        return {};
    int r = index.row(), c = index.column();
    const Grid& g = *m_grid;
    switch (role) {
        case Qt::DisplayRole:
            return qstr(g.cellText(r, c));
        case Qt::BackgroundRole: {
            const auto& f = g.cellFormat(r, c);
            bool fixed = r < g.fixedRows() || c < g.fixedCols();
            // The highlight covers the ordinary cells in the rectangle between (row, col) and
            // (rowSel, colSel), except the current cell. With row 2, col 1, rowSel 4 and colSel 3,
            // it covers rows 2 to 4 and columns 1 to 3, all but (2,1).
            bool selected = !fixed && g.HighLight != 0 && r >= std::min(g.row(), g.rowSel()) &&
                            r <= std::max(g.row(), g.rowSel()) &&
                            c >= std::min(g.col(), g.colSel()) &&
                            c <= std::max(g.col(), g.colSel()) && !(r == g.row() && c == g.col());
            if (selected) return QBrush(qcolor(g.BackColorSel));
            // A cell colour of noColor means none is set, so the fixed or ordinary default
            // applies.
            if (f.back != Grid::noColor) return QBrush(qcolor(f.back));
            return QBrush(qcolor(fixed ? g.BackColorFixed() : g.BackColor()));
        }
        case Qt::ForegroundRole: {
            const auto& f = g.cellFormat(r, c);
            bool fixed = r < g.fixedRows() || c < g.fixedCols();
            if (f.fore != Grid::noColor) return QBrush(qcolor(f.fore));
            return QBrush(qcolor(fixed ? g.ForeColorFixed() : g.ForeColor()));
        }
        case Qt::FontRole: {
            const auto& f = g.cellFormat(r, c);
            // An empty value leaves the view's own font in place. Only bold or struck-out cells
            // get a changed copy of m_font.
            if (!f.bold && !f.strike) return {};
            QFont font = m_font;
            font.setBold(f.bold);
            font.setStrikeOut(f.strike);
            return font;
        }
        case Qt::TextAlignmentRole: {
            const auto& f = g.cellFormat(r, c);
            // A negative cell alignment falls back to the column's alignment.
            int a = f.align >= 0 ? f.align : g.colAlignment(c);
            return QVariant::fromValue(
                gridAlignment(a, a == flexAlignGeneral && looksNumeric(g.cellText(r, c))));
        }
        default:
            return {};
    }
}

void GridModel::reset() {
    beginResetModel();
    m_rows = m_grid ? m_grid->rows() : 0;
    m_cols = m_grid ? m_grid->cols() : 0;
    endResetModel();
}

void GridModel::cellsChanged() {
    // One signal covers the whole grid. An empty model sends none, since index(-1, -1) would be
    // invalid.
    if (m_rows > 0 && m_cols > 0) emit dataChanged(index(0, 0), index(m_rows - 1, m_cols - 1));
}

namespace {
// The headers stay hidden because the frozen bands draw the fixed rows and columns. The selection
// highlight comes from data()'s BackgroundRole, not from Qt's own selection. Every view shares
// these settings, so their scroll values are in the same pixels.
void setupView(QTableView* v) {
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setMinimumSectionSize(1);
    v->horizontalHeader()->setMinimumSectionSize(1);
    v->verticalHeader()->setDefaultSectionSize(px(Grid::defaultRowHeight));
    v->horizontalHeader()->setDefaultSectionSize(px(Grid::defaultColWidth));
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setWordWrap(false);
}
}  // namespace

// Only the top band follows horizontal scrolling and only the left band follows vertical
// scrolling; the corner never scrolls. sync(nullptr) then applies every property and the first
// layout.
GridWidget::GridWidget(Grid& grid, QWidget* parent) : Bound(grid, parent), m_model(grid) {
    setModel(&m_model);
    setupView(this);
    m_top = makeFrozen("fixedRows");
    m_left = makeFrozen("fixedCols");
    m_corner = makeFrozen("fixedCorner");
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_top->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_left->verticalScrollBar(),
            &QScrollBar::setValue);
    sync(nullptr);
}

// The band takes no focus and shows no scroll bars. This widget filters its viewport's events, so
// clicks and wheel turns on it reach the grid. It stays hidden until placeFrozen() gives it a
// size.
QTableView* GridWidget::makeFrozen(const char* name) {
    auto* v = new QTableView(this);
    v->setObjectName(QString::fromLatin1(name));
    v->setModel(&m_model);
    setupView(v);
    v->setFocusPolicy(Qt::NoFocus);
    v->setFrameShape(QFrame::NoFrame);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->viewport()->installEventFilter(this);
    v->hide();
    return v;
}

GridWidget::~GridWidget() {
    m_model.detach();
}

void GridWidget::detach() {
    m_model.detach();
    Bound::detach();
}

// The model is reset first, so the views know the new counts before any sizes are set. A width of
// 0 or less hides a column. Sizes are written only when they differ from what the view already
// has.
void GridWidget::applyLayout() {
    m_model.reset();
    const Grid& g = *ctl;
    // Each band needs the sizes of what it shows: the top band every column and the fixed rows,
    // the left band the fixed columns and every row, the corner only the fixed ones.
    struct Band {
        QTableView* view;
        int cols, rows;
    };
    const Band bands[] = {{this, g.cols(), g.rows()},
                          {m_top, g.cols(), g.fixedRows()},
                          {m_left, g.fixedCols(), g.rows()},
                          {m_corner, g.fixedCols(), g.fixedRows()}};
    for (const Band& b : bands) {
        QHeaderView* across = b.view->horizontalHeader();
        for (int c = 0; c < b.cols; ++c) {
            float w = g.colWidth(c);
            if (b.view->isColumnHidden(c) != (w <= 0)) b.view->setColumnHidden(c, w <= 0);
            int pixels = std::max(1, px(w));
            if (w > 0 && across->sectionSize(c) != pixels) b.view->setColumnWidth(c, pixels);
        }
        for (int r = 0; r < b.rows; ++r) {
            float h = g.rowHeight(r);
            if (h != Grid::defaultRowHeight) b.view->setRowHeight(r, std::max(1, px(h)));
        }
    }
    placeFrozen();
    // The view scrolls only when topRow has changed. With 1 fixed row and topRow 5, the value is
    // pos(5) - pos(1), so row 5 sits right under the top band. A topRow past the end is clamped to
    // the last row.
    if (g.topRow() != m_topRow) {
        m_topRow = g.topRow();
        // The top row shows right below the fixed rows, which stay in place over the view.
        if (g.rows() > 0) {
            const int top = std::min(m_topRow, g.rows() - 1);
            const int first = std::min(g.fixedRows(), top);
            verticalScrollBar()->setValue(verticalHeader()->sectionPosition(top) -
                                          verticalHeader()->sectionPosition(first));
        }
    }
}

// The band sizes are summed from the main view's sections and capped to the viewport. The scroll
// values are copied again because the links only carry changes. Raising the bands in this order
// leaves the corner above both and the top band above the left one.
void GridWidget::placeFrozen() {
    if (!ctl) return;
    const Grid& g = *ctl;
    int fixedH = 0, fixedW = 0;
    for (int r = 0; r < std::min(g.fixedRows(), g.rows()); ++r) fixedH += rowHeight(r);
    for (int c = 0; c < std::min(g.fixedCols(), g.cols()); ++c)
        fixedW += isColumnHidden(c) ? 0 : columnWidth(c);
    QRect vp = viewport()->geometry();
    fixedH = std::min(fixedH, vp.height());
    fixedW = std::min(fixedW, vp.width());
    m_top->setGeometry(vp.x(), vp.y(), vp.width(), fixedH);
    m_left->setGeometry(vp.x(), vp.y(), fixedW, vp.height());
    m_corner->setGeometry(vp.x(), vp.y(), fixedW, fixedH);
    m_top->setVisible(fixedH > 0);
    m_left->setVisible(fixedW > 0);
    m_corner->setVisible(fixedH > 0 && fixedW > 0);
    m_top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_left->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_left->raise();
    m_top->raise();
    m_corner->raise();
}

void GridWidget::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    placeFrozen();
}

bool GridWidget::viewportEvent(QEvent* e) {
    // The viewport moves when the scroll bars come or go.
    if (e->type() == QEvent::Resize) QTimer::singleShot(0, this, [this] { placeFrozen(); });
    return QTableView::viewportEvent(e);
}

void GridWidget::sync(const void* prop) {
    if (!ctl) return;
    // A change that only touches cells skips the fonts and colours.
    if (prop != ctl->cellsChange()) {
        syncCommon(this, *ctl, true, QPalette::Base, QPalette::Text);
        m_model.setFont(font());
        for (QTableView* v : {m_top, m_left, m_corner}) v->setFont(font());
    }
    setGridStyle(Qt::SolidLine);
    // A new layout also counts as the cells caught up, so no separate repaint is scheduled.
    if (ctl->layoutGeneration() != m_layout) {
        m_layout = ctl->layoutGeneration();
        m_cells = ctl->generation();
        applyLayout();
        return;
    }
    // m_updatePending keeps this to one zero-delay repaint, however many cell changes come in
    // before it runs.
    if (ctl->generation() != m_cells && !m_updatePending) {
        // Cell changes come one by one; the views repaint once for a whole batch.
        m_updatePending = true;
        QTimer::singleShot(0, this, [this] {
            m_updatePending = false;
            if (!ctl) return;
            m_cells = ctl->generation();
            for (QTableView* v : {static_cast<QTableView*>(this), m_top, m_left, m_corner})
                v->viewport()->update();
        });
    }
}

// The position is mapped from the view that was clicked into this widget and then into twips. A
// click on a band therefore reports the same coordinates as one on the main view. A click outside
// any cell is ignored.
void GridWidget::pressCell(QTableView* view, QMouseEvent* e) {
    QModelIndex i = view->indexAt(e->position().toPoint());
    if (!ctl || !i.isValid()) return;
    QPointF inGrid = view->viewport()->mapTo(this, e->position());
    ctl->clickCell(i.row(), i.column(), vbButton(e->button()), vbShift(e->modifiers()),
                   twips(inGrid.x()), twips(inGrid.y()));
}

void GridWidget::mousePressEvent(QMouseEvent* e) {
    pressCell(this, e);
}

// This replaces Bound's release, so no MouseUp or Click comes from here. The press has already
// reported to the grid through clickCell.
void GridWidget::mouseReleaseEvent(QMouseEvent*) {}

void GridWidget::mouseDoubleClickEvent(QMouseEvent*) {
    if (ctl) ctl->dblClick();
}

// The arrow and page keys move the current cell over the ordinary cells, as the user expects of
// a table; the key events themselves still reach the grid's handlers.
void GridWidget::keyPressEvent(QKeyEvent* e) {
    // The guard is checked after each handler call, because a handler may close the window.
    QPointer<QWidget> self(this);
    if (!ctl) return;
    ctl->keyDown(vbKeyCode(e), vbShift(e->modifiers()));
    if (!self || !ctl) return;
    const int ascii = vbAscii(e);
    if (ascii) ctl->pressKey(ascii);
    if (!self || !ctl) return;
    // Keys the grid does not use go on to the window (Enter to its default button, Escape to its
    // cancel button), unless the window's handlers take Enter on the grid.
    const bool own = ascii == 13 && ctl->takesOwnKeys();
    auto passOn = [&] {
        if (!own) e->ignore();
    };
    Grid& g = *ctl;
    // With no ordinary row or column there is no cell to move to, so every key goes on to the
    // window. This check also keeps the clamps below from getting an empty range.
    if (g.fixedRows() >= g.rows() || g.fixedCols() >= g.cols()) return passOn();
    // This is a page of rows at the current row's height, less one, and at least 1. A 300-pixel
    // viewport with 20-pixel rows gives 14.
    int page = std::max(1, viewport()->height() / std::max(1, rowHeight(g.row())) - 1);
    int r = g.row(), c = g.col();
    switch (e->key()) {
        case Qt::Key_Up:
            --r;
            break;
        case Qt::Key_Down:
            ++r;
            break;
        case Qt::Key_Left:
            --c;
            break;
        case Qt::Key_Right:
            ++c;
            break;
        case Qt::Key_PageUp:
            r -= page;
            break;
        case Qt::Key_PageDown:
            r += page;
            break;
        case Qt::Key_Home:
            c = g.fixedCols();
            break;
        case Qt::Key_End:
            c = g.cols() - 1;
            break;
        default:
            return passOn();
    }
    // Moving the current cell is clamped to the ordinary cells, so Up on the first ordinary row
    // stays where it is.
    r = std::clamp(r, g.fixedRows(), g.rows() - 1);
    c = std::clamp(c, g.fixedCols(), g.cols() - 1);
    // Row and Col are set through the manager's dispatch, so the grid's handlers run inside the
    // event boundary.
    g.form().manager().dispatch([&] {
        g.Row = r;
        g.Col = c;
    });
    if (self) scrollTo(m_model.index(r, c));
}

bool GridWidget::eventFilter(QObject* watched, QEvent* e) {
    for (QTableView* v : {m_top, m_left, m_corner}) {
        if (watched != v->viewport()) continue;
        // Returning true keeps the band from acting on the press itself.
        if (e->type() == QEvent::MouseButtonPress) {
            pressCell(v, static_cast<QMouseEvent*>(e));
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick) {
            if (ctl) ctl->dblClick();
            return true;
        }
        // The wheel event goes to the main viewport, whose scroll bars then move the bands.
        if (e->type() == QEvent::Wheel) {
            // Turning the wheel over a fixed band scrolls the cells.
            QCoreApplication::sendEvent(viewport(), e);
            return true;
        }
    }
    return QTableView::eventFilter(watched, e);
}

}  // namespace zelkor::qt
