// The record work stands on the store alone: a result row built and stored through the sequence
// functions, with no window in the program, is the row (and the master file) that the window's
// save writes for the same analysis.

#include <gtest/gtest.h>

#include <string>

#include "core/AnalysisOwner.h"
#include "core/MasterColumns.h"
#include "core/Program.h"
#include "core/Store.h"
#include "sequence/ResultRow.h"
#include "sequence/SaveRow.h"
#include "support/AnalyteLayout.h"
#include "support/DeliveredSettings.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "timeselect/StartUp.h"
#include "timeselect/frm2_UP.h"

namespace zelkor {

using zelkor::timeselect::frm2_UP;
using zelkor::timeselect::Set_Start_Values;

namespace {

// Detection limits as the analyte panel shows them, by display position; position 4 shows none.
const char* const shownLimits[] = {"", "1.5", "0.2", "3", "", "0.4", "0.7", "2.5", "9"};

struct Case {
    const char* name;
    int edition;
    int phase;
    bool rejected;
};

// Row 2 (a sample) of a three-row sequence in master file `path`, and the results of one reduced
// analysis of its file, every figure set so that each part of the row has something to write.
void sequenceWithAnalysis(Store& s, test::FakePlatform& fake, const std::string& path,
                          const Case& c) {
    Set_Start_Values(s, ZELKOR_PROGRAM_DIR);
    test::loadDeliveredSettings(s, fake);
    s.edition = c.edition;
    s.nFixCols = 103;
    test::sevenAnalytes(s);
    for (int p = 1; p <= 15; ++p) s.dispIso(p) = p <= 7 ? p : 0;
    s.nFiles = 3;
    s.nStdFiles = 1;
    const char* types[] = {"", "STD", "", ""};
    for (int r = 1; r <= 3; ++r) {
        s.mstMatrix(mst::fileName, r) = "Run" + std::to_string(r) + ".csv";
        s.mstMatrix(mst::fileNo, r) = r;
        s.mstMatrix(mst::rowType, r) = types[r];
    }
    for (int col = 0; col <= mst::recordEnd(s); ++col)
        s.mstMatrix(col, 0) = mst::columnTitle(s, col);
    // The standard is done and the correction stored: its column stays as the drift left it.
    s.mstMatrix(mst::procDate, 1) = "1 Dec. 2026";
    s.mstMatrix(mst::mr68, 1) = 0.1792;
    s.mstMatrix(mst::fcr82, 2) = "n. c.";
    s.mstPhase = c.phase;
    s.curRow = 2;
    s.mstPath = path;
    s.fileListMode = 1;

    s.blkStart = 2;
    s.blkEnd = 9;
    s.sigStart = 15;
    s.sigEnd = 38;
    s.beamStart = 12;
    s.rejup = 1;
    s.nOutliers = 2;
    s.rejFlag(17) = 1;
    s.rejFlag(30) = 5;
    for (int i = 1; i <= 7; ++i) {
        s.sigMean(i) = 1000.0 * i + 0.37 * i;
        s.sigRSE(i) = 0.81 + 0.1 * i;
        s.blkMean(i) = 10.4 + i;
        s.blkSD(i) = 2.6 + i;
    }
    for (int k = 1; k <= 10; ++k) {
        s.adoptedValue(k) = s.measuredValue(k) = 0.0531234 * k;
        s.adoptedErr(k) = s.measuredErr(k) = 1.234 + 0.01 * k;
        s.medorVal(k) = 0.051234 * k;
        s.medorRSE(k) = 0.91 + k;
        s.meanRej(k) = 0.052345 * k;
        s.rseRej(k) = 0.44 * k;
        s.romaVal(k) = 0.053456 * k;
        s.romaRSE(k) = 0.33 * k;
    }
    for (int k = 1; k <= 5; ++k) {
        s.amorMean(k) = 0.05 * k;
        s.amorSD(k) = 0.001 * k * k;
        s.ratioFc(k) = 0.0541 * k;
        s.ratioFcErr(k) = 1.1 + 0.1 * k;
        s.ratioCc(k) = 0.0539 * k;
        s.ratioCcErr(k) = 1.3 + 0.1 * k;
        s.tableMeanText(k) = "t" + std::to_string(k);
    }
    s.endStartRatio = 1.04;
    s.sensU = 2500.0;
    s.sensTh = 1800.0;
    s.sensPb = "n. c.";
    s.comPb6Pct = 0.84;
    s.comPb7Pct = "n.c.";
    s.comPb8Pct = 2.26;
    s.age68 = 340.2;
    s.age75 = 345.9;
    s.age76 = 382.5;
    s.age68Uncorr = 341.0;
    s.age75Uncorr = 347.1;
    s.age76Uncorr = 0.0;
    Value* outs[] = {&s.age68Out,   &s.age68ErrOut,   &s.age75Out,   &s.age75ErrOut,
                     &s.age82Out,   &s.age82ErrOut,   &s.age76Out,   &s.age76ErrOut,
                     &s.age68CcOut, &s.age68CcErrOut, &s.age75CcOut, &s.age75CcErrOut,
                     &s.age82CcOut, &s.age82CcErrOut, &s.age76CcOut, &s.age76CcErrOut};
    for (int n = 0; n < 16; ++n) *outs[n] = n % 2 == 0 ? Value(300.0 + n) : Value(4.5 + n);
    // The remark rule of 238U count rates above 5000 fires.
    for (int i = 0; i <= 11; ++i) s.setCritName(i) = "";
    for (int i = 0; i <= 7; ++i) s.setCritThres(i) = 1e9;
    s.setCritName(0) = "238U";
    s.setCritThres(0) = 500;
    s.setCritText(0) = "high U";
    s.uselessFlag = c.rejected;
}

class RecordWork : public ::testing::TestWithParam<Case> {};

TEST_P(RecordWork, ARowStoredWithoutTheWindowIsTheRowTheWindowSaves) {
    const Case& c = GetParam();
    test::TempDir dir;

    // The record functions on a store that no window shows.
    Store alone;
    test::FakePlatform aloneFake;
    sequenceWithAnalysis(alone, aloneFake, dir.file("alone.mst"), c);
    sequence::RowInputs in;
    for (int p = 1; p <= 8; ++p) in.detectionLimits[static_cast<std::size_t>(p)] = shownLimits[p];
    in.processed = aloneFake.now();
    const std::vector<Value> built = sequence::buildResultRow(alone, in, c.rejected);
    ASSERT_TRUE(sequence::storeResultRow(alone, aloneFake, in, c.rejected))
        << aloneFake.lastMessage();
    EXPECT_TRUE(aloneFake.messages.empty()) << aloneFake.lastMessage();

    // The window's save of the same analysis, with the same limits on its analyte panel.
    Store s;
    test::FakePlatform fake;
    Program prog{s, fake};
    frm2_UP& up = prog.form<frm2_UP>();
    sequenceWithAnalysis(s, fake, dir.file("window.mst"), c);
    const std::string name = s.mstMatrix(mst::fileName, 2).toText();
    analysisRead(s, s.mstDataDir + name, name);
    analysisReduced(s);
    for (int p = 1; p <= 8; ++p) up.lblLoD(p).Caption = shownLimits[p];
    ASSERT_TRUE(up.storeRow()) << fake.lastMessage();

    for (int col = 0; col <= 400; ++col) {
        const Value& saved = s.mstMatrix(col, 2);
        EXPECT_EQ(alone.mstMatrix(col, 2), saved) << "column " << col << ": " << saved.toText();
        EXPECT_EQ(built[static_cast<std::size_t>(col)], saved) << "column " << col;
    }
    EXPECT_EQ(alone.nFilesDone, s.nFilesDone);
    EXPECT_EQ(alone.nStdDone, s.nStdDone);
    EXPECT_EQ(test::fileBytes(dir.file("alone.mst")), test::fileBytes(dir.file("window.mst")));

    // The row is the analysis's, not an empty one that would match as well.
    EXPECT_EQ(alone.nFilesDone, 2);
    if (c.rejected) {
        EXPECT_EQ(alone.mstMatrix(mst::remark, 2).toText(), "rejected");
    } else {
        EXPECT_EQ(alone.mstMatrix(mst::remark, 2).toText(), "high U   ");
        EXPECT_EQ(alone.mstMatrix(mst::procDate, 2).toText(), "14 Dec. 2026");
        EXPECT_EQ(alone.mstMatrix(mst::selFrom, 2).toText(), "15");
    }
    EXPECT_EQ(alone.mstMatrix(mst::lastFixed + 2, 2).toText(), "1000");
}

INSTANTIATE_TEST_SUITE_P(Rows, RecordWork,
                         ::testing::Values(Case{"samplesPhase", 1, 3, false},
                                           Case{"standardsPhase", 1, 1, false},
                                           Case{"solutionEdition", 4, 3, false},
                                           Case{"rejected", 1, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zelkor
