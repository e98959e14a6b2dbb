#pragma once

// The time-selection window: the count-rate and ratio plots of the current analysis, the blank and
// signal selection, and the results of its reduction. The reduction (reduction/), the plots
// (plots/) and the record work of a sequence (sequence/) are free functions of the store; the
// window keeps their procedures' names as thin methods that hand them its controls. Each block of
// methods below names the files that define it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Program.h"
#include "core/Store.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/Grid.h"
#include "forms/PictureBox.h"
#include "import/DataFileChoice.h"
#include "platform/Platform.h"
#include "reduction/ResultView.h"
#include "sequence/SaveRow.h"

namespace zelkor::timeselect {

// Why the selection procedure runs.
enum class SelectionCause {
    press,             // a press on one of the plots
    rerun,             // a control changed what the reduction uses: reduce again, select nothing
    refinedSelection,  // the refinement's proposal is accepted
};

// A press on a plot: the button (1 left, 2 right), the key state (1 SHIFT, 2 CTRL, 4 ALT,
// summed) and the position in twips from the plot's left edge.
struct PlotPress {
    int button = 0;
    int shift = 0;
    double x = 0;
};

class frm2_UP : public forms::Form {
public:
    explicit frm2_UP(Program& prog);

    Program& prog;
    Store& s;

    // ---- Controls, panel by panel ------------------------------------------------------------
    // Members are declared container first; positions are set in the constructor (frm2_UP.cpp).

    // The form itself: top bar, sequence buttons and the two common dialogs (their last state).
    forms::CommandButton Command1{*this, "Command1"};  // never shown
    forms::CommandButton cmdOpen{*this, "cmdOpen"};
    forms::CommandButton cmdBack{*this, "cmdBack"};
    platform::FileDialog CMDialog1, CMDialog2;
    forms::CommandButton cmdRecalc{*this, "cmdRecalc"};
    forms::ComboBox comboFusion{*this, "comboFusion"};
    forms::Label lblFusion2{*this, "lblFusion2"};
    forms::CommandButton cmdWaszZero{*this, "cmdWaszZero"};
    forms::CommandButton cmdSett{*this, "cmdSett"};
    forms::CommandButton cmdHorizLines{*this, "cmdHorizLines"};
    forms::PictureBox pictFormer{*this, "pictFormer"};  // unused
    forms::Label lblmicsoda{*this, "lblmicsoda"};       // current data file
    forms::Label lblDefa{*this, "lblDefa"};             // current default file
    forms::Label lblRemark{*this, "lblRemark"};
    forms::Label lblStatus{*this, "lblStatus"};
    forms::Label lblCoP7{*this, "lblCoP7"};
    forms::Label lblCoP6{*this, "lblCoP6"};  // unused
    forms::Label lblLowBL{*this, "lblLowBL"};
    forms::Label lblUppBL{*this, "lblUppBL"};
    forms::Label lblLow{*this, "lblLow"};
    forms::Label lblUpp{*this, "lblUpp"};
    forms::Label lblBestLow{*this, "lblBestLow"};
    forms::Label lblBestUpp{*this, "lblBestUpp"};

    // Right-hand panel: selection helpers, times, slice counters, outliers, copy and export.
    forms::PictureBox pictRightSide{*this, "pictRightSide"};
    forms::CommandButton WaszPrompt{pictRightSide, "WaszPrompt"};
    forms::CheckBox chkPrePrompt{pictRightSide, "chkPrePrompt"};
    forms::CommandButton cmdPre_DefSel{pictRightSide, "cmdPre_DefSel"};
    forms::PictureBox pictTime{pictRightSide, "pictTime"};
    forms::Label lblSec1{pictTime, "lblSec1"};
    forms::Label lblSec2{pictTime, "lblSec2"};
    forms::Label lblSecBL2{pictTime, "lblSecBL2"};
    forms::Label lblSecBL1{pictTime, "lblSecBL1"};
    forms::Label lblSecON{pictTime, "lblSecON"};
    forms::CommandButton cmdApp{pictRightSide, "cmdApp"};
    forms::CommandButton cmdCopyHead{pictRightSide, "cmdCopyHead"};
    forms::CommandButton cmdCopy{pictRightSide, "cmdCopy"};
    forms::CommandButton cmdNewFile{pictRightSide, "cmdNewFile"};
    forms::Frame Frame4{pictRightSide, "Frame4"};
    forms::TextBox txtSD{Frame4, "txtSD"};
    forms::CommandButton cmdReject{Frame4, "cmdReject"};
    forms::Shape Shape1{Frame4, "Shape1"}, Shape2{Frame4, "Shape2"}, Shape3{Frame4, "Shape3"},
        Shape4{Frame4, "Shape4"}, Shape5{Frame4, "Shape5"};
    forms::Label Label22{Frame4, "Label22"};
    forms::Label lblOLtest{Frame4, "lblOLtest"};
    forms::CommandButton cmdCopySel{pictRightSide, "cmdCopySel"};
    forms::Label lblMeasTot{pictRightSide, "lblMeasTot"};
    forms::Label lblBLKtolig{pictRightSide, "lblBLKtolig"};
    forms::Label lblOM{pictRightSide, "lblOM"};
    forms::Label lblReject{pictRightSide, "lblReject"};
    forms::Label lblMeasSel{pictRightSide, "lblMeasSel"};
    forms::Label lblBLKshow{pictRightSide, "lblBLKshow"};

