// The hand-overs between windows that were seen to leave one file's analysis under another file's
// name, each as the short walk that shows it, checked by the model after every step.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/MasterColumns.h"
#include "drift/frm_Regress.h"
#include "filelist/frm_FileList.h"
#include "filelist/frm_FileMatrix.h"
#include "files/MasterFile.h"
#include "files/StandardsFile.h"
#include "model/ModelWorld.h"
#include "settings/frm_Defaults.h"
#include "support/FakePlatform.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::model {

using zelkor::filelist::frm_FileMatrix;

using zelkor::timeselect::frm2_UP;
namespace {

// One step of a walk: an action and, for those with a dialog, the file it is answered with. A step
// that may be refused is one the program may as well not offer at that point (a save with nothing
// of the file's own to save): not offering it is as sound as doing it without harm.
struct Step {
    std::string action;
    std::string file;
    bool mayBeRefused = false;
    int pick = 0;  // the row or slice the action takes (0: the seed's choice)
};

struct HandOver : ::testing::Test {
    ModelWorld w;
    explicit HandOver(std::uint32_t seed = 1) : w(seed) { w.strict = true; }

    // The checks a case is about (see ModelWorld::check); what other faults on the way leave
    // wrong is theirs to show.
    std::vector<std::string> checks;

    // Runs the steps, failing at the first that leaves something wrong that the case checks.
    void walk(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            if (step.mayBeRefused && !w.possible(step.action)) continue;
            ASSERT_TRUE(w.possible(step.action)) << "\"" << step.action << "\" is not offered";
            if (!step.file.empty()) w.nextOpen(w.pathOf(step.file));
            w.nextPick = step.pick;
            std::string all;
            for (const std::string& p : w.act(step.action)) {
                // A press no user can make fails every case, whatever it checks.
                bool named = p.rfind("model-press:", 0) == 0;
                for (const std::string& c : checks) named |= p.rfind(c + ":", 0) == 0;
                if (named) all += "\n  " + p;
            }
            ASSERT_TRUE(all.empty()) << "after \"" << step.action << "\"" << all;
        }
    }
};

const Step individual{"start: Individual processing", ""};
const Step select{"up: select", ""};

// A file refused for its missing 207Pb, then a good one from the start window: the good one is
// opened, and the summary line under its name is its own.
TEST_F(HandOver, RefusedFileThenNextFileFromTheStartWindow) {
    checks = {"label", "export"};
    walk({individual,
          {"start: Browse", "no207.csv"},
          {"missing isotopes: Calculation is not possible", ""},
          {"start: Browse", "C02.csv"},
          select,
          {"up: Append SUMMARY file", ""}});
}

// A file without 207Pb opened over a reduced one, then left by the missing-isotope window's button
// or its close box: the time-selection window still names the reduced file, so what it offers to
// select and reduce must be that file and nothing of the refused one.
struct LeavingTheMissingIsotopeWindow : HandOver, ::testing::WithParamInterface<const char*> {};

TEST_P(LeavingTheMissingIsotopeWindow, LeavesNothingOfTheRefusedFileBehindTheLabel) {
    checks = {"label", "stale-results", "unowned-results"};
    walk({individual,
          {"start: Browse", "C02.csv"},
          select,
          {"up: Open data file", "no207.csv"},
          {GetParam(), ""},
          {"up: select", "", true}});
}

INSTANTIATE_TEST_SUITE_P(ByButtonOrCloseBox, LeavingTheMissingIsotopeWindow,
                         ::testing::Values("missing isotopes: Calculation is not possible",
                                           "close the window in front"));

// A file without 207Pb opened after a reduced one: neither its summary line nor, in a sequence,
// its row may carry the previous file's results.
TEST_F(HandOver, MissingIsotopeStopLeavesNothingSavable) {
    checks = {"export-unreducible"};
    walk({individual,
          {"start: Browse", "C02.csv"},
          select,
          {"up: Open data file", "no207.csv"},
          {"up: Append SUMMARY file", "", true},
          {"missing isotopes: Calculation is not possible", ""},
          {"up: Append SUMMARY file", "", true}});
}

TEST_F(HandOver, MissingIsotopeStopInASequenceStoresNoRow) {
    checks = {"row-unreducible"};
    walk({{"start: Open master file", "seqB.mst"},
          select,
          {"up: Save and open next", ""},  // row 3 has no 207Pb
          {"up: Save and open previous", "", true},
          {"missing isotopes: Calculation is not possible", ""},
          {"up: Save and open previous", "", true}});
}

// The correction saved in the drift window, then the samples: each sample row is its own file's,
// also when the master file was opened again from the time-selection window.
TEST_F(HandOver, DriftSaveThenTheSamples) {
    checks = {"row"};
    walk({{"start: Open master file", "seqA.mst"},
          {"up: Open master file", "seqA.mst"},
          select,
          {"up: Process all standards", ""},
          {"up: start the correction", ""},
          {"drift: accept every ratio and Save", ""},
          {"up: Process all samples", ""}});
}

