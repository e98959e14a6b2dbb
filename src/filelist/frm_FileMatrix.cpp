/*
 * Shows the master record's fixed result columns in a grid with two heading rows. Loading sizes
 * the grid, sets the column widths and fills texts and colours through the shared master-grid
 * look; Update_Flex3 later rewrites only the texts. Both paths size the grid from the store first.
 */
#include "filelist/frm_FileMatrix.h"

#include "core/Store.h"
#include "filelist/MasterGridLook.h"

namespace zelkor::filelist {

frm_FileMatrix::frm_FileMatrix(Program& p) : Form(p, "frm_FileMatrix"), prog(p) {
    Caption = "DOVINA  -  Step 3: Rejection Matrix";
    Move(0, 0, 13545 + 2 * frameTwips, 8535 + titleTwips + 2 * frameTwips);
    FlexGrid2.Move(120, 1920, 13332, 4692);
    FlexGrid2.FixedRows = 2;
    FlexGrid2.FixedCols = 1;
}

// Sizes the grid for the record as it stands (the analyte count only adds empty columns).
void frm_FileMatrix::sizeGrid() {
    const Store& s = prog.s;
    FlexGrid2.Rows = masterRowCount(s) + 10;
    FlexGrid2.Cols = s.nFixCols + 8 + 4 * s.nAnalytes;
    FlexGrid2.TopRow = 2;
}

void frm_FileMatrix::Form_Load() {
    Store& s = prog.s;
    s.fileListMode = 2;
    s.mstMatrix(0, 0) = Value("");
    RedrawPause pause(FlexGrid2);
    FlexGrid2.Clear();
    sizeGrid();
    setMasterColumnWidths(FlexGrid2, s, GridLook::rejectionMatrix);
    fillMasterRecord(FlexGrid2, s, s.nFixCols, masterRowCount(s), GridLook::rejectionMatrix);
}

void frm_FileMatrix::Update_Flex3() {
    const Store& s = prog.s;
    RedrawPause pause(FlexGrid2);
    sizeGrid();
    const int n = masterRowCount(s);
    // Record row r goes to grid row r+1, below the two fixed rows, and column 0 is copied along
    // with the fixed columns.
    for (int c = 0; c <= s.nFixCols; ++c)
        for (int r = 1; r <= n; ++r) FlexGrid2.setCellText(r + 1, c, s.mstMatrix(c, r).toText());
}

}  // namespace zelkor::filelist
