// Every column of a master record means one thing: its rows are computed with the method its
// title names, given in the form its unit names, and each count rate stands under its own
// analyte, whatever changes while the sequence is processed.

#include <gtest/gtest.h>

#include <string>

#include "SequenceFixture.h"
#include "drift/DriftQuantities.h"
#include "filelist/FullExport.h"
#include "filelist/frm_FileList.h"
#include "files/DefaultFile.h"
#include "runtime/VbText.h"
#include "settings/frm_DefPref.h"
#include "settings/frm_Defaults.h"

namespace zelkor {

using files::Load_Master;
using settings::frm_Defaults;
using settings::frm_DefPref;

namespace {

const char* const heads[] = {"U238", "U235", "Th232", "Pb208", "Pb207", "Pb206", "Pb204"};

struct ColumnMeaning : test::SequenceFixture, ::testing::Test {
    void SetUp() override {
        loadSettings();
        for (int k = 1; k <= 7; ++k) s.analyteName(k) = heads[k - 1];
    }

    // The sequence's master file with its units, as the file list writes them.
    void writeMaster() {
        s.nFixCols = 103;
        s.nAnalytes = 7;
        for (int c = 0; c <= mst::recordEnd(s); ++c)
            if (auto unit = mst::columnUnit(s, c)) s.mstUnits(c) = *unit;
        writeSequence({"STD", "", "STD", "", "STD", ""});
    }

    // The column whose title is `title`, -1 when none.
    int titled(const std::string& title) const {
        for (int c = 1; c <= 400; ++c)
            if (s.mstMatrix(c, 0).toText() == title) return c;
        return -1;
    }

    // Raw file n with its analyte columns named and ordered as `names` (a name of the sequence's
    // files keeps that analyte's signal; another name gets a small one).
    void writeRawFile(int n, const std::vector<std::string>& names) {
        const std::string plain = rawFile(n);
        std::vector<std::vector<std::string>> rows;
        for (const std::string& line : vb::splitLines(plain)) {
            std::vector<std::string> cells;
            std::size_t start = 0;
            for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos;
                 start = comma + 1)
                cells.push_back(line.substr(start, comma - start));
            cells.push_back(line.substr(start));
            rows.push_back(cells);
        }
        std::string f = rows[0][0] + "\r\nTime";
        for (const std::string& name : names) f += "," + name;
        f += "\r\n";
        for (std::size_t r = 2; r < rows.size(); ++r) {
            if (rows[r].size() < 8) continue;
            f += rows[r][0];
            for (const std::string& name : names) {
                int j = 0;
                while (j < 7 && name != heads[j]) ++j;
                f += "," + (j < 7 ? rows[r][static_cast<std::size_t>(j) + 1] : std::string("40"));
            }
            f += "\r\n";
        }
        dir.write(fileNameOf(n), f);
    }
};

TEST_F(ColumnMeaning, AMethodNamedByTheTitlesCannotChangeWhileTheMasterIsOpen) {
    s.setUserAver(1) = 4;  // the titles of the 206Pb/238U columns name the Tzero intercept
    writeMaster();
    ASSERT_EQ(s.mstMatrix(mst::mr68, 0).toText(), "MR 6/8 (calc. by Tzero -- lin. regr.)");
    openMaster();
    selectAndReduce();
    up().cmdTarolEs(1).click();
    ASSERT_EQ(s.curRow, 3);

    // The median chosen in the defaults window: refused, the window stays open with the choice.
    auto& defaults = prog.form<frm_Defaults>();
    defaults.Show();
    defaults.optUser(1)(3).Value = true;
    fake.messages.clear();
    defaults.cmdApply.click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.lastMessage().find("averaging method of 206Pb/238U: Tzero"), std::string::npos)
        << fake.lastMessage();
    EXPECT_NE(fake.lastMessage().find("Two ways close it: "), std::string::npos);
    EXPECT_TRUE(prog.loadedForm<frm_Defaults>());
    EXPECT_TRUE(s.setUserAver(1).equals(4));

    // A setting that no title names applies as before.
    defaults.optUser(1)(4).Value = true;
    defaults.comboDec(1).ListIndex = 5;
    defaults.cmdApply.click();
    EXPECT_FALSE(prog.loadedForm<frm_Defaults>());
    EXPECT_TRUE(s.setDec(1).equals(5));

    // Row 3 is computed as its title says.
    selectAndReduce();
    const Value tzero = vb::Round(s.tzeroVal(1), 6);
    up().cmdTarolEs(1).click();
    EXPECT_EQ(s.mstMatrix(mst::mr68, 3), tzero);

