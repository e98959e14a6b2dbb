// A master file opened for reading only (another program had it open, and the user answered No),
// as a user sees it: the time-selection window with its read-only mark and its grey save buttons,
// after a table pasted on the start window too, and the drift window with its grey Save and the
// reason on its status line; written as pictures for a person to look at.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <optional>

#include "core/MasterClaim.h"
#include "drift/frm_Regress.h"
#include "filelist/frm_FileList.h"
#include "import/frm_Missing_UPb.h"
#include "qt/LayoutCheck.h"
#include "qt/QtHost.h"
#include "sequence/SequenceFixture.h"
#include "settings/frm1_Settings.h"
#include "support/UserPress.h"

using namespace zelkor;

namespace {

struct ReadOnlyScreenshot : test::SequenceFixture, ::testing::Test {
    void savePicture(const forms::Form& form, const char* file) {
        QWidget* window = host.windowOf(form);
        ASSERT_NE(window, nullptr);
        const QString path = test::writeScreenshot(window, QString::fromLatin1(file));
        ASSERT_TRUE(QFileInfo::exists(path));
        std::printf("screenshot: %s\n", qPrintable(path));
    }
    // The windows draw what an event left before they take the next press, as for a user; on a
    // loaded machine the wait for the drawing may end later than a double click's interval.
    void settle() {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::qWaitFor([this] { return !up().displayPending(); }, 5000);
    }
    // A sequence whose master file another program has open, opened here for reading only (the
    // user answers No), its first row reduced.
    void openForReadingOnly() {
        host.quitWhenNoWindow = false;
        loadSettings();
        s.Method = 1;
        writeSequence({"STD", "", "STD", "", "STD", ""});
        elsewhere.emplace(masterPath);
        fake.answers = {platform::Answer::No};
        openMaster();
        ASSERT_TRUE(s.mstForReading);
        up().Move(0, 0, 19200, 12000);
        selectAndReduce();
    }
    qt::QtHost host{prog};
    std::optional<MasterClaim> elsewhere;
};

}  // namespace

TEST_F(ReadOnlyScreenshot, AMasterOpenedForReadingOnly) {
    host.quitWhenNoWindow = false;
    loadSettings();
    s.Method = 1;
    writeSequence({"STD", "", "STD", "", "STD", ""});
    // Every standard processed here: the correction is due.
    openMaster();
    up().Move(0, 0, 19200, 12000);
    for (int n = 0; n < 3; ++n) {
        selectAndReduce();
        // The row on screen is seen before it is saved.
        settle();
        up().cmdTarolEs(1).click();
    }
    ASSERT_EQ(s.nStdDone, 3) << fake.lastMessage();

    // Another program has it open; opened again here, the user answers No.
    s.masterClaim.release();
    MasterClaim elsewhere(masterPath);
    fake.answers = {platform::Answer::No};
    openMaster();
    ASSERT_TRUE(s.mstForReading);
    auto& w = up();
    selectAndReduce();
    EXPECT_TRUE(test::seen(w.lblReadOnly));
    EXPECT_FALSE(w.cmdTarolEs(1).Enabled);
    settle();
    savePicture(w, "time_selection_opened_for_reading");

    settle();
    w.cmdInterpolation.click();
    auto* drift = prog.loadedForm<drift::frm_Regress>();
    ASSERT_NE(drift, nullptr);
    for (int k : {0, 1, 3}) {
        drift->optIsoPL[k].click();
        drift->optInt[0].click();
        drift->cmdInterpolate2.click();
    }
    EXPECT_FALSE(drift->cmdSave.Enabled);
    settle();
    savePicture(*drift, "drift_opened_for_reading");
    drift->cmdClose.click();

    // Left for the start window by the missing-isotope window of a file without 207Pb, a table
    // pasted and "Next Step": the mark and the grey buttons stay.
    dir.write(fileNameOf(3), test::withoutAnalyte(rawFile(3), "Pb207"));
    for (int n = 0; n < 5 && s.curRow != 3; ++n) {
        settle();
        w.cmdOpenNext.click();
    }
    auto* missing = prog.loadedForm<import::frm_Missing_UPb>();
    ASSERT_NE(missing, nullptr);
    missing->cmdSorry.click();
    auto& start = prog.form<settings::frm1_Settings>();
    fake.clipboard = test::clipboardTableOf(rawFile(9));
    start.cmdPaste1.click();
    start.cmdOK1.click();
    ASSERT_TRUE(s.seqMode.isFalse());
    settle();
    w.cmdOpenNext.click();
    selectAndReduce();
    EXPECT_TRUE(test::seen(w.lblReadOnly));
    EXPECT_FALSE(w.cmdTarolEs(1).Enabled);
    settle();
    savePicture(w, "time_selection_opened_for_reading_after_a_paste");
}

// The same master kept under another name with "Save master file as": the copy takes writes, so
// the mark is gone and the save buttons are back at once, before any row is clicked.
TEST_F(ReadOnlyScreenshot, ACopyOfAMasterOpenedForReadingOnly) {
    openForReadingOnly();
    auto& w = up();
    ASSERT_FALSE(w.cmdTarolEs(1).Enabled);
    settle();
    fake.saveAnswers.push_back(dir.file("copy.mst"));
    ASSERT_TRUE(test::pressable(w.mnuFile1(2)));
    w.mnuFile1(2).click();
    ASSERT_FALSE(s.mstForReading);
    EXPECT_FALSE(test::seen(w.lblReadOnly));
    EXPECT_TRUE(test::pressable(w.cmdTarolEs(1)));
    EXPECT_TRUE(test::pressable(w.cmdProcStd));
    settle();
    savePicture(w, "time_selection_copy_of_a_master_opened_for_reading");
}

// A master opened for reading only, closed by File > "Create a master file" and a folder listed:
// the window names no master, counts nothing, shows no mark, and its saves are grey.
TEST_F(ReadOnlyScreenshot, AMasterClosedByAListedFolder) {
    openForReadingOnly();
    auto& w = up();
    settle();
    ASSERT_TRUE(test::pressable(w.mnuFile1(1)));
    w.mnuFile1(1).click();
    auto* list = prog.loadedForm<filelist::frm_FileList>();
    ASSERT_TRUE(list && list->Visible());
    test::TempDir other;
    other.write("Other1.csv", rawFile(1));
    fake.openAnswers.push_back(other.file("Other1.csv"));
    list->cmdOpen.click();
    settle();
    list->close();
    settle();
    EXPECT_EQ(w.Caption().find("Master file"), std::string::npos) << w.Caption();
    EXPECT_EQ(w.lblAllFile.Caption(), "");
    EXPECT_FALSE(test::seen(w.lblReadOnly));
    EXPECT_FALSE(test::pressable(w.cmdTarolEs(1)));
    EXPECT_FALSE(test::pressable(w.cmdProcStd));
    savePicture(w, "time_selection_after_a_listed_folder");
}
