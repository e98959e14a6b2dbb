#include <gtest/gtest.h>

#include <cmath>

#include "core/MasterSettings.h"
#include "drift/AcceptInterpolation.h"
#include "drift/ApplyCorrection.h"
#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"
#include "drift/StandardsEvaluation.h"
#include "runtime/VbText.h"

using namespace zelkor;
using namespace zelkor::drift;

namespace {

struct ApplyCorrectionTest : ::testing::Test, test::DriftFixture {
    ApplyCorrectionTest() {
        s.lambda238Err = 0;
        s.lambda235Err = 0;
    }
    // Accepted factors 1 with the given error on every ratio of row i.
    void factors(long i, double ff = 1, double err = 0.5) {
        for (int k = 0; k < 4; ++k) {
            s.mstMatrix(mst::ff68 + 2 * k, i) = ff;
            s.mstMatrix(mst::ff68Err + 2 * k, i) = err;
        }
    }
    Value at(int col, long i) { return s.mstMatrix(col, i); }
    double num(int col, long i) { return at(col, i).toDouble(); }
};

}  // namespace

TEST_F(ApplyCorrectionTest, CorrectedRatiosErrorsAgesAndDiscordances) {
    // Ratios of ages 328.6 Ma (206/238) and 335.0 Ma (207/235), measured 1 % high.
    const double r68 = std::expm1(s.lambda238 * 328.6e6), r75 = std::expm1(s.lambda235 * 335.0e6);
    row(1, "STD", "PRIM", r68 * 1.01, r75 * 1.01, 0.0166, 0.0532);
    factors(1, 1.01, 0.5);
    s.mstMatrix(mst::mr68Err, 1) = 1.0;
    s.refErr68 = 0.2;
    ASSERT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::done);
    EXPECT_EQ(num(mst::fcr68, 1), vb::Round(r68, 5));
    EXPECT_EQ(num(mst::fcr68Err, 1), 1.14);  // 1.0 %, 0.5 % and 0.2 %
    EXPECT_NEAR(num(mst::ageFcr68, 1), 328.6, 0.05);
    EXPECT_EQ(num(mst::discI, 1), 1.9);
    EXPECT_EQ(num(mst::rhoFcr, 1), vb::Round(1.14 / num(mst::fcr75Err, 1), 2));
    EXPECT_FALSE(at(mst::ageFcr76, 1).isBlank());

    // R68 0.0523 gives 328.627 Ma; its age error is the age minus that of the lowered ratio,
    // doubled with setErr_times 2, and so is the 207/206 age error.
    s.mstMatrix(mst::mr68, 1) = Value(0.0523 * 1.01);
    A_5_CALCULATE(s, fake);
    EXPECT_EQ(num(mst::ageFcr68, 1), 328.627);
    const double e68 = num(mst::ageFcr68Err, 1), e76 = num(mst::ageFcr76Err, 1);
    const double age = std::log1p(0.0523) / s.lambda238;
    const double low = std::log1p(0.0523 - 0.0523 * 1.14 / 100) / s.lambda238;
    EXPECT_NEAR(e68, vb::Round(100 * 2 * (age - low) / age, 3), 1e-12);
    s.setErr_times = 1;
    A_5_CALCULATE(s, fake);
    EXPECT_NEAR(num(mst::ageFcr68Err, 1), vb::Round(100 * (age - low) / age, 3), 1e-12);
    EXPECT_NEAR(num(mst::ageFcr76Err, 1), vb::Round(e76 / 2, 3), 0.0015);
    EXPECT_GT(e76, 0);
    s.setAgeErr = 1;  // errors in Ma
    A_5_CALCULATE(s, fake);
    EXPECT_NEAR(num(mst::ageFcr68Err, 1), vb::Round((age - low) / 1e6, 3), 1e-12);
}

// The ages of an open master are given as its units say: settings applied meanwhile (for a new
// file list left unmade) calculate nothing until they are set back.
TEST_F(ApplyCorrectionTest, AgesAreNotCalculatedUnderSettingsTheUnitsDoNotName) {
    const double r68 = std::expm1(s.lambda238 * 328.6e6), r75 = std::expm1(s.lambda235 * 335.0e6);
    row(1, "STD", "PRIM", r68, r75, 0.0166, 0.0532);
    factors(1);
    s.seqMode = true;
    s.mstUnits(mst::ageFcr68Err) = " \u00B12s[%]";
    s.setErr_times = 3;
    EXPECT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::refused);
    EXPECT_TRUE(at(mst::fcr68, 1).isBlank());
    EXPECT_TRUE(at(mst::ageFcr68Err, 1).isBlank());
    EXPECT_NE(fake.lastMessage().find("errors of ages: 2x sigma"), std::string::npos)
        << fake.lastMessage();

    s.setErr_times = 2;
    ASSERT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::done);
    EXPECT_FALSE(at(mst::ageFcr68Err, 1).isBlank());
}

