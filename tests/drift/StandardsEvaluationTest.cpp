#include <gtest/gtest.h>

#include <cmath>

#include "drift/DriftFixture.h"
#include "drift/StandardsEvaluation.h"
#include "runtime/VbText.h"

using namespace zelkor;
using namespace zelkor::drift;

namespace {

struct StandardsEvaluationTest : ::testing::Test, test::DriftFixture {
    StandardsEvaluationTest() {
        s.nDataOK = 3;
        s.nStdTypes = 1;
        s.primaryStdName = "PRIM";
        // Without nominal ratios every age is compared with the table's "Age".
        for (long j = 1; j <= 2; ++j) s.std68(j) = s.std75(j) = s.std76(j) = "";
    }
    // A corrected standard row whose three ages deviate by d68, d75 and d76 per cent from the
    // nominal age, with the given stored uncertainty (per cent) and discordances.
    void corrected(long i, const std::string& type, const std::string& name, double nominal,
                   double d68, double d75, double d76, double err = 2, double disc = 1) {
        row(i, type, name, 0.05, 0.4, 0.016, 0.053);
        const double dev[] = {d68, d75, d76};
        const int cols[] = {mst::ageFcr68, mst::ageFcr75, mst::ageFcr76};
        for (int k = 0; k < 3; ++k) {
            set(cols[k], i, nominal * (1 + dev[k] / 100));
            set(cols[k] + 1, i, err);
        }
        set(mst::discI, i, disc);
        set(mst::discII, i, -2 * disc);
    }
};

}  // namespace

