#pragma once

// "Rejection Matrix": a read-only view of the fixed result columns of the master record, with the
// rejected analyses struck through in grey and the column families coloured. Opening it switches
// the file list's mode to content view and export.

#include "core/Program.h"
#include "forms/Form.h"
#include "forms/Grid.h"

namespace zelkor::filelist {

class frm_FileMatrix : public forms::Form {
public:
    explicit frm_FileMatrix(Program& prog);

    forms::Grid FlexGrid2{*this, "FlexGrid2"};

    void Form_Load() override;
    // Refreshes the texts of the record rows; the colours stay as loading set them.
    void Update_Flex3();

private:
    Program& prog;
    void sizeGrid();
};

}  // namespace zelkor::filelist
