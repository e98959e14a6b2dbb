#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Store.h"
#include "files/MasterFile.h"
#include "files/OlderMeanings.h"
#include "forms/Form.h"
#include "support/FakePlatform.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

using zelkor::files::Load_Master;
using zelkor::files::Save_Master;

using namespace zelkor;
using test::FakePlatform;
using test::TempDir;

namespace {

const std::string golden = std::string(ZELKOR_TEST_DATA) + "/master/sequence.mst";

const char* const usedAlreadyText =
    "The given file name is used already.\r\rDue to the high risk of data loss it is not allowed "
    "to overwrite an existing master file.\r\r Use another file name, please.";
const char* const saveErrorText =
    "Error occurred while trying to save the master file, please retry.";

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

std::size_t filesIn(const std::string& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

// A recorded source of a row's data file, as a save after its reading writes it.
DataSource recordedSource(const std::string& file) {
    DataSource d;
    d.file = file;
    d.bytes = 123456;
    d.hash = "0123456789abcdef";
    d.figures = "fedcba9876543210";
    d.layout = "csv";
    d.namesLine = 2;
    d.dataLine = 3;
    d.firstColumn = 2;
    d.timeColumn = 1;
    return d;
}

// A store read from a file of fillSequence's record, made ready for a rewrite as the program is.
void readyToRewrite(Store& back, const Store& s) {
    back.fileListMode = 1;
    back.nFixCols = 103;
    back.nAnalytes = 2;
    back.programTitle = s.programTitle;
    back.progVersion = s.progVersion;
}

// A sequence of three files (two standards) with one further selection, two analytes.
void fillSequence(Store& s) {
    s.programTitle = "Zelkor";
    s.progVersion = "2.07";
    s.nFixCols = 103;
    s.nAnalytes = 2;
    s.nFiles = 3;
    s.nFilesDone = 2;
    s.nStdFiles = 2;
    s.nStdDone = 1;
    s.nMultiProc = 1;
    s.setSig1 = Value("238U");
    s.setSig2 = Value(5000);
    s.setSig3 = Value(3);
    s.setSig4 = Value(5);
    s.sensU = Value("n. c.");
    s.sensTh = Value(1234.5);
    s.sensPb = Value("n. c.");
    s.aaDiff(1) = 0.52;
    s.aaDisc(3) = -1.25;
    s.mswd(2) = 1.7;
    const char* line5[] = {"Integration of time slices:",
                           "1",
                           "Error of age in:",
                           "Ma",
                           "Created:",
                           "3 Mar. 2021",
                           "x",
                           "x",
                           "x",
                           "x"};
    const char* line6[] = {"Standard types:2", "91500", "Plesovice", "", "", "", "", "", "", ""};
    const char* line7[] = {"Pb208", "Pb206", "", "", "", "", "", "", "", ""};
    for (int k = 0; k < 10; ++k) {
        s.mstHeader(k + 1, 5) = line5[k];
        s.mstHeader(k + 1, 6) = line6[k];
        s.mstHeader(k + 1, 7) = line7[k];
    }
    s.mstUnits(5) = "[Ma]";
    s.mstUnits(6) =
        " \xC2\xB1"
        "2s[Ma]";
    s.mstUnits(105) = "[cps]";
    s.mstUnits(116) = "";
    const char* titles[] = {"", "No.", "Type", "Standard", "Remark"};
    for (int c = 0; c < 5; ++c) s.mstMatrix(c, 0) = Value(titles[c]);
    s.mstMatrix(105, 0) = Value("Pb206");
    s.mstMatrix(115, 0) = Value("sdBLK U238");
    for (int r = 1; r <= 4; ++r) {
        s.mstMatrix(0, r) = Value("run" + std::to_string(r) + ".csv");
        s.mstMatrix(1, r) = Value(r <= 3 ? r : 2);
        s.mstMatrix(2, r) = Value(r == 1 || r == 3 ? "STD" : "");
        s.mstMatrix(30, r) = Value(0.178 + r / 1000.0);
        s.mstMatrix(105, r) = Value(12345.0 * r);
        s.mstMatrix(115, r) = r == 2 ? Value() : Value(0.0001 / r);  // row 2 ends in an empty cell
    }
    s.mstMatrix(4, 2) = Value("remark \xC2\xB1 typed");
    s.mstMatrix(0, 4) = Value("Multiple selections from the data files");
    s.fileListMode = 1;
}

struct MasterFixture : ::testing::Test {
    TempDir dir;
    FakePlatform platform;
    Store s;
};

}  // namespace

TEST_F(MasterFixture, WritesTheFixedLayout) {
    fillSequence(s);
    const std::string path = dir.file("0-run.mst");
    ASSERT_TRUE(Save_Master(s, platform, path));
    EXPECT_TRUE(platform.messages.empty());
    const std::string bytes = test::fileBytes(path);
    EXPECT_EQ(bytes, test::fileBytes(golden));

    const std::vector<std::string> lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), 12u + 5u);  // rows 0 to nFiles + nMultiProc
    EXPECT_EQ(lines[0], "Zelkor master file\tv.2.07\t3\t4\t5\t6\t7\t8\t9\tABCD");
    EXPECT_EQ(lines[1],
              "No. of files:\t3\tFiles done:\t2\tStd. files:\t2\tStds. done:\t1\tMultiple "
              "processed files:\t1");
    EXPECT_EQ(lines[2],
              "Signal detection parameters:\t238U\t5000\t3\t5\tSensitivity in cps/ppm U Th "
              "Pb\tn. c.\t1234.5\tn. c.\tx");
    EXPECT_EQ(lines[3], "Standard matching:\t0.52\t0\t0\t0\t-1.25\t0\t1.7\t0\tx");
    EXPECT_EQ(lines[7], "1\t2\t3\t4\t5\t6\t7\t8\t9\t0");
    EXPECT_EQ(lines[10].substr(lines[10].size() - 8), "\t115\t116");  // E = 115, one cell more
    EXPECT_EQ(lines[11].substr(0, 18),
              "\t\t\t\t\t[Ma]\t \xB1"
              "2s[Ma]");
    EXPECT_EQ(std::count(lines[12].begin(), lines[12].end(), '\t'), 115);
    EXPECT_EQ(lines[14].substr(lines[14].size() - 15),
              "24690" + std::string(10, '\t'));  // empty end
}