// "Create a master file" closed without listing a folder leaves the open sequence as it was.
TEST_F(HandOver, ClosingTheFileListKeepsTheOpenMaster) {
    checks = {"rows-lost", "empty-master"};
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: Save and open next", ""},
          {"up: File > Create a master file", ""},
          {"list: Close", ""},
          {"up: Save and open next", ""}});
}

// In individual processing there is no sequence to save under another name, also when a file is
// opened while a new file list waits.
TEST_F(HandOver, SaveMasterAsNeedsASequence) {
    checks = {"empty-master"};
    walk({individual, {"start: Browse", "C02.csv"}, select});
    EXPECT_FALSE(w.possible("up: File > Save master file as"));
}

TEST_F(HandOver, SaveMasterAsNeedsASequenceWhileANewFileListWaits) {
    checks = {"empty-master"};
    walk({individual,
          {"start: Browse", "C02.csv"},
          {"up: File > Create a master file", ""},
          {"up: Open data file", "C01.csv"}});
    EXPECT_FALSE(w.possible("up: File > Save master file as"));
    walk({{"up: Show Start window", ""}});
    EXPECT_FALSE(w.possible("start: File > Save master file as"));
}

// A folder listed for a new master file closes the open one: the time-selection window still
// showing a row of it has no sequence left to save under another name.
TEST_F(HandOver, SaveMasterAsNeedsASequenceAfterAFolderWasListed) {
    checks = {"empty-master", "rows-lost"};
    walk({{"start: Open master file", "seqB.mst"}, select});
    ASSERT_TRUE(w.possible("up: File > Save master file as"));
    walk({{"up: File > Create a master file", ""}, {"list: list a folder", ""}});
    EXPECT_FALSE(w.possible("up: File > Save master file as"));
}

// Bulk processing from a row further on never claims rows it did not save.
TEST_F(HandOver, BulkProcessingSaysOnlyWhatItSaved) {
    checks = {"false-saved"};
    walk({{"start: Open master file", "seqA.mst"},
          {"up: Open next", ""},
          {"up: Open next", ""},
          {"up: Process all standards", ""}});
}

// The comment panel of a new line locks everything that saves or leaves the row while it waits.
// A new line is offered among the samples, once the correction is saved.
TEST_F(HandOver, CommentPanelLocksTheSaves) {
    checks = {"panel-lock"};
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: Process all standards", ""},
          {"up: start the correction", ""},
          {"drift: accept every ratio and Save", ""},
          select,
          {"up: Save in a new line", ""},
          {"up: comment OK", ""}});
}

// The remark editor stays open while another window opens a master file: "Save remark" then
// writes into the row on screen, and must not put the remark of the row it was opened on over it
// (here over "rejected", which would turn a rejected row back into a result).
TEST_F(HandOver, ARemarkEditorLeftOpenWritesOnlyTheRemarkOfTheRowOnScreen) {
    checks = {"row"};
    walk({{"start: Open master file", "seqA.mst"}, select, {"up: Useless", ""}});
    ASSERT_EQ(w.s.mstMatrix(mst::remark, 1).toText(), "rejected");
    walk({{"up: Add remark", ""}});
    ASSERT_NE(w.s.curRow, 1);
    w.prog.showStartWindow();
    walk({{"start: Open master file", "seqA.mst"}});
    ASSERT_EQ(w.s.curRow, 1);
    walk({{"up: Save remark", ""}});
    EXPECT_EQ(w.s.mstMatrix(mst::remark, 1).toText(), "rejected");
}

// An extra row is laid behind the rows the record counts. A file list closed after a folder was
// listed leaves fewer rows counted than the record holds cells of (the random run, seed 209); an
// extra row laid over such a row must not take over its results under the name of the file it was
// copied from. Here the record counts only row 1, so the extra row of sample A02 lands on row 3,
// which still holds A03's results.
TEST_F(HandOver, AnExtraRowStartsEmptyWhereverItIsLaid) {
    checks = {"row"};
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: Process all standards", ""},
          {"up: start the correction", ""},
          {"drift: accept every ratio and Save", ""}});
    ASSERT_FALSE(w.s.mstMatrix(mst::mr68, 3).isBlank());
    ASSERT_EQ(w.s.curRow, 2);
    w.s.nFiles = 1;
    walk({select, {"up: Save in a new line", ""}});
    ASSERT_EQ(w.s.curRow, 3);
    EXPECT_TRUE(w.s.mstMatrix(mst::mr68, 3).isBlank());
}

// A file with another slice count shows no results before its selection is made.
TEST_F(HandOver, NoStaleResultsAfterAnotherSliceCount) {
    checks = {"stale-results"};
    walk({individual, {"start: Browse", "C02.csv"}, select, {"up: Open data file", "C01.csv"}});
}

// A file the reader refuses leaves the window showing no analysis: a selection made afterwards
// shows no results of the file it showed before, nor of the refused one.
TEST_F(HandOver, ARefusedReadLeavesNoResultsOnScreen) {
    checks = {"stale-results", "label", "export"};
    walk({individual,
          {"start: Browse", "C02.csv"},
          select,
          {"up: Open data file", "bad.csv"},
          select,
          {"up: Append SUMMARY file", "", true}});
}

