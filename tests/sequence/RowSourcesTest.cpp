// A master's rows are read again only as they were saved: from their own data files, with their
// own import layout and integration of time slices, whichever path would change them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SequenceFixture.h"
#include "core/MasterSettings.h"
#include "files/DefaultFile.h"
#include "files/FileIdentity.h"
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

    // The window's row reduced with the usual selection and saved; a question of the save is
    // answered as given.
    void saveShownRow(platform::Answer answer = platform::Answer::No) {
        fake.answers.push_back(answer);
        selectAndReduce();
        up().cmdTarolEs(1).click();
        fake.answers.clear();
    }

    // The sources the master file on disk holds, as another run of the program reads them.
    std::map<int, DataSource> readBack() const {
        Store other;
        test::FakePlatform quiet;
        EXPECT_TRUE(files::Load_Master(other, quiet, masterPath)) << quiet.lastMessage();
        EXPECT_TRUE(other.rowSourceUnread.empty());
        return other.rowSource;
    }

    static std::vector<int> rowsOf(const std::map<int, DataSource>& sources) {
        std::vector<int> rows;
        for (const auto& [r, d] : sources) rows.push_back(r);
        return rows;
    }

    // The master's text with `from` (which it holds once) replaced.
    void editMaster(const std::string& from, const std::string& to) {
        std::string text = test::fileBytes(masterPath);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        dir.write("seq.mst", text);
    }

    static std::string withLineEnds(std::string text, const std::string& end) {
        std::string out;
        for (char c : text)
            if (c == '\n')
                out += end;
            else if (c != '\r')
                out += c;
        return out;
    }
};

const char* const notTheirFiles =
    "These data files are not the files their rows were computed from";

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

