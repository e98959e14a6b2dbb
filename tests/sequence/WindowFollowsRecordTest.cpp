// The time-selection window shows the state of the record, whatever route led there: a row of the
// loaded master opened from the window after a paste is saved as any row, a remark taken reaches
// the master file, and a master closed by a listed folder leaves no trace in the window. Every
// step is pressed as a user presses it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include <optional>

#include "MasterGuardsFixture.h"
#include "core/MasterClaim.h"
#include "core/MasterSettings.h"
#include "filelist/frm_FileList.h"

namespace zelkor {

using test::pressable;
using test::seen;

namespace {

struct WindowFollowsRecord : test::MasterGuardsFixture {
    // The buttons that save the row on screen, pressable or not as `saves` says.
    void expectRowSaves(bool saves, bool newLine) {
        auto& w = up();
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &w.cmdTarolEs(0), &w.cmdTarolEs(1), &w.cmdUseless})
            EXPECT_EQ(static_cast<bool>(pressable(*c)), saves) << c->name();
        EXPECT_EQ(static_cast<bool>(pressable(w.cmdTarolEs(2))), saves && newLine);
    }
};

// Paste after the missing-isotope window, "Next Step", "Open next -->": the row reached saves as
// any row of the master, and the row after it too.
TEST_F(WindowFollowsRecord, AMasterRowOpenedAfterAPasteIsSavedAsAnyRow) {
    toMasterRowAfterAPaste();
    ASSERT_EQ(s.curRow, 1);
    selectAndReduce();
    expectRowSaves(true, false);
    fake.messages.clear();
    PRESS(up().cmdTarolEs(1));
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    EXPECT_EQ(s.curRow, 3);
    expectRowSaves(true, false);
    PRESS(up().cmdTarolEs(1));
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    Store back;
    ASSERT_TRUE(files::Load_Master(back, fake, masterPath));
    EXPECT_FALSE(back.mstMatrix(mst::mr68, 1).isBlank());
    EXPECT_FALSE(back.mstMatrix(mst::mr68, 3).isBlank());
}

// A corrected master whose fourth row lacks 207Pb, left through the missing-isotope window: a
// paste, "Next Step" and "Process all samples" refuse, naming "Open next -->"; followed, the run
// stops for a selection, which the row then saves, and the run named again saves every sample.
TEST_F(WindowFollowsRecord, ProcessAllSamplesOverAPasteEndsInSavedRowsByTheWayItNames) {
    writeMaster({"STD", "", "", ""});
    ASSERT_TRUE(files::Load_Master(s, fake, masterPath));
    for (int r = 1; r <= s.nFiles; ++r)
        for (int c = mst::ff68; c <= mst::ff76Err; ++c) s.mstMatrix(c, r) = 1.0;
    s.mstPhase = 3;
    s.fileListMode = 1;
    ASSERT_TRUE(files::Save_Master(s, fake, masterPath));
    dropLeadOf(4);
    openMasterAsUser();
    ASSERT_EQ(s.mstPhase, 3);
    ASSERT_EQ(s.curRow, 2);
    toStartWindowThroughMissingIsotopes(4);
    // The file is put right meanwhile.
    dir.write(fileNameOf(4), rawFile(4));
    pasteOnStartWindow();
    nextStep();
    fake.messages.clear();
    PRESS(up().cmdProcSamp);
    ASSERT_EQ(fake.messages.size(), 1u);
    ASSERT_NE(fake.lastMessage().find("\"Open next -->\""), std::string::npos)
        << fake.lastMessage();

    PRESS(up().cmdOpenNext);
    ASSERT_EQ(s.curRow, 2);
    fake.answers = {platform::Answer::Yes};
    fake.messages.clear();
    PRESS(up().cmdProcSamp);
    ASSERT_NE(fake.lastMessage().find("Select the intervals of this file and save it, then run "
                                      "the processing again."),
              std::string::npos)
        << fake.lastMessage();
    ASSERT_EQ(s.curRow, 2);
    saveShownRow();
    ASSERT_EQ(s.curRow, 3);
    fake.answers = {platform::Answer::Yes};
    fake.messages.clear();
    PRESS(up().cmdProcSamp);
    EXPECT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    Store back;
    ASSERT_TRUE(files::Load_Master(back, fake, masterPath));
    for (int r = 2; r <= 4; ++r) EXPECT_FALSE(back.mstMatrix(mst::mr68, r).isBlank()) << r;
}

// Over a pasted table, "Open master file" cancelled or refused leaves the table as it was:
// individual processing, nothing offered to be saved into a row of the master.
TEST_F(WindowFollowsRecord, AnOpeningNotMadeLeavesAPastedTableUnsaved) {
    toPastedTableOverMaster();
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "a data file chosen" : "dialog cancelled");
        if (refused)
            failedMasterOpening();
        else {
            fake.openAnswers.push_back(std::nullopt);
            PRESS(up().cmdOpen);
        }
        EXPECT_TRUE(s.seqMode.isFalse());
        selectAndReduce();
        expectRowSaves(false, false);
    }
}