// Without a window manager the desktop reports every activation back; with the rejection matrix
// over the time-selection window, opening the export preferences still ends.
TEST_F(HandOver, ActivationEndsWithoutAWindowManager) {
    checks = {"activations"};
    walk({{"start: Open master file", "seqA.mst"},
          {"up: Table", ""},
          {"list: rejection matrix", ""}});
    ASSERT_NE(w.prog.loadedForm<frm_FileMatrix>(), nullptr);
    w.host.echo = true;
    walk({{"up: Export > Preferences for Export", ""}});
}

// A row whose data file cannot be read (the sequence was replaced by a folder listing, so its file
// is looked for in no folder) leaves nothing to reduce: a selection on the empty analysis must not
// be stored under the row's file with ratios of 0.
TEST_F(HandOver, NothingIsStoredForARowWhoseFileWasNotRead) {
    checks = {"row"};
    walk({{"start: Open master file", "seqB.mst"},
          select,
          {"up: File > Create a master file", ""},
          {"list: list a folder", ""},
          {"up: Process all standards", "", true},
          {"up: Open previous", "", true},
          select,
          {"up: Save and open next", "", true}});
}

// A folder listed for a new master file while a sequence is open replaces the record; the analysis
// on screen must not be saved into the listing's row of another file.
TEST_F(HandOver, ListingAFolderLeavesNoRowToSaveInto) {
    checks = {"row"};
    walk({{"start: Open master file", "seqB.mst"},
          select,
          {"up: Open previous", ""},  // row 5
          {"up: File > Create a master file", ""},
          {"list: list a folder", ""},
          {"up: Save and open next", "", true},
          {"up: Save and open next", "", true}});
}

// The drift window closed after the start window was shown brings the time-selection window back
// for the open sequence: a data file opened there must not be saved into a row of another file.
TEST_F(HandOver, DriftWindowClosedAfterTheStartWindowKeepsRowsToTheirFiles) {
    checks = {"row"};
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: Process all standards", ""},
          {"up: start the correction", ""},
          {"up: Show Start window", ""},
          {"drift: Close", ""},
          {"up: Open data file", "C02.csv"},
          select,
          {"up: Save and open next", ""}});
}

// The standards of master A processed and their correction accepted, but its save failed: the
// drift window waits with the correction in the record.
const std::vector<Step> aCorrectionWhoseSaveFailed{
    {"start: Open master file", "seqA.mst"},     select,
    {"up: Process all standards", ""},           {"up: start the correction", ""},
    {"disk: the next action's writes fail", ""}, {"drift: accept every ratio and Save", ""},
};

// A correction whose save failed, then left without saving: none of its factors or ages stays in
// the record, where a standard saved anew would keep the age of its former ratio.
TEST_F(HandOver, AnUnsavedCorrectionLeavesNothingInTheRecord) {
    checks = {"row", "column-method"};
    walk(aCorrectionWhoseSaveFailed);
    walk({{"drift: Close", ""}});
    for (long r = 1; r <= w.s.nFiles; ++r)
        for (int c : {mst::ff68, mst::fcr68, mst::ageFcr68, mst::ageCcr68})
            EXPECT_TRUE(w.s.mstMatrix(c, r).isBlank()) << "row " << r << " column " << c;
    walk({select, {"up: Save and open next", "", true}});
}

// A correction whose save failed waits in the drift window while a standard is saved anew beside
// it: the factors were fitted to that standard's former ratio, so the save voids them. Neither the
// record nor the file keeps them, and the window asks for the interpolation again before it saves.
TEST_F(HandOver, ARowSavedBesideAWaitingCorrectionVoidsIt) {
    checks = {"row", "column-method", "master-disk", "corrected", "fcr-mr-ff", "log-missing"};
    walk(aCorrectionWhoseSaveFailed);
    ASSERT_EQ(w.s.mstPhase, 2);
    ASSERT_FALSE(w.s.mstMatrix(mst::ff68, 1).isBlank());
    walk({{"up: Open previous", ""}, select, {"up: Save and open next", ""}});
    for (long r = 1; r <= w.s.nFiles; ++r)
        for (int c : {mst::ff68, mst::fcr68, mst::ageFcr68, mst::ageCcr68})
            EXPECT_TRUE(w.s.mstMatrix(c, r).isBlank()) << "row " << r << " column " << c;
    const auto& drift = w.prog.form<drift::frm_Regress>();
    EXPECT_TRUE(drift.ratioToBeDone());
    EXPECT_FALSE(drift.cmdSave.Enabled);

    // Interpolated again, the correction saves, from the standards as they are now.
    walk({{"drift: accept every ratio and Save", ""}});
    EXPECT_EQ(w.s.mstPhase, 3);
}

// The drift window's close box leaves as "Do not save" does: nothing of the correction stays.
TEST_F(HandOver, TheDriftWindowsCloseBoxLeavesNothingOfTheCorrection) {
    walk(aCorrectionWhoseSaveFailed);
    auto& drift = w.prog.form<drift::frm_Regress>();
    w.hands.front(drift);
    ASSERT_EQ(w.prog.activeForm(), &drift);
    walk({{"close the window in front", ""}});
    EXPECT_EQ(w.prog.loadedForm<drift::frm_Regress>(), nullptr);
    for (long r = 1; r <= w.s.nFiles; ++r)
        for (int c : {mst::ff68, mst::fcr68, mst::ageFcr68})
            EXPECT_TRUE(w.s.mstMatrix(c, r).isBlank()) << "row " << r << " column " << c;
    EXPECT_TRUE(w.up()->Visible());
}

