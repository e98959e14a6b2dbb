// A master file written by an earlier version, which gave the 207Pb/206Pb age errors at one sigma
// under a unit stating two, is continued: the column holds one kind of figure again, and says so.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "OlderMasterFixture.h"
#include "core/MasterClaim.h"
#include "core/Numerics.h"
#include "drift/frm_Regress.h"
#include "files/RecordReadOnly.h"
#include "runtime/VbText.h"
#include "settings/frm1_Settings.h"
#include "support/UserPress.h"

namespace zelkor {

using files::Load_Master;

using test::OlderMaster;
using test::rawFileOf;

namespace {

TEST_F(OlderMaster, OneSigmaAgeErrorsAreNamedAndStoredAtTheStatedLevel) {
    masterPath = dir.file("older.mst");
    std::filesystem::copy_file(std::string(ZELKOR_TEST_DATA) + "/master/age76_one_sigma.mst",
                               masterPath);
    for (int n = 1; n <= 5; ++n) dir.write(fileNameOf(n), rawFileOf(*this, n));
    const std::string written = test::fileBytes(masterPath);

    openMaster();
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    const std::string& named = fake.lastMessage();
    for (const char* row : {"row 2: Run12.csv", "row 4: Run14.csv", "row 5: Run15.csv"})
        EXPECT_NE(named.find(row), std::string::npos) << named;
    EXPECT_EQ(named.find("Run11"), std::string::npos);
    EXPECT_NE(named.find("next time the master file is written"), std::string::npos);
    EXPECT_EQ(test::fileBytes(masterPath), written);
    const std::pair<int, const char*> leveled[] = {{2, "43"}, {4, "44"}, {5, "44.6"}};
    for (const auto& [r, err] : leveled) {
        EXPECT_EQ(cell(mst::ageFcr76Err, r), err) << r;
        EXPECT_EQ(cell(mst::ageCcr76Err, r), err) << r;
    }

    // One row saved again: it is given at two sigma like the others.
    ASSERT_EQ(s.mstPhase, 3);
    const int row = s.curRow;
    ASSERT_TRUE(row == 2 || row == 4 || row == 5) << row;
    selectAndReduce();
    const double fresh = vb::Val(cell(mst::ageFcr76Err, row));
    up().cmdTarolEs(1).click();
    ASSERT_NE(s.curRow, row) << fake.lastMessage();

    Store back;
    fake.messages.clear();
    ASSERT_TRUE(Load_Master(back, fake, masterPath));
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    for (int r : {2, 4, 5}) {
        const double age = back.mstMatrix(mst::ageFcr76, r).toDouble();
        const double sigma =
            age76OneSigma(s, s, age * 1e6, back.mstMatrix(mst::fcr76, r).toDouble(),
                          back.mstMatrix(mst::fcr76Err, r).toDouble()) /
            1e6;
        EXPECT_NEAR(back.mstMatrix(mst::ageFcr76Err, r).toDouble() / sigma, 2.0, 0.1) << r;
    }
    EXPECT_NEAR(back.mstMatrix(mst::ageFcr76Err, row).toDouble(), fresh, 0.2);

    // A file at one level is read and written again byte for byte.
    const std::string copy = dir.file("copy.mst");
    back.progVersion = s.progVersion;
    ASSERT_TRUE(files::Save_Master(back, fake, copy));
    EXPECT_TRUE(test::fileBytes(copy) == test::fileBytes(masterPath));
}

// The same master with its 206Pb/238U errors as an earlier version gave a Tzero band (the
// interval's title over half-widths, after the correction): it opens for reading only, so the
// leveled errors are shown at the stated level but never promised a write.
TEST_F(OlderMaster, OneSigmaAgeErrorsOfAMasterOpenForReadingOnlyAreNotPromisedAWrite) {
    const std::string bytes = writeIntervalMaster();

    openMaster();
    // One message, as for every master opened for reading only.
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    const std::string& said = fake.messages[0].text;
    EXPECT_NE(said.find("row 2: Run12.csv"), std::string::npos) << said;
    EXPECT_EQ(said.find("next time the master file is written"), std::string::npos) << said;
    EXPECT_NE(said.find("open for reading only, and they are not written"), std::string::npos)
        << said;
    EXPECT_NE(said.find("open for reading and export"), std::string::npos) << said;
    EXPECT_TRUE(test::fileBytes(masterPath) == bytes);
}

// That master read only without its log, opened and walked through as a user does (the rows
// stepped through, the read-only mark pressed, the correction plot shown, its details and
// closed): nothing is written beside it, no log rebuilt of what the record cannot tell; the lock
// that tells other programs it is open is all that comes and goes.
TEST_F(OlderMaster, AMasterOpenForReadingOnlyGetsNothingWrittenBesideIt) {
    writeIntervalMaster();
    const std::string lock =
        std::filesystem::path(MasterClaim::lockPathFor(masterPath)).filename().string();
    auto besideMaster = [&] {
        auto files = test::folderFiles(dir.path());
        files.erase(lock);
        return files;
    };
    const auto before = besideMaster();

    openMaster();
    ASSERT_EQ(s.mstPhase, 3);
    ASSERT_TRUE(up().lblReadOnly.Visible);
    EXPECT_TRUE(besideMaster() == before);
    for (int n = 0; n < 2; ++n) PRESS(up().cmdOpenNext);
    PRESS(up().lblReadOnly);
    PRESS(up().cmdPlot);
    auto* drift = prog.loadedForm<drift::frm_Regress>();
    ASSERT_NE(drift, nullptr);
    PRESS(drift->cmdShowDetails);
    PRESS(drift->cmdClose);
    EXPECT_FALSE(std::filesystem::exists(dir.file("older.log")));
    EXPECT_TRUE(besideMaster() == before);
}

// A corrected sequence of `standards` primary standards and two samples behind them, each
// standard saved with the "204Pb based correction" and its common lead removed again by the drift
// correction (its CcR filled), beside every data file. Without `ownStandards` the standards are as
// a version that named no data file left them (0 and "n. c." in their user ratios); with it they
// were saved by this program, each naming its file. The second sample was saved by this program.
struct CorrectedMaster : OlderMaster {
    void write(int standards, bool ownStandards) {
        std::vector<std::string> types(static_cast<std::size_t>(standards), "STD");
        types.insert(types.end(), {"", ""});
        writeSequence(types);
        const int sample = standards + 2;
        for (int r = 1; r <= sample; ++r) {
            if (r == standards + 1) continue;
            s.mstMatrix(mst::procDate, r) = "3 Mar. 2021";
            s.mstMatrix(mst::pbCorrNote, r) = mst::commonLeadRemovedNote;
            s.mstMatrix(mst::f206Comm, r) = "1";
            s.mstMatrix(mst::mr68, r) = "0.184268";
            s.mstMatrix(mst::mr76, r) = "0.074717";
            s.mstMatrix(mst::ff68, r) = "0.99";
            s.mstMatrix(mst::ccr68, r) = "0.18427";
            for (int j = 1; j <= 5 && !ownStandards && r <= standards; ++j) {
                s.mstMatrix(mst::userRatioCol(j), r) = "0";
                s.mstMatrix(mst::userRatioErrCol(j), r) = "n. c.";
            }
            if (ownStandards || r == sample)
                s.rowSource[r] = DataSource{.file = fileNameOf(r),
                                            .bytes = 4321,
                                            .hash = "0123456789abcdef",
                                            .figures = "fedcba9876543210",
                                            .layout = "csv",
                                            .namesLine = 2,
                                            .dataLine = 3,
                                            .firstColumn = 2,
                                            .timeColumn = 1};
        }
        s.nStdDone = standards;
        s.nFilesDone = standards + 1;
        s.mstPhase = 3;
        ASSERT_TRUE(files::Save_Master(s, fake, masterPath)) << fake.lastMessage();
        s.rowSource.clear();
    }

