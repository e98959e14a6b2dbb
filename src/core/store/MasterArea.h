#pragma once

// The master record and the sequence.
//
// Written by files/ (reading and writing master files; core/MasterSettings for the age-error unit a
// record read states), filelist/ (the list, master creation, standards marking, the primary
// standard, the grid), sequence/ (saving rows, the counters, bulk processing), drift/ (corrected
// columns and header, the row it reaches), import/ (the integration an opening finds its rows read
// with; a row's file found again in other bytes; the settings a default file loaded under the
// record stated where the record kept its own), settings/ (the row the start window opens; the
// kept settings a default file written drops) and timeselect/ (start values; the current row, the
// navigation and comment panel of a sequence).

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/DataSource.h"
#include "core/FileStamp.h"
#include "core/Limits.h"
#include "runtime/Value.h"
#include "runtime/VbArray.h"

namespace zelkor {

struct MasterArea {
    // (column c, row r); row 0 holds the titles.
    VbArray2<Value, limits::columns, limits::rows> mstMatrix;
    VbArray<std::string, limits::columns> mstUnits;
    VbArray2<std::string, 10, 10> mstHeader;         // (cell, header line)
    VbArray<std::string, limits::rows> fileStdType;  // "" sample, "St_1".."St_9", "STD" primary
    VbArray<std::string, limits::rows> fileStdName;
    int nFiles = 0, nFilesDone = 0, nStdFiles = 0, nStdDone = 0, nMultiProc = 0;
    int curRow = 0;
    Value newLineOrigRow;  // empty text unless a file is being saved in a new line
    int mstPhase = 0;      // 0 none, 1 standards, 2 correction due, 3 samples
    // The master file (its path) for which the user said Yes to saving results on the factors of
    // an earlier version fitted to standards with their common lead (files/MeasuredFactors); it
    // holds until a master file is opened, and not for a copy saved under another name.
    std::string measuredFactorsAcceptedFor;
    std::string primaryStdName, mstPrimaryStd;
    int nStdTypes = 0;
    std::string stdTypeName1, stdTypeName2, stdTypeName3, stdTypeName4, stdTypeName5, stdTypeName6,
        stdTypeName7, stdTypeName8, stdTypeName9;
    std::string stdTypeAbbr1, stdTypeAbbr2, stdTypeAbbr3, stdTypeAbbr4, stdTypeAbbr5, stdTypeAbbr6,
        stdTypeAbbr7, stdTypeAbbr8, stdTypeAbbr9;
    Value sensU, sensTh, sensPb;  // cps/ppm; "n. c." when the master file holds none
    std::string ageErrUnit;       // "percent" or "Ma"
    std::string driftMethodText;
    int mstLastCol = 0;  // last column of the record in memory (read or written); rewrites keep it
    VbArray<std::string, 10> corrText;
    VbArray<std::string, 3> corrShort;
    int saveAction = 0;  // 0 open previous, 1 open next, 2 save in a new line
    // The row being saved is stored as rejected.
    bool uselessFlag = false;
    // By row: the data file each saved row was computed from and how it was read (the master
    // file keeps them after its rows). Rows saved before the record kept them have none.
    std::map<int, DataSource> rowSource;
    // By row: rows an earlier version saved with the common-lead correction whose meaning of their
    // measured ratios neither their cells nor their data files could tell at opening, with why.
    // No drift correction is applied while one is in the record; a row saved again leaves it.
    std::map<int, std::string> rowMeaningUnknown;
    // Standard rows whose stored drift factors took their common lead removed twice: an earlier
    // version saved them with the corrected ratios as the measured ones, and a later one removed
    // that lead again when it fitted the factors. Their data files tell it at opening; while one
    // is in the record, no result is saved on those factors.
    std::vector<int> rowsCorrectedTwice;
    // What the opening of the record could not read of those (a line, or a row claimed twice):
    // the rows concerned have no source, and the opening says so.
    std::vector<std::string> rowSourceUnread;
    // The rows those lines still name: their sources were recorded, so the rows were saved by a
    // version that names the data file of every row it saves and keeps its measured ratios as
    // measured. Only their files go unchecked.
    std::set<int> rowsOfUnreadSources;
    // Rows whose 207Pb/206Pb age errors the reading of the record gave at the level their unit
    // states; the opening of the sequence names them with what else it finds, and empties this.
    std::vector<int> rowsLeveledAtReading;
    // The integration of time slices the open record's rows were read with, where its header
    // states none: what its rows' sources say, or what the opening took.
    Value rowsIntegration;
    // By path: the master file and its log as this store last read or wrote them. A write over a
    // file that no longer matches is refused (files::changeOnDisk).
    std::map<std::string, FileStamp> seenOnDisk;
    // The rows saved into the master file since it was read (or created), in the order saved: a
    // refused write names them, as their figures are lost where the file is read again.
    std::vector<int> rowsSavedHere;
    // The drift correction was saved into the master file since it was read.
    bool correctionSavedHere = false;
    // What a drift correction writes beside the rows' cells: the header's sensitivities (line 3),
    // standard-matching figures (line 4) and method texts (line 5), the method texts the log and
    // the exports name, and the count of files done.
    struct CorrectionWritten {
        Value sensU, sensTh, sensPb;
        VbArray<Value, 4> aaDiff, aaDisc, mswd;
        std::string headerTexts[4];  // mstHeader(7..10, 5)
        std::string corrText[4];
        std::string driftMethodText;
        int nFilesDone = 0;
    };
    // Those as the record held them before a correction still waiting in the drift window (fitted,
    // not saved) first wrote into it; nothing while none waits. Every write of the master file
    // takes them, and a correction left unsaved puts them back (mst::takeOutWaitingCorrection).
    std::optional<CorrectionWritten> beforeWaitingCorrection;
    // A default file loaded while a record was open, where the record kept settings as they were
    // (its rows' layout, method and common lead, what its titles state): the file, the master
    // file that kept them, and each kept setting by its place among those a record guards
    // (import/LayoutGuard), as the file states it and as kept. Once no record is open, those that
    // still differ from the file the windows name are named to the user, once.
    struct KeptSetting {
        int setting = 0;
        Value said, kept;
    };
    std::string keptForFile, keptByMaster;
    std::vector<KeptSetting> keptSettings;
};

}  // namespace zelkor
