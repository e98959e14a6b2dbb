// A master file opened alone in a folder, away from its data files, as a user opens it: the
// window is the master's, its table shows through "Table", and its exports are those it gives
// beside its files. Only what needs a row's file is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "OlderMasterFixture.h"
#include "drift/frm_Regress.h"
#include "filelist/frm_FileList.h"
#include "files/RecordReadOnly.h"
#include "runtime/VbText.h"
#include "settings/frm1_Settings.h"
#include "support/UserPress.h"

namespace zelkor {

using filelist::frm_FileList;

using settings::frm1_Settings;

using test::OlderMaster;
using test::pressable;
using test::seen;

namespace {

// How the user comes to open the master: from the start window, or with File > "Open a master
// file" in the time-selection window after a file processed on its own.
enum class Route { startWindow, fileMenu };

// What a user of a fresh run of the program gets of a master file: the boxes its opening shows,
// and the Isoplot, full and selected exports pressed in its table. Without its files, the next
// row is opened too.
struct Opened {
    std::vector<std::string> boxes;
    std::vector<std::string> exports;
};

void openAndExport(const std::string& master, Route route, bool withoutFiles, Opened& out) {
    test::SequenceFixture user;
    user.loadSettings();
    user.s.Method = 1;
    user.s.lastDataDir = user.dir.path();
    user.s.expSave = 0;  // the exports go onto the clipboard only
    auto& start = user.prog.form<frm1_Settings>();
    start.Show();
    if (route == Route::fileMenu) {
        user.fake.openAnswers.push_back(user.dir.write("single.csv", user.rawFile(1)));
        PRESS(start.cmdIndividual);
        PRESS(start.cmdChooseUP);
        user.selectAndReduce();
        ASSERT_TRUE(user.fake.messages.empty()) << user.fake.lastMessage();
        user.fake.openAnswers.push_back(master);
        PRESS(user.up().mnuFile1(0));
    } else {
        user.fake.openAnswers.push_back(master);
        PRESS(start.cmdOpenMaster);
    }
    for (const auto& m : user.fake.messages) out.boxes.push_back(m.text);
    user.fake.messages.clear();
    ASSERT_EQ(user.s.mstPath, master);

    // The window is the master's: its name, its sequence panel with its rows counted, "Table"
    // and the Export menu.
    auto& up = user.up();
    ASSERT_TRUE(up.Visible());
    EXPECT_EQ(up.Caption(), "Zelkor v.2.07  ---  Master file:  " + user.s.mstName);
    EXPECT_TRUE(seen(up.pictSeq));
    EXPECT_EQ(up.lblAllFile.Caption(), vb::generalNumber(user.s.nFiles));
    EXPECT_EQ(up.lblPos.Caption().substr(0, 1), vb::generalNumber(user.s.curRow));
    EXPECT_TRUE(pressable(up.mnuExport2(1)));
    PRESS(up.cmdShowTab);
    auto* list = user.prog.loadedForm<frm_FileList>();
    ASSERT_TRUE(list && list->Visible());
    EXPECT_TRUE(seen(list->FlexGrid2));
    for (forms::CommandButton* b : {&list->cmdExpQuick, &list->cmdExpSel, &list->cmdExpSel2}) {
        user.fake.clipboard.clear();
        PRESS(*b);
        out.exports.push_back(user.fake.clipboard);
    }
    EXPECT_TRUE(user.fake.messages.empty()) << user.fake.lastMessage();
    if (!withoutFiles) return;

    // What needs a row's file is refused, and says why: nothing of a row can be saved, and the
    // next row's file is named as not there.
    PRESS(list->cmdClose);
    EXPECT_FALSE(pressable(up.cmdTarolEs(1)));
    EXPECT_FALSE(pressable(up.cmdUseless));
    const int row = user.s.curRow;
    PRESS(up.cmdOpenNext);
    ASSERT_NE(user.s.curRow, row);
    ASSERT_EQ(user.fake.messages.size(), 1u) << user.fake.lastMessage();
    EXPECT_NE(user.fake.lastMessage().find("Error occurred while trying to load file: " +
                                           user.s.mstDataDir + user.s.dataFileName),
              std::string::npos)
        << user.fake.lastMessage();
    EXPECT_EQ(up.Caption(), "Zelkor v.2.07  ---  Master file:  " + user.s.mstName);
}

struct MasterWithoutFiles : OlderMaster {
    test::TempDir beside, away;

