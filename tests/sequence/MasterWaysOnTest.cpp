// What a user is told, and can do, where a loaded master file stands in the way of one unrelated
// file reduced otherwise (another sigma multiple, layout, method or common lead): each refusal
// names once the ways that close the master from where the user stands, and those ways work;
// settings a master kept for its rows give way to the default file's once it is closed; the
// start window copies the loaded master after a paste; a bulk run over a pasted table says how
// to begin it. Every step is pressed as a user presses it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SequenceFixture.h"
#include "core/MasterSettings.h"
#include "filelist/frm_FileList.h"
#include "files/DefaultFile.h"
#include "import/frm_Missing_UPb.h"
#include "runtime/NumberRules.h"
#include "settings/frm1_Settings.h"
#include "settings/frm_DefPref.h"
#include "settings/frm_Defaults.h"
#include "settings/frm_InputForm.h"
#include "support/UserPress.h"

namespace zelkor {

using settings::frm1_Settings;
using settings::frm_DefPref;
using test::pressable;

namespace {

const std::string upCreate = "File > \"Create a master file\" in the time-selection window";

struct MasterOpenHere : test::SequenceFixture {
    // The master opened from the start window, row 1 saved.
    void openAndSaveFirstRow() {
        loadSettings();
        s.Method = 1;
        s.lastDataDir = dir.path();
        s.nFixCols = 103;
        s.nAnalytes = 7;
        for (int c = 0; c <= mst::recordEnd(s); ++c)
            if (auto unit = mst::columnUnit(s, c)) s.mstUnits(c) = *unit;
        s.setErr_times = 2;
        writeSequence({"STD", "", "STD", "", "STD", ""});
        // Row 5's file lacks 207Pb: opening it brings the missing-isotope window.
        dir.write(fileNameOf(5), test::withoutAnalyte(rawFile(5), "Pb207"));
        fake.openAnswers.push_back(masterPath);
        start().Show();
        PRESS(start().cmdOpenMaster);
        up().Move(0, 0, 19200, 12000);
        selectAndReduce();
        PRESS(up().cmdTarolEs(1));
        ASSERT_FALSE(s.mstMatrix(mst::mr68, 1).isBlank()) << fake.lastMessage();
    }

    frm1_Settings& start() { return prog.form<frm1_Settings>(); }

    // Row 5 and the missing-isotope window's button: the start window, the time-selection window
    // behind it.
    void toStartThroughMissingIsotopes() {
        for (int n = 0; n < 6 && s.curRow != 5; ++n) PRESS(up().cmdOpenNext);
        auto* missing = prog.loadedForm<import::frm_Missing_UPb>();
        ASSERT_TRUE(missing && missing->Visible());
        PRESS(missing->cmdSorry);
    }

    void paste() {
        fake.clipboard = test::clipboardTableOf(rawFile(9));
        PRESS(start().cmdPaste1);
        ASSERT_TRUE(s.seqMode.isFalse());
    }

    // "Open an arbitrary  file in the target directory" in the file list, answered with a file
    // of the sequence's folder: the open master file is closed.
    void listAFolder() {
        auto* list = prog.loadedForm<filelist::frm_FileList>();
        ASSERT_TRUE(list && list->Visible());
        fake.openAnswers.push_back(dir.file(fileNameOf(2)));
        PRESS(list->cmdOpen);
        ASSERT_FALSE(mst::recordInProcess(s));
    }

    int count(const std::string& text, const std::string& words) const {
        int n = 0;
        for (std::size_t at = text.find(words); at != std::string::npos;
             at = text.find(words, at + 1))
            ++n;
        return n;
    }
};

struct MasterWaysOn : MasterOpenHere, ::testing::Test {
    void SetUp() override { openAndSaveFirstRow(); }
};

// Where the user stands when a setting is refused: the route there, the control named that
// begins a new master file and the one that ends the program, and the presses of the first.
struct Route {
    const char* name;
    std::string create, exit;
};

const Route routes[] = {
    {"a cancelled \"Open a master file\"", "\"Create a master file\" on the start window",
     "\"Exit\" on the start window"},
    {"a paste after the missing-isotope window", upCreate, "\"Exit\" on the start window"},
    {"a paste and \"Next Step\"", upCreate, "File > \"Exit\" in the time-selection window"},
    {"a paste on the start window shown again",
     "\"Next Step\" on the start window, then " + upCreate, "\"Exit\" on the start window"},
};

struct RefusalRoutes : MasterOpenHere, ::testing::TestWithParam<int> {
    void SetUp() override { openAndSaveFirstRow(); }

