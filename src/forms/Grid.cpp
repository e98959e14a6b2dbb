/*
 * Keeps every cell text in one row-major vector indexed by at(r, c) = r * cols + c, with a
 * parallel format vector that stays empty until some cell gets a format, plus per-column widths
 * and alignments and per-row heights. Setters check indices and throw RunTimeError. Every change
 * ends in cellsChanged or layoutChanged, which bump the generation counters and notify the view
 * only while Redraw is on. The Text and Cell... setters go through forRange, which covers the
 * current cell or, with FillStyle 1, the rectangle between (Row, Col) and (RowSel, ColSel). User
 * clicks run inside the window manager's dispatch and stop once a handler has unloaded the form.
 */
#include "forms/Grid.h"

#include <algorithm>

#include "forms/Form.h"
#include "runtime/RunTimeError.h"

namespace zelkor::forms {

namespace {
// Returned by cellFormat while no cell has a format, so readers get the defaults (noColor, align
// -1) without allocating the format vector.
const Grid::CellFormat plainFormat{};
}

Grid::Grid(Container& parent, std::string name) : Control(parent, std::move(name)) {
    BackColor = windowBackground;
    m_text.resize(static_cast<std::size_t>(m_rows) * m_cols);
    m_colWidth.assign(static_cast<std::size_t>(m_cols), defaultColWidth);
    m_colAlign.assign(static_cast<std::size_t>(m_cols), flexAlignGeneral);
    m_rowHeight.assign(static_cast<std::size_t>(m_rows), defaultRowHeight);
}

void Grid::checkRow(int r) const {
    if (r < 0 || r >= m_rows)
        throw RunTimeError(RunTimeCode::SubscriptOutOfRange, name() + " row " + std::to_string(r));
}

void Grid::checkCol(int c) const {
    if (c < 0 || c >= m_cols)
        throw RunTimeError(RunTimeCode::SubscriptOutOfRange, name() + " col " + std::to_string(c));
}

void Grid::check(int r, int c) const {
    checkRow(r);
    checkCol(c);
}

void Grid::setRows(int n) {
    if (n < 0) throw RunTimeError(RunTimeCode::InvalidCall, name() + " rows " + std::to_string(n));
    if (n == m_rows) return;
    m_rows = n;
    m_text.resize(static_cast<std::size_t>(m_rows) * m_cols);
    // Resized only when formats already exist, so the "empty until used" state holds. Because
    // storage is row-major, adding or removing rows only appends or drops whole rows, and the
    // existing cells keep their indices.
    if (!m_format.empty()) m_format.resize(m_text.size());
    m_rowHeight.resize(static_cast<std::size_t>(m_rows), defaultRowHeight);
    m_fixedRows = std::min(m_fixedRows, m_rows);
    // The current cell stays inside the grid.
    int lastRow = std::max(0, m_rows - 1);
    m_row = std::min(m_row, lastRow);
    m_rowSel = std::min(m_rowSel, lastRow);
    // The lower bound is capped at lastRow so clamp always gets lo <= hi. With 0 rows and 0 fixed
    // rows, TopRow becomes 0.
    m_topRow = std::clamp(m_topRow, std::min(m_fixedRows, lastRow), lastRow);
    layoutChanged();
}

void Grid::setCols(int n) {
    if (n < 0) throw RunTimeError(RunTimeCode::InvalidCall, name() + " cols " + std::to_string(n));
    if (n == m_cols) return;
    // A new column count changes the row stride, so each kept cell is copied to its new index.
    // Going from 3 columns to 2, cell (1, 1) moves from index 4 to index 3.
    std::vector<std::string> text(static_cast<std::size_t>(m_rows) * n);
    std::vector<CellFormat> format(m_format.empty() ? 0 : text.size());
    int keep = std::min(n, m_cols);
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < keep; ++c) {
            std::size_t from = at(r, c), to = static_cast<std::size_t>(r) * n + c;
            text[to] = std::move(m_text[from]);
            if (!format.empty()) format[to] = m_format[from];
        }
    }
    m_text = std::move(text);
    m_format = std::move(format);
    m_cols = n;
    m_colWidth.resize(static_cast<std::size_t>(n), defaultColWidth);
    m_colAlign.resize(static_cast<std::size_t>(n), flexAlignGeneral);
    m_fixedCols = std::min(m_fixedCols, m_cols);
    int lastCol = std::max(0, m_cols - 1);
    m_col = std::min(m_col, lastCol);
    m_colSel = std::min(m_colSel, lastCol);
    layoutChanged();
}

void Grid::setFixedRows(int n) {
    // n may equal m_rows (every row fixed). selectFrom then finds no ordinary cell and does
    // nothing.
    if (n < 0 || n > m_rows)
        throw RunTimeError(RunTimeCode::InvalidCall, name() + " fixed rows " + std::to_string(n));
    m_fixedRows = n;
    layoutChanged();
}

void Grid::setFixedCols(int n) {
    if (n < 0 || n > m_cols)
        throw RunTimeError(RunTimeCode::InvalidCall, name() + " fixed cols " + std::to_string(n));
    m_fixedCols = n;
    layoutChanged();
}

