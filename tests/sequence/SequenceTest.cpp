// Working through a sequence on the time-selection window: opening a master file, moving between
// rows, the status strip, extra rows, remarks, duplicates and bulk processing.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "SequenceFixture.h"
#include "core/SliceAxis.h"
#include "drift/DriftSave.h"
#include "filelist/frm_FileList.h"
#include "runtime/VbText.h"
#include "settings/frm1_Settings.h"

namespace zelkor {

using filelist::frm_FileList;

using files::Load_Master;
using files::Save_Master;
namespace {

struct Sequence : test::SequenceFixture, ::testing::Test {
    void SetUp() override { loadSettings(); }

    // The drift correction stored: fractionation factors in every row, the samples phase next.
    void storeCorrection() {
        for (int r = 1; r <= s.nFiles; ++r)
            for (int c = mst::ff68; c <= mst::ff76Err; ++c) s.mstMatrix(c, r) = 1.0;
        s.mstPhase = 3;
        s.fileListMode = 1;
        ASSERT_TRUE(Save_Master(s, fake, masterPath));
    }

    // A standard and three samples, corrected, the first sample on screen reduced.
    void firstSampleReduced() {
        writeSequence({"STD", "", "", ""});
        ASSERT_TRUE(Load_Master(s, fake, masterPath));
        storeCorrection();
        openMaster();
        ASSERT_EQ(s.curRow, 2);
        selectAndReduce();
    }
};

TEST_F(Sequence, OpeningAMasterFileStartsAtTheRowOfItsPhase) {
    struct Case {
        std::vector<std::string> types;
        bool corrected;
        int row, phase;
        bool locked;
    };
    const Case cases[] = {
        {{"St_2", "STD", ""}, false, 2, 1, false},  // the first primary standard
        {{"St_2", ""}, false, 1, 2, false},         // no primary standard: row 1, correction due
        {{"STD", "St_2", ""}, true, 2, 3, true},    // a secondary standard is opened, locked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        writeSequence(c.types);
        if (c.corrected) {
            ASSERT_TRUE(Load_Master(s, fake, masterPath));
            storeCorrection();
        }
        openMaster();
        ASSERT_TRUE(fake.messages.empty()) << fake.lastMessage();
        EXPECT_EQ(s.curRow, c.row);
        EXPECT_EQ(s.mstPhase, c.phase);
        EXPECT_EQ(s.mstPath, masterPath);
        EXPECT_EQ(s.mstName, "seq.mst");
        EXPECT_EQ(s.mstDataDir, dir.path() + "/");
        EXPECT_EQ(s.dataFileName, fileNameOf(c.row));
        EXPECT_EQ(up().lblmicsoda.Caption(), "  " + fileNameOf(c.row) + "  ");
        EXPECT_EQ(up().lblPos.Caption(), std::to_string(c.row));
        EXPECT_EQ(up().pictInterpolation.Visible(), c.phase == 2);
        selectAndReduce();
        EXPECT_EQ(up().cmdTarolEs(1).Enabled(), true);
        s.curRow = 0;
        s.mstPhase = 0;
        up().Unload();
    }
    // A cancelled dialog changes nothing but the mode.
    const std::string path = s.mstPath;
    up().Show();
    up().cmdOpen.click();
    EXPECT_EQ(s.mstPath, path);
    EXPECT_TRUE(s.seqMode.isTrue());
    // A damaged file is refused and the record keeps its own file.
    fake.openAnswers.push_back(dir.write("bad.mst", "not a master file\r\n"));
    up().cmdOpen.click();
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(s.mstPath, path);
    EXPECT_EQ(s.mstDataDir, dir.path() + "/");
}

// A master file copied away from its data files: opening it says where the data files must lie
// instead of only that a file could not be loaded.
TEST_F(Sequence, AMasterFileAwayFromItsDataFilesSaysWhereTheyMustLie) {
    writeSequence({"STD", ""});
    test::TempDir elsewhere;
    masterPath = elsewhere.write("seq.mst", test::fileBytes(masterPath));
    openMaster();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.lastMessage(),
              "Error occurred while trying to load file: " + elsewhere.file(fileNameOf(1)) +
                  "\r\rThe data files of a sequence must lie in the folder of its master file. "
                  "Keep the master file in the folder of its data files, or copy the data files "
                  "beside it.");
    EXPECT_EQ(s.nSlices, 0) << "nothing was read";
}

// A data file gone from beside its master file, or a folder put in its place: the message names
// that file, not the place where the data files of a sequence must lie.
TEST_F(Sequence, AMissingDataFileBesideItsMasterIsNamed) {
    struct Case {
        const char* what;
        bool folder;
        const char* reason;
    } cases[] = {
        {"deleted", false,
         "The data file Run12.csv is missing from the folder of its master file. Its row cannot "
         "be saved or rejected as useless without it: put the file back there and open the row "
         "again, or go on with another row."},
        {"replaced by a folder", true,
         "The data file Run12.csv cannot be read: in the folder of its master file a folder has "
         "its name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.messages.clear();
        writeSequence({"STD", "STD", "STD"});
        std::filesystem::remove(dir.file(fileNameOf(2)));
        if (c.folder) std::filesystem::create_directory(dir.file(fileNameOf(2)));
        openMaster();
        ASSERT_TRUE(fake.messages.empty()) << fake.lastMessage();
        up().cmdOpenNext.click();
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.lastMessage(), "Error occurred while trying to load file: " +
                                          dir.file(fileNameOf(2)) + "\r\r" + c.reason);
        std::filesystem::remove(dir.file(fileNameOf(2)));
    }
}

// A data file gone among the samples: its row can be neither saved nor rejected, the done
// counters stay as the master file has them, and a bulk run says that the file could not be read
// instead of asking for a selection that cannot be made.
TEST_F(Sequence, ADataFileGoneAmongTheSamples) {
    firstSampleReduced();
    std::filesystem::remove(dir.file(fileNameOf(3)));
    auto countersOnDisk = [&] {
        Store back;
        EXPECT_TRUE(Load_Master(back, fake, masterPath));
        return std::pair{back.nFilesDone, back.nStdDone};
    };

    // The run saves row 2 and stops at row 3, whose file it could not read.
    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcSamp.click();
    ASSERT_EQ(fake.messages.size(), 3u) << "the question, the opening's word and the stop";
    EXPECT_NE(fake.messages[1].text.find("Run13.csv is missing"), std::string::npos);
    EXPECT_EQ(fake.lastMessage(),
              "The processing stopped at row 3 (Run13.csv): its data file could not be read (its "
              "opening said why).\r\rRow 2 was saved before it. Put a readable copy of the data "
              "file in the folder of the master file and run the processing again, or open the "
              "rows after it one by one.");
    EXPECT_EQ(s.curRow, 3);
    EXPECT_FALSE(up().cmdTarolEs(1).Enabled());
    EXPECT_FALSE(up().cmdUseless.Enabled());
    EXPECT_TRUE(up().cmdOpenNext.Enabled());

    // Neither a save nor a rejection counts the row as done.
    const auto counters = countersOnDisk();
    up().cmdTarolEs_Click(1);
    up().cmdUseless_Click();
    EXPECT_EQ(std::pair(s.nFilesDone, s.nStdDone), counters);
    EXPECT_EQ(s.curRow, 3);
    EXPECT_TRUE(s.mstMatrix(mst::mr68, 3).isBlank());

    // Run again from the row on screen: the same word.
    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcSamp.click();
    EXPECT_NE(fake.lastMessage().find("row 3 (Run13.csv): its data file could not be read"),
              std::string::npos)
        << fake.lastMessage();
    EXPECT_EQ(countersOnDisk(), counters);
}

// A bulk run stopping at a row whose handed-on selection does not fit its file says why: once it
// said only that the analysis "could not be completed".
TEST_F(Sequence, ABulkRunStoppingAtAFileOfOtherLengthSaysWhy) {
    firstSampleReduced();
    // Row 3's file ends after 30 of the 40 slices the others have.
    std::string shorter = rawFile(3);
    std::size_t at = 0;
    for (int line = 0; line < 2 + 30; ++line) at = shorter.find("\r\n", at) + 2;
    dir.write(fileNameOf(3), shorter.substr(0, at));

    fake.answers.push_back(platform::Answer::Yes);
    fake.messages.clear();
    up().cmdProcSamp.click();
    ASSERT_EQ(fake.messages.size(), 2u) << fake.lastMessage();
    EXPECT_EQ(fake.lastMessage(),
              "The processing stopped at row 3 (Run13.csv): its file has 30 slices and the file "
              "before it 40 slices: a selection is handed on only to a file of as many slices, so "
              "this one has none to be reduced with. It was not saved.\r\rRow 2 was saved before "
              "it. Select the intervals of this file and save it, then run the processing again.");
    EXPECT_EQ(s.curRow, 3);
    EXPECT_TRUE(s.mstMatrix(mst::procDate, 3).isBlank());
}

// A sample's data file moved away, or made unreadable, and its row opened from the status strip:
// the window shows no analysis under the row's name, and the next file opens with the selection
// the file before had, so that a bulk run goes on from it.
TEST_F(Sequence, AFileThatCannotBeReadShowsNoAnalysisAndHandsTheSelectionOn) {
    const struct {
        const char* what;
        bool unreadable;
        const char* told;
    } cases[] = {
        {"moved away", false, "Run13.csv is missing"},
        {"unreadable", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        firstSampleReduced();
        ASSERT_EQ(s.curRow, 2);
        ASSERT_TRUE(up().cmdTarolEs(1).Enabled());
        std::filesystem::remove(dir.file(fileNameOf(3)));
        if (c.unreadable) dir.write(fileNameOf(3), "no data here\r\n");
        fake.messages.clear();
        up().pictStatus.mouseDown(1, 0, up().pictStatus.Width * 2.5f / 4, 0);
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_NE(fake.lastMessage().find(c.told), std::string::npos) << fake.lastMessage();
        EXPECT_EQ(s.curRow, 3);
        EXPECT_EQ(up().lblmicsoda.Caption(), "  Run13.csv  ");
        EXPECT_TRUE(up().showsNoAnalysis()) << "no plot, count rate or scatter of Run12.csv";
        for (forms::Control* panel : std::initializer_list<forms::Control*>{
                 &up().pictResults, &up().picUP_elems, &up().pictLeftSide, &up().pictRightSide,
                 &up().lblBeam_St})
            EXPECT_FALSE(panel->Visible()) << panel->name();
        EXPECT_FALSE(up().cmdTarolEs(1).Enabled());
        EXPECT_TRUE(up().cmdOpenNext.Enabled());

        up().cmdOpenNext.click();
        ASSERT_EQ(s.curRow, 4);
        EXPECT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
        EXPECT_FALSE(up().showsNoAnalysis());
        EXPECT_EQ(std::vector<std::string>({s.blkStart.toText(), s.blkEnd.toText(),
                                            s.sigStart.toText(), s.sigEnd.toText()}),
                  std::vector<std::string>({"2", "9", "15", "38"}))
            << "the selection of Run12.csv";
        EXPECT_TRUE(up().cmdTarolEs(1).Enabled()) << "reduced with it";

        // The run saves the row on screen and the next sample, and stops at the file it cannot
        // read.
        fake.answers.push_back(platform::Answer::Yes);
        up().cmdProcSamp.click();
        EXPECT_NE(fake.lastMessage().find("stopped at row 3 (Run13.csv): its data file could not "
                                          "be read"),
                  std::string::npos)
            << fake.lastMessage();
        EXPECT_NE(fake.lastMessage().find("rows 4, 2."), std::string::npos) << fake.lastMessage();
        for (int r : {2, 4}) EXPECT_FALSE(s.mstMatrix(mst::procDate, r).isBlank()) << r;
        up().Unload();
    }
}

// A left press inside the blank and a SHIFT + right press that puts the blank's end inside the
// signal are refused: the row saved afterwards holds the selection its ratios were reduced with.
TEST_F(Sequence, ARowSavedAfterARefusedPressHoldsTheSelectionItWasReducedWith) {
    writeSequence({"STD", "STD"});
    openMaster();
    auto press = [&](int button, int shift, int slice) {
        up().pict1.mouseDown(button, shift,
                             static_cast<float>(sliceToX(slice, s.nSlices, up().pict1.Width)), 0);
    };
    press(1, 1, 2);
    press(2, 1, 9);
    press(1, 0, 15);
    press(2, 0, 38);
    ASSERT_TRUE(fake.messages.empty()) << fake.lastMessage();
    const std::vector<Value> reduced = up().buildResultRow(false);
    press(1, 0, 5);
    press(2, 1, 20);
    EXPECT_EQ(fake.messages.size(), 2u) << "each press is refused with its reason";
    up().cmdTarolEs(1).click();
    for (int c : {mst::blkFrom, mst::blkUntil, mst::selFrom, mst::selUntil, mst::mr68, mst::mr68Err,
                  mst::mr76, mst::mr76Err})
        EXPECT_EQ(cell(c, 1), reduced[static_cast<std::size_t>(c)].toText()) << c;
    EXPECT_EQ(cell(mst::selFrom, 1), "15");
    EXPECT_EQ(cell(mst::blkUntil, 1), "9");
}

TEST_F(Sequence, PhaseThreeLocksAStandardRowUntilANewSelection) {
    writeSequence({"STD", "St_2", ""});
    ASSERT_TRUE(Load_Master(s, fake, masterPath));
    storeCorrection();
    openMaster();
    for (forms::CommandButton* b : {&up().cmdTarolEs(0), &up().cmdTarolEs(1), &up().cmdTarolEs(2),
                                    &up().cmdOpenNext, &up().cmdOpenPrev, &up().cmdUseless})
        EXPECT_FALSE(b->Enabled()) << b->name();
    EXPECT_TRUE(up().cmdPlot.Enabled());
    EXPECT_EQ(up().lblMiKeszul.Caption(), "Sequential processing of sample files");
}

TEST_F(Sequence, NextAndPreviousOpenTheRowsOfThePhasesKind) {
    writeSequence({"STD", "", "St_2", "", "STD"});
    openMaster();
    ASSERT_EQ(s.curRow, 1);
    // Each opened file is reduced with the selection of the previous one.
    selectAndReduce();
    for (int expected : {3, 5, 1}) {
        up().cmdOpenNext.click();
        EXPECT_EQ(s.curRow, expected);
        EXPECT_EQ(s.dataFileName, fileNameOf(expected));
    }
    up().cmdOpenPrev.click();
    EXPECT_EQ(s.curRow, 5);
    EXPECT_EQ(s.dataFilePath, dir.path() + "/" + fileNameOf(5));
    EXPECT_EQ(up().lblMiKeszul.Caption(), "Sequential processing of standard files");
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
}

TEST_F(Sequence, SavingTheLastStandardDeclaresTheCorrectionDue) {
    writeSequence({"STD", "", "STD"});
    openMaster();
    selectAndReduce();
    up().cmdTarolEs(1).click();
    EXPECT_EQ(s.curRow, 3);
    EXPECT_EQ(up().lblStdFiNum.Caption(), "2 (1 done)");
    EXPECT_EQ(s.mstPhase, 1);
    up().cmdTarolEs(1).click();  // the carried selection reduced the file on opening
    EXPECT_EQ(s.mstPhase, 2);
    EXPECT_EQ(s.curRow, 1);
    EXPECT_EQ(up().lblStdFiNum.Caption(), "2 (ALL DONE)");
    EXPECT_EQ(up().lblPos.Caption(), "1  (processed)");
    EXPECT_TRUE(up().pictInterpolation.Visible());
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
}

TEST_F(Sequence, CountersOfALongSequence) {
    s.nFiles = 40;
    s.nStdFiles = 12;
    s.nStdDone = 12;
    s.nFilesDone = 20;
    s.mstPhase = 3;
    EXPECT_EQ(up().standardsCountText(), "12 (ALL DONE)");
    EXPECT_EQ(up().samplesCountText(), "28 (8 done)");
    s.nFilesDone = 40;
    EXPECT_EQ(up().samplesCountText(), "28 (ALL DONE)");
}

TEST_F(Sequence, ActivationAfterTheCorrectionReopensTheCurrentRow) {
    writeSequence({"STD", "", "STD"});
    openMaster();
    s.curRow = 2;
    s.openOnActivate = false;
    s.reopenOnActivate = true;
    s.reductionDone = false;
    up().Form_Activate();
    EXPECT_EQ(s.dataFileName, fileNameOf(2));
}

TEST_F(Sequence, StatusStripDrawsEveryRowAndOpensTheClickedOne) {
    writeSequence({"STD", "", "St_2", "", "STD"});
    openMaster();
    s.mstMatrix(mst::mr68, 1) = 0.1;
    s.mstMatrix(mst::mr68, 2) = 0.1;
    s.curRow = 3;
    up().pictStatus.Width = 3000;
    up().pictStatus.Height = 200;
    up().Status_Bar();
    std::vector<forms::DrawOp> boxes;
    for (const forms::DrawOp& op : up().pictStatus.ops())
        if (op.kind == forms::DrawOp::FilledBox) boxes.push_back(op);
    ASSERT_EQ(boxes.size(), 7u);
    // Rows 5 down to 1, each box from the left edge to the end of its row's segment.
    const forms::Color colours[] = {forms::RGB(255, 192, 192), forms::RGB(192, 255, 192),
                                    forms::RGB(255, 255, 128), forms::QBColor(10),
                                    forms::QBColor(12)};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(boxes[i].x2, (5 - i) * 595.2, 1e-3) << i;
        EXPECT_NEAR(boxes[i].y1, 40, 1e-6);
        EXPECT_NEAR(boxes[i].y2, 200, 1e-6);
        EXPECT_EQ(boxes[i].color, colours[i]) << i;
    }
    EXPECT_NEAR(boxes[5].x2, 3000, 1e-6);
    EXPECT_NEAR(boxes[5].y2, 40, 1e-6);
    EXPECT_NEAR(boxes[6].x1, 1190.4, 1e-3);
    EXPECT_NEAR(boxes[6].x2, 1785.6, 1e-3);
    EXPECT_NEAR(boxes[6].y2, 100, 1e-6);
    EXPECT_EQ(boxes[6].color, forms::QBColor(0));

    // A sample while standards are processed: refused.
    up().pictStatus_MouseDown(1, 0, 650, 10);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Sample files are not available now.");
    EXPECT_EQ(fake.lastMessage(),
              "You are still in the processing of standard files.\r\rOnly standard files can be "
              "opened now.\r\r");
    EXPECT_EQ(s.curRow, 3);
    // The right edge is the last row, not one behind it.
    EXPECT_EQ(up().statusRowAt(3000), 5);
    up().pictStatus_MouseDown(2, 0, 3000, 10);
    EXPECT_EQ(s.curRow, 5);
    EXPECT_EQ(s.dataFileName, fileNameOf(5));
}

TEST_F(Sequence, ExtraSelectionsAreSavedBehindTheSequence) {
    std::vector<std::string> types(20, "");
    types[0] = "STD";
    writeSequence(types);
    ASSERT_TRUE(Load_Master(s, fake, masterPath));
    storeCorrection();
    openMaster();
    ASSERT_EQ(s.curRow, 2);
    selectAndReduce();
    up().comboSuggestions.Text = "rim";
    up().cmdTarolEs(2).click();
    EXPECT_EQ(s.curRow, 22);
    EXPECT_EQ(s.nMultiProc, 2);
    EXPECT_EQ(cell(mst::fileName, 21), "Multiple selections from the data files");
    EXPECT_EQ(cell(mst::ff68, 22), "1");
    EXPECT_TRUE(s.mstMatrix(mst::rowType, 22).isBlank());
    // While the panel is open the window cannot leave the row.
    EXPECT_TRUE(up().pictCommentNewLine.Visible());
    EXPECT_FALSE(up().cmdTarolEs(1).Enabled());
    EXPECT_FALSE(up().pictStatus.Enabled());
    up().cmdOpenNext.click();
    EXPECT_EQ(s.curRow, 22);

    up().cmdOK.click();
    EXPECT_FALSE(up().pictCommentNewLine.Visible());
    EXPECT_TRUE(up().cmdTarolEs(1).Enabled());
    EXPECT_EQ(s.curRow, 2);  // the source file again, for a further selection
    EXPECT_EQ(cell(mst::fileName, 22), fileNameOf(2) + "rim");
    EXPECT_FALSE(s.mstMatrix(mst::procDate, 22).isBlank());
    up().cmdTarolEs(2).click();
    EXPECT_EQ(s.curRow, 23);
    EXPECT_EQ(s.nMultiProc, 3);
    up().cmdOK.click();

    Store back;
    ASSERT_TRUE(Load_Master(back, fake, masterPath));
    EXPECT_EQ(back.nMultiProc, 3);
    EXPECT_EQ(back.mstMatrix(mst::fileName, 23).toText(), fileNameOf(2) + "rim");
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
}

TEST_F(Sequence, RemarkEditorAndDuplicate) {
    writeSequence({"STD", "", "STD"});
    openMaster();
    s.mstMatrix(mst::remark, 1) = "earlier";
    up().cmdRemark.click();
    EXPECT_EQ(up().lblRizsa(32).Caption(), "Add / modify remark");
    EXPECT_EQ(up().txtRemark.Text(), "earlier");
    EXPECT_FALSE(up().cmdOK.Visible());
    EXPECT_FALSE(up().pict1.Enabled());
    up().txtRemark.Text = "two\tcells \"quoted\"";
    up().cmdSaveRemark.click();
    EXPECT_EQ(cell(mst::remark, 1), "two cells 'quoted'");
    EXPECT_TRUE(up().pict1.Enabled());

    // Onto a new name: written, and the master file from now on.
    const std::string copy = dir.file("copy.mst");
    fake.saveAnswers.push_back(copy);
    up().cmdSave.click();
    EXPECT_EQ(s.mstPath, copy);
    EXPECT_EQ(up().Caption(), "Zelkor  ---  Master file:  " + copy);
    Store back;
    ASSERT_TRUE(Load_Master(back, fake, copy));
    EXPECT_EQ(back.mstMatrix(mst::remark, 1).toText(), "two cells 'quoted'");
    EXPECT_EQ(fake.messages.size(), 0u) << "the data files lie beside the copy";
    // Onto an existing file, or cancelled: refused, nothing changes.
    fake.saveAnswers.push_back(masterPath);
    up().cmdSave.click();
    fake.saveAnswers.push_back(std::nullopt);
    up().mnuFile1(2).click();
    EXPECT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(s.mstPath, copy);
    EXPECT_EQ(s.fileListMode, 1);
}

// A duplicate written into another folder than its data files says that it must be kept beside
// them; a duplicate of a corrected sequence has its correction log beside it at once.
TEST_F(Sequence, ADuplicateElsewhereSaysWhereItsDataFilesMustLie) {
    writeSequence({"STD", "", ""});
    ASSERT_TRUE(Load_Master(s, fake, masterPath));
    storeCorrection();
    openMaster();
    ASSERT_TRUE(fake.messages.empty()) << fake.lastMessage();
    test::TempDir elsewhere;
    const std::string folder = elsewhere.path() + "/";
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Duplicate master file", [&] { up().cmdSave.click(); }},
        {"Save master file as", [&] { up().mnuFile1(2).click(); }},
        {"the start window's Save master file as",
         [&] { prog.form<settings::frm1_Settings>().mnuFile(3).click(); }},
    };
    int n = 0;
    for (const auto& [what, write] : ways) {
        SCOPED_TRACE(what);
        fake.messages.clear();
        const std::string copy = elsewhere.file("copy" + std::to_string(++n) + ".mst");
        fake.saveAnswers.push_back(copy);
        write();
        ASSERT_EQ(s.mstPath, copy);
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.lastMessage(),
                  "The master file was written to " + copy +
                      ".\r\r3 data files of its sequence (Run11.csv the first) do not lie in its "
                      "folder. The data files of a sequence must lie in the folder of its master "
                      "file: copy them into " +
                      folder + " before this master file is opened again.");
        EXPECT_TRUE(std::filesystem::exists(drift::logPathFor(copy)))
            << "the copy's correction log";
    }
}