    // Count-rate plot, its scale and the zoom entry.
    forms::PictureBox pict1{*this, "pict1"};
    forms::Label lblRejected{pict1, "lblRejected"};
    forms::ControlArray<forms::Label> lblIIS{"lblIIS"};  // 0 in pict1, 2 in pict2
    forms::Label lblBeam_St{pict1, "lblBeam_St"};
    forms::OptionButton optLo{*this, "optLo"};
    forms::OptionButton optLi{*this, "optLi"};
    forms::TextBox txtYMaxInp{*this, "txtYMaxInp"};
    forms::VScrollBar VScroll3{*this, "VScroll3"};
    forms::TextBox Text4{*this, "Text4"};  // unused
    forms::VScrollBar VScroll1{*this, "VScroll1"};
    forms::Label lbl10m{*this, "lbl10m"}, lbl1m{*this, "lbl1m"}, lbl100k{*this, "lbl100k"},
        lbl10k{*this, "lbl10k"}, lbl1000{*this, "lbl1000"}, lbl100{*this, "lbl100"},
        lbl10{*this, "lbl10"};
    forms::Label lblMaxCps{*this, "lblMaxCps"};
    forms::Label lblMaxCps2{*this, "lblMaxCps2"};
    forms::Label lblXNew{*this, "lblXNew"};
    forms::Label lblXNew2{*this, "lblXNew2"};  // unused

    // Analyte panel, display positions 1 to 15, and the curve boxes beside it.
    forms::PictureBox picUP_elems{*this, "picUP_elems"};
    forms::Label Label2{picUP_elems, "Label2"};
    forms::ControlArray<forms::Label> lblLoD{picUP_elems, "lblLoD", 1, 15};
    forms::ControlArray<forms::Label> lblAver{picUP_elems, "lblAver", 1, 15};
    forms::ControlArray<forms::Label> lblQUOXiso{picUP_elems, "lblQUOXiso", 1, 15};
    forms::ControlArray<forms::CheckBox> chkI{*this, "chkI", 1, 15};

    // Ratio plot.
    forms::PictureBox pict2{*this, "pict2"};
    forms::Frame Frame3{pict2, "Frame3"};
    forms::OptionButton optLiR{Frame3, "optLiR"};
    forms::OptionButton optLoR{Frame3, "optLoR"};