// What the file cannot hold unchanged is never written as "?": a data-file name that would come
// back altered, and any text outside the code page, refuse the save with a message naming them,
// and the previous file stays. Names and texts within the code page are written as they stand.
TEST_F(MasterFixture, TextsTheFileCannotHoldRefuseTheSave) {
    const struct {
        int col, row;
        const char* text;
        const char* named;  // the start of the message
    } cases[] = {
        {0, 2, "Probe \xC5\x99 A01.csv", "The master file was not saved: the data file name '"},
        {0, 4, "\xE6\xA0\xB7\xE5\x93\x81.csv",
         "The master file was not saved: the data file name '"},
        {0, 1, "run \"1\".csv", "The master file was not saved: the data file name '"},
        {0, 3, "run\t3.csv", "The master file was not saved: the data file name '"},
        {4, 2, "remark \xE2\x82\xAC \xE6\xA0\xB7", "The master file was not saved: the text '"},
        {3, 1, "Qinghu \xE6\xB8\x85\xE6\xB9\x96", "The master file was not saved: the text '"},
    };
    const std::string path = dir.file("0-run.mst");
    fillSequence(s);
    ASSERT_TRUE(Save_Master(s, platform, path));
    const std::string before = test::fileBytes(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fillSequence(s);
        platform.messages.clear();
        const Value kept = s.mstMatrix(c.col, c.row);
        s.mstMatrix(c.col, c.row) = Value(c.text);
        EXPECT_FALSE(Save_Master(s, platform, path));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text.substr(0, std::string(c.named).size()), c.named);
        EXPECT_NE(platform.messages[0].text.find(c.text), std::string::npos);
        EXPECT_EQ(platform.messages[0].icon, platform::Icon::Exclamation);
        EXPECT_EQ(test::fileBytes(path), before);
        s.mstMatrix(c.col, c.row) = kept;
    }
    // A name within the code page is written in it and read back as it was.
    fillSequence(s);
    platform.messages.clear();
    s.mstMatrix(0, 2) = Value("Probe \xC3\xA9 \xC3\xBC \xC2\xB1 A01.csv");
    ASSERT_TRUE(Save_Master(s, platform, path)) << platform.lastMessage();
    EXPECT_NE(test::fileBytes(path).find("\r\nProbe \xE9 \xFC \xB1 A01.csv\t"), std::string::npos);
    Store t;
    ASSERT_TRUE(Load_Master(t, platform, path));
    EXPECT_EQ(t.mstMatrix(0, 2), Value("Probe \xC3\xA9 \xC3\xBC \xC2\xB1 A01.csv"));
}

TEST_F(MasterFixture, RewriteAndSaveAsReproduceTheFileByteForByte) {
    ASSERT_TRUE(Load_Master(s, platform, golden));
    EXPECT_TRUE(platform.messages.empty());
    s.programTitle = "Zelkor";
    s.progVersion = "2.07";
    s.nFixCols = 103;
    s.nAnalytes = 2;

    s.fileListMode = 1;
    ASSERT_TRUE(Save_Master(s, platform, dir.file("rewrite.mst")));
    EXPECT_EQ(test::fileBytes(dir.file("rewrite.mst")), test::fileBytes(golden));

    ASSERT_TRUE(Save_Master(s, platform, dir.file("copy.mst"), 3));
    EXPECT_EQ(s.fileListMode, 1);
    EXPECT_EQ(test::fileBytes(dir.file("copy.mst")), test::fileBytes(golden));
    EXPECT_TRUE(platform.messages.empty());
}