TEST_F(StandardsEvaluationTest, PrimaryStandardFigures) {
    corrected(1, "STD", "PRIM", 337.13, -3, 1, 2, 2, 1);
    corrected(2, "STD", "PRIM", 337.13, 2, -1, 0, 4, 2);
    corrected(3, "STD", "PRIM", 337.13, 1, 1, 1, 2, 3);
    corrected(4, "STD", "PRIM", 337.13, 9, 9, 9);
    set(mst::remark, 4, "rejected");  // no deviation, not counted
    corrected(5, "STD", "PRIM", 337.13, 50, 50, 50);
    s.driftRejFlag(5) = 1;  // a deviation, drawn, but not counted
    corrected(6, "", "", 337.13, 7, 7, 7);

    const StandardsEvaluation ev = evaluateStandards(s, fake, StandardKind::primary, "PRIM");
    ASSERT_TRUE(ev.figuresDone);
    EXPECT_NEAR(s.dev68(1).toDouble(), -3, 1e-9);
    EXPECT_NEAR(s.dev68Err(1).toDouble(), 1, 1e-12);  // 2 % stored at 2 sigma
    EXPECT_TRUE(s.dev68(4).isBlank());
    EXPECT_NEAR(s.dev68(5).toDouble(), 50, 1e-9);
    EXPECT_TRUE(s.dev68(6).isBlank());
    EXPECT_NEAR(ev.range68, 50, 1e-9);  // the clicked-off row still spans the axis
    EXPECT_EQ(ev.caption,
              "Primary standard:  PRIM  ( 206/238: 337.1,  207/235: 337.1,  207/206: 337.1 Ma.)");
    EXPECT_EQ(s.aaDiff(1), Value(2.0));
    EXPECT_EQ(s.aaDiff(2), Value(1.0));
    EXPECT_EQ(s.aaDisc(2), Value(2.0));
    EXPECT_EQ(s.aaDisc(3), Value(4.0));
    EXPECT_NEAR(s.aaDiffPrim, 6, 1e-9);
    // MSWD with half the stored uncertainty: ages -3, 2, 1 % about their mean 0 % with
    // sigmas 1, 2, 1 % of the age.
    const double n = 337.13;
    const double ages[] = {n * 0.97, n * 1.02, n * 1.01},
                 sig[] = {ages[0] * 0.01, ages[1] * 0.02, ages[2] * 0.01};
    double sum = 0;
    for (int k = 0; k < 3; ++k) sum += std::pow((ages[k] - n) / sig[k], 2);
    EXPECT_EQ(s.mswd(1), Value(vb::Round(sum / 2, 1)));
    EXPECT_EQ(ev.grid[1][0], "A.A. Difference [%]");
    EXPECT_EQ(ev.grid[1][1], "2");
    EXPECT_EQ(ev.grid[2][1], "");
    EXPECT_EQ(ev.grid[0][3], "207/206");

    // Deviations of -3 % and +2 %: the axis spans 3 % each way.
    s.driftRejFlag(5) = 0;
    set(mst::remark, 5, "rejected");
    set(mst::remark, 3, "rejected");
    EXPECT_NEAR(evaluateStandards(s, fake, StandardKind::primary, "PRIM").range68, 3, 1e-9);
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(StandardsEvaluationTest, TooFewStandardsGiveNC) {
    corrected(1, "STD", "PRIM", 337.13, 1, 1, 1);
    corrected(2, "STD", "PRIM", 337.13, 2, 2, 2, 0);  // no uncertainty: no part in the MSWD
    evaluateStandards(s, fake, StandardKind::primary, "PRIM");
    EXPECT_EQ(s.aaDiff(1), Value(1.5));
    for (long k = 1; k <= 3; ++k) EXPECT_EQ(s.mswd(k), Value("n. c.")) << k;

    s.driftRejFlag(1) = s.driftRejFlag(2) = 1;
    const StandardsEvaluation ev = evaluateStandards(s, fake, StandardKind::primary, "PRIM");
    for (long k = 1; k <= 3; ++k) EXPECT_EQ(s.aaDiff(k), Value("n. c."));
    EXPECT_EQ(s.aaDisc(2), Value("n. c."));
    EXPECT_EQ(ev.grid[3][2], "n. c.");
    EXPECT_TRUE(fake.messages.empty());

    // A counted standard missing from the table has no deviation: it is left out of the figures,
    // which read "n. c." when no other row has one.
    s.driftRejFlag(1) = 0;
    set(mst::rowStdName, 1, "UNKNOWN");
    EXPECT_TRUE(evaluateStandards(s, fake, StandardKind::primary, "PRIM").figuresDone);
    EXPECT_EQ(s.aaDiff(1), Value("n. c."));
    EXPECT_TRUE(fake.messages.empty());
}

// A ratio that was not interpolated leaves its ages and discordances empty: its figures read
// "n. c." and the other ratios are still evaluated.
TEST_F(StandardsEvaluationTest, ARatioWithoutAgesReadsNotComputed) {
    for (long i = 1; i <= 3; ++i) {
        corrected(i, "STD", "PRIM", 337.13, 1.0 * i, 1, 1);
        set(mst::ageFcr75, i, std::string());
        set(mst::ageFcr75Err, i, std::string());
        set(mst::discI, i, std::string());
    }
    const StandardsEvaluation ev = evaluateStandards(s, fake, StandardKind::primary, "PRIM");
    EXPECT_TRUE(ev.figuresDone);
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    EXPECT_EQ(s.aaDiff(1), Value(2.0));
    EXPECT_EQ(s.aaDiff(2), Value("n. c."));
    EXPECT_EQ(s.aaDisc(2), Value("n. c."));
    EXPECT_EQ(s.mswd(2), Value("n. c."));
    EXPECT_EQ(s.aaDisc(3), Value(2.0));
}

TEST_F(StandardsEvaluationTest, SecondaryStandardsAndTheImprovementFactor) {
    corrected(1, "STD", "PRIM", 337.13, 1, 1, 1);
    corrected(2, "St_2", "SEC", 1065.4, 2, 2, 2);
    corrected(3, "St_3", "SEC", 1065.4, 4, 4, 4);

    // Only the primary type: the secondary evaluations change nothing.
    EXPECT_FALSE(evaluateStandards(s, fake, StandardKind::firstSecondary, "SEC").ran);
    s.nStdTypes = 2;
    EXPECT_FALSE(evaluateStandards(s, fake, StandardKind::secondSecondary, "SEC").ran);

    evaluateStandards(s, fake, StandardKind::primary, "PRIM");
    StandardsEvaluation ev = evaluateStandards(s, fake, StandardKind::firstSecondary, "SEC");
    EXPECT_EQ(
        ev.caption,
        "Secondary standard:  SEC  ( 206/238: 1065.4,  207/235: 1065.4,  207/206: 1065.4 Ma.)");
    // The secondary standard's figures stay under its name; the shared set, which the master
    // header and the log's primary block carry, keeps the primary standard's.
    EXPECT_EQ(s.stdFigures[1].name, "SEC");
    EXPECT_EQ(s.stdFigures[1].aaDiff[0], Value(2.0));
    EXPECT_EQ(s.aaDiff(1), Value(1.0));
    EXPECT_FALSE(ev.oifShown);  // the first evaluation has nothing to compare with
    EXPECT_NEAR(s.oifSum, 3, 1e-9);

    struct Case {
        double dev;
        double oif;
        forms::Color colour;
    } cases[] = {{2, 1.0, forms::RGB(224, 224, 224)},
                 {2.03, 1.01, forms::RGB(255, 0, 0)},
                 {1.97, 0.99, forms::RGB(0, 255, 0)}};
    for (const Case& c : cases) {
        set(mst::ageFcr68, 2, 1065.4 * (1 + c.dev / 100));
        ev = evaluateStandards(s, fake, StandardKind::firstSecondary, "SEC");
        ASSERT_TRUE(ev.oifShown);
        EXPECT_EQ(ev.oif, c.oif) << c.dev;
        EXPECT_EQ(ev.oifColour, c.colour) << c.dev;
        set(mst::ageFcr68, 2, 1065.4 * 1.02);
        evaluateStandards(s, fake, StandardKind::firstSecondary, "SEC");
    }

    // No row of the chosen tag: caption set, figures kept.
    s.secStd1 = "St_9";
    ev = evaluateStandards(s, fake, StandardKind::firstSecondary, "OTHER");
    EXPECT_TRUE(ev.ran);
    EXPECT_FALSE(ev.hasDeviations);
    EXPECT_FALSE(ev.figuresDone);
    EXPECT_EQ(s.stdFigures[1].aaDiff[0], Value(2.0));
}

// The MSWD takes the stored uncertainties as one sigma after dividing by the multiplier they were
// stored at: the same scatter gives the same MSWD at 1, 2 or 3 sigma.
TEST_F(StandardsEvaluationTest, MswdIsFormedWithOneSigmaErrorsAtAnyMultiplier) {
    for (double times : {1.0, 2.0, 3.0}) {
        s.setErr_times = times;
        // Ages -1 %, +1 %, 0 % about their mean, each stored with one sigma of 1 %.
        corrected(1, "STD", "PRIM", 337.13, -1, -1, -1, times);
        corrected(2, "STD", "PRIM", 337.13, 1, 1, 1, times);
        corrected(3, "STD", "PRIM", 337.13, 0, 0, 0, times);
        evaluateStandards(s, fake, StandardKind::primary, "PRIM");
        const double n = 337.13;
        const double sum =
            std::pow(0.01 * n / (0.99 * n * 0.01), 2) + std::pow(0.01 * n / (1.01 * n * 0.01), 2);
        EXPECT_EQ(s.mswd(1), Value(vb::Round(sum / 2, 1))) << times;
    }
}

// A reference material whose 206/238 and 207/206 ages differ: each corrected age is compared with
// the age of its own nominal ratio, and the caption names them.
TEST_F(StandardsEvaluationTest, EachAgeIsComparedWithItsOwnNominalAge) {
    const double a68 = 602.0, a76 = 608.5;
    const double r68 = std::expm1(s.lambda238 * a68 * 1e6);
    const double r75 = std::expm1(s.lambda235 * a68 * 1e6);
    const double r76 = std::expm1(s.lambda235 * a76 * 1e6) /
                       (std::expm1(s.lambda238 * a76 * 1e6) * s.UU8_5.toDouble());
    standard(2, "GJ", a76, r68, r75, 0.03, r76);
    s.std82(2) = "";
    for (long i = 1; i <= 2; ++i) {
        corrected(i, "STD", "GJ", a68, 0, 0, 0);
        set(mst::ageFcr76, i, a76);
    }
    const StandardsEvaluation ev = evaluateStandards(s, fake, StandardKind::primary, "GJ");
    EXPECT_NEAR(s.dev68(1).toDouble(), 0, 1e-6);  // not -1.07 % against 608.5 Ma
    EXPECT_NEAR(s.dev76(1).toDouble(), 0, 0.02);  // the age search works in 0.1 Ma steps
    EXPECT_EQ(s.aaDiff(1), Value(0.0));
    EXPECT_EQ(ev.caption,
              "Primary standard:  GJ  ( 206/238: 602.0,  207/235: 602.0,  207/206: 608.5 Ma.)");

    // Without its nominal 207/206 ratio the table's "Age" stands in for that ratio alone.
    s.std76(2) = "";
    evaluateStandards(s, fake, StandardKind::primary, "GJ");
    EXPECT_NEAR(s.dev68(1).toDouble(), 0, 1e-6);
    EXPECT_NEAR(s.dev76(1).toDouble(), 0, 1e-9);
}