// A master file saved under another name while a correction waits in the drift window holds none
// of it: it reads back before its correction, and the correction saved afterwards goes into it.
TEST_F(HandOver, AMasterSavedAsBesideAWaitingCorrectionHoldsNoneOfIt) {
    checks = {"master-disk", "corrected", "log-missing"};
    walk(aCorrectionWhoseSaveFailed);
    walk({{"up: File > Save master file as", ""}});
    const std::string savedAs = w.s.mstPath;
    ASSERT_NE(savedAs, w.pathOf("seqA.mst"));
    {
        Store back;
        test::FakePlatform fake;
        ASSERT_TRUE(files::Load_Master(back, fake, savedAs));
        EXPECT_EQ(back.mstPhase, 2);
        EXPECT_TRUE(back.mstMatrix(mst::ff68, 1).isBlank());
        EXPECT_TRUE(back.mstMatrix(mst::ageFcr68, 1).isBlank());
    }
    walk({{"drift: accept every ratio and Save", ""}});
    Store back;
    test::FakePlatform fake;
    ASSERT_TRUE(files::Load_Master(back, fake, savedAs));
    EXPECT_EQ(back.mstPhase, 3);
}

// Another master file opened while a correction of the one before waits in the drift window: the
// window closes, and nothing of that correction can be saved into the master just read.
TEST_F(HandOver, AnotherMasterOpenedClosesAWaitingCorrection) {
    checks = {"row", "master-disk", "corrected", "log-missing", "log"};
    walk(aCorrectionWhoseSaveFailed);
    walk({{"up: Show Start window", ""}, {"start: Open master file", "seqB.mst"}});
    EXPECT_EQ(w.prog.loadedForm<drift::frm_Regress>(), nullptr);
    EXPECT_NE(w.s.mstPhase, 3);
    for (long r = 1; r <= w.s.nData; ++r) EXPECT_EQ(w.s.driftRejFlag(r), 0) << "row " << r;
}

}  // namespace
}  // namespace zelkor::model

namespace zelkor::model {
namespace {

// A master whose primary standard the table of reference materials lacks (renamed there by hand
// since the master was made) is opened with a message that names it, from either window.
struct AStandardTheTableLacks : HandOver, ::testing::WithParamInterface<std::vector<Step>> {};

TEST_P(AStandardTheTableLacks, IsNamedWhenTheMasterOpens) {
    // The table lacks it since before the opening: it lost nothing while the master was open.
    checks = {"std-used"};
    const std::vector<Step>& steps = GetParam();
    walk({steps.begin(), steps.end() - 1});
    w.s.stdName(files::standardColumn(w.s, "91500")) = "91500 (Wiedenbeck)";
    w.fake.messages.clear();
    walk({steps.back()});
    bool named = false;
    for (const auto& m : w.fake.messages)
        named = named || (m.text.find("lacks these standards") != std::string::npos &&
                          m.text.find("   91500\r") != std::string::npos);
    EXPECT_TRUE(named);
}

INSTANTIATE_TEST_SUITE_P(
    FromEitherWindow, AStandardTheTableLacks,
    ::testing::Values(std::vector<Step>{{"start: Open master file", "seqA.mst"}},
                      std::vector<Step>{{"start: Open master file", "seqB.mst"},
                                        {"up: Open master file", "seqS.mst"}}),
    [](const auto& info) { return info.index == 0 ? "StartWindow" : "TimeSelectionWindow"; });

// The master with secondary standards and a named primary: the drift window offers its basis and
// both secondary choosers, and the defaults window the rename of the primary, which it refuses.
TEST_F(HandOver, AMasterWithSecondaryStandardsOffersTheChoosersAndTheRename) {
    checks = {"row", "corrected", "concentration", "std-used", "fitted-rows", "master-disk"};
    walk({{"start: Open master file", "seqS.mst"},
          select,
          {"up: Process all standards", ""},
          {"up: start the correction", ""},
          {"drift: choose an interpolation basis", ""},
          {"drift: choose a first secondary standard", ""},
          {"drift: choose a second secondary standard", ""},
          {"drift: accept every ratio and Save", ""},
          {"up: Defaults > Show defaults", ""},
          {"defaults: rename the primary standard of the open master and Apply", ""},
          {"defaults: Cancel", ""}});
    EXPECT_EQ(w.s.mstPhase, 3);
}

// A correction accepted, then its basis chosen anew and every ratio accepted again, in a world
// whose standards are fitted without their common lead (seed 12): the corrected figures follow the
// factors accepted last, and the correction is saved.
struct ALeadedCorrection : HandOver {
    ALeadedCorrection() : HandOver(12) {}
};

TEST_F(ALeadedCorrection, AcceptedAgainOnAnotherBasisTakesItsOwnFactors) {
    ASSERT_TRUE(w.leaded);
    ASSERT_EQ(w.s.commPbOn, 1);
    checks = {"corrected", "fcr-mr-ff", "factor-basis"};
    walk({{"start: Open master file", "seqS.mst"},
          select,
          {"up: Process all standards", ""},
          {"up: start the correction", ""},
          {"drift: accept every ratio", ""}});
    auto* drift = w.prog.loadedForm<drift::frm_Regress>();
    ASSERT_NE(drift, nullptr);
    w.hands.choose(drift->comboInterBasedOn, 1);
    walk({{"drift: accept every ratio and Save", ""}});
    EXPECT_EQ(w.s.mstPhase, 3);
}

// After the start window's "Save master file as" the copy is the master file: messages name it.
TEST_F(HandOver, MessagesNameTheCopyAfterSaveMasterFileAs) {
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: Show Start window", ""},
          {"start: File > Save master file as", ""}});
    ASSERT_NE(w.s.mstPath, w.masterA);
    EXPECT_EQ(w.s.mstName, w.s.mstPath);
}