    // Settings changed around the windows (another default file read) cannot save a row either.
    s.setUserAver(1) = 3;
    selectAndReduce();
    const Value before = s.mstMatrix(mst::mr68, s.curRow);
    const int row = s.curRow;
    fake.messages.clear();
    up().cmdTarolEs(1).click();
    EXPECT_EQ(s.curRow, row);
    EXPECT_EQ(s.mstMatrix(mst::mr68, row), before);
    EXPECT_NE(fake.lastMessage().find("The row is not saved"), std::string::npos);
}

// A default file of another averaging method read while the master is open: what the titles
// state stays, and the load says so, so that the next row is saved as its column says (the
// method was once taken without a word, and then every save was refused).
TEST_F(ColumnMeaning, ADefaultFileReadUnderAnOpenMasterKeepsWhatItsColumnsState) {
    s.setUserAver(1) = 3;
    const std::string median = dir.file("median.def");
    ASSERT_TRUE(files::Save_Defaults(s, s, fake, median));
    s.setUserAver(1) = 4;
    writeMaster();
    openMaster();
    selectAndReduce();
    up().cmdTarolEs(1).click();
    ASSERT_EQ(s.curRow, 3);

    fake.messages.clear();
    EXPECT_TRUE(files::Load_Defaults(s, fake, median, s.defaultFileName));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.lastMessage().rfind("The default file is loaded, but the open master file", 0),
              0u)
        << fake.lastMessage();
    EXPECT_NE(fake.lastMessage().find("averaging method of 206Pb/238U: Tzero"), std::string::npos);
    EXPECT_TRUE(s.setUserAver(1).equals(4));

    fake.messages.clear();
    selectAndReduce();
    up().cmdTarolEs(1).click();
    EXPECT_NE(s.curRow, 3) << fake.lastMessage();
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
}

// A new file list is made for another master file: its settings are free, but only while it
// waits, and never for the rows of the master still open beside it.
TEST_F(ColumnMeaning, ANewFileListLeavesTheOpenMasterItsColumns) {
    s.setUserAver(1) = 4;
    writeMaster();
    auto applyMedian = [&] {
        auto& defaults = prog.form<frm_Defaults>();
        defaults.Show();
        defaults.optUser(1)(3).Value = true;
        fake.messages.clear();
        defaults.cmdApply.click();
        if (prog.loadedForm<frm_Defaults>()) defaults.cmdCancel.click();
    };

    // A list begun and closed unmade before the master file is opened.
    up().Show();
    up().mnuFile1(1).click();
    ASSERT_TRUE(prog.loadedForm<filelist::frm_FileList>());
    prog.form<filelist::frm_FileList>().cmdClose.click();
    openMaster();
    applyMedian();
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(s.setUserAver(1).equals(4));

    // A list waiting beside the open master takes the median for the file it will make; a row
    // of the open master cannot be saved with it.
    up().mnuFile1(1).click();
    applyMedian();
    ASSERT_TRUE(s.setUserAver(1).equals(3)) << fake.lastMessage();
    selectAndReduce();
    const int row = s.curRow;
    const std::string before = cell(mst::mr68, row);
    up().cmdTarolEs(1).click();
    EXPECT_EQ(s.curRow, row);
    EXPECT_EQ(cell(mst::mr68, row), before);
    EXPECT_NE(fake.lastMessage().find("The row is not saved"), std::string::npos);

    // Closed unmade, the list leaves the master open: its settings are guarded again.
    s.setUserAver(1) = 4;
    prog.form<filelist::frm_FileList>().cmdClose.click();
    applyMedian();
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_TRUE(s.setUserAver(1).equals(4));
}

TEST_F(ColumnMeaning, TheAgeErrorFormOfTheUnitsCannotChangeWhileTheMasterIsOpen) {
    s.setErr_times = 2;
    s.setAgeErr = 0;
    writeMaster();
    openMaster();
    auto& prefs = prog.form<frm_DefPref>();
    prefs.Show();
    prefs.comboErr.ListIndex = 0;    // 1x
    prefs.optErrAs(1).Value = true;  // Ma
    fake.messages.clear();
    prefs.cmdApply.click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.lastMessage().find("errors of ages: 2x sigma"), std::string::npos)
        << fake.lastMessage();
    EXPECT_NE(fake.lastMessage().find("errors of ages in: %"), std::string::npos);
    EXPECT_TRUE(prog.loadedForm<frm_DefPref>());
    EXPECT_TRUE(s.setErr_times.equals(2));
    EXPECT_TRUE(s.setAgeErr.equals(0));

    // A new file list waiting (File > "Create a master file"): the settings are the list's, for
    // the master file it will make, and the same choice applies. Individual processing alone
    // (seqMode False, as after a paste) leaves the master loaded, and guarded.
    s.seqMode = false;
    prefs.cmdApply.click();
    EXPECT_TRUE(s.setErr_times.equals(2));
    up().mnuFile1(1).click();
    ASSERT_TRUE(prog.loadedForm<filelist::frm_FileList>());
    prefs.cmdApply.click();
    EXPECT_TRUE(s.setErr_times.equals(1));
    EXPECT_TRUE(s.setAgeErr.equals(1));
}

