/*
 * Tests isoplotExportText, which turns the master record into a table of TAB-separated fields with
 * each line ended by a lone CR. expLud picks the conventional columns or the layout with
 * U238/Pb206 and Pb207/Pb206. expRho adds a Rho column to the conventional one. expWhat picks how
 * standards and samples are grouped. Whole tables are compared with golden files. Narrower tests
 * trace single fields through the ratio arithmetic. They also check that a zero divisor or a value
 * beyond the double range gives "n. c." instead of stopping the export.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/ExportFixture.h"
#include "filelist/IsoplotExport.h"
#include "files/MasterFile.h"
#include "runtime/VbText.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

using zelkor::filelist::isoplotExportText;

using zelkor::files::Load_Master;
using zelkor::files::Save_Master;

using namespace zelkor;
using test::ExportSequence;

using test::crLines;
using test::fields;

TEST(IsoplotExport, LayoutsAndGroupingsMatchTheirGoldenFiles) {
    struct Case {
        int lud, rho, what;
        const char* golden;
    };
    const Case cases[] = {
        {0, 1, 1, "isoplot_conventional_rho_blocks.txt"},
        {0, 0, 0, "isoplot_conventional_one_block.txt"},
        {1, 1, 0, "isoplot_tera_one_block.txt"},
        {1, 0, 2, "isoplot_tera_samples.txt"},
        {0, 1, 3, "isoplot_conventional_rho_standards.txt"},
    };
    for (const Case& c : cases) {
        // All cases share one test, so the trace names the golden file in any failure.
        SCOPED_TRACE(c.golden);
        ExportSequence seq;
        seq.s.expLud = c.lud;
        seq.s.expRho = c.rho;
        seq.s.expWhat = c.what;
        test::expectGolden(c.golden, isoplotExportText(seq.s));
    }
}

TEST(IsoplotExport, RhoRatiosAndHeadLines) {
    ExportSequence seq;
    seq.s.expWhat = 0;
    seq.s.expRho = 1;
    seq.s.expLud = 0;
    auto lines = crLines(isoplotExportText(seq.s));
    // File, two ratios with their errors, and Rho make six fields.
    EXPECT_EQ(fields(lines[0]).size(), 6u);
    EXPECT_EQ(fields(lines[1]).back(), "0.8");    // 1.2 / 1.5
    EXPECT_EQ(fields(lines[4]).back(), "n. c.");  // divisor 0: the export goes on
    EXPECT_EQ(fields(lines[7]).back(), "0.33");   // 1 / 3

    // In this layout 206/238 is inverted: row 4 holds 0.05, giving 20, while its error 2 is copied
    // unchanged.
    seq.s.expLud = 1;
    lines = crLines(isoplotExportText(seq.s));
    EXPECT_EQ(lines[0], "File\tU238/Pb206 Corr.\trse [%]\tPb207/Pb206 Corr.\trse [%]");
    EXPECT_EQ(lines[4], "std-02.csv\t20\t2\t0.05\t1");
    EXPECT_EQ(fields(lines[7])[1], "19.53125");  // 1 / 0.0512
    // Every non-empty data line has five fields, with no Rho although expRho is still 1.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty()) {
            EXPECT_EQ(fields(lines[i]).size(), 5u) << lines[i];
        }
}

TEST(IsoplotExport, OneBlockTakesTheExtraSelectionsBehindAnEmptyTitleLine) {
    ExportSequence seq;
    seq.s.expWhat = 0;
    seq.s.expLud = 0;
    seq.s.expRho = 0;
    // Three extra-selection rows cover the title row 10 and rows 11 and 12; row 13 falls outside.
    seq.s.nMultiProc = 3;  // the title row and two extra selections
    // Row 6 is rejected, and the remarks of rows 8, 9 and 11 are cleared, so those three rows are
    // exported.
    seq.s.mstMatrix(4, 6) = std::string("rejected");
    seq.s.mstMatrix(4, 8) = std::string();
    seq.s.mstMatrix(4, 9) = std::string();
    seq.s.mstMatrix(4, 11) = std::string();
    const auto lines = crLines(isoplotExportText(seq.s));
    // Rows 1 to 9 less row 6 give eight lines, then the empty title line, then rows 11 and 12.
    ASSERT_EQ(lines.size(), 1u + 8u + 1u + 2u);  // head, rows 1..9 less the rejected, title, 2
    EXPECT_EQ(fields(lines[8])[0], "std-04.csv");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(fields(lines[10])[0], "smp-01.csv");
    EXPECT_EQ(fields(lines[11])[0], "ple-01.csv");
}

// A processed sequence saved and read back: every line of the conventional table holds the file's
// 207/235, its error, 206/238, its error and Rho, as a plotting program expects them.
TEST(IsoplotExport, ConventionalColumnsFollowTheMasterRecord) {
    test::TempDir dir;
    test::FakePlatform platform;
    ExportSequence seq;
    seq.s.fileListMode = 1;
    seq.s.mstPhase = 3;
    const std::string path = dir.file("0-run.mst");
    ASSERT_TRUE(Save_Master(seq.s, platform, path));
    Store loaded;
    ASSERT_TRUE(Load_Master(loaded, platform, path));
    loaded.nFixCols = 103;
    loaded.nStdTypes = 3;
    loaded.expLud = 0;
    loaded.expRho = 1;
    // The loaded store gets nFixCols and nStdTypes again before it is exported.
    loaded.expWhat = 0;

    const auto lines = crLines(isoplotExportText(loaded));
    EXPECT_EQ(lines[0], "File\tPb207/U235 Corr.\trse [%]\tPb206/U238 Corr.\trse [%]\tRho");
    std::size_t next = 1;
    int checked = 0;
    // Walks the rows in record order, skipping rejected ones as the export does, and pairs each
    // remaining row with the next export line.
    for (int r = 1; r <= loaded.nFiles + loaded.nMultiProc; ++r) {
        if (loaded.mstMatrix(4, r).toText() == "rejected") continue;
        ASSERT_LT(next, lines.size());
        const auto f = fields(lines[next++]);
        if (f.size() == 1) continue;  // no corrected ratios
        ASSERT_EQ(f.size(), 6u);
        EXPECT_EQ(f[0], loaded.mstMatrix(0, r).toText());
        EXPECT_EQ(f[1], loaded.mstMatrix(48, r).toText());
        EXPECT_EQ(f[2], loaded.mstMatrix(49, r).toText());
        EXPECT_EQ(f[3], loaded.mstMatrix(46, r).toText());
        EXPECT_EQ(f[4], loaded.mstMatrix(47, r).toText());
        // Rho is the 206/238 error over the 207/235 error, rounded to two places, for example 1.2
        // / 1.5 gives 0.8; it is "n. c." when either error is not a number or the divisor is zero.
        double num = 0, den = 0;
        if (vb::parseNumber(f[4], num) && vb::parseNumber(f[2], den) && den != 0) {
            EXPECT_EQ(f[5], vb::generalNumber(vb::Round(num / den, 2)));
        } else {
            EXPECT_EQ(f[5], "n. c.");
        }
        ++checked;
    }
    EXPECT_EQ(next, lines.size());
    // Ten rows are not rejected; smp-02 and the title row give single-field lines, which leaves
    // eight checked.
    EXPECT_EQ(checked, 8);
}

// A ratio beyond the double range, or one whose inverse or Rho is, cannot be written as a number:
// the field reads "n. c." and the export goes on, as for a zero divisor.
TEST(IsoplotExport, ExtremeCellsGiveNcInsteadOfStoppingTheExport) {
    ExportSequence seq;
    seq.s.expWhat = 0;
    seq.s.mstMatrix(46, 1) = std::string("1e-320");  // 1 / 206/238 is infinite
    seq.s.mstMatrix(46, 5) = std::string("1e400");   // beyond the range itself
    seq.s.mstMatrix(48, 3) = std::string("1e400");
    seq.s.mstMatrix(47, 2) = std::string("1e300");  // Rho 1e300 / 1e-300
    seq.s.mstMatrix(49, 2) = std::string("1e-300");

    seq.s.expLud = 1;
    auto lines = crLines(isoplotExportText(seq.s));
    // 1e-320 is a nonzero double whose inverse overflows, so only that ratio reads "n. c." while
    // its error and the other ratio still print.
    EXPECT_EQ(lines[1], "std-01.csv\tn. c.\t1.2\t0.0521\t0.9");
    EXPECT_EQ(lines[5], "gj-01.csv\tn. c.\t0.9\t0.0602\t0.6");

    seq.s.expLud = 0;
    seq.s.expRho = 1;
    lines = crLines(isoplotExportText(seq.s));
    // Ratio and error cells are copied as their text; only the overflowing Rho becomes "n. c.".
    EXPECT_EQ(lines[2], "ple-01.csv\t0.3936\t1e-300\t0.0537\t1e300\tn. c.");
    // 1e400 is written as it stands; Rho 1 / 1.25 gives 0.8.
    EXPECT_EQ(lines[3], "smp-01.csv\t1e400\t1.25\t0.0806\t1\t0.8");
}