    // Results panel: ratio boxes, averages, error bars, discordance, result grid, status strip.
    forms::PictureBox pictResults{*this, "pictResults"};
    // Each full-length bar comes before its coloured share, which is drawn in front of it.
    forms::PictureBox PictErrBar2black{pictResults, "PictErrBar2black"};
    forms::PictureBox pictErrBar2{pictResults, "pictErrBar2"};
    forms::PictureBox PictErrBar3black{pictResults, "PictErrBar3black"};
    forms::PictureBox pictErrBar3{pictResults, "pictErrBar3"};
    forms::PictureBox PictErrBar5black{pictResults, "PictErrBar5black"};
    forms::PictureBox pictErrBar5{pictResults, "pictErrBar5"};
    forms::PictureBox PictErrBar1black{pictResults, "PictErrBar1black"};
    forms::PictureBox pictErrBar1{pictResults, "pictErrBar1"};
    forms::Frame frameConc{pictResults, "frameConc"};
    forms::Label Label5{frameConc, "Label5"};
    forms::Label lblER{frameConc, "lblER"};
    forms::Line Line14{frameConc, "Line14"}, Line13{frameConc, "Line13"};
    forms::Label lblConcord1{frameConc, "lblConcord1"};
    forms::Label lblConcord2{frameConc, "lblConcord2"};
    forms::Label Label21{frameConc, "Label21"}, Label24{frameConc, "Label24"},
        Label25{frameConc, "Label25"};
    forms::PictureBox pictStatus{pictResults, "pictStatus"};
    forms::CommandButton cmdWaszSzinek{pictResults, "cmdWaszSzinek"};
    forms::PictureBox Picture1{pictResults, "Picture1"};
    forms::ControlArray<forms::CheckBox> chkRatio{Picture1, "chkRatio", 1, 7};
    forms::Label lbl238C{Picture1, "lbl238C"};
    forms::Label lbl235C{Picture1, "lbl235C"};
    forms::CheckBox chkLinReg{pictResults, "chkLinReg"};
    forms::Label lblNegativeTz{pictResults, "lblNegativeTz"};
    forms::Label Label4{pictResults, "Label4"};  // unused
    forms::Label lblT_z{pictResults, "lblT_z"};
    forms::ControlArray<forms::Label> lblTz{pictResults, "lblTz", 1, 5};
    forms::ControlArray<forms::Label> lblMean{pictResults, "lblMean", 1, 5};
    forms::Label Label12{pictResults, "Label12"};
    forms::Label lblKS{pictResults, "lblKS"};
    forms::Label lblAv{pictResults, "lblAv"};
    forms::Label lblMed{pictResults, "lblMed"};
    forms::ControlArray<forms::Label> lblMedi{pictResults, "lblMedi", 1, 5};
    // Over the averages above, which show when it is hidden.
    forms::Grid Grid_Out{pictResults, "Grid_Out"};

    // Left-hand panel: scatter plot, concordia choice, corrections and selection refinement.
    forms::PictureBox pictLeftSide{*this, "pictLeftSide"};
    forms::CommandButton cmdWasXY{pictLeftSide, "cmdWasXY"};
    forms::CheckBox chkCommLead{pictLeftSide, "chkCommLead"};
    forms::CommandButton cmdIsochron{pictLeftSide, "cmdIsochron"};
    forms::PictureBox pict3{pictLeftSide, "pict3"};
    forms::Label lblMidAge{pict3, "lblMidAge"};
    forms::Frame Frame2{pictLeftSide, "Frame2"};
    forms::ControlArray<forms::OptionButton> optConcord{Frame2, "optConcord", 0, 1};
    forms::Shape Shape6{Frame2, "Shape6"}, Shape7{Frame2, "Shape7"}, Shape8{Frame2, "Shape8"},
        Shape9{Frame2, "Shape9"};
    forms::Frame FrameBzzz{pictLeftSide, "FrameBzzz"};
    forms::CheckBox chkBzzPrompt{FrameBzzz, "chkBzzPrompt"};
    forms::TextBox txtZizzRange{FrameBzzz, "txtZizzRange"};
    forms::CommandButton cmdZizeges{FrameBzzz, "cmdZizeges"};
    forms::ComboBox comboBzz{FrameBzzz, "comboBzz"};
    forms::CommandButton cmdAccept{FrameBzzz, "cmdAccept"};
    forms::ComboBox Combo7{FrameBzzz, "Combo7"};
    forms::ComboBox Combo8{FrameBzzz, "Combo8"};
    forms::Label lblRMS68{FrameBzzz, "lblRMS68"};
    forms::Label lblZizzMin1{FrameBzzz, "lblZizzMin1"};
    forms::Label Label8{FrameBzzz, "Label8"};
    forms::Label lblZizzMin2{FrameBzzz, "lblZizzMin2"};
    forms::Label lblRMS75{FrameBzzz, "lblRMS75"};
    forms::Label lblBest68{FrameBzzz, "lblBest68"};
    forms::Label lblBest75{FrameBzzz, "lblBest75"};
    forms::Label lblImprove{FrameBzzz, "lblImprove"};
    forms::Label lblExplain{FrameBzzz, "lblExplain"};
    forms::CheckBox chkHgCorr{pictLeftSide, "chkHgCorr"};
    forms::VScrollBar VScroll2{pictLeftSide, "VScroll2"};
    forms::Label lblXYcorr{pictLeftSide, "lblXYcorr"};
    forms::Label lblPbCorrNegative{pictLeftSide, "lblPbCorrNegative"};
    forms::Label lblHgCorrNegative{pictLeftSide, "lblHgCorrNegative"};
    forms::Label lblXY{pictLeftSide, "lblXY"};
    forms::Label lblFusion{pictLeftSide, "lblFusion"};