// Each row records its blank and signal intervals in slices integrated as the header states: the
// integration stays while the master is open, whether chosen in the defaults window, read from a
// default file or changed around the windows.
TEST_F(ColumnMeaning, TheIntegrationOfTheHeaderStaysWhileTheMasterIsOpen) {
    s.setFusion = 2;
    const std::string twoSlices = dir.file("two.def");
    ASSERT_TRUE(files::Save_Defaults(s, s, fake, twoSlices));
    s.setFusion = 1;
    s.mstHeader(1, 5) = "Integration of time slices:";
    s.mstHeader(2, 5) = "1";
    writeMaster();
    openMaster();
    selectAndReduce();
    up().cmdTarolEs(1).click();
    ASSERT_EQ(s.curRow, 3);

    auto& defaults = prog.form<frm_Defaults>();
    defaults.Show();
    defaults.comboFusionDef.ListIndex = 1;
    fake.messages.clear();
    defaults.cmdApply.click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.lastMessage().find("integration of time slices: 1"), std::string::npos)
        << fake.lastMessage();
    EXPECT_TRUE(prog.loadedForm<frm_Defaults>());
    EXPECT_TRUE(s.setFusion.equals(1));
    defaults.cmdCancel.click();

    fake.messages.clear();
    EXPECT_TRUE(files::Load_Defaults(s, fake, twoSlices, s.defaultFileName));
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.lastMessage().find("integration of time slices: 1"), std::string::npos)
        << fake.lastMessage();
    EXPECT_TRUE(s.setFusion.equals(1));

    s.setFusion = 2;
    selectAndReduce();
    const std::string before = cell(mst::mr68, 3);
    up().cmdTarolEs(1).click();
    EXPECT_EQ(s.curRow, 3);
    EXPECT_EQ(cell(mst::mr68, 3), before);
    EXPECT_NE(fake.lastMessage().find("The row is not saved"), std::string::npos);
    EXPECT_NE(fake.lastMessage().find("integration of time slices: 1"), std::string::npos);

    // For a new file list waiting (File > "Create a master file") a default file brings its own
    // integration.
    up().mnuFile1(1).click();
    ASSERT_TRUE(prog.loadedForm<filelist::frm_FileList>());
    s.setFusion = 1;
    EXPECT_TRUE(files::Load_Defaults(s, fake, twoSlices, s.defaultFileName));
    EXPECT_TRUE(s.setFusion.equals(2));
}

TEST_F(ColumnMeaning, ReadingAMasterBackRestoresWhatItsTitlesAndUnitsSay) {
    s.setErr_times = 1;
    s.setAgeErr = 1;
    s.setUserAver(2) = 3;
    s.setUserAver(7) = 2;
    s.setLoD = 1;
    writeMaster();
    ASSERT_EQ(s.mstUnits(mst::ageFcr68Err), " \u00B11s[Ma]");
    // The header's unit cell, written before the units meant anything to the reader, says
    // nothing here; other settings are in force when the file is opened.
    s.setErr_times = 3;
    s.setAgeErr = 0;
    s.setUserAver(2) = 1;
    s.setUserAver(7) = 4;
    s.setLoD = 0;

    Store back;
    ASSERT_TRUE(Load_Master(back, fake, masterPath));
    EXPECT_TRUE(back.setErr_times.equals(1));
    EXPECT_TRUE(back.setAgeErr.equals(1));
    EXPECT_EQ(back.ageErrUnit, "Ma");
    EXPECT_TRUE(back.setUserAver(2).equals(3));
    EXPECT_TRUE(back.setUserAver(7).equals(2));
    EXPECT_TRUE(back.setLoD.equals(1));
}

