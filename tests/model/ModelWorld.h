#pragma once

// A model of a user walking through the windows: the program as start-up leaves it, a folder of
// small generated raw files whose ratios differ per file (some the reader refuses, one without
// 207Pb, some with another slice count) and two master files over them. Actions are what a user
// does through the windows; after each one `check` compares what the program holds, shows, stores
// and exports with what an independent reduction of each named file gives.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/Program.h"
#include "core/Store.h"
#include "forms/WindowManager.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace zelkor::forms {
class Grid;
class ListControl;
class Menu;
class TextBox;
}  // namespace zelkor::forms
namespace zelkor::timeselect {
class frm2_UP;
}  // namespace zelkor::timeselect
namespace zelkor::settings {
class frm1_Settings;
}  // namespace zelkor::settings

namespace zelkor::model {

// A generated raw file: its name, slice count, whether the reader takes it and whether it has
// 207Pb.
struct RawFile {
    std::string name;
    int slices = 40;
    bool readable = true;
    bool has207 = true;
    double pb206AtSlice20 = 0;  // the file's fingerprint in memory
    bool permuted = false;      // 206Pb and 208Pb change places among the analyte columns
    int number = 0;             // what its counts are generated from
};

// Blank and signal interval in slices, and the slice marked with ALT + click (0: none).
struct Selection {
    int blkStart, blkEnd, sigStart, sigEnd;
    int mark = 0;
};

// What a master's titles and units say a row was computed with: the averaging method of the
// ratios 206/238, 207/235, 208/232 and 207/206 (slots 1, 2, 3, 5), the error form of a time-zero
// intercept, and the age errors' multiplier and form; and, once the correction is done, the
// row's fractionation factors and their errors (columns 38 to 45).
struct RowContext {
    int method[6] = {0, 4, 4, 4, 0, 4};
    int tzeroErr = 0;
    int errTimes = 2;
    int ageErrMa = 0;
    int commonLead = 0;                // setComm_Pb of a world whose files carry 202Hg, else 0
    int leadRemoved = 1;               // "204Pb based correction" ticked for the row (commPbOn)
    std::vector<std::string> factors;  // empty before the correction
    std::string key() const;
    // The tick of the row as its "Pb corr." note states it.
    void takeLeadNote(const std::string& note);
};

// What a fresh reduction of a file with a selection gives: the measured cells of a master row, the
// drift-corrected ratios and ages when factors were given, the cells of the four analyte blocks by
// their titles, and the data line of an export; or nothing when the file cannot be reduced.
struct Reference {
    bool reduced = false;
    // The selection is one the reduction refuses (a signal on the blank, an interval too short):
    // the slices reduced are not those it names. `reducedSelection` says what the presses left.
    bool selectionRefused = false;
    std::string reducedSelection;
    std::map<int, std::string> rowCells;         // column -> text
    std::map<int, std::string> correctedCells;   // column -> text
    std::map<std::string, std::string> byTitle;  // analyte-block title -> text
    std::map<int, double> shown;  // ratio slot (1, 2, 3, 5) -> the ratio the window showed
    std::vector<std::string> exportFields;
};

// Records what the program asks of the desktop: every activation, and every change of the window
// in front. A desktop without a window manager answers every request to activate a window, even
// the window already in front, with an activation change of that window once the event is over;
// `echo` imitates it and `settle` runs those changes as the event loop would.
class CountingHost : public forms::Host {
public:
    void formShown(forms::Form&) override {}
    void formHidden(forms::Form&) override {}
    void formUnloaded(forms::Form& f) override;
    void formActivated(forms::Form& form) override;
    void eventFinished() override {}
    void displayRequested(forms::Form& form) override;
    void settle();

