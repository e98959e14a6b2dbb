// The hand-overs between the windows through the window manager, as a user walks them: whatever
// window shows a file, what is saved or exported is the analysis of that file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/AnalysisOwner.h"
#include "drift/frm_Regress.h"
#include "filelist/frm_FileList.h"
#include "files/StandardsFile.h"
#include "import/frm_Missing_UPb.h"
#include "reduction/ReductionMath.h"
#include "sequence/SequenceFixture.h"
#include "settings/frm1_Settings.h"
#include "settings/frm_DefPref.h"
#include "settings/frm_Defaults.h"
#include "timeselect/StartUp.h"

namespace zelkor {

using settings::frm1_Settings;

using drift::frm_Regress;

using import::frm_Missing_UPb;

using files::Load_Master;
using files::Load_Standards;
namespace {

struct WindowHandOver : test::SequenceFixture, ::testing::Test {
    void SetUp() override {
        loadSettings();
        s.Method = 1;
        s.lastDataDir = dir.path();
    }

    frm1_Settings& start() { return prog.form<frm1_Settings>(); }
    template <class F>
    bool isShown() const {
        auto* f = prog.loadedForm<F>();
        return f && f->Visible();
    }

    // A raw file like those of the sequence, of `slices` slices and with the analytes `heads`
    // (a subset of U238, U235, Th232, Pb208, Pb207, Pb206, Pb204); file n has 206Pb/238U about
    // 0.05 + 0.0025 n.
    std::string writeRaw(const std::string& name, int n, int slices = 40,
                         std::vector<std::string> heads = {"U238", "U235", "Th232", "Pb208",
                                                           "Pb207", "Pb206", "Pb204"}) {
        const std::vector<std::pair<std::string, double>> signal = {
            {"U238", 100000}, {"U235", 725}, {"Th232", 30000},           {"Pb208", 1500},
            {"Pb207", 250},   {"Pb204", 20}, {"Pb206", 5000 + 250.0 * n}};
        std::string f = "generated\r\nTime";
        for (const auto& h : heads) f += "," + h;
        f += "\r\n";
        for (int i = 1; i <= slices; ++i) {
            f += std::to_string(0.25 * i);
            int j = 0;
            for (const auto& h : heads) {
                double level = 0;
                for (const auto& [name, v] : signal)
                    if (name == h) level = v;
                const double ripple = 1 + 0.02 * std::sin(1.7 * i + j++ + n);
                f += "," + std::to_string(10 + (i > 10 ? level * ripple : 0));
            }
            f += "\r\n";
        }
        return dir.write(name, f);
    }

    // The measured 206Pb/238U of row r is the one of its own file.
    void expectRowOfItsOwnFile(int r) {
        SCOPED_TRACE("row " + std::to_string(r));
        ASSERT_FALSE(s.mstMatrix(mst::mr68, r).isBlank());
        EXPECT_NEAR(strictNumber(s.mstMatrix(mst::mr68, r)), 0.05 + 0.0025 * r, 0.001);
    }

    // A sequence of primary standards and samples whose standards are processed one by one, then
    // corrected in the drift window and saved there, as a user does it.
    void correctTheStandards() {
        s.defaultsDir = std::string(ZELKOR_SOURCE_DIR) + "/data/defaults";
        ASSERT_TRUE(Load_Standards(s, s, fake)) << fake.lastMessage();
        s.mstPrimaryStd = "91500";
        writeSequence({"STD", "", "STD", "", "STD", "", "STD"});
        openMaster();
        selectAndReduce();
        for (int n = 0; n < 4 && s.mstPhase == 1; ++n) up().cmdTarolEs(1).click();
        ASSERT_EQ(s.mstPhase, 2) << fake.lastMessage();

        up().cmdInterpolation.click();
        auto& drift = *prog.loadedForm<frm_Regress>();
        for (int k = 0; k <= 3; ++k) {
            drift.optIsoPL[k].click();
            drift.optInt[0].click();
            drift.cmdInterpolate2.click();
        }
        ASSERT_TRUE(drift.cmdSave.Enabled) << fake.lastMessage();
        drift.cmdSave.click();
        ASSERT_EQ(s.mstPhase, 3) << fake.lastMessage();
    }