    // Bulk and master-file buttons, beneath the sequence panel where the two meet.
    forms::PictureBox pictButtonField{*this, "pictButtonField"};
    forms::CommandButton cmdSave{pictButtonField, "cmdSave"};
    forms::CommandButton cmdProcStd{pictButtonField, "cmdProcStd"};
    forms::CommandButton cmdRemark{pictButtonField, "cmdRemark"};
    forms::CommandButton cmdProcSamp{pictButtonField, "cmdProcSamp"};

    // Sequence panel, and its comment editor for a save in a new line at its end.
    forms::PictureBox pictSeq{*this, "pictSeq"};
    forms::CommandButton cmdUseless{pictSeq, "cmdUseless"};
    forms::ControlArray<forms::CommandButton> cmdTarolEs{pictSeq, "cmdTarolEs", 0, 2};
    forms::CommandButton cmdOpenSeq{pictSeq, "cmdOpenSeq"};
    forms::CommandButton cmdCopyMas{pictSeq, "cmdCopyMas"};
    forms::CommandButton cmdPlot{pictSeq, "cmdPlot"};
    forms::CommandButton cmdShowTab{pictSeq, "cmdShowTab"};
    forms::CommandButton cmdOpenNext{pictSeq, "cmdOpenNext"};
    forms::CommandButton cmdOpenPrev{pictSeq, "cmdOpenPrev"};
    forms::Label lblAllFile{pictSeq, "lblAllFile"};
    forms::Label Label1{pictSeq, "Label1"};
    forms::Label lblSamFiNum{pictSeq, "lblSamFiNum"};
    forms::Label lblStdFiNum{pictSeq, "lblStdFiNum"};
    forms::Label lblPos{pictSeq, "lblPos"};
    forms::Label Label19{pictSeq, "Label19"};
    forms::Label Label18{pictSeq, "Label18"};
    forms::Label Label10{pictSeq, "Label10"};
    forms::Label lblMiKeszul{pictSeq, "lblMiKeszul"};
    // In the heading's place while the master file is open for reading only: why nothing can be
    // saved into it (a click gives the reason in full).
    forms::Label lblReadOnly{pictSeq, "lblReadOnly"};
    // The comment editor lies over the buttons it covers while it is open, so it comes after
    // them: a later control is drawn above an earlier one.
    forms::PictureBox pictCommentNewLine{pictSeq, "pictCommentNewLine"};
    forms::CommandButton cmdSaveRemark{pictCommentNewLine, "cmdSaveRemark"};
    forms::TextBox txtRemark{pictCommentNewLine, "txtRemark"};
    forms::ComboBox comboSuggestions{pictCommentNewLine, "comboSuggestions"};
    forms::CommandButton cmdOK{pictCommentNewLine, "cmdOK"};

    // The drift-correction notice of phase 2.
    forms::PictureBox pictInterpolation{*this, "pictInterpolation"};
    forms::CommandButton cmdInterpolation{pictInterpolation, "cmdInterpolation"};
    forms::Label Label3{pictInterpolation, "Label3"};

    // One array across several panels; the index alone names the label (the constructor places
    // each element in its panel).
    forms::ControlArray<forms::Label> lblRizsa{"lblRizsa"};

    // Menus.
    forms::Menu mnuF{*this, "mnuF"};
    forms::ControlArray<forms::Menu> mnuFile1{mnuF, "mnuFile1", 0, 6};
    forms::Menu mnuDef{*this, "mnuDef"};
    forms::ControlArray<forms::Menu> mnuDefault{mnuDef, "mnuDefault", 0, 1};
    forms::Menu mnuExport1{*this, "mnuExport1"};
    forms::ControlArray<forms::Menu> mnuExport2{mnuExport1, "mnuExport2", 0, 2};
    forms::Menu hlpHelp{*this, "hlpHelp"};
    forms::ControlArray<forms::Menu> hlp2{"hlp2"};  // 1, 2, 5 and 6

