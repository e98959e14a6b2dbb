/*
 * The window that builds a sequence's file list and then shows it. In step one the user picks any
 * file; its directory is listed in Grid3 with the names that qualify as sequence files on white,
 * and the ordering panel sets where serial numbers stand in a name. Step two and the
 * master-content view use FlexGrid2, which stays hidden until the grid is built, along with the
 * standard chooser, the save buttons and the exports. All state lives in the shared Store `s`:
 * `nFiles`, `dirFiles`, `fileList`, `seqDataDir`, `mstPath` and `fileListMode`. On each activation
 * `fileListMode` and the `loopI` request decide which step is filled. Every export passes its own
 * text builder to `deliverExport`.
 */
#include "filelist/frm_FileList.h"

#include <string>

#include "core/Limits.h"
#include "drift/DriftSave.h"
#include "filelist/ExportDelivery.h"
#include "filelist/FullExport.h"
#include "filelist/IsoplotExport.h"
#include "filelist/SelectedExport.h"
#include "filelist/SequenceRules.h"
#include "filelist/frm_FileMatrix.h"
#include "files/DirectoryListing.h"
#include "files/StandardsFile.h"
#include "files/UserText.h"
#include "import/RawDataReaders.h"
#include "runtime/RunTimeError.h"
#include "settings/frm_Defaults.h"