// Which file each saved row was computed from, and how it was read, stands after the rows under a
// heading that names every cell: a reader that knows the file by its rows stops before it, a file
// without it (every master written before) opens with no row's source, and a line edited beyond
// reading leaves only its own row without one.
TEST_F(MasterFixture, TheRowsSourcesStandAfterTheRows) {
    fillSequence(s);
    const std::string plain = dir.file("plain.mst");
    ASSERT_TRUE(Save_Master(s, platform, plain));
    DataSource d = recordedSource("run1.csv");
    d.integration = 2;
    s.rowSource[1] = d;
    DataSource stale = d;
    stale.file = "other.csv";  // row 2 no longer names it
    s.rowSource[2] = stale;
    DataSource third = d;
    third.file = "run3.csv";
    third.bytes = -1;
    third.hash.clear();
    third.figures.clear();
    s.rowSource[3] = third;
    const std::string path = dir.file("sources.mst");
    ASSERT_TRUE(Save_Master(s, platform, path));
    const std::vector<std::string> lines = linesOf(test::fileBytes(path));
    const std::vector<std::string> before = linesOf(test::fileBytes(plain));
    ASSERT_EQ(lines.size(), before.size() + 3);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), lines.begin()));
    EXPECT_EQ(lines[before.size()],
              "Data files of the rows:\trow\tfile\tbytes\tFNV-1a 64 of the bytes\tlayout\tnames "
              "line\tdata line\tfirst analyte column\ttime column\tintegration of time "
              "slices\tFNV-1a 64 of the figures read");
    EXPECT_EQ(lines[before.size() + 1],
              "1\trun1.csv\t123456\t0123456789abcdef\tcsv\t2\t3\t2\t1\t2\tfedcba9876543210");
    EXPECT_EQ(lines[before.size() + 2], "3\trun3.csv\t\t\tcsv\t2\t3\t2\t1\t2\t");

    Store back;
    ASSERT_TRUE(Load_Master(back, platform, path));
    ASSERT_EQ(back.rowSource.size(), 2u);
    const DataSource& r1 = back.rowSource.at(1);
    EXPECT_EQ(r1.file, "run1.csv");
    EXPECT_EQ(r1.bytes, 123456);
    EXPECT_EQ(r1.hash, "0123456789abcdef");
    EXPECT_EQ(r1.layout, "csv");
    EXPECT_EQ(r1.dataLine, 3);
    EXPECT_EQ(r1.integration, 2);
    EXPECT_EQ(r1.figures, "fedcba9876543210");
    EXPECT_EQ(back.rowSource.at(3).bytes, -1);
    readyToRewrite(back, s);
    ASSERT_TRUE(Save_Master(back, platform, dir.file("again.mst")));
    EXPECT_EQ(test::fileBytes(dir.file("again.mst")), test::fileBytes(path));

    // A source line edited by hand: that row has none, the others keep theirs.
    std::string edited = test::fileBytes(path);
    const std::string sized = "1\trun1.csv\t123456";
    edited.replace(edited.find(sized), sized.size(), "1\trun1.csv\tabc");
    ASSERT_TRUE(Load_Master(back, platform, dir.write("edited.mst", edited)));
    EXPECT_EQ(back.rowSource.count(1), 0u);
    EXPECT_EQ(back.rowSource.count(3), 1u);
    // A master without them (as every earlier one) opens with none.
    ASSERT_TRUE(Load_Master(back, platform, golden));
    EXPECT_TRUE(back.rowSource.empty());
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
}