    // Individual processing from the start window: the file at `path` chosen with "Browse and
    // next step" and reduced.
    void reduceInIndividualMode(const std::string& path) {
        start().Show();
        start().cmdIndividual.click();
        fake.openAnswers.push_back(path);
        start().cmdChooseUP.click();
        selectAndReduce();
    }

    bool summaryWritten() const { return std::filesystem::exists(dir.file("0_summary")); }
};

// Individual processing: a file the reader refuses for its missing 207Pb, then another file from
// the start window. The second file is opened, not only named.
TEST_F(WindowHandOver, AFileChosenAfterARefusedOneIsOpened) {
    const std::string good = writeRaw("good.csv", 1);
    const std::string no207 =
        writeRaw("no207.csv", 2, 40, {"U238", "U235", "Th232", "Pb208", "Pb206", "Pb204"});
    const std::string next = writeRaw("next.csv", 3, 50);

    reduceInIndividualMode(good);
    up().cmdBack.click();

    fake.openAnswers.push_back(no207);
    start().cmdChooseUP.click();
    ASSERT_TRUE(isShown<frm_Missing_UPb>());
    prog.loadedForm<frm_Missing_UPb>()->cmdSorry.click();
    ASSERT_TRUE(isShown<frm1_Settings>());

    fake.openAnswers.push_back(next);
    start().cmdChooseUP.click();
    EXPECT_EQ(s.nSlices, 50);
    EXPECT_EQ(s.analysisPath, next);
    EXPECT_EQ(up().lblmicsoda.Caption(), "  next.csv  ");
    EXPECT_EQ(prog.activeForm(), &up());

    // Nothing is reduced yet in the new file: nothing of the earlier ones goes out under its name.
    up().cmdApp_Click();
    EXPECT_FALSE(summaryWritten());
}

// A protected summary file is named as protected: a retry would not help.
TEST_F(WindowHandOver, AProtectedSummaryFileIsNamedAsProtected) {
    reduceInIndividualMode(writeRaw("good.csv", 1));
    const std::string summary = dir.write("0_summary", "old\r\n");
    std::filesystem::permissions(summary, std::filesystem::perms::owner_read |
                                              std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
    fake.messages.clear();
    up().cmdApp_Click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.lastMessage().find("is write-protected"), std::string::npos)
        << fake.lastMessage();
    EXPECT_EQ(test::fileBytes(summary), "old\r\n");
}

// The user brings the time-selection window to the front after a refused first file: it is not
// initialised on the emptied data under the refused file's name.
TEST_F(WindowHandOver, ReturningToTheWindowAfterARefusedFileShowsNothingOfIt) {
    const std::string no207 =
        writeRaw("no207.csv", 2, 40, {"U238", "U235", "Th232", "Pb208", "Pb206", "Pb204"});
    start().Show();
    start().cmdIndividual.click();
    fake.openAnswers.push_back(no207);
    start().cmdChooseUP.click();
    ASSERT_TRUE(isShown<frm_Missing_UPb>());
    up().activate();
    EXPECT_EQ(prog.activeForm(), &up());
    EXPECT_NE(up().lblmicsoda.Caption(), "  no207.csv  ");
}

// A time-selection window loaded again shows no analysis, and offers no export of one until its
// next analysis is reduced.
TEST_F(WindowHandOver, AWindowLoadedAgainOffersNoExport) {
    reduceInIndividualMode(writeRaw("good.csv", 1));
    ASSERT_TRUE(up().cmdCopy.Enabled);
    up().Unload();
    for (forms::CommandButton* b :
         {&up().cmdCopyHead, &up().cmdCopy, &up().cmdApp, &up().cmdCopyMas})
        EXPECT_FALSE(b->Enabled) << b->name();
}

// A file refused for a missing isotope leaves the previous results on screen; none of them can be
// saved or exported under the refused file's name.
TEST_F(WindowHandOver, ARefusedFileLeavesNothingToSaveOrExport) {
    const std::string good = writeRaw("good.csv", 1);
    const std::string no207 =
        writeRaw("no207.csv", 2, 40, {"U238", "U235", "Th232", "Pb208", "Pb206", "Pb204"});
    reduceInIndividualMode(good);
    ASSERT_TRUE(up().cmdApp.Enabled);

    fake.openAnswers.push_back(no207);
    up().cmdNewFile.click();
    ASSERT_TRUE(isShown<frm_Missing_UPb>());
    for (forms::CommandButton* b : {&up().cmdApp, &up().cmdCopy, &up().cmdCopyHead,
                                    &up().cmdCopySel, &up().cmdTarolEs(0), &up().cmdTarolEs(1)})
        EXPECT_FALSE(b->Enabled) << b->name();
    fake.messages.clear();
    up().cmdApp_Click();
    up().cmdCopySel_Click();
    EXPECT_FALSE(summaryWritten());
    EXPECT_EQ(fake.clipboard, "");
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_NE(fake.messages[0].text.find("Nothing was saved or exported"), std::string::npos);
}

// In a sequence the refused row is not stored with its neighbour's values.
TEST_F(WindowHandOver, ARefusedRowIsNotStoredWithItsNeighboursValues) {
    writeSequence({"STD", "STD", "STD"});
    writeRaw(fileNameOf(2), 2, 40, {"U238", "U235", "Th232", "Pb208", "Pb206", "Pb204"});
    openMaster();
    selectAndReduce();
    up().cmdTarolEs(1).click();  // row 1 saved, row 2 refused
    ASSERT_EQ(s.curRow, 2);
    ASSERT_TRUE(isShown<frm_Missing_UPb>());
    EXPECT_FALSE(up().cmdTarolEs(0).Enabled);
    up().cmdTarolEs_Click(0);
    up().cmdTarolEs_Click(1);
    EXPECT_TRUE(s.mstMatrix(mst::mr68, 2).isBlank());
    EXPECT_TRUE(s.mstMatrix(mst::procDate, 2).isBlank());
    Store onDisk;
    ASSERT_TRUE(Load_Master(onDisk, fake, masterPath));
    EXPECT_TRUE(onDisk.mstMatrix(mst::mr68, 2).isBlank());
    expectRowOfItsOwnFile(1);
}

// The correction saved in the drift window, then the samples in one run: each sample row holds
// its own file's analysis, not the one of the last standard still on screen.
TEST_F(WindowHandOver, SamplesAfterTheCorrectionAreTheirOwnFiles) {
    correctTheStandards();
    EXPECT_FALSE(s.openOnActivate);
    EXPECT_FALSE(s.reopenOnActivate);
    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcSamp.click();
    for (int r : {2, 4, 6}) expectRowOfItsOwnFile(r);
}

// The same with "Save and open next" on the row on screen.
TEST_F(WindowHandOver, SaveAndOpenNextAfterTheCorrectionStoresTheRowOnScreen) {
    correctTheStandards();
    const int r = s.curRow;
    ASSERT_EQ(s.mstMatrix(mst::rowType, r).toText(), "");
    EXPECT_EQ(s.analysisPath, s.mstDataDir + fileNameOf(r));
    up().cmdTarolEs(1).click();
    expectRowOfItsOwnFile(r);
}

// Settings applied while another window is in front leave the time-selection window behind:
// what it exports then is reduced with them, as the methods the line names say.
TEST_F(WindowHandOver, AnExportAfterAppliedSettingsIsReducedWithThem) {
    reduceInIndividualMode(writeRaw("one.csv", 1));
    ASSERT_TRUE(s.setUserAver(1).equals(4));
    auto& defaults = prog.form<settings::frm_Defaults>();
    defaults.Show();
    prog.form<settings::frm_DefPref>().Show();
    defaults.optUser(1)(1).Value = true;
    defaults.cmdApply.click();
    ASSERT_TRUE(s.setUserAver(1).equals(1));
    ASSERT_FALSE(s.reductionDone);

    up().cmdCopy.click();
    const std::string copied = fake.clipboard;
    up().A__ACTION_director();
    up().cmdCopy.click();
    EXPECT_EQ(copied, fake.clipboard);
}

// A folder listed for a new master file closes the open one: the rows its record leaves behind are
// no sequence's, so stepping through them opens none, declares no correction due and no master
// file is written from them.
TEST_F(WindowHandOver, AClosedRecordIsNoSequenceToStepThrough) {
    writeSequence({"STD", "", "STD", ""});
    openMaster();
    selectAndReduce();
    up().cmdTarolEs(1).click();
    ASSERT_EQ(s.mstPhase, 1);
    up().mnuFile1(1).click();
    auto& list = prog.form<filelist::frm_FileList>();
    fake.openAnswers.push_back(dir.file(fileNameOf(1)));
    list.cmdOpen.click();
    ASSERT_EQ(s.mstPhase, 0);
    up().cmdShowTab.click();
    list.cmdClose.click();

    const auto before = std::filesystem::directory_iterator(dir.path());
    const std::size_t files =
        static_cast<std::size_t>(std::distance(before, std::filesystem::directory_iterator()));
    for (forms::CommandButton* b : {&up().cmdOpenPrev, &up().cmdOpenNext, &up().cmdProcStd}) {
        fake.answers.push_back(platform::Answer::Yes);
        b->click();
        EXPECT_EQ(s.mstPhase, 0) << b->name();
    }
    EXPECT_EQ(
        static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                               std::filesystem::directory_iterator())),
        files);
}

