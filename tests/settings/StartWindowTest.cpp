#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Program.h"
#include "core/Store.h"
#include "filelist/frm_FileList.h"
#include "files/MasterFile.h"
#include "settings/frm1_Settings.h"
#include "settings/frm_DefPref.h"
#include "settings/frm_Defaults.h"
#include "settings/frm_InputForm.h"
#include "settings/frm_fregoli.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "timeselect/Main.h"
#include "timeselect/frm2_UP.h"
#include "timeselect/frmHelp1.h"

using zelkor::filelist::frm_FileList;

using namespace zelkor::settings;

using zelkor::files::Load_Master;

using zelkor::timeselect::frm2_UP;
using zelkor::timeselect::frmHelp1;
using zelkor::timeselect::Main;

using namespace zelkor;

namespace {

class StartWindow : public ::testing::Test {
protected:
    Store s;
    test::FakePlatform platform;
    Program prog{s, platform};
    test::TempDir dir;

    // The start window as start-up leaves it, without reading the example file.
    frm1_Settings& show() {
        s.Method = 1;
        s.progVersion = "2.07";
        s.appPath = "/prog";
        auto& start = prog.form<frm1_Settings>();
        start.Show();
        return start;
    }

    template <class F>
    bool isShown() const {
        auto* f = prog.loadedForm<F>();
        return f && f->Visible();
    }
};

// What a person sees of the mode controls: "1" for a visible control, "." for a hidden one.
std::string visibleControls(frm1_Settings& w) {
    const forms::Control* controls[] = {&w.cmdIndividual, &w.cmdWaszIndividual,
                                        &w.cmdCreate,     &w.cmdOpenMaster,
                                        &w.cmdChooseUP,   &w.cmdOK1,
                                        &w.lblUP,         &w.lblRizsa(24),
                                        &w.lblRizsa(26),  &w.lblRizsa(27),
                                        &w.Line4};
    std::string seen;
    for (const forms::Control* c : controls) seen += c->Visible() ? '1' : '.';
    return seen;
}

TEST_F(StartWindow, ShowsTheControlsOfTheModeChosen) {
    // Columns of `visible`: cmdIndividual, "?", cmdCreate, cmdOpenMaster, cmdChooseUP, cmdOK1,
    // lblUP, data-file heading, individual heading, sequential heading, Line4.
    struct Case {
        const char* name;
        Value seqMode;
        bool hgChoiceDone;
        const char* dataFile;
        const char* visible;
        bool nextEnabled, openDataEnabled, saveMasterEnabled;
        const char* dataLabel;
    } cases[] = {
        {"no mode yet", Value(""), true, "ex.xl", "1111.....11", true, true, false, "  ex.xl  "},
        // Sequential, but no master file opened yet: nothing to save under another name.
        {"sequential", Value(true), true, "ex.xl", "..11.....1.", true, false, false, "  ex.xl  "},
        {"individual", Value(false), true, "ex.xl", ".1..1.111..", true, true, false, "  ex.xl  "},
        {"after missing isotopes", Value(false), false, "ex.xl", ".1..1.111..", false, true, false,
         "  "},
        {"no data file", Value(false), true, "", ".1..1.111..", false, true, false, "    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.seqMode = c.seqMode;
        s.hgChoiceDone = c.hgChoiceDone;
        s.dataFileName = c.dataFile;
        s.defaultFileName = "Zelkor-defaults.def";
        auto& w = show();
        EXPECT_EQ(w.Caption(), "Zelkor  -  Start window");
        EXPECT_TRUE(w.pict_UT.Visible());
        EXPECT_EQ(visibleControls(w), c.visible);
        EXPECT_EQ(w.cmdOK1.Enabled(), c.nextEnabled);
        EXPECT_EQ(w.mnuFile(0).Enabled(), c.openDataEnabled);
        EXPECT_EQ(w.mnuFile(3).Enabled(), c.saveMasterEnabled);
        EXPECT_EQ(w.lblUP.Caption(), c.dataLabel);
        EXPECT_EQ(w.lblUPset.Caption(), "  Zelkor-defaults.def  ");
        w.Unload();
    }
}

// Start-up, "Individual processing", "Next Step": the example file read at start-up is reduced in
// the time-selection window; its "Show Start window" offers the way on through "Browse".
TEST_F(StartWindow, NextStepAppearsOnlyAfterIndividualProcessing) {
    Main(prog, ZELKOR_PROGRAM_DIR);
    auto* start = prog.loadedForm<frm1_Settings>();
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->cmdOK1.Visible());
    EXPECT_FALSE(start->cmdChooseUP.Enabled());

    start->cmdIndividual.click();
    EXPECT_TRUE(s.seqMode.isFalse());
    EXPECT_EQ(visibleControls(*start), ".1..11111..");
    EXPECT_TRUE(start->cmdOK1.Enabled());
    EXPECT_TRUE(start->cmdChooseUP.Enabled());

    const std::string example = s.dataFileName;
    start->cmdOK1.click();
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
    EXPECT_EQ(prog.loadedForm<frm1_Settings>(), nullptr);
    ASSERT_TRUE(isShown<frm2_UP>());
    EXPECT_TRUE(s.reductionDone);
    EXPECT_EQ(s.dataFileName, example);
    // The example's user ratios are reduced as well: their columns were looked up at start-up.
    prog.form<frm2_UP>().cmdPre_DefSel.click();
    EXPECT_NE(s.ratioAnalyteIndex(0), 0);
    EXPECT_GT(s.adoptedValue(6).toDouble(), 0);
    EXPECT_EQ(prog.form<frm2_UP>().lblmicsoda.Caption(), "  " + example + "  ");

    prog.form<frm2_UP>().cmdBack.click();
    start = prog.loadedForm<frm1_Settings>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(visibleControls(*start), ".1..1.111..");
    EXPECT_TRUE(start->cmdChooseUP.Enabled());
}

// A good paste always offers "Next Step", which reduces the pasted table: on a fresh start, and
// back on the start window after an analysis, where the button is not shown.
TEST_F(StartWindow, AGoodPasteOffersTheWayOn) {
    const std::string table = "Pb206\tPb207\tU238\r\n" + [] {
        std::string rows;
        for (int i = 1; i <= 40; ++i)
            rows += std::to_string(i > 10 ? 5000 + i : 10) + "\t" +
                    std::to_string(i > 10 ? 300 + i : 10) + "\t" +
                    std::to_string(i > 10 ? 100000 : 10) + "\r\n";
        return rows;
    }();
    for (bool afterAnAnalysis : {false, true}) {
        SCOPED_TRACE(afterAnAnalysis ? "after an analysis" : "fresh start");
        Store fresh;
        test::FakePlatform fake;
        Program p{fresh, fake};
        Main(p, ZELKOR_PROGRAM_DIR);
        auto* start = p.loadedForm<frm1_Settings>();
        ASSERT_NE(start, nullptr);
        if (afterAnAnalysis) {
            start->cmdIndividual.click();
            start->cmdOK1.click();
            p.form<frm2_UP>().cmdBack.click();
            start = p.loadedForm<frm1_Settings>();
            ASSERT_NE(start, nullptr);
            ASSERT_FALSE(start->cmdOK1.Visible());
        }
        fake.clipboard = table;
        start->cmdPaste1.click();
        EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
        EXPECT_TRUE(start->cmdOK1.Visible());
        EXPECT_TRUE(start->cmdOK1.Enabled());
        EXPECT_EQ(visibleControls(*start), ".1..11111..");
        // Coming back to the window keeps the way on.
        start->Form_Activate();
        EXPECT_TRUE(start->cmdOK1.Enabled());
        start->cmdOK1.click();
        ASSERT_NE(p.loadedForm<frm2_UP>(), nullptr);
        EXPECT_TRUE(p.loadedForm<frm2_UP>()->Visible());
        EXPECT_TRUE(fresh.reductionDone);
        EXPECT_EQ(fresh.nSlices, 40);
        EXPECT_EQ(p.form<frm2_UP>().lblmicsoda.Caption(), "   pasted from clipboard   ");
    }
}

TEST_F(StartWindow, BrowseOpensTheChosenFileAndCancelOnlyHidesTheModePanel) {
    s.seqMode = false;
    s.dataFileName = "ex.xl";
    auto& w = show();
    w.cmdChooseUP.click();
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    EXPECT_EQ(platform.openDialogs[0].filterIndex, 5);
    EXPECT_FALSE(w.Picture3.Visible());
    EXPECT_TRUE(isShown<frm1_Settings>());
    EXPECT_FALSE(s.openOnActivate);

    // A file the reader refuses: the time-selection window says so; the choice is recorded.
    const std::string path = dir.write("run 7.csv", "nothing useful\r\n");
    platform.openAnswers.push_back(path);
    s.setBrowse = 1;
    w.cmdChooseUP.click();
    EXPECT_EQ(platform.openDialogs.back().filterIndex, 1);
    EXPECT_EQ(s.dataFileName, "run 7.csv");
    EXPECT_EQ(s.dataFilePath, path);
    EXPECT_EQ(s.lastDataDir, dir.path());
    EXPECT_EQ(prog.loadedForm<frm1_Settings>(), nullptr);
    EXPECT_TRUE(isShown<frm2_UP>());
}

TEST_F(StartWindow, CreateAMasterFileOpensTheFileListAndKeepsTheStartWindow) {
    auto& w = show();
    w.cmdCreate.click();
    EXPECT_TRUE(s.seqMode.isTrue());
    EXPECT_EQ(s.fileListMode, 0);
    EXPECT_TRUE(isShown<frm_FileList>());
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(visibleControls(w), "..11.....11");
}

class OpenMaster : public StartWindow {
protected:
    std::vector<std::string> lines;

