/*
 * Tests acceptInterpolation, which writes fitted drift factors and their errors into the master
 * rows and records the method text, after A_1_What_to_plot has built the series of the ratio
 * plotWhat selects. Each test builds rows through the sequence helper, calls acceptInterpolation
 * with a method and degree, and checks the outcome, the ff columns, corrShort, corrText and the
 * matching mstHeader cell. A refused call shows one message and leaves the factors and texts as
 * they were.
 */
#include <gtest/gtest.h>

#include "drift/AcceptInterpolation.h"
#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"

using namespace zelkor;
using namespace zelkor::drift;

namespace {

// Combines a gtest fixture with DriftFixture, which supplies the Store s, the fake platform and
// the row helper used here.
struct AcceptInterpolationTest : ::testing::Test, test::DriftFixture {
    // Rows 1..n, primary standards at `stds` whose 206/238 factor follows ff(row), samples between;
    // the series of ratio k filled as the window fills it.
    template <class F>
    void sequence(int n, std::initializer_list<long> stds, F ff, int k = 0) {
        for (long i = 1; i <= n; ++i) row(i, "", "", 0.05, 0.4, 0.016, 0.053);
        s.nStdFiles = 0;
        const double nominal[] = {0.05366, 0.39292, 0.01654, 0.05311};
        for (long r : stds) {
            double v[4] = {0.05, 0.4, 0.016, 0.053};
            // Only ratio k of a standard departs from its nominal value, by ff(r); the checks
            // expect the accepted factor at row r to be ff(r), e.g. 0.98 + 0.001 x 10 = 0.99 at
            // row 10.
            v[k] = nominal[k] * ff(r);
            row(r, "STD", "PRIM", v[0], v[1], v[2], v[3]);
        }
        s.plotWhat = k;
        // Setting plotWhat before A_1_What_to_plot makes the series the one of ratio k.
        A_1_What_to_plot(s, fake);
    }
    double cell(int col, long r) { return s.mstMatrix(col, r).toDouble(); }
};

}  // namespace