// The result grid shows nothing of the previous file once a file of another length is opened.
TEST_F(WindowHandOver, TheResultGridIsEmptiedForAFileOfAnotherLength) {
    const std::string good = writeRaw("good.csv", 1);
    const std::string longer = writeRaw("longer.csv", 2, 50);
    reduceInIndividualMode(good);
    auto filledCells = [&] {
        int n = 0;
        const forms::Grid& g = up().Grid_Out;
        // Column 0 names the ratios and column 1 their averaging methods.
        for (int r = 1; r < g.rows(); ++r)
            for (int c = 2; c < g.cols(); ++c) n += !g.TextMatrix(r, c).empty();
        return n;
    };
    ASSERT_GT(filledCells(), 0);
    fake.openAnswers.push_back(longer);
    up().cmdNewFile.click();
    ASSERT_EQ(s.nSlices, 50);
    EXPECT_EQ(filledCells(), 0);
}

// What a user sees of a control: it and every panel it sits in are visible.
bool seen(forms::Control& c) {
    for (forms::Control* at = &c; at; at = at->parent().asControl())
        if (!at->Visible()) return false;
    return true;
}

// A drawing surface that shows nothing: at most cleared since it was made.
bool blank(const forms::Surface& p) {
    for (const forms::DrawOp& op : p.ops())
        if (op.kind != forms::DrawOp::Clear) return false;
    return true;
}