// A double click on "Save and open next": the first click saves the row on screen and opens the
// next, whose file inherits the selection and is reduced at once; the second click comes before
// the desktop has shown that row and must not save it unseen. Once shown, a click saves it.
TEST_F(Sequence, ASaveActsOnlyOnARowTheUserHasSeen) {
    struct SlowDesktop : forms::Host {
        std::vector<forms::Form*> waiting;
        void formShown(forms::Form&) override {}
        void formHidden(forms::Form&) override {}
        void formUnloaded(forms::Form&) override {}
        void formActivated(forms::Form&) override {}
        void eventFinished() override {}
        void displayRequested(forms::Form& form) override { waiting.push_back(&form); }
        void showAll() {
            for (forms::Form* f : waiting) f->displayed();
            waiting.clear();
        }
    } desktop;
    writeSequence({"STD", "STD", "STD", ""});
    prog.setHost(&desktop);
    openMaster();
    desktop.showAll();
    selectAndReduce();

    up().cmdTarolEs(1).click();
    up().cmdTarolEs(1).click();
    EXPECT_EQ(s.curRow, 2);
    EXPECT_FALSE(cell(mst::procDate, 1).empty());
    EXPECT_TRUE(cell(mst::procDate, 2).empty()) << "the row on screen was saved unseen";
    up().cmdUseless.click();
    EXPECT_TRUE(cell(mst::remark, 2).empty());

    desktop.showAll();
    up().cmdTarolEs(1).click();
    EXPECT_FALSE(cell(mst::procDate, 2).empty());
    EXPECT_EQ(s.curRow, 3);

    // A click that a message box of a running save lets through does nothing either: the master
    // file cannot be written (a folder took its name), and while its message shows the user
    // clicks again.
    desktop.showAll();
    std::filesystem::remove(masterPath);
    std::filesystem::create_directory(masterPath);
    fake.messages.clear();
    fake.whileMessageShows = [this] { up().cmdTarolEs(1).click(); };
    up().cmdTarolEs(1).click();
    EXPECT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    EXPECT_EQ(s.curRow, 3);
    prog.setHost(nullptr);
}