// The lines after "Data files of the rows:" as hands, other systems and earlier versions leave
// them: each line that does not read costs its own row only, and is named for the opening; every
// source the writer writes (a user layout without a time column included) reads back, and a save
// writes back exactly the sources that were read.
TEST_F(MasterFixture, ADamagedSourceLineCostsOnlyItsOwnRow) {
    fillSequence(s);
    DataSource d;
    for (int r = 1; r <= 3; ++r) {
        d = recordedSource("run" + std::to_string(r) + ".csv");
        d.layout = "user csv";
        s.rowSource[r] = d;
    }
    s.rowSource[2].timeColumn = -1;  // typed so in Customize Import: the file has no time column
    const std::string path = dir.file("sources.mst");
    ASSERT_TRUE(Save_Master(s, platform, path));
    const std::string written = test::fileBytes(path);
    const std::size_t section = written.find("Data files of the rows:");
    ASSERT_NE(section, std::string::npos);
    const std::size_t row1 = written.find("\r\n1\t", section) + 2;
    const std::size_t row2 = written.find("\r\n2\t", section) + 2;
    const std::size_t row3 = written.find("\r\n3\t", section) + 2;
    const std::string line3 = written.substr(row3);
    const int firstSourceLine =
        static_cast<int>(std::count(written.begin(), written.begin() + row1, '\n')) + 1;

    struct Case {
        const char* what;
        std::string file;
        std::vector<int> rows;
        std::vector<std::string> unread;
    };
    const std::string cut = written.substr(0, row1) + "1\trun1.csv\t50\r\n" + written.substr(row2);
    const Case cases[] = {
        {"as written", written, {1, 2, 3}, {}},
        {"a blank line after the first source",
         written.substr(0, row2) + "\r\n" + written.substr(row2),
         {1, 2, 3},
         {}},
        {"the first source's line cut short",
         cut,
         {2, 3},
         {"line " + std::to_string(firstSourceLine) + " (row 1): it holds 3 cells, not 11"}},
        {"a line of text before the last",
         written.substr(0, row3) + "copied from elsewhere\r\n" + line3,
         {1, 2, 3},
         {"line " + std::to_string(firstSourceLine + 2) + ": it holds 1 cell, not 11"}},
        {"a row beyond the record",
         written + "9\trun9.csv\t50\t\tcsv\t2\t3\t2\t1\t1\t\r\n",
         {1, 2, 3},
         {"line " + std::to_string(firstSourceLine + 3) + ": its \"row\" cell reads \"9\""}},
        {"the last row named twice",
         written + line3,
         {1, 2},
         {"row 3 (named by more than one line)"}},
        {"a blank line and a damaged heading",
         written.substr(0, section) + "\r\nData files of the\r\n" + written.substr(row1),
         {1, 2, 3},
         {"line " + std::to_string(firstSourceLine) + ": it holds 1 cell, not 11"}},
        {"lines of text after the rows, no source among them",
         written.substr(0, section) + "printed 3 Mar. 2021\r\n\r\n",
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store back;
        ASSERT_TRUE(Load_Master(back, platform, dir.write("damaged.mst", c.file)));
        std::vector<int> rows;
        for (const auto& [r, source] : back.rowSource) rows.push_back(r);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(back.rowSourceUnread, c.unread);
        if (back.rowSource.count(2)) EXPECT_EQ(back.rowSource.at(2).timeColumn, -1);
        if (back.rowSource.count(3)) EXPECT_EQ(back.rowSource.at(3).figures, d.figures);

        // Saved again and read back: the same sources, and nothing left to name.
        readyToRewrite(back, s);
        ASSERT_TRUE(Save_Master(back, platform, dir.file("again.mst")));
        Store again;
        ASSERT_TRUE(Load_Master(again, platform, dir.file("again.mst")));
        std::vector<int> rowsAgain;
        for (const auto& [r, source] : again.rowSource) rowsAgain.push_back(r);
        EXPECT_EQ(rowsAgain, c.rows);
        EXPECT_TRUE(again.rowSourceUnread.empty());
        std::filesystem::remove(dir.file("again.mst"));
    }

    // A line an earlier version wrote, without the figures' cell, reads with none.
    std::string older = written;
    older.replace(row3, line3.find("\r\n"), line3.substr(0, line3.rfind('\t', line3.find("\r\n"))));
    Store back;
    ASSERT_TRUE(Load_Master(back, platform, dir.write("older.mst", older)));
    ASSERT_EQ(back.rowSource.count(3), 1u);
    EXPECT_TRUE(back.rowSource.at(3).figures.empty());
    EXPECT_EQ(back.rowSource.at(3).hash, d.hash);
    EXPECT_TRUE(back.rowSourceUnread.empty());
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
}

TEST_F(MasterFixture, LoadingRestoresCountersSettingsAndEveryCell) {
    s.mstMatrix(200, 3) = Value("beyond the record");
    ASSERT_TRUE(Load_Master(s, platform, golden));
    EXPECT_EQ(s.nFiles, 3);
    EXPECT_EQ(s.nFilesDone, 2);
    EXPECT_EQ(s.nStdFiles, 2);
    EXPECT_EQ(s.nStdDone, 1);
    EXPECT_EQ(s.nMultiProc, 1);
    EXPECT_EQ(s.setSig1, Value("238U"));
    EXPECT_EQ(s.setSig2, Value(5000));
    EXPECT_EQ(s.sensU, Value("n. c."));
    EXPECT_EQ(s.sensTh, Value("1234.5"));
    EXPECT_EQ(s.aaDisc(3), -1.25);
    EXPECT_EQ(s.setFusion, Value(1));
    EXPECT_EQ(s.ageErrUnit, "Ma");
    EXPECT_EQ(s.setAgeErr, Value(1));
    EXPECT_EQ(s.corrText(0), "x");
    EXPECT_EQ(s.nStdTypes, 2);
    EXPECT_EQ(s.primaryStdName, "91500");
    EXPECT_EQ(s.mstPrimaryStd, "91500");
    EXPECT_EQ(s.stdTypeName2, "Plesovice");
    EXPECT_EQ(s.ratioName(1), Value("Pb206"));
    EXPECT_EQ(s.mstHeader(6, 5), "3 Mar. 2021");
    EXPECT_EQ(s.mstUnits(6),
              " \xC2\xB1"
              "2s[Ma]");
    EXPECT_EQ(s.mstLastCol, 115);

    EXPECT_EQ(s.mstMatrix(0, 0), Value(""));  // the title of column 0 is not kept
    EXPECT_EQ(s.mstMatrix(1, 0), Value("No."));
    EXPECT_EQ(s.mstMatrix(0, 4), Value("Multiple selections from the data files"));
    EXPECT_EQ(s.mstMatrix(30, 1), Value("0.179"));  // cells read back hold text
    EXPECT_EQ(s.mstMatrix(115, 1), Value("0.0001"));
    EXPECT_EQ(s.mstMatrix(115, 2), Value(""));
    EXPECT_EQ(s.mstMatrix(4, 2), Value("remark \xC2\xB1 typed"));
    EXPECT_TRUE(s.mstMatrix(200, 3).isBlank()) << "the record is replaced as a whole";
    EXPECT_EQ(s.mstPhase, 1);
}

TEST_F(MasterFixture, PhaseFollowsTheCountersAndTheFractionationFactors) {
    const struct {
        int stdDone;
        const char* ff1;
        const char* ff2;
        int phase;
    } cases[] = {
        {1, "", "", 1},        // standards still to process
        {2, "", "", 2},        // all done, correction due
        {2, "1.0123", "", 3},  // factors stored
        {0, "", "0.998", 3},   // row 2 alone decides, whatever the counters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stds done " << c.stdDone << ", FF " << c.ff1 << " / " << c.ff2);
        std::string bytes = test::fileBytes(golden);
        bytes.replace(bytes.find("Stds. done:\t1"), 13,
                      "Stds. done:\t" + std::to_string(c.stdDone));
        std::vector<std::string> lines = linesOf(bytes);
        std::string rebuilt;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string line = lines[i];
            if (i == 13 || i == 14) {  // rows 1 and 2: put the factor into column 38
                std::size_t pos = 0;
                for (int tab = 0; tab < 38; ++tab) pos = line.find('\t', pos) + 1;
                line.insert(pos, i == 13 ? c.ff1 : c.ff2);
            }
            rebuilt += line + "\r\n";
        }
        Store t;
        ASSERT_TRUE(Load_Master(t, platform, dir.write("phase.mst", rebuilt)));
        EXPECT_EQ(t.mstPhase, c.phase) << c.stdDone << " " << c.ff1 << " " << c.ff2;
    }
}

