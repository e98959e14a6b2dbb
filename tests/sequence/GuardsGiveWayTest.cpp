// Around the guards of a loaded master, the controls and messages send the user a way that works:
// a remark on a row of the loaded master is saved whatever mode the window is in, and one on a
// record that takes no write is refused before it is typed; what the read-only state greys comes
// back as soon as the record takes writes, whatever route made it so; a master whose rows were
// read with two layouts lets the layout of most of its rows be set back, and says which rows were
// read how. Every step is pressed as a user presses it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MasterGuardsFixture.h"
#include "core/MasterClaim.h"
#include "settings/frm_InputForm.h"

namespace zelkor {

using platform::Answer;
using test::pressable;
using test::seen;

namespace {

struct GuardsGiveWay : test::MasterGuardsFixture {
    // Another program has the master open; opened here, the user answers No: for reading only.
    void openForReadingOnly() {
        fake.answers = {Answer::No};
        openMasterAsUser();
        ASSERT_TRUE(s.mstForReading);
    }

    // The buttons the read-only state greys, each pressable or not as `writes` says, and the mark
    // shown where the record takes no write.
    void expectWrites(bool writes) {
        auto& w = up();
        EXPECT_EQ(seen(w.lblReadOnly), !writes);
        EXPECT_EQ(seen(w.lblMiKeszul), writes);
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &w.cmdTarolEs(1), &w.cmdUseless, &w.cmdProcStd, &w.cmdRemark})
            EXPECT_EQ(static_cast<bool>(pressable(*c)), writes) << c->name();
    }
};

// A remark typed after a paste, on a row of the loaded master opened with "Open next", is stored
// in that row and the master file, and the window goes on; on a master opened for reading
// only the remark editor is grey, and the mark says why and that a copy takes writes.
TEST_F(GuardsGiveWay, ARemarkGoesIntoTheLoadedMasterOrIsRefusedAtOnce) {
    toMasterRowAfterAPaste();
    const int row = s.curRow;
    ASSERT_GE(row, 1);
    PRESS(up().cmdRemark);
    up().txtRemark.Text = "checked by hand";
    fake.messages.clear();
    PRESS(up().cmdSaveRemark);
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    EXPECT_FALSE(up().pictCommentNewLine.Visible());
    EXPECT_EQ(cell(mst::remark, row), "checked by hand");
    EXPECT_TRUE(pressable(up().cmdOpenPrev));
    EXPECT_TRUE(pressable(up().cmdOpen));
    EXPECT_TRUE(pressable(up().mnuFile1(0)));
    // The file holds it, and a save of another row keeps it (on the sequence again, after a master
    // file refused by its reader).
    failedMasterOpening();
    for (int n = 0; n < 3 && s.curRow == row; ++n) PRESS(up().cmdOpenNext);
    ASSERT_NE(s.curRow, row);
    saveShownRow();
    Store back;
    ASSERT_TRUE(files::Load_Master(back, fake, masterPath));
    EXPECT_EQ(back.mstMatrix(mst::remark, row).toText(), "checked by hand");

    // Opened for reading only: no remark can be begun, and the mark tells the way on.
    s.masterClaim.release();
    MasterClaim elsewhere(masterPath);
    openForReadingOnly();
    selectAndReduce();
    EXPECT_TRUE(seen(up().cmdRemark));
    EXPECT_FALSE(pressable(up().cmdRemark));
    fake.messages.clear();
    PRESS(up().lblReadOnly);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.lastMessage().find("opened for reading only"), std::string::npos);
    EXPECT_NE(fake.lastMessage().find("'Save master file as'"), std::string::npos);
}