// A remark saved on a master row opened after a paste is in the master file when the master is
// opened again; one that the file cannot take (changed on disk by another program) is refused,
// with the text typed.
TEST_F(WindowFollowsRecord, ARemarkAfterAPasteIsInTheMasterFileOpenedAgain) {
    toMasterRowAfterAPaste();
    ASSERT_EQ(s.curRow, 1);
    PRESS(up().cmdRemark);
    up().txtRemark.Text = "checked by hand";
    fake.messages.clear();
    PRESS(up().cmdSaveRemark);
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    openMasterAsUser();
    EXPECT_EQ(cell(mst::remark, 1), "checked by hand");

    // Another program writes the file meanwhile: the remark is not taken, and the user is told.
    dir.write("seq.mst", test::fileBytes(masterPath) + "\r\n");
    PRESS(up().cmdRemark);
    up().txtRemark.Text = "second look";
    fake.messages.clear();
    PRESS(up().cmdSaveRemark);
    EXPECT_FALSE(up().pictCommentNewLine.Visible());
    ASSERT_FALSE(fake.messages.empty());
    EXPECT_NE(fake.lastMessage().find("second look"), std::string::npos) << fake.lastMessage();
    EXPECT_EQ(cell(mst::remark, 1), "checked by hand");
}

// File > "Create a master file" and a folder listed: the window names no master and counts
// nothing, and what needs one is grey, read only or not, until a master file is opened again.
TEST_F(WindowFollowsRecord, AMasterClosedByAListedFolderLeavesTheWindow) {
    writeMaster({"STD", "", "STD", "", "STD", ""});
    test::TempDir other;
    other.write("Other1.csv", rawFile(1));
    for (bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read only" : "writable");
        std::optional<MasterClaim> elsewhere;
        if (readOnly) {
            s.masterClaim.release();
            elsewhere.emplace(masterPath);
            fake.answers = {platform::Answer::No};
        }
        openMasterAsUser();
        ASSERT_EQ(s.mstForReading, readOnly);
        selectAndReduce();
        ASSERT_NE(up().Caption().find("Master file:  seq.mst"), std::string::npos);

        PRESS(up().mnuFile1(1));
        auto* list = prog.loadedForm<filelist::frm_FileList>();
        ASSERT_TRUE(list && list->Visible());
        fake.openAnswers.push_back(other.file("Other1.csv"));
        PRESS(list->cmdOpen);
        ASSERT_FALSE(mst::recordInProcess(s));
        list->close();
        auto& w = up();
        EXPECT_EQ(w.Caption().find("Master file"), std::string::npos) << w.Caption();
        for (forms::Label* l : {&w.lblAllFile, &w.lblStdFiNum, &w.lblSamFiNum, &w.lblPos})
            EXPECT_EQ(l->Caption(), "") << l->name();
        EXPECT_EQ(w.lblMiKeszul.Caption(), "No master file open");
        EXPECT_EQ(w.lblRizsa(3).Caption().find("Sequential"), std::string::npos);
        EXPECT_FALSE(seen(w.lblReadOnly));
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &w.cmdTarolEs(0), &w.cmdTarolEs(1), &w.cmdTarolEs(2), &w.cmdUseless, &w.cmdProcStd,
                 &w.cmdProcSamp, &w.cmdRemark, &w.cmdSave, &w.cmdOpenNext})
            EXPECT_FALSE(pressable(*c)) << c->name();
        EXPECT_FALSE(pressable(w.mnuFile1(2)));
        // The table of the master, by the menu as by its button.
        EXPECT_FALSE(pressable(w.mnuExport2(1)));
        EXPECT_TRUE(pressable(w.cmdOpen));
        // A new selection offers nothing to save either.
        selectAndReduce();
        EXPECT_FALSE(pressable(w.cmdTarolEs(1)));
        elsewhere.reset();
    }

    // Opened again, the master is the window's once more.
    s.masterClaim.release();
    openMasterAsUser();
    selectAndReduce();
    EXPECT_NE(up().Caption().find("Master file:  seq.mst"), std::string::npos);
    EXPECT_EQ(up().lblAllFile.Caption(), "6");
    EXPECT_EQ(up().lblMiKeszul.Caption(), "Sequential processing of standard files");
    expectRowSaves(true, false);
    EXPECT_TRUE(pressable(up().mnuExport2(1)));
}

// "Save in a new line" at the first row of a sound master in phase 1 is grey, whether the master
// before it was read only or sound.
TEST_F(WindowFollowsRecord, ASoundMasterAfterAReadOnlyOneShowsWhatItShowsAfterASoundOne) {
    writeMaster({"STD", "", "STD", "", "STD", ""});
    const std::string sound = dir.file("sound.mst");
    std::filesystem::copy_file(masterPath, sound);
    for (bool afterReadOnly : {false, true}) {
        SCOPED_TRACE(afterReadOnly ? "after a read-only master" : "after a sound master");
        s.masterClaim.release();
        masterPath = dir.file("seq.mst");
        std::optional<MasterClaim> elsewhere;
        if (afterReadOnly) {
            elsewhere.emplace(masterPath);
            fake.answers = {platform::Answer::No};
        }
        openMasterAsUser();
        ASSERT_EQ(s.mstForReading, afterReadOnly);
        masterPath = sound;
        openMasterAsUser();
        ASSERT_EQ(s.mstPhase, 1);
        ASSERT_EQ(s.curRow, 1);
        EXPECT_FALSE(pressable(up().cmdTarolEs(2)));
        EXPECT_FALSE(seen(up().lblReadOnly));
        selectAndReduce();
        expectRowSaves(true, false);
    }
}

}  // namespace
}  // namespace zelkor