// A remark editor left open on master B while master A is opened from the start window: the
// text typed for B's row never lands on A's row (here its rejection, which would count the row as
// a result again). The editor follows A's row, and a save that finds it stale says so instead.
TEST_F(Sequence, ARemarkEditorFollowsAnotherMasterFileOpenedUnderIt) {
    writeSequence({"STD", "", "STD"});
    const std::string masterA = masterPath;
    s.mstMatrix(mst::remark, 1) = "rejected";
    s.mstMatrix(mst::mr68, 1) = 1;
    ASSERT_TRUE(Save_Master(s, fake, masterA));
    s.mstMatrix(mst::remark, 1) = "";
    masterPath = dir.file("seqB.mst");
    ASSERT_TRUE(Save_Master(s, fake, masterPath));

    openMaster();  // B, row 1
    up().cmdRemark.click();
    up().txtRemark.Text = "typed for B";
    auto openFromStartWindow = [&] {
        prog.showStartWindow();
        // The time-selection window brought back to the front: the opening below then shows it
        // without activating it, and no file is opened under the editor.
        prog.dispatch([&] { up().activate(); });
        fake.openAnswers.push_back(masterA);
        prog.form<settings::frm1_Settings>().cmdOpenMaster.click();
        ASSERT_EQ(s.mstPath, masterA);
        ASSERT_EQ(s.curRow, 1);
    };
    openFromStartWindow();
    EXPECT_EQ(up().txtRemark.Text(), "rejected");
    up().cmdSaveRemark.click();
    EXPECT_EQ(cell(mst::remark, 1), "rejected");
    EXPECT_FALSE(up().pictCommentNewLine.Visible());

    // The remark changed beneath the editor without any opening: not stored over it, said so.
    fake.messages.clear();
    up().cmdRemark.click();
    up().txtRemark.Text = "typed";
    s.mstMatrix(mst::remark, 1) = "not condsidered at drift correction";
    up().cmdSaveRemark.click();
    EXPECT_EQ(cell(mst::remark, 1), "not condsidered at drift correction");
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(up().txtRemark.Text(), "not condsidered at drift correction");
    EXPECT_TRUE(up().pictCommentNewLine.Visible());
    up().txtRemark.Text = "seen and typed";
    up().cmdSaveRemark.click();
    EXPECT_EQ(cell(mst::remark, 1), "seen and typed");
}

