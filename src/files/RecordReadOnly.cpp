/*
 * Reduces the loaded record's state to one ReadOnly reason, which the other three functions turn
 * into their own text: the time-selection window's mark, the drift window's status line and the
 * refusal shown before a write. Each of them calls recordReadOnly again, so all three always agree
 * for the same areas.
 */
#include "files/RecordReadOnly.h"

#include "core/MasterSettings.h"
#include "core/store/MasterArea.h"
#include "core/store/ProgramArea.h"
#include "files/OlderMeanings.h"

namespace zelkor::files {

ReadOnly recordReadOnly(const MasterArea& master, const ProgramArea& prog) {
    if (!mst::recordInProcess(master, prog)) return ReadOnly::no;
    // Checked before the older meanings, so a record that is both opened for reading and of an
    // older meaning reports forReading; only that case's text then says how to reopen it.
    if (prog.mstForReading) return ReadOnly::forReading;
    // An empty notDone suffices here, since only whether a refusal comes back decides the case,
    // not its words.
    if (!olderMeaningRefusal(master, prog, "").empty()) return ReadOnly::olderMeaning;
    return ReadOnly::no;
}

std::string readOnlyMark(const MasterArea& master, const ProgramArea& prog) {
    switch (recordReadOnly(master, prog)) {
        case ReadOnly::forReading:
            return "Read only: opened for reading only";
        case ReadOnly::olderMeaning:
            return "Read only: written by an earlier version";
        case ReadOnly::no:
            break;
    }
    return {};
}

std::string readOnlyStatus(const MasterArea& master, const ProgramArea& prog) {
    switch (recordReadOnly(master, prog)) {
        case ReadOnly::forReading:
            return "Status of master file: open for reading only, another program had it open; "
                   "no correction can be saved into it.";
        case ReadOnly::olderMeaning:
            return "Status of master file: open for reading only, written by an earlier version; "
                   "no correction can be saved into it.";
        case ReadOnly::no:
            break;
    }
    return {};
}

std::string recordWriteRefusal(const MasterArea& master, const ProgramArea& prog,
                               const std::string& notDone) {
    switch (recordReadOnly(master, prog)) {
        case ReadOnly::forReading:
            return notDone + ": the master file " + prog.mstName +
                   " was opened for reading only (another program had it open), so nothing is "
                   "saved into it or its log file.\r\rTo work on it, open it again with \"Open "
                   "master file\" (once the other program has closed it, or answering Yes); or "
                   "keep the record under another name with 'Save master file as'.";
        case ReadOnly::olderMeaning:
            // The caller's notDone is passed on, so this case's text comes whole from
            // olderMeaningRefusal rather than being written here.
            return olderMeaningRefusal(master, prog, notDone);
        case ReadOnly::no:
            break;
    }
    return {};
}

}  // namespace zelkor::files