// For a new file list the layout may change; opening the master again takes its rows' layout
// back, says so, and a row saved again holds what it held.
TEST_F(RowSources, OpeningAMasterTakesTheLayoutItsRowsWereReadWith) {
    const std::string saved = saveFirstRow();
    ASSERT_TRUE(start().cmdCreate.Visible());
    start().cmdCreate.click();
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
    // Beside the sequence's own files, the saved row's in other line ends: they are its rows'
    // files, and nothing is said.
    test::TempDir converted;
    for (int n = 1; n <= 6; ++n)
        converted.write(fileNameOf(n), n == 1 ? withLineEnds(rawFile(n), "\n") : rawFile(n));
    fake.messages.clear();
    fake.saveAnswers.push_back(converted.file("copy.mst"));
    up().mnuFile1(2).click();
    ASSERT_EQ(s.mstPath, converted.file("copy.mst"));
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();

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

// A blank line and a line of other text among the sources: each costs nothing but its own line,
// which the opening names; the rows after them keep their checks, and a save writes every source
// back.
TEST_F(RowSources, ADamagedLineAmongTheSourcesCostsOnlyItsOwnRow) {
    saveFirstRow();
    saveShownRow();  // row 3
    ASSERT_EQ(rowsOf(readBack()), (std::vector<int>{1, 3}));
    editMaster("\r\n3\tRun13.csv", "\r\n\r\nsent by mail\r\n3\tRun13.csv");
    dir.write(fileNameOf(3), rawFile(9));  // the later row's file is another analysis now

    fake.messages.clear();
    openMaster();
    EXPECT_EQ(rowsOf(s.rowSource), (std::vector<int>{1, 3}));
    EXPECT_TRUE(told(notTheirFiles)) << fake.lastMessage();
    EXPECT_TRUE(told("   Run13.csv (row 3)\r")) << fake.lastMessage();
    EXPECT_TRUE(told("could not be read (edited or damaged)")) << fake.lastMessage();
    EXPECT_TRUE(told("   line 23: it holds 1 cell, not 11\r")) << fake.lastMessage();

    ASSERT_EQ(s.curRow, 1);
    saveShownRow();
    EXPECT_EQ(rowsOf(readBack()), (std::vector<int>{1, 3}));
}

// A user layout whose time column is -1 (the file has none), as a default file of an earlier
// version holds it and the import window keeps it while its box is untouched: the rows saved from
// it keep their source when the master opens again, and it reads back after a save.
TEST_F(RowSources, AUserLayoutWithoutATimeColumnIsReadBack) {
    for (int r = 1; r <= s.nFiles; ++r) {
        const std::string name = "Run" + std::to_string(10 + r) + ".exp";
        dir.write(name, rawFile(r));
        s.mstMatrix(mst::fileName, r) = name;
    }
    ASSERT_TRUE(files::Save_Master(s, fake, masterPath)) << fake.lastMessage();
    s.setUseCoTime = -1;
    auto& import = prog.form<frm_InputForm>();
    import.Show();
    import.txtCommaName.Text = "exp";
    import.txtCommaIso.Text = "2";
    import.txtCommaDat.Text = "3";
    import.txtCommaFirst.Text = "2";
    import.cmdApply.click();
    ASSERT_TRUE(s.setUseCoTime.equals(-1)) << fake.lastMessage();

    saveFirstRow();
    ASSERT_EQ(readBack().count(1), 1u);
    EXPECT_EQ(readBack().at(1).timeColumn, -1);
    EXPECT_EQ(readBack().at(1).layout, "user csv");
    fake.messages.clear();
    openMaster();
    ASSERT_EQ(s.rowSource.count(1), 1u);
    EXPECT_EQ(s.rowSource.at(1).timeColumn, -1);
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    ASSERT_EQ(s.curRow, 1);
    saveShownRow();
    EXPECT_EQ(readBack().at(1).timeColumn, -1);
}

// Raw files joined of two blocks with a note between them, as a laboratory writes one ("# U238,
// retuned", a name alone): the note is no slice, so a master over them opens each row's file with
// its figures, and a row opened again saves as it did.
TEST_F(RowSources, RowsOverFilesWithANoteBetweenTheirBlocksOpenAndSaveAgain) {
    const char* notes[] = {"# U238, retuned", "Pb206",          "# Time, cycle 51",
                           "# time",          "# Hg202, check", "Time"};
    for (int r = 1; r <= 6; ++r) {
        std::string f = rawFile(r);
        std::size_t at = 0;
        for (int line = 0; line < 22; ++line) at = f.find("\r\n", at) + 2;
        dir.write(fileNameOf(r), f.insert(at, std::string(notes[r - 1]) + "\r\n"));
    }
    const std::string saved = saveFirstRow();
    EXPECT_EQ(s.nSlices, 40);
    EXPECT_FALSE(saved.empty());

    fake.messages.clear();
    openMaster();
    EXPECT_FALSE(told(notTheirFiles)) << fake.lastMessage();
    EXPECT_EQ(saveRowOneAgain(), saved);
    ASSERT_EQ(s.curRow, 3);
    EXPECT_EQ(s.nSlices, 40);
    saveShownRow();
    EXPECT_EQ(rowsOf(readBack()), (std::vector<int>{1, 3}));
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
}

// A data file copied through a system that writes other line ends reads to the same figures: it
// is the row's file, the opening does not name it, and a save records its new bytes. A master
// that recorded the bytes only (written before figures were kept) gains them from files that are
// still the rows' own.
TEST_F(RowSources, AFileThatReadsToTheSameFiguresIsTheRowsOwn) {
    const std::string saved = saveFirstRow();
    const DataSource recorded = readBack().at(1);
    ASSERT_FALSE(recorded.figures.empty());
    const std::string lf = withLineEnds(rawFile(1), "\n");
    dir.write(fileNameOf(1), lf);

    fake.messages.clear();
    openMaster();
    EXPECT_FALSE(told(notTheirFiles)) << fake.lastMessage();
    EXPECT_EQ(saveRowOneAgain(), saved);
    EXPECT_FALSE(told("another file named")) << fake.lastMessage();
    const DataSource now = readBack().at(1);
    EXPECT_EQ(now.bytes, static_cast<long long>(lf.size()));
    EXPECT_NE(now.hash, recorded.hash);
    EXPECT_EQ(now.figures, recorded.figures);

    // The record as an earlier version wrote it: no figures' cell.
    const std::string text = test::fileBytes(masterPath);
    const std::size_t section = text.find("Data files of the rows:");
    std::string older;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        std::string line = text.substr(start, end - start);
        if (start >= section) line.erase(line.rfind('\t'));
        older += line + "\r\n";
    }
    dir.write("seq.mst", older);
    ASSERT_TRUE(readBack().at(1).figures.empty());
    fake.messages.clear();
    openMaster();
    EXPECT_FALSE(told(notTheirFiles)) << fake.lastMessage();
    // The opening tells a file as recorded by its bytes alone, at every opening; what it reads to
    // is sought once, when a row is saved.
    EXPECT_TRUE(s.rowSource.at(1).figures.empty());
    up().cmdOpenNext.click();
    ASSERT_EQ(s.curRow, 3);
    saveShownRow();  // the record is written with the figures its rows' files gave
    EXPECT_EQ(readBack().at(1).figures, recorded.figures);
    dir.write(fileNameOf(1), rawFile(1));
    fake.messages.clear();
    openMaster();
    EXPECT_FALSE(told(notTheirFiles)) << fake.lastMessage();
}