    bool echo = false;
    long activations = 0;                 // since the last reset
    long frontChanges = 0;                // activations of another window than the last one
    static constexpr long runaway = 150;  // the desktop's events are cut here
    void reset() { activations = frontChanges = 0; }

private:
    forms::Form* m_last = nullptr;
    std::vector<forms::Form*> m_pending;
    std::vector<forms::Form*> m_waiting;  // asked to be displayed by the event that ran
};

// The user's mouse and keyboard. Every click, choice and keystroke of the model goes through
// here, and reaches only what a person can: a control that is visible and enabled inside
// containers that are, on a window that is shown and enabled, or a menu entry that is shown and
// enabled under menus that are, on a shown window. A press on anything else is a fault of the
// model, not of the program: it is recorded in `faults`, nothing is pressed, and the action
// stops there (Unreachable is thrown).
class Hands {
public:
    struct Unreachable {};
    static bool reachable(const forms::Control& c);
    static bool reachable(const forms::Menu& m);
    static bool reachable(const forms::Form& f);

    void click(forms::Control& c);
    void choose(forms::Menu& m);
    void choose(forms::ListControl& list, int index);         // an entry of a list or a drop-down
    void edit(forms::TextBox& box, const std::string& text);  // the whole text replaced
    void type(forms::TextBox& box, const std::string& text);  // key by key
    void pressKey(forms::Control& c, int ascii);
    void mouseDown(forms::Control& c, int button, int shift, float x, float y);
    void mouseUp(forms::Control& c, int button, int shift, float x, float y);
    void clickCell(forms::Grid& grid, int r, int c);
    void dblClickCell(forms::Grid& grid, int r, int c);
    // Clicks the tabs that bring the page holding `c` to the front, outermost first.
    void showPageOf(forms::Control& c);
    void front(forms::Form& f);     // a click on the window brings it to the front
    void closeBox(forms::Form& f);  // its close box

    std::vector<std::string> faults;

private:
    static bool onControl(const forms::Control& c, float x, float y);
    void need(bool reached, const forms::Form& f, const std::string& what);
};

class ModelWorld {
public:
    explicit ModelWorld(std::uint32_t seed);
    ~ModelWorld();

    Store s;
    test::FakePlatform fake;
    Program prog{s, fake};
    CountingHost host;
    Hands hands;  // the only way the actions press, choose and type
    test::TempDir dir;
    std::mt19937 rng;

    std::vector<RawFile> files;  // every generated raw file
    // Files with 202Hg and common lead, and the common-lead correction on (every third seed).
    bool leaded = false;
    std::string masterA, masterB, masterL;  // masterL: 26 rows, names outside ASCII
    // A master whose header names its primary standard and two secondary materials, with rows of
    // each: the drift window's basis and secondary choosers and the rename of the primary run on
    // it.
    std::string masterS;

    // How often each action ran.
    std::map<std::string, long> counts;

    // Faults the checker names but lets pass; see knownFaults in ModelWorld.cpp. A strict world
    // (the scripted cases) reports every one.
    std::vector<std::string> skipped;
    bool strict = false;

    // ---- Actions --------------------------------------------------------------------------------
    struct Action {
        const char* name;
        std::function<bool(ModelWorld&)> possible;
        std::function<void(ModelWorld&)> run;
        // How often a random step takes it among the possible ones, against the others (1: as
        // often as the work on the sequence).
        double weight = 1;
    };
    static const std::vector<Action>& actions();
    // Whether the user can take the named action where the program is.
    bool possible(const std::string& name);
    // Runs the named action (scripted cases) and checks; returns the problems found.
    std::vector<std::string> act(const std::string& name);
    // The window whose control the named action clicks, when it is shown.
    forms::Form* windowOf(const std::string& action);
    // Runs one action chosen from the seed among the possible ones, with scripted dialog answers,
    // and checks.
    std::vector<std::string> randomStep();
    std::vector<std::string> trail;  // the actions run, for the report of a failure
    std::string lastAction;

