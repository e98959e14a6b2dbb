// What a user is told, and can do, where a loaded master file stands in the way of one unrelated
// file reduced otherwise (another sigma multiple, layout, method or common lead): each refusal
// names once the ways that close the master from where the user stands, and those ways work;
// settings a master kept for its rows give way to the default file's once it is closed; the
// start window copies the loaded master after a paste; a bulk run over a pasted table says how
// to begin it. Every step is pressed as a user presses it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SequenceFixture.h"
#include "core/MasterSettings.h"
#include "filelist/frm_FileList.h"
#include "files/DefaultFile.h"
#include "files/StandardsFile.h"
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
    // The master opened from the start window, row 1 saved. With `secondary`, row 2 is a
    // secondary standard of a second reference material, "Second".
    void openAndSaveFirstRow(bool secondary = false) {
        loadSettings();
        s.Method = 1;
        s.lastDataDir = dir.path();
        s.nFixCols = 103;
        s.nAnalytes = 7;
        for (int c = 0; c <= mst::recordEnd(s); ++c)
            if (auto unit = mst::columnUnit(s, c)) s.mstUnits(c) = *unit;
        s.setErr_times = 2;
        writeSequence({"STD", secondary ? "St_2" : "", "STD", "", "STD", ""});
        if (secondary) {
            s.nStd = 2;
            for (auto property : files::standardsProperties) (s.*property)(2) = (s.*property)(1);
            s.stdName(2) = "Second";
            s.stdAbbr(2) = "SEC";
            s.mstMatrix(mst::rowStdName, 2) = std::string("Second");
            ASSERT_TRUE(files::Save_Master(s, fake, masterPath)) << fake.lastMessage();
        }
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

// With the remark panel open on the time-selection window its File menu is grey. A setting refused
// there under the master (age errors at 3 sigma in Preferences for Export, the median in the
// defaults window, a default file of 3 sigma from the Defaults menu) says first to close the panel,
// with the button the panel shows, and names nothing the user cannot press; followed, the way
// closes the master and the same action goes through. So does the comment panel of "Save in a new
// line", the same panel, whose "OK" saves the row.
struct RemarkPanelRefusals : MasterOpenHere, ::testing::TestWithParam<int> {
    void SetUp() override { openAndSaveFirstRow(); }
};

TEST_P(RemarkPanelRefusals, ARefusalSaysFirstToCloseThePanel) {
    const std::string other =
        defaultFileWith("other.def", [](SettingsArea& t) { t.setErr_times = 3; });
    const char* names[] = {"Preferences for Export", "Defaults", "a default file",
                           "Preferences for Export, the comment panel open"};
    SCOPED_TRACE(names[GetParam()]);
    const bool comment = GetParam() == 3;
    if (comment) {
        // A sample takes another selection in a new line once the correction is stored.
        for (int r = 1; r <= s.nFiles; ++r)
            for (int c = mst::ff68; c <= mst::ff76Err; ++c) s.mstMatrix(c, r) = 1.0;
        s.mstPhase = 3;
        ASSERT_TRUE(files::Save_Master(s, fake, masterPath));
        fake.openAnswers.push_back(masterPath);
        PRESS(up().cmdOpen);
        ASSERT_EQ(s.curRow, 2) << fake.lastMessage();
        selectAndReduce();
        PRESS(up().cmdTarolEs(2));
    } else {
        PRESS(up().cmdRemark);
        up().txtRemark.Text = "spot on a crack";
    }
    forms::CommandButton& closer = comment ? up().cmdOK : up().cmdSaveRemark;
    const std::string closeFirst =
        comment ? "first close the comment panel of the time-selection window with \"OK\", which "
                  "saves the selection in a new line"
                : "first close the remark panel of the time-selection window with \"Save remark\"";
    std::function<void()> attempt;
    std::function<bool()> taken;
    switch (GetParam()) {
        case 0:
        case 3: {
            PRESS(up().mnuExport2(2));
            auto& prefs = prog.form<frm_DefPref>();
            ASSERT_TRUE(pressable(prefs.comboErr));
            prefs.comboErr.ListIndex = 2;  // 3x
            attempt = [&prefs] { PRESS(prefs.cmdApply); };
            taken = [this] { return s.setErr_times.equals(3); };
            break;
        }
        case 1: {
            PRESS(up().cmdSett);
            auto& defaults = prog.form<settings::frm_Defaults>();
            defaults.SSTab1.selectTab(2);
            ASSERT_TRUE(pressable(defaults.optUser(1)(3)));
            const int before = static_cast<int>(numberOrZero(s.setUserAver(1)));
            ASSERT_NE(before, 3);
            defaults.optUser(1)(3).click();
            attempt = [&defaults] { PRESS(defaults.cmdApply); };
            taken = [this] { return s.setUserAver(1).equals(3); };
            break;
        }
        default:
            attempt = [this, other] {
                fake.openAnswers.push_back(other);
                PRESS(up().mnuDefault(0));
            };
            taken = [this] { return s.setErr_times.equals(3); };
            break;
    }
    fake.messages.clear();
    attempt();
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    const std::string said = fake.lastMessage();
    EXPECT_EQ(count(said, "Two ways close it: " + closeFirst), 1) << said;
    EXPECT_EQ(count(said, "then " + upCreate + ", then, in the \"List of files\" window"), 1)
        << said;
    EXPECT_EQ(count(said, "; or end Zelkor with File > \"Exit\" in the time-selection window"), 1)
        << said;
    EXPECT_FALSE(taken());
    EXPECT_FALSE(pressable(up().mnuFile1(1)));
    EXPECT_TRUE(pressable(up().mnuFile1(6)));

    // The way named, pressed where the message was shown: the master closes, and the same action
    // goes through.
    PRESS(closer);
    PRESS(up().mnuFile1(1));
    listAFolder();
    fake.messages.clear();
    attempt();
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    EXPECT_TRUE(taken());
}

INSTANTIATE_TEST_SUITE_P(EachSetting, RemarkPanelRefusals, ::testing::Range(0, 4));

// A reference material the open master's standards use cannot be renamed: in the defaults window
// opened from the time-selection window (Apply, the primary standard), there with the remark panel
// open ("Save standard  table", a secondary standard), and from the start window (after a
// cancelled "Open a master file", "Save Defaults"; after a paste, Apply). The refusal names the
// ways that close the master from where the window was opened and the button to press again;
// followed to their end, the renamed table is taken.
struct RenameRefusals : MasterOpenHere, ::testing::TestWithParam<int> {
    void SetUp() override {
        openAndSaveFirstRow(GetParam() == 1);
        // "Save standard  table" writes into the defaults directory.
        s.defaultsDir = dir.path();
    }
};

TEST_P(RenameRefusals, ARenameRefusedUnderAMasterNamesTheWaysThatCloseIt) {
    struct Case {
        const char* name;
        int column;
        std::string create, exit, button;
    };
    const Case cases[] = {
        {"Apply from the time-selection window", 1, upCreate,
         "File > \"Exit\" in the time-selection window", "Apply"},
        {"a secondary standard's table saved with the remark panel open", 2,
         "first close the remark panel of the time-selection window with \"Save remark\" (while "
         "it is open, its File menu is grey), then " +
             upCreate,
         "File > \"Exit\" in the time-selection window", "Save standard  table"},
        {"Save Defaults after a cancelled opening", 1,
         "\"Create a master file\" on the start window", "\"Exit\" on the start window",
         "Save Defaults"},
        {"Apply after a paste", 1, "\"Next Step\" on the start window, then " + upCreate,
         "\"Exit\" on the start window", "Apply"},
    };
    const Case& c = cases[GetParam()];
    SCOPED_TRACE(c.name);
    const std::string used = s.stdName(c.column), renamed = used + "-b";
    switch (GetParam()) {
        case 0:
            PRESS(up().cmdSett);
            break;
        case 1:
            PRESS(up().cmdRemark);
            PRESS(up().mnuDefault(1));
            break;
        case 2:
            PRESS(up().cmdBack);
            fake.openAnswers.push_back(std::nullopt);
            PRESS(start().cmdOpenMaster);
            PRESS(start().cmdSet_1);
            break;
        default:
            PRESS(up().cmdBack);
            paste();
            PRESS(start().cmdSet_1);
            break;
    }
    ASSERT_TRUE(mst::recordInProcess(s));
    auto& defaults = prog.form<settings::frm_Defaults>();
    defaults.SSTab1.selectTab(4);
    ASSERT_TRUE(pressable(defaults.FlexGrid_STD));
    defaults.FlexGrid_STD.clickCell(1, c.column);
    defaults.txtCell.edit("");
    defaults.txtCell.type(renamed);
    defaults.txtCell.keyPress(13);
    forms::CommandButton& button = GetParam() == 1   ? defaults.cmdSaveStd
                                   : GetParam() == 2 ? defaults.cmdSaveAs
                                                     : defaults.cmdApply;
    ASSERT_EQ(button.Caption(), c.button);
    const std::string savedDefaults = dir.file("renamed.def");
    fake.messages.clear();
    PRESS(button);
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    const std::string said = fake.lastMessage();
    EXPECT_EQ(said.rfind("The standard '" + used + "' listed in column " +
                             std::to_string(c.column) + " cannot be renamed or removed",
                         0),
              0u)
        << said;
    EXPECT_EQ(count(said, "Two ways close it: " + c.create + ", then, in the \"List of files\""), 1)
        << said;
    EXPECT_EQ(count(said, "; or end Zelkor with " + c.exit + " and start it again."), 1) << said;
    EXPECT_EQ(count(said, "Then press \"" + c.button + "\" again."), 1) << said;
    if (GetParam() >= 2)
        EXPECT_TRUE(pressable(start().cmdExitUP));
    else
        EXPECT_TRUE(pressable(up().mnuFile1(6)));
    EXPECT_EQ(s.stdName(c.column), used);
    EXPECT_FALSE(std::filesystem::exists(dir.file(files::standardsFileName)));
    EXPECT_FALSE(std::filesystem::exists(savedDefaults));

    // The way named, as the user follows it.
    switch (GetParam()) {
        case 1:
            PRESS(up().cmdSaveRemark);
            PRESS(up().mnuFile1(1));
            break;
        case 2:
            PRESS(start().cmdCreate);
            break;
        case 3:
            PRESS(start().cmdOK1);
            PRESS(up().mnuFile1(1));
            break;
        default:
            PRESS(up().mnuFile1(1));
            break;
    }
    listAFolder();
    fake.messages.clear();
    fake.saveAnswers.push_back(savedDefaults);
    PRESS(button);
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    EXPECT_EQ(s.stdName(c.column), renamed);
    if (GetParam() == 1) {
        Store back;
        back.defaultsDir = dir.path();
        ASSERT_TRUE(files::Load_Standards(back, back, fake)) << fake.lastMessage();
        EXPECT_EQ(back.stdName(2), renamed);
    }
    if (GetParam() == 2) EXPECT_TRUE(std::filesystem::exists(savedDefaults));
}

INSTANTIATE_TEST_SUITE_P(EachPath, RenameRefusals, ::testing::Range(0, 4));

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
