#pragma once

// The drift and fractionation correction window: the chosen quantity of the standards over the
// sequence, drawn row by row, with the choice of what to plot.

#include "core/Program.h"
#include "core/Store.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/PictureBox.h"

namespace zelkor {

class frm_Regress : public forms::Form {
public:
    explicit frm_Regress(Program& prog);

    Program& prog;
    Store& s;

    forms::PictureBox pictDrift{*this, "pictDrift"};  // the drift plot
    forms::Frame frmPlot{*this, "frmPlot"};           // framed in the colour of the quantity
    forms::Label lblQuantity{*this, "lblQuantity"};   // the quantity on display
    forms::ControlArray<forms::OptionButton> optPlot{*this, "optPlot", 0, 14};  // what to plot

    void Form_Load() override;
    void optPlot_Click(int index);

    // Fills the series of the chosen quantity and draws it.
    void showQuantity();
    // Draws the series on display: one circle per row with a value, scaled to the values.
    void drawDrift();
};

}  // namespace zelkor