// Setting Row or Col also collapses the selection onto the current cell.
void Grid::setRow(int r) {
    checkRow(r);
    m_row = m_rowSel = r;
    cellsChanged();
}

void Grid::setCol(int c) {
    checkCol(c);
    m_col = m_colSel = c;
    cellsChanged();
}

void Grid::setRowSel(int r) {
    checkRow(r);
    m_rowSel = r;
    cellsChanged();
}

void Grid::setColSel(int c) {
    checkCol(c);
    m_colSel = c;
    cellsChanged();
}

void Grid::setTopRow(int r) {
    checkRow(r);
    m_topRow = r;
    layoutChanged();
}

const std::string& Grid::cellText(int r, int c) const {
    check(r, c);
    return m_text[at(r, c)];
}

void Grid::setCellText(int r, int c, const std::string& text) {
    check(r, c);
    m_text[at(r, c)] = text;
    cellsChanged();
}

const Grid::CellFormat& Grid::cellFormat(int r, int c) const {
    check(r, c);
    return m_format.empty() ? plainFormat : m_format[at(r, c)];
}

Grid::CellFormat& Grid::formatFor(int r, int c) {
    // The first formatted cell allocates default formats for the whole grid.
    if (m_format.empty()) m_format.resize(m_text.size());
    return m_format[at(r, c)];
}

template <class F>
void Grid::forRange(F f) {
    // Checked first so that a current cell left outside the grid throws before anything changes.
    // With 0 rows, Row 0 fails because 0 >= 0.
    check(m_row, m_col);
    if (FillStyle == 1) {
        // Row and RowSel may lie either way round. Row 3 with RowSel 1 covers rows 1 to 3.
        int r0 = std::min(m_row, m_rowSel), r1 = std::max(m_row, m_rowSel);
        int c0 = std::min(m_col, m_colSel), c1 = std::max(m_col, m_colSel);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) f(r, c);
    } else {
        f(m_row, m_col);
    }
    // One notification for the whole range, not one per cell.
    cellsChanged();
}

void Grid::setText(std::string t) {
    forRange([&](int r, int c) { m_text[at(r, c)] = t; });
}

Color Grid::cellBackColor() const {
    Color c = cellFormat(m_row, m_col).back;
    // A cell without its own colour takes the fixed colours when it lies in a fixed row or column,
    // and the control's colours otherwise.
    return c == noColor
               ? (m_row < m_fixedRows || m_col < m_fixedCols ? BackColorFixed() : BackColor())
               : c;
}
void Grid::setCellBackColor(Color v) {
    forRange([&](int r, int c) { formatFor(r, c).back = v; });
}

Color Grid::cellForeColor() const {
    Color c = cellFormat(m_row, m_col).fore;
    return c == noColor
               ? (m_row < m_fixedRows || m_col < m_fixedCols ? ForeColorFixed() : ForeColor())
               : c;
}
void Grid::setCellForeColor(Color v) {
    forRange([&](int r, int c) { formatFor(r, c).fore = v; });
}

bool Grid::cellFontBold() const {
    return cellFormat(m_row, m_col).bold;
}
void Grid::setCellFontBold(bool b) {
    forRange([&](int r, int c) { formatFor(r, c).bold = b; });
}

bool Grid::cellFontStrikeThrough() const {
    return cellFormat(m_row, m_col).strike;
}
void Grid::setCellFontStrikeThrough(bool b) {
    forRange([&](int r, int c) { formatFor(r, c).strike = b; });
}

int Grid::cellAlignment() const {
    int a = cellFormat(m_row, m_col).align;
    // An alignment of -1 means the cell follows its column's alignment.
    return a < 0 ? m_colAlign[static_cast<std::size_t>(m_col)] : a;
}
void Grid::setCellAlignment(int a) {
    forRange([&](int r, int c) { formatFor(r, c).align = static_cast<std::int8_t>(a); });
}

float Grid::colWidth(int c) const {
    checkCol(c);
    return m_colWidth[static_cast<std::size_t>(c)];
}

void Grid::setColWidth(int c, float twips) {
    checkCol(c);
    // Any negative width restores the default, while 0 is kept and hides the column.
    m_colWidth[static_cast<std::size_t>(c)] = twips < 0 ? defaultColWidth : twips;
    layoutChanged();
}

int Grid::colAlignment(int c) const {
    checkCol(c);
    return m_colAlign[static_cast<std::size_t>(c)];
}

void Grid::setColAlignment(int c, int a) {
    checkCol(c);
    m_colAlign[static_cast<std::size_t>(c)] = a;
    cellsChanged();
}

float Grid::rowHeight(int r) const {
    checkRow(r);
    return m_rowHeight[static_cast<std::size_t>(r)];
}

void Grid::setRowHeight(int r, float twips) {
    checkRow(r);
    m_rowHeight[static_cast<std::size_t>(r)] = twips < 0 ? defaultRowHeight : twips;
    layoutChanged();
}

void Grid::Clear() {
    for (auto& t : m_text) t.clear();
    // Dropping the format vector returns every cell to the plain format at once.
    m_format.clear();
    cellsChanged();
}