    // A copy of the master with its data files in another folder (the one here may be open in
    // this run of the program), and one of the master alone in a third.
    std::pair<std::string, std::string> copies() {
        for (const auto& [name, bytes] : test::folderFiles(dir.path()))
            if (name.front() != '.') beside.write(name, bytes);
        const std::string name = std::filesystem::path(masterPath).filename().string();
        away.write(name, test::fileBytes(masterPath));
        return {beside.file(name), away.file(name)};
    }

    // Opened without its files by either way, it shows and exports as it does beside them,
    // in one box whose words are `said`.
    void expectAsBesideItsFiles(const std::vector<std::string>& said) {
        const auto [withFiles, alone] = copies();
        Opened besideFiles;
        openAndExport(withFiles, Route::startWindow, false, besideFiles);
        ASSERT_EQ(besideFiles.exports.size(), 3u);
        for (Route route : {Route::startWindow, Route::fileMenu}) {
            SCOPED_TRACE(route == Route::startWindow ? "start window" : "File menu");
            Opened without;
            openAndExport(alone, route, true, without);
            ASSERT_EQ(without.boxes.size(), 1u) << without.boxes.back();
            for (const std::string& words : said)
                EXPECT_NE(without.boxes[0].find(words), std::string::npos) << words << "\n"
                                                                           << without.boxes[0];
            ASSERT_EQ(without.exports.size(), 3u);
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_EQ(without.exports[k], besideFiles.exports[k]);
        }
    }
};

// A master an earlier version corrected with its Tzero errors as half-widths of the band: read
// only, with its files or without.
TEST_F(MasterWithoutFiles, AnEarlierVersionsCorrectedMasterShowsAndExportsItsRows) {
    writeIntervalMaster();
    expectAsBesideItsFiles({"open for reading and export", "row 1: Run11.csv", "row 5: Run15.csv",
                            "Error occurred while trying to load file: "});
}

// A master of this version, its standards corrected and its samples processed through the
// windows, moved alone to another folder: it takes writes, and the row it opens on cannot be
// read.
TEST_F(MasterWithoutFiles, AMasterOfThisVersionShowsAndExportsItsRows) {
    s.Method = 1;
    s.mstPrimaryStd = "91500";
    // Its titles name the analytes, as the file list writes them from the first file it reads.
    const char* heads[] = {"U238", "U235", "Th232", "Pb208", "Pb207", "Pb206", "Pb204"};
    for (int k = 1; k <= 7; ++k) s.analyteName(k) = heads[k - 1];
    writeSequence({"STD", "", "STD", "", "STD", "", "STD"});
    openMaster();
    selectAndReduce();
    for (int n = 0; n < 4 && s.mstPhase == 1; ++n) PRESS(up().cmdTarolEs(1));
    ASSERT_EQ(s.mstPhase, 2) << fake.lastMessage();
    PRESS(up().cmdInterpolation);
    auto& drift = *prog.loadedForm<drift::frm_Regress>();
    for (int k = 0; k <= 3; ++k) {
        drift.optIsoPL[k].click();
        drift.optInt[0].click();
        drift.cmdInterpolate2.click();
    }
    PRESS(drift.cmdSave);
    ASSERT_EQ(s.mstPhase, 3) << fake.lastMessage();
    fake.answers.push_back(platform::Answer::Yes);
    PRESS(up().cmdProcSamp);
    ASSERT_EQ(s.nFilesDone, 7) << fake.lastMessage();
    expectAsBesideItsFiles(
        {"Error occurred while trying to load file: ", fileNameOf(2), fileNameOf(7)});
}

}  // namespace
}  // namespace zelkor