// A default file loaded from the window's menu under an analysis: the analysis is reduced again
// with its blank, and the window shows that blank (its band and its count) and takes its presses.
TEST_F(WindowHandOver, ADefaultFileLoadedUnderAnAnalysisKeepsItsBlankInSight) {
    reduceInIndividualMode(writeRaw("spot #01.csv", 1));
    up().Move(0, 0, 19200, 12000);
    fake.openAnswers.push_back(std::string(ZELKOR_SOURCE_DIR) +
                               "/data/defaults/Zelkor-defaults.def");
    up().mnuDefault(0).click();
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    ASSERT_TRUE(s.reductionDone);
    EXPECT_TRUE(seen(up().lblBLKshow));
    EXPECT_TRUE(seen(up().lblBLKtolig));
    EXPECT_EQ(up().lblBLKtolig.Caption(), " 8 ");
    const auto& ops = up().pict1.ops();
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(),
                            [this](const forms::DrawOp& op) {
                                return op.kind == forms::DrawOp::FilledBox &&
                                       op.color == s.col_BL.toLong();
                            }),
              1);
    // A SHIFT press moves the blank's end.
    const std::string before = s.blkEnd.toText();
    up().pict1.mouseDown(2, 1, up().pict1.Width * 11.5 / 40, 100);
    EXPECT_NE(s.blkEnd.toText(), before);
}

