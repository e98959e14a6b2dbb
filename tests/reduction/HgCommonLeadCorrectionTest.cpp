/*
 * Exercises the mercury and common-lead correction of blank-corrected count rates. Every test
 * starts from analysis(), a twelve-slice Store with fixed common-lead ratios and a 204 signal
 * carrying 1000 cps of 204Hg. It changes a few switches or ratios, calls correctHgAndCommonLead,
 * and checks the corrected means, the per-slice count rates, the slice ratios and the common-lead
 * shares comPb6Pct/comPb8Pct. The uncorrected copies set here are the baseline that every
 * corrected slice is compared against.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/Store.h"
#include "reduction/HgCommonLeadCorrection.h"

using namespace zelkor;
using reduction::correctHgAndCommonLead;

namespace {

// Columns of the fixture analysis.
enum { cHg = 1, c204, c206, c207, c208, c238, c235, nCols = c235 };

// Twelve slices: blank 1 to 3, signal 5 to 12. Count rates are blank-corrected already and the
// uncorrected lead copies and means are set as the blank step leaves them. The 204 signal holds
// 1000 cps of 204Hg (202Hg 4000 cps at 202Hg/204Hg = 4) on top of 10 cps of 204Pb.
std::unique_ptr<Store> analysis() {
    auto s = std::make_unique<Store>();
    s->nSlices = 12;
    s->nAnalytes = nCols;
    s->blkStart = 1;
    s->blkEnd = 3;
    s->sigStart = 5;
    s->sigEnd = 12;
    // Slices 5 to 12, eight in all; the 8/7 in the standard-deviation check relies on this count.
    s->nSigSlices = 8;
    s->idxHgRef = cHg;
    s->massHgRef = 202;
    s->idxPb204 = c204;
    s->idxPb206 = c206;
    s->idxPb207 = c207;
    s->idxPb208 = c208;
    s->idxU238 = c238;
    s->idxU235 = c235;
    // 4000 cps of 202Hg divided by 202Hg/204Hg = 4 gives the 1000 cps of 204Hg to take off.
    s->Hg2_4 = 4;
    s->setComm_Pb = 1;
    s->Pb6_4 = 18.7;
    s->Pb7_4 = 15.6;
    s->Pb8_4 = 38.6;
    s->setHgSignalI = 0;
    s->setHgSignalN = 2;
    for (int j = 1; j <= 12; ++j) {
        // Odd slices swing up and even slices down, so over the eight signal slices the swings
        // cancel and the means equal the centre values below.
        const double wiggle = (j % 2 ? 1.0 : -1.0);
        const double values[] = {0,
                                 4000 + 10 * wiggle,
                                 1010 + 2 * wiggle,
                                 10000 + 1000 * wiggle,
                                 1000 + 50 * wiggle,
                                 3000 + 100 * wiggle,
                                 100000 + 5000 * wiggle,
                                 725 + 30 * wiggle};
        // values[0] is padding, because the columns count from 1.
        for (int c = 1; c <= nCols; ++c) s->cpsBlk(j, c) = values[c];
        s->cps204Uncorr(j) = values[c204];
        s->cps206Uncorr(j) = values[c206];
        s->cps207Uncorr(j) = values[c207];
        s->cps208Uncorr(j) = values[c208];
    }
    const double means[] = {0, 4000, 1010, 10000, 1000, 3000, 100000, 725};
    for (int c = 1; c <= nCols; ++c) {
        s->sigMean(c) = means[c];
        s->sigMeanUncorr(c) = means[c];
    }
    return s;
}

}  // namespace

TEST(HgCommonLeadCorrection, MercuryIsTakenOffEverySliceFromTheBlankEndOn) {
    auto s = analysis();
    s->sigMean(cHg) = 4350;
    s->Hg2_4 = 4.35;
    s->setComm_Pb = 0;
    // 4350 / 4.35 is 1000 on every slice. The subtraction therefore comes from the mercury mean,
    // not from each slice's own mercury.
    correctHgAndCommonLead(*s, 1, 1);

    EXPECT_EQ(s->corrStage, 2);
    // Slice 2 lies before blkEnd = 3, so it keeps its uncorrected value, while slice 3 and on are
    // corrected.
    EXPECT_DOUBLE_EQ(s->cpsBlk(2, c204), s->cps204Uncorr(2));  // before blkEnd: untouched
    for (int j = 3; j <= 12; ++j) EXPECT_NEAR(s->cpsBlk(j, c204), s->cps204Uncorr(j) - 1000, 1e-9);
    EXPECT_NEAR(s->sigMean(c204), 10, 1e-9);
    // No common-lead ratios: the means stay and the shares read 0.
    EXPECT_DOUBLE_EQ(s->sigMean(c206), 10000);
    EXPECT_EQ(s->comPb6Pct, Value(0.0));
    EXPECT_EQ(s->comPb8Pct, Value(0.0));
}

TEST(HgCommonLeadCorrection, FixedRatiosCorrectMeansAndScaleSlices) {
    auto s = analysis();
    correctHgAndCommonLead(*s, 1, 1);

    // 10 cps of 204Pb × 18.7 = 187 off 10000 gives 9813, a share of 1.87 %. The 207 and 208 means
    // are handled the same way with 15.6 and 38.6.
    EXPECT_NEAR(s->sigMean(c206), 9813, 1e-6);
    EXPECT_NEAR(s->comPb6Pct.number(), 1.87, 1e-9);
    EXPECT_NEAR(s->sigMean(c207), 1000 - 156, 1e-6);
    EXPECT_NEAR(s->comPb8Pct.number(), 100 * 386.0 / 3000, 1e-9);
    EXPECT_DOUBLE_EQ(s->cpsBlk(2, c206), s->cps206Uncorr(2));
    for (int j = 3; j <= 12; ++j)
        EXPECT_NEAR(s->cpsBlk(j, c206), s->cps206Uncorr(j) * 0.9813, 1e-9);
    // Ratios and scatter follow the corrected slices.
    EXPECT_NEAR(s->sliceRatio(5, 1), s->cpsBlk(5, c206) / s->cpsBlk(5, c238), 1e-15);
    EXPECT_NEAR(s->sliceRatio(5, 5), s->cpsBlk(5, c207) / s->cpsBlk(5, c206), 1e-15);
    // The ±1000 swing scales to ±981.3. The sample deviation over 8 slices with n−1 = 7 gives
    // 981.3·sqrt(8/7).
    EXPECT_NEAR(s->sigSD(c206), 981.3 * std::sqrt(8.0 / 7.0), 1e-6);
}

TEST(HgCommonLeadCorrection, LaserInducedMercuryRiseHalvesTheSubtraction) {
    auto s = analysis();
    s->setHgSignalI = 1;
    correctHgAndCommonLead(*s, 1, 1);

    // 93.5 is 18.7 × 5, half of the 187 taken off with the rise switch off.
    EXPECT_NEAR(s->sigMean(c206), 10000 - 93.5, 1e-6);
    EXPECT_NEAR(s->comPb6Pct.number(), 0.935, 1e-9);
}

TEST(HgCommonLeadCorrection, UntickedCommonLeadReportsSharesButKeepsCountRates) {
    auto s = analysis();
    // The third argument 0 keeps the count rates unchanged, yet the shares are still computed.
    correctHgAndCommonLead(*s, 1, 0);

    EXPECT_NEAR(s->comPb6Pct.number(), 1.87, 1e-9);
    EXPECT_DOUBLE_EQ(s->sigMean(c206), 10000);
    EXPECT_DOUBLE_EQ(s->sigMean(c208), 3000);
    for (int j = 3; j <= 12; ++j) EXPECT_DOUBLE_EQ(s->cpsBlk(j, c207), s->cps207Uncorr(j));
}

TEST(HgCommonLeadCorrection, NoCorrectionWithoutAPositiveMercuryOr204Signal) {
    // Only a 204 signal that the mercury correction leaves at 0 or below refuses the common-lead
    // correction for the analysis; a refusal found before stands.
    const struct {
        const char* name;
        void (*setUp)(Store&);
        bool refused;
    } cases[] = {
        {"no mercury isotope", [](Store& s) { s.idxHgRef = 0; }, false},
        {"mercury mean zero", [](Store& s) { s.sigMean(cHg) = 0; }, false},
        {"204 over-corrected", [](Store& s) { s.sigMean(cHg) = 4000 * 1.2; }, true},
        {"refused before", [](Store& s) { s.leadRefused = true; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = analysis();
        c.setUp(*s);
        // A marker value that must be overwritten, which proves the slice ratios are recomputed in
        // every case.
        s->sliceRatio(7, 1) = -1;
        correctHgAndCommonLead(*s, 1, 1);

        EXPECT_EQ(s->leadRefused, c.refused);
        EXPECT_EQ(s->comPb6Pct, Value("n.c.")) << c.name;
        EXPECT_EQ(s->comPb8Pct, Value("n.c.")) << c.name;
        EXPECT_DOUBLE_EQ(s->sigMean(c206), 10000) << c.name;
        EXPECT_DOUBLE_EQ(s->cpsBlk(7, c206), s->cps206Uncorr(7)) << c.name;
        // The per-slice ratios are recomputed all the same.
        EXPECT_NEAR(s->sliceRatio(7, 1), s->cpsBlk(7, c206) / s->cpsBlk(7, c238), 1e-15) << c.name;
    }
}

TEST(HgCommonLeadCorrection, ModelLeadAtTheUncorrectedAgeBeforeAnySampleIsAgeZero) {
    auto s = analysis();
    s->setComm_Pb = 2;  // age68Uncorr still empty
    correctHgAndCommonLead(*s, 1, 1);
    // The same 10 cps of 204Pb multiplied by the model ratios expected at age zero.
    EXPECT_NEAR(s->sigMean(c206), 10000 - 18.701541 * 10, 1e-6);
    EXPECT_NEAR(s->sigMean(c207), 1000 - 15.60381 * 10, 1e-6);
    EXPECT_NEAR(s->sigMean(c208), 3000 - 38.627536 * 10, 1e-6);
}

TEST(HgCommonLeadCorrection, FileWithout208CorrectsTheOtherLeadIsotopes) {
    auto s = analysis();
    s->idxPb208 = 0;
    correctHgAndCommonLead(*s, 1, 1);

    EXPECT_NEAR(s->comPb6Pct.number(), 1.87, 1e-9);
    // Without a 208 column only the 208 share is reported as not computed; 206 is still corrected.
    EXPECT_EQ(s->comPb8Pct, Value("n.c."));
    EXPECT_NEAR(s->cpsBlk(9, c206), s->cps206Uncorr(9) * 0.9813, 1e-9);
}

TEST(HgCommonLeadCorrection, CorrectedMeanOfZeroFailsTheStatistics) {
    auto s = analysis();
    // 1000 × 10 cps takes all 10000 from the 206 mean, and the statistics reject a mean of zero.
    s->Pb6_4 = 1000;  // takes the whole 206 signal
    EXPECT_THROW(correctHgAndCommonLead(*s, 1, 1), RunTimeError);
    // corrStage is already 2 when the failure is thrown.
    EXPECT_EQ(s->corrStage, 2);
}