// A folder listed for a new master file closes the record: the editor has no row to save into,
// and the title row is none.
TEST_F(Sequence, ARemarkWithNoRowOpenIsNotSaved) {
    writeSequence({"STD", "", "STD"});
    openMaster();
    up().cmdRemark.click();
    up().txtRemark.Text = "typed for row 1";
    up().mnuFile1(1).click();
    fake.openAnswers.push_back(dir.file(fileNameOf(1)));
    prog.form<frm_FileList>().cmdOpen.click();
    ASSERT_EQ(s.curRow, 0);
    const std::string title = cell(mst::remark, 0);
    fake.messages.clear();
    up().cmdSaveRemark.click();
    EXPECT_EQ(cell(mst::remark, 0), title);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.lastMessage().find("no row of a master file is open"), std::string::npos);
}

// A save whose master-file write fails stores nothing: the counters, the rows and the row on
// screen stay as they were, however often it is tried, and a protected file is named as such.
TEST_F(Sequence, AFailedWriteLeavesTheCountersAsTheyWere) {
    namespace fs = std::filesystem;
    writeSequence({"STD", "", "STD"});
    openMaster();
    selectAndReduce();
    fs::permissions(masterPath,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    for (int attempt = 0; attempt < 2; ++attempt) {
        fake.messages.clear();
        up().cmdTarolEs(1).click();
        EXPECT_EQ(s.nStdDone, 0);
        EXPECT_EQ(s.nFilesDone, 0);
        EXPECT_EQ(s.curRow, 1);
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_NE(fake.lastMessage().find("is write-protected"), std::string::npos)
            << fake.lastMessage();
    }
    up().cmdTarolEs(2).click();
    up().cmdOK.click();
    EXPECT_EQ(s.nMultiProc, 0);
    EXPECT_EQ(s.nStdDone, 0);
    EXPECT_EQ(s.curRow, 1);
    EXPECT_TRUE(s.mstMatrix(mst::fileName, s.nFiles + 1).isBlank());

    fs::permissions(masterPath, fs::perms::owner_write, fs::perm_options::add);
    up().cmdTarolEs(1).click();
    EXPECT_EQ(s.nStdDone, 1);
    EXPECT_EQ(s.curRow, 3);
}

TEST_F(Sequence, UselessDataIsRejectedAndTheNextRowOpened) {
    writeSequence({"STD", "", "STD"});
    openMaster();
    selectAndReduce();
    up().cmdUseless.click();
    EXPECT_EQ(cell(mst::remark, 1), "rejected");
    EXPECT_EQ(s.curRow, 3);
    EXPECT_FALSE(s.uselessFlag);
}

TEST_F(Sequence, NoCurrentRowMakesRowOneCurrentWithoutSaving) {
    writeSequence({"STD", ""});
    const std::string before = test::fileBytes(masterPath);
    s.curRow = 0;
    up().cmdTarolEs_Click(1);
    EXPECT_EQ(s.curRow, 1);
    EXPECT_EQ(test::fileBytes(masterPath), before);
    // A record that has no row left for an extra selection refuses it.
    s.nFiles = 1998;
    s.nMultiProc = 2;
    up().cmdTarolEs_Click(2);
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(s.nMultiProc, 2);
    EXPECT_EQ(s.curRow, 1);
    EXPECT_FALSE(up().pictCommentNewLine.Visible());
}

TEST_F(Sequence, ProcessAllStandardsSavesEveryStandardThatIsNotRejected) {
    writeSequence({"STD", "", "St_2", "STD", "", "STD"});
    ASSERT_TRUE(Load_Master(s, fake, masterPath));
    s.mstMatrix(mst::remark, 6) = "rejected";
    s.mstMatrix(mst::mr68, 6) = 1;
    ASSERT_TRUE(Save_Master(s, fake, masterPath));
    openMaster();
    selectAndReduce();

    fake.answers.push_back(platform::Answer::No);
    up().cmdProcStd.click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(fake.messages[0].icon, platform::Icon::Question);
    EXPECT_EQ(fake.messages[0].text.rfind("\rThis automatic procedure will process all standard "
                                          "files and the master file will be OVERWRITTEN.\r\r",
                                          0),
              0u);
    EXPECT_NE(fake.messages[0].text.find("\r\r" + std::string(45, '-') + "\r\r"),
              std::string::npos);
    EXPECT_TRUE(s.mstMatrix(mst::procDate, 1).isBlank());

    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcStd.click();
    EXPECT_EQ(fake.messages.size(), 2u) << fake.lastMessage();
    for (int r : {1, 3, 4}) EXPECT_FALSE(s.mstMatrix(mst::procDate, r).isBlank()) << r;
    for (int r : {2, 5, 6}) EXPECT_TRUE(s.mstMatrix(mst::procDate, r).isBlank()) << r;
    EXPECT_EQ(cell(mst::remark, 6), "rejected");
    // Each row holds its own file's result.
    EXPECT_NE(cell(mst::mr68, 1), cell(mst::mr68, 4));
    EXPECT_EQ(s.mstPhase, 2);
}

// "Apply prompt" with the selection in seconds over files of 40 slices of 0.25 s: every row is
// saved with the signal to its file's end where the pre-defined end (20 s) lies past it, never
// with the seconds taken as a slice number.
TEST_F(Sequence, ApplyPromptSavesASignalInSecondsPastTheFileToItsEnd) {
    struct Case {
        bool relative;
        double from, until;  // signal from and until (absolute), or delay and length (relative)
    } cases[] = {{false, 3.5, 20}, {true, 1, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative ? "relative" : "absolute");
        writeSequence({"STD", "STD", "STD"});
        s.setPrePrompt = 1;
        s.setPreSelSec = 1;
        s.setPreSelAbs = c.relative ? 1 : 0;
        s.setPreSelB1 = 0;
        s.setPreSelB2 = 2;
        (c.relative ? s.setPreSelD : s.setPreSel1) = c.from;
        (c.relative ? s.setPreSelL : s.setPreSel2) = c.until;
        fake.messages.clear();
        openMaster();
        fake.answers.push_back(platform::Answer::Yes);
        up().cmdProcStd.click();
        EXPECT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
        // 0 s to 2 s: slices 1 to 9; 3.5 s, or Signal ON (slice 10) and 1 s: slice 15.
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(cell(mst::blkFrom, r) + " " + cell(mst::blkUntil, r), "1 9") << r;
            EXPECT_EQ(cell(mst::selFrom, r) + " " + cell(mst::selUntil, r), "15 40") << r;
        }
        up().Unload();
    }
}

