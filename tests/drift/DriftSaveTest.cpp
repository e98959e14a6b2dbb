#include <gtest/gtest.h>

#include <filesystem>

#include "drift/ApplyCorrection.h"
#include "drift/DriftFixture.h"
#include "drift/DriftSave.h"
#include "files/MasterFile.h"
#include "files/TextFile.h"
#include "runtime/VbText.h"
#include "support/TempDir.h"

using zelkor::files::fileExists;
using zelkor::files::Load_Master;

using namespace zelkor;
using namespace zelkor::drift;

namespace {

struct DriftSaveTest : ::testing::Test, test::DriftFixture {
    test::TempDir dir;

    DriftSaveTest() {
        s.progVersion = "2.07";
        s.mstHeader(2, 1) = "v.2.07";
        s.mstHeader(6, 5) = "1 Dec. 2026";
        s.defaultFileName = "Zelkor-defaults.def";
        s.defaultFilePath = dir.write("Zelkor-defaults.def", "x");
        s.dataFilePath = dir.file("missing.csv");
        s.mstPath = dir.file("seq.mst");
        s.mstPrimaryStd = "PRIM";
        s.nSlices = 300;
        s.setFusion = 1;
        s.setSig1 = "238U";
        s.setSig2 = 1000;
        s.setPreSelAbs = 0;
        s.setPreSel1 = 5;
        s.setPreSel2 = 25;
        s.setComm_Pb = 0;
        s.set235_Calc = 0;
        s.setOL_68 = 1;
        s.setOL_76 = 1;
        s.setOL_method = 1;
        for (long k = 1; k <= 5; ++k) s.setUserAver(k) = 2;
        s.fileListMode = 1;
        s.nStdTypes = 1;
        fake.fileTimes[s.defaultFilePath] = {2026, 11, 3, 8, 0, 0};
        for (long i = 1; i <= 4; ++i)
            row(i, i % 2 ? "STD" : "", i % 2 ? "PRIM" : "", 0.05, 0.4, 0.016, 0.053);
        for (long i = 1; i <= 4; ++i) set(mst::ff68, i, 1.01);
        s.nStdDone = s.nStdFiles;
        // The title row as the file list writes it.
        for (int c = 1; c <= mst::recordEnd(s); ++c) s.mstMatrix(c, 0) = mst::columnTitle(s, c);
    }
};

}  // namespace

TEST_F(DriftSaveTest, LogPath) {
    EXPECT_EQ(logPathFor("D:\\data\\0-zircons.mst"), "D:\\data\\0-zircons.log");
    EXPECT_EQ(logPathFor("/data/run.v2/sequence"), "/data/run.v2/sequence.log");
    EXPECT_EQ(logPathFor("/data/odd.log"), "/data/odd.log.log");
}

TEST_F(DriftSaveTest, LogLines) {
    s.setErr_times = 2;
    std::vector<std::string> l = driftLogLines(s, fake, "Interpolation based on Primary standard");
    ASSERT_EQ(l.size(), 56u);
    EXPECT_EQ(l[3], "Date of ICP measurements:   ");  // the data files are missing
    EXPECT_EQ(l[4], "Master file created:  1 Dec. 2026      Correction done: 14 Dec. 2026");
    EXPECT_EQ(l[6], "Default file: Zelkor-defaults.def      last update: 2026-11-03");
    EXPECT_EQ(l[8], "No. of time slices:      No. of analytes:   7");
    EXPECT_EQ(l[9], "238U  235U  232Th  208Pb  207Pb  206Pb  204Pb  ");
    EXPECT_EQ(l[13], "Integration of scans:  NO");
    EXPECT_EQ(l[15], "Pre-defined signal selection:  from 5    until25");
    EXPECT_EQ(l[23], "206Pb/238U ratio calculated by AMoR (= Arithmetic  Mean of Ratios)");
    EXPECT_EQ(l[27], "Outlier test of analyte ratios based on:   206/238   207/206");
    EXPECT_EQ(l[32], "Not applied");
    EXPECT_EQ(l[36], "Primary standard:  PRIM");
    EXPECT_EQ(l[42], "Secondary standard:  NO");
    EXPECT_EQ(l[43], "Interpolation based on Primary standard");
    EXPECT_EQ(l[49],
              "Propagated uncertainty of drift and fractionation correction: Standard error of "
              "the interpolation and excess scatter of the standards (1 sd).");
    EXPECT_EQ(l[55], "Uncertainties of the calculated ages are given as 2sigma [%].");

    s.nStdTypes = 3;
    s.stdTypeName2 = "SEC";
    s.stdTypeName3 = "THIRD";
    s.calcU235 = 0;
    s.setComm_Pb = 3;
    s.commPbAge = 500;
    s.corrText(2) = "x";  // as a master file keeps the cell of a ratio never interpolated
    l = driftLogLines(s, fake, "");
    EXPECT_EQ(l[42], "Secondary standard:  SEC,   THIRD");
    EXPECT_EQ(l[47], "208/232 not corrected.");
    EXPECT_EQ(l[32],
              "When applied, then 204Pb-based correction is using the Stacey-Kramers Pb "
              "isotope ratios for 500 Ma.");
}

