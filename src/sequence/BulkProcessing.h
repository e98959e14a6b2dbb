#pragma once

// Processing every standard or every sample of a sequence in one run.

#include <functional>
#include <string>

#include "core/Store.h"
#include "platform/Platform.h"
#include "sequence/SaveRow.h"

namespace zelkor::sequence {

// What the run needs of the window that shows the rows.
struct BulkSteps {
    // Opens row `row` (it becomes current) to be stored: its data file is read and reduced with
    // the selection the previous file had, and only a completed reduction offers the save.
    std::function<void(int row)> openForSaving;
    // Whether memory holds the data file of the current row (the opening said why not).
    std::function<bool()> rowFileRead;
    // What the opening of the row just opened said against its own analysis, in a sentence that
    // follows "The processing stopped at row r (file): ": its reduction showed an error (a blank
    // that holds the ablation signal), or the placement of the pre-defined selection was refused.
    // Empty when it said nothing.
    std::function<std::string()> rowReportedError;
    // Stores the analysis on screen in row curRow when its reduction offers the save; true when
    // it was stored and the master file written, and whether the write failed where not.
    std::function<RowStore()> storeOnScreen;
    // Why the row just opened has no completed reduction to store, in a sentence that follows
    // "The processing stopped at row r (file): " (the selection handed on does not fit its file,
    // there was none to hand on ...); empty when the reduction completed.
    std::function<std::string()> whyNotReduced;
    // Opens row `row` after the run, as after an ordinary save.
    std::function<void(int row)> openRow;
    // The busy pointer while the run lasts.
    std::function<void(bool busy)> showBusy;
    // Redraws the status strip after a stopped run that saved rows.
    std::function<void()> showStatus;
    // Whether results may be saved on the record's factors, asked once the user chose to run
    // (files::mayStoreOnFactors); a run without it saves.
    std::function<bool()> mayStoreResults;
    // What the analysis on screen is where it is not of the data file of the row on screen (a
    // table pasted, a file opened on its own), in words that follow "the analysis on screen is ";
    // empty where it is, or where no data is in memory.
    std::function<std::string()> otherAnalysisOnScreen;
};

// "Process all standards" / "Process all samples": on a record that takes no write
// (files::recordWriteRefusal), or with the analysis of no row of it on screen, says so and asks
// nothing; else asks first, then, beginning with the
// row on screen, saves every row of the kind that is not rejected in the order of the row step,
// opening and reducing each, and stops with a message at the first that cannot be saved or whose
// reduction reported an error: a row the run itself finds wrong is never stored as sound.
void processAll(const ProgramArea& prog, MasterArea& master, platform::Platform& io, bool standards,
                const BulkSteps& steps);

}  // namespace zelkor::sequence