TEST_F(Sequence, ProcessAllStopsAtTheFirstRowItCannotReduce) {
    writeSequence({"STD", "STD", "STD"});
    // Row 2's file is shorter: the selection of row 1 does not carry over to it.
    std::string shorter = rawFile(2);
    shorter.resize(shorter.find("\r\n9.75"));
    dir.write(fileNameOf(2), shorter + "\r\n");
    openMaster();
    selectAndReduce();
    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcStd.click();
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_NE(fake.lastMessage().find("stopped at row 2 (Run12.csv)"), std::string::npos)
        << fake.lastMessage();
    EXPECT_FALSE(s.mstMatrix(mst::procDate, 1).isBlank());
    EXPECT_TRUE(s.mstMatrix(mst::procDate, 2).isBlank());
    EXPECT_TRUE(s.mstMatrix(mst::procDate, 3).isBlank());
}

// A blank that reaches into the ablation of the files after the first: the run stops at the first
// row whose reduction said so, instead of storing it as sound, and names it.
TEST_F(Sequence, ProcessAllStopsAtARowItsReductionCallsWrong) {
    writeSequence({"STD", "STD", "STD"});
    dir.write(fileNameOf(1), rawFile(1, 30));  // the first file ablates later than the others
    openMaster();
    selectAndReduce(5, 25, 30, 38);
    ASSERT_TRUE(fake.messages.empty()) << fake.lastMessage();
    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcStd.click();
    ASSERT_EQ(fake.messages.size(), 3u) << "the question, the reduction's word and the stop";
    EXPECT_NE(fake.messages[1].text.find("The blank interval (slices 5 to 25) holds the ablation "
                                         "signal"),
              std::string::npos)
        << fake.messages[1].text;
    EXPECT_EQ(fake.lastMessage(),
              "The processing stopped at row 2 (Run12.csv): the reduction of its file with the "
              "selection of the previous file reported the error shown before this message, so "
              "it was not saved.\r\rRow 1 was saved before it. Select the intervals of this file "
              "and save it, then run the processing again.");
    EXPECT_FALSE(s.mstMatrix(mst::procDate, 1).isBlank());
    EXPECT_TRUE(s.mstMatrix(mst::procDate, 2).isBlank());
    EXPECT_TRUE(s.mstMatrix(mst::procDate, 3).isBlank());
    EXPECT_EQ(s.curRow, 2) << "the window stays on the row to be selected";
}