// Text typed in the remark editor and left unsaved when the window goes back to the start window
// for another master file is not dropped without a word: the message gives it back.
TEST_F(HandOver, ARemarkLeftUnsavedIsGivenBackWhenAnotherMasterOpens) {
    walk({{"start: Open master file", "seqA.mst"}, {"up: Add remark", ""}});
    w.hands.type(w.up()->txtRemark, "spot on a crack");
    w.fake.messages.clear();
    walk({{"up: Show Start window", ""}, {"start: Open master file", "seqB.mst"}});
    int given = 0;
    for (const auto& m : w.fake.messages)
        if (m.text.find("spot on a crack") != std::string::npos &&
            m.text.find("row 1 of seqA.mst") != std::string::npos)
            ++given;
    EXPECT_EQ(given, 1);
}

// A reference material added and then cancelled leaves no column without a name behind.
TEST_F(HandOver, CancelTakesTheAddedStandardBack) {
    checks = {"std-table"};
    walk({{"start: Defaults", ""}, {"defaults: Add new standard", ""}, {"defaults: Cancel", ""}});
}

// A name the editor refused is not applied: no two reference materials share a name.
TEST_F(HandOver, ARefusedStandardNameIsNotApplied) {
    checks = {"std-table"};
    walk({{"start: Defaults", ""},
          {"defaults: rename a standard to a used name", ""},
          {"defaults: Apply", ""}});
}

// A double click on "Save and open next" saves the row on screen, once.
TEST_F(HandOver, ADoubleClickSavesOneRow) {
    checks = {"double-save"};
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: double-click Save and open next", ""}});
}

// Another averaging method applied while a master is open never lands under the title of the
// method its column names.
TEST_F(HandOver, AnotherMethodUnderAnOpenMasterKeepsItsColumns) {
    checks = {"column-method", "row"};
    walk({{"start: Open master file", "seqA.mst"}, select, {"up: Save and open next", ""}});
    walk({{"up: Defaults > Show defaults", ""}});
    forms::OptionButton& tzero = w.prog.loadedForm<settings::frm_Defaults>()->optUser(1)(3);
    w.hands.showPageOf(tzero);
    w.hands.click(tzero);
    walk({{"defaults: Apply", ""}, select, {"up: Save and open next", ""}});
}

// A file whose analyte columns stand in another order stores each count rate under its own
// analyte's title (row 5 of the large sequence has 206Pb and 208Pb swapped).
TEST_F(HandOver, PermutedAnalyteColumnsStayUnderTheirTitles) {
    checks = {"analyte-column"};
    walk({{"start: Open master file", "seqL.mst"}, select, {"up: Save and open next", ""}});
    ASSERT_EQ(w.s.curRow, 5);
    walk({select, {"up: Save and open next", ""}});
}

// A name that the master file's code page cannot hold ("ř") is never written as "?".
TEST_F(HandOver, ANameOutsideTheCodePageIsNeverWrittenAsAQuestionMark) {
    checks = {"name-lost", "master-disk"};
    walk({{"start: Create a master file", ""},
          {"list: list a folder", ""},
          {"list: order by file time", ""},
          {"list: Save the new master file", ""}});
}

// A new file list left open while a master file is opened from the start window: ordering that
// list must not change the open master's rows, nor may the next save drop any (found by the
// random run, seed 20044, action 700: seqA lost two of its nine rows).
TEST_F(HandOver, OrderingAListLeftOpenKeepsTheRowsOfTheOpenMaster) {
    checks = {"rows-lost", "empty-master"};
    // Two entries of the folder that are no data files, listed first.
    w.dir.write("0_summary", "");
    w.dir.write("0-first.mst", "");
    walk({{"start: Create a master file", ""},
          {"list: list a folder", ""},
          {"start: Open master file", "seqA.mst"}});
    ASSERT_EQ(w.s.nFiles, 9);
    walk({{"list: order by file time", "", true}});
    EXPECT_EQ(w.s.nFiles, 9);
    walk({select, {"up: Save and open next", "", true}});
}