// A master opened for reading only greys what would write; every route by which the record comes
// to take writes gives it all back and takes the mark away: another, sound master opened from the
// File menu (and after a row of it is saved, and when it is opened again), and a copy saved with
// "Save master file as".
TEST_F(GuardsGiveWay, WhatReadingOnlyGreysComesBackWhenTheRecordTakesWrites) {
    writeMaster({"STD", "", "STD", "", "STD", ""});
    const std::string seq = masterPath, sound = dir.file("sound.mst");
    std::filesystem::copy_file(seq, sound);
    MasterClaim elsewhere(seq);
    openForReadingOnly();
    selectAndReduce();
    expectWrites(false);

    // File > "Open a master file" of the sound copy, in phase 1.
    masterPath = sound;
    fake.openAnswers.push_back(sound);
    PRESS(up().mnuFile1(0));
    ASSERT_EQ(s.mstPath, sound) << fake.lastMessage();
    ASSERT_EQ(s.mstPhase, 1);
    selectAndReduce();
    expectWrites(true);
    saveShownRow();
    EXPECT_FALSE(s.mstMatrix(mst::mr68, 1).isBlank()) << fake.lastMessage();
    selectAndReduce();
    expectWrites(true);
    fake.openAnswers.push_back(sound);
    PRESS(up().mnuFile1(0));
    selectAndReduce();
    expectWrites(true);

    // Back to the master for reading only, then a copy of it under another name.
    masterPath = seq;
    openForReadingOnly();
    selectAndReduce();
    expectWrites(false);
    const std::string copy = dir.file("copy.mst");
    fake.saveAnswers.push_back(copy);
    PRESS(up().mnuFile1(2));
    ASSERT_EQ(s.mstPath, copy) << fake.lastMessage();
    expectWrites(true);
    fake.messages.clear();
    PRESS(up().cmdTarolEs(1));
    EXPECT_FALSE(s.mstMatrix(mst::mr68, 1).isBlank()) << fake.lastMessage();
}

// Four standards, the fourth read with the first data line 4 while the others were read with 3,
// opened with 4 in force: a row save is refused naming the rows read each way and the layout to
// set; that layout is then taken by Customize Import's Apply and by the default file the sequence
// was read with, and the rows save.
TEST_F(GuardsGiveWay, TheLayoutOfMostRowsIsSetBackAndTheRowsSave) {
    struct Route {
        const char* name;
        bool importWindow;
    };
    for (const Route& route : {Route{"Customize Import", true}, Route{"default file", false}}) {
        SCOPED_TRACE(route.name);
        s.setCSVdatLINE = 3;
        writeMaster({"STD", "", "STD", "", "STD", "", "STD"});
        const std::string sequenceDefaults = defaultFileWith(
            std::string("read-") + (route.importWindow ? "a" : "b") + ".def", [](SettingsArea&) {});
        openMasterAsUser();
        for (int n = 0; n < 4; ++n) saveShownRow();
        ASSERT_FALSE(s.mstMatrix(mst::mr68, 7).isBlank()) << fake.lastMessage();
        ASSERT_EQ(s.curRow, 1);
        rowReadWithDataLine(7, '4');

        // The odd layout in force (a default file of the start-up, say).
        s.setCSVdatLINE = 4;
        openMasterAsUser();
        ASSERT_TRUE(s.setCSVdatLINE.equals(4));
        ASSERT_EQ(s.curRow, 1);
        const std::string before = test::fileBytes(masterPath);
        fake.messages.clear();
        saveShownRow();
        EXPECT_EQ(s.curRow, 1);
        EXPECT_TRUE(test::fileBytes(masterPath) == before);
        const std::string said = fake.lastMessage();
        EXPECT_NE(said.find("were read from files of its kind with more than one layout"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("data from line 3, analytes from column 2, time in column 1: "
                            "Run13.csv (row 3), Run15.csv (row 5)"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("data from line 4, analytes from column 2, time in column 1: "
                            "Run17.csv (row 7)"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("Set the import layout to names on line 2, data from line 3"),
                  std::string::npos)
            << said;

        // The way named: line 3 set back from the start window.
        PRESS(up().cmdBack);
        fake.messages.clear();
        if (route.importWindow) {
            PRESS(start().mnuImport);
            auto& import = prog.form<settings::frm_InputForm>();
            ASSERT_TRUE(pressable(import.txtCSVdat));
            import.txtCSVdat.Text = "3";
            PRESS(import.cmdApply);
        } else {
            fake.openAnswers.push_back(sequenceDefaults);
            PRESS(start().cmdChooseSET);
        }
        EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
        EXPECT_TRUE(s.setCSVdatLINE.equals(3));

        // Row 1, read with line 3 as most rows were, is saved; so is row 7 with it.
        openMasterAsUser();
        ASSERT_EQ(s.curRow, 1);
        fake.messages.clear();
        saveShownRow();
        EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
        EXPECT_EQ(s.curRow, 3);
        for (int n = 0; n < 3 && s.curRow != 7; ++n) PRESS(up().cmdOpenNext);
        ASSERT_EQ(s.curRow, 7);
        fake.messages.clear();
        saveShownRow();
        EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
        EXPECT_EQ(s.curRow, 1);
    }
}

}  // namespace
}  // namespace zelkor