// "Apply prompt" with the selection in seconds over files whose time column counts milliseconds:
// the run stops at the first row it opens, saying that the pre-defined selection could not be
// placed, not that the selection of the previous file was reduced with an error.
TEST_F(Sequence, ProcessAllNamesARefusedPreDefinedSelection) {
    writeSequence({"STD", "STD", "STD"});
    for (int n = 1; n <= 3; ++n) {
        std::string f = rawFile(n);
        f.replace(f.find("Time"), 4, "Time [ms]");
        dir.write(fileNameOf(n), f);
    }
    s.setPrePrompt = 1;
    s.setPreSelSec = 1;
    s.setPreSelAbs = 0;
    s.setPreSelB1 = 0;
    s.setPreSelB2 = 2;
    s.setPreSel1 = 3.5;
    s.setPreSel2 = 8;
    openMaster();
    selectAndReduce();
    fake.messages.clear();
    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcStd.click();
    ASSERT_EQ(fake.messages.size(), 3u) << "the question, the placement's refusal and the stop";
    EXPECT_NE(fake.messages[1].text.find("counts milliseconds, so it was not applied"),
              std::string::npos)
        << fake.messages[1].text;
    EXPECT_EQ(fake.lastMessage().substr(0, fake.lastMessage().find('\r')),
              "The processing stopped at row 2 (Run12.csv): the pre-defined selection (\"Apply "
              "prompt\") could not be placed on its file, for the reason shown before this "
              "message, so it was not saved.");
    EXPECT_FALSE(s.mstMatrix(mst::procDate, 1).isBlank());
    EXPECT_TRUE(s.mstMatrix(mst::procDate, 2).isBlank());
}

