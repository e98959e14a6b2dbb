#pragma once

// The running program: the shared store, the platform services and the windows. Windows and the
// procedures that reach windows take a Program&.
//
//     auto& up = prog.form<frm2_UP>();   // created and loaded (Form_Load) on first use
//     up.Show();                         // Form_Activate runs as the window comes to the front
//     prog.platform.msgBox("...", prog.s.progTitle, platform::Icon::Exclamation);
//     if (auto* fl = prog.loadedForm<frm_FileList>()) ...   // only when it is loaded

#include <string>

#include "forms/Color.h"
#include "forms/WindowManager.h"
#include "platform/Platform.h"

namespace zelkor {

struct Store;

class Program : public forms::WindowManager {
public:
    // Takes the store: the windows it makes work on the whole store.
    Program(Store& s, platform::Platform& platform);

    // Takes the store: as the constructor.
    Store& s;
    platform::Platform& platform;

    // The window of type F, created as F(*this) on first use (and on the first use after it was
    // unloaded, so it starts again from its design state).
    template <class F>
    F& form() {
        return formFor<F>(*this);
    }

    // The start window and the time-selection window, which every path of the program returns
    // to. They are defined beside those windows (timeselect/ProgramWindows.cpp), so that the
    // dialogs below them show them without including a window folder.
    void showStartWindow();
    void showTimeSelectionWindow();
    // What the other windows ask of the time-selection window and the help window, defined
    // beside them too: the help page in fieldBuf; opening the current data file (dataFilePath);
    // the colour in which an analyte's display slot k is shown; when the master file is
    // closed, the end of "Save master file as" for a row of it still on screen; and, when
    // another master file was read, a remark editor left open follows it to its current row.
    void showHelpWindow();
    void openDataFile();
    // For a refusal that only a closed master file lifts: the sentence naming the ways that close
    // it from where the user stands (the start window and the time-selection window as they show
    // now): listing a folder for a new master file, or ending the program.
    std::string waysToCloseMaster();
    forms::Color analyteColour(int k);
    void masterClosed();
    void masterOpened();
    // The loaded record may take writes where it took none, or the other way round (a copy of a
    // master opened for reading only saved under another name takes them): the time-selection
    // window, when loaded, shows the state the record is in now.
    void recordWritesChanged();
    // Another window emptied or replaced the analysis in memory (a paste on the start window,
    // the file list's reading of the first file of a new sequence): the time-selection window,
    // when loaded, no longer shows the analysis it showed, nor offers it to be saved.
    void analysisReplaced();
    // A default file was loaded (settingsInForceChanged): the time-selection window, when shown,
    // shows the settings it brought and the analysis reduced with them before anything else.
    void settingsLoaded();
    // The drift and fractionation correction window, defined beside it (drift/frm_Regress.cpp),
    // and what changes of the record ask of it when it is loaded: a row saved anew voids the
    // ratios it accepted (the save took their factors out of the record); another master file
    // read closes it, with the correction it held unsaved.
    void showDriftWindow();
    void rowSaved();
    void closeDriftWindow();
};

}  // namespace zelkor