    void SetUp() override {
        lines.clear();
        std::ifstream in(std::string(ZELKOR_TEST_DATA) + "/master/sequence.mst", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        for (std::size_t start = 0, end; (end = all.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            lines.push_back(all.substr(start, end - start));
    }

    // Cell `col` of the master row `row` (rows follow the 13 header lines).
    void setCell(int row, int col, const std::string& value) {
        std::string& line = lines[12 + row];
        std::size_t at = 0;
        for (int c = 0; c < col; ++c) at = line.find('\t', at) + 1;
        line.replace(at, line.find('\t', at) - at, value);
    }

    std::string write(const std::string& name) {
        std::string all;
        for (const std::string& l : lines) all += l + "\r\n";
        return dir.write(name, all);
    }
};

// The first row of the kind the phase works on is opened, whether processed or not.
TEST_F(OpenMaster, OpensTheFirstRowOfThePhasesKind) {
    struct Case {
        const char* name;
        const char* stdsDone;  // of the two standards
        const char* ff68Row1;  // a stored correction makes it phase 3
        const char* types[3];
        int phase, row;
    } cases[] = {
        {"phase 1: first STD, not another standard", "1", "", {"St_1", "", "STD"}, 1, 3},
        {"phase 2: same rule", "2", "", {"", "STD", "STD"}, 2, 2},
        {"phase 1 without STD: row 1", "0", "", {"St_1", "", "St_2"}, 1, 1},
        {"phase 3: first not beginning with S", "2", "1.02", {"STD", "St_1", ""}, 3, 3},
        {"phase 3: a processed sample too", "2", "1.02", {"STD", "", ""}, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines[1].replace(lines[1].find("Stds. done:\t1"), 13,
                         std::string("Stds. done:\t") + c.stdsDone);
        for (int r = 1; r <= 3; ++r) setCell(r, 2, c.types[r - 1]);
        setCell(1, 38, c.ff68Row1);
        const std::string path = write("seq.mst");
        SetUp();  // the next case starts from the fixture again

        s.seqMode = Value("");
        s.hgIsoFixed = 1;
        s.hgMoreFix = 1;
        auto& w = show();
        platform.openAnswers.push_back(path);
        w.cmdOpenMaster.click();
        // The fixture has no data files: the time-selection window tries the row's file.
        const std::string dataFile = dir.file("run" + std::to_string(c.row) + ".csv");
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_NE(platform.lastMessage().find(dataFile), std::string::npos)
            << platform.lastMessage();
        EXPECT_EQ(s.mstPhase, c.phase);
        EXPECT_EQ(s.curRow, c.row);
        EXPECT_EQ(s.dataFileName, "run" + std::to_string(c.row) + ".csv");
        EXPECT_EQ(s.dataFilePath, dataFile);
        EXPECT_EQ(s.mstPath, path);
        EXPECT_EQ(s.mstName, "seq.mst");
        EXPECT_EQ(s.hgIsoFixed, 0);
        EXPECT_EQ(s.hgMoreFix, 0);
        EXPECT_EQ(prog.loadedForm<frm1_Settings>(), nullptr);
        EXPECT_TRUE(isShown<frm2_UP>());
        prog.form<frm2_UP>().Unload();
        platform.messages.clear();
    }
}

// A master file that holds the drift correction but no log (its write failed, or the program
// ended between the two writes) gets its log when it is opened; an existing log is left alone.
TEST_F(OpenMaster, PhaseThreeMasterWithoutItsLogGetsItWhenOpened) {
    setCell(1, 38, "1.02");
    const std::string path = write("seq.mst");
    const std::string log = dir.file("seq.log");
    auto& w = show();
    platform.openAnswers.push_back(path);
    w.cmdOpenMaster.click();
    ASSERT_EQ(s.mstPhase, 3);
    ASSERT_TRUE(std::filesystem::exists(log));
    EXPECT_NE(test::fileBytes(log).find("Master file:  " + path + "\r\n"), std::string::npos);
    EXPECT_NE(test::fileBytes(log).find("Interpolation basis: not recorded"), std::string::npos);
    prog.form<frm2_UP>().Unload();

    dir.write("seq.log", "the log of the correction");
    auto& again = show();
    platform.openAnswers.push_back(path);
    again.cmdOpenMaster.click();
    EXPECT_EQ(test::fileBytes(log), "the log of the correction");
    prog.form<frm2_UP>().Unload();

    // A log that cannot be written is named in a message, after the opening's own (the row's
    // file is not there either).
    std::filesystem::remove(log);
    std::filesystem::create_directory(log);
    platform.messages.clear();
    auto& third = show();
    platform.openAnswers.push_back(path);
    third.cmdOpenMaster.click();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].text,
              "The log file of the drift correction is missing and could not be written:\r" + log);
}

TEST_F(OpenMaster, RefusesAFileThatIsNotAMasterFileBeforeAnythingOpens) {
    s.mstPath = "/old/seq.mst";
    auto& w = show();
    platform.openAnswers.push_back(dir.write("notes.mst", "shopping list\r\nmilk\r\n"));
    w.cmdOpenMaster.click();
    EXPECT_EQ(platform.openDialogs.back().filter, "All Files (*.*)|*.*|Master Files (*.mst)|*.mst");
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(s.mstPath, "/old/seq.mst");
    EXPECT_FALSE(s.openOnActivate);
    EXPECT_EQ(prog.loadedForm<frm2_UP>(), nullptr);
    ASSERT_TRUE(isShown<frm1_Settings>());
    // The window stays in sequential mode, as after a cancelled dialog.
    EXPECT_TRUE(s.seqMode.isTrue());
    EXPECT_EQ(visibleControls(w), "..11.....11");

    // A master file whose first row names no file is read, but nothing opens.
    setCell(1, 0, "");
    platform.openAnswers.push_back(write("empty.mst"));
    w.cmdOpenMaster.click();
    EXPECT_EQ(platform.messages.size(), 1u) << platform.lastMessage();
    EXPECT_EQ(s.mstName, "empty.mst");
    EXPECT_TRUE(isShown<frm1_Settings>());
    EXPECT_EQ(prog.loadedForm<frm2_UP>(), nullptr);
}

// Saving under another name never replaces an existing master file; the current name follows only
// a file that was written.
TEST_F(OpenMaster, SaveUnderAnotherNameKeepsTheNameWhenRefused) {
    const std::string first = write("seq.mst");
    ASSERT_TRUE(Load_Master(s, platform, first));
    s.mstPath = first;
    s.seqMode = true;
    s.curRow = 1;  // its first row opened
    auto& w = show();
    EXPECT_TRUE(w.mnuFile(3).Enabled());

    platform.saveAnswers.push_back(dir.write("taken.mst", "x"));
    w.mnuFile(3).click();
    EXPECT_EQ(platform.saveDialogs.back().fileName, first);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(s.mstPath, first);

    const std::string copy = dir.file("copy.mst");
    platform.saveAnswers.push_back(copy);
    w.mnuFile(3).click();
    EXPECT_EQ(platform.messages.size(), 1u) << platform.lastMessage();
    EXPECT_EQ(s.mstPath, copy);
    EXPECT_TRUE(std::ifstream(copy).good());
}

TEST_F(StartWindow, DefaultFileChoiceAndItsRefusal) {
    s.defaultFileName = "mine.def";
    s.defaultsDir = dir.path();
    auto& w = show();
    w.cmdChooseSET.click();  // cancelled
    EXPECT_EQ(platform.openDialogs.back().initialDir, dir.path());
    EXPECT_EQ(s.defaultFileName, "mine.def");
    EXPECT_EQ(w.lblUPset.Caption(), "  mine.def  ");

    platform.openAnswers.push_back(dir.write("other.def", "not a default file\r\n"));
    w.mnuDefault(0).click();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(s.defaultFileName, "mine.def");
    EXPECT_EQ(w.lblUPset.Caption(), "  mine.def  ");

    platform.openAnswers.push_back(std::string(ZELKOR_SOURCE_DIR) +
                                   "/data/defaults/Zelkor-defaults.def");
    w.cmdChooseSET.click();
    EXPECT_EQ(platform.messages.size(), 1u) << platform.lastMessage();
    EXPECT_EQ(w.lblUPset.Caption(), "  Zelkor-defaults.def  ");
}

// "Load defaults" takes a file as it stands or refuses it with its line named, the settings in
// force staying: a 238U/235U that is not a number would give every row 206/238 = 0.
TEST_F(StartWindow, LoadDefaultsTakesAFileWholeOrNamesTheLineItRefuses) {
    s.defaultsDir = dir.path();
    auto& w = show();
    const std::string delivered =
        test::fileBytes(std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/Zelkor-defaults.def");
    platform.openAnswers.push_back(dir.write("lab.def", delivered));
    w.mnuDefault(0).click();
    ASSERT_TRUE(platform.messages.empty()) << platform.lastMessage();
    EXPECT_EQ(s.UU8_5, Value(137.88));

    std::string edited = delivered;
    edited.replace(edited.find("137.88,"), 7, "abc,");
    platform.openAnswers.push_back(dir.write("edited.def", edited));
    w.mnuDefault(0).click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.lastMessage().find("Line 47: UU8_5 must be a number, not 'abc'."),
              std::string::npos)
        << platform.lastMessage();
    EXPECT_EQ(s.UU8_5, Value(137.88));
    EXPECT_EQ(s.defaultFileName, "lab.def");
    EXPECT_EQ(w.lblUPset.Caption(), "  lab.def  ");

    // Saved by an editor as UTF-8, the file reads as it means.
    std::string utf8 = delivered;
    utf8.replace(utf8.find("\"Zelkor defaults"), 7, "\"Sl\xC3\xA1ma \xC2\xB1 2s,");
    platform.openAnswers.push_back(dir.write("utf8.def", utf8));
    w.mnuDefault(0).click();
    ASSERT_EQ(platform.messages.size(), 1u) << platform.lastMessage();
    EXPECT_EQ(s.setComments.toText().substr(0, 13), "Sl\xC3\xA1ma \xC2\xB1 2s,");
    EXPECT_EQ(s.defaultFileName, "utf8.def");
}

// A refused default file is no default file: the path and name stay those of the file in force,
// so that Customize Import's Save (a cancelled dialog included, which writes the current default
// file) never proposes or writes the refused one over a laboratory's hand-edited file.
TEST_F(StartWindow, ARefusedDefaultFileIsNeverProposedOrWritten) {
    s.defaultsDir = dir.path();
    s.appPath = dir.path();
    auto& w = show();
    const std::string delivered =
        test::fileBytes(std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/Zelkor-defaults.def");
    const std::string lab = dir.write("lab.def", delivered);
    platform.openAnswers.push_back(lab);
    w.cmdChooseSET.click();
    ASSERT_TRUE(platform.messages.empty()) << platform.lastMessage();

    std::string edited = delivered;
    edited.replace(edited.find("137.88,"), 7, "abc,");
    const std::string refused = dir.write("edited.def", edited);
    platform.openAnswers.push_back(refused);
    w.cmdChooseSET.click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(s.defaultFilePath, lab);
    EXPECT_EQ(s.defaultFileName, "lab.def");

    auto& import = prog.form<frm_InputForm>();
    import.Show();
    platform.saveAnswers.push_back(std::nullopt);       // cancelled
    platform.answers.push_back(platform::Answer::Yes);  // "Overwrite existing file?"
    import.cmdSave.click();
    ASSERT_FALSE(platform.saveDialogs.empty());
    EXPECT_EQ(platform.saveDialogs.back().fileName, lab);
    EXPECT_EQ(test::fileBytes(refused), edited);
    EXPECT_EQ(s.defaultFileName, "lab.def");
}

TEST_F(StartWindow, CloseBoxEndsTheProgramButClosingFromCodeDoesNot) {
    show().Unload();
    EXPECT_FALSE(prog.ended());
    show().close();
    EXPECT_TRUE(prog.ended());
}

// Each way into a settings window shows exactly the windows it names, and the start window stays.
TEST_F(StartWindow, ButtonsAndMenusOpenTheSettingsWindows) {
    struct Case {
        const char* name;
        std::function<void(frm1_Settings&)> choose;
        const char* shown;  // defaults, export preferences, import, drag-and-drop bench
    } cases[] = {
        {"Show / modify defaults", [](frm1_Settings& w) { w.cmdSet_1.click(); }, "1..."},
        {"Defaults > Show Defaults", [](frm1_Settings& w) { w.mnuDefault(1).click(); }, "11.."},
        {"Preferences for Export", [](frm1_Settings& w) { w.mnuExport.click(); }, ".1.."},
        {"Customize Import", [](frm1_Settings& w) { w.mnuImport.click(); }, "..1."},
        {"Help > Drag and drop test window", [](frm1_Settings& w) { w.hlp2(11).click(); }, "...1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& w = show();
        c.choose(w);
        const bool shown[] = {isShown<frm_Defaults>(), isShown<frm_DefPref>(),
                              isShown<frm_InputForm>(), isShown<frm_fregoli>()};
        std::string seen;
        for (bool b : shown) seen += b ? '1' : '.';
        EXPECT_EQ(seen, c.shown);
        EXPECT_TRUE(w.Visible());
        EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
        for (forms::Form* f : prog.loadedForms()) f->Unload();
    }
}

TEST_F(StartWindow, HelpItemsOpenTheDocumentsBesideTheProgram) {
    auto& w = show();
    for (int i : {6, 7, 8, 9}) w.hlp2(i).click();
    EXPECT_EQ(platform.shellOpened,
              (std::vector<std::string>{"/prog/Zelkor-equations.pdf",
                                        "/prog/Zelkor-introduction.pdf", "/prog/README.md"}));
}

// The page is chosen when the help window loads: a second request while it is open changes
// nothing.
TEST_F(StartWindow, HelpWindowKeepsItsPageUntilClosed) {
    auto& w = show();
    w.hlp2(5).click();
    auto* help = prog.loadedForm<frmHelp1>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Caption(), "Zelkor  -  Help");
    EXPECT_EQ(help->Label1.Caption(), "Most important abbreviations of Zelkor");
    const std::string text = help->Label3.Caption();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 17);
    EXPECT_EQ(text.substr(0, 13), "BLK = blank\r ");
    EXPECT_NE(text.find("\r\r n.d. = not detected\r"), std::string::npos);
    EXPECT_NE(text.find("relative standard error\r\r MR = "), std::string::npos);
    EXPECT_EQ(help->Height(), 6045);
    EXPECT_EQ(help->Width(), 9525);
    EXPECT_FALSE(help->Image1.Visible());

    w.hlp2(10).click();
    EXPECT_EQ(prog.loadedForm<frmHelp1>(), help);
    EXPECT_TRUE(help->Label3.Visible());

    help->cmdClose.click();
    EXPECT_EQ(prog.loadedForm<frmHelp1>(), nullptr);
    w.hlp2(10).click();
    help = prog.loadedForm<frmHelp1>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->Image1.Visible());
    EXPECT_FALSE(help->Label3.Visible());
    EXPECT_EQ(help->Height(), 9585);
    EXPECT_EQ(help->Width(), 12360);
}

}  // namespace