    // ---- The reduction of the current analysis ----------------------------------------------
    // The steps are free functions of the store in src/reduction/ (ReductionSteps holds their
    // order and messages); the window runs them over its own controls. A__ACTION_director is in
    // ActionDirector.cpp, the two steps the handlers run alone in frm2_UP_Reduction.cpp.
    // The controls the reduction writes, and the platform its messages go to.
    reduction::ResultView resultView = reduction::viewOver(prog.platform, *this);
    // The one entry point: checks the intervals, runs the steps in their fixed order, redraws the
    // plots and, in sequential processing, offers the save and navigation buttons.
    void A__ACTION_director();
    // The checks it makes of the intervals: false, with its message, when it refuses them (a
    // window shorter than 4 slices, a signal overlapping the blank).
    bool intervalsAccepted();
    // Whether the reduction would refuse the selection as it stands (with the message of its
    // check): both intervals complete and one of those checks failing.
    bool intervalsRefused();
    // Places the pre-defined blank and signal intervals; false (with a message) when one of them
    // starts after its end in this file, which leaves the selection as it was.
    bool Apply_Pre_Sel();
    // The placement and the checks of the intervals it places, for the button and for the opening
    // of a file alike: false when either refuses it, with the selection, its blank statistics and
    // the labels of its bounds as they were before.
    bool placePreDefinedSelection();
    // The ratio statistics of each interval the selection refinement tries.
    void A_8_Calc_Stat_WITH_rejection();

    // ---- Plots and the sequence indicator ----------------------------------------------------
    // Drawn by plots::drawCountRates, drawRatios and drawConcordia on the window's controls
    // (timeselect/frm2_UP_Plots.cpp; Form_Resize in timeselect/WindowLayout.cpp);
    // Status_Bar in timeselect/StatusStrip.cpp.
    void C_draw_UP();
    void C_draw_UPratio();
    void C_draw_XY();
    void Status_Bar();

    // ---- Saving result rows and moving through the sequence ----------------------------------
    // src/timeselect/: SequenceNavigation, CommentPanel, StatusStrip, and frm2_UP_Sequence, whose
    // methods hand the record work to the functions of src/sequence/ (ResultRow, SaveRow,
    // BulkProcessing) with what they take from the controls.
    // Saves the analysis on screen into row curRow of the master record (uselessFlag: as
    // rejected), rewrites the master file and opens the row that saveAction asks for.
    void Save_And();
    // Opens the data file `fileName` of the sequence (nothing when it is empty) and shows the
    // sequence state.
    void Sequence_next(const std::string& fileName);
    // The remark editor edits one row of one master record: the record's file, the row and the
    // remark it showed. When another record or row comes under it, or the remark changes beneath
    // it, it shows that row's remark instead (true when it did).
    bool followRecordInRemarkEditor();
    // Another master file was opened under the remark editor: text typed there for the former
    // master's row is not stored anywhere, so the user is told what it was before the editor
    // follows the record.
    void remarkEditorOnAnotherMaster();
    // Text typed in the remark editor and not saved is lost with the editor: says so, and what
    // it was (`why`: what happened before it was saved).
    void sayRemarkNotSaved(const std::string& why);
    // Guard, result row, recount and master-file rewrite of Save_And, without the move; true
    // when the row was stored and the file written (the guard is the window's, the rest
    // sequence::storeResultRow, which also tells a failed write from a refused row).
    sequence::RowStore storeRow();
    // The counters and the current row as a save found them, before the save raised them or
    // prepared an extra line: a save that stores nothing (refused, or its master-file write
    // failed) leaves the record as it found it.
    struct SaveStart {
        bool noted = false;
        int filesDone = 0, stdDone = 0, multiProc = 0, row = 0;
    };
    SaveStart saveStart;
    void noteSaveStart();
    void undoSaveStart();
    // Makes `row` current and opens its data file (Sequence_next); nothing while no sequence owns
    // the record.
    void openRow(int row);
    // Opens the next (1) or previous (-1) row of the phase's kind.
    void stepAndOpen(int direction);
    // The heading of the sequence panel by phase; the samples phase also hides the correction
    // notice and enables the panel and the ratio plot.
    void showSequencePhase();
    // The counters of the sequence panel: "12 (3 done)", "12 (ALL DONE)".
    std::string standardsCountText() const;
    std::string samplesCountText() const;
    // Writes the master record under a name from the save dialog; on success it becomes the
    // master file and the window title is `title` followed by its path.
    bool saveMasterAs(const std::string& title);
    // The comment panel (new line or remark editor): while it is open the controls that save,
    // select or change the row are disabled; closing gives them their states back.
    std::vector<forms::Prop<bool>*> rowChangingSwitches();
    void openCommentPanel();
    void closeCommentPanel();
    // The state of the record shows, whatever route led to it: a master record that takes no
    // write (opened for reading only, or rows of an earlier version's meaning) has the line in
    // the panel's heading say why, and the buttons that would store a result or a remark grey;
    // while standards are processed or the correction is due "Save in a new line" is grey; with
    // no master loaded (a folder listed for a new one closed it) the window names none, counts
    // nothing and greys what needs one. All of it over the states the window gave the buttons.
    // The one place that applies that state: at the end of every procedure that decides those
    // buttons (PanelLockHold), and whenever the record's state may have changed under the window
    // (a copy saved under another name takes writes, a master closed). Once the record asks no
    // lock, the buttons get back the states the window gave them. The refusals below the window
    // stay the guards of every path; this only shows them.
    void showRecordState();
    std::vector<forms::Prop<bool>*> recordLockedSwitches();
    void takeRecordLocks();
    void releaseRecordLocks();
    std::vector<std::pair<forms::Prop<bool>*, bool>> recordLocksBefore;
    // The title of the window while no master file is loaded.
    std::string noMasterTitle() const;
    void takePanelLocks();
    void releasePanelLocks();
    std::vector<bool> panelEnabledBefore;
    bool panelLocked = false;
    // A save acts on the row the user sees: not while a save or an opening runs (a click that
    // a message box let through), nor before the row opened last has been shown (the second
    // click of a double click on "Save and open next").
    bool rowNotYetSeen() const;
    class RowWork {
    public:
        explicit RowWork(frm2_UP& w) : m_w(w) { ++m_w.rowWorkDepth; }
        ~RowWork() { --m_w.rowWorkDepth; }
        RowWork(const RowWork&) = delete;
        RowWork& operator=(const RowWork&) = delete;