    // The row or slice the next ALT mark, status-strip click or list double click takes, as a
    // scripted case chooses it; 0 leaves the choice to the seed.
    int nextPick = 0;
    int pickBetween(int lo, int hi);
    // Helpers the actions use.
    const RawFile& file(const std::string& name) const;
    const RawFile& pickFile();
    std::string pathOf(const std::string& name) const { return dir.file(name); }
    std::string freshMasterName();
    timeselect::frm2_UP* up() const;
    settings::frm1_Settings* start() const;
    template <class F>
    F* shown() const;
    void selectByMouse(const Selection& sel);
    Selection pickSelection(int slices);
    // Answers the next file dialog with `path`.
    void nextOpen(const std::string& path) { fake.openAnswers.push_back(path); }

    // ---- Checks ---------------------------------------------------------------------------------
    std::vector<std::string> check();
    // The generated file whose data the store holds, if any.
    const RawFile* fileInMemory() const;
    // A fresh reduction of `name` with `sel`, in a store and windows of its own (cached).
    const Reference& reference(const std::string& name, const Selection& sel,
                               const RowContext& context);
    // What the open record's titles and units say, with the factors of row r (0: none).
    RowContext recordContext(int r) const;
    // What the settings in force say.
    RowContext settingsContext() const;

    // A write that fails: every write of the next action to the open master, its log or the
    // summary file fails.
    bool failNextWrites = false;

    // ---- Other writers --------------------------------------------------------------------------
    // A second program on the same folder, with a store, a desktop and windows of its own: it
    // opens the master this program has open, saves a row or the correction, and closes, as a
    // colleague at another computer does. Outside actions (named "outside: ...") are its work
    // and the hand edits, replacements and removals of the open master in other programs.
    struct OtherProgram;
    std::unique_ptr<OtherProgram> openOtherProgram();
    static bool isOutside(const std::string& action) { return action.rfind("outside:", 0) == 0; }
    // Corrections the drift window saved (the sequence passed to its samples).
    long correctionsSaved = 0;

private:
    void leadedWorld(std::uint32_t seed);
    void secondaryWorld();
    void writeFiles();
    void snapshot();
    void checkRows(std::vector<std::string>& problems);
    void checkExports(std::vector<std::string>& problems);
    void checkLabelAndResults(std::vector<std::string>& problems);
    void checkMasterFiles(std::vector<std::string>& problems);
    void checkActivations(std::vector<std::string>& problems);
    void checkMessages(std::vector<std::string>& problems);
    void checkLog(std::vector<std::string>& problems);
    void checkStandardsTable(std::vector<std::string>& problems);
    void checkStandardsInUse(std::vector<std::string>& problems);
    void checkConcentrations(std::vector<std::string>& problems);
    // Once the correction is saved, the standard rows it was computed from keep what they held
    // (but their remarks); m_fittedRows holds them, by master file.
    void checkFittedRows(std::vector<std::string>& problems);
    std::map<std::string, std::map<int, std::string>> m_fittedRows;
    void checkFailedWrites(std::vector<std::string>& problems);
    void checkDoubleClick(std::vector<std::string>& problems);
    // The time-selection window's correction boxes show the switches its figures were reduced
    // with: the settings in force, once it has reduced its analysis.
    void checkBoxes(std::vector<std::string>& problems);
    static bool namesAFile(const timeselect::frm2_UP* w);
    // The reference of `name` with `sel`, or, when `differing` finds cells that differ from it,
    // with a slice the user marked on that file inside the signal interval: the first from which
    // none differ, else the one from which the fewest do.
    const Reference& referenceWithMarks(const std::string& name, const Selection& sel,
                                        const RowContext& context,
                                        const std::function<int(const Reference&)>& differing);
    std::map<std::string, std::set<int>> m_marks;  // slices marked with ALT + click, by file
    // A row opened from the file list or the status strip: the row the user chose (0: none), the
    // row and the phase before the action.
    void checkOpenedRow(std::vector<std::string>& problems);
    // While a ratio is to be done, the drift window shows its numbered steps and no figure of a
    // correction.
    void checkDriftVoid(std::vector<std::string>& problems);
    // Nothing another writer put on disk is lost without a word: a master file or log that an
    // outside action left is written over, or written again after its removal, by this program
    // only after it opened the master again, or with a message naming it.
    void checkOutsideWrites(std::vector<std::string>& problems);
    struct OutsideState {
        bool removed = false;
        std::string bytes;
    };
    std::map<std::string, OutsideState> m_outside;  // by path, what the outside left unread
    std::set<std::string> m_outsidePending;         // its paths before the action
    void recordOutsideWrites();
    // The bytes this program last read or wrote of each master file and log, by path: put back by
    // another writer, they are no other writer's work.
    std::map<std::string, std::string> m_ownBytes;
    void noteOwnBytes();
    // Whether the last action opened a master file (the open one again too) and read it.
    bool openedMaster() const;
    std::map<std::string, std::string> m_removed;  // removed masters, their last bytes
    int m_chosenRow = 0, m_rowBefore = 0, m_phaseBefore = 0;
    // Compares the cells of one analysis (a record row or a line of the full export) with a
    // fresh reduction of its file; `cell` gives the text of a column, `title` its title.
    void checkAnalysis(std::vector<std::string>& problems, const std::string& where,
                       const RawFile& raw, const Selection& sel, const RowContext& context,
                       const std::function<std::string(int)>& cell,
                       const std::function<std::string(int)>& title, int lastColumn);
    void checkFullExport(std::vector<std::string>& problems, const std::string& text);
    // A standard's factors took the ratios its window showed, as the user corrected them.
    void checkFactorBasis(std::vector<std::string>& problems, const std::string& where,
                          const Reference& ref, const std::function<std::string(int)>& cell);
    // Records a problem unless it is a known fault being skipped.
    void report(std::vector<std::string>& problems, const std::string& fault,
                const std::string& text);