TEST_F(MasterFixture, OlderLayoutCarriesItsCountersInTheFirstCell) {
    std::string first = "   2    1    1    0    0        ";  // counters at 1, 6, 11, 16, 21
    first += "   1500.5  ";                                  // sensU at 33
    first += "        0  ";                                  // sensTh at 43
    first += "         ";                                    // sensPb at 53
    first.resize(105, ' ');
    first += "linear interpolation";
    const std::string bytes = first + "\tNo.\tType\r\nold1.csv\t1\tSTD\r\nold2.csv\t2\t\r\n";
    s.setSig1 = Value("kept");
    ASSERT_TRUE(Load_Master(s, platform, dir.write("old.mst", bytes)));
    EXPECT_EQ(s.nFiles, 2);
    EXPECT_EQ(s.nFilesDone, 1);
    EXPECT_EQ(s.nStdFiles, 1);
    EXPECT_EQ(s.nStdDone, 0);
    EXPECT_EQ(s.sensU, Value("   1500.5"));
    EXPECT_EQ(s.sensTh, Value("n. c."));
    EXPECT_EQ(s.sensPb, Value("n. c."));
    EXPECT_EQ(s.driftMethodText, "linear interpolation");
    EXPECT_EQ(s.setSig1, Value("kept"));
    EXPECT_EQ(s.mstMatrix(0, 0), Value(""));
    EXPECT_EQ(s.mstMatrix(1, 0), Value("No."));
    EXPECT_EQ(s.mstMatrix(0, 2), Value("old2.csv"));
    EXPECT_EQ(s.mstMatrix(2, 2), Value(""));
    EXPECT_EQ(s.mstPhase, 1);
}

// The drift-correction text of an older-layout file belongs to that file alone: a file of the
// current layout loaded after it must not show it in its export legends.
TEST_F(MasterFixture, DriftMethodTextOfAnOlderFileGoesWithTheNextLoad) {
    std::string first = "   1    0    0    0    0";
    first.resize(105, ' ');
    first += "spline interpolation";
    ASSERT_TRUE(Load_Master(s, platform, dir.write("old.mst", first + "\r\nold1.csv\r\n")));
    ASSERT_EQ(s.driftMethodText, "spline interpolation");
    ASSERT_TRUE(Load_Master(s, platform, golden)) << platform.lastMessage();
    EXPECT_EQ(s.driftMethodText, "");
}