// Every age error column is stored at the multiplier the error setting states, the 207/206 one
// too, so the evaluation that takes each back to one sigma finds the same MSWD at 1 or 2 sigma.
TEST_F(ApplyCorrectionTest, TheEvaluationFindsOneMswdAtAnyMultiplier) {
    s.nDataOK = 4;
    s.nStdTypes = 1;
    s.primaryStdName = "PRIM";
    const auto prim = concordant(337.13);
    const double scatter[] = {-1.2, 0.8, 1.5, -0.9};
    for (long i = 1; i <= 4; ++i) {
        const double f = 1 + scatter[i - 1] / 100;
        row(i, "STD", "PRIM", prim[0] * f, prim[1] * f, prim[2], prim[3] * f);
        factors(i, 1, 0.01);
    }
    Value mswd[2][3];
    for (int times : {1, 2}) {
        s.setErr_times = times;
        ASSERT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::done);
        evaluateStandards(s, fake, StandardKind::primary, "PRIM");
        for (int k = 0; k < 3; ++k) mswd[times - 1][k] = s.mswd(k + 1);
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_GT(mswd[0][k].toDouble(), 0.5) << k;
        EXPECT_NEAR(mswd[1][k].toDouble(), mswd[0][k].toDouble(), 0.1001) << k;
    }
}

// The methods of all four ratios name the correction in the master file and the exports' title,
// each set apart from the next.
TEST_F(ApplyCorrectionTest, MethodTextNamesEveryRatioApart) {
    row(1, "STD", "PRIM", 0.0523, 0.4, 0.0166, 0.0555);
    factors(1);
    const char* methods[] = {"Pb206/U238:  linear", "Pb207/U235:  linear", "",
                             "Pb207/Pb206: zigzag"};
    for (int k = 0; k < 4; ++k) s.corrShort(k) = methods[k];
    ASSERT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::done);
    EXPECT_EQ(s.driftMethodText, "Pb206/U238:  linear;  Pb207/U235:  linear;  Pb207/Pb206: zigzag");
}

TEST_F(ApplyCorrectionTest, Derived207235) {
    s.set75_Ratio = 1;
    row(1, "STD", "PRIM", 0.0523, 0, 0.0166, 0.0555);
    factors(1);
    // Factors without an error leave the corrected errors as they stand.
    s.mstMatrix(mst::ff68Err, 1) = s.mstMatrix(mst::ff76Err, 1) = Value("");
    s.mstMatrix(mst::ff75, 1) = s.mstMatrix(mst::ff75Err, 1) = Value("n. c.");
    s.mstMatrix(mst::fcr68Err, 1) = 1.14;
    s.mstMatrix(mst::fcr76Err, 1) = 0.80;
    ASSERT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::done);
    EXPECT_EQ(num(mst::fcr75, 1), 0.40022);
    EXPECT_EQ(num(mst::fcr75Err, 1), 1.39);

    // An empty corrected ratio where it must be multiplied stops the calculation with ERR_05.
    row(2, "STD", "PRIM", 0.0523, 0, 0.0166, 0.0555);
    s.mstMatrix(mst::fcr76, 2) = Value("");
    s.nFiles = 2;
    EXPECT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::failed);
    EXPECT_EQ(fake.lastMessage(),
              "Error occurred while calculating the drift corrected values (ERR_05).\r\rProbably "
              "you have not performed all interpolations (there are still red warning lines). Do "
              "all necessary interpolations and then modify the conditions.");
}