// The time-selection window at a size a screen gives it, so that its layout draws the plots, before
// it is shown for the first time.
struct NoAnalysisShown : WindowHandOver {
    void SetUp() override {
        WindowHandOver::SetUp();
        up().Move(0, 0, 19200, 12000);
    }
    void expectNoAnalysisShown() {
        EXPECT_TRUE(blank(up().pict1));
        EXPECT_TRUE(blank(up().pict2));
        const std::vector<forms::Control*> panels = {
            &up().cmdZizeges, &up().Grid_Out, &up().chkI(6), &up().lblAver(6), &up().cmdCopy};
        for (forms::Control* c : panels) EXPECT_FALSE(seen(*c)) << c->name();
        EXPECT_EQ(up().lblmicsoda.Caption(), "");
        // A press on the empty plots does nothing, and says nothing.
        fake.messages.clear();
        up().pict1.mouseDown(1, 0, 3000, 100);
        up().pict1.mouseDown(2, 0, 6000, 100);
        up().pict2.mouseDown(1, 1, 1000, 100);
        EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
        EXPECT_TRUE(blank(up().pict1));
    }
};

// A failed paste on the start window empties the analysis in memory; the master file opened next
// shows its first row without a message about drawing the emptied data.
TEST_F(NoAnalysisShown, AFailedPasteLeavesNoMessageForTheNextOpening) {
    writeSequence({"STD", "STD"});
    openMaster();
    selectAndReduce();
    up().cmdBack.click();
    fake.clipboard = "no table";
    start().cmdPaste1.click();
    ASSERT_EQ(fake.messages.size(), 1u);
    up().Move(0, 0, 19200, 12000);
    fake.openAnswers.push_back(masterPath);
    start().cmdOpenMaster.click();
    EXPECT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    EXPECT_EQ(up().lblmicsoda.Caption(), "  " + fileNameOf(1) + "  ");
    EXPECT_FALSE(blank(up().pict1));
}

// A master file opened from the start window away from its data files: the one message says why,
// and the window shows nothing of an analysis (no design-time panels, no curves).
TEST_F(NoAnalysisShown, AMasterAwayFromItsDataFilesShowsNoAnalysis) {
    writeSequence({"STD", ""});
    test::TempDir elsewhere;
    masterPath = elsewhere.write("seq.mst", test::fileBytes(masterPath));
    start().Show();
    fake.openAnswers.push_back(masterPath);
    start().cmdOpenMaster.click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.lastMessage().find("must lie in the folder of its master file"),
              std::string::npos);
    ASSERT_EQ(prog.activeForm(), &up());
    expectNoAnalysisShown();
    // The next file that can be read brings the analysis panels back.
    dir.write("seq.mst", test::fileBytes(masterPath));
    fake.openAnswers.push_back(dir.file("seq.mst"));
    up().cmdOpen.click();
    EXPECT_TRUE(seen(up().chkI(6)));
    EXPECT_TRUE(seen(up().Grid_Out));
    EXPECT_FALSE(blank(up().pict1));
}

