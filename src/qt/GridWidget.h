#pragma once

// The widget of a grid: a table view over a model that reads the forms::Grid, with the fixed rows
// and columns kept in place.

#include <QAbstractTableModel>
#include <QFont>
#include <QTableView>

#include "forms/Grid.h"
#include "qt/Binder.h"

namespace zelkor::qt {

// The grid's cells as a table model: reads the forms::Grid directly, one cell at a time, only for
// the cells the view paints.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(forms::Grid& grid) : m_grid(&grid) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void reset();
    void cellsChanged();
    void detach() { m_grid = nullptr; }
    void setFont(const QFont& f) { m_font = f; }

private:
    forms::Grid* m_grid;
    QFont m_font;
    int m_rows = 0, m_cols = 0;
};

class GridWidget : public Bound<QTableView, forms::Grid> {
public:
    GridWidget(forms::Grid& grid, QWidget* parent);
    ~GridWidget() override;
    void sync(const void* prop) override;
    void detach() override;
    GridModel& model() { return m_model; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void applyLayout();
    void placeFrozen();
    QTableView* makeFrozen(const char* name);
    void pressCell(QTableView* view, QMouseEvent* e);
    GridModel m_model;
    // The fixed rows and columns stay in place over the scrolling cells: a band on top, a band
    // on the left and their corner, each a view of the same model.
    QTableView* m_top = nullptr;
    QTableView* m_left = nullptr;
    QTableView* m_corner = nullptr;
    unsigned long m_layout = ~0ul, m_cells = ~0ul;
    int m_topRow = -1;
    bool m_updatePending = false;
};

}  // namespace zelkor::qt