// The same from the time-selection window: the list made with its File menu waits while another
// master file is opened there.
TEST_F(HandOver, OrderingAListLeftOpenUnderTheTimeSelectionWindowKeepsTheMaster) {
    checks = {"rows-lost", "empty-master"};
    w.dir.write("0_summary", "");
    w.dir.write("0-first.mst", "");
    walk({{"start: Open master file", "seqB.mst"},
          {"up: File > Create a master file", ""},
          {"list: list a folder", ""},
          {"up: Open master file", "seqA.mst"}});
    ASSERT_EQ(w.s.nFiles, 9);
    walk({{"list: order by file time", "", true}, {"list: Save the new master file", "", true}});
    EXPECT_EQ(w.s.nFiles, 9);
    walk({select, {"up: Save and open next", "", true}});
}

// A paste from the start window while the correction waits: the log names the sequence's
// analytes and the date of its files, not the pasted table's.
TEST_F(HandOver, TheLogNamesTheSequenceAfterAPaste) {
    checks = {"log"};
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: Process all standards", ""},
          {"up: start the correction", ""},
          {"up: Show Start window", ""}});
    w.fake.clipboard = "Time\tU238\tPb206\r\n1\t2\t3\r\n2\t3\t4\r\n3\t4\t5\r\n4\t5\t6\r\n";
    walk({{"start: Paste", ""}, {"drift: accept every ratio and Save", ""}});
}

// A table pasted on the start window while the time-selection window still shows a file behind
// it (the missing-isotope window brought the start window back): the window shows nothing of that
// file over the table, and shows the table under its own name once it comes to the front.
TEST_F(HandOver, APasteLeavesNothingOfTheFileShownBehindTheStartWindow) {
    checks = {"pasted-under-window", "label", "stale-results"};
    walk({individual,
          {"start: Browse", "C02.csv"},
          select,
          {"up: Open data file", "no207.csv"},
          {"missing isotopes: Calculation is not possible", ""},
          {"start: Paste", ""}});
    ASSERT_TRUE(w.s.analysisOwned) << "the clipboard held no table";
    EXPECT_EQ(w.up()->lblmicsoda.Caption(), "");
    walk({{"bring another window to the front", ""}, select});
    EXPECT_EQ(w.up()->lblmicsoda.Caption(), "   pasted from clipboard   ");
}

// Ordering a new file list reads its first file into memory while the time-selection window
// shows another file: the window shows nothing of its file any more, and a press on its plots
// reduces nothing under that file's name.
TEST_F(HandOver, OrderingANewListLeavesNothingOfTheFileShownBehindIt) {
    checks = {"list-read", "label", "stale-results", "unowned-results"};
    walk({individual,
          {"start: Browse", "C02.csv"},
          select,
          {"up: File > Create a master file", ""},
          {"list: list a folder", ""},
          {"list: order by file time", ""},
          select});
}

// The time-selection window loaded again while memory holds only the first file of a new list
// (read for the list's titles) shows no analysis: a press on its plots selects nothing.
TEST_F(HandOver, AWindowLoadedAgainOverANewListsFirstFileShowsNoAnalysis) {
    checks = {"list-read", "label", "stale-results", "unowned-results"};
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: Process all standards", ""},
          {"up: File > Create a master file", ""},
          {"up: start the correction", ""},
          {"list: list a folder", ""},
          {"list: order by file time", ""},
          {"up: Show Start window", ""},
          {"drift: Close", ""},
          select});
}

// A new list begun over an open master, which is then saved under another name (the record is
// processed on), lists a folder; another master opened then closes that list: ordering it would
// rebuild the record just read from the listing, and the next save would write it without rows.
TEST_F(HandOver, AMasterOpenedClosesAListBegunBeforeASaveAs) {
    checks = {"rows-lost", "row"};
    walk({{"start: Open master file", "seqB.mst"},
          select,
          {"up: File > Create a master file", ""},
          {"up: Show Start window", ""},
          {"start: File > Save master file as", ""},
          {"list: list a folder", ""},
          {"start: Open master file", "seqA.mst"}});
    EXPECT_EQ(w.prog.loadedForm<filelist::frm_FileList>(), nullptr)
        << "the listing begun before the save as still waits over the master just opened";
    EXPECT_EQ(w.s.nFiles, 9);
}

// A slice marked with ALT + click belongs to the analysis it was marked on: the next file of the
// sequence, and a mark outside the signal interval, reject nothing.
struct AMarkByHand : HandOver, ::testing::WithParamInterface<int> {};

TEST_P(AMarkByHand, RejectsOnlyInsideItsOwnAnalysis) {
    checks = {"row"};
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: ALT mark a slice", "", false, GetParam()},
          {"up: Save and open next", ""},
          select,
          {"up: Save and open next", ""}});
}

// Slice 20 lies inside every signal interval the model selects, slice 5 in the blank.
INSTANTIATE_TEST_SUITE_P(InsideOrOutsideTheSignal, AMarkByHand, ::testing::Values(20, 5));

// A press the reduction refuses, inside the blank (slice 5) or the blank's end inside the signal
// (slice 20), then a save: the row names the slices its figures were reduced from.
struct ARefusedPress : HandOver, ::testing::WithParamInterface<int> {};

TEST_P(ARefusedPress, LeavesTheRowItsOwnSelection) {
    checks = {"row", "row-selection"};
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: a refused press (a signal start inside the blank, a blank end inside the signal)",
           "", false, GetParam()},
          {"up: Save and open next", ""},
          {"up: a refused press (a signal start inside the blank, a blank end inside the signal)",
           "", false, GetParam()},
          {"up: Process all standards", ""}});
}