// The first file chosen in individual processing is no data file: the start-up example's curves
// do not stay under an empty file name, and presses on the plot say nothing.
TEST_F(NoAnalysisShown, ANonDataFileChosenFirstShowsNoAnalysis) {
    timeselect::Start_Up(s, fake, ZELKOR_PROGRAM_DIR);
    ASSERT_TRUE(s.analysisOwned) << "the example is in memory";
    fake.messages.clear();
    const std::string notes = dir.write("notes.csv", "Notes of the session\r\nno data, here\r\n");
    start().Show();
    start().cmdIndividual.click();
    fake.openAnswers.push_back(notes);
    start().cmdChooseUP.click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.lastMessage().rfind("Error occurred while trying to load file: ", 0), 0u);
    expectNoAnalysisShown();
}

// The guard itself: the analysis belongs to the file it was read from, and only once reduced.
TEST_F(WindowHandOver, TheGuardNamesWhyItRefuses) {
    struct Case {
        const char* what;
        std::function<void(Store&)> make;
        const char* path;
        const char* expected;  // part of the refusal; "" = may be written
    } cases[] = {
        {"nothing read", [](Store&) {}, "/d/a.csv", "no data is in memory"},
        {"read, not reduced", [](Store& t) { analysisRead(t, "/d/a.csv", "a.csv"); }, "/d/a.csv",
         "has not been calculated"},
        {"read and reduced",
         [](Store& t) {
             analysisRead(t, "/d/a.csv", "a.csv");
             analysisReduced(t);
         },
         "/d/a.csv", ""},
        {"another file",
         [](Store& t) {
             analysisRead(t, "/d/a.csv", "a.csv");
             analysisReduced(t);
         },
         "/d/b.csv", "belongs to a.csv, not to b.csv."},
        {"a file of the same name in another folder",
         [](Store& t) {
             analysisRead(t, "/d1/f1.csv", "f1.csv");
             analysisReduced(t);
         },
         "/d2/f1.csv", "belongs to f1.csv in the folder /d1, not to f1.csv in the folder /d2."},
        {"the same name written with the other separator",
         [](Store& t) {
             analysisRead(t, "C:\\run\\f1.csv", "f1.csv");
             analysisReduced(t);
         },
         "C:\\run/f1.csv", "belongs to C:\\run\\f1.csv, not to C:\\run/f1.csv."},
        {"reduced, then read again",
         [](Store& t) {
             analysisRead(t, "/d/a.csv", "a.csv");
             analysisReduced(t);
             analysisRead(t, "/d/a.csv", "a.csv");
         },
         "/d/a.csv", "has not been calculated"},
        {"reduced, then a default file loaded",
         [](Store& t) {
             analysisRead(t, "/d/a.csv", "a.csv");
             analysisReduced(t);
             settingsInForceChanged(t, t);
         },
         "/d/a.csv", "calculated with other settings than those in force"},
        {"a default file loaded, then reduced again",
         [](Store& t) {
             analysisRead(t, "/d/a.csv", "a.csv");
             settingsInForceChanged(t, t);
             analysisReduced(t);
         },
         "/d/a.csv", ""},
        {"reduced, then emptied",
         [](Store& t) {
             analysisRead(t, "/d/a.csv", "a.csv");
             analysisReduced(t);
             Clear_Data(t);
         },
         "/d/a.csv", "no data is in memory"},
    };
    for (const auto& c : cases) {
        Store t;
        c.make(t);
        const std::string name = std::filesystem::path(c.path).filename().string();
        const std::string refusal = analysisWriteRefusal(t, c.path, name);
        if (std::string(c.expected).empty())
            EXPECT_EQ(refusal, "") << c.what;
        else
            EXPECT_NE(refusal.find(c.expected), std::string::npos) << c.what << ": " << refusal;
    }
}

}  // namespace
}  // namespace zelkor
