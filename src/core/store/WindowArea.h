#pragma once

// Window modes and hand-over flags.
//
// Written by every window folder when it shows another (timeselect/, filelist/, drift/, settings/
// and the mercury dialog of import/; timeselect/ and settings/ also the maximised start), by
// timeselect/StartUp (start values), by files/ and sequence/ where a step changes what the next
// window does (a default file read: no new file; a row saved: the file-list mode), and by
// core/AnalysisOwner when the settings in force change under the analysis (reduce it again).

#include "runtime/Value.h"

namespace zelkor {

struct WindowArea {
    Value seqMode;         // True sequential, False individual, empty text until chosen
    int fileListMode = 0;  // 0 new list, 1 processing, 2 content view and export, 3 save as
    // Read by the time-selection window's next activation: openOnActivate opens dataFilePath;
    // reductionDone false sets the window up again, after reopening the master row curRow when
    // reopenOnActivate is set.
    bool openOnActivate = false;
    bool reductionDone = false;
    bool reopenOnActivate = false;
    int newFileOpened = 0;
    Value startMaximized;  // True = maximised; the text "elso" at start
};

}  // namespace zelkor
