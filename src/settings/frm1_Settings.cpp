/*
 * Builds and drives the start window. The constructor lays out every control, names the menus and
 * binds each click handler, and all handlers share the program's Store s as their state. Form_Load
 * sets the caption and menus. Each activation runs adjustToMode, which shows the controls of the
 * mode held in s.seqMode (blank, true or false) and refreshes the two file labels. The ways
 * forward are a chosen data file, a pasted clipboard table and a master file. Each fills s, and
 * where the next window must open a file it sets s.openOnActivate, then unloads this window and
 * shows the time-selection window.
 */
#include "settings/frm1_Settings.h"

#include <optional>

#include "core/MasterColumns.h"
#include "filelist/frm_FileList.h"
#include "files/ExportFile.h"
#include "files/MasterFile.h"
#include "files/TextFile.h"
#include "import/ClipboardImport.h"
#include "import/DataFileChoice.h"
#include "import/LayoutGuard.h"
#include "settings/SaveRequest.h"
#include "settings/frm_DefPref.h"
#include "settings/frm_Defaults.h"
#include "settings/frm_InputForm.h"
#include "settings/frm_fregoli.h"

namespace zelkor::settings {

using zelkor::filelist::frm_FileList;

using import::chooseDataFile;
using import::Paste_Clipboard;

using files::joinPath;
using files::sequenceRowOpen;
using files::Strip_Path;

namespace {

// Heights shared by the one-line labels and the command buttons of the layout.
constexpr float labelH = 240;
constexpr float buttonH = 420;

// Moves a control and sets its caption in one call, and returns the control so that one more
// property can be chained, as FontBold is below.
template <class C>
C& placed(C& c, float left, float top, float width, float height, const std::string& caption) {
    c.Move(left, top, width, height);
    c.Caption = caption;
    return c;
}

using Controls = std::initializer_list<forms::Control*>;

void setVisible(Controls controls, bool visible) {
    for (forms::Control* c : controls) c->Visible = visible;
}

void setEnabled(Controls controls, bool enabled) {
    for (forms::Control* c : controls) c->Enabled = enabled;
}

}  // namespace

frm1_Settings::frm1_Settings(Program& p) : Form(p, "frm1_Settings"), prog(p), s(p.s) {
    Caption = "Zelkor";
    // adjustToMode sets the height back to 8550 on each activation.
    Move(0, 0, 9000, 8550);
    pict_UT.Move(0, 0, 8880, 7905);
    pict_UT.BorderStyle = 0;
    // The panel stays hidden until adjustToMode shows it, so it never appears when s.Method is not
    // 1.
    pict_UT.Visible = false;

    // Only element 2 of the title array is created.
    auto& title = lblTitle_Trace.add(2, pict_UT);
    placed(title, 240, 120, 8400, 480,
           "Data reduction and calculation of isotope ratios for U-Pb geochronology from time "
           "resolved raw data files");
    title.FontBold = true;
    title.Alignment = forms::vbCenter;

    // The two ways of processing, side by side.
    Picture3.Move(240, 780, 8400, 2040);
    placed(lblRizsa.add(26, Picture3), 120, 60, 3840, labelH, "Individual processing of data files")
        .FontBold = true;
    placed(cmdIndividual, 120, 480, 3240, buttonH, "Individual processing of data files");
    placed(cmdWaszIndividual, 3480, 480, 420, buttonH, "?");
    Line4.X1 = 4200;
    Line4.X2 = 4200;
    Line4.Y1 = 60;
    Line4.Y2 = 1920;
    placed(lblRizsa.add(27, Picture3), 4380, 60, 3900, 480,
           "Sequential processing of standard-sample-standard file batches")
        .FontBold = true;
    placed(cmdCreate, 4380, 660, 3240, buttonH, "Create a master file");
    placed(cmdOpenMaster, 4380, 1200, 3240, buttonH, "Open a master file");
    // The individual-processing button and both mode headings start hidden; adjustToMode or a mode
    // choice shows the ones the mode needs.
    setVisible({&cmdIndividual, &lblRizsa(26), &lblRizsa(27)}, false);

    // The data file of individual processing.
    placed(lblRizsa.add(24, pict_UT), 240, 3000, 8400, labelH,
           "Data File  (for individual processing of TXT, CSV or XL files):");
    placed(lblUP, 240, 3300, 5280, 285, "");
    // Long names are shortened in the middle rather than cut at the end.
    lblUP.ElideMiddle = true;
    lblUP.BorderStyle = 1;
    lblUP.BackColor = forms::windowBackground;
    placed(cmdChooseUP, 5640, 3240, 3000, buttonH, "Browse and next step");
    placed(cmdOK1, 5640, 3720, 3000, buttonH, "Next Step");
    placed(cmdPaste1, 240, 3720, 3000, buttonH, "Paste data from clipboard");
    // The data-file row starts hidden; individual mode shows it.
    setVisible({&lblRizsa(24), &lblUP, &cmdChooseUP, &cmdOK1}, false);

    // The default file.
    placed(lblRizsa.add(25, pict_UT), 240, 4440, 8400, labelH, "Default File  (.DEF):");
    placed(lblUPset, 240, 4740, 5280, 285, "");
    lblUPset.ElideMiddle = true;
    lblUPset.BorderStyle = 1;
    lblUPset.BackColor = forms::windowBackground;
    placed(cmdChooseSET, 5640, 4680, 3000, buttonH, "Load defaults from file");
    placed(cmdSet_1, 5640, 5160, 3000, buttonH, "Show / modify defaults");

    // Element 0 receives the version text in Form_Load.
    placed(lblRizsa.add(0, pict_UT), 240, 6540, 1500, labelH, "");
    placed(lblRizsa.add(8, pict_UT), 1740, 6540, 2700, labelH, "  -  14 Dec. 2026 ");
    placed(lblCredit, 240, 6840, 6600, labelH,
           "Zelkor, a free program for the reduction of laser-ablation U-Pb data");
    placed(lblWebAddress, 240, 7140, 6600, labelH,
           "Latest version and help: see README beside the program");
    placed(cmdExitUP, 7440, 6960, 1200, buttonH, "Exit");

    mnuFil.Caption = "File";
    mnuFile.add(0, mnuFil).Caption = "Open Data File";
    mnuFile.add(3, mnuFil).Caption = "Save Master File With Another Name ";
    mnuFile.add(4, mnuFil).Caption = "Exit";
    mnuImport.Caption = "Customize Import";
    mnuDef.Caption = "Defaults";
    mnuDefault(0).Caption = "Load defaults from file";
    mnuDefault(1).Caption = "Show Defaults";
    mnuExport.Caption = "Preferences for Export";
    hlpAGE.Caption = "Help";
    const char* help[] = {"Abbreviations",
                          "Equations",
                          "Short introduction to Zelkor",
                          "-",
                          "Visit Zelkor homepage for latest version and help",
                          "About",
                          "Drag and drop test window"};
    // The help items are indexed 5 to 11, so help[i - 5] gives item 5 the first caption and item 8
    // the caption "-".
    for (int i = 5; i <= 11; ++i) hlp2(i).Caption = help[i - 5];

    cmdIndividual.onClick = [this] { cmdIndividual_Click(); };
    cmdWaszIndividual.onClick = [this] { cmdWaszIndividual_Click(); };
    cmdCreate.onClick = [this] { cmdCreate_Click(); };
    cmdOpenMaster.onClick = [this] { cmdOpenMaster_Click(); };
    cmdChooseUP.onClick = [this] { cmdChooseUP_Click(); };
    cmdOK1.onClick = [this] { cmdOK1_Click(); };
    cmdPaste1.onClick = [this] { cmdPaste1_Click(); };
    cmdChooseSET.onClick = [this] { cmdChooseSET_Click(); };
    cmdSet_1.onClick = [this] { cmdSet_1_Click(); };
    cmdExitUP.onClick = [this] { cmdExitUP_Click(); };
    // Control arrays pass the index of the clicked element to their handler.
    mnuFile.onClick = [this](int i) { mnuFile_Click(i); };
    mnuImport.onClick = [this] { mnuImport_Click(); };
    mnuDefault.onClick = [this](int i) { mnuDefault_Click(i); };
    mnuExport.onClick = [this] { mnuExport_Click(); };
    hlp2.onClick = [this](int i) { hlp2_Click(i); };
}

void frm1_Settings::Form_Load() {
    // Only method 1 gets the full start window; any other method gets its own caption and keeps
    // the default icon, menus and version label.
    if (!s.Method.equals(1)) {
        Caption = "Dovi-QUOX  -  Start window";
        return;
    }
    Icon = joinPath(s.appPath, "Zelkor.png");
    Caption = "Zelkor  -  Start window";
    // In sequential mode a single data file cannot be opened from the File menu.
    if (s.seqMode.isTrue()) mnuFile(0).Enabled = false;
    hlpAGE.Visible = true;
    lblRizsa(0).Caption = "Version " + s.progVersion;
}

// A failure while the window is being adjusted ends the adjustment quietly: the window stays
// usable.
void frm1_Settings::Form_Activate() {
    if (!s.Method.equals(1)) return;
    try {
        adjustToMode();
    } catch (const RunTimeError&) {
    }
}

void frm1_Settings::adjustToMode() {
    Height = 8550;
    // Blank means no mode has been chosen yet: both mode buttons show, but browsing for a data
    // file stays disabled until individual processing is picked.
    if (s.seqMode.isBlank()) {
        cmdIndividual.Visible = true;
        cmdWaszIndividual.Visible = true;
        cmdChooseUP.Enabled = false;
        lblUP.Enabled = false;
        lblRizsa(27).Visible = true;
    } else if (s.seqMode.isTrue()) {
        cmdWaszIndividual.Visible = false;
        setVisible({&cmdChooseUP, &lblUP, &lblRizsa(24), &lblRizsa(26), &Line4}, false);
        lblRizsa(27).Visible = true;
    } else {
        cmdCreate.Visible = false;
        cmdOpenMaster.Visible = false;
        setVisible({&cmdChooseUP, &lblUP, &lblRizsa(24), &lblRizsa(26)}, true);
        lblRizsa(27).Visible = false;
        Line4.Visible = false;
        cmdOK1.Enabled = true;
    }
    mnuFile(3).Enabled = sequenceRowOpen(s, s, s);
    pict_UT.Visible = true;
    lblUP.Caption = "  " + s.dataFileName + "  ";
    lblUPset.Caption = "  " + s.defaultFileName + "  ";
    // Next Step needs both a data file name and a finished choice in s.hgChoiceDone; without the
    // choice the label is blanked too, so that file is not shown as current.
    if (s.dataFileName.empty()) cmdOK1.Enabled = false;
    if (!s.hgChoiceDone) {
        cmdOK1.Enabled = false;
        lblUP.Caption = "  ";
    }
}

// The close box ends the program; the windows that take over close this one from code.
void frm1_Settings::Form_QueryUnload(int&, int UnloadMode) {
    // Other unload modes, such as the Unload() calls of the handlers below, leave the program
    // running.
    if (UnloadMode == forms::vbFormControlMenu) prog.End();
}

void frm1_Settings::cmdIndividual_Click() {
    setVisible({&cmdIndividual, &cmdCreate, &cmdOpenMaster, &lblRizsa(27), &Line4}, false);
    setVisible({&cmdChooseUP, &cmdOK1, &lblUP, &lblRizsa(24), &lblRizsa(26)}, true);
    setEnabled({&cmdChooseUP, &lblUP, &cmdChooseSET, &cmdSet_1, &lblUPset}, true);
    // The next activation lays out individual mode from this flag.
    s.seqMode = false;
}

void frm1_Settings::cmdWaszIndividual_Click() {
    prog.platform.msgBox(
        "\rZelkor can be run either in 'Individual' or in 'Sequential' mode.\r\r\rThe "
        "'Individual processing' option is useful in the learning phase, typically at the "
        "beginning of the usage of this system.\r\rThat is why Zelkor always promply opens an "
        "example data file.   ( " +
            s.dataFileName +
            " )\r\rIt is recommended to study of the available options in the defaults window "
            "and testing these options on the own data files.\r\rThe regular usage of Zelkor  "
            "-procesing long sequences of sample and standard files-  can be performed by the "
            "'Sequential' mode, after the establishment of the proper defauls.",
        "", platform::Icon::Exclamation);
}

void frm1_Settings::cmdChooseUP_Click() {
    Picture3.Visible = false;
    choose_File_UP();
}

void frm1_Settings::choose_File_UP() {
    // A cancelled or failed choice leaves this window and s.openOnActivate unchanged.
    if (!chooseDataFile(prog, CMDialog1)) return;
    // The request is placed before this window goes: its closing may bring the time-selection
    // window (still shown behind it) to the front, and that activation must open the file.
    s.openOnActivate = true;
    Unload();
    prog.showTimeSelectionWindow();
}

void frm1_Settings::cmdOK1_Click() {
    // Unlike choose_File_UP, no openOnActivate request is made here, and the time-selection window
    // is shown before this one unloads; it gets the file already named in s.
    s.Method = 1;
    s.newFileOpened = 1;
    s.startMaximized = "elso";
    prog.showTimeSelectionWindow();
    Unload();
}

void frm1_Settings::hideIndividualChoice() {
    setVisible({&cmdIndividual, &cmdWaszIndividual, &cmdChooseUP, &lblUP, &lblRizsa(24)}, false);
    setEnabled({&cmdChooseSET, &cmdSet_1, &lblUPset}, true);
    s.seqMode = true;
}

void frm1_Settings::cmdCreate_Click() {
    hideIndividualChoice();
    lblRizsa(27).Visible = true;
    s.fileListMode = 0;
    prog.form<frm_FileList>().Show();
}

void frm1_Settings::cmdOpenMaster_Click() {
    // The counters are reset before the dialog, so they stay reset even when the user cancels.
    s.hgMoreFix = 0;
    s.hgIsoFixed = 0;
    hideIndividualChoice();

    CMDialog2.fileName = "";
    CMDialog2.filter = "All Files (*.*)|*.*|Master Files (*.mst)|*.mst";
    CMDialog2.filterIndex = 2;
    CMDialog2.initialDir = s.seqDataDir;
    const std::optional<std::string> path = prog.platform.openFile(CMDialog2);
    // A cancelled dialog or an empty path keeps the sequential layout but changes nothing of the
    // sequence.
    if (!path || path->empty()) return;
    // A master file that cannot be read is refused by its reader, with its message, before
    // anything of the sequence changes.
    if (!files::openMasterFile(s, prog.platform, *path)) return;
    // The folder keeps its trailing separator so that file names can be appended to it, e.g.
    // runs/a.mst gives runs/. With no separator, npos + 1 wraps to 0 and the folder is empty.
    s.mstDataDir = path->substr(0, path->find_last_of("\\/") + 1);
    s.mstPath = *path;
    s.mstName = Strip_Path(*path);

    // The first row of the kind the phase works on: the primary standards in phases 1 and 2,
    // the samples and secondary standards' successors (no "S" type) in phase 3.
    int row = 1;
    for (int r = 1; r <= s.nFiles; ++r) {
        const bool wanted = (s.mstPhase == 1 || s.mstPhase == 2)
                                ? s.mstMatrix(mst::rowType, r).toText() == "STD"
                                : s.mstPhase == 3 && !mst::isStandardRow(s, r);
        if (wanted) {
            row = r;
            break;
        }
    }
    s.curRow = row;
    // masterOpened runs with curRow already set to the chosen row.
    prog.masterOpened();
    const std::string fileName = s.mstMatrix(mst::fileName, row).toText();
    // A row without a file name ends here: the master stays open, this window stays, and no data
    // file is opened.
    if (fileName.empty()) return;
    s.dataFileName = fileName;
    s.dataFilePath = s.mstDataDir + fileName;
    // As in choose_File_UP: asked for before the closing that may activate the window.
    s.openOnActivate = true;
    Unload();
    prog.showTimeSelectionWindow();
}

void frm1_Settings::cmdChooseSET_Click() {
    s.tmpV11 = s.defaultFileName;
    CMDialog1.fileName = "";
    CMDialog1.filter = "All Files (*.*)|*.*|Default Files (*.def)|*.def";
    CMDialog1.filterIndex = 2;
    CMDialog1.initialDir = s.defaultsDir;
    const std::optional<std::string> path = prog.platform.openFile(CMDialog1);
    if (!path || path->empty()) return;
    // Only a successful load calls settingsLoaded; the label is refreshed either way and shows
    // whatever default name s now holds.
    if (import::loadDefaultFile(s, prog.platform, *path, prog.waysToCloseMaster()))
        prog.settingsLoaded();
    lblUPset.Caption = "  " + s.defaultFileName + "  ";
}

void frm1_Settings::cmdSet_1_Click() {
    prog.form<frm_Defaults>().Show();
}

void frm1_Settings::cmdExitUP_Click() {
    prog.End();
}

void frm1_Settings::cmdPaste1_Click() {
    // Memory is cleared before the paste, so a failed paste leaves no analysis, Next Step disabled
    // and the data label blank.
    Clear_Data(s);
    // The time-selection window, when open behind this one, no longer shows what is in memory.
    prog.analysisReplaced();
    cmdOK1.Enabled = false;
    lblUP.Caption = "  ";
    if (Paste_Clipboard(prog)) {
        // A pasted table is one analysis of no file of a sequence: it goes on as individual
        // processing, and "Next Step" takes it to the time-selection window whatever the
        // window showed before (after "Show Start window" the button is not on it).
        cmdIndividual_Click();
        cmdOK1.Enabled = true;
        // Whatever a file refused before asked, the analysis in memory is now complete.
        s.hgChoiceDone = true;
        lblUP.Caption = s.dataFileName;
        // The time-selection window initialises itself on the pasted table when shown next.
        s.reductionDone = false;
    }
}

void frm1_Settings::mnuFile_Click(int Index) {
    switch (Index) {
        case 0:
            // The menu opens a data file only with method 1, and it switches to individual mode
            // first.
            if (!s.Method.equals(1)) return;
            s.seqMode = false;
            choose_File_UP();
            break;
        case 3:
            saveMasterFileAs(prog, CMDialog1);
            break;
        case 4:
            prog.End();
            break;
    }
}

void frm1_Settings::mnuImport_Click() {
    prog.form<frm_InputForm>().Show();
}

void frm1_Settings::mnuDefault_Click(int Index) {
    if (Index == 0) {
        // Item 0 loads a default file like the button does; item 1 shows the defaults window and
        // then the export-preferences window.
        cmdChooseSET_Click();
        return;
    }
    prog.form<frm_Defaults>().Show();
    prog.form<frm_DefPref>().Show();
}

void frm1_Settings::mnuExport_Click() {
    prog.form<frm_DefPref>().Show();
}

void frm1_Settings::hlp2_Click(int Index) {
    switch (Index) {
        case 5:
        case 10:
            // Items 5 and 10 both open the help window and leave their item number in s.fieldBuf.
            s.fieldBuf = Index;
            // The Close button stays where the page has it, inside the window.
            prog.showHelpWindow();
            break;
        case 6:
            prog.platform.shellOpen(joinPath(s.appPath, "Zelkor-equations.pdf"));
            break;
        case 7:
            prog.platform.shellOpen(joinPath(s.appPath, "Zelkor-introduction.pdf"));
            break;
        case 9:
            prog.platform.shellOpen(joinPath(s.appPath, "README.md"));
            break;
        case 11:
            prog.form<frm_fregoli>().Show();
            break;
        // Item 8 has no action.
        default:
            break;
    }
}

}  // namespace zelkor::settings
