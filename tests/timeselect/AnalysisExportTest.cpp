/*
 * Checks the export of one reduced analysis as three TAB-separated lines (section titles, column
 * heads and the data line), the frm2_UP buttons that copy these lines to the clipboard or append
 * them to the summary file, and the per-slice table. ExportFixture fills the Store with results as
 * a reduction would leave them, so no reduction runs. Its build() rebuilds the export from the
 * Store, the form's outlier label, its s.d. text and the fake clock. Tests change Store fields
 * after construction and compare button output with a fresh build(). The fake platform records
 * clipboard text and shown messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/TextFile.h"
#include "runtime/VbText.h"
#include "support/TempDir.h"
#include "support/TimeSelectionFixture.h"
#include "timeselect/AnalysisExport.h"
#include "timeselect/SliceTable.h"
#include "timeselect/StartUp.h"

namespace zelkor::test {

using zelkor::timeselect::AnalysisExport;
using zelkor::timeselect::buildAnalysisExport;
using zelkor::timeselect::buildSliceTable;
using zelkor::timeselect::frm2_UP;
using zelkor::timeselect::Start_Up;
using zelkor::timeselect::summaryFilePath;

namespace {

// Splits on every occurrence of the separator and keeps empty pieces, so a trailing separator
// yields a final empty string: "a\tb\t" gives {"a", "b", ""}, and an empty text gives {""}.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        // On the last piece at is npos, so at - from is huge and substr takes the rest of the
        // text.
        parts.push_back(text.substr(from, at - from));
        if (at == std::string::npos) return parts;
        from = at + separator.size();
    }
}

// A reduced-looking analysis written straight into the store: what the export reads.
struct ExportFixture : TimeSelectionFixture {
    // Becomes lastDataDir, so the summary file the append buttons write lands in this directory.
    TempDir dir;

    ExportFixture() {
        s.programTitle = "Zelkor";
        s.Method = 1;
        s.edition = 1;
        s.dataFileName = "spot01.csv";
        s.lastDataDir = dir.path();
        ownAnalysis(s.dataFilePath, s.dataFileName);
        // Blank 3 to 40 and signal 55 to 174, that is 120 signal slices, matching the "3 / 120"
        // outlier caption below.
        select(3, 40, 55, 174);
        s.setOL_SD = 2;
        s.rejup = 1;
        // Gives the eight roles the indices 1 to 8 in this order, so each cps group's columns run
        // U238 first and HgRef last, and index 1 is the 238U column.
        int* roles[] = {&s.idxU238,  &s.idxU235,  &s.idxTh232, &s.idxPb208,
                        &s.idxPb207, &s.idxPb206, &s.idxPb204, &s.idxHgRef};
        for (int j = 1; j <= 8; ++j) *roles[j - 1] = j;
        // Ten ratio slots, each with 4 decimals and value 0.5 with error 1.0.
        for (int k = 1; k <= 10; ++k) {
            s.setUserAver(k) = 2;
            s.setDec(k) = 4;
            s.adoptedValue(k) = 0.5;
            s.adoptedErr(k) = 1.0;
        }
        // Role j gets mean 1000·j and blank 10·j, so the 238U columns read 1000 and 10.
        for (int j = 1; j <= 8; ++j) {
            s.sigMean(j) = 1000.0 * j;
            s.sigSD(j) = 110.0;
            s.blkMean(j) = 10.0 * j;
            s.blkSD(j) = 2.0;
        }
        // With 122 accepted slices the standard error of cps is 110 / sqrt(121) = 10.
        s.nSigAccepted = 122;
        s.reductionDone = true;  // the results stand as a reduction with these settings left them
        up().lblOM.Caption = "3 / 120";
        up().txtSD.Text = "2.0";
        // and its statistics step offers the exports
        for (forms::CommandButton* b :
             {&up().cmdCopyHead, &up().cmdCopy, &up().cmdApp, &up().cmdCopyMas})
            b->Enabled = true;
    }

    // Rebuilt on each call, so Store changes made after construction show up.
    AnalysisExport build() {
        return buildAnalysisExport(s, up().lblOM.Caption, up().txtSD.Text, fake.clock);
    }
    // Fields of the data line (without the empty part after its last TAB).
    std::vector<std::string> dataFields() {
        // The data line ends with a TAB, so split leaves a final empty string that pop_back drops,
        // giving 57 fields.
        std::vector<std::string> f = split(build().data, "\t");
        f.pop_back();
        return f;
    }
    // The summary file's path is derived from the Store, so tests that change lastDataDir or the
    // file name read a different file.
    std::string summary() const { return fileBytes(summaryFilePath(s)); }
};

}  // namespace

TEST(AnalysisExport, UPbLayoutHasItsSectionsHeadsAndFields) {
    ExportFixture f;
    const AnalysisExport e = f.build();

    // Section heads over the first column of their groups.
    const std::vector<std::string> title = split(e.title, "\t");
    // 50 title cells: the last section head sits at column 50, the first column of the last cps
    // group.
    ASSERT_EQ(title.size(), 50u);
    // Columns are 1-based, hence column - 1 below. The five cps groups are 8 wide (18, 26, 34, 42,
    // 50), so the heads run to 50 + 7 = 57.
    const std::pair<int, const char*> sections[] = {{1, "Zelkor  -  Export of LA-ICP-MS U/Pb data"},
                                                    {8, "[Isotope ratios]"},
                                                    {13, "[Std. error of isot. ratios]"},
                                                    {18, "[Blank corrected cps]"},
                                                    {26, "[Std. error of cps]"},
                                                    {34, "[Std. deviation of cps]"},
                                                    {42, "[Blank cps]"},
                                                    {50, "[Std. dev. of blank]"}};
    for (const auto& [column, head] : sections) EXPECT_EQ(title[column - 1], head);

    const std::vector<std::string> heads = split(e.head, "\t");
    ASSERT_EQ(heads.size(), 57u);
    EXPECT_EQ(heads[1], "Date of processing");
    EXPECT_EQ(heads[10], "232Th/238U");  // the slot holds thorium over uranium
    EXPECT_EQ(heads[17], "238U");
    EXPECT_EQ(heads[32], "se 20xHg");
    EXPECT_EQ(heads[56], "bSD 20xHg");

    // 57 fields, each followed by a TAB, and no line end.
    EXPECT_EQ(std::count(e.data.begin(), e.data.end(), '\t'), 57);
    EXPECT_EQ(e.data.back(), '\t');
    const std::vector<std::string> d = f.dataFields();
    // The first seven fields: file name, processing date from the fake clock, blank and signal
    // selections, and the outlier field built from the "3 / 120" caption and setOL_SD = 2.
    const std::vector<std::string> fixed = {"spot01.csv",
                                            "14 Dec. 2026",
                                            "3 to 40",
                                            "55 to 174",
                                            "AMoR AMoR AMoR AMoR AMoR",
                                            "2",
                                            "3 / 120, rejected by 2 s.d."};
    EXPECT_EQ(std::vector<std::string>(d.begin(), d.begin() + 7), fixed);
    EXPECT_EQ(d[17], "1000");  // mean 238U
    EXPECT_EQ(d[25], "10");    // 110 / sqrt(121)
    // sigSD(1) = 110 appears unchanged in the s.d. group.
    EXPECT_EQ(d[33], "110");
    // blkMean(1) and blkSD(1) head the two blank groups.
    EXPECT_EQ(d[41], "10");
    EXPECT_EQ(d[49], "2");
}

TEST(AnalysisExport, NumbersRoundHalvesToEven) {
    ExportFixture f;
    // 1.25, 1234.5 and 1235.5 are exact in binary, so they are true halves. 0.123456 is no half
    // and only shows the 4 decimals set by setDec.
    f.s.adoptedValue(1) = 0.123456;
    f.s.adoptedErr(1) = 1.25;
    f.s.sigMean(1) = 1234.5;
    f.s.sigMean(2) = 1235.5;
    f.s.blkMean(3) = -0.4;
    const std::vector<std::string> d = f.dataFields();
    EXPECT_EQ(d[7], "0.1235");
    EXPECT_EQ(d[12], "1.2");
    // 1234.5 goes down to 1234 and 1235.5 up to 1236: each half goes to its even neighbour.
    EXPECT_EQ(d[17], "1234");
    EXPECT_EQ(d[18], "1236");
    // blkMean(3) lies at 41 + 2 = 43, and -0.4 is written "0", not "-0".
    EXPECT_EQ(d[43], "0");
}

TEST(AnalysisExport, RejectionOffAndMissingResultsAreNamed) {
    ExportFixture f;
    f.s.rejup = 0;
    // One slice leaves n - 1 = 0 for the standard error, so the se group says "n. c.".
    f.s.nSigAccepted = 1;  // no standard error from one slice
    f.s.idxHgRef = 0;      // no mercury isotope
    f.s.idxTh232 = 0;
    // A text value in a ratio slot is written as it stands.
    f.s.adoptedErr(2) = "n. c.";
    const std::vector<std::string> d = f.dataFields();
    EXPECT_EQ(d[6], "no");
    EXPECT_EQ(d[9], "n. d.");   // 208Pb/232Th
    EXPECT_EQ(d[10], "n. d.");  // 232Th/238U
    EXPECT_EQ(d[13], "n. c.");  // its error could not be computed
    // In the se group (25 to 32) the Th232 role (column 25 + 2) and the HgRef role (25 + 7) have
    // no isotope and read "n. d.". That wins over "n. c.".
    for (int c = 25; c <= 32; ++c) EXPECT_EQ(d[c], c == 27 || c == 32 ? "n. d." : "n. c.") << c;
    // 24 + 8·group picks the last (HgRef) column of each of the five cps groups.
    for (int group = 0; group < 5; ++group) EXPECT_EQ(d[24 + 8 * group], "n. d.") << group;
    // A mean still comes from a single slice.
    EXPECT_EQ(d[17], "1000");

    // With rejection back on, the outlier field names the test in place of the s.d. limit.
    f.s.rejup = 1;
    f.s.setOL_method = 1;  // the iterative test has no s.d. limit
    EXPECT_EQ(f.dataFields()[6], "3 / 120, rejected by Grubbs test");
}

TEST(AnalysisExport, ClipboardTakesTheDataLineAloneOrWithItsHeads) {
    ExportFixture f;
    auto& up = f.up();
    const AnalysisExport e = f.build();
    // cmdCopy puts the data line alone on the clipboard.
    up.cmdCopy.click();
    EXPECT_EQ(f.fake.clipboard, e.data);
    up.cmdCopyHead.click();
    // Heads and data are joined by a lone CR, with none after the data line.
    EXPECT_EQ(f.fake.clipboard, e.title + "\r" + e.head + "\r" + e.data);
    // Cleared first, so the next comparison proves cmdCopyMas wrote the text itself.
    f.fake.clipboard.clear();
    up.cmdCopyMas.click();
    EXPECT_EQ(f.fake.clipboard, e.title + "\r" + e.head + "\r" + e.data);
    EXPECT_TRUE(f.fake.messages.empty());

    // A layout this edition does not have: no lines at all.
    f.s.Method = 2;
    up.cmdCopyHead.click();
    EXPECT_EQ(f.fake.clipboard, "\r");
    up.cmdCopy.click();
    EXPECT_EQ(f.fake.clipboard, "");
}

TEST(AnalysisExport, SummaryFileGetsItsHeadsOnceAndOneLinePerAppend) {
    ExportFixture f;
    // Pre-filled so the test can see the append empty the clipboard.
    f.fake.clipboard = "something the user copied";
    const AnalysisExport e = f.build();
    f.up().cmdApp.click();
    // The first append to a new file writes title, heads and data, each ending with CRLF, unlike
    // the CR-only clipboard text.
    EXPECT_EQ(f.summary(), e.title + "\r\n" + e.head + "\r\n" + e.data + "\r\n");
    EXPECT_EQ(f.fake.clipboard, "");
    // An append leaves the clipboard copy as it was: heads and all.
    f.up().cmdCopyHead.click();
    EXPECT_EQ(f.fake.clipboard, e.title + "\r" + e.head + "\r" + e.data);

    f.s.dataFileName = "spot02.csv";
    // A second data file, whose data line goes under the heads already in the file.
    f.ownAnalysis(f.s.dataFilePath, f.s.dataFileName);
    const AnalysisExport second = f.build();
    f.up().cmdApp.click();
    // The heads are not repeated: only the new data line is added.
    EXPECT_EQ(f.summary(),
              e.title + "\r\n" + e.head + "\r\n" + e.data + "\r\n" + second.data + "\r\n");
    EXPECT_TRUE(f.fake.messages.empty());
}

TEST(AnalysisExport, FailedWritesAreReportedAndLeaveNothingHalfWritten) {
    {
        ExportFixture f;
        // A directory inside the temporary directory that is never created.
        f.s.lastDataDir = f.dir.file("gone");  // a folder that does not exist
        f.up().cmdApp.click();
        EXPECT_NE(f.fake.lastMessage().find("summary file"), std::string::npos);
        // The failed append must not create the folder.
        EXPECT_FALSE(std::filesystem::exists(f.dir.file("gone")));
        // The next click copies to the clipboard again.
        f.up().cmdCopy.click();
        // The failure does not leave the copy buttons unusable.
        EXPECT_EQ(f.fake.clipboard, f.build().data);
    }
    {
        ExportFixture f;
        // This first append creates the file whose contents must survive.
        f.up().cmdApp.click();
        const std::string before = f.summary();
        // The temporary file the append writes through cannot be created: the summary keeps
        // exactly what it held.
        std::filesystem::create_directory(files::temporaryPathFor(summaryFilePath(f.s)));
        f.up().cmdApp.click();
        EXPECT_EQ(f.summary(), before);
        // Exactly one message for the failed second append.
        EXPECT_EQ(f.fake.messages.size(), 1u);
    }
    {
        // A clipboard that does not take the text.
        struct DeafClipboard : FakePlatform {
            // Drops the text, so the clipboard never holds what was set.
            void clipboardSetText(const std::string&) override {}
        } deaf;
        ExportFixture f;
        // A separate Program on the same Store, with the deaf platform, so this frm2_UP gets its
        // own controls, set up below as the fixture set its own.
        Program prog(f.s, deaf);
        auto& up = prog.form<frm2_UP>();
        up.lblOM.Caption = "0 / 120";
        up.cmdCopyHead.Enabled = true;
        up.cmdCopyHead.click();
        EXPECT_NE(deaf.lastMessage().find("clipboard"), std::string::npos);
    }
    {
        // Nothing selected yet (the Export menu is offered before any reduction).
        ExportFixture f;
        // An empty signal end stands for no selection.
        f.s.sigEnd = std::string();
        f.up().mnuExport2(0).click();
        EXPECT_NE(f.fake.lastMessage().find("no results"), std::string::npos);
        // Nothing is written, not even an empty summary file.
        EXPECT_FALSE(std::filesystem::exists(summaryFilePath(f.s)));
    }
}

// The line names the data file: a name the summary file's code page cannot hold is refused, named,
// instead of written with "?" in its place; Windows Western names are written as they stand.
TEST(AnalysisExport, SummaryRefusesAFileNameItWouldAlter) {
    // Each case gets a fresh fixture, so each append starts with no summary file.
    const struct {
        const char* name;
        const char* written;  // the name's bytes in the file; null when refused
    } cases[] = {
        {"Probe \xC5\x99 A01.csv", nullptr},           // r with caron
        {"\xE6\xA0\xB7\xE5\x93\x81-01.csv", nullptr},  // Chinese
        {"Probe \xC3\xA9 \xC3\xBC \xC2\xB1 A01.csv", "Probe \xE9 \xFC \xB1 A01.csv"},  // é ü ±
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportFixture f;
        f.s.dataFileName = c.name;
        f.ownAnalysis(f.s.dataFilePath, f.s.dataFileName);
        f.up().cmdApp.click();
        if (c.written) {
            EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
            // The third line of the summary is the data line. Its first field is the name as
            // written, followed by a TAB.
            EXPECT_EQ(split(f.summary(), "\r\n")[2].substr(0, std::string(c.written).size() + 1),
                      std::string(c.written) + "\t");
        } else {
            // A refused name leaves no summary file at all.
            EXPECT_FALSE(std::filesystem::exists(summaryFilePath(f.s)));
            ASSERT_EQ(f.fake.messages.size(), 1u);
            const std::string refusal =
                "The results were not appended to the summary file: the data file name '" +
                std::string(c.name) + "' cannot be stored in it unchanged.";
            // The message starts with the refusal naming the file and goes on to name code page
            // 1252.
            EXPECT_EQ(f.fake.messages[0].text.substr(0, refusal.size()), refusal);
            EXPECT_NE(f.fake.messages[0].text.find("code page 1252"), std::string::npos);
        }
    }
}

// Three selections of the delivered example spot appended to one summary file, read back as a
// table.
TEST(AnalysisExport, SummaryOfThreeExampleAnalysesReadsBackAsATable) {
    TimeSelectionFixture f;
    // Loads the example delivered in the program directory, which must produce no messages.
    Start_Up(f.s, f.fake, ZELKOR_PROGRAM_DIR);
    ASSERT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
    TempDir dir;
    f.s.lastDataDir = dir.path();
    auto& up = f.up();
    up.txtSD.Text = "2";
    // Each row is blank start, blank end, signal start, signal end.
    const int selections[][4] = {{5, 60, 80, 195}, {5, 40, 90, 150}, {10, 60, 100, 190}};
    for (const auto& sel : selections) {
        f.select(sel[0], sel[1], sel[2], sel[3]);
        // Set before each run, together with the form's handler, to reduce the new selection
        // before it is appended.
        f.s.corrStage = 1;
        up.A__ACTION_director();
        up.cmdApp.click();
    }
    ASSERT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();

    const std::string text = fileBytes(summaryFilePath(f.s));
    std::vector<std::string> lines = split(text, "\r\n");
    ASSERT_EQ(lines.back(), "");
    lines.pop_back();
    // Title and heads once, then one data line per append, after popping the empty string left by
    // the final CRLF.
    ASSERT_EQ(lines.size(), 5u);
    const std::vector<std::string> heads = split(lines[1], "\t");
    const std::vector<std::string> title = split(lines[0], "\t");
    ASSERT_EQ(heads.size(), 57u);
    EXPECT_EQ(title[17], "[Blank corrected cps]");
    EXPECT_EQ(heads[17], "238U");

    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        std::vector<std::string> row = split(lines[2 + r], "\t");
        ASSERT_EQ(row.back(), "");  // the TAB after the last field
        row.pop_back();
        ASSERT_EQ(row.size(), heads.size());
        // Looks a field up by its head. This assumes the head is present in heads.
        auto column = [&](const std::string& head) {
            const auto at = std::find(heads.begin(), heads.end(), head);
            return row[at - heads.begin()];
        };
        EXPECT_EQ(column("File:"), f.s.dataFileName);
        // The selection column gives the signal bounds, the third and fourth numbers of each row.
        EXPECT_EQ(column("Selection:"),
                  std::to_string(selections[r][2]) + " to " + std::to_string(selections[r][3]));
        EXPECT_EQ(column("Date of processing"), "14 Dec. 2026");
        // Ratios, errors and count rates are numbers where the heads say so.
        for (std::size_t c = 7; c < heads.size(); ++c) {
            double v = 0;
            EXPECT_TRUE(vb::parseNumber(row[c], v)) << heads[c] << ": " << row[c];
        }
        double ratio = 0;
        vb::parseNumber(column("206Pb/238U"), ratio);
        EXPECT_GT(ratio, 0.0);
        vb::parseNumber(column("238U"), ratio);
        EXPECT_GT(ratio, 1000.0);
    }
}

TEST(SliceTable, OneColumnPerSelectedSliceUnderItsHead) {
    TimeSelectionFixture f;
    Store& s = f.s;
    s.dataFileName = "spot01.csv";
    f.ownAnalysis(s.dataFilePath, s.dataFileName);
    // Blank slices 2 to 5 and signal slices 11 to 13, giving three slice columns.
    f.select(2, 5, 11, 13);
    s.nAnalytes = 3;
    const char* names[] = {"", "U238", "Pb206", "Pb207"};
    for (int j = 1; j <= 3; ++j) {
        s.analyteName(j) = names[j];
        s.blkMean(j) = 10.5 * j;
        // For example, slice 11 of U238 holds 1011.5, which is written 1012, and blkMean(1) = 10.5
        // is written 11.
        for (int k = 11; k <= 13; ++k) s.cpsBlk(k, j) = 1000.0 * j + k + 0.5;
    }
    // -7.5 rounds away from zero to -8.
    s.cpsBlk(12, 3) = -7.5;
    // Slice 12 is flagged, so "rejected" stands under it in the Outliers row.
    s.rejFlag(12) = 1;
    for (int slot = 1; slot <= 5; ++slot)
        for (int k = 11; k <= 13; ++k) s.sliceRatio(k, slot) = slot + k / 100.0;

    const std::string table = buildSliceTable(s, f.fake.clock);
    ASSERT_EQ(table.back(), '\r');
    std::vector<std::string> lines = split(table, "\r");
    lines.pop_back();
    ASSERT_EQ(table.find('\n'), std::string::npos);
    // 8 head lines, 3 isotope rows, the ISOTOPE RATIOS line and 5 ratio rows. Lines are separated
    // by CR alone.
    ASSERT_EQ(lines.size(), 8u + 3 + 1 + 5);
    EXPECT_EQ(lines[2], "Date of processing:\t14 Dec. 2026");
    EXPECT_EQ(lines[3], "Data File:\tspot01.csv");
    EXPECT_EQ(lines[4], "Blank time slices:\t2 to 5");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "\t\tTime slices:\t11\t12\t13");
    EXPECT_EQ(lines[7], "Isotopes\tBlank [cps]\tOutliers:\t\trejected\t");
    EXPECT_EQ(lines[8], "U238\t11\t\t1012\t1013\t1014");  // "0" rounds halves away from zero
    EXPECT_EQ(lines[10], "Pb207\t32\t\t3012\t-8\t3014");
    EXPECT_EQ(lines[11], "ISOTOPE RATIOS");
    EXPECT_EQ(lines[12], "206Pb/238U\t\t\t1.1100\t1.1200\t1.1300");
    EXPECT_EQ(lines[15], "232Th/238U\t\t\t4.1100\t4.1200\t4.1300");
    // Every isotope and ratio row, with the header rows, has three leading cells and one cell per
    // slice.
    for (int l : {6, 7, 8, 9, 10, 12, 13, 14, 15, 16})
        EXPECT_EQ(split(lines[l], "\t").size(), 3u + 3) << l;

    // The button hands the same text to the clipboard.
    f.up().cmdCopySel.click();
    EXPECT_EQ(f.fake.clipboard, table);
}

}  // namespace zelkor::test
