// Saving the analysis on screen into the master record and the master file.

#include <gtest/gtest.h>

#include "core/MasterColumns.h"
#include "files/MasterFile.h"
#include "reduction/ReductionSteps.h"
#include "runtime/VbText.h"
#include "sequence/ResultRow.h"
#include "sequence/SaveRow.h"
#include "support/FileSizeLimit.h"
#include "support/ReductionFixture.h"
#include "support/TempDir.h"
#include "support/TimeSelectionFixture.h"

namespace zelkor {

using files::Load_Master;
using files::Save_Master;
namespace {

using vb::Round;

// The reduction of the analysis on screen: by the time-selection window, whose saves the tests
// press, or by the engine over stand-in controls, for the record work alone.
struct OnTheWindow : test::TimeSelectionFixture {
    void reduceShown() { up().A__ACTION_director(); }
};
struct WithoutWindow : test::ReductionFixture {
    void reduceShown() { reduction::reduce(s, view()); }

    // What the window's switches and analyte panel give the row, here the stand-ins'.
    sequence::RowInputs shownInputs() {
        sequence::RowInputs in;
        in.hgCorrection = static_cast<int>(panel().chkHgCorr.Value) == 1;
        in.hgIsotope = panel().lblQUOXiso(8).Caption;
        in.commonLeadCorrection = static_cast<int>(panel().chkCommLead.Value) == 1;
        in.commonLeadAvailable = panel().chkCommLead.Enabled;
        for (int p = 1; p <= 15; ++p)
            in.detectionLimits[static_cast<std::size_t>(p)] = panel().lblLoD(p).Caption;
        in.processed = fake.now();
        return in;
    }
};

template <class Base>
struct FiveRowSequence : Base, ::testing::Test {
    test::TempDir dir;

    // A reduced analysis and a five-row sequence STD, sample, St_2, sample, STD whose rows name
    // no data file, so that moving on does not open one.
    void SetUp() override {
        Store& s = this->s;
        test::FakePlatform& fake = this->fake;
        this->analysis(60, 11);
        for (int k = 1; k <= 10; ++k) s.setDec(k) = 4;
        for (int i = 0; i <= 11; ++i) s.setCritName(i) = "";
        for (int i = 0; i <= 7; ++i) {
            s.setCritThres(i) = 0;
            s.setCritText(i) = "rule " + std::to_string(i);
        }
        s.setErr_times = 2;
        this->select(2, 9, 15, 55);
        // The rows name no data file: the analysis stands for each of them.
        this->ownAnalysis(s.mstDataDir, "");
        this->reduceShown();
        ASSERT_TRUE(fake.messages.empty()) << fake.lastMessage();

        s.nFiles = 5;
        s.nStdFiles = 2;
        const char* types[] = {"", "STD", "", "St_2", "", "STD"};
        for (int r = 1; r <= 5; ++r) {
            s.mstMatrix(mst::fileNo, r) = r;
            s.mstMatrix(mst::rowType, r) = types[r];
        }
        for (int c = 0; c <= mst::recordEnd(s); ++c) s.mstMatrix(c, 0) = mst::columnTitle(s, c);
        s.mstPhase = 1;
        s.mstPath = dir.file("seq.mst");
        s.fileListMode = 1;
        ASSERT_TRUE(Save_Master(s, fake, s.mstPath));
        s.curRow = 1;
    }