    private:
        frm2_UP& m_w;
    };
    int rowWorkDepth = 0;
    bool remarkEditorOpen() const;
    std::string remarkEditPath;
    int remarkEditRow = 0;
    std::string remarkEditShown;
    // Held by the procedures that decide the enabled states of the locked controls (opening a
    // row, the initialisation, the reduction): they decide as if the panel were closed, what they
    // decide is what closing the panel gives back, and the panel stays locked meanwhile.
    class PanelLockHold {
    public:
        explicit PanelLockHold(frm2_UP& w);
        ~PanelLockHold();
        PanelLockHold(const PanelLockHold&) = delete;
        PanelLockHold& operator=(const PanelLockHold&) = delete;

    private:
        frm2_UP& m_w;
    };
    int panelHoldDepth = 0;
    // "Process all standards" / "Process all samples": beginning with the row on screen, saves
    // every row of the kind that is not rejected in the order of the row step, opening and
    // reducing each, and stops with a message at the first that cannot be saved.
    void processAll(bool standards);
    // The status strip's row at position x of the strip, within 1 to nFiles.
    int statusRowAt(double x) const;
    // The complete result row of the current analysis, built from a copy of row curRow; throws
    // when a value cannot be given.
    std::vector<Value> buildResultRow(bool rejected) const;
    // nAnalytes less a uranium isotope calculated from the other.
    int resultAnalyteCount() const;
    // A standard row: its type begins with "S" (the primary "STD" and the secondary ones).
    bool isStandardRow(int r) const;
    // The next row (direction 1) or previous row (-1) of the phase's kind, after one turn at most.
    int stepRow(int from, int direction) const;