INSTANTIATE_TEST_SUITE_P(InTheBlankOrTheSignal, ARefusedPress, ::testing::Values(5, 20));

// "Apply prompt" with a placement the file refuses: the file opened keeps the selection it would
// have had without it, with the blank's slice count of that selection.
TEST_F(HandOver, ARefusedPlacementAtTheOpeningKeepsTheSelection) {
    checks = {"row"};
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: tick or untick Apply prompt (a refused placement)", ""},
          {"up: Save and open next", ""},
          {"up: Save and open next", ""},
          {"up: Process all standards", ""}});
}

// A double click on a row of the "Open data file" list opens that row at once.
TEST_F(HandOver, TheListsDoubleClickOpensTheRowAtOnce) {
    checks = {"opened-row", "row"};
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: Open data file (the list)", ""},
          {"list: double-click a row", "", false, 5},
          select,
          {"up: Save and open next", ""}});
    EXPECT_EQ(w.s.dataFileName, "A07.csv");
}

// After the correction, a primary standard opened from the status strip warns as one opened from
// the file list does: a new save of it leaves the correction as it is.
struct AFittedStandard : HandOver, ::testing::WithParamInterface<std::vector<Step>> {};

TEST_P(AFittedStandard, IsOpenedWithAWarning) {
    checks = {"fitted-standard", "opened-row"};
    std::vector<Step> steps = {
        {"start: Open master file", "seqA.mst"},    select,
        {"up: Process all standards", ""},          {"up: start the correction", ""},
        {"drift: accept every ratio and Save", ""}, {"up: Open next", ""}};
    for (const Step& s : GetParam()) steps.push_back(s);
    walk(steps);
}

INSTANTIATE_TEST_SUITE_P(
    ByStripOrList, AFittedStandard,
    ::testing::Values(std::vector<Step>{{"up: click a row on the status strip", "", false, 3}},
                      std::vector<Step>{{"up: Open data file (the list)", ""},
                                        {"list: double-click a row", "", false, 3}}),
    [](const auto& info) { return info.index == 0 ? "FromTheStatusStrip" : "FromTheFileList"; });

// A standard opened after the correction was saved from it, selected again and saved or
// rejected: the record keeps the row the correction was computed from, so its sensitivities are
// still what its primary standards' rows give; a new analysis goes into a line of its own.
struct AStandardAfterTheCorrection : HandOver, ::testing::WithParamInterface<const char*> {};