// The primary block carries the primary standard's figures, each secondary standard evaluated its
// own under its name; a relative pre-selection says whether it counts slices or seconds.
TEST_F(DriftSaveTest, LogFiguresByStandardAndSelectionUnit) {
    s.nStdTypes = 3;
    s.stdTypeName2 = "SEC";
    s.stdTypeName3 = "THIRD";
    s.aaDiff(1) = 0.4;
    s.mswd(1) = 1.1;
    Store::StandardFigures sec;
    sec.done = true;
    sec.name = "SEC";
    sec.aaDiff[0] = 0.7;
    sec.aaDisc[1] = 2.5;
    sec.mswd[0] = 1.3;
    s.stdFigures[1] = sec;
    s.setPreSelAbs = 1;
    s.setPreSelD = 2;
    s.setPreSelL = 20;
    s.setPreSelSec = 1;
    std::vector<std::string> l = driftLogLines(s, fake, "basis");
    ASSERT_EQ(l.size(), 60u);
    EXPECT_EQ(l[15],
              "Pre-defined signal selection:  from 2 seconds after 'Signal ON', length: 20 "
              "seconds");
    EXPECT_EQ(l[37].substr(0, 64),
              "Average absolute difference from nominal age    206/238: 0.4%   ");
    EXPECT_EQ(l[39].substr(0, 19), "MSWD  206/238: 1.1 ");
    EXPECT_EQ(l[43], "Figures of secondary standard SEC:");
    EXPECT_EQ(l[44].substr(0, 64),
              "Average absolute difference from nominal age    206/238: 0.7%   ");
    EXPECT_EQ(l[45],
              "Average absolute discordance    206/238 vs 207/235: %      206/238 vs 207/206: "
              "2.5%");
    EXPECT_EQ(l[46].substr(0, 19), "MSWD  206/238: 1.3 ");
    EXPECT_EQ(l[47], "basis");

    s.setPreSelSec = 0;
    EXPECT_EQ(driftLogLines(s, fake, "")[15],
              "Pre-defined signal selection:  from 2 time slices after 'Signal ON', length: 20");
}

TEST_F(DriftSaveTest, SaveWritesMasterAndLogThenHandsOver) {
    s.driftRejFlag(3) = 1;
    set(mst::remark, 3, "old remark");
    ASSERT_EQ(saveCorrection(s, fake, "Interpolation based on Primary standard"),
              SaveOutcome::saved);
    EXPECT_EQ(s.mstPhase, 3);
    EXPECT_EQ(s.mstMatrix(mst::remark, 3), Value(notConsideredRemark));
    EXPECT_FALSE(s.reductionDone);
    EXPECT_TRUE(s.reopenOnActivate);
    EXPECT_EQ(s.logFileName, dir.file("seq.log"));
    const std::string log = test::fileBytes(s.logFileName);
    EXPECT_EQ(vb::splitLines(log).size(), 56u);
    EXPECT_EQ(log.substr(log.size() - 2), "\r\n");

    // The saved correction reloads in the samples phase; it cannot be saved again.
    Store loaded;
    ASSERT_TRUE(Load_Master(loaded, fake, s.mstPath));
    EXPECT_EQ(loaded.mstPhase, 3);
    EXPECT_EQ(loaded.mstMatrix(mst::remark, 3), Value(notConsideredRemark));
    EXPECT_EQ(saveCorrection(s, fake, ""), SaveOutcome::unchangeable);
}

// The log names the master file's path: a folder named outside the log's code page still gets
// its log, a report that nothing reads back, with "?" where a character stood, and the user is
// told which line shows it so.
TEST_F(DriftSaveTest, ALogNamingAFolderOutsideItsCodePageIsWrittenAndSaysSo) {
    const std::string folder = dir.file(
        "M\xC4\x9B\xC5\x99"
        "en\xC3\xAD");  // e and r with caron
    std::filesystem::create_directory(folder);
    s.mstPath = folder + "/seq.mst";
    ASSERT_EQ(saveCorrection(s, fake, "basis"), SaveOutcome::saved);
    const std::string log = test::fileBytes(s.logFileName);
    EXPECT_EQ(vb::splitLines(log).size(), 56u);
    EXPECT_NE(log.find("\r\nMaster file:  " + dir.file("M??en\xED") + "/seq.mst\r\n"),
              std::string::npos);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text,
              "The log file " + s.logFileName +
                  " is written, but its line 'Master file:  " + s.mstPath +
                  "' cannot be stored in it unchanged.\r\rA log file holds Windows Western "
                  "characters only (code page 1252); it shows \"?\" for each character it cannot "
                  "hold.");
}

