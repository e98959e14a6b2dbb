/*
 * Drives the file-list window through building a master file from raw data files. It lists a
 * temporary directory, orders the files by parts of their names and picks the standards and a
 * primary. It then answers the save question and the save dialog and reads the written file back
 * with Load_Master. The fixture queues answers on the fake platform before each click, because the
 * window takes them in order: first the Yes/No question, then the dialog. listOpen tells whether
 * the window has gone, which the tests expect after a successful save. Other tests cover refused
 * names, the Defaults window shown before saving, the reset of the sequence that was open before,
 * and names a code page 1252 master file cannot hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FileListFixture.h"
#include "filelist/frm_MoreStandards.h"
#include "files/MasterFile.h"
#include "files/TextFile.h"
#include "settings/frm_Defaults.h"
#include "timeselect/frm2_UP.h"

using zelkor::filelist::frm_FileList;
using zelkor::filelist::frm_MoreStandards;

using zelkor::settings::frm_Defaults;

using zelkor::files::Load_Master;

using zelkor::timeselect::frm2_UP;

using namespace zelkor;

namespace {

class MasterCreation : public test::FileListFixture {
protected:
    // Every save in these tests goes to this one name in the temporary directory.
    std::string target() const { return dir.file("0-run.mst"); }

    // Lists and orders by the first two characters of the names.
    void ordered(const std::vector<std::string>& names) {
        listDirectory(names);
        // String-search option 0 with Combo2 set to 2 makes the leading "01", "02" and so on the
        // ordering key.
        list().optStringSearch(0).click();
        list().Combo2.edit("2");
        list().cmdReOrd.click();
        // If files were dropped, the assertion shows the last message; messages are then cleared
        // so each test sees only what follows.
        ASSERT_EQ(s.nFiles, static_cast<int>(names.size())) << platform.lastMessage();
        platform.messages.clear();
    }
    // Presses "Save master file", answering the defaults question with Yes and the dialog with
    // the target (or Cancel).
    void save(bool cancel = false) {
        // Yes is queued before the dialog answer because the question comes first; nullopt cancels
        // the dialog.
        platform.answers.push_back(platform::Answer::Yes);
        platform.saveAnswers.push_back(cancel ? std::nullopt
                                              : std::optional<std::string>(target()));
        list().cmdSave.click();
    }
    // A null form means the window was unloaded, as it is after the master file was written.
    bool listOpen() const { return prog.loadedForm<frm_FileList>() != nullptr; }
};

// Five PL files and two zr files: the one standard kind has enough files for a primary standard.
const std::vector<std::string> onePrimary = {"01_PL-a.csv", "02_zr.csv", "03_PL-b.csv",
                                             "04_PL-c.csv", "05_zr.csv", "06_PL-d.csv",
                                             "07_PL-e.csv"};

TEST_F(MasterCreation, OneStandardBecomesThePrimaryAndTheFileIsWritten) {
    ordered(onePrimary);
    // The stale name must be replaced by the one found for the single standard.
    s.primaryStdName = "stale";
    save();
    ASSERT_FALSE(listOpen()) << platform.lastMessage();
    EXPECT_EQ(s.nStdFiles, 5);
    EXPECT_EQ(s.primaryStdName, "Plesovice");
    EXPECT_EQ(s.fileStdType(1), "STD");
    EXPECT_EQ(platform.messages.front().title,
              "Save promply or show Defaults Window before saving?");
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    // The dialog proposes "0-" plus the listed directory's own name, before the answer picks
    // target().
    EXPECT_EQ(platform.saveDialogs[0].fileName,
              dir.path() + "/0-" + dir.path().substr(dir.path().rfind('/') + 1) + ".mst");
    EXPECT_EQ(s.mstPath, target());

    Store back;
    // The reading store is given 103 fixed columns and the seven analytes of rawCsv before
    // loading.
    back.nFixCols = 103;
    back.nAnalytes = 7;
    ASSERT_TRUE(Load_Master(back, platform, target()));
    EXPECT_EQ(back.nFiles, 7);
    EXPECT_EQ(back.nStdFiles, 5);
    EXPECT_EQ(back.mstPrimaryStd, "Plesovice");
    EXPECT_EQ(back.mstMatrix(2, 1).toText(), "STD");
    EXPECT_EQ(back.mstMatrix(3, 1).toText(), "Plesovice");
    EXPECT_EQ(back.mstMatrix(0, 2).toText(), "02_zr.csv");
    EXPECT_EQ(back.mstMatrix(5, 0).toText(), "206/238 age");
    // A freshly created master file is at phase 1.
    EXPECT_EQ(back.mstPhase, 1);
}

TEST_F(MasterCreation, FewerThanFourPrimaryFilesWriteNothing) {
    // Only three of the four files are PL files, below the four required, so neither a question
    // nor a dialog follows.
    ordered({"01_PL-a.csv", "02_zr.csv", "03_PL-b.csv", "04_PL-c.csv"});
    list().cmdSave.click();
    EXPECT_EQ(platform.lastMessage().substr(0, 34), " Too few standard file (<4), drift");
    EXPECT_TRUE(platform.saveDialogs.empty());
    EXPECT_TRUE(listOpen());
}

TEST_F(MasterCreation, ADeselectedTypeNoLongerCountsAsAPrimaryFile) {
    ordered({"01_PL-a.csv", "02_PL-b.csv", "03_PL-c.csv", "04_PL-d.csv"});
    list().FlexGrid2.dblClickCell(3, 2);  // clears the type of file 2 in the grid only
    list().cmdSave.click();
    // The save counts three primary files, so it follows the grid rather than the earlier
    // ordering.
    EXPECT_EQ(s.nStdFiles, 3);
    EXPECT_EQ(platform.lastMessage().substr(0, 28), " Too few standard file (<4),");
    EXPECT_TRUE(platform.saveDialogs.empty());
}

TEST_F(MasterCreation, CancelOrARefusedNameKeepsTheList) {
    ordered(onePrimary);
    // A cancelled dialog writes nothing and leaves the list open.
    save(true);
    EXPECT_TRUE(listOpen());
    EXPECT_FALSE(test::fileBytes(target()).size());
    dir.write("0-run.mst", "earlier");
    // An existing target is refused, its content is kept, and the list stays open.
    save();
    EXPECT_TRUE(listOpen());
    EXPECT_EQ(platform.lastMessage().substr(0, 37), "The given file name is used already.\r");
    EXPECT_EQ(test::fileBytes(target()), "earlier");
    EXPECT_EQ(s.nFiles, 7);
}

TEST_F(MasterCreation, NoToTheQuestionShowsTheDefaultsOnceUntilTheMarkIsCleared) {
    ordered(onePrimary);
    list().cmdSave.click();  // No is the default answer
    // After the defaults are shown the window holds this mark in listScratch; the next click then
    // goes straight to the dialog without asking.
    EXPECT_EQ(list().listScratch, "jhaobtuw");
    ASSERT_NE(prog.loadedForm<frm_Defaults>(), nullptr);
    EXPECT_TRUE(prog.loadedForm<frm_Defaults>()->Visible);
    EXPECT_TRUE(platform.saveDialogs.empty());
    const auto questions = platform.messages.size();
    platform.saveAnswers.push_back(target());
    list().cmdSave.click();
    EXPECT_EQ(platform.messages.size(), questions);  // straight to the dialog
    EXPECT_FALSE(listOpen());
}

TEST_F(MasterCreation, TheTitlesNameTheMethodsInForceWhenTheFileIsSaved) {
    ordered(onePrimary);
    list().cmdSave.click();  // No: the defaults are looked at before saving
    auto& defaults = *prog.loadedForm<frm_Defaults>();
    // Picks whichever of methods 2 and 3 is not in force, so applying is a real change.
    const int median = s.setUserAver(1).equals(3) ? 2 : 3;
    defaults.optUser(1)(median).Value = true;
    defaults.cmdApply.click();
    ASSERT_TRUE(s.setUserAver(1).equals(median)) << platform.lastMessage();
    platform.saveAnswers.push_back(target());
    list().cmdSave.click();
    ASSERT_FALSE(listOpen()) << platform.lastMessage();

    Store back;
    ASSERT_TRUE(Load_Master(back, platform, target()));
    // The column-30 title names the method in force at the save: 3 gives MEDoR, 2 gives AMoR.
    EXPECT_EQ(back.mstMatrix(30, 0).toText(),
              median == 3 ? "MR 6/8  (calc. by MEDoR)" : "MR 6/8  (calc. by AMoR)");
    EXPECT_TRUE(back.setUserAver(1).equals(median));
}

TEST_F(MasterCreation, TwoStandardsWithoutPrimaryOpenTheChooserAndRefuse) {
    // Two standard kinds and no primary chosen: the save reports too few standard files and opens
    // the chooser.
    ordered({"01_PL-a.csv", "02_GJ-a.csv", "03_PL-b.csv", "04_PL-c.csv", "05_PL-d.csv"});
    list().cmdSave.click();
    EXPECT_EQ(platform.lastMessage().substr(0, 16), " Too few standar");
    auto* chooser = prog.loadedForm<frm_MoreStandards>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->Visible);
    chooser->optPrimary(1).click();
    chooser->cmdOK.click();
    // The file list is activated again after the chooser closes, before the save.
    list().activate();
    save();
    EXPECT_FALSE(listOpen()) << platform.lastMessage();
    EXPECT_EQ(s.primaryStdName, "Plesovice");
    EXPECT_EQ(s.stdTypeName2, "GJ-1");
}

TEST_F(MasterCreation, ANewListClosesTheSequenceThatWasOpen) {
    // State of an earlier sequence that listing a new directory must reset.
    s.mstName = "old.mst";
    s.mstPath = dir.file("old.mst");
    s.mstPhase = 3;
    s.nFiles = 40;
    s.nMultiProc = 2;
    listDirectory({"01_PL-a.csv"});
    EXPECT_EQ(s.mstPhase, 0);
    EXPECT_EQ(s.mstName, "");
    EXPECT_EQ(s.nMultiProc, 0);
    EXPECT_NE(s.mstPath, dir.file("old.mst"));
    // Closing the window empties the file list and the directory names.
    list().cmdClose.click();
    EXPECT_EQ(s.nFiles, 0);
    EXPECT_EQ(s.dirFiles(1), "");
}

// A new master file holds no drift correction: the sensitivities, standard-matching figures and
// method texts of a corrected master open before do not pass into it, nor into the exports of its
// rows.
TEST_F(MasterCreation, ANewMasterFileTakesNothingOfTheCorrectionOfTheMasterOpenBefore) {
    const std::string corrected =
        std::string(ZELKOR_SOURCE_DIR) + "/tests/data/master/before_one_meaning_common_lead.mst";
    // Loading a drift-corrected master first fills sensitivities, matching figures and method
    // texts that the new file must not inherit.
    ASSERT_TRUE(Load_Master(s, platform, corrected)) << platform.lastMessage();
    ASSERT_EQ(s.sensU.toText(), "2463");
    ASSERT_NE(s.mstHeader(7, 5), "x");
    platform.messages.clear();
    ordered(onePrimary);
    save();
    ASSERT_FALSE(listOpen()) << platform.lastMessage();
    std::string bytes;
    ASSERT_TRUE(files::readFileBytes(target(), bytes));
    std::vector<std::string> lines;
    // Splits the written bytes at each CR LF; any text after the last CR LF is not taken.
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(bytes.substr(at, end - at));
    ASSERT_GE(lines.size(), 5u);
    auto endsWith = [](const std::string& line, const std::string& end) {
        return line.size() >= end.size() &&
               line.compare(line.size() - end.size(), end.size(), end) == 0;
    };
    // The third line ends with empty sensitivity cells, the fourth holds zero matching figures,
    // and the fifth ends in x cells.
    EXPECT_TRUE(endsWith(lines[2], "Sensitivity in cps/ppm U Th Pb\t\t\t\tx")) << lines[2];
    EXPECT_EQ(lines[3], "Standard matching:\t0\t0\t0\t0\t0\t0\t0\t0\tx");
    EXPECT_TRUE(endsWith(lines[4], "\tx\tx\tx\tx")) << lines[4];
    // The store's correction texts and drift method text are cleared as well.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s.corrText(k), "") << k;
    EXPECT_EQ(s.driftMethodText, "");
}

// A master file holds Windows Western text: a data file whose name it would hold altered ("?" for
// "ř") could never be opened from its row again, so the file list leaves it out and says which
// and why; names within the code page go the whole way from the listing to the opened row.
TEST_F(MasterCreation, NamesTheMasterFileCannotHoldAreLeftOutAndNamed) {
    const std::vector<std::string> names = {"01_PL-\xC3\xA9.csv",               // é
                                            "02_zr \xC5\x99.csv",               // ř
                                            "03_PL-\xC3\xBC.csv",               // ü
                                            "04_PL-\xC2\xB1.csv",               // ±
                                            "05_\xE6\xA0\xB7\xE5\x93\x81.csv",  // Chinese
                                            "06_PL-d.csv",
                                            "07_zr.csv",
                                            "08_PL-\"q\".csv"};
    listDirectory(names);
    // Grid row 2, the name with ř, gets the button-face background, while an accepted name stays
    // white.
    EXPECT_EQ(list().Grid3.cellFormat(2, 0).back, forms::buttonFace) << list().Grid3.cellText(2, 0);
    EXPECT_EQ(list().Grid3.cellFormat(1, 0).back, forms::QBColor(15))
        << list().Grid3.cellText(1, 0);
    list().optStringSearch(0).click();
    list().Combo2.edit("2");
    list().cmdReOrd.click();

    // Indexes 1, 4 and 7 are left out, and each is named in the one message.
    ASSERT_EQ(s.nFiles, 5);
    EXPECT_EQ(column(0),
              (std::vector<std::string>{names[0], names[2], names[3], names[5], names[6]}));
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string& text = platform.messages[0].text;
    EXPECT_EQ(text.substr(0, 48), "These data files are left out of the sequence:\r\r");
    for (int i : {1, 4, 7}) EXPECT_NE(text.find(names[static_cast<std::size_t>(i)]), text.npos);
    for (int i : {0, 2, 3, 5, 6})
        EXPECT_EQ(text.find(names[static_cast<std::size_t>(i)]), text.npos);
    EXPECT_NE(text.find("code page 1252"), text.npos);
    EXPECT_EQ(platform.messages[0].icon, platform::Icon::Exclamation);
    platform.messages.clear();

    save();
    ASSERT_FALSE(listOpen()) << platform.lastMessage();
    // The written file holds the first name converted to code page 1252, one byte where the listed
    // name had two.
    EXPECT_NE(test::fileBytes(target()).find("\r\n01_PL-\xE9.csv\t1\tSTD\t"), std::string::npos);
    platform.messages.clear();  // the question before the save
    ASSERT_TRUE(Load_Master(s, platform, target()));
    // Loading converts the name back, so it matches the listed name again.
    EXPECT_EQ(s.mstMatrix(0, 3).toText(), names[3]);
    s.mstName = "0-run.mst";
    s.mstDataDir = dir.path() + "/";
    s.fileListMode = 1;
    list().Show();
    // Double-clicking the first file row opens it by that name; 20 slices show the raw file was
    // read.
    list().FlexGrid2.dblClickCell(2, 0);
    EXPECT_EQ(s.dataFileName, names[0]);
    EXPECT_EQ(s.nSlices, 20);
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
}

TEST_F(MasterCreation, OrderingByTimeLeavesOutNamesTheMasterFileCannotHold) {
    // Ordering by time keeps the é name and reports the ř one, with the message in the singular.
    listDirectory({"a \xC3\xA9.csv", "b \xC5\x99.csv"});
    list().cmdReOrd_Time.click();
    ASSERT_EQ(s.nFiles, 1);
    EXPECT_EQ(s.fileList(1), "a \xC3\xA9.csv");
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string start =
        "This data file is left out of the sequence:\r\r    b \xC5\x99.csv\r\r";
    EXPECT_EQ(platform.messages[0].text.substr(0, start.size()), start);
}

// A laboratory's sequence: standards named by their abbreviations among the samples, ordered by
// the run number, the primary chosen among two standards, the file written, loaded again and its
// first primary standard opened in the time-selection window.
TEST_F(MasterCreation, ASequenceFromRawFilesToTheFirstOpenedStandard) {
    std::vector<std::string> names;
    int run = 0;
    auto add = [&](const std::string& what) {
        ++run;
        names.push_back("Run" + std::string(run < 10 ? "00" : "0") + std::to_string(run) + "_" +
                        what + ".csv");
    };
    // Three blocks of seven runs each, two 91500 files, one PL file and four zircons, numbered
    // Run001 to Run021.
    for (int block = 1; block <= 3; ++block) {
        add("91500-" + std::to_string(block));
        add("91500-" + std::to_string(block) + "b");
        add("PL-" + std::to_string(block));
        for (int z = 1; z <= 4; ++z) add("zrc" + std::to_string(block) + std::to_string(z));
    }
    // Listed in reverse, so the ordering must restore run order.
    std::vector<std::string> shuffled(names.rbegin(), names.rend());
    listDirectory(shuffled);
    list().optStringSearch(1).click();
    list().Combo1.edit("4");
    list().Combo2.edit("3");
    // The two standard kinds become St_1 and St_2, and zircons get no type.
    list().cmdReOrd.click();
    ASSERT_EQ(s.nFiles, 21) << platform.lastMessage();
    EXPECT_EQ(s.fileList(1), "Run001_91500-1.csv");
    EXPECT_EQ(s.fileStdType(1), "St_1");
    EXPECT_EQ(s.fileStdType(3), "St_2");
    EXPECT_EQ(s.fileStdType(4), "");

    // The chooser is opened directly here, and option 1 makes 91500 the primary.
    list().cmdPrimary.click();
    auto& chooser = prog.form<frm_MoreStandards>();
    chooser.optPrimary(1).click();
    chooser.cmdOK.click();
    list().activate();
    save();
    ASSERT_FALSE(listOpen()) << platform.lastMessage();

    ASSERT_TRUE(Load_Master(s, platform, target()));
    // Two 91500 files per block give six primary files.
    EXPECT_EQ(s.nStdFiles, 6);
    EXPECT_EQ(s.mstPrimaryStd, "91500");
    s.mstName = "0-run.mst";
    s.mstDataDir = dir.path() + "/";
    s.fileListMode = 1;
    list().Show();
    // Opening the first file row closes the list and shows that file in the time-selection window.
    list().FlexGrid2.dblClickCell(2, 0);
    EXPECT_FALSE(listOpen());
    EXPECT_EQ(s.curRow, 1);
    EXPECT_EQ(s.dataFileName, "Run001_91500-1.csv");
    auto* up = prog.loadedForm<frm2_UP>();
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->Visible);
    EXPECT_FALSE(s.openOnActivate);
    EXPECT_EQ(s.nSlices, 20);
}

}  // namespace
