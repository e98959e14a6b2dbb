#pragma once

// Hand-overs between procedures.
//
// Written by filelist/ ("create new table"), settings/ (save request; as timeselect/, the previous
// default file, the help page) and the time and drift regressions (reduction/,
// drift/DriftRegressions: the sums).

#include "runtime/Value.h"

namespace zelkor {

struct HandOverArea {
    Value fieldBuf;  // help page handed to the help window
    Value tmpV2;     // save request of a settings window to the program
    Value tmpV11;    // the previous defaultFileName while a default file is read
    Value loopI;     // "create new table" from the primary-standard chooser
    // Σx, Σx², Σy, Σy², Σxy of the last time regression or drift fit.
    double sumXX = 0, sumYY = 0, sumX = 0, sumY = 0, sumXY = 0;
};

}  // namespace zelkor