    std::map<std::string, int> m_masterRows;           // rows of each master file when last read
    std::map<std::string, std::string> m_masterBytes;  // path -> bytes before the action
    std::map<std::string, std::string> m_logBytes;     // log path -> bytes before the action
    std::vector<std::string> m_blocked;                // targets whose writes fail this action
    bool m_writesFailed = false;                       // the action ran with failing writes
    bool m_doubleClicked = false;                      // the action was a double click
    std::vector<std::string> m_rowsBefore;             // record rows before a double click
    int m_rowsWidth = 0;                               // their last column
    // Record cell (c, r) as the master file holds it: before the correction is saved, the cells
    // of a correction waiting in the drift window are none of the file's (a row save voids them).
    std::string fileCell(int c, int r) const;
    std::string rowText(int r, int lastCol) const;  // fileCell of row r, tab-joined
    bool m_listRead = false;         // a file-list action read a file, and no file was read since
    long m_loadBefore = 0;           // the store's count of analyses read, before the action
    std::string m_diskAgeUnit;       // the age errors' unit in the open master's file
    std::string m_pathBefore;        // the open master before the action
    bool m_recordWasOnDisk = false;  // the record was its file's before the action
    std::set<std::string> m_tableKnown;    // the reference materials of the table when last seen
    std::set<std::string> m_mixedMasters;  // masters whose settings were applied while open
    bool recordOnDisk() const;             // the label names another file since a file-list action
    bool m_listExported = false;           // the clipboard holds an export of the file list
    bool m_driftSaved = false;             // the drift window's Save was pressed
    std::string m_summaryBefore, m_clipboardBefore;
    std::size_t m_messagesBefore = 0;
    // The time-selection window's file label and result grid before the action.
    std::string m_shownBefore;
    // The label and the result grid of the time-selection window as one text.
    std::string shownResults();
    // The first cell of the result grid from column firstCol on that holds a figure, or "".
    static std::string firstFigure(timeselect::frm2_UP* w, int firstCol);
};

// Known faults of the hand-overs that the random run lets pass until they are mended (their
// scripted cases are disabled meanwhile). Empty once every mend has landed.
const std::vector<std::string>& knownFaults();

}  // namespace zelkor::model