    // The data files gone from beside the master, but for the first sample's, which it opens on.
    void removeDataFilesBut(int keep) {
        for (int r = 1; r <= s.nFiles; ++r)
            if (r != keep) std::filesystem::remove(dir.file(fileNameOf(r)));
    }
};

// Twenty-five standards whose files are gone, and a sample's file gone too: the master opens for
// reading only in one message, naming every standard's file to bring back with why, and the
// sample's; nothing is counted instead of named.
TEST_F(CorrectedMaster, OpenedReadOnlyItNamesEveryFileToBringInOneMessage) {
    write(25, false);
    removeDataFilesBut(26);
    openMaster();
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    const std::string& said = fake.messages[0].text;
    EXPECT_EQ(fake.messages[0].icon, platform::Icon::Exclamation);
    for (int r = 1; r <= 25; ++r)
        EXPECT_NE(said.find("   row " + std::to_string(r) + ": " + fileNameOf(r) +
                            ": its data file is not in the folder"),
                  std::string::npos)
            << r << "\n"
            << said;
    EXPECT_NE(said.find(fileNameOf(27) + " (row 27)"), std::string::npos) << said;
    EXPECT_EQ(said.find(" more\r"), std::string::npos) << said;
    EXPECT_NE(said.find("put the data files named above beside the master file"), std::string::npos)
        << said;
    EXPECT_TRUE(test::seen(up().lblReadOnly));
    EXPECT_EQ(up().lblReadOnly.Caption(), "Read only: written by an earlier version");
}

// Twenty-five standards of an earlier version and no data file beside the master, opened from
// the time-selection window or the start window: it opens for reading only in one message, which
// names the file of the row on screen too; no box of its own follows for that file.
void expectOneMessageWithoutAnyDataFile(CorrectedMaster& f, bool fromStart) {
    f.write(25, false);
    f.removeDataFilesBut(0);
    if (fromStart) {
        f.prog.form<settings::frm1_Settings>().Show();
        f.fake.openAnswers.push_back(f.masterPath);
        PRESS(f.prog.form<settings::frm1_Settings>().cmdOpenMaster);
    } else {
        f.openMaster();
    }
    ASSERT_EQ(f.fake.messages.size(), 1u) << f.fake.lastMessage();
    const std::string& said = f.fake.messages[0].text;
    EXPECT_NE(said.find("open for reading and export"), std::string::npos) << said;
    EXPECT_NE(
        said.find("Error occurred while trying to load file: " + f.dir.file(f.fileNameOf(26))),
        std::string::npos)
        << said;
    // The window took the row on screen, and said nothing more of its file.
    EXPECT_EQ(f.prog.activeForm(), &f.up());
    EXPECT_EQ(f.s.dataFileName, f.fileNameOf(26));
    EXPECT_TRUE(f.s.dataFileMissingSaid.empty());
    EXPECT_EQ(f.fake.messages.size(), 1u) << f.fake.lastMessage();
}

TEST_F(CorrectedMaster, OpenedReadOnlyWithoutAnyDataFileItSaysSoInOneMessage) {
    expectOneMessageWithoutAnyDataFile(*this, false);
}

TEST_F(CorrectedMaster, OpenedReadOnlyFromTheStartWindowWithoutAnyDataFileSaysSoInOneMessage) {
    expectOneMessageWithoutAnyDataFile(*this, true);
}

// The same master saved by this program, each standard naming its file, one of those lines
// damaged, moved without its data files: the standards hold the ratios as measured, as every row
// it saves, so it opens to take results. One message says what is so: the line could not be
// read, the other files are not there; none speaks of an earlier version.
TEST_F(CorrectedMaster, ADamagedLineOfItsDataFilesKeepsItsOwnMasterWritable) {
    write(25, true);
    std::string bytes = test::fileBytes(masterPath);
    const std::string line = "\r\n3\t" + fileNameOf(3) + "\t4321\t";
    const std::size_t at = bytes.find(line);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, line.size(), "\r\n3\t" + fileNameOf(3) + "\t43x1\t");
    dir.write("seq.mst", bytes);
    removeDataFilesBut(26);
    openMaster();
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    const std::string& said = fake.messages[0].text;
    EXPECT_NE(said.find("could not be read (edited or damaged)"), std::string::npos) << said;
    EXPECT_NE(said.find("(row 3)"), std::string::npos) << said;
    for (int r : {1, 2, 4, 25})
        EXPECT_NE(said.find(fileNameOf(r) + " (row " + std::to_string(r) + ")"), std::string::npos)
            << r << "\n"
            << said;
    for (const char* untrue : {"earlier version", "recorded no data file", "open for reading"})
        EXPECT_EQ(said.find(untrue), std::string::npos) << untrue << "\n" << said;
    EXPECT_FALSE(test::seen(up().lblReadOnly));
    EXPECT_EQ(files::recordReadOnly(s, s), files::ReadOnly::no);
}

// One cell of the line that records row 3's data file, as a hand or a disk left it.
struct DamagedCell {
    std::size_t cell;  // 0 the row, 1 the file, 2 the bytes ... 10 the figures' hash
    std::string reads;
};

void PrintTo(const DamagedCell& d, std::ostream* os) {
    *os << "cell " << d.cell << " reads \"" << d.reads << "\"";
}

// Damages a person can see at once, then many more of one character each, drawn once and fixed:
// a character dropped, another put in its place, one put in, or the cell emptied.
std::vector<DamagedCell> damagedCells() {
    std::vector<DamagedCell> cases = {
        {1, "Run13.sv"}, {1, "Run13.cs"}, {1, "Run16.csv"}, {1, "run13.csv"}, {0, "4"},
        {0, "23"},       {0, "x"},        {0, ""},          {4, "cv"},        {2, "43x1"}};
    const std::vector<std::string> line = {
        "3", "Run13.csv", "4321", "0123456789abcdef", "csv", "2", "3",
        "2", "1",         "1",    "fedcba9876543210"};
    const std::string drawn = "0123456789.-+eEabcxyzRun_ #;,/";
    std::mt19937 random(80);
    for (int n = 0; n < 40; ++n) {
        const std::size_t cell = random() % line.size();
        std::string reads = line[cell];
        const std::size_t at = random() % reads.size();
        const char c = drawn[random() % drawn.size()];
        switch (random() % 4) {
            case 0:
                reads.erase(at, 1);
                break;
            case 1:
                reads[at] = reads[at] == c ? '#' : c;
                break;
            case 2:
                reads.insert(at, 1, c);
                break;
            default:
                reads.clear();
        }
        cases.push_back({cell, reads});
    }
    return cases;
}

struct DamagedSourceLine : CorrectedMaster, ::testing::WithParamInterface<DamagedCell> {};

// The master this program wrote, one cell of one line under "Data files of the rows:" damaged,
// moved without its data files: whatever the cell, the line still names its row, which was
// saved by this program, so the master opens to take results, in one message that names the row
// and no earlier version.
TEST_P(DamagedSourceLine, StillMarksItsRowAsRecorded) {
    const DamagedCell& damage = GetParam();
    write(25, true);
    std::string bytes = test::fileBytes(masterPath);
    const std::size_t from = bytes.find("\r\n3\t" + fileNameOf(3) + "\t4321\t");
    ASSERT_NE(from, std::string::npos);
    const std::size_t start = from + 2, end = bytes.find("\r\n", start);
    std::vector<std::string> cells;
    for (std::size_t at = start, tab;; at = tab + 1) {
        tab = bytes.find('\t', at);
        cells.push_back(bytes.substr(at, std::min(tab, end) - at));
        if (tab > end) break;
    }
    ASSERT_EQ(cells.size(), 11u);
    cells[damage.cell] = damage.reads;
    std::string line;
    for (std::size_t k = 0; k < cells.size(); ++k) line += (k ? "\t" : "") + cells[k];
    bytes.replace(start, end - start, line);
    dir.write("seq.mst", bytes);
    removeDataFilesBut(26);

    openMaster();
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    const std::string& said = fake.messages[0].text;
    EXPECT_NE(said.find("(row 3)"), std::string::npos) << said;
    for (const char* untrue : {"earlier version", "recorded no data file", "open for reading"})
        EXPECT_EQ(said.find(untrue), std::string::npos) << untrue << "\n" << said;
    EXPECT_EQ(files::recordReadOnly(s, s), files::ReadOnly::no);
    EXPECT_FALSE(test::seen(up().lblReadOnly));
    // A row, a file or a layout the line no longer names is told as the damage it is, on its
    // line, not taken as another file of the row's.
    double row = 0;
    const bool namesRow3 = vb::parseNumber(cells[0], row) && row == 3;
    if (damage.cell == 1 || damage.cell == 4 || (damage.cell == 0 && !namesRow3)) {
        const long lineNo = std::count(bytes.begin(), bytes.begin() + start, '\n') + 1;
        EXPECT_NE(said.find("line " + std::to_string(lineNo) + " (row 3)"), std::string::npos)
            << said;
        EXPECT_NE(said.find("save those rows again first"), std::string::npos) << said;
    }
}

INSTANTIATE_TEST_SUITE_P(OneCell, DamagedSourceLine, ::testing::ValuesIn(damagedCells()));

// The master this program wrote, cut short within the row number of its last entry (row 27's
// read "2"): the line is named as the damage it is, and not as row 2's, whose file its own line
// records and the opening checked.
TEST_F(CorrectedMaster, AnEntryCutWithinItsRowNumberIsNotTakenForAnotherRow) {
    write(25, true);
    std::string bytes = test::fileBytes(masterPath);
    const std::size_t from = bytes.find("\r\n27\t" + fileNameOf(27) + "\t");
    ASSERT_NE(from, std::string::npos);
    bytes = bytes.substr(0, from) + "\r\n2";
    dir.write("seq.mst", bytes);
    removeDataFilesBut(26);
    openMaster();
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    const std::string& said = fake.messages[0].text;
    const long lineNo = std::count(bytes.begin(), bytes.end(), '\n') + 1;
    EXPECT_NE(said.find("line " + std::to_string(lineNo) + ": it holds 1 cell, not 11"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(fileNameOf(2) + " (row 2)"), std::string::npos) << said;
    EXPECT_EQ(said.find("(row 2):"), std::string::npos) << said;
    EXPECT_EQ(files::recordReadOnly(s, s), files::ReadOnly::no);
}

}  // namespace
}  // namespace zelkor
