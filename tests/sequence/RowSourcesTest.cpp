// A master's rows are read again only as they were saved: from their own data files, with their
// own import layout and integration of time slices, whichever path would change them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "SequenceFixture.h"
#include "core/MasterSettings.h"
#include "files/DefaultFile.h"
#include "settings/frm1_Settings.h"
#include "settings/frm_InputForm.h"

namespace zelkor {

using settings::frm1_Settings;
using settings::frm_InputForm;

namespace {

struct RowSources : test::SequenceFixture, ::testing::Test {
    void SetUp() override {
        loadSettings();
        s.Method = 1;
        writeSequence({"STD", "", "STD", "", "STD", ""});
    }

    frm1_Settings& start() {
        auto& w = prog.form<frm1_Settings>();
        w.Show();
        return w;
    }

    // A default file of the settings in force with one setting changed.
    std::string defaultFileWith(const std::string& name, Value SettingsArea::*setting,
                                const Value& value) {
        const Value kept = s.*setting;
        s.*setting = value;
        const std::string path = dir.file(name);
        EXPECT_TRUE(files::Save_Defaults(s, s, fake, path));
        s.*setting = kept;
        return path;
    }

    // The master opened, its first standard (row 1) saved; the window shows row 3.
    std::string saveFirstRow() {
        openMaster();
        selectAndReduce();
        up().cmdTarolEs(1).click();
        EXPECT_EQ(s.curRow, 3);
        return cell(mst::mr68, 1);
    }

    // Row 1 opened again (where the window shows row 3) and saved with its stored selection.
    std::string saveRowOneAgain() {
        if (s.curRow == 3) up().cmdOpenPrev.click();
        EXPECT_EQ(s.curRow, 1);
        selectAndReduce();
        up().cmdTarolEs(1).click();
        return cell(mst::mr68, 1);
    }

    bool told(const std::string& words) const {
        for (const auto& m : fake.messages)
            if (m.text.find(words) != std::string::npos) return true;
        return false;
    }
};

// A default file that differs only in the first data line of ".csv" files (3 -> 4), loaded from
// the start window or from the time-selection window's menu while a master is open: the file is
// loaded, but its layout is not, and a row saved again holds what it held.
TEST_F(RowSources, ADefaultFileLoadedUnderAnOpenMasterKeepsTheRowsLayout) {
    const std::pair<const char*, std::function<void(const std::string&)>> paths[] = {
        {"start window: Load defaults from file",
         [&](const std::string& path) {
             fake.openAnswers.push_back(path);
             start().cmdChooseSET.click();
         }},
        {"time-selection window: Defaults > Load defaults from file",
         [&](const std::string& path) {
             fake.openAnswers.push_back(path);
             up().mnuDefault(0).click();
         }},
    };
    int n = 0;
    for (const auto& [way, load] : paths) {
        SCOPED_TRACE(way);
        writeSequence({"STD", "", "STD", "", "STD", ""});
        const std::string saved = saveFirstRow();
        const std::string name = "later" + std::to_string(++n) + ".def";
        const std::string later = defaultFileWith(name, &SettingsArea::setCSVdatLINE, 4);
        fake.messages.clear();
        load(later);
        EXPECT_EQ(s.defaultFileName, name);
        EXPECT_TRUE(s.setCSVdatLINE.equals(3));
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_TRUE(told("The default file is loaded, but not its import layout"))
            << fake.lastMessage();
        EXPECT_TRUE(
            told("Run11.csv: names on line 2, data from line 3, analytes from column 2, "
                 "time in column 1, not names on line 2, data from line 4"))
            << fake.lastMessage();
        EXPECT_EQ(saveRowOneAgain(), saved);
        EXPECT_EQ(s.nSlices, 40);
    }
}

// With no master open the layout may change; opening the master again takes its rows' layout
// back, says so, and a row saved again holds what it held.
TEST_F(RowSources, OpeningAMasterTakesTheLayoutItsRowsWereReadWith) {
    const std::string saved = saveFirstRow();
    start().cmdIndividual.click();
    auto& import = prog.form<frm_InputForm>();
    import.Show();
    import.txtCSVdat.Text = "4";
    import.cmdApply.click();
    ASSERT_TRUE(s.setCSVdatLINE.equals(4)) << fake.lastMessage();

    fake.messages.clear();
    openMaster();
    EXPECT_TRUE(s.setCSVdatLINE.equals(3));
    EXPECT_TRUE(told("Its rows were read with other import settings than those in force"))
        << fake.lastMessage();
    EXPECT_TRUE(
        told(".csv files: names on line 2, data from line 3, analytes from column 2, "
             "time in column 1 (the settings had names on line 2, data from line 4"))
        << fake.lastMessage();
    EXPECT_EQ(s.nSlices, 40);
    EXPECT_EQ(saveRowOneAgain(), saved);
}

// A master whose header states no integration (line 5 empty, as older masters and files written
// by hand have it): its rows were read with the integration the opening took, and a default file
// of another integration leaves it.
TEST_F(RowSources, AMasterWithoutAnIntegrationInItsHeaderKeepsItsRowsIntegration) {
    ASSERT_TRUE(s.mstHeader(1, 5).empty());
    const std::string saved = saveFirstRow();
    const std::string merged = defaultFileWith("merged.def", &SettingsArea::setFusion, 2);
    fake.messages.clear();
    fake.openAnswers.push_back(merged);
    start().cmdChooseSET.click();
    EXPECT_EQ(mst::integrationOf(s.setFusion), 1);
    EXPECT_TRUE(told("integration of time slices: 1")) << fake.lastMessage();
    EXPECT_EQ(saveRowOneAgain(), saved);
}

// "Save master file as" into a folder that holds other analyses under the sequence's file names:
// the copy says that those are other files, and so does its opening after a restart.
TEST_F(RowSources, ACopyBesideOtherFilesOfTheSameNamesSaysSo) {
    const std::string saved = saveFirstRow();
    test::TempDir other;
    for (int n = 1; n <= 6; ++n) other.write(fileNameOf(n), rawFile(n + 20));
    const std::string copy = other.file("copy.mst");
    fake.messages.clear();
    fake.saveAnswers.push_back(copy);
    up().mnuFile1(2).click();
    ASSERT_EQ(s.mstPath, copy);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(
        told("6 data files of its sequence (Run11.csv the first) in its folder are "
             "another file than the one its row was computed from"))
        << fake.lastMessage();

    // A restart: another program opens the copy.
    auto again = std::make_unique<test::SequenceFixture>();
    again->loadSettings();
    again->s.Method = 1;
    again->masterPath = copy;
    again->openMaster();
    std::string notice;
    for (const auto& m : again->fake.messages)
        if (m.text.find("These data files are not the files their rows were computed from") !=
            std::string::npos)
            notice = m.text;
    ASSERT_FALSE(notice.empty()) << again->fake.lastMessage();
    EXPECT_NE(notice.find("Run11.csv (row 1)"), std::string::npos) << notice;
    // Row 3 was never saved: its file is not the opening's to judge.
    EXPECT_EQ(notice.find("Run13.csv"), std::string::npos) << notice;
    EXPECT_EQ(again->cell(mst::mr68, 1), saved);
}

}  // namespace

}  // namespace zelkor