TEST_F(DriftSaveTest, FailedWritesAreReported) {
    // The master file cannot be written: nothing changes, no log.
    s.mstPath = dir.file("no-such-dir/seq.mst");
    s.driftRejFlag(3) = 1;
    EXPECT_EQ(saveCorrection(s, fake, ""), SaveOutcome::masterFailed);
    EXPECT_EQ(s.mstPhase, 2);
    EXPECT_TRUE(s.mstMatrix(mst::remark, 3).isEmpty());
    EXPECT_FALSE(fileExists(dir.file("no-such-dir/seq.log")));
    EXPECT_EQ(fake.lastMessage(),
              "Error occurred while trying to save the master file, please retry.");

    // The log cannot be written after a good master file: said so, the window stays.
    s.mstPath = dir.file("seq.mst");
    std::filesystem::create_directory(dir.file("seq.log"));
    EXPECT_EQ(saveCorrection(s, fake, ""), SaveOutcome::logFailed);
    EXPECT_EQ(s.mstPhase, 3);
    EXPECT_EQ(fake.lastMessage(),
              "The master file is saved, but the log file could not be written:\r" +
                  dir.file("seq.log") + "\r\rSave again to write it.");
    EXPECT_FALSE(s.reopenOnActivate);
}

// The master file holds the correction, its log is missing: the next save writes the log and
// hands over, never doing nothing without a word; with the log there it says so.
TEST_F(DriftSaveTest, SaveAfterAFailedLogWritesTheLog) {
    std::filesystem::create_directory(dir.file("seq.log"));
    ASSERT_EQ(saveCorrection(s, fake, "basis"), SaveOutcome::logFailed);
    const std::string master = test::fileBytes(s.mstPath);
    const std::size_t messages = fake.messages.size();

    // Still not writable: said again.
    EXPECT_EQ(saveCorrection(s, fake, "basis"), SaveOutcome::logFailed);
    EXPECT_EQ(fake.messages.size(), messages + 1);
    EXPECT_EQ(fake.lastMessage(),
              "The log file of the correction could not be written:\r" + dir.file("seq.log"));

    std::filesystem::remove(dir.file("seq.log"));
    EXPECT_EQ(saveCorrection(s, fake, "basis"), SaveOutcome::saved);
    EXPECT_EQ(vb::splitLines(test::fileBytes(dir.file("seq.log"))).size(), 56u);
    EXPECT_EQ(test::fileBytes(s.mstPath), master);
    EXPECT_TRUE(s.reopenOnActivate);
    EXPECT_FALSE(s.reductionDone);

    // Saved with its log: a further save writes nothing and says why.
    s.reopenOnActivate = false;
    EXPECT_EQ(saveCorrection(s, fake, "basis"), SaveOutcome::unchangeable);
    EXPECT_NE(fake.lastMessage().find("Nothing was written."), std::string::npos);
    EXPECT_FALSE(s.reopenOnActivate);
}

// A table pasted or a file browsed while the correction window waits is the analysis in memory;
// the log still describes the sequence: its analytes and the date of its data files.
TEST_F(DriftSaveTest, LogListsAndDateComeFromTheRecord) {
    s.mstDataDir = dir.path() + "/";
    const std::string first = dir.write("file1.csv", "x");
    fake.fileTimes[first] = {2026, 10, 7, 11, 0, 0};
    const std::string pasted = dir.write("other.csv", "x");
    fake.fileTimes[pasted] = {2025, 1, 2, 3, 0, 0};
    s.dataFilePath = pasted;
    s.nAnalytes = 3;
    s.analyteName(1) = "Time";
    s.analyteName(2) = "Pb206";
    s.analyteName(3) = "U238";
    s.analysisOwned = true;
    s.analysisPath = pasted;
    s.analysisName = "other.csv";
    s.nSlices = 120;

    std::vector<std::string> l = driftLogLines(s, fake, "");
    EXPECT_EQ(l[3], "Date of ICP measurements:   2026-10-07");
    EXPECT_EQ(l[8], "No. of time slices:      No. of analytes:   7");
    EXPECT_EQ(l[9], "238U  235U  232Th  208Pb  207Pb  206Pb  204Pb  ");

    // The analysis of a file of the sequence gives its slice count.
    s.analysisPath = s.mstDataDir + "file2.csv";
    s.analysisName = "file2.csv";
    EXPECT_EQ(driftLogLines(s, fake, "")[8], "No. of time slices:  120    No. of analytes:   7");
}