TEST_F(AcceptInterpolationTest, LinearFactorsAndErrorsAtEveryRow) {
    s.setDriftEr = 0;
    s.setFixEr = 1;
    // With setDriftEr 0 every row's error column takes setFixEr, here 1; rows 1-2 and 10-12 lie
    // outside the standards and are extrapolated on the same line.
    sequence(12, {3, 5, 7, 9}, [](long i) { return 0.98 + 0.001 * i; });
    const AcceptResult r = acceptInterpolation(s, fake, Method::linear, 6);
    ASSERT_EQ(r.outcome, AcceptOutcome::accepted);
    EXPECT_EQ(r.methodName, "linear");
    EXPECT_EQ(cell(mst::ff68, 10), 0.99);
    EXPECT_EQ(cell(mst::ff68Err, 10), 1);
    EXPECT_EQ(cell(mst::ff68, 1), 0.981);  // a sample before the first standard: extrapolated
    EXPECT_EQ(cell(mst::ff68, 12), 0.992);
    EXPECT_EQ(s.corrShort(0), "Pb206/U238:  linear");
    EXPECT_EQ(s.corrText(0),
              "206/238 correction by linear interpolation -- rejected: 0 standards.");
    EXPECT_EQ(s.mstHeader(7, 5), s.corrText(0));
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(AcceptInterpolationTest, MethodNamesErrorDecimalsAndTexts) {
    s.setDriftEr = 0;
    s.setFixEr = 2.3456;
    // Factors of 208/232 on a gentle curve, two standards rejected by clicks.
    sequence(
        24, {1, 2, 4, 6, 8, 9, 11, 13, 15, 17, 18, 20}, [](long i) { return 1 + 1e-4 * i * i; }, 2);
    // Flagging rows 4 and 13 and rebuilding the series gives 2 rejected standards, as corrText and
    // nRejected report.
    s.driftRejFlag(4) = s.driftRejFlag(13) = 1;
    A_1_What_to_plot(s, fake);

    AcceptResult r = acceptInterpolation(s, fake, Method::polyFree, 7);
    ASSERT_EQ(r.outcome, AcceptOutcome::accepted);
    EXPECT_EQ(r.methodName, "poly07");
    EXPECT_EQ(cell(mst::ff82Err, 3), 2.35);  // two decimals

    r = acceptInterpolation(s, fake, Method::zigzag, 7);
    ASSERT_EQ(r.outcome, AcceptOutcome::accepted);
    EXPECT_EQ(cell(mst::ff82Err, 3), 2.3);  // one decimal
    EXPECT_EQ(s.corrShort(2), "Pb208/Th232: zigzag");
    EXPECT_EQ(s.corrText(2),
              "208/232 correction by zigzag interpolation -- rejected: 2 standards.");
    EXPECT_EQ(s.nRejected, 2);
}

TEST_F(AcceptInterpolationTest, RatiosThatAreNotComputedReadNC) {
    // set75_Ratio 1 makes 207/235 a derived ratio, and the empty nominal 208/232 leaves that ratio
    // uncalculated, so both factor pairs read n. c. on every row while the 207/235 header still
    // names the method.
    s.set75_Ratio = 1;
    s.std82(1) = "";  // the primary standard has no nominal 208/232
    s.primaryStdName = "PRIM";
    s.mstPrimaryStd = "";  // a master record built in this run
    sequence(
        8, {1, 3, 5, 7}, [](long i) { return 1 + 0.01 * (i % 3); }, 1);
    ASSERT_EQ(acceptInterpolation(s, fake, Method::linear, 6).outcome, AcceptOutcome::accepted);
    for (long i = 1; i <= 8; ++i)
        for (int c : {mst::ff75, mst::ff75Err, mst::ff82, mst::ff82Err})
            EXPECT_EQ(s.mstMatrix(c, i), Value("n. c.")) << c << " " << i;
    EXPECT_EQ(s.corrText(1), "207/235 based on the ratio of the corrected 206/238 and 207/206");
    EXPECT_EQ(s.mstHeader(8, 5),
              "207/235 correction by linear interpolation -- rejected: 0 standards.");
}

TEST_F(AcceptInterpolationTest, NothingIsWrittenWithoutAValidModel) {
    sequence(10, {2, 4, 6, 8}, [](long i) { return 1 + 0.001 * i; });
    ASSERT_EQ(acceptInterpolation(s, fake, Method::linear, 6).outcome, AcceptOutcome::accepted);
    // Keeps a factor and a text written by an accepted fit, to show that no refused case changes
    // them.
    const Value before = s.mstMatrix(mst::ff68, 5);
    const std::string text = s.corrText(0);

    struct Case {
        std::optional<Method> method;
        int degree;
        const char* why;
    } cases[] = {
        {std::nullopt, 6, "no interpolation method is selected."},
        {Method::polyFree, 6, "too few standards for a polynomial of this degree."},
        {Method::poly3, 6, "the model gives no positive fractionation factor at row 9."},
    };
    s.setDriftEr = 0;
    for (long r : {2, 4, 6, 8}) s.mstMatrix(mst::mr68, r) = Value(0.05366 * (r == 6 ? 2 : 1));
    A_1_What_to_plot(s, fake);  // a cubic through 1, 1, 2, 1 falls below 0 by row 9
    for (const Case& c : cases) {
        fake.messages.clear();
        // Each refusal shows exactly one message naming its reason, in the wording checked below.
        EXPECT_EQ(acceptInterpolation(s, fake, c.method, c.degree).outcome, AcceptOutcome::refused);
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_EQ(fake.lastMessage(), std::string("The interpolation cannot be accepted: ") +
                                          c.why + "\rThe ratio is still to be done.");
        EXPECT_EQ(s.mstMatrix(mst::ff68, 5), before);
        EXPECT_EQ(s.corrText(0), text);
    }

    // A zigzag through single standards has no scatter about it to give its prediction error.
    s.setDriftEr = 1;
    fake.messages.clear();
    EXPECT_EQ(acceptInterpolation(s, fake, Method::zigzag, 6).outcome, AcceptOutcome::refused);
    EXPECT_NE(fake.lastMessage().find("single standard"), std::string::npos);
    EXPECT_EQ(s.mstMatrix(mst::ff68, 5), before);

    // Blanks are never accepted; a saved correction is never changed.
    s.plotWhat = 4;
    EXPECT_EQ(acceptInterpolation(s, fake, Method::linear, 6).outcome, AcceptOutcome::notARatio);
    s.plotWhat = 0;
    // mstPhase 3 gives unchangeable and leaves the factors as they are.
    s.mstPhase = 3;
    EXPECT_EQ(acceptInterpolation(s, fake, Method::linear, 6).outcome, AcceptOutcome::unchangeable);
    EXPECT_EQ(s.mstMatrix(mst::ff68, 5), before);
}
