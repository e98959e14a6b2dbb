#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "core/AnalysisOwner.h"
#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "core/SliceAxis.h"
#include "files/DirectoryListing.h"
#include "files/ExportFile.h"
#include "files/MasterFile.h"
#include "files/TextFile.h"
#include "import/AnalysisCompletion.h"
#include "import/IsotopeRecognition.h"
#include "import/RawDataReaders.h"
#include "import/frm_Hg_isot.h"
#include "import/frm_Missing_UPb.h"
#include "runtime/Checked.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"
#include "settings/frm1_Settings.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

using settings::frm1_Settings;

using import::chooseDataFile;
using import::completeAnalysis;
using import::frm_Hg_isot;
using import::frm_Missing_UPb;
using import::readDataFile;

using files::fileExists;
using files::isFolder;
using files::sequenceRowOpen;
using files::Strip_Path;

namespace {

// The start window is closed while an analysis is opened (when it is open at all); its next showing
// starts again from its design state.
void closeStartWindow(Program& prog) {
    if (auto* start = prog.loadedForm<frm1_Settings>()) start->Unload();
}

// A number read from the text of a master cell.
Value cellNumber(const Value& cell) {
    return vb::Val(cell.toText());
}

// Whether a data file of the sequence other than `name` lies in the master file's folder.
bool otherSequenceFileThere(const Store& s, const std::string& name) {
    for (int r = 1; r <= std::min(s.nFiles, limits::rows); ++r) {
        const std::string other = s.mstMatrix(mst::fileName, r).toText();
        if (!other.empty() && other != name && fileExists(s.mstDataDir + other)) return true;
    }
    return false;
}

// Why the data file of a sequence row is not there to be read.
std::string missingSequenceFileText(const Store& s, const std::string& name) {
    if (isFolder(s.mstDataDir + name))
        return "The data file " + name +
               " cannot be read: in the folder of its master file a folder has its name.";
    if (otherSequenceFileThere(s, name))
        return "The data file " + name +
               " is missing from the folder of its master file. Its row cannot be saved or "
               "rejected as useless without it: put the file back there and open the row again, "
               "or go on with another row.";
    // A master file kept away from its data files finds none of them.
    return "The data files of a sequence must lie in the folder of its master file. Keep the "
           "master file in the folder of its data files, or copy the data files beside it.";
}

// The selection handed on by the file shown before (copied when the opening began) becomes the
// selection again.
void takeHandedSelection(SelectionArea& s) {
    s.sigStart = s.sigStartPrev;
    s.sigEnd = s.sigEndPrev;
    s.blkStart = s.blkStartPrev;
    s.blkEnd = s.blkEndPrev;
    s.sigStartX = s.sigStartXPrev;
    s.sigEndX = s.sigEndXPrev;
    s.blkStartX = s.blkStartXPrev;
    s.blkEndX = s.blkEndXPrev;
    s.nSigSlices = s.nSigSlicesPrev;
    s.nBlkSlices = s.nBlkSlicesPrev;
}

}  // namespace

std::string missingSequenceFile(const Store& s, const std::string& name) {
    const std::string path = s.mstDataDir + name;
    if (!s.seqMode.isTrue() || name.empty() || fileExists(path)) return {};
    return "Error occurred while trying to load file: " + path + "\r\r" +
           missingSequenceFileText(s, name);
}

