// Processing every standard or every sample of a sequence in one run: each row is opened, reduced
// with the selection the previous file had (or the pre-defined one) and saved.

#include <string>
#include <vector>

#include "core/MasterColumns.h"
#include "files/RecordReadOnly.h"
#include "runtime/VbText.h"
#include "sequence/BulkProcessing.h"
#include "sequence/SaveRow.h"

namespace zelkor::sequence {

namespace {

const std::string hyphens(45, '-');

const std::string standardsQuestion =
    "\rThis automatic procedure will process all standard files and the master file will be "
    "OVERWRITTEN.\r\rWARNING!  This procedure results in a blind generation of data. It is NOT "
    "RECOMMENDED at the first processing of the standard files.\r\r" +
    hyphens +
    "\r\rIn case of re-processing standard files by a modified setting DO NOT USE the option "
    "'Apply prompt pre-defined selection'.\r\rAfter re-processing standard files you should "
    "re-process also all sample.\r\r\rRun processing?\r\r";

const std::string samplesQuestion =
    "\rThis automatic procedure will process all sample files and the master file will be "
    "OVERWRITTEN.\r\rWARNING!  This procedure results in a blind generation of data. It is NOT "
    "RECOMMENDED at the first processing of the files.        \r\r" +
    hyphens +
    "\r\rIn case of re-processing DO NOT USE the option 'Apply prompt pre-defined "
    "selection'.\r\r\rRun processing?\r\r";

// What a stopped run tells about the rows it did save.
std::string savedRowsText(const std::vector<int>& saved) {
    if (saved.empty()) return "Nothing was saved.";
    if (saved.size() == 1) return "Row " + vb::generalNumber(saved[0]) + " was saved before it.";
    std::string text =
        vb::generalNumber(static_cast<double>(saved.size())) + " rows were saved before it: ";
    if (saved.size() > 10)
        return text + "from row " + vb::generalNumber(saved.front()) + " to row " +
               vb::generalNumber(saved.back()) + " in the order of the sequence.";
    text += "rows ";
    for (std::size_t i = 0; i < saved.size(); ++i)
        text += (i == 0 ? "" : ", ") + vb::generalNumber(saved[i]);
    return text + ".";
}

}  // namespace

void processAll(const ProgramArea& prog, MasterArea& master, platform::Platform& io, bool standards,
                const BulkSteps& steps) {
    // A record that takes no write is not offered to be overwritten: it says why at once.
    if (const std::string readOnly =
            files::recordWriteRefusal(master, prog, "Nothing is processed");
        !readOnly.empty()) {
        io.msgBox(readOnly, prog.programTitle, platform::Icon::Exclamation);
        return;
    }
    // The run begins by saving the analysis on screen into the row on screen: another file's
    // analysis, or a pasted table, is no row's, and its saves are not offered.
    if (const std::string other = steps.otherAnalysisOnScreen ? steps.otherAnalysisOnScreen() : "";
        !other.empty()) {
        io.msgBox("Nothing is processed: the analysis on screen is " + other +
                      ", not the data file of row " + vb::generalNumber(master.curRow) + " (" +
                      master.mstMatrix(mst::fileName, master.curRow).toText() +
                      "), and the processing begins by saving the analysis on screen into its "
                      "row.\r\rOpen a row of the sequence with \"Open next -->\" or \"<-- Open "
                      "previous\", then press \"" +
                      (standards ? "Process all standards" : "Process all samples") + "\" again.",
                  prog.programTitle, platform::Icon::Exclamation);
        return;
    }
    const std::string question = standards ? standardsQuestion : samplesQuestion;
    if (io.msgBox(question, prog.programTitle, platform::Icon::Question,
                  platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    if (steps.mayStoreResults && !steps.mayStoreResults()) return;
    master.saveAction = 1;
    if (master.nFiles <= 0) return;
    steps.showBusy(true);

    // The row on screen first, then the rows that follow it in the order the row step visits
    // them, each once. Rows of the other kind and rejected rows are neither opened nor stored:
    // a standard looked at among the samples keeps what the correction was computed from.
    const int first = master.curRow >= 1 && master.curRow <= master.nFiles ? master.curRow : 1;
    std::vector<int> saved;
    for (int k = 0; k < master.nFiles; ++k) {
        const int r = (first - 1 + k) % master.nFiles + 1;
        if (isStandardRow(master, r) != standards) continue;
        if (master.mstMatrix(mst::remark, r).toText() == "rejected") continue;
        // Every row but the one on screen is opened and reduced with the selection the previous
        // file had.
        const bool opened = r != master.curRow;
        if (opened) steps.openForSaving(r);
        const bool read = steps.rowFileRead();
        // The row on screen is stored as the user sees it; a row the run opened is stored only
        // when its reduction said nothing against it.
        const std::string wrong = read && opened ? steps.rowReportedError() : "";
        master.uselessFlag = false;
        master.newLineOrigRow = "";
        // Asked before the store: a save that fails says why itself.
        const std::string notReduced =
            read && opened && wrong.empty() && steps.whyNotReduced ? steps.whyNotReduced() : "";
        const RowStore stored =
            read && wrong.empty() && notReduced.empty() ? steps.storeOnScreen() : RowStore{};
        if (!stored) {
            steps.showBusy(false);
            // A file that could not be read cannot be selected on either, and a master file that
            // could not be written says nothing against the analysis: the user is told what can
            // be done instead.
            const bool notWritten = stored.outcome == RowStore::notWritten;
            const bool declined = stored.outcome == RowStore::declined;
            const std::string why =
                !read                 ? "its data file could not be read (its opening said why)."
                : !wrong.empty()      ? wrong
                : !notReduced.empty() ? notReduced + " It was not saved."
                : notWritten ? "the master file could not be written, as the message before this "
                               "one said; its analysis was complete, but it was not saved."
                : declined   ? "its data file holds other figures than the file the row was "
                               "computed from, and the row keeps its former results, as you chose."
                : opened
                    ? "its analysis could not be completed and saved with the selection of the "
                      "previous file."
                    : "the analysis on screen could not be saved.";
            const std::string remedy =
                !read ? " Put a readable copy of the data file in the folder of the master file "
                        "and run the processing again, or open the rows after it one by one."
                : notWritten
                    ? " Once the master file can be written again (see that message), run the "
                      "processing again from this row."
                : declined
                    ? " Put the row's own data file back into the folder of the master file and "
                      "run the processing again from this row, or run it again and answer Yes to "
                      "save the row from the file there now."
                    : " Select the intervals of this file and save it, then run the processing "
                      "again.";
            io.msgBox("The processing stopped at row " + vb::generalNumber(r) + " (" +
                          master.mstMatrix(mst::fileName, r).toText() + "): " + why + "\r\r" +
                          savedRowsText(saved) + remedy,
                      prog.programTitle, platform::Icon::Exclamation);
            if (!saved.empty()) steps.showStatus();
            return;
        }
        saved.push_back(r);
    }
    steps.showBusy(false);
    // As after an ordinary save: the next row of the phase's kind is opened, which also shows the
    // counters and, after the last standard, declares the correction due. After a whole turn
    // that is the row the run began on.
    if (!saved.empty()) steps.openRow(stepRow(master, saved.back(), 1));
}

}  // namespace zelkor::sequence