TEST_F(Sequence, ProcessAllBeginsWithTheRowOnScreenAndFollowsTheStepOrder) {
    writeSequence({"STD", "", "STD", "St_2", "", "STD"});
    openMaster();
    up().cmdOpenNext.click();
    ASSERT_EQ(s.curRow, 3);
    selectAndReduce();
    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcStd.click();
    EXPECT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    for (int r : {1, 3, 4, 6}) EXPECT_FALSE(s.mstMatrix(mst::procDate, r).isBlank()) << r;
    for (int r : {2, 5}) EXPECT_TRUE(s.mstMatrix(mst::procDate, r).isBlank()) << r;
    // After one turn the window is back on the row the user started from.
    EXPECT_EQ(s.curRow, 3);
    EXPECT_EQ(s.dataFileName, fileNameOf(3));

    // Among the samples a standard on screen is only looked at: the samples are processed from
    // there on and the standard keeps what it held.
    ASSERT_TRUE(Load_Master(s, fake, masterPath));
    storeCorrection();
    openMaster();
    up().openRow(4);
    const std::string standardBefore = cell(mst::mr68, 4);
    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcSamp.click();
    EXPECT_EQ(fake.messages.size(), 2u) << fake.lastMessage();
    EXPECT_EQ(cell(mst::mr68, 4), standardBefore);
    for (int r : {2, 5}) EXPECT_FALSE(s.mstMatrix(mst::procDate, r).isBlank()) << r;
    EXPECT_EQ(s.curRow, 5);
}