void frm2_UP::Open_Manager() {
    // A file opened while the comment panel waits leaves the panel's locks in place, whatever
    // the opening enables or disables on the way (a refused file locks the results, too).
    const PanelLockHold hold(*this);
    const RowWork work(*this);
    // What is opened now is what a save acts on: the user must see it first.
    awaitDisplay();
    // A remark editor left open (another window may open a row meanwhile) edits the remark of
    // the row opened now, not the one it was opened on.
    followRecordInRemarkEditor();
    // Whoever opens a file answers the requests to open one on activation: left standing, they
    // would open a file again at a later activation, over the analysis of another row.
    s.openOnActivate = false;
    s.reopenOnActivate = false;
    // A window not yet initialised on an analysis shows none while the file is opened: its design
    // state, and whatever its layout drew, is no analysis. A file that opens brings the panels
    // back; a refused one leaves the window empty.
    if (!initialised) showNoAnalysis();
    try {
        // The selection of the previous file stays when the new one has as many slices.
        s.nSlicesPrev = s.nSlices;
        s.sigStartPrev = s.sigStart;
        s.sigEndPrev = s.sigEnd;
        s.blkStartPrev = s.blkStart;
        s.blkEndPrev = s.blkEnd;
        s.sigStartXPrev = s.sigStartX;
        s.sigEndXPrev = s.sigEndX;
        s.blkStartXPrev = s.blkStartX;
        s.blkEndXPrev = s.blkEndX;
        s.nSigSlicesPrev = s.nSigSlices;
        s.nBlkSlicesPrev = s.nBlkSlices;
        Clear_Data(s);
        s.corrStage = 1;

        // A sequence finds its data files beside its master file. Where the opening of the
        // master said so of the row it shows, in its one message, it is not said twice.
        const bool missingSaid = s.dataFileMissingSaid == s.dataFilePath;
        s.dataFileMissingSaid.clear();
        if (s.seqMode.isTrue() && !fileExists(s.dataFilePath)) {
            if (!missingSaid) warn(missingSequenceFile(s, s.dataFileName));
            fileNotRead();
            return;
        }
        // A file that could not be read (its reader said why) is not processed further.
        if (!readDataFile(s, prog.platform, s.dataFilePath)) {
            fileNotRead();
            return;
        }
        // A master-record row holds four columns per analyte behind the fixed ones; a file with
        // more analytes than fit could never be saved.
        if (s.nAnalytes > maxAnalytes) {
            warn("The data file " + s.dataFileName + " has " + std::to_string(s.nAnalytes) +
                 " analytes; at most " + std::to_string(maxAnalytes) +
                 " can be processed. The file was not opened.");
            // Nothing of the previous file may stay on screen under the name of this one.
            dropShownAnalysis();
            return;
        }

        s.newFileOpened = 1;
        if (s.nSlices == s.nSlicesPrev) {
            takeHandedSelection(s);
        } else {
            s.sigStart = s.sigEnd = s.blkStart = s.blkEnd = std::string();
            s.nSigSlices = s.nBlkSlices = 0;
            for (forms::Label* l : {&lblLow, &lblUpp, &lblLowBL, &lblUppBL, &lblBLKtolig})
                l->Caption = "";
        }

        // A file processed before may bring back the selection stored in its master row (row 0
        // holds the column titles, never a selection).
        if (s.setFormer.equals(1) && s.curRow >= 1 &&
            !s.mstMatrix(mst::selFrom, s.curRow).isBlank()) {
            const int r = s.curRow;
            s.blkStart = cellNumber(s.mstMatrix(mst::blkFrom, r));
            s.blkEnd = cellNumber(s.mstMatrix(mst::blkUntil, r));
            s.sigStart = cellNumber(s.mstMatrix(mst::selFrom, r));
            s.sigEnd = cellNumber(s.mstMatrix(mst::selUntil, r));
            s.beamStart =
                checked::toInt16(cellNumber(s.mstMatrix(mst::signalOnSlice, r)).toDouble());
            auto xOf = [&](const Value& slice) {
                return sliceToX(slice.toDouble(), s.nSlices, pict1.Width);
            };
            s.blkStartX = xOf(s.blkStart);
            s.blkEndX = xOf(s.blkEnd);
            s.sigStartX = xOf(s.sigStart);
            s.sigEndX = xOf(s.sigEnd);
            s.nSigSlices = s.sigEnd.toDouble() - s.sigStart.toDouble() + 1;
            s.nBlkSlices = s.blkEnd.toDouble() - s.blkStart.toDouble() + 1;
        }

        // Without 206Pb, 207Pb or any uranium isotope there is nothing to reduce. The dialog names
        // the heads that kept them from being recognised, read before the data go.
        const bool noLead = s.idxPb206 == 0 || s.idxPb207 == 0;
        if (noLead || (s.idxU238 == 0 && s.idxU235 == 0)) {
            const std::vector<std::string> quoted = import::quotedHeads(s);
            dropRefusedData();
            if (noLead) closeStartWindow(prog);
            auto& missing = prog.form<frm_Missing_UPb>();
            missing.nameQuotedHeads(quoted);
            missing.Show();
            return;
        }
        analysisRead(s, s.dataFilePath, s.dataFileName);

        // Voltages to count rates, a single missing uranium isotope, the user ratios' columns.
        completeAnalysis(s, s);

        // Several mercury isotopes: the user chooses the one for the 204Hg correction first.
        int nMercury = 0;
        for (int c : {s.idxHg198, s.idxHg199, s.idxHg200, s.idxHg201, s.idxHg202})
            if (c > 0) ++nMercury;
        if (nMercury > 1 && s.Method.equals(1) && s.hgIsoFixed == 0) {
            s.dataReadFlag = 0;
            closeStartWindow(prog);
            Hide();
            prog.form<frm_Hg_isot>().Show();
            return;
        }

        s.hgChoiceDone = true;
        s.dataReadFlag = 0;
        closeStartWindow(prog);
        // A refinement proposed for the previous analysis does not apply to this one.
        s.bzzPending = false;
        // A placement this file refuses leaves the selection it would have had without it.
        preDefinedRefused = s.setPrePrompt.equals(1) && !placePreDefinedSelection();
        clearResultGrid();
        A_0_Joreggelt();
        Show();
    } catch (const RunTimeError&) {
        // Half converted or half initialised: nothing of it may be saved as this file's analysis.
        analysisAbandoned(s);
        dropShownAnalysis();
        warn("Error occurred while trying to open a data file, please retry another one. (e1)");
    }
}