TEST_F(MasterFixture, FaultyFilesLeaveTheStoreAsItWas) {
    const std::string good = test::fileBytes(golden);
    const std::vector<std::string> lines = linesOf(good);
    auto join = [](const std::vector<std::string>& ls) {
        std::string out;
        for (const auto& l : ls) out += l + "\r\n";
        return out;
    };
    std::vector<std::string> wideHeader = lines, wideRow = lines, manyRows = lines;
    wideHeader[4] += "\textra";
    wideRow[13] += std::string(290, '\t');
    // 401 cells fit the record in memory, but no save could write them again (columns 0 to 399).
    // A data-file name that no save could write unchanged.
    std::vector<std::string> quotedName = lines;
    quotedName[13].insert(0, "\"");
    std::vector<std::string> rowOf401 = lines;
    ASSERT_EQ(std::count(rowOf401[14].begin(), rowOf401[14].end(), '\t'), 115);
    rowOf401[14] += std::string(285, '\t');
    manyRows[1].replace(manyRows[1].find("No. of files:\t3"), 15, "No. of files:\t2001");
    // Header numbers beyond the double range, anywhere among the settings.
    std::vector<std::string> bigSetting = lines, bigMatch = lines, bigCounter = lines;
    bigSetting[2].replace(bigSetting[2].find("5000"), 4, "1e999");
    bigMatch[3].replace(bigMatch[3].find("0.52"), 4, "-1E400");
    bigCounter[1].replace(bigCounter[1].find("Files done:\t2"), 13, "Files done:\t1e999");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"short.mst", good.substr(0, good.rfind("run3.csv"))},
        {"headerOnly.mst", join({lines.begin(), lines.begin() + 11})},
        {"wideHeader.mst", join(wideHeader)},
        {"wideRow.mst", join(wideRow)},
        {"rowOf401Cells.mst", join(rowOf401)},
        {"quotedName.mst", join(quotedName)},
        {"tooManyRows.mst", join(manyRows)},
        {"empty.mst", ""},
        {"bigSetting.mst", join(bigSetting)},
        {"bigMatch.mst", join(bigMatch)},
        {"bigCounter.mst", join(bigCounter)},
        // Without the marker line only the older layout's numeric counters make a master file.
        {"data.csv", "Time,U238,Pb206,Pb207\r\n0.5,1200,85,9\r\n1.0,1210,86,9\r\n"},
    };
    auto check = [&](const std::string& path, const char* reason) {
        FakePlatform p;
        Store t;
        t.programTitle = "Zelkor";
        t.nFiles = 7;
        t.setSig1 = Value("kept");
        t.mstMatrix(0, 1) = Value("kept.csv");
        t.mstHeader(6, 5) = "kept";
        EXPECT_FALSE(Load_Master(t, p, path)) << path;
        ASSERT_EQ(p.messages.size(), 1u) << path;
        EXPECT_EQ(p.messages[0].text, "Error occurred while trying to load the master file: '" +
                                          path + "'\r\r" + reason);
        EXPECT_EQ(p.messages[0].title, "Zelkor");
        EXPECT_EQ(p.messages[0].icon, platform::Icon::Exclamation);
        EXPECT_EQ(t.nFiles, 7);
        EXPECT_EQ(t.setSig1, Value("kept"));
        EXPECT_EQ(t.mstMatrix(0, 1), Value("kept.csv"));
        EXPECT_EQ(t.mstHeader(6, 5), "kept");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check(dir.write(c.name, c.bytes), "The file is incomplete or damaged.");
    }
    check(dir.file("missing.mst"), "The file is missing or cannot be read.");
}

TEST_F(MasterFixture, NewSequenceIsTakenFromTheFileListGrid) {
    class FileListForm : public forms::Form {
    public:
        explicit FileListForm(forms::WindowManager& wm) : Form(wm, "frm_FileList") {}
        forms::Grid FlexGrid2{*this, "FlexGrid2"};
    };
    forms::WindowManager wm{platform};
    forms::Grid& grid = wm.formFor<FileListForm>(wm).FlexGrid2;
    grid.setRows(5);
    grid.setCols(120);
    grid.setCellText(0, 0, "File name and comment");
    grid.setCellText(0, 2, "Type");
    grid.setCellText(1, 5, "[Ma]");  // the unit row is not copied
    grid.setCellText(2, 0, "a.csv");
    grid.setCellText(2, 2, "STD");
    grid.setCellText(3, 0, "b.csv");
    grid.setCellText(3, 4, "b\tc");  // a text: cleaned, as a file name could not be
    grid.setCellText(4, 0, "d.csv");
    grid.setCellText(4, 115, "last");
    grid.setCellText(4, 116, "beyond the record");

    fillSequence(s);
    // What the opening of the master before found of its rows is not the new sequence's: its
    // rows' files, and rows whose meaning could not be told (which would keep the correction of
    // the new sequence out).
    s.rowSource[1] = recordedSource("a.csv");
    s.rowMeaningUnknown[2] = "its data file is not in the folder of the master file";
    s.fileListMode = 2;  // the mode is the argument's, whatever the window shows
    s.setFusion = Value(2);
    s.setAgeErr = Value(0);
    s.nStdTypes = 1;
    s.primaryStdName = "GJ-1";
    s.ratioName(0) = Value("Th232");
    const std::string path = dir.file("new.mst");
    ASSERT_TRUE(Save_Master(s, platform, path, 0, &grid));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(s.fileListMode, 2);
    EXPECT_EQ(s.nFilesDone, 0);
    EXPECT_EQ(s.nStdDone, 0);
    EXPECT_EQ(s.nMultiProc, 0);
    EXPECT_EQ(s.ageErrUnit, "percent");
    EXPECT_EQ(s.mstMatrix(0, 0), Value("File name and comment"));
    EXPECT_EQ(s.mstMatrix(5, 0), Value(""));
    EXPECT_EQ(s.mstMatrix(0, 1), Value("a.csv"));
    EXPECT_EQ(s.mstMatrix(0, 2), Value("b.csv"));
    EXPECT_EQ(s.mstMatrix(4, 2), Value("b c"));
    EXPECT_EQ(s.mstMatrix(115, 3), Value("last"));
    EXPECT_TRUE(s.rowSource.empty());
    EXPECT_TRUE(s.rowMeaningUnknown.empty());
    s.seqMode = true;
    s.mstName = "new.mst";
    EXPECT_EQ(files::olderMeaningCorrectionRefusal(s, s, "Not applied"), "");

    const std::vector<std::string> lines = linesOf(test::fileBytes(path));
    ASSERT_EQ(lines.size(), 12u + 4u);
    EXPECT_EQ(lines[1].substr(0, 34), "No. of files:\t3\tFiles done:\t0\tStd.");
    EXPECT_EQ(lines[4],
              "Integration of time slices:\t2\tError of age in:\tpercent\tCreated:\t14 Dec. "
              "2026\tx\tx\tx\tx");
    EXPECT_EQ(lines[5], "Standard types:1\tGJ-1\t\t\t\t\t\t\t\t");
    EXPECT_EQ(lines[6], "Th232\t\t\t\t\t\t\t\t\t");
    EXPECT_EQ(lines[12].substr(0, 27), "File name and comment\t\tType");
    EXPECT_EQ(lines[14].substr(0, 12), "b.csv\t\t\t\tb c");
    EXPECT_EQ(lines[15].substr(lines[15].size() - 5), "\tlast");

    // The header written for the new sequence is carried on by the rewrites that follow.
    s.fileListMode = 1;
    ASSERT_TRUE(Save_Master(s, platform, path));
    EXPECT_EQ(linesOf(test::fileBytes(path))[4], lines[4]);

    // A file name the file would hold altered ("b c.csv") writes nothing.
    grid.setCellText(3, 0, "b\tc.csv");
    EXPECT_FALSE(Save_Master(s, platform, dir.file("other.mst"), 0, &grid));
    EXPECT_EQ(platform.lastMessage().substr(0, 51),
              "The master file was not saved: the data file name '");
    EXPECT_FALSE(std::filesystem::exists(dir.file("other.mst")));
}

