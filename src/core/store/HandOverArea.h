#pragma once

// Hand-overs between procedures.

#include <string>

#include "runtime/Value.h"

namespace zelkor {

struct HandOverArea {
    std::string lineBuf;
    Value fieldBuf;       // version item of a default file; help page handed to the help window
    Value tmpV2;          // save request of a settings window to the program
    Value tmpV11;         // the previous defaultFileName while a default file is read
    Value loopI;          // "create new table" from the primary-standard chooser
    std::string msgText;  // the text of an export, handed to the export writer
    // Σx, Σx², Σy, Σy², Σxy of the last time regression or drift fit.
    double sumXX = 0, sumYY = 0, sumX = 0, sumY = 0, sumXY = 0;
};

}  // namespace zelkor