    // ---- Opening data files ------------------------------------------------------------------
    // src/timeselect/OpenDataFile.cpp (Open_Manager) and WindowInitialisation.cpp.
    // Opens the data file named by dataFilePath: reads it with the reader of its ending, keeps or
    // restores the selection, completes a missing uranium isotope, asks for what is missing or
    // ambiguous (missing-isotope and mercury dialogs) and initialises the window on the new data.
    void Open_Manager();
    // A refused opening disables what would save or export the analysis still on screen.
    void lockResults();
    // A data file that is missing or that its reader refused: the window shows no analysis, and
    // the selection handed to the file goes on to the next one.
    void fileNotRead();
    // A file refused for its missing isotopes was read all the same: its data go again, so that
    // nothing of it stays behind the window, which still shows the previous file.
    void dropRefusedData();
    // Empties the figures of the result grid (a new file is opened).
    void clearResultGrid();
    // A window that has shown no analysis since it was loaded shows none while a file is opened,
    // and after a refused opening: its plots are empty and the panels of an analysis are hidden
    // until an analysis is shown (A_0_Joreggelt brings them back).
    void showNoAnalysis();
    // Whether the window shows no analysis (showNoAnalysis), so that its plots take no press.
    bool showsNoAnalysis() const;
    // Another window emptied or replaced the analysis in memory: the window shows none (no
    // label, curves or results) and offers nothing to save until it opens a file, or is
    // initialised on the analysis in memory (a pasted table) when it is shown next.
    void dropShownAnalysis();
    // The guard of every save and export: whether the analysis in memory was read from the file
    // at `path` (shown as `name`) and reduced since; when not, the user is told why and nothing
    // may be written.
    bool analysisBelongsTo(const std::string& path, const std::string& name);
    // The same for the data file of master row `row` (in the master file's folder).
    bool analysisBelongsToRow(int row);
    // Analytes a data file may have: a master-record row keeps four columns per analyte behind
    // its fixed columns, within its 400.
    static constexpr int maxAnalytes = 73;
    // Brings the window into the state that fits the current analysis and settings, then runs
    // the reduction once.
    void A_0_Joreggelt();
    // Height of the analyte panel when display position `highestPosition` (9 to 15, 0 for none)
    // is the lowest one shown.
    static float analytePanelHeight(int highestPosition);
    // Sequential processing: the sequence panel by phase and row kind, the title and counters,
    // and what sequential processing hides and shows (parts of the initialisation).
    void showSequenceControls(const std::string& rowType);
    // What the sequence panel, the title and the menus show of the master record itself, with or
    // without an analysis on screen.
    void showSequenceRecord();
    // A row's file that could not be read leaves the master open: the window names it and shows
    // its sequence panel, its counts, "Table" and the Export menu, so that it can be viewed and
    // exported; only what needs the file waits for one that opens.
    void showRecordWithoutAnalysis();
    // The solution mode ("Method" 3) after the sequence controls (part of the initialisation).
    void showSolutionMode();
    void applySequenceLocks();
    // The discordance frame of the samples beside the result grid, clear of the bulk buttons;
    // while it shows, the grid ends before it.
    void placeDiscordanceFrame();
    // Opens the current file when asked to, or initialises the window again after the settings
    // or the mercury choice changed.
    void Form_Activate() override;
    // Reduces the analysis in memory afresh when settings were applied since it was reduced
    // (the window is brought back to the front for it only when nothing else is in front).
    void reduceWithSettingsInForce();
    // A default file was loaded: shown, the window follows the settings it brought at once (its
    // boxes and its figures); otherwise when it is shown next. A row still to be reopened after
    // the drift correction's Save is reduced by that reopening.
    void followSettingsInForce();
    // ---- end of the opening block ------------------------------------------------------------