void Grid::AddItem(const std::string& item, int index) {
    // Any negative index appends. An index equal to m_rows also appends; only a larger one throws.
    // With 4 rows, index 4 becomes row 4.
    int r = index < 0 ? m_rows : index;
    if (r > m_rows) checkRow(r);
    // The grid grows first so that the shift has room. Rows are then moved from the bottom up so
    // that no row is overwritten before it is copied.
    setRows(m_rows + 1);
    // Move the rows behind the new one down by one.
    for (int k = m_rows - 1; k > r; --k) {
        for (int c = 0; c < m_cols; ++c) {
            m_text[at(k, c)] = std::move(m_text[at(k - 1, c)]);
            if (!m_format.empty()) m_format[at(k, c)] = m_format[at(k - 1, c)];
        }
        m_rowHeight[static_cast<std::size_t>(k)] = m_rowHeight[static_cast<std::size_t>(k - 1)];
    }
    std::size_t start = 0;
    for (int c = 0; c < m_cols; ++c) {
        std::string part;
        // After the last part, start jumps past the end, so the remaining columns get "". With 3
        // columns, "a\tb" gives "a", "b", "". Parts beyond the last column are dropped.
        if (start <= item.size()) {
            std::size_t tab = item.find('\t', start);
            part = item.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            start = tab == std::string::npos ? item.size() + 1 : tab + 1;
        }
        m_text[at(r, c)] = std::move(part);
        // After the shift, row r still holds the old row's format, so the new row is reset to
        // plain.
        if (!m_format.empty()) m_format[at(r, c)] = CellFormat{};
    }
    m_rowHeight[static_cast<std::size_t>(r)] = defaultRowHeight;
    layoutChanged();
}

void Grid::RemoveItem(int index) {
    checkRow(index);
    // Rows below index shift up one place, and setRows then drops the duplicate last row.
    for (int k = index; k + 1 < m_rows; ++k) {
        for (int c = 0; c < m_cols; ++c) {
            m_text[at(k, c)] = std::move(m_text[at(k + 1, c)]);
            if (!m_format.empty()) m_format[at(k, c)] = m_format[at(k + 1, c)];
        }
        m_rowHeight[static_cast<std::size_t>(k)] = m_rowHeight[static_cast<std::size_t>(k + 1)];
    }
    setRows(m_rows - 1);
}

void Grid::clickCell(int r, int c, int button, int shift, float x, float y) {
    // A disabled grid ignores the click entirely, with no mouse events.
    if (!Enabled) return;
    form().manager().dispatch([&] {
        // The check runs inside the dispatched event, so a bad cell surfaces as a run-time error
        // of that event.
        check(r, c);
        pointAt(r, c);
        mouseDown(button, shift, x, y);
        // A MouseDown handler that unloads the form ends the sequence before the selection
        // changes.
        if (!form().loaded()) return;
        selectFrom(r, c);
        mouseUp(button, shift, x, y);
        if (form().loaded()) click();
    });
}

// A click on an ordinary cell makes it the current cell. A click on a fixed cell selects its
// row (fixed column) or its column (fixed row), or everything (the corner), with the first
// ordinary cell of it current.
void Grid::selectFrom(int r, int c) {
    int firstRow = m_fixedRows, firstCol = m_fixedCols;
    if (firstRow >= m_rows || firstCol >= m_cols) return;  // no ordinary cell at all
    bool inFixedRow = r < m_fixedRows, inFixedCol = c < m_fixedCols;
    m_row = inFixedRow ? firstRow : r;
    m_col = inFixedCol ? firstCol : c;
    // A click on a fixed row selects that column down to the last row. With 6 rows, 1 fixed row
    // and a click on (0, 3), Row is 1, RowSel 5 and Col and ColSel 3.
    m_rowSel = inFixedRow ? m_rows - 1 : m_row;
    m_colSel = inFixedCol ? m_cols - 1 : m_col;
    cellsChanged();
}

void Grid::dblClickCell(int r, int c, int button, int shift, float x, float y) {
    form().manager().dispatch([&] {
        // The double click first runs the whole click sequence, nested in the same dispatch, then
        // DblClick if the form is still loaded.
        clickCell(r, c, button, shift, x, y);
        if (form().loaded()) dblClick();
    });
}

void Grid::propertyChanged(const void* prop) {
    Control::propertyChanged(prop);
    // Turning Redraw back on shows everything that changed while it was off.
    if (prop == &Redraw && Redraw) layoutChanged();
}

void Grid::cellsChanged() {
    // The counters advance even while Redraw is off, so the host can tell that something changed
    // once it redraws.
    ++m_generation;
    if (Redraw) Control::propertyChanged(&m_text);
}

void Grid::layoutChanged() {
    ++m_generation;
    ++m_layoutGeneration;
    // The address of m_colWidth marks a layout change, as opposed to cellsChange() (&m_text),
    // which marks contents only.
    if (Redraw) Control::propertyChanged(&m_colWidth);
}

}  // namespace zelkor::forms