TEST_P(AStandardAfterTheCorrection, LeavesTheRowsTheCorrectionRestsOn) {
    checks = {"concentration", "fitted-rows", "row", "master-disk"};
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: Process all standards", ""},
          {"up: start the correction", ""},
          {"drift: accept every ratio and Save", ""},
          {"up: Open next", ""},
          {"up: click a row on the status strip", "", false, 3},
          {"up: select", ""},
          {"up: select", ""},
          {GetParam(), ""}});
    EXPECT_NE(w.s.mstMatrix(mst::remark, 3).toText(), "rejected");
    if (std::string(GetParam()) == "up: Useless") return;
    ASSERT_EQ(w.s.nMultiProc, 2);
    EXPECT_EQ(w.s.mstMatrix(mst::fileName, w.s.nFiles + 2).toText().rfind("A03.csv", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(SavedOrRejected, AStandardAfterTheCorrection,
                         ::testing::Values("up: Save and open next", "up: Useless"),
                         [](const auto& info) { return info.index == 0 ? "Saved" : "Rejected"; });

// A default file loaded under an open analysis, from the time-selection window's Defaults menu or
// from the start window: the window's boxes show the settings it brings, and what is then copied,
// appended, saved or reduced again follows them. The world of seed 6 carries mercury and common
// lead (1 % of the 206Pb of A01.csv) and starts with "204Pb based correction" unticked, which
// loading the file of the settings in force switches on. Phase 0 is individual processing.
struct LoadPath {
    const char* name;
    bool fromStartWindow;
};

const LoadPath loadPaths[] = {{"Menu", false}, {"StartWindow", true}};

// What follows the load: in a sequence a save, in individual processing an append.
struct Output {
    const char* name;
    std::vector<Step> sequence, individual;
};

const Output outputs[] = {
    {"Copy", {{"up: Copy results", ""}}, {{"up: Copy results", ""}}},
    {"SaveOrAppend", {{"up: Save and open next", ""}}, {{"up: Append SUMMARY file", ""}}},
    {"ApplyPrompt",
     {{"up: tick or untick Apply prompt (a refused placement)", ""},
      {"up: Save and open next", ""}},
     {{"up: tick or untick Apply prompt (a refused placement)", ""}, {"up: Copy results", ""}}},
};

void PrintTo(const LoadPath& p, std::ostream* os) {
    *os << p.name;
}

void PrintTo(const Output& o, std::ostream* os) {
    *os << o.name;
}

struct ADefaultFileUnderALeadedAnalysis
    : HandOver,
      ::testing::WithParamInterface<std::tuple<int, LoadPath, Output>> {
    ADefaultFileUnderALeadedAnalysis() : HandOver(6) {}
};

TEST_P(ADefaultFileUnderALeadedAnalysis, LeavesBoxesFiguresAndNotesAgreeing) {
    const auto& [phase, path, output] = GetParam();
    checks = {"row", "export", "boxes"};
    ASSERT_TRUE(w.leaded);
    if (phase == 0)
        ASSERT_NO_FATAL_FAILURE(walk({individual, {"start: Browse", "A01.csv"}, select}));
    else
        ASSERT_NO_FATAL_FAILURE(walk({{"start: Open master file", "seqA.mst"}, select}));
    if (phase == 3)
        ASSERT_NO_FATAL_FAILURE(walk({{"up: Process all standards", ""},
                                      {"up: start the correction", ""},
                                      {"drift: accept every ratio and Save", ""},
                                      select}));
    ASSERT_EQ(w.s.mstPhase, phase);
    ASSERT_EQ(w.up()->chkCommLead.Value, 0);
    if (!path.fromStartWindow) {
        ASSERT_NO_FATAL_FAILURE(
            walk({{"up: Defaults > Load a default file of the settings in force", ""}}));
    } else {
        // The time-selection window is left for the start window, and the way back to the
        // analysis is its file chosen again (its selection kept) or its master file opened again.
        ASSERT_NO_FATAL_FAILURE(
            walk({{"up: Show Start window", ""},
                  {"start: Load a default file of the settings in force", ""}}));
        if (phase == 0)
            ASSERT_NO_FATAL_FAILURE(walk({{"start: Browse", "A01.csv"}}));
        else
            ASSERT_NO_FATAL_FAILURE(walk({{"start: Open master file", "seqA.mst"}, select}));
    }
    EXPECT_EQ(w.s.commPbOn, 1);
    EXPECT_EQ(w.up()->chkCommLead.Value, 1);
    walk(phase == 0 ? output.individual : output.sequence);
}

INSTANTIATE_TEST_SUITE_P(PhaseLoadPathAndOutput, ADefaultFileUnderALeadedAnalysis,
                         ::testing::Combine(::testing::Values(0, 1, 3),
                                            ::testing::ValuesIn(loadPaths),
                                            ::testing::ValuesIn(outputs)),
                         [](const auto& info) {
                             return "Phase" + std::to_string(std::get<0>(info.param)) +
                                    std::get<1>(info.param).name + std::get<2>(info.param).name;
                         });

// A default file of another averaging method for 206Pb/238U loaded over an analysis on screen, from
// either window: the copied line and the summary line carry the figures of the method they name.
struct ADefaultFileOfAnotherMethod
    : HandOver,
      ::testing::WithParamInterface<std::tuple<LoadPath, const char*>> {};

TEST_P(ADefaultFileOfAnotherMethod, LeavesNoFigureOfTheFormerMethod) {
    const auto& [path, output] = GetParam();
    checks = {"export"};
    const Value before = w.s.setUserAver(1);
    ASSERT_NO_FATAL_FAILURE(walk({individual, {"start: Browse", "C02.csv"}, select}));
    if (path.fromStartWindow)
        ASSERT_NO_FATAL_FAILURE(
            walk({{"up: Show Start window", ""},
                  {"start: Load a default file of another averaging method for 206Pb/238U", ""},
                  {"start: Browse", "C02.csv"}}));
    else
        ASSERT_NO_FATAL_FAILURE(
            walk({{"up: Defaults > Load a default file of another averaging method for 206Pb/238U",
                   ""}}));
    ASSERT_NE(w.s.setUserAver(1).toText(), before.toText());
    walk({{output, ""}});
}

INSTANTIATE_TEST_SUITE_P(
    LoadPathAndOutput, ADefaultFileOfAnotherMethod,
    ::testing::Combine(::testing::ValuesIn(loadPaths),
                       ::testing::Values("up: Copy results", "up: Append SUMMARY file")),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == std::string("up: Copy results") ? "Copied" : "Appended");
    });

// What another program, an editor or a copy leaves in the open master is not written over by a
// save here that did not read it, nor is a removed master written again, without a word; opened
// again, the master is this program's to save into.
struct AnOutsideWrite : HandOver, ::testing::WithParamInterface<const char*> {};

TEST_P(AnOutsideWrite, IsNotLostWithoutAWord) {
    checks = {"outside-lost", "rows-lost", "master-disk"};
    walk({{"start: Open master file", "seqA.mst"},
          select,
          {"up: Save and open next", ""},
          {GetParam(), ""},
          select,
          {"up: Save and open next", ""},
          {"up: Open master file", "seqB.mst"},
          {"up: Open master file", "seqA.mst", true},
          select,
          {"up: Save and open next", "", true}});
}

INSTANTIATE_TEST_SUITE_P(
    AnotherProgramsRowIsNotWrittenOver, AnOutsideWrite,
    ::testing::Values("outside: another program saves a row of the open master",
                      "outside: another program processes the standards and saves the correction",
                      "outside: the open master edited by hand",
                      "outside: the open master replaced by another master",
                      "outside: the open master removed"));

}  // namespace
}  // namespace zelkor::model