void frm2_UP::clearResultGrid() {
    // The figures of the previous file go; the first reduction of the new one fills the grid
    // again. The ratio names and averaging methods stay.
    for (int r = 1; r < Grid_Out.rows(); ++r)
        for (int c = 2; c < Grid_Out.cols(); ++c) Grid_Out.TextMatrix(r, c) = "";
}

void frm2_UP::showNoAnalysis() {
    lblmicsoda.Caption = "";
    surface.Cls();
    pict1.Cls();
    pict2.Cls();
    pict3.Cls();
    std::vector<forms::Control*> panels = {
        &pictLeftSide, &pictRightSide, &pictResults, &picUP_elems, &pictButtonField, &lbl10m,
        &lbl1m,        &lbl100k,       &lbl10k,      &lbl1000,     &lbl100,          &lbl10,
        &lblMaxCps,    &lblMaxCps2,    &lblXNew,     &txtYMaxInp,  &optLi,           &optLo,
        &VScroll1,     &VScroll3,      &lblLow,      &lblUpp,      &lblLowBL,        &lblUppBL,
        &lblCoP7,      &lblRemark,     &lblRizsa(3), &cmdRecalc,   &cmdHorizLines,   &comboFusion,
        &lblFusion2,   &cmdWaszZero,   &Frame3,      &lblBeam_St,  &lblRejected};
    for (int p = 1; p <= 15; ++p) panels.push_back(&chkI(p));
    for (forms::Control* c : panels) {
        if (!c->Visible) continue;
        c->Visible = false;
        panelsOfNoAnalysis.push_back(c);
    }
}

bool frm2_UP::showsNoAnalysis() const {
    return !panelsOfNoAnalysis.empty();
}

void frm2_UP::dropShownAnalysis() {
    // A comment panel left open gives back the locked saves when it closes.
    const PanelLockHold hold(*this);
    lockResults();
    clearResultGrid();
    showNoAnalysis();
}

void frm2_UP::fileNotRead() {
    // The data of the file shown before are gone: the window shows no analysis, rather than its
    // curves and figures under the name of the file that could not be read.
    dropShownAnalysis();
    // Nothing of the file was read, so the next file takes the selection it would have had
    // without it: the one handed to this file.
    takeHandedSelection(s);
    if (s.seqMode.isTrue() && mst::recordInProcess(s, s)) showRecordWithoutAnalysis();
}

void frm2_UP::lockResults() {
    // The window still shows the previous analysis, which must not be saved or exported under
    // the name of the file that was refused; the next complete reduction offers them again.
    for (forms::CommandButton* b : {&cmdTarolEs(0), &cmdTarolEs(1), &cmdTarolEs(2), &cmdUseless,
                                    &cmdCopyMas, &cmdCopyHead, &cmdCopy, &cmdApp, &cmdCopySel})
        b->Enabled = false;
}