TEST_F(MasterFixture, NewNamesNeverReplaceAnExistingFile) {
    fillSequence(s);
    const std::string path = dir.write("taken.mst", "precious");
    for (int mode : {0, 3}) {
        FakePlatform p;
        s.fileListMode = 1;
        EXPECT_FALSE(Save_Master(s, p, path, mode));
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].text, usedAlreadyText);
        EXPECT_EQ(p.messages[0].title, "Zelkor");
        EXPECT_EQ(p.messages[0].icon, platform::Icon::Exclamation);
        EXPECT_EQ(test::fileBytes(path), "precious");
        EXPECT_EQ(s.fileListMode, 1);
    }
}

TEST_F(MasterFixture, RecordIsCheckedFirstAndNeverWrittenNarrower) {
    ASSERT_TRUE(Load_Master(s, platform, golden));
    s.programTitle = "Zelkor";
    s.nFixCols = 103;
    s.fileListMode = 1;

    // A data file with fewer analytes read since: the rewrite keeps every loaded column.
    s.nAnalytes = 1;
    const std::string path = dir.file("kept.mst");
    ASSERT_TRUE(Save_Master(s, platform, path));
    const std::vector<std::string> lines = linesOf(test::fileBytes(path));
    EXPECT_EQ(lines[10].substr(lines[10].size() - 4), "\t116");
    EXPECT_EQ(lines[13].substr(lines[13].size() - 7), "\t0.0001");

    // Too wide or too long: nothing is written, the previous file stays.
    for (auto [analytes, files] : {std::pair{74, 3}, std::pair{2, 2001}}) {
        FakePlatform p;
        s.nAnalytes = analytes;
        s.nFiles = files;
        const std::string before = test::fileBytes(path);
        EXPECT_FALSE(Save_Master(s, p, path));
        ASSERT_EQ(p.messages.size(), 1u);
        EXPECT_EQ(p.messages[0].text, saveErrorText);
        EXPECT_EQ(test::fileBytes(path), before);
    }
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST_F(MasterFixture, FailedWriteLeavesThePreviousFileIntact) {
    fillSequence(s);
    const std::string path = dir.file("seq.mst");
    ASSERT_TRUE(Save_Master(s, platform, path));
    const std::string before = test::fileBytes(path);

    // The disk fills up in the middle of the next write.
    for (int r = 1; r <= 4; ++r)
        for (int c = 5; c <= 115; ++c) s.mstMatrix(c, r) = Value("a longer cell than before");
    bool written = true;
    {
        test::FileSizeLimit full(before.size() + 100);
        ASSERT_TRUE(full.set());
        written = Save_Master(s, platform, path);
    }

    EXPECT_FALSE(written);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, saveErrorText);
    EXPECT_EQ(test::fileBytes(path), before);
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

// A master file the user protected against writing is not replaced behind the protection.
// A retry cannot help a protected file: the message says what stands in the way.
TEST_F(MasterFixture, WriteProtectedFileIsRefusedAndNamedAsProtected) {
    fillSequence(s);
    const std::string path = dir.file("seq.mst");
    ASSERT_TRUE(Save_Master(s, platform, path));
    const std::string before = test::fileBytes(path);
    using std::filesystem::perms;
    std::filesystem::permissions(path,
                                 perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);

    s.mstMatrix(4, 1) = Value("changed");
    EXPECT_FALSE(Save_Master(s, platform, path));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find("is write-protected"), std::string::npos)
        << platform.messages[0].text;
    EXPECT_EQ(test::fileBytes(path), before);
}

