#pragma once

// Time-selection plot state.
//
// Written by timeselect/ (start values: colours, ratio scale; the scale and line buttons, opening a
// file, mouse selection), plots/ (the count-rate plot's scale) and files/ (reading a default file
// sets the scale back to logarithmic).

namespace zelkor {

struct TimePlotArea {
    double maxCps = 0, yMaxPlot = 0, yMaxCps = 0;
    double gridMantissa = 0;  // 1.2 and 1.5 are mantissas too
    bool linScale = false;
    int horizLinesOn = 0;  // the "Horiz. lines" button's state; no plot draws the lines
    long colRatio6 = 0, colRatio7 = 0;
    int ratioPlotScale = 20;  // standard deviations over the height of the ratio plot
};

}  // namespace zelkor
