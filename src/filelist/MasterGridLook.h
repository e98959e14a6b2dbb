#pragma once

// How a master record looks in a grid: the column widths, the colours of the column families and
// the grey, struck-through rows of rejected analyses. The file list's master-content view and the
// rejection matrix share it; the matrix differs in a few widths and text colours.

#include "forms/Color.h"
#include "forms/Grid.h"

namespace zelkor {

struct Store;
}  // namespace zelkor

namespace zelkor::filelist {

enum class GridLook { fileList, rejectionMatrix };

// The look the colour rules give the data cells of one column (laser U-Pb edition).
struct ColumnLook {
    forms::Color back = forms::Grid::noColor;
    forms::Color fore = forms::Grid::noColor;
    bool bold = false;
};
ColumnLook columnLook(int col, GridLook look);

// The record rows shown: nFiles, plus nMultiProc when that is above 0.
int masterRowCount(const Store& s);

void setMasterColumnWidths(forms::Grid& grid, const Store& s, GridLook look);

// Writes the title row, the unit row and record rows 1 to n of columns 0 to lastCol into grid
// rows 0, 1 and 2 to n + 1: headings on white (but for column 0), rejected rows grey and struck
// through (but for the remark column), and in the laser U-Pb edition the column colours.
void fillMasterRecord(forms::Grid& grid, const Store& s, int lastCol, int n, GridLook look);

// Turns a grid's repainting off for a bulk change and on again when it ends, however it ends.
class RedrawPause {
public:
    explicit RedrawPause(forms::Grid& grid) : m_grid(grid) { m_grid.Redraw = false; }
    ~RedrawPause() { m_grid.Redraw = true; }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    forms::Grid& m_grid;
};

}  // namespace zelkor::filelist
