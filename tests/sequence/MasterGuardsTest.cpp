// A loaded master keeps every guard, whatever the start window or a settings file does: a table
// pasted on the start window goes on as individual processing, but the master stays loaded,
// navigable and saved into, so the settings its titles state, its rows' layout, the method and the
// common lead they were computed with, and its read-only state stay as the record has them. Every
// step is pressed as a user presses it: only visible, enabled controls and menu entries.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SequenceFixture.h"
#include "drift/frm_Regress.h"
#include "files/DefaultFile.h"
#include "files/ExportFile.h"
#include "import/frm_Missing_UPb.h"
#include "runtime/NumberRules.h"
#include "settings/frm1_Settings.h"
#include "settings/frm_DefPref.h"
#include "settings/frm_Defaults.h"
#include "settings/frm_InputForm.h"
#include "support/UserPress.h"

namespace zelkor {

using settings::frm1_Settings;
using settings::frm_Defaults;
using settings::frm_DefPref;
using settings::frm_InputForm;
using test::pressable;
using test::seen;

namespace {

struct MasterGuards : test::SequenceFixture, ::testing::Test {
    void SetUp() override {
        loadSettings();
        s.Method = 1;
        s.lastDataDir = dir.path();
    }

    frm1_Settings& start() { return prog.form<frm1_Settings>(); }

    // The sequence's master file with its units, as the file list writes them.
    void writeMaster(const std::vector<std::string>& types) {
        s.nFixCols = 103;
        s.nAnalytes = 7;
        for (int c = 0; c <= mst::recordEnd(s); ++c)
            if (auto unit = mst::columnUnit(s, c)) s.mstUnits(c) = *unit;
        writeSequence(types);
    }

    // "Open a master file" on the start window at first, "Open master file" on the
    // time-selection window once it shows a sequence.
    void openMasterAsUser() {
        fake.openAnswers.push_back(masterPath);
        if (up().Visible() && pressable(up().cmdOpen)) {
            PRESS(up().cmdOpen);
        } else {
            start().Show();
            PRESS(start().cmdOpenMaster);
            up().Move(0, 0, 19200, 12000);
        }
        ASSERT_EQ(s.mstPath, masterPath) << fake.lastMessage();
        ASSERT_TRUE(up().Visible());
    }

    // The row on screen reduced with the usual selection and saved with "Save and open next".
    void saveShownRow() {
        selectAndReduce();
        PRESS(up().cmdTarolEs(1));
    }

    // The row's data file without 207Pb: opening it brings the missing-isotope window.
    void dropLeadOf(int row) {
        dir.write(fileNameOf(row), test::withoutAnalyte(rawFile(row), "Pb207"));
    }

    // "Open next file" up to `row`, whose file lacks 207Pb, and the missing-isotope window's
    // "Calculation is not possible": the start window, the time-selection window still showing
    // the sequence behind it.
    void toStartWindowThroughMissingIsotopes(int row) {
        for (int n = 0; n < 6 && s.curRow != row; ++n) PRESS(up().cmdOpenNext);
        auto* missing = prog.loadedForm<import::frm_Missing_UPb>();
        ASSERT_TRUE(missing && missing->Visible());
        PRESS(missing->cmdSorry);
        ASSERT_TRUE(start().Visible());
    }

    // A table of one analysis pasted on the start window: it goes on as individual processing,
    // and "Next Step" is offered.
    void pasteOnStartWindow() {
        fake.clipboard = test::clipboardTableOf(rawFile(9));
        fake.messages.clear();
        PRESS(start().cmdPaste1);
        ASSERT_TRUE(fake.messages.empty()) << fake.lastMessage();
        ASSERT_TRUE(s.seqMode.isFalse());
        ASSERT_TRUE(pressable(start().cmdOK1));
        // The master is still the one loaded.
        ASSERT_EQ(s.mstPath, masterPath);
    }

    // "Next Step": the pasted table on the time-selection window.
    void nextStep() {
        PRESS(start().cmdOK1);
        ASSERT_TRUE(up().Visible());
        ASSERT_EQ(s.dataFileName, " pasted from clipboard ");
    }

    // File > "Open a master file" on the time-selection window, a data file chosen that is no
    // master file: refused, the record stays as it was, and the window goes on with its sequence.
    void failedMasterOpening() {
        fake.openAnswers.push_back(dir.file(fileNameOf(2)));
        PRESS(up().mnuFile1(0));
        ASSERT_EQ(s.mstPath, masterPath);
    }