TEST_F(DriftSaveTest, ClosingForgetsTheExclusions) {
    s.driftRejFlag(3) = 1;
    s.nRejected = 1;
    closeCorrection(s);
    EXPECT_EQ(s.driftRejFlag(3), 0);
    EXPECT_EQ(s.nRejected, 0);
    EXPECT_EQ(s.mstPhase, 2);
}

// A folder listed for a new master file closed the record under an open correction: nothing is
// calculated on its rows, and no master file is written from them.
TEST_F(DriftSaveTest, ARecordClosedByAListingIsNeitherCorrectedNorSaved) {
    s.mstPhase = 0;
    s.mstName.clear();
    s.mstDataDir.clear();
    s.mstPath = dir.file("0-listed.mst");
    EXPECT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::refused);
    EXPECT_TRUE(s.mstMatrix(mst::fcr68, 1).isBlank());
    EXPECT_NE(saveCorrection(s, fake, "basis"), SaveOutcome::saved);
    EXPECT_FALSE(fileExists(s.mstPath));
    EXPECT_FALSE(fileExists(logPathFor(s.mstPath)));
    EXPECT_EQ(s.mstPhase, 0);
    EXPECT_NE(fake.lastMessage().find("closed"), std::string::npos) << fake.lastMessage();
}

// The log's basis line: the basis of every ratio when they agree, each ratio's where they differ.
TEST_F(DriftSaveTest, TheBasisLineNamesEachRatiosBasisWhereTheyDiffer) {
    const std::string p = "Interpolation based on Primary standard",
                      one = "Interpolation based on Primary + 1st. Secondary standards";
    struct Case {
        std::array<std::string, 4> basis;
        std::string line;
    } cases[] = {
        {{p, p, "", p}, p},
        {{"", "", "", ""}, "shown"},
        {{one, one, p, p},
         "Interpolation based on other standards for each ratio --  206/238: Primary + 1st. "
         "Secondary standards;  207/235: Primary + 1st. Secondary standards;  208/232: Primary "
         "standard;  207/206: Primary standard"},
        {{one, "", "", p},
         "Interpolation based on other standards for each ratio --  206/238: Primary + 1st. "
         "Secondary standards;  207/206: Primary standard"},
    };
    for (const Case& c : cases) EXPECT_EQ(basisLine(c.basis, "shown"), c.line);
}

// A log written when the master file is opened gives what the record holds: the integration and
// the start criterion of its header, the secondary standard's figures from its corrected ages;
// what the record does not hold, such as the day of the correction or the selection settings, it
// says is not recorded, whatever the settings in force say.
TEST_F(DriftSaveTest, ALogWrittenAtOpeningSaysOnlyWhatTheRecordHolds) {
    s.mstPhase = 3;
    s.nStdTypes = 2;
    s.stdTypeName2 = "SEC";
    const std::string header3[] = {"Signal detection parameters:", "232Th", "5000"};
    for (int k = 0; k < 3; ++k) s.mstHeader(k + 1, 3) = header3[k];
    s.mstHeader(1, 5) = "Integration of time slices:";
    s.mstHeader(2, 5) = "3";
    for (long i = 5; i <= 6; ++i) {
        row(i, "St_2", "SEC", 0.18, 1.84, 0.053, 0.0749);
        const double age = i == 5 ? 1060 : 1070;
        for (int c : {mst::ageFcr68, mst::ageFcr75, mst::ageFcr76}) set(c, i, age);
        for (int c : {mst::ageFcr68Err, mst::ageFcr75Err, mst::ageFcr76Err}) set(c, i, 1.0);
        set(mst::discI, i, 0.1);
        set(mst::discII, i, 0.2);
    }
    s.nDataOK = 0;  // no drift window open
    ASSERT_TRUE(writeMissingLog(s, fake));
    const std::string log = test::fileBytes(dir.file("seq.log"));
    for (const char* line :
         {"\r\nMaster file created:  1 Dec. 2026      Correction done: not recorded\r\n",
          "\r\nDefault file: not recorded\r\n", "\r\nIntegration of scans:  3\r\n",
          "\r\nCriterion for automatic signal start detection:  232Th    threshold: 5000 cps\r\n",
          "\r\nPre-defined signal selection:  not recorded\r\n",
          "\r\nReject minimum and maximum blank cps values in each analytes: not recorded\r\n",
          "\r\nU isotopes: not recorded\r\n", "\r\nPreferred outlier test: not recorded\r\n",
          "\r\nFigures of secondary standard SEC:\r\n", "\r\nInterpolation basis: not recorded"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(s.nDataOK, 0);
}