    void reach() {
        switch (GetParam()) {
            case 0:
                PRESS(up().cmdBack);
                fake.openAnswers.push_back(std::nullopt);
                PRESS(start().cmdOpenMaster);
                break;
            case 1:
                toStartThroughMissingIsotopes();
                paste();
                break;
            case 2:
                toStartThroughMissingIsotopes();
                paste();
                PRESS(start().cmdOK1);
                break;
            default:
                PRESS(up().cmdBack);
                paste();
                break;
        }
    }

    // The way named, pressed as the user reads it.
    void beginNewMaster() {
        if (GetParam() == 0) {
            PRESS(start().cmdCreate);
            return;
        }
        if (GetParam() == 3) PRESS(start().cmdOK1);
        PRESS(up().mnuFile1(1));
    }
};

// Age errors at 3 sigma refused under the master, from where the user stands in each route: the
// refusal names, once, the control that begins a new master file and the one that ends the
// program as they are there; pressing the first and listing a folder lets the same Apply through.
TEST_P(RefusalRoutes, ASettingRefusedUnderAMasterNamesTheWaysThatCloseIt) {
    const Route& route = routes[GetParam()];
    SCOPED_TRACE(route.name);
    reach();
    ASSERT_TRUE(mst::recordInProcess(s));
    auto& prefs = prog.form<frm_DefPref>();
    prefs.Show();
    ASSERT_TRUE(pressable(prefs.comboErr));
    prefs.comboErr.ListIndex = 2;  // 3x
    fake.messages.clear();
    PRESS(prefs.cmdApply);
    ASSERT_EQ(fake.messages.size(), 1u);
    const std::string said = fake.lastMessage();
    EXPECT_NE(said.find("errors of ages: 2x sigma"), std::string::npos) << said;
    EXPECT_EQ(count(said, "Two ways close it: " + route.create +
                              ", then, in the \"List of files\" window"),
              1)
        << said;
    EXPECT_EQ(count(said, "; or end Zelkor with " + route.exit + " and start it again."), 1)
        << said;
    EXPECT_EQ(count(said, "Finish the sequence"), 0) << said;
    EXPECT_TRUE(s.setErr_times.equals(2));

    // The way named, as the user follows it: the master is closed, and the Apply goes through.
    beginNewMaster();
    listAFolder();
    fake.messages.clear();
    PRESS(prefs.cmdApply);
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    EXPECT_TRUE(s.setErr_times.equals(3));
    EXPECT_FALSE(prog.loadedForm<frm_DefPref>());
}

INSTANTIATE_TEST_SUITE_P(EachRoute, RefusalRoutes, ::testing::Range(0, 4));

// A default file of another ".csv" column, common-lead correction and sigma multiple loaded under
// the master after a paste: one message names all three kept and the ways on. Customize Import's
// refusal names the same ways. Once a folder is listed, one message says which settings differ from
// the file the windows name and how to take them; loading it again takes them.
TEST_F(MasterWaysOn, ADefaultFileKeptForAMasterIsNamedAgainOnceItCloses) {
    ASSERT_TRUE(numberOrZero(s.setComm_Pb) != 2);
    const std::string other = defaultFileWith("other.def", [](SettingsArea& t) {
        t.setCSVfirstCOL = 3;
        t.setComm_Pb = 2;
        t.setErr_times = 3;
    });
    toStartThroughMissingIsotopes();
    paste();
    fake.messages.clear();
    fake.openAnswers.push_back(other);
    PRESS(start().cmdChooseSET);
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    std::string said = fake.lastMessage();
    for (const std::string& kept :
         {std::string("Run11.csv: names on line 2, data from line 3, analytes from column 2"),
          std::string("common 204Pb correction: No correction, not Using Stacey-Kramers"),
          std::string("errors of ages: 2x sigma"), "Two ways close it: " + upCreate})
        EXPECT_EQ(count(said, kept), 1) << kept << "\n" << said;
    EXPECT_EQ(s.defaultFileName, "other.def");
    EXPECT_TRUE(s.setCSVfirstCOL.equals(2));
    EXPECT_TRUE(s.setErr_times.equals(2));

    PRESS(start().mnuImport);
    auto& import = prog.form<settings::frm_InputForm>();
    import.txtCSVfirst.Text = "3";
    fake.messages.clear();
    PRESS(import.cmdApply);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(count(fake.lastMessage(), "Two ways close it: " + upCreate), 1) << fake.lastMessage();
    EXPECT_EQ(count(fake.lastMessage(), "Finish the sequence"), 0) << fake.lastMessage();
    PRESS(import.cmdCancel);

    PRESS(up().mnuFile1(1));
    fake.messages.clear();
    listAFolder();
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    said = fake.lastMessage();
    EXPECT_EQ(said.rfind("The master file seq.mst is closed", 0), 0u) << said;
    for (const char* stated :
         {"import layout of .csv files: names on line 2, data from line 3, analytes from column 3",
          "common 204Pb correction: Using Stacey-Kramers", "errors of ages: 3x sigma"})
        EXPECT_EQ(count(said, stated), 1) << stated << "\n" << said;
    EXPECT_NE(said.find("load other.def again with \"Load defaults from file\""), std::string::npos)
        << said;
    // Nothing changes how files are read until the user takes the file's values.
    EXPECT_TRUE(s.setCSVfirstCOL.equals(2));
    EXPECT_FALSE(s.setComm_Pb.equals(2));
    EXPECT_TRUE(s.setErr_times.equals(2));
    // The way the message names takes them, and nothing more is said.
    fake.messages.clear();
    start().Show();
    fake.openAnswers.push_back(other);
    PRESS(start().cmdChooseSET);
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    EXPECT_TRUE(s.setCSVfirstCOL.equals(3));
    EXPECT_TRUE(s.setComm_Pb.equals(2));
    EXPECT_EQ(s.commPbOn, 1);
    EXPECT_TRUE(s.setErr_times.equals(3));
    // The defaults window names the file and shows its settings.
    auto& defaults = prog.form<settings::frm_Defaults>();
    defaults.Show();
    EXPECT_NE(defaults.Caption().find("other.def"), std::string::npos);
    EXPECT_TRUE(defaults.optPb(2).Value());
}

// "Process all standards" over a pasted table under a writable master: nothing is asked, the
// message names the buttons that open a row, and after one of them the run is offered.
TEST_F(MasterWaysOn, ABulkRunOverAPastedTableSaysHowToBeginIt) {
    toStartThroughMissingIsotopes();
    paste();
    PRESS(start().cmdOK1);
    const std::string before = test::fileBytes(masterPath);
    fake.messages.clear();
    PRESS(up().cmdProcStd);
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    const std::string said = fake.lastMessage();
    EXPECT_EQ(said.rfind("Nothing is processed: the analysis on screen is the table pasted from "
                         "the clipboard, not the data file of row 5 (Run15.csv)",
                         0),
              0u)
        << said;
    EXPECT_NE(said.find("\"Open next -->\" or \"<-- Open previous\", then press \"Process all "
                        "standards\" again."),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("Select the intervals"), std::string::npos) << said;
    EXPECT_TRUE(test::fileBytes(masterPath) == before);

    PRESS(up().cmdOpenNext);
    fake.messages.clear();
    fake.answers.push_back(platform::Answer::No);
    PRESS(up().cmdProcStd);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.lastMessage().find("Run processing?"), std::string::npos);
}

// The start window's "Save Master File With Another Name " after a paste writes the copy of the
// loaded record, which goes on as the master file.
TEST_F(MasterWaysOn, TheStartWindowCopiesTheLoadedMasterAfterAPaste) {
    PRESS(up().cmdBack);
    paste();
    const std::string copy = dir.file("copy.mst");
    fake.saveAnswers.push_back(copy);
    fake.messages.clear();
    PRESS(start().mnuFile(3));
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    Store back;
    ASSERT_TRUE(files::Load_Master(back, fake, copy)) << fake.lastMessage();
    EXPECT_EQ(back.nFiles, 6);
    EXPECT_EQ(back.mstMatrix(mst::mr68, 1).toText(), cell(mst::mr68, 1));
    EXPECT_EQ(s.mstPath, copy);
}

}  // namespace
}  // namespace zelkor