    bool told(const std::string& words) const {
        for (const auto& m : fake.messages)
            if (m.text.find(words) != std::string::npos) return true;
        return false;
    }
};

// Item 1. Age errors at 3 sigma under a master whose units state "±2s[Ma]": after the paste, the
// export preferences refuse them as before the paste, with the same words; so does the defaults
// window for an averaging method its titles state. The rows saved afterwards are given as the
// units state.
TEST_F(MasterGuards, APasteLeavesTheSettingsItsTitlesStateGuarded) {
    s.setErr_times = 2;
    s.setAgeErr = 1;
    s.setUserAver(1) = 4;
    writeMaster({"STD", "", "STD", "", "STD", ""});
    dropLeadOf(5);
    ASSERT_EQ(s.mstUnits(mst::ageFcr68Err), " \u00B12s[Ma]");
    openMasterAsUser();
    saveShownRow();
    ASSERT_FALSE(s.mstMatrix(mst::mr68, 1).isBlank()) << fake.lastMessage();
    toStartWindowThroughMissingIsotopes(5);
    pasteOnStartWindow();

    // "Preferences for Export" on the start window: age errors at 3 sigma.
    PRESS(start().mnuExport);
    auto& prefs = prog.form<frm_DefPref>();
    ASSERT_TRUE(pressable(prefs.comboErr));
    prefs.comboErr.ListIndex = 2;  // 3x
    fake.messages.clear();
    PRESS(prefs.cmdApply);
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    EXPECT_EQ(fake.lastMessage().rfind("Nothing is applied: the open master file seq.mst names "
                                       "these settings in its column titles",
                                       0),
              0u)
        << fake.lastMessage();
    EXPECT_NE(fake.lastMessage().find("errors of ages: 2x sigma"), std::string::npos);
    EXPECT_TRUE(s.setErr_times.equals(2));
    EXPECT_TRUE(prog.loadedForm<frm_DefPref>());
    PRESS(prefs.cmdCancel);

    // "Show / modify defaults": the median for 206Pb/238U, whose titles state Tzero.
    PRESS(start().cmdSet_1);
    auto& defaults = prog.form<frm_Defaults>();
    defaults.SSTab1.selectTab(2);
    ASSERT_TRUE(pressable(defaults.optUser(1)(3)));
    defaults.optUser(1)(3).click();
    fake.messages.clear();
    PRESS(defaults.cmdApply);
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    EXPECT_NE(fake.lastMessage().find("averaging method of 206Pb/238U: Tzero"), std::string::npos)
        << fake.lastMessage();
    EXPECT_TRUE(s.setUserAver(1).equals(4));
    PRESS(defaults.cmdCancel);

    // The sequence goes on (after a master file refused by its reader the window is on its
    // sequence again): row 3 is given as its units state.
    nextStep();
    failedMasterOpening();
    PRESS(up().cmdOpenPrev);
    ASSERT_EQ(s.curRow, 3);
    fake.messages.clear();
    saveShownRow();
    EXPECT_FALSE(s.mstMatrix(mst::mr68, 3).isBlank()) << fake.lastMessage();
    Store back;
    ASSERT_TRUE(files::Load_Master(back, fake, masterPath));
    EXPECT_EQ(back.mstUnits(mst::ageFcr68Err), " \u00B12s[Ma]");
    EXPECT_TRUE(s.setErr_times.equals(2));
}

// Item 2. After the paste, Customize Import refuses a first data line of 4 for the open master,
// as before the paste; a row read with another layout all the same (set around the windows) is
// not saved, and the message names the rows it would disagree with.
TEST_F(MasterGuards, APasteLeavesTheRowsLayoutGuarded) {
    writeMaster({"STD", "", "STD", "", "STD", ""});
    dropLeadOf(5);
    openMasterAsUser();
    saveShownRow();
    ASSERT_EQ(s.curRow, 3);
    toStartWindowThroughMissingIsotopes(5);
    pasteOnStartWindow();

    PRESS(start().mnuImport);
    auto& import = prog.form<frm_InputForm>();
    ASSERT_TRUE(pressable(import.txtCSVdat));
    import.txtCSVdat.Text = "4";
    fake.messages.clear();
    PRESS(import.cmdApply);
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    EXPECT_EQ(
        fake.lastMessage().rfind("Nothing is applied: the rows of the open master file seq.mst", 0),
        0u)
        << fake.lastMessage();
    EXPECT_TRUE(s.setCSVdatLINE.equals(3));
    PRESS(import.cmdCancel);

    // The layout changed where no window guards it: row 3 is read with 39 slices, and refused.
    nextStep();
    failedMasterOpening();
    s.setCSVdatLINE = 4;
    PRESS(up().cmdOpenPrev);
    ASSERT_EQ(s.curRow, 3);
    ASSERT_EQ(s.nSlices, 39);
    const std::string before = test::fileBytes(masterPath);
    fake.messages.clear();
    selectAndReduce();
    PRESS(up().cmdTarolEs(1));
    EXPECT_EQ(s.curRow, 3);
    EXPECT_TRUE(s.mstMatrix(mst::mr68, 3).isBlank());
    EXPECT_TRUE(test::fileBytes(masterPath) == before);
    EXPECT_TRUE(
        told("The row is not saved: its data file Run13.csv was read with names on line "
             "2, data from line 4"))
        << fake.lastMessage();
    EXPECT_TRUE(told("Run11.csv (row 1)")) << fake.lastMessage();
}

// Item 2. A record whose rows were read with differing layouts (written so by an earlier version,
// or by hand) names each row with its layout when it opens, so that the row read otherwise can
// be found and saved again.
TEST_F(MasterGuards, AnOpeningNamesTheRowReadWithAnotherLayout) {
    writeMaster({"STD", "", "STD", "", "STD", ""});
    openMasterAsUser();
    saveShownRow();
    saveShownRow();
    ASSERT_FALSE(s.mstMatrix(mst::mr68, 3).isBlank()) << fake.lastMessage();
    // Row 3's source, as if its file had been read with the first data line 4.
    std::string text = test::fileBytes(masterPath);
    const std::string row3 = "Run13.csv";
    std::size_t at = text.rfind(row3);
    ASSERT_NE(at, std::string::npos);
    const std::size_t lineEnd = text.find("\r\n", at);
    std::string line = text.substr(at, lineEnd - at);
    const std::size_t csv = line.find("\tcsv\t");
    ASSERT_NE(csv, std::string::npos) << line;
    // The layout's numbers follow its name: names line, data line, first column, time column.
    const std::size_t data = line.find('\t', csv + 5) + 1;
    ASSERT_EQ(line.substr(data, 2), "3\t") << line;
    line.replace(data, 1, "4");
    text.replace(at, lineEnd - at, line);
    dir.write("seq.mst", text);

    fake.messages.clear();
    openMasterAsUser();
    EXPECT_TRUE(told(".csv files: rows read with differing layouts: ")) << fake.lastMessage();
    EXPECT_TRUE(
        told("Run13.csv (row 3) with names on line 2, data from line 4, analytes from "
             "column 2, time in column 1"))
        << fake.lastMessage();
    EXPECT_TRUE(told("Run11.csv (row 1) with names on line 2, data from line 3"))
        << fake.lastMessage();
}

// Item 4. "Load defaults from file" after the paste, on the start window or in the time-selection
// window's Defaults menu, with a default file that differs in the first analyte column of ".csv"
// files (3 for 2), the processing method and the common-lead correction: the file is loaded, but
// not those, one message names them and why, and a row saved again holds what it held.
TEST_F(MasterGuards, ADefaultFileLoadedAfterAPasteKeepsWhatTheRowsRestOn) {
    struct Route {
        const char* name;
        bool fromStartWindow;
    };
    for (const Route& route :
         {Route{"start window", true}, Route{"time-selection window", false}}) {
        SCOPED_TRACE(route.name);
        writeMaster({"STD", "", "STD", "", "STD", ""});
        dropLeadOf(5);
        openMasterAsUser();
        saveShownRow();
        ASSERT_EQ(s.curRow, 3);
        const std::string saved = cell(mst::mr68, 1);
        const Value commonLead = s.setComm_Pb;
        const std::string other = defaultFileWith(
            std::string("other-") + (route.fromStartWindow ? "start" : "up") + ".def",
            [](SettingsArea& t) {
                t.setCSVfirstCOL = 3;
                t.Method = 3;
                t.setComm_Pb = numberOrZero(t.setComm_Pb) == 1 ? 2 : 1;
            });
        toStartWindowThroughMissingIsotopes(5);
        pasteOnStartWindow();
        fake.messages.clear();
        fake.openAnswers.push_back(other);
        if (route.fromStartWindow) {
            PRESS(start().cmdChooseSET);
            nextStep();
        } else {
            nextStep();
            PRESS(up().mnuDefault(0));
        }
        EXPECT_EQ(s.defaultFileName, files::Strip_Path(other));
        EXPECT_TRUE(s.setCSVfirstCOL.equals(2));
        EXPECT_TRUE(s.Method.equals(1));
        EXPECT_EQ(numberOrZero(s.setComm_Pb), numberOrZero(commonLead));
        ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
        const std::string said = fake.lastMessage();
        EXPECT_EQ(said.rfind("The default file is loaded, but not all of it: the rows of the open "
                             "master file seq.mst were read from their data files and computed "
                             "with the settings in force",
                             0),
                  0u)
            << said;
        EXPECT_NE(said.find("Run11.csv: names on line 2, data from line 3, analytes from column 2"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("processing method (\"Method\"): 1, U-Pb, not 3"), std::string::npos)
            << said;
        EXPECT_NE(said.find("common 204Pb correction: "), std::string::npos) << said;

        // Row 1 again, with its selection: read with its 238U, it holds what it held.
        failedMasterOpening();
        PRESS(up().cmdOpenNext);
        ASSERT_EQ(s.curRow, 1);
        EXPECT_NE(s.idxU238, 0);
        fake.messages.clear();
        saveShownRow();
        EXPECT_EQ(cell(mst::mr68, 1), saved) << fake.lastMessage();
        EXPECT_FALSE(told("238U")) << fake.lastMessage();
        // The next route begins anew.
        PRESS(up().cmdBack);
    }
}

}  // namespace
}  // namespace zelkor