TEST_F(Sequence, AStoppedProcessingNamesOnlyTheRowsItSaved) {
    struct Case {
        bool selectionComplete;
        int stopRow;
        std::vector<int> saved;
        std::string told;
    };
    const Case cases[] = {
        {true, 1, {2, 3}, "2 rows were saved before it: rows 2, 3."},
        {false, 2, {}, "Nothing was saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopRow);
        writeSequence({"STD", "STD", "STD"});
        // Row 1's file is shorter: the selection carried from row 3 does not fit it.
        std::string shorter = rawFile(1);
        shorter.resize(shorter.find("\r\n9.75"));
        dir.write(fileNameOf(1), shorter + "\r\n");
        openMaster();
        up().cmdOpenNext.click();
        ASSERT_EQ(s.curRow, 2);
        selectAndReduce();
        if (!c.selectionComplete) s.blkStart = Value();
        fake.messages.clear();
        fake.answers.push_back(platform::Answer::Yes);
        up().cmdProcStd.click();
        ASSERT_EQ(fake.messages.size(), 2u);
        const std::string& told = fake.lastMessage();
        EXPECT_NE(told.find("stopped at row " + std::to_string(c.stopRow) + " (" +
                            fileNameOf(c.stopRow) + ")"),
                  std::string::npos)
            << told;
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        for (int r = 1; r <= 3; ++r) {
            const bool saved = std::find(c.saved.begin(), c.saved.end(), r) != c.saved.end();
            EXPECT_EQ(s.mstMatrix(mst::procDate, r).isBlank(), !saved) << r;
        }
        // The window stays on the row that needs the user's selection.
        EXPECT_EQ(s.curRow, c.stopRow);
        EXPECT_EQ(s.dataFileName, fileNameOf(c.stopRow));
        up().Unload();
    }
}

TEST_F(Sequence, TheCommentPanelKeepsItsLocksThroughAReduction) {
    writeSequence({"STD", "", ""});
    ASSERT_TRUE(Load_Master(s, fake, masterPath));
    storeCorrection();
    openMaster();
    ASSERT_EQ(s.curRow, 2);
    selectAndReduce();
    up().cmdTarolEs(2).click();
    ASSERT_EQ(s.curRow, 5);
    EXPECT_FALSE(up().cmdRemark.Enabled());
    EXPECT_FALSE(up().mnuFile1(2).Enabled());

    // A rerun of the reduction (a changed option, or the settings windows on return) leaves
    // the window locked while the panel waits for its OK.
    up().A__ACTION_director();
    s.reductionDone = false;
    up().Form_Activate();
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &up().cmdTarolEs(0), &up().cmdTarolEs(1), &up().cmdUseless, &up().cmdOpenNext,
             &up().cmdProcSamp, &up().cmdRemark, &up().pict1, &up().pictStatus})
        EXPECT_FALSE(c->Enabled()) << c->name();
    up().cmdTarolEs_Click(1);
    up().cmdRemark.click();
    EXPECT_TRUE(up().cmdOK.Visible());
    EXPECT_EQ(s.newLineOrigRow.toText(), "2");

    // OK stores the extra row and goes back to its source file with the window unlocked.
    up().comboSuggestions.Text = "core";
    up().cmdOK.click();
    EXPECT_EQ(s.curRow, 2);
    EXPECT_EQ(cell(mst::fileName, 5), fileNameOf(2) + "core");
    EXPECT_FALSE(s.mstMatrix(mst::procDate, 5).isBlank());
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &up().cmdTarolEs(1), &up().cmdRemark, &up().cmdProcSamp, &up().pict1})
        EXPECT_TRUE(c->Enabled()) << c->name();
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
}

TEST_F(Sequence, SaveMasterFileAsWaitsForASequenceRow) {
    writeSequence({"STD", ""});
    // Individual processing of one data file: there is no sequence to save.
    s.seqMode = false;
    s.dataFilePath = dir.file(fileNameOf(1));
    s.dataFileName = fileNameOf(1);
    s.openOnActivate = true;
    up().Show();
    EXPECT_FALSE(up().mnuFile1(2).Enabled());
    const std::string elsewhere = dir.file("elsewhere.mst");
    fake.saveAnswers.push_back(elsewhere);
    up().mnuFile1(2).click();
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    EXPECT_TRUE(fake.saveDialogs.empty());
    up().Unload();

    openMaster();
    EXPECT_TRUE(up().mnuFile1(2).Enabled());
    fake.saveAnswers.push_back(elsewhere);
    up().mnuFile1(2).click();
    EXPECT_TRUE(std::filesystem::exists(elsewhere));
    EXPECT_EQ(s.mstPath, elsewhere);
}

TEST_F(Sequence, ClosingANewFileListLeavesTheOpenMasterWhole) {
    writeSequence({"STD", "", ""});
    ASSERT_TRUE(Load_Master(s, fake, masterPath));
    storeCorrection();
    openMaster();
    selectAndReduce();
    up().cmdTarolEs(2).click();
    up().cmdOK.click();
    ASSERT_EQ(s.nMultiProc, 2);

    // File > "Create a master file", then "Close" without listing a folder.
    up().mnuFile1(1).click();
    frm_FileList& list = prog.form<frm_FileList>();
    ASSERT_TRUE(list.Visible());
    list.cmdClose.click();
    EXPECT_EQ(s.nFiles, 3);
    EXPECT_EQ(s.nMultiProc, 2);

    selectAndReduce();
    up().cmdTarolEs(1).click();
    Store back;
    ASSERT_TRUE(Load_Master(back, fake, masterPath));
    EXPECT_EQ(back.nFiles, 3);
    EXPECT_EQ(back.nMultiProc, 2);
    EXPECT_EQ(back.mstMatrix(mst::fileName, 5).toText(), fileNameOf(2));
    EXPECT_FALSE(back.mstMatrix(mst::procDate, 2).isBlank());
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
}

}  // namespace
}  // namespace zelkor