    std::string cell(int c, int r) const { return this->s.mstMatrix(c, r).toText(); }
};

using SaveRow = FiveRowSequence<OnTheWindow>;
using RowRecord = FiveRowSequence<WithoutWindow>;

TEST_F(SaveRow, IncompleteSelectionSavesNothingAndDropsARejection) {
    const std::string before = test::fileBytes(s.mstPath);
    s.blkEnd = "";
    s.uselessFlag = true;
    up().Save_And();
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(s.mstMatrix(mst::procDate, 1).isBlank());
    EXPECT_EQ(s.curRow, 1);
    EXPECT_EQ(test::fileBytes(s.mstPath), before);
    EXPECT_FALSE(s.uselessFlag);
}

// A row saved before the correction writes no corrected columns: what a correction still waiting
// in the drift window put there was fitted to the former ratios and goes, on every row.
TEST_F(SaveRow, PhaseOneRowVoidsTheCorrectedColumnsAndMovesToTheNextStandard) {
    s.saveAction = 1;
    s.mstMatrix(mst::ageFcr68, 1) = "earlier";
    s.mstMatrix(mst::ff68, 2) = 1.02;
    up().Save_And();
    ASSERT_TRUE(fake.messages.empty()) << fake.lastMessage();
    EXPECT_EQ(s.curRow, 3);
    EXPECT_FALSE(s.mstMatrix(mst::procDate, 1).isBlank());
    EXPECT_EQ(cell(mst::selFrom, 1), "15");
    EXPECT_EQ(cell(mst::rejMethod, 1), "Critical analyte ratios rejected by 2 s.d. test");
    EXPECT_FALSE(s.mstMatrix(mst::mr68, 1).isBlank());
    for (int c : {5, 6, 14, 46, 54, 82, 101}) EXPECT_TRUE(s.mstMatrix(c, 1).isBlank()) << c;
    EXPECT_TRUE(s.mstMatrix(mst::ff68, 2).isBlank());
    // Count rates of the seven analytes stand in the first block.
    EXPECT_DOUBLE_EQ(s.mstMatrix(mst::lastFixed + 1 + 1, 1).toDouble(), Round(s.sigMean(1), 0));
    EXPECT_EQ(s.nFilesDone, 1);
    EXPECT_EQ(s.nStdDone, 1);
    // The file on disk holds the row.
    Store back;
    ASSERT_TRUE(Load_Master(back, fake, s.mstPath));
    EXPECT_EQ(back.mstMatrix(mst::selFrom, 1).toText(), "15");
    EXPECT_EQ(back.nFilesDone, 1);
}

TEST_F(RowRecord, RowStepsFollowThePhase) {
    // STD, sample, St_2, sample, STD.
    EXPECT_EQ(sequence::stepRow(s, 1, 1), 3);
    EXPECT_EQ(sequence::stepRow(s, 3, 1), 5);
    EXPECT_EQ(sequence::stepRow(s, 5, 1), 1);
    EXPECT_EQ(sequence::stepRow(s, 1, -1), 5);
    s.mstPhase = 3;
    EXPECT_EQ(sequence::stepRow(s, 4, 1), 2);
    EXPECT_EQ(sequence::stepRow(s, 2, -1), 4);
    // No row of the wanted kind: one turn, then the row stays.
    for (int r : {2, 4}) s.mstMatrix(mst::rowType, r) = "STD";
    EXPECT_EQ(sequence::stepRow(s, 4, 1), 4);
}

TEST_F(RowRecord, RemarkRulesAreStrictAndEachTextEndsInThreeBlanks) {
    s.setCritName(0) = "238U";
    s.setCritThres(0) = s.sigMean(1);  // equal: does not fire
    s.setCritName(3) = "206Pb";
    s.setCritThres(3) = s.sigMean(6) + 1;
    s.setCritName(6) = "207Pb";
    s.setCritName(7) = "206Pb";
    s.setCritThres(5) = 0.01;
    EXPECT_EQ(sequence::automaticRemark(s, s, s), "rule 3   rule 5   ");
    s.setCritThres(0) = s.sigMean(1) - 1;
    EXPECT_EQ(sequence::automaticRemark(s, s, s), "rule 0   rule 3   rule 5   ");
}

TEST_F(RowRecord, TextsOfTheRow) {
    s.nOutliers = 3;
    for (int i = 1; i <= 60; ++i) s.rejFlag(i) = (i == 12 || i == 15 || i == 40) ? 1 : 0;
    EXPECT_EQ(sequence::rejectedSlicesText(s, s), "3 rejected: 12, 15, 40, ");
    s.rejup = 0;
    EXPECT_EQ(sequence::rejectedSlicesText(s, s), "-");

    s.idxTh232 = 0;
    // A ratio error the reduction could not compute is stored as such, not a failed save.
    s.measuredErr(1) = "n. c.";
    const auto row = sequence::buildResultRow(s, shownInputs(), false);
    EXPECT_EQ(row[mst::mr82].toText(), "n. d.");
    EXPECT_EQ(row[mst::mr82Err].toText(), "n. d.");
    EXPECT_EQ(row[mst::mr68Err].toText(), "n. c.");
}

TEST_F(RowRecord, SolutionEditionLayout) {
    s.edition = 4;
    s.mstPhase = 3;
    for (int p = 9; p <= 15; ++p) s.dispIso(p) = 0;
    s.dispIso(10) = 2;
    panel().lblLoD(1).Caption = "";
    panel().lblLoD(6).Caption = "12";
    const auto row = sequence::buildResultRow(s, shownInputs(), false);
    EXPECT_DOUBLE_EQ(row[30].toDouble(), Round(s.medorVal(1), 5));
    EXPECT_DOUBLE_EQ(row[42].toDouble(), Round(s.meanRej(3), 5));
    EXPECT_DOUBLE_EQ(row[47].toDouble(), Round(s.romaRSE(1), 1));
    EXPECT_EQ(row[66].toText(), s.tableMeanText(1));
    EXPECT_EQ(row[69].toText(), "n. d.");  // lblLoD(1) shows nothing
    EXPECT_EQ(row[70].toText(), "12");
    EXPECT_DOUBLE_EQ(row[76].toDouble(), Round(s.sigMean(s.idxU238), 0));
    EXPECT_EQ(row[83].toText(), "n. d.");  // no mercury isotope
    EXPECT_EQ(row[84].toText(), "n. d.");  // display position 9 is empty
    EXPECT_DOUBLE_EQ(row[85].toDouble(), Round(s.sigMean(2), 0));
    EXPECT_EQ(row[88].toText(), "");  // position 13
    EXPECT_DOUBLE_EQ(row[91].toDouble(), Round(s.sigRSE(s.idxU238), 1));
    // The per-analyte blocks come last, over the end of the layout.
    EXPECT_DOUBLE_EQ(row[mst::lastFixed + 2].toDouble(), Round(s.sigMean(1), 0));
}

// An age that could not be computed is 0: the discordances that need it are "n. c." rather than
// failing the save (a 207/206 age of 0) or reading 100 % (a 206/238 age of 0).
TEST_F(RowRecord, PhaseThreeZeroAgesGiveNotComputedDiscordances) {
    s.mstPhase = 3;
    const double disc75 = Round(100 * (1 - 1000.0 / 1010.0), 1);
    struct Case {
        double age68, age76;
        Value discI, discII, discIc, discIIc;
    } cases[] = {{1000, 0, disc75, "n. c.", disc75, "n. c."},
                 {0, 1020, "n. c.", Value(), "n. c.", "n. c."}};
    for (const Case& c : cases) {
        s.age68Uncorr = c.age68;
        s.age75Uncorr = 1010.0;
        s.age76Uncorr = c.age76;
        s.age68 = c.age68;
        s.age75 = 1010;
        s.age76 = c.age76;
        const auto row = sequence::buildResultRow(s, shownInputs(), false);
        EXPECT_EQ(row[mst::discI], c.discI) << c.age68;
        EXPECT_EQ(row[mst::discII], c.discII) << c.age68;
        EXPECT_EQ(row[mst::discIc], c.discIc) << c.age68;
        EXPECT_EQ(row[mst::discIIc], c.discIIc) << c.age68;
    }
}

// Without a 208/232 ratio the common-lead corrected columns say "n. c." as the uncorrected ones
// do, instead of a ratio and an age of 0.
TEST_F(RowRecord, PhaseThreeWithoutA208232RatioGivesNotComputedBothWays) {
    s.mstPhase = 3;
    s.ratioFc(3) = s.ratioCc(3) = 0;
    s.ratioFcErr(3) = s.ratioCcErr(3) = 0;
    s.age82Out = s.age82CcOut = 0.0;
    s.age82ErrOut = s.age82CcErrOut = std::string();
    const auto row = sequence::buildResultRow(s, shownInputs(), false);
    for (int c : {mst::fcr82, mst::fcr82Err, mst::ageFcr82, mst::ageFcr82Err, mst::ccr82,
                  mst::ccr82Err, mst::ageCcr82, mst::ageCcr82Err})
        EXPECT_EQ(row[static_cast<std::size_t>(c)], Value("n. c.")) << c;
}

TEST_F(SaveRow, RejectionMarksTheRowAndCountsItAsDone) {
    s.saveAction = 0;
    s.uselessFlag = true;
    up().Save_And();
    EXPECT_EQ(cell(mst::remark, 1), "rejected");
    EXPECT_EQ(cell(mst::mr68, 1), "1");
    EXPECT_TRUE(s.mstMatrix(mst::procDate, 1).isBlank());
    EXPECT_EQ(s.nStdDone, 1);
    EXPECT_EQ(s.curRow, 3);  // a rejection always moves on to the next row
    EXPECT_FALSE(s.uselessFlag);
}

TEST_F(SaveRow, FailuresLeaveTheRecordAndTheFileAsTheyWere) {
    const std::string before = test::fileBytes(s.mstPath);
    // More analytes than the record holds: the message, nothing half-written.
    const int analytes = s.nAnalytes;
    s.nAnalytes = 80;
    s.saveAction = 1;
    up().Save_And();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.lastMessage(),
              "Error occurred while saving and opening the next file.\r\r The calculated values "
              "are not reliable.\r\r Try to select another ranges, please.");
    EXPECT_TRUE(s.mstMatrix(mst::remark, 1).isBlank());
    EXPECT_TRUE(s.mstMatrix(mst::mr68, 1).isBlank());
    EXPECT_EQ(s.curRow, 1);

    // The disk fills up during the rewrite: the previous file and the record stay, a waiting
    // correction's factors with them.
    s.nAnalytes = analytes;
    s.mstMatrix(mst::ff68, 2) = 1.02;
    {
        test::FileSizeLimit full(before.size() + 10);
        ASSERT_TRUE(full.set());
        up().Save_And();
    }
    EXPECT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(test::fileBytes(s.mstPath), before);
    EXPECT_TRUE(s.mstMatrix(mst::procDate, 1).isBlank());
    EXPECT_EQ(s.nFilesDone, 0);
    EXPECT_EQ(s.curRow, 1);
    EXPECT_EQ(cell(mst::ff68, 2), "1.02");
}

}  // namespace
}  // namespace zelkor