TEST_F(ApplyCorrectionTest, WhichRowsAreCorrected) {
    row(1, "STD", "PRIM", 0.0536, 0.393, 0.0165, 0.0531);
    row(2, "St_3", "SEC", 0.180, 1.84, 0.0532, 0.0749);
    row(3, "STD", "PRIM", 0.0536, 0.393, 0.0165, 0.0531);
    set(mst::remark, 3, "rejected");
    row(4, "", "", 0.07, 0.6, 0.02, 0.06);
    row(5, "STD", "PRIM", 0.0536, 0.393, 0.0165, 0.0531);
    for (long i = 1; i <= 5; ++i) factors(i);
    set(mst::fcr68, 4, "0.5");  // a sample keeps its values
    set(mst::ageFcr82, 5, "n. c.");
    set(mst::ageFcr82Err, 5, "n. c.");
    set(mst::ff68, 5, "");  // no factor: the corrected ratio keeps what it holds
    set(mst::fcr68, 5, "0.049");
    ASSERT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::done);
    EXPECT_FALSE(at(mst::ageFcr68, 1).isBlank());
    EXPECT_EQ(num(mst::fcr68, 2), 0.18);
    EXPECT_TRUE(at(mst::fcr68, 3).isEmpty());
    EXPECT_EQ(at(mst::fcr68, 4), Value("0.5"));
    EXPECT_EQ(at(mst::fcr68, 5), Value("0.049"));
    EXPECT_EQ(at(mst::ageFcr82, 5), Value("n. c."));
    EXPECT_EQ(at(mst::ageFcr82Err, 5), Value("n. c."));
    EXPECT_EQ(firstSampleRow(s), 4);
    EXPECT_TRUE(sequenceHasSample(s));
    EXPECT_EQ(s.fileListMode, 1);

    // A corrected ratio of 0 leaves its age empty; no value is carried over from the row before.
    set(mst::ff75, 2, "0");
    set(mst::fcr75, 2, "0");
    A_5_CALCULATE(s, fake);
    EXPECT_EQ(at(mst::ageFcr75, 2), Value(""));
    EXPECT_EQ(at(mst::ageFcr75Err, 2), Value(""));

    // A sequence of standards only stays on its last row.
    set(mst::rowType, 4, "St_2");
    A_5_CALCULATE(s, fake);
    EXPECT_EQ(firstSampleRow(s), 5);
    EXPECT_FALSE(sequenceHasSample(s));

    // In the samples phase nothing is recomputed.
    s.mstPhase = 3;
    set(mst::fcr68, 1, "x");
    EXPECT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::unchangeable);
    EXPECT_EQ(at(mst::fcr68, 1), Value("x"));
}

TEST_F(ApplyCorrectionTest, SensitivitiesAndConcentrations) {
    // Primary rows with 238U 50000 and 60000 cps for 500 ppm, 232Th 1000 cps for 100 ppm,
    // 206Pb 3000 cps for 30 ppm.
    const double u[] = {50000, 60000};
    for (long i = 1; i <= 2; ++i) {
        row(i, "STD", "PRIM", 0.0536, 0.393, 0.0165, 0.0531);
        factors(i);
        set(col(mst::Block::countRate, 1), i, u[i - 1]);
        set(col(mst::Block::countRate, 3), i, 1000.0);
        set(col(mst::Block::countRate, 6), i, 3000.0);
    }
    row(3, "St_2", "SEC", 0.180, 1.84, 0.0532, 0.0749);
    factors(3);
    set(col(mst::Block::countRate, 1), 3, 22000.0);
    row(4, "", "", 0.07, 0.6, 0.02, 0.06);
    ASSERT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::done);
    EXPECT_EQ(s.sensU, Value(110.0));
    EXPECT_EQ(s.sensTh, Value(10.0));
    EXPECT_EQ(s.sensPb, Value(100.0));
    EXPECT_EQ(num(mst::ppmU, 3), 200);
    EXPECT_EQ(num(mst::ppmU, 1), 455);
    EXPECT_EQ(at(mst::ppmU, 4), Value("n. c."));
    EXPECT_EQ(sensitivityCaption(s.sensU, "   U: "), "   U: 110");

    // Without thorium in the data, and with no U content in the table.
    s.idxTh232 = 0;
    s.stdU(1) = "0";
    A_5_CALCULATE(s, fake);
    EXPECT_EQ(s.sensTh, Value("n. c."));
    EXPECT_EQ(s.sensU, Value("n. c."));
    EXPECT_EQ(sensitivityCaption(s.sensU, "   U: "), "n. c.");
    for (long i = 1; i <= 4; ++i) EXPECT_EQ(at(mst::ppmU, i), Value("n. c."));
}

// A standard the table names twice counts once, with the contents of its first column.
TEST_F(ApplyCorrectionTest, AStandardNamedTwiceGivesOneSensitivity) {
    standard(3, "PRIM", 1065.4, 0.17917, 1.8502, 0.05319, 0.07488);
    s.stdU(3) = "250";
    row(1, "STD", "PRIM", 0.0536, 0.393, 0.0165, 0.0531);
    factors(1);
    set(col(mst::Block::countRate, 1), 1, 50000.0);
    ASSERT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::done);
    EXPECT_EQ(s.sensU, Value(100.0));
}

// A 207Pb/206Pb ratio that has no age (0, or older than the age search reaches) reads "n. c.",
// its uncertainty too, and gives no discordance II; the other ages stay.
TEST_F(ApplyCorrectionTest, A207206RatioWithoutAgeIsNotComputed) {
    for (double r76 : {0.0, 0.7}) {
        row(1, "STD", "PRIM", 0.0537, 0.393, 0.0165, r76);
        factors(1);
        s.mstMatrix(mst::discII, 1) = Value(std::string());
        ASSERT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::done) << r76;
        EXPECT_EQ(at(mst::ageFcr76, 1).toText(), "n. c.") << r76;
        EXPECT_EQ(at(mst::ageFcr76Err, 1).toText(), "n. c.") << r76;
        EXPECT_TRUE(at(mst::discII, 1).isBlank()) << r76;
        EXPECT_GT(num(mst::ageFcr68, 1), 300) << r76;
    }
}