TEST_F(MasterFixture, FullRecordOf2000RowsAnd400ColumnsRoundTrips) {
    s.programTitle = "Zelkor";
    s.progVersion = "2.07";
    s.nFixCols = 103;
    s.nAnalytes = 73;  // the widest record: columns 0 to 399
    s.nFiles = 2000;
    s.fileListMode = 1;
    s.mstPhase = 3;  // every column filled, the corrected ones too
    s.setSig2 = s.setSig3 = s.setSig4 = Value(0);
    s.sensU = s.sensTh = s.sensPb = Value("n. c.");
    for (int r = 0; r <= 2000; ++r)
        for (int c = 0; c <= 399; ++c)
            s.mstMatrix(c, r) =
                (c + r) % 3 == 0 ? Value((c + 0.5) * r) : Value("t" + std::to_string(c));
    s.mstMatrix(0, 0) = Value("");
    const std::string path = dir.file("big.mst");
    ASSERT_TRUE(Save_Master(s, platform, path));

    Store t;
    ASSERT_TRUE(Load_Master(t, platform, path));
    EXPECT_EQ(t.nFiles, 2000);
    EXPECT_EQ(t.mstLastCol, 399);
    for (int r = 0; r <= 2000; r += 7)
        for (int c = 0; c <= 399; c += 3)
            ASSERT_EQ(t.mstMatrix(c, r).toText(), s.mstMatrix(c, r).toText()) << c << "," << r;
    t.programTitle = "Zelkor";
    t.progVersion = "2.07";
    t.nFixCols = 103;
    t.fileListMode = 1;
    ASSERT_TRUE(Save_Master(t, platform, dir.file("again.mst")));
    EXPECT_EQ(test::fileBytes(dir.file("again.mst")), test::fileBytes(path));
    EXPECT_TRUE(platform.messages.empty());
}

// A file taken replaces the whole record: nothing of the sequence loaded before shows through, and
// the phase follows the new file alone.
TEST_F(MasterFixture, LoadingReplacesTheWholeRecord) {
    s.programTitle = "Zelkor";
    s.mstMatrix(38, 1) = Value("0.99");  // an earlier sequence's fractionation factor
    s.mstMatrix(200, 3) = Value("old cell");
    s.mstMatrix(1, 1500) = Value("old row");
    s.mstUnits(300) = "old unit";
    s.mstHeader(9, 8) = "old";
    ASSERT_TRUE(Load_Master(s, platform, golden)) << platform.lastMessage();
    EXPECT_TRUE(s.mstMatrix(38, 1).isBlank());
    EXPECT_TRUE(s.mstMatrix(200, 3).isBlank());
    EXPECT_TRUE(s.mstMatrix(1, 1500).isBlank());
    EXPECT_EQ(s.mstUnits(300), "");
    EXPECT_EQ(s.mstHeader(9, 8), "9");  // the filler line of the file
    EXPECT_EQ(s.mstMatrix(0, 1), Value("run1.csv"));
    EXPECT_EQ(s.mstPhase, 1);
}

// A smaller file read after a larger one leaves nothing of the larger one anywhere in the record:
// the store holds what a fresh store holds after the small file alone, and writes it back as read.
TEST_F(MasterFixture, SmallerFileAfterALargerOneLeavesNoStaleCell) {
    s.programTitle = "Zelkor";
    s.progVersion = "2.07";
    s.nFixCols = 103;
    s.nAnalytes = 30;  // columns 0 to 222
    s.nFiles = 60;
    s.fileListMode = 1;
    s.setSig2 = s.setSig3 = s.setSig4 = Value(0);
    for (int r = 0; r <= 60; ++r)
        for (int c = 0; c <= 222; ++c) s.mstMatrix(c, r) = Value("big" + std::to_string(c));
    for (int c = 0; c <= 223; ++c) s.mstUnits(c) = "[big]";
    const std::string big = dir.file("big.mst");
    ASSERT_TRUE(Save_Master(s, platform, big));

    Store fresh;
    ASSERT_TRUE(Load_Master(fresh, platform, golden));
    ASSERT_TRUE(Load_Master(s, platform, big));
    ASSERT_TRUE(Load_Master(s, platform, golden));
    const Store& after = s;
    for (int c = 0; c <= 400; ++c) {
        ASSERT_EQ(after.mstUnits(c), fresh.mstUnits(c)) << c;
        for (int r = 0; r <= 2000; ++r)
            ASSERT_EQ(after.mstMatrix(c, r), fresh.mstMatrix.get(c, r)) << c << "," << r;
    }
    EXPECT_EQ(s.mstLastCol, fresh.mstLastCol);

    s.nAnalytes = 2;
    ASSERT_TRUE(Save_Master(s, platform, dir.file("again.mst")));
    EXPECT_EQ(test::fileBytes(dir.file("again.mst")), test::fileBytes(golden));
    EXPECT_TRUE(platform.messages.empty());
}

// Master files are read in the code page they are written in, also where their bytes happen to
// form UTF-8: 0xC3 0xA9 is "Ã©", never "é".
TEST_F(MasterFixture, ReadsTheCodePageItWrites) {
    std::string bytes = test::fileBytes(golden);
    bytes.replace(bytes.find("run1.csv"), 8, "r\xC3\xA9n1.csv");
    ASSERT_TRUE(Load_Master(s, platform, dir.write("a.mst", bytes))) << platform.lastMessage();
    EXPECT_EQ(s.mstMatrix(0, 1), Value("r\xC3\x83\xC2\xA9n1.csv"));
}