    // ---- Event handlers ------------------------------------------------------------------------
    // Wired in the constructor.
    // Window and opening (timeselect/).
    void Form_Load() override;
    void Form_Resize() override;
    void cmdBack_Click();
    void cmdRecalc_Click();
    void cmdNewFile_Click();
    // Selection by mouse, refinement and pre-defined selection.
    void pict1_MouseDown(int Button, int Shift, float X, float Y);
    void pict1_MouseUp(int Button, int Shift, float X, float Y);
    void pict2_MouseDown(int Button, int Shift, float X, float Y);
    void pict2_MouseUp(int Button, int Shift, float X, float Y);
    void lblBeam_St_Click();
    void txtSD_KeyPress(int& KeyAscii);
    void txtSD_LostFocus();
    void cmdReject_Click();
    void VScroll1_Change();
    void VScroll1_GotFocus();
    void VScroll2_Change();
    void VScroll3_Change();
    void chkBzzPrompt_Click();
    void cmdZizeges_Click();
    void cmdAccept_Click();
    void WaszPrompt_Click();
    void chkPrePrompt_Click();
    void cmdPre_DefSel_Click();
    // The selection procedure behind every press and rerun request (MouseSelection.cpp), and the
    // refinement search (SelectionRefinement.cpp); the pre-defined selection's buttons are in
    // PreDefinedSelection.cpp. Only a press reads `press`.
    void mark_selection(SelectionCause cause, PlotPress press = {});
    void ziz_Manager_UP();
    void ZiZi_Test();
    // Sequence: saving, remarks, navigation, bulk processing, status strip.
    void cmdOpen_Click();
    void cmdUseless_Click();
    void cmdTarolEs_Click(int Index);
    void cmdOpenSeq_Click();
    void cmdPlot_Click();
    void cmdOpenNext_Click();
    void cmdOpenPrev_Click();
    void cmdSave_Click();
    void cmdProcStd_Click();
    void cmdRemark_Click();
    void cmdProcSamp_Click();
    void cmdInterpolation_Click();
    void cmdSaveRemark_Click();
    void cmdOK_Click();
    void pictStatus_MouseDown(int Button, int Shift, float X, float Y);
    void mnuFile1_Click(int Index);
    // Results, exports, options, menus and help notes (AnalysisExport.cpp, SliceTable.cpp,
    // WindowOptions.cpp, WindowMenus.cpp).
    void cmdCopyMas_Click();
    void cmdShowTab_Click();
    void cmdApp_Click();
    void cmdCopyHead_Click();
    void cmdCopy_Click();
    void cmdCopySel_Click();
    void comboFusion_Click();
    void cmdWaszZero_Click();
    void cmdSett_Click();
    void cmdHorizLines_Click();
    void optLo_MouseUp(int Button, int Shift, float X, float Y);
    void optLi_MouseUp(int Button, int Shift, float X, float Y);
    void txtYMaxInp_KeyPress(int& KeyAscii);
    void lblQUOXiso_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void cmdWaszSzinek_Click();
    void chkRatio_Click(int Index);
    void chkLinReg_Click();
    void chkI_Click(int Index);
    void cmdWasXY_Click();
    void chkCommLead_MouseUp(int Button, int Shift, float X, float Y);
    void cmdIsochron_Click();
    void optConcord_Click(int Index);
    void Combo7_Click();
    void Combo8_Click();
    void chkHgCorr_MouseUp(int Button, int Shift, float X, float Y);
    void lblXYcorr_Click();
    void lblCoP7_DblClick();
    void lblMaxCps_Click();
    void mnuDefault_Click(int Index);
    void mnuExport2_Click(int Index);
    void hlp2_Click(int Index);
    // The results of the analysis as three TAB-separated lines, to the clipboard (the data line
    // alone without heads) or appended to the summary file, whose heads are written only when the
    // file is new (AnalysisExport.cpp).
    struct CopyOptions {
        bool withHeads = true;
        bool toSummary = false;
    };
    void copy_to_clpb(CopyOptions options);
    // ---- end of the event handlers ------------------------------------------------------------

    // An exclamation message titled with the program title (src/timeselect/frm2_UP.cpp).
    void warn(const std::string& text);

private:
    // The design state, panel by panel (frm2_UP.cpp).
    void buildTopBar();
    void buildAnalytePanel();
    void buildLeftSide();
    void buildPlots();
    void buildResults();
    void buildRightSide();
    void buildSequencePanels();
    void buildMenus();
    void wireHandlers();

    // Selection helpers (MouseSelection.cpp, SelectionRefinement.cpp).
    bool allBoundsSet() const;
    void plotPressed(const PlotPress& press);
    // The press rule for the key state and button at plot position x; false when its guard
    // refuses the press.
    bool applyPressRule(int shift, int button, double x);
    void rejectionOff();
    bool sdFactorAccepted();
    void refinementToIdle();
    void showRefinementKind();
    void applyRefinedSelection();
    int secondRefinementSlot() const;

    // The file and selection for which the overlap of signal and blank was last reported, so
    // that a click that leaves the selection as it is does not repeat the message.
    std::string overlapReported;

    // The last opening of a data file placed the pre-defined selection ("Apply prompt") and the
    // placement was refused (its message said why).
    bool preDefinedRefused = false;

    // The window was initialised on an analysis since it was loaded (A_0_Joreggelt ran).
    bool initialised = false;
    // The panels that showNoAnalysis hid, which the next initialisation shows again.
    std::vector<forms::Control*> panelsOfNoAnalysis;
};

// Why the data file `name` of a sequence row is not there to be read, after the words of a file
// that could not be loaded; empty where it is there (or no sequence is processed).
std::string missingSequenceFile(const Store& s, const std::string& name);

}  // namespace zelkor::timeselect