void frm2_UP::dropRefusedData() {
    lockResults();
    // The selection carried over for the next file stays, as after any opening.
    const auto kept = std::tuple{s.sigStart, s.sigEnd,    s.blkStart, s.blkEnd,     s.sigStartX,
                                 s.sigEndX,  s.blkStartX, s.blkEndX,  s.nSigSlices, s.nBlkSlices};
    Clear_Data(s);
    // The arrays hold nothing a reader filled any more.
    s.dataReadFlag = 0;
    std::tie(s.sigStart, s.sigEnd, s.blkStart, s.blkEnd, s.sigStartX, s.sigEndX, s.blkStartX,
             s.blkEndX, s.nSigSlices, s.nBlkSlices) = kept;
}

bool frm2_UP::analysisBelongsTo(const std::string& path, const std::string& name) {
    const std::string refusal = analysisWriteRefusal(s, path, name);
    if (refusal.empty()) return true;
    warn(refusal);
    return false;
}

bool frm2_UP::analysisBelongsToRow(int row) {
    const std::string name = s.mstMatrix(mst::fileName, row).toText();
    return analysisBelongsTo(s.mstDataDir + name, name);
}

void frm2_UP::Form_Load() {
    if (s.startMaximized.isTrue()) WindowState = forms::vbMaximized;
    if (s.dataReadFlag == 1) pict1.Cls();
    pict2.Move(pict1.Left, pict2.Top, pict1.Width, pict2.Height);
    if (!s.Method.equals(1)) return;
    Caption = noMasterTitle();
    Height = 11100;
    comboSuggestions.Clear();
    for (const char* text : {"at the start", "in the middle", "at the end", "OK", "bad", "flat",
                             "up", "down", "complex", "spikes", "with rejection", "no rejection"})
        comboSuggestions.AddItem(text);
}

std::string frm2_UP::noMasterTitle() const {
    if (!s.Method.equals(1)) return "Zelkor  -  Step 2: Time Selection";
    return "Zelkor v." + s.progVersion + "  -  Selection of time slices and results on screen";
}

void frm2_UP::Form_Activate() {
    // A folder listed meanwhile closed the open master record: it has nothing left to save as.
    mnuFile1(2).Enabled = mnuFile1(2).Enabled() && sequenceRowOpen(s, s, s);
    // Another window may have opened another master file or row under a waiting remark editor.
    followRecordInRemarkEditor();
    // An opening initialises the window itself, or stops before it when the file cannot be
    // processed: the window is then not initialised on a half-opened file.
    if (s.openOnActivate) {
        s.corrStage = 1;
        Open_Manager();
        s.openOnActivate = false;
        return;
    }
    if (!s.reductionDone) {
        // After the drift correction was saved the current master row is read again, once (the
        // opening clears the request).
        if (s.reopenOnActivate) openRow(s.curRow);
        reduceWithSettingsInForce();
    }
    // Loaded again while memory holds no file's analysis (a new list's first file read for its
    // titles, a refused file), the window shows none: there is nothing to select on or to save.
    if (!initialised && !s.analysisOwned && !showsNoAnalysis()) dropShownAnalysis();
}

void frm2_UP::reduceWithSettingsInForce() {
    // After a refused file nothing in memory belongs to the name the window would show: it keeps
    // what it showed until a file is opened.
    if (s.reductionDone || !s.analysisOwned) return;
    // Settings may have changed meanwhile (averaging, outlier test, corrections): the count rates
    // are reduced afresh, so that the results before the common-lead correction follow them as
    // the current ones do.
    s.corrStage = 1;
    // A default file loaded meanwhile marks no file as opened; but the analysis reduced here is a
    // file's, its blank in use: the blank band, its count and its presses go with it.
    s.newFileOpened = 1;
    A_0_Joreggelt();
}

void frm2_UP::followSettingsInForce() {
    if (Visible && !s.reopenOnActivate) reduceWithSettingsInForce();
}

void frm2_UP::cmdNewFile_Click() {
    if (chooseDataFile(prog, CMDialog1)) Open_Manager();
}

void frm2_UP::cmdRecalc_Click() {
    Open_Manager();
}

void frm2_UP::cmdBack_Click() {
    sayRemarkNotSaved("the time-selection window was left before it was saved.");
    prog.showStartWindow();
    s.yMaxCps = 0;
    s.yMaxPlot = 0;
    s.maxCps = 0;
    Unload();
}

}  // namespace zelkor::timeselect
