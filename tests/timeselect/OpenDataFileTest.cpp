/*
 * Tests for opening a data file through frm2_UP::Open_Manager, and for how that opening leaves the
 * store and the windows. Each fixture test loads the delivered settings, shows the start window,
 * writes a small CSV into a temporary directory and then opens it. Results are read back from
 * Store fields, from which forms are visible and from the messages and clipboard that the fake
 * platform records. A free helper reduces the delivered example analysis under a given default
 * file and collects its figures, so that a plain default file and a quoted one can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Program.h"
#include "core/Store.h"
#include "files/DefaultFile.h"
#include "files/StatTables.h"
#include "import/RawDataReaders.h"
#include "import/frm_Hg_isot.h"
#include "import/frm_Missing_UPb.h"
#include "settings/frm1_Settings.h"
#include "support/DeliveredSettings.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "timeselect/frm2_UP.h"

using zelkor::settings::frm1_Settings;

using zelkor::import::exampleDataFileName;
using zelkor::import::frm_Hg_isot;
using zelkor::import::frm_Missing_UPb;

using zelkor::timeselect::frm2_UP;

using namespace zelkor;

namespace {

// Ends with a slash so that a file name can be appended directly.
const std::string deliveredDefaults = std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/";

// Members are initialised in declaration order, so `s` and `platform` must stay above `prog`,
// which is built with references to both.
class OpenManager : public ::testing::Test {
protected:
    Store s;
    test::FakePlatform platform;
    Program prog{s, platform};
    test::TempDir dir;

    // The delivered settings and tables, the start window shown, as after start-up.
    void SetUp() override {
        // ASSERT inside SetUp ends the test at once if loading the settings produced any message.
        test::loadDeliveredSettings(s, platform);
        ASSERT_TRUE(platform.messages.empty()) << platform.lastMessage();
        // The start window is shown first so that tests can check that a successful opening hides
        // it.
        prog.form<frm1_Settings>().Show();
    }

    frm2_UP& up() { return prog.form<frm2_UP>(); }
    // A null form counts as not shown, so a window that was never loaded reads as hidden.
    bool shown(forms::Form* f) const { return f && f->Visible(); }
    template <class F>
    bool isShown() const {
        // loadedForm can return null, as the Hg test below expects, so this check can be made
        // without requiring the window to exist.
        return shown(prog.loadedForm<F>());
    }

    // A ".csv" file (names on line 2, data from line 3, time first) of `slices` slices.
    void open(const std::string& heads, int slices = 30, const std::string& name = "a.csv") {
        // A title line, then the heads with "Time" in front, each line ending in CRLF.
        std::string f = "title\r\nTime," + heads + "\r\n";
        // Heads = commas + 1; for example "U238,Pb206,Pb207" gives 3.
        int nHeads = 1;
        for (char c : heads) nHeads += c == ',';
        for (int i = 1; i <= slices; ++i) {
            // The time of slice i is 0.25 * i.
            f += std::to_string(0.25 * i);
            // Column j of slice i holds 1000 * j + i, so slice 5 of the first column is 1005, the
            // figure the uranium tests use.
            for (int j = 1; j <= nHeads; ++j) f += "," + std::to_string(1000 * j + i);
            f += "\r\n";
        }
        // The file name is set separately from the path because the window's caption shows the
        // name.
        s.dataFilePath = dir.write(name, f);
        s.dataFileName = name;
        up().Open_Manager();
    }
};

// Columns are numbered after Time: U238 is 1, U235 2, Pb206 3 and Pb207 4.
TEST_F(OpenManager, OpensTheFileAndInitialisesTheWindow) {
    // Cleared first so that the check below proves this opening ran the reduction.
    s.reductionDone = false;
    open("U238,U235,Pb206,Pb207,Pb208,Th232,Pb204");
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
    EXPECT_EQ(s.nSlices, 30);
    EXPECT_EQ(s.idxPb207, 4);
    EXPECT_EQ(s.newFileOpened, 1);
    EXPECT_EQ(s.corrStage, 1);
    EXPECT_EQ(s.dataReadFlag, 0);
    EXPECT_TRUE(s.hgChoiceDone);
    EXPECT_TRUE(s.reductionDone) << "the window ran the reduction";
    EXPECT_TRUE(isShown<frm2_UP>());
    EXPECT_FALSE(isShown<frm1_Settings>());
    EXPECT_EQ(up().lblmicsoda.Caption(), "  a.csv  ");
}

TEST_F(OpenManager, UnreadableFilesStopTheOpening) {
    // A path in the directory with no file written to it.
    s.dataFilePath = dir.file("missing.csv");
    s.idxPb206 = 5;
    s.dataReadFlag = 1;
    up().Open_Manager();
    ASSERT_EQ(platform.messages.size(), 1u);
    // rfind with position 0 checks that the text starts with the prefix.
    EXPECT_EQ(platform.messages[0].text.rfind("Error occurred while trying to load file: ", 0), 0u);
    EXPECT_EQ(s.newFileOpened, 0);
    EXPECT_FALSE(isShown<frm2_UP>());
    EXPECT_TRUE(isShown<frm1_Settings>());

    // The content is valid CSV; only the ".dat" extension causes the refusal.
    s.dataFilePath = dir.write("a.dat", "x\r\nTime,Pb206,Pb207,U238\r\n1,2,3,4\r\n");
    up().Open_Manager();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].title, "Zelkor - unregistered file extension");
    EXPECT_FALSE(isShown<frm2_UP>());
    // The message sends the user to a menu the start window has.
    const std::string place =
        "menu '" + prog.form<frm1_Settings>().mnuImport.Caption() + "' of the Start window";
    // The caption is checked on its own, so a renamed menu fails here before the text search
    // below.
    EXPECT_EQ(place, "menu 'Customize Import' of the Start window");
    EXPECT_NE(platform.messages[1].text.find(place), std::string::npos)
        << platform.messages[1].text;
}

// After a file the reader refused, the window offers nothing on the data it no longer holds: a
// press on a plot selects nothing and answers with no message.
TEST_F(OpenManager, ARefusedFileLeavesNothingToSelectOn) {
    open("U238,Pb206,Pb207");
    ASSERT_TRUE(platform.messages.empty()) << platform.lastMessage();
    s.dataFilePath =
        dir.write("cut.csv", "title\r\nTime,U238,Pb206,Pb207\r\n0.25,1,2,3\r\n0.5,1\r\n");
    up().Open_Manager();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find("Line 4 ends after 2 fields"), std::string::npos)
        << platform.messages[0].text;
    for (int button : {1, 2})
        for (int shift : {0, 1}) up().pict1.mouseDown(button, shift, up().pict1.Width / 2, 0);
    up().cmdPre_DefSel.click();
    // The count staying at 1 shows that neither the presses nor the pre-defined button added a
    // message.
    EXPECT_EQ(platform.messages.size(), 1u) << platform.lastMessage();
    EXPECT_TRUE(s.sigStart.isBlank());
    EXPECT_TRUE(s.blkStart.isBlank());
}

TEST_F(OpenManager, SelectionStaysForAFileOfTheSameLength) {
    open("U238,Pb206,Pb207");
    // A selection written straight into the store, as if the user had made it on the first file.
    s.blkStart = 2;
    s.blkEnd = 8;
    s.sigStart = 12;
    s.sigEnd = 25;
    s.nBlkSlices = 7;
    s.nSigSlices = 14;
    s.sigStartX = 1234;
    open("U238,Pb206,Pb207", 30, "b.csv");
    EXPECT_TRUE(s.sigStart.equals(12));
    EXPECT_TRUE(s.blkEnd.equals(8));
    EXPECT_TRUE(s.nSigSlices.equals(14));
    EXPECT_EQ(s.sigStartX, 1234);
    EXPECT_TRUE(s.reductionDone);

    // One slice more than before, so the old selection no longer fits and is cleared.
    open("U238,Pb206,Pb207", 31, "c.csv");
    EXPECT_TRUE(s.sigStart.isBlank());
    EXPECT_TRUE(s.nSigSlices.equals(0));
    EXPECT_EQ(s.sigStartX, 0);
}

TEST_F(OpenManager, FormerSelectionComesFromTheMasterRow) {
    s.setFormer = 1;
    s.curRow = 3;
    const char* cells[] = {"2", "9", "12", "28", "11"};
    // mstMatrix takes the column first and the row second; columns 16 to 19 of row curRow give
    // blank start, blank end, signal start and signal end.
    for (int c = 16; c <= 20; ++c) s.mstMatrix(c, 3) = std::string(cells[c - 16]);
    open("U238,Pb206,Pb207", 40);
    EXPECT_TRUE(s.blkStart.equals(2));
    EXPECT_TRUE(s.blkEnd.equals(9));
    EXPECT_TRUE(s.sigStart.equals(12));
    EXPECT_TRUE(s.sigEnd.equals(28));
    // 28 - 12 + 1 = 17 signal slices and 9 - 2 + 1 = 8 blank slices.
    EXPECT_TRUE(s.nSigSlices.equals(17));
    EXPECT_TRUE(s.nBlkSlices.equals(8));
    // The end position is scaled by the slice count: 28 of 40 slices across the plot width.
    EXPECT_DOUBLE_EQ(s.sigEndX, up().pict1.Width() * 28.0 / 40.0);
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
}

TEST_F(OpenManager, MissingLeadOrUraniumShowsTheMissingIsotopesWindow) {
    open("U238,Pb206");
    EXPECT_TRUE(isShown<frm_Missing_UPb>());
    // Each missing name is preceded by two spaces.
    EXPECT_EQ(prog.form<frm_Missing_UPb>().lblLista.Caption(), "  Pb207  Pb208  U235");
    EXPECT_FALSE(isShown<frm1_Settings>());
    EXPECT_FALSE(isShown<frm2_UP>());
    // Closes the window so the next opening starts without it.
    prog.form<frm_Missing_UPb>().cmdSorry.click();

    // Without uranium the start window stays as it is.
    open("Pb206,Pb207");
    EXPECT_TRUE(isShown<frm_Missing_UPb>());
    EXPECT_TRUE(isShown<frm1_Settings>());
    EXPECT_FALSE(isShown<frm2_UP>());
}

// Heads written between quotation marks are named, with the way on: the marks are part of a head,
// and a default file cannot hold a head typed with them. Once the window named the isotopes alone.
TEST_F(OpenManager, MissingIsotopesNameTheQuotedHeadsTheFileHolds) {
    // Quotes, some with blanks outside them; only Pb208, written without quotes, is recognised.
    open("\"U238\",\"Pb206\", \"Pb207\" ,Pb208");
    ASSERT_TRUE(isShown<frm_Missing_UPb>());
    auto& missing = prog.form<frm_Missing_UPb>();
    EXPECT_EQ(missing.lblLista.Caption(), "  Pb206  Pb207  U235  U238");
    EXPECT_TRUE(missing.lblQuoted.Visible());
    EXPECT_EQ(missing.lblQuoted.Caption(),
              "The data file writes its heads between quotation marks (\"U238\", \"Pb206\", "
              "\"Pb207\"): the marks are part of a head, so no isotope is recognised in it. Remove "
              "the quotation marks from the data file (a text editor's Replace does it) and open "
              "it again.");
    // Nothing below it is hidden.
    EXPECT_GE(missing.Label3.Top(), missing.lblQuoted.Top() + missing.lblQuoted.Height());
    EXPECT_LE(missing.cmdSorry.Top() + missing.cmdSorry.Height(), missing.Height() - 400);
    // Kept to check that the button moves up once the label is hidden.
    const float sorryTop = missing.cmdSorry.Top();

    // Heads without quotation marks, with the window still open or anew: nothing more is said.
    open("Pb206,Pb207");
    EXPECT_FALSE(missing.lblQuoted.Visible());
    EXPECT_LT(missing.cmdSorry.Top(), sorryTop);
    missing.cmdSorry.click();
    // After the window has been closed, it is opened anew, again with no label.
    open("Pb206,Pb207");
    EXPECT_FALSE(prog.form<frm_Missing_UPb>().lblQuoted.Visible());
}

TEST_F(OpenManager, SingleMissingUraniumIsotopeIsComputed) {
    // U238/U235 ratio, used to compute whichever uranium isotope the file lacks.
    s.UU8_5 = 137.88;
    open("U238,Pb206,Pb207");
    EXPECT_EQ(s.nAnalytes, 4);
    EXPECT_EQ(s.idxU235, 4);
    EXPECT_EQ(s.analyteName(4), "U235");
    // The computed U235 is appended as analyte 4: slice 5 of U238 is 1005, divided by the ratio.
    EXPECT_DOUBLE_EQ(s.rawSignal(5, 4), 1005.0 / 137.88);
    EXPECT_TRUE(s.calcU235.equals(0));
    EXPECT_TRUE(s.calcU238.isBlank());
    EXPECT_TRUE(s.set235_Calc.equals(1));

    open("U235,Pb206,Pb207", 30, "b.csv");
    EXPECT_EQ(s.idxU238, 4);
    // With U235 given, U238 is computed the other way: 1005 * 137.88.
    EXPECT_DOUBLE_EQ(s.rawSignal(5, 4), 1005.0 * 137.88);
    EXPECT_TRUE(s.set235_Calc.equals(2));

    // A ratio of 0 cannot complete the isotope: the opening stops with its message.
    s.UU8_5 = 0;
    open("U238,Pb206,Pb207", 30, "c.csv");
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.lastMessage(),
              "Error occurred while trying to open a data file, please retry another one. (e1)");
}

TEST_F(OpenManager, VoltagesOfFlaggedIsotopesBecomeCountRates) {
    // All 20 slots are cleared so that only the two flagged below can convert.
    for (int slot = 1; slot <= 20; ++slot) s.voltFlag(slot) = 0;
    s.voltFlag(6) = 1;  // 206Pb
    s.voltFlag(7) = 1;  // 204Pb is never converted
    s.setVoltFactor = 62500000.0;
    s.setMilliV = 0.001;
    open("U238,U235,Pb206,Pb207,Pb204");
    // Pb206 is column 3, whose slice 1 is 3001; the factor is 62500000 * 0.001 = 62500.
    EXPECT_DOUBLE_EQ(s.rawSignal(1, 3), 3001.0 * 62500.0);
    // Pb204 keeps its raw 5001 although its slot is flagged.
    EXPECT_EQ(s.rawSignal(1, 5), 5001.0);
    EXPECT_EQ(s.rawSignal(1, 1), 1001.0);
}

TEST_F(OpenManager, UserRatiosFindTheirColumns) {
    // All ten ratio names are cleared so that only the three set below are looked up.
    for (int k = 0; k <= 9; ++k) s.ratioName(k) = "";
    s.ratioName(0) = "Sr88";
    s.ratioName(1) = "Pb206";
    // A stale index that must be reset because Nd146 is not in the file.
    s.ratioAnalyteIndex(2) = 7;
    s.ratioName(2) = "Nd146";
    open("U238,U235,Pb206,Pb207,Sr88");
    // Sr88 is the fifth column and Pb206 the third.
    EXPECT_EQ(s.ratioAnalyteIndex(0), 5);
    EXPECT_EQ(s.ratioAnalyteIndex(1), 3);
    EXPECT_EQ(s.ratioAnalyteIndex(2), 0) << "no column of an earlier file";
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
}

TEST_F(OpenManager, SeveralMercuryIsotopesAskWhichToUse) {
    open("U238,U235,Pb206,Pb207,Hg199,Hg202,Pb204");
    EXPECT_TRUE(isShown<frm_Hg_isot>());
    EXPECT_FALSE(isShown<frm2_UP>());
    EXPECT_FALSE(isShown<frm1_Settings>());

    // The choice opens the window on the data already read, and may be kept.
    auto& dlg = prog.form<frm_Hg_isot>();
    // The box to keep the choice is ticked before the isotope is chosen.
    dlg.chkHgMoreFix.click();
    dlg.opt199.click();
    // Hg199 is column 5.
    EXPECT_EQ(s.idxHgRef, 5);
    EXPECT_TRUE(isShown<frm2_UP>());
    EXPECT_TRUE(s.reductionDone) << "the activation initialised the window";

    open("U238,U235,Pb206,Pb207,Hg199,Hg202,Pb204", 30, "b.csv");
    // With the choice kept, the second file opens without loading the dialog at all.
    EXPECT_EQ(prog.loadedForm<frm_Hg_isot>(), nullptr);
    EXPECT_EQ(s.massHgRef, 199);
    EXPECT_TRUE(isShown<frm2_UP>());
}

TEST_F(OpenManager, ActivationOpensTheCurrentFileWhenAsked) {
    // Pb207 is the third column here, after U238 and Pb206.
    s.dataFilePath = dir.write("a.csv", "t\r\nTime,U238,Pb206,Pb207\r\n1,2,3,4\r\n");
    s.openOnActivate = true;
    // Set to 2 to show that the opening resets it to 1.
    s.corrStage = 2;
    // Showing the window is the activation that opens the file.
    up().Show();
    EXPECT_FALSE(s.openOnActivate);
    EXPECT_EQ(s.idxPb207, 3);
    EXPECT_EQ(s.corrStage, 1);
}

// The delivered example analysis opened with the delivered settings and the pre-defined selection:
// the whole reduction runs without a message.
TEST_F(OpenManager, ExampleAnalysisWithThePreDefinedSelection) {
    s.setPrePrompt = 1;
    s.dataFilePath = deliveredDefaults + exampleDataFileName;
    up().Open_Manager();
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
    EXPECT_FALSE(s.sigStart.isBlank());
    EXPECT_FALSE(s.blkStart.isBlank());
    // A signal mean above 1e4 shows that the reduction ran on real data.
    EXPECT_GT(s.sigMean(s.idxPb206), 1e4);
    EXPECT_TRUE(isShown<frm2_UP>());
}

// What the example analysis shows when opened under a default file, with the pre-defined
// selection the file states: the figures of the window and the line "Copy results" gives.
std::vector<std::string> exampleFiguresUnder(const std::string& defaultFile) {
    Store s;
    test::FakePlatform platform;
    Program prog{s, platform};
    test::loadDeliveredSettings(s, platform);
    EXPECT_TRUE(files::Load_Defaults(s, platform, defaultFile, "")) << platform.lastMessage();
    s.setPrePrompt = 1;
    prog.form<frm1_Settings>().Show();
    s.dataFilePath = deliveredDefaults + exampleDataFileName;
    s.dataFileName = exampleDataFileName;
    frm2_UP& up = prog.form<frm2_UP>();
    up.Open_Manager();
    up.cmdCopy.click();
    // Only the last message, if any, is kept.
    std::vector<std::string> figures = platform.messages.empty()
                                           ? std::vector<std::string>{}
                                           : std::vector<std::string>{platform.lastMessage()};
    // Always pushed, so the list is never empty, and its first entry is the clipboard line when no
    // message was shown.
    figures.push_back("clipboard: " + platform.clipboard);
    for (int j = 1; j <= s.nAnalytes; ++j)
        figures.push_back(s.analyteName(j) + ": blank " + Value(s.blkMean(j)).toText() +
                          ", signal " + Value(s.sigMean(j)).toText());
    for (int r = 0; r < up.Grid_Out.rows(); ++r)
        for (int c = 0; c < up.Grid_Out.cols(); ++c)
            figures.push_back(up.Grid_Out.TextMatrix(r, c));
    return figures;
}

}  // namespace

// A tool that quotes every cell writes the numbers of a default file between quotation marks; the
// settings are the same numbers, and the analysis reduced under them gives the same figures.
TEST(OpenManagerUnderDefaults, AQuotedDefaultFileGivesTheFiguresOfTheFileWithoutQuotes) {
    test::TempDir dir;
    const std::string plain = test::fileBytes(deliveredDefaults + "Zelkor-defaults.def");
    const std::vector<std::string> expected = exampleFiguresUnder(dir.write("plain.def", plain));
    // A bare "clipboard: " would mean nothing was copied, and two empty results would compare
    // equal.
    ASSERT_NE(expected.front(), "clipboard: ") << "the results are copied";
    const std::vector<std::string> quoted =
        exampleFiguresUnder(dir.write("quoted.def", test::quoteEveryCell(plain)));
    // Whole lists are compared: message, clipboard, means and every grid cell.
    EXPECT_EQ(quoted, expected);
}

// A master-record row has room for 73 analytes; a file with more is refused before the window
// changes.
TEST_F(OpenManager, FilesWithMoreAnalytesThanARowHoldsAreRefused) {
    std::string heads = "U238,U235,Pb206,Pb207";
    // 4 named heads plus X5 to X74 make 74 analytes, one more than a row holds.
    for (int j = 5; j <= 74; ++j) heads += ",X" + std::to_string(j);
    // Cleared so that the check below proves no reduction ran.
    s.reductionDone = false;
    open(heads, 10, "wide.csv");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.lastMessage().find("at most 73"), std::string::npos)
        << platform.lastMessage();
    EXPECT_FALSE(isShown<frm2_UP>());
    EXPECT_FALSE(s.reductionDone);
}

TEST_F(OpenManager, BrowseOpensTheChosenFileAndCancelChangesNothing) {
    auto& w = up();
    s.setBrowse = 1;
    // A null answer plays the user cancelling the dialog.
    platform.openAnswers.push_back(std::nullopt);
    w.cmdNewFile.click();
    // With setBrowse 1 the dialog opens on filter 1; after the cancel, no slices are loaded.
    EXPECT_EQ(platform.openDialogs.back().filterIndex, 1);
    EXPECT_EQ(s.nSlices, 0);

    std::string f = "title\r\nTime,U238,U235,Pb206,Pb207\r\n";
    // 20 rows with the same values, enough for the file to open.
    for (int i = 1; i <= 20; ++i) f += std::to_string(i) + ",1000,8,500,40\r\n";
    const std::string path = dir.write("b.csv", f);
    platform.openAnswers.push_back(path);
    s.setBrowse = 0;
    w.cmdNewFile.click();
    // With setBrowse 0 the dialog opens on filter 5.
    EXPECT_EQ(platform.openDialogs.back().filterIndex, 5);
    EXPECT_EQ(s.dataFileName, "b.csv");
    EXPECT_EQ(s.dataFilePath, path);
    EXPECT_EQ(s.nSlices, 20);
    // The directory of the chosen file is remembered for the next browse.
    EXPECT_EQ(s.lastDataDir + "/b.csv", path);
}