// Primary standards that all measure the same give factors with an error of 0, which is an error
// all the same: the corrected errors are the measured ones with the nominal uncertainty, and the
// ages and their errors follow.
TEST_F(ApplyCorrectionTest, FactorsWithoutScatterHaveAnErrorOfZero) {
    const auto r = concordant(337.13);
    standard(1, "PRIM", 337.13, r[0], r[1], r[2], r[3]);
    s.mstPrimaryStd = "PRIM";
    for (long i = 1; i <= 6; ++i)
        row(i, i == 4 ? "" : "STD", i == 4 ? "" : "PRIM", 1.01 * r[0], 1.02 * r[1], 0.99 * r[2],
            1.01 * r[3]);
    for (int k = 0; k <= 3; ++k) {
        s.plotWhat = k;
        A_1_What_to_plot(s, fake);
        ASSERT_EQ(acceptInterpolation(s, fake, Method::linear, 2).outcome, AcceptOutcome::accepted)
            << fake.lastMessage();
    }
    EXPECT_EQ(num(mst::ff68, 4), 1.01);
    EXPECT_EQ(num(mst::ff68Err, 4), 0);
    ASSERT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::done) << fake.lastMessage();
    EXPECT_EQ(num(mst::fcr68, 1), vb::Round(r[0], 5));
    EXPECT_EQ(num(mst::fcr68Err, 1), 1.02);  // 1 % measured, 0.2 % nominal
    EXPECT_NEAR(num(mst::ageFcr68, 1), 337.13, 0.01);
    EXPECT_GT(num(mst::ageFcr68Err, 1), 0);

    // Read back from a master file the error is the text "0".
    for (int k = 0; k <= 3; ++k) set(mst::ff68Err + 2 * k, 2, "0");
    set(mst::fcr68Err, 2, "");
    ASSERT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::done) << fake.lastMessage();
    EXPECT_EQ(num(mst::fcr68Err, 2), 1.02);
}

// The sensitivities are read from the record's own 238U, 232Th and 206Pb columns, found by their
// titles, whatever analysis the time-selection window holds: a standard whose file has 206Pb and
// 208Pb in each other's places, or a table pasted with other heads.
TEST_F(ApplyCorrectionTest, SensitivitiesComeFromTheRecordsOwnColumns) {
    for (int c = 0; c <= mst::recordEnd(s); ++c) s.mstMatrix(c, 0) = mst::columnTitle(s, c);
    // The settings its titles state are in force, as an opening of the record leaves them.
    mst::restoreStatedSettings(s, s);
    for (long i = 1; i <= 2; ++i) {
        row(i, "STD", "PRIM", 0.0536, 0.393, 0.0165, 0.0531);
        factors(i);
        set(col(mst::Block::countRate, 1), i, 50000.0);
        set(col(mst::Block::countRate, 3), i, 1000.0);
        set(col(mst::Block::countRate, 4), i, 303.0);  // 208Pb
        set(col(mst::Block::countRate, 6), i, 3000.0);
    }
    struct Memory {
        const char* what;
        void (*load)(Store&);
    } memories[] = {
        {"206Pb and 208Pb swapped",
         [](Store& m) {
             m.analyteName(4) = "206Pb";
             m.analyteName(6) = "208Pb";
             m.idxPb206 = 4;
             m.idxPb208 = 6;
         }},
        {"a pasted table of three heads",
         [](Store& m) {
             m.nAnalytes = 3;
             m.analyteName(1) = "206Pb";
             m.analyteName(2) = "207Pb";
             m.analyteName(3) = "238U";
             m.idxPb206 = 1;
             m.idxPb207 = 2;
             m.idxU238 = 3;
             m.idxTh232 = m.idxU235 = m.idxPb208 = m.idxPb204 = 0;
         }},
    };
    for (const Memory& m : memories) {
        SCOPED_TRACE(m.what);
        test::sevenAnalytes(s);
        m.load(s);
        ASSERT_EQ(A_5_CALCULATE(s, fake), CalculateOutcome::done) << fake.lastMessage();
        EXPECT_EQ(s.sensU, Value(100.0));
        EXPECT_EQ(s.sensTh, Value(10.0));
        EXPECT_EQ(s.sensPb, Value(100.0));
        EXPECT_EQ(num(mst::ppmPb, 1), 30);
    }
}