TEST_F(ColumnMeaning, CountRatesStandUnderTheirOwnAnalyte) {
    writeMaster();
    // File 3 lists 206Pb before 208Pb; file 5 lacks 204Pb and brings 202Hg.
    writeRawFile(3, {"U238", "U235", "Th232", "Pb206", "Pb207", "Pb208", "Pb204"});
    writeRawFile(5, {"U238", "U235", "Th232", "Pb208", "Pb207", "Pb206", "Hg202"});
    openMaster();
    selectAndReduce();
    up().cmdTarolEs(1).click();
    ASSERT_EQ(s.curRow, 3);
    ASSERT_EQ(s.analyteName(4), "Pb206");

    // The drift window reads the 206Pb blank of every row from its own column too.
    EXPECT_EQ(drift::analyteColumn(s, mst::Block::blank, s.idxPb206), titled("BLK Pb206"));

    selectAndReduce();
    const auto rates = [&](int a) {
        return std::vector<Value>{vb::Round(s.sigMean(a), 0), vb::Round(s.sigRSE(a), 1),
                                  vb::Round(s.blkMean(a), 0), vb::Round(s.blkSD(a), 0)};
    };
    const auto stored = [&](const std::string& name, int row) {
        return std::vector<Value>{
            s.mstMatrix(titled(name), row), s.mstMatrix(titled("rse " + name), row),
            s.mstMatrix(titled("BLK " + name), row), s.mstMatrix(titled("sdBLK " + name), row)};
    };
    const auto pb206 = rates(s.idxPb206), pb208 = rates(s.idxPb208);
    up().cmdTarolEs(1).click();
    ASSERT_EQ(s.curRow, 5);
    EXPECT_EQ(stored("Pb206", 3), pb206);
    EXPECT_EQ(stored("Pb208", 3), pb208);
    EXPECT_EQ(s.mstMatrix(mst::remark, 3).toText().find("file"), std::string::npos);

    selectAndReduce();
    const auto pb206In5 = rates(s.idxPb206);
    up().cmdTarolEs(1).click();
    EXPECT_EQ(stored("Pb206", 5), pb206In5);
    for (const Value& v : stored("Pb204", 5)) EXPECT_TRUE(v.isBlank()) << v.toText();
    EXPECT_EQ(titled("Hg202"), -1);
    EXPECT_NE(s.mstMatrix(mst::remark, 5)
                  .toText()
                  .find("no column in the master file for: Hg202   not in the data file: Pb204   "),
              std::string::npos)
        << s.mstMatrix(mst::remark, 5).toText();

    // The file on disk holds the same, and no wider a record.
    Store back;
    ASSERT_TRUE(Load_Master(back, fake, masterPath));
    EXPECT_EQ(back.mstMatrix(titled("Pb206"), 3), Value(pb206[0].toText()));
    EXPECT_EQ(back.mstLastCol, mst::recordLastCol(s));
}

// A master whose header does not keep the user ratios' names (written by hand or by another
// edition) names them in its titles: those hold, and each titled column holds its own pair.
TEST_F(ColumnMeaning, TheTitlesNameTheUserRatiosWhereTheHeaderDoesNot) {
    writeMaster();
    writeRawFile(3, {"U238", "U235", "Th232", "Pb208", "Pb207", "Pb206", "Hg202"});
    ASSERT_EQ(cell(mst::userRatioCol(1), 0).rfind("Pb208/Pb206, MR ", 0), 0u);
    ASSERT_EQ(cell(mst::userRatioCol(2), 0).rfind("Pb206/Pb204, MR ", 0), 0u);
    ASSERT_TRUE(s.mstHeader(1, 7).empty());
    openMaster();
    EXPECT_EQ(s.ratioName(0).toText(), "Pb208");
    EXPECT_EQ(s.ratioName(1).toText(), "Pb206");

    selectAndReduce();
    up().cmdTarolEs(1).click();
    selectAndReduce();
    up().cmdTarolEs(1).click();
    ASSERT_EQ(s.curRow, 5) << fake.lastMessage();
    // Pb208 over Pb206 as the raw files hold them, about 1500 / 5250.
    EXPECT_NEAR(vb::Val(cell(mst::userRatioCol(1), 1)), 0.286, 0.01)
        << cell(mst::userRatioCol(1), 1);
    EXPECT_EQ(cell(mst::userRatioCol(2), 3), "n. d.");  // file 3 has no Pb204
    EXPECT_EQ(cell(mst::userRatioErrCol(2), 3), "n. d.");

    auto& defaults = prog.form<frm_Defaults>();
    defaults.Show();
    defaults.comboRatio(0).Text = "U238";
    fake.messages.clear();
    defaults.cmdApply.click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.lastMessage().find("analytes of user ratio 1: Pb208 / Pb206"), std::string::npos)
        << fake.lastMessage();
    EXPECT_EQ(s.ratioName(0).toText(), "Pb208");
}

TEST_F(ColumnMeaning, TheFullExportIsAsWideAsTheRecord) {
    writeMaster();
    openMaster();
    s.nAnalytes = 5;  // a data file with fewer analytes was read last
    const std::string text = filelist::fullExportText(s);
    const std::string titles = text.substr(0, text.find('\r', text.find("Master file:")));
    EXPECT_NE(titles.find("\tsdBLK Pb204\t"), std::string::npos) << titles;
}

}  // namespace
}  // namespace zelkor