namespace zelkor::filelist {

using settings::frm_Defaults;

using import::readDataFile;

using files::listPlainFiles;

namespace {

// The step-one size. The constructor and showStepOne set both dimensions, and Form_Load restores
// only the width.
constexpr float stepOneWidth = 10335;
constexpr float stepOneHeight = 9585;
// The listing limit. cmdOpen refuses a directory with more names than this, and cmdClose clears at
// most this many entries of `dirFiles`.
constexpr int maxListed = limits::rows;  // entries of the sequence lists

const forms::Color stepOneRed = forms::RGB(255, 128, 128);

}  // namespace

// Creates the controls of both steps at once and hides those of step two. Every handler is a
// lambda that captures `this`, so events reach this form's member functions.
frm_FileList::frm_FileList(Program& p) : Form(p, "frm_FileList"), prog(p), s(p.s) {
    Caption = "List of files";
    Move(0, 0, stepOneWidth, stepOneHeight);

    // Step 1.
    lblStep1.Caption = "  Step 1: Creation of an empty master file.  ";
    lblStep1.BackColor = stepOneRed;
    lblStep1.FontBold = true;
    lblStep1.Move(360, 360, 4425, 300);
    cmdOpen.Caption = "Open an arbitrary  file in the target directory";
    cmdOpen.Move(4920, 240, 5055, 615);
    cmdOpen.onClick = [this] { cmdOpen_Click(); };
    // `lblRizsa.add(index, parent)` creates one label of an indexed set. Later lookups by
    // `lblRizsa(i)` depend on the indices added here: 1 to 6, 17, 23, 24, 25 and 27.
    lblRizsa.add(1, *this).Caption = "Path of the processed directory:";
    lblRizsa(1).Move(240, 960, 3375, 255);
    lblPath.Move(240, 1320, 9735, 255);
    lblPath.BorderStyle = 1;
    lblRizsa.add(24, *this).Caption = "Registered data files:";
    lblRizsa(24).Move(7080, 1680, 1575, 255);
    lblRizsa.add(25, *this).Caption = "TXT, CSV, XL";
    lblRizsa(25).Move(8640, 1680, 1335, 255);
    lblRizsa.add(27, *this).Caption = "User defined data files:";
    lblRizsa(27).Move(7080, 1920, 1815, 255);
    lblUserExt.Move(8880, 1920, 1095, 255);
    Grid3.Move(6960, 2160, 3015, 6375);
    // A thousand rows of headroom. cmdOpen raises the count when a directory holds more names than
    // fit below the header row.
    Grid3.Rows = 1000;
    Grid3.Cols = 1;
    Grid3.FixedRows = 1;
    Grid3.ColWidth(0) = 2700;
    Wasz_files.Caption = "?";
    Wasz_files.Move(7320, 8640, 375, 375);
    Wasz_files.onClick = [this] { Wasz_files_Click(); };

    Frame3.Caption = "For the sequential processing the files must be ordered ";
    Frame3.Move(120, 1800, 6615, 7215);
    // Label 23 is a child of Frame3. Its text names the user extensions, so fillStepOne writes it
    // from the settings.
    lblRizsa.add(23, Frame3).Move(360, 360, 6135, 855);
    lblRizsa(23).WordWrap = true;
    Label5.Caption = "Option 1: ordering files by time";
    Label5.FontBold = true;
    Label5.Move(120, 1320, 4215, 255);
    cmdWaszHonap.Caption = "?";
    cmdWaszHonap.Move(240, 2040, 375, 375);
    cmdWaszHonap.onClick = [this] { cmdWaszHonap_Click(); };
    cmdReOrd_Time.Caption =
        "Create ordered list of data files according to the date and time when the file was "
        "generated";
    cmdReOrd_Time.Move(720, 1800, 5295, 735);
    cmdReOrd_Time.Enabled = false;
    cmdReOrd_Time.onClick = [this] { cmdReOrd_Time_Click(); };
    Label6.Caption =
        "Warning: sometimes the date and time of the file are not valid and do not represent the "
        "real date and time of the measurement";
    Label6.WordWrap = true;
    Label6.Move(720, 2640, 5295, 495);
    Label7.Caption = "Option 2: ordering files by serial numbers";
    Label7.FontBold = true;
    Label7.Move(120, 3360, 4215, 255);
    Label111.Caption =
        "Parameters determining the position of serial number of analyses in the file names:";
    Label111.WordWrap = true;
    Label111.Move(480, 3720, 5895, 495);
    Label2.Caption = "Number of characters indicating the serial number in the file name:";
    Label2.WordWrap = true;
    Label2.Move(360, 4440, 2055, 735);
    Combo2.Move(2520, 4680, 615, 315);
    // The three option buttons are indexed 0 to 2. Their captions match options 0 to 2 of
    // serialText: the first characters, from a start character, and before the extension.
    // fillStepOne selects one by the saved `setSerialNo1`.
    optStringSearch(0).Caption = "First characters of the file names";
    optStringSearch(0).Move(3600, 4320, 2895, 375);
    optStringSearch(1).Caption = "In the middle of the file names, starting at character number of";
    optStringSearch(1).Move(3600, 4770, 2895, 390);  // two lines, ending where Combo1 starts
    // Combo1 holds the start character for option 1, and Combo2 beside Label2 holds the number of
    // characters.
    Combo1.Move(5640, 5160, 615, 315);
    optStringSearch(2).Caption = "At the end of the file names, before the extension";
    optStringSearch(2).Move(3600, 5760, 2895, 495);
    cmdSaveParam.Caption = "Save these parameters in the default file";
    cmdSaveParam.Move(1080, 7080, 2055, 615);
    cmdSaveParam.onClick = [this] { cmdSaveParam_Click(); };
    cmdReOrd.Caption =
        "Create ordered list according to the serial number written in the file name";
    cmdReOrd.Move(720, 8160, 5295, 735);
    cmdReOrd.Enabled = false;
    cmdReOrd.onClick = [this] { cmdReOrd_Click(); };
    cmdClose.Caption = "Close";
    cmdClose.Move(8760, 8640, 1215, 375);
    cmdClose.onClick = [this] { cmdClose_Click(); };
    cmdClose.Cancel = true;  // Escape closes the list as the button does
    cmdBack.Caption = "Back";
    cmdBack.Move(10320, 120, 735, 375);
    cmdBack.onClick = [this] { cmdBack_Click(); };

    // Step 2 and the master-content view: hidden until the grid is built.
    FlexGrid2.Visible = false;
    // Two fixed rows means file k sits in grid row k + 1. Every loop over the list therefore runs
    // from row 2 to row `nFiles + 1`.
    FlexGrid2.Move(120, 960, 18500, 7575);
    FlexGrid2.FixedRows = 2;
    FlexGrid2.FixedCols = 1;
    FlexGrid2.onClick = [this] { FlexGrid2_Click(); };
    FlexGrid2.onDblClick = [this] { FlexGrid2_DblClick(); };
    FlexGrid2.onMouseDown = [this](int button, int shift, float x, float y) {
        FlexGrid2_MouseDown(button, shift, x, y);
    };
    lblRizsa.add(3, *this).Caption = stepTwoHeading;
    lblRizsa(3).BackColor = forms::RGB(192, 255, 192);
    lblRizsa(3).FontBold = true;
    lblRizsa(3).Move(120, 60, 8400, 255);
    lblRizsa.add(4, *this).Caption = "  Delete a line: double click on file name  ";
    lblRizsa(4).Move(120, 360, 4200, 255);
    lblRizsa.add(5, *this).Caption = "  Deselect standard: double click on 'Type'  ";
    lblRizsa(5).Move(4440, 360, 4200, 255);
    lblRizsa.add(6, *this).Caption = "  Modify standard: double click on 'Standard'  ";
    lblRizsa(6).Move(120, 660, 4200, 255);
    lblRizsa.add(17, *this).Caption = "  Repeat modify standard: right click on cell  ";
    lblRizsa(17).Move(4440, 660, 4200, 255);
    lblRizsa.add(2, *this).Caption = "Choose standard:";
    lblRizsa(2).Move(8880, 360, 1935, 255);
    comboStd.Move(8880, 600, 3015, 315);
    comboStd.Style = 2;
    comboStd.onClick = [this] { comboStd_Click(); };
    // The hints and the chooser stay hidden here; showStepOne hides the same six labels again on
    // the way back.
    for (int i : {2, 3, 4, 5, 6, 17}) lblRizsa(i).Visible = false;
    comboStd.Visible = false;

    cmdPrimary.Caption = "Select primary standard";
    cmdPrimary.Move(0, 510, 2655, 375);
    cmdPrimary.onClick = [this] { cmdPrimary_Click(); };
    cmdSave.Caption = "Save master file";
    cmdSave.Move(0, 60, 1815, 375);
    cmdSave.FontBold = true;
    cmdSave.onClick = [this] { cmdSave_Click(); };
    cmdDefaults.Caption = "Defaults";
    cmdDefaults.Move(0, 480, 855, 375);
    cmdDefaults.onClick = [this] { cmdDefaults_Click(); };

    cmdExpQuick.Caption = "Isoplot export";
    cmdExpQuick.ToolTipText =
        "Puts a simple table on the Clipboard that can be used for plotting by Isoplot";
    cmdExpQuick.Move(120, 400, 1575, 435);
    cmdExpSel.Caption = "Full export";
    cmdExpSel.ToolTipText = "Puts the complete master file on the Clipboard";
    cmdExpSel.Move(1800, 400, 1575, 435);
    cmdExpSel2.Caption = "Selected export";
    cmdExpSel2.ToolTipText =
        "Puts a table on the Clipboard with the content pre-defined by the user in the Defaults";
    cmdExpSel2.Move(3480, 400, 1575, 435);
    cmdExpFull.Caption = "UT export";
    cmdExpFull.Move(5760, 400, 1335, 435);
    cmdWasz.Caption = "?";
    cmdWasz.Move(7200, 430, 375, 375);
    cmdDetails.Caption = "Details of interpolation";
    cmdDetails.Move(7680, 400, 2055, 435);
    cmdRejMatrix.Caption = "Rejection matrix";
    cmdRejMatrix.Move(9840, 400, 1695, 435);
    frmExplanations.Caption = "Legend";
    frmExplanations.Move(11640, 0, 3180, 915);
    lblErr.Move(120, 240, 2940, 615);
    lblErr.WordWrap = true;
    cmdExpQuick.onClick = [this] { cmdExpQuick_Click(); };
    cmdExpSel.onClick = [this] { cmdExpSel_Click(); };
    cmdExpSel2.onClick = [this] { cmdExpSel2_Click(); };
    cmdExpFull.onClick = [this] { cmdExpFull_Click(); };
    cmdWasz.onClick = [this] { cmdWasz_Click(); };
    cmdDetails.onClick = [this] { cmdDetails_Click(); };
    cmdRejMatrix.onClick = [this] { cmdRejMatrix_Click(); };
    // Hidden at construction. The step-two buttons and the exports appear only once the grid is
    // shown.
    setVisible({&cmdPrimary, &cmdSave, &cmdDefaults, &cmdDetails, &cmdWasz, &cmdExpQuick,
                &cmdExpSel, &cmdExpSel2, &cmdExpFull, &cmdRejMatrix, &frmExplanations},
               false);
}

// The controls that showStepOne makes visible again when the user returns to step one.
std::vector<forms::Control*> frm_FileList::stepOneControls() {
    return {&cmdOpen,      &cmdSaveParam, &lblStep1,  &Grid3,        &cmdReOrd,
            &Frame3,       &lblRizsa(1),  &lblPath,   &lblRizsa(24), &lblRizsa(25),
            &lblRizsa(27), &lblUserExt,   &Wasz_files};
}

void frm_FileList::setVisible(const std::vector<forms::Control*>& controls, bool visible) {
    for (forms::Control* c : controls) c->Visible = visible;
}

void frm_FileList::Form_Load() {
    Width = stepOneWidth;
}

void frm_FileList::Form_Activate() {
    try {
        // A one-shot request placed in `loopI`. It is reset to an empty value before the grid is
        // rebuilt, so the next activation does not rebuild again; it stays consumed even if
        // Update_Flex2 raises.
        if (s.loopI.equals(std::string("create new table"))) {
            s.loopI = Value("");
            Update_Flex2();
            return;
        }
        // Refreshed on every activation, because the user extensions may have changed in the
        // settings in the meantime.
        lblUserExt.Caption = s.setUseTaName.toText() + ", " + s.setUseCoName.toText();
        // Modes 1 and 2 show the grid. Any other mode falls through to refilling the step-one
        // panel.
        if (s.fileListMode == 1 || s.fileListMode == 2) {
            Update_Flex2();
            return;
        }
        fillStepOne();
    } catch (const RunTimeError&) {
        prog.platform.msgBox("Error occurred while activating File List Window.", s.programTitle,
                             platform::Icon::Exclamation);
    }
}

// The ordering panel and the standard chooser, from the settings and the standards table.
void frm_FileList::fillStepOne() {
    Combo1.Clear();
    for (int i = 1; i <= 25; ++i) Combo1.AddItem(std::to_string(i));
    // Indexes 6 and 2 select "7" and "3". The saved settings' texts are then written into both
    // combos.
    Combo1.ListIndex = 6;
    Combo2.Clear();
    for (int i = 1; i <= 5; ++i) Combo2.AddItem(std::to_string(i));
    Combo2.ListIndex = 2;
    // The saved option picks the button by its index, so `setSerialNo1` must be 0, 1 or 2 for the
    // lookup to name a button.
    optStringSearch(static_cast<int>(s.setSerialNo1.toLong())).Value = true;
    Combo1.Text = s.setSerialNo3.toText();
    Combo2.Text = s.setSerialNo2.toText();
    comboStd.Clear();
    // A material not in force is offered as no standard.
    for (int j = 1; j <= s.nStd; ++j)
        if (files::materialInForce(s, j)) comboStd.AddItem(s.stdName(j));
    lblRizsa(23).Caption =
        "Only data files with registered extensions will be considered at the construction of "
        "file list (TXT,  CSV or XL, and the user specified extensions: " +
        s.setUseCoName.toText() + " , " + s.setUseTaName.toText() + ").";
}

bool frm_FileList::sequenceOpen() const {
    // A master record counts as open while it has a processing phase or a name. closeOpenSequence
    // clears both.
    return s.mstPhase != 0 || !s.mstName.empty();
}

void frm_FileList::closeOpenSequence() {
    // A master record still open for processing would otherwise keep its file name while the new
    // list overwrites its counters; a later row save could then cut the open file short. Its file
    // holds everything saved so far, so the record is simply closed here.
    if (!sequenceOpen()) return;
    s.mstPhase = 0;
    s.mstName.clear();
    s.mstPath.clear();
    s.mstDataDir.clear();
    s.nFilesDone = 0;
    s.nStdDone = 0;
    s.nStdFiles = 0;
    s.nMultiProc = 0;
    s.curRow = 0;
    // Nor is it open here any more: another program, or an earlier version, may take it.
    s.masterClaim.release();
    // The time-selection window may still show a row of it: that row is no sequence any more.
    prog.masterClosed();
}

void frm_FileList::cmdOpen_Click() {
    platform::FileDialog dlg;
    dlg.filter =
        "All Files (*.*)|*.*|Comma Delimited Files (*.csv)|*.csv|Perkin-Elmer Export Files "
        "(*.xl)|*.xl|Element 2 Export Files (*.txt)|*.txt|All Registered File Typ (*.csv, *.xl, "
        "*.txt)|*.csv; *.xl; *.txt";
    dlg.filterIndex = 1;
    const auto picked = prog.platform.openFile(dlg);
    // A cancelled or empty pick returns before anything changes, so an open master record stays
    // open.
    if (!picked || picked->empty()) return;

    // The directory of the picked file; the separator it uses joins the new names as well.
    const std::size_t cut = picked->find_last_of("\\/");
    const std::string dir = cut == std::string::npos ? "" : picked->substr(0, cut);
    const char sep = cut == std::string::npos ? '\\' : (*picked)[cut];
    const auto names = listPlainFiles(dir.empty() ? std::string(1, sep) : dir);
    // The size check comes before closeOpenSequence, so refusing a large directory leaves the
    // current record untouched. A failed listing gives no names and passes through to the early
    // return after the lists are cleared.
    if (names && static_cast<int>(names->size()) > maxListed) {
        prog.platform.msgBox("The directory holds " + std::to_string(names->size()) +
                                 " files. Zelkor can list up to " + std::to_string(maxListed) +
                                 " files: move the files of one sequence into a directory of their "
                                 "own and open it again.",
                             s.programTitle, platform::Icon::Exclamation);
        return;
    }

    // Runs only after the directory is accepted. From here on the open record is closed and the
    // lists are emptied from index 1.
    closeOpenSequence();
    s.nFiles = 0;
    s.dirFiles.fillFrom(1, std::string());
    s.fileList.fillFrom(1, std::string());
    s.serialNo.fillFrom(1, Value(0));
    s.dataFiles.fillFrom(1, std::string());
    s.dataFilesByTime.fillFrom(1, std::string());
    s.fileTime.fillFrom(1, platform::DateTime{});
    cmdReOrd.Enabled = true;
    cmdReOrd_Time.Enabled = true;

    // The proposed master file is named after the directory; a file picked in a drive's root
    // directory gives a neutral name.
    const std::size_t folderCut = dir.find_last_of("\\/");
    std::string folder = folderCut == std::string::npos ? dir : dir.substr(folderCut + 1);
    if (folder.empty() || folder.find(':') != std::string::npos) folder = "sequence";
    s.mstPath = dir + sep + "0-" + folder + ".mst";

    Grid3.Clear();
    Grid3.Rows = 1000;
    // The data directory keeps its trailing separator, so callers append bare file names to it, as
    // isSequenceFile and Open_Test_for_Sequence do.
    s.seqDataDir = dir + sep;
    lblPath.Caption = s.seqDataDir;
    listScratch.clear();
    if (!names || names->empty()) return;

    // The header uses row 0, so the grid needs one more row than there are names.
    Grid3.Rows = std::max(1000, static_cast<int>(names->size()) + 1);
    Grid3.Redraw = false;
    Grid3.TextMatrix(0, 0) = "Files in alphabetic order:";
    Grid3.Row = 0;
    Grid3.Col = 0;
    Grid3.CellAlignment = forms::flexAlignCenterCenter;
    Grid3.CellFontBold = true;
    int k = 0;
    for (const std::string& name : *names) {
        ++k;
        s.dirFiles(k) = name;
        Grid3.TextMatrix(k, 0) = name;
        Grid3.Row = k;
        Grid3.CellAlignment = forms::flexAlignLeftCenter;
        // A name the master file could not hold unchanged is no file of a sequence either.
        const bool admitted = isSequenceFile(s, name) && files::storesUnchanged(name);
        Grid3.CellBackColor = admitted ? forms::QBColor(15) : forms::buttonFace;
    }
    Grid3.Redraw = true;
    // `nFiles` counts every listed name, admitted or not.
    s.nFiles = k;
}

void frm_FileList::showStepOne() {
    // Undoes the step-two layout. The reorder buttons stay disabled until cmdOpen lists a
    // directory again.
    FlexGrid2.Clear();
    FlexGrid2.Visible = false;
    for (int i : {2, 3, 4, 5, 6, 17}) lblRizsa(i).Visible = false;
    comboStd.Visible = false;
    setVisible({&cmdPrimary, &cmdSave, &cmdDefaults}, false);
    Move(Left, Top, stepOneWidth, stepOneHeight);
    cmdClose.Move(8760, 8640, 1215, 375);
    cmdReOrd.Enabled = false;
    cmdReOrd_Time.Enabled = false;
    Grid3.Clear();
    setVisible(stepOneControls(), true);
    cmdBack.Move(10320, 120);
}

void frm_FileList::cmdBack_Click() {
    showStepOne();
}

void frm_FileList::cmdClose_Click() {
    // Only a list of this window's making is abandoned. Listing a directory closes the master
    // record that was open, so while one is still open nothing was listed, the counters are the
    // record's own, and its next save must still write every row.
    if (s.fileListMode == 0 || s.fileListMode == 3) {
        if (sequenceOpen()) {
            // No new list waits: the open record is processed on, its settings guarded.
            s.fileListMode = 1;
        } else {
            // Bounded by maxListed as well as `nFiles`, so the clearing never indexes past the
            // listing limit.
            for (int k = 1; k <= s.nFiles && k <= maxListed; ++k) s.dirFiles(k).clear();
            s.nFiles = 0;
            s.nMultiProc = 0;
        }
    }
    Unload();
}

void frm_FileList::cmdDefaults_Click() {
    // The defaults window opens only when `Method` equals 1; otherwise the button does nothing.
    if (s.Method.equals(1)) showDefaultsWindow();
}

void frm_FileList::showDefaultsWindow() {
    prog.form<frm_Defaults>().Show();
}

void frm_FileList::cmdDetails_Click() {
    prog.platform.msgBox(drift::correctionDetails(s),
                         "Conditions of the interpolations used and saved in the master file  ",
                         platform::Icon::Exclamation);
}

void frm_FileList::Wasz_files_Click() {
    prog.platform.msgBox(
        "White background of the file names indicates that it is considered as data file while "
        "files with gray background will not be considered at the compilation of the list of "
        "data.\r\r",
        "", platform::Icon::Exclamation);
}

void frm_FileList::cmdWaszHonap_Click() {
    prog.platform.msgBox(
        "Zelkor can list up to " + std::to_string(maxListed) +
            " files according to the date and time of the generation of the file.\r\rFiles from "
            "different years can not be distinguished.\r\rWARNING!  FTP and attachment transfer "
            "by e-mails further sometimes burning on CD can overwrite the time of file "
            "generation.\r\r",
        "Listing files by their generation time", platform::Icon::Exclamation);
}

void frm_FileList::cmdWasz_Click() {
    prog.platform.msgBox(
        "Isoplot export: isotope ratios in 4 or 5 columns for prompt import for ISOPLOT.\r\r"
        "Selected export: content of exported table is detremined by the user in the 'Export / "
        "Preferences for export' menu.\r\rFull export: all data of the master file exported into "
        "a table in the sequence of files.\r\r\rExport always places the table to the Clipboard."
        "\r\rThe table can also be saved into a file - according to users's defaults.\r",
        "How to set the content of export?", platform::Icon::Exclamation);
}

void frm_FileList::cmdRejMatrix_Click() {
    prog.form<frm_FileMatrix>().Show();
}

void frm_FileList::Open_Test_for_Sequence() {
    try {
        // Requires at least one file in `fileList`. The first name joined to `seqDataDir` becomes
        // the path of the analysis in memory.
        s.dataFilePath = s.seqDataDir + s.fileList(1);
        // Old data is cleared and the time-selection window is told before the read begins. A read
        // that then raises still leaves that window no longer naming the earlier file.
        Clear_Data(s);
        // The first file becomes the analysis in memory, which the time-selection window, when
        // open, must not go on naming and reducing as the file it showed.
        prog.analysisReplaced();
        readDataFile(s, prog.platform, s.dataFilePath);
    } catch (const RunTimeError&) {
        prog.platform.msgBox(
            "Error occurred while trying to open a data file, please retry another one. (e2)", "",
            platform::Icon::Exclamation);
    }
}

// ---- Exports of the content view ----------------------------------------------------------------

// Each export is rebuilt from the record in memory, goes onto the clipboard and, when the
// preferences ask for it, into a file.

void frm_FileList::cmdExpQuick_Click() {
    // The Isoplot table uses the extension preference `expEXT2`; the other three exports share
    // `expEXT1`.
    deliverExport(s, prog.platform, isoplotExportText, s.expEXT2,
                  "Error occurred while trying to save the quick export file, please retry.");
}

void frm_FileList::cmdExpSel_Click() {
    // The button captioned "Full export" delivers fullExportText.
    deliverExport(s, prog.platform, fullExportText, s.expEXT1,
                  "Error occurred while trying to save the export file, please retry.");
}

void frm_FileList::cmdExpSel2_Click() {
    // Builds the user-defined table from the column list and grouping in the store. Its
    // RunTimeError for a bad column entry reaches `deliverExport` with this message.
    deliverExport(s, prog.platform, selectedExportText, s.expEXT1,
                  "Error occurred while trying to save the selected export file, please retry.");
}

void frm_FileList::cmdExpFull_Click() {
    // The button captioned "UT export" delivers utExportText.
    deliverExport(s, prog.platform, utExportText, s.expEXT1,
                  "Error occurred while trying to save the export file, please retry.");
}

}  // namespace zelkor::filelist
