#pragma once

// Time-selection plot state.

#include <string>

namespace zelkor {

struct TimePlotArea {
    double maxCps = 0, yMaxPlot = 0, yMaxCps = 0;
    double ratioPrev = 0, ratioCur = 0;
    double gridMantissa = 0;  // 1.2 and 1.5 are mantissas too
    bool linScale = false;
    int horizLinesOn = 0;  // the "Horiz. lines" button's state; no plot draws the lines
    int blankShadeFlag = 0;
    long colRatio6 = 0, colRatio7 = 0;
    int ratioPlotScale = 20;  // standard deviations over the height of the ratio plot
    double niceExp = 0, niceMant = 0, niceMax = 0, niceRaw = 0;
    std::string exportTitle, exportHead, exportData;
};

}  // namespace zelkor