// A row's file replaced by another analysis of the same name while the master is open: a save
// of the analysis read before says that the file changed and stores nothing; a save of the other
// file asks first, and only a yes replaces the row and records the file now there.
TEST_F(RowSources, AFileReplacedWhileTheMasterIsOpenIsNamedBeforeASave) {
    const std::string saved = saveFirstRow();
    const DataSource recorded = readBack().at(1);
    up().cmdOpenPrev.click();
    ASSERT_EQ(s.curRow, 1);
    dir.write(fileNameOf(1), rawFile(7));

    fake.messages.clear();
    saveShownRow();
    EXPECT_TRUE(told("The row is not saved: the data file")) << fake.lastMessage();
    EXPECT_TRUE(told("was changed, replaced or removed after its analysis was read"))
        << fake.lastMessage();
    EXPECT_EQ(cell(mst::mr68, 1), saved);
    EXPECT_EQ(readBack().at(1).hash, recorded.hash);

    // Opened again: the file read now is the other one.
    up().cmdOpenNext.click();
    up().cmdOpenPrev.click();
    ASSERT_EQ(s.curRow, 1);
    fake.messages.clear();
    saveShownRow(platform::Answer::No);
    EXPECT_TRUE(told("Row 1 was computed from another file named Run11.csv")) << fake.lastMessage();
    EXPECT_EQ(cell(mst::mr68, 1), saved);
    EXPECT_EQ(readBack().at(1).hash, recorded.hash);

    saveShownRow(platform::Answer::Yes);
    EXPECT_NE(cell(mst::mr68, 1), saved);
    const DataSource now = readBack().at(1);
    EXPECT_EQ(now.hash, files::contentHash(rawFile(7)));
    EXPECT_NE(now.figures, recorded.figures);
    fake.messages.clear();
    openMaster();
    EXPECT_FALSE(told(notTheirFiles)) << fake.lastMessage();
}

// A row's recorded file gone from the master's folder is named when the master opens; the row
// keeps its source, so the file is named again until it is back.
TEST_F(RowSources, ARowsFileGoneMissingIsNamedAtOpening) {
    saveFirstRow();
    saveShownRow();  // row 3
    std::filesystem::remove(dir.file(fileNameOf(3)));
    fake.messages.clear();
    openMaster();
    EXPECT_TRUE(told("These data files of saved rows are not in")) << fake.lastMessage();
    EXPECT_TRUE(told("   Run13.csv (row 3)\r")) << fake.lastMessage();
    EXPECT_FALSE(told("Run11.csv")) << fake.lastMessage();
    ASSERT_EQ(s.curRow, 1);
    saveShownRow();
    EXPECT_EQ(rowsOf(readBack()), (std::vector<int>{1, 3}));
}

}  // namespace

}  // namespace zelkor
