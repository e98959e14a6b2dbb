#pragma once

// Hand-overs between procedures.
//
// Written by settings/ (save request, the previous default file, the help page), filelist/
// ("create new table") and timeselect/ (the previous default file, the help page).

#include "runtime/Value.h"

namespace zelkor {

struct HandOverArea {
    Value fieldBuf;  // help page handed to the help window (5 abbreviations, 10 About)
    Value tmpV2;     // save request of a settings window to the program
    Value tmpV11;    // the previous defaultFileName while a default file is read
    Value loopI;     // "create new table" from the primary-standard chooser
};

}  // namespace zelkor
