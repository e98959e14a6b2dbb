#include <gtest/gtest.h>

#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"

using namespace zelkor;
using namespace zelkor::drift;

namespace {

struct DriftQuantitiesTest : ::testing::Test, test::DriftFixture {
    double y(long i) { return s.yData(i).number(); }
};

}  // namespace

TEST_F(DriftQuantitiesTest, RatioRowsBecomeFactorsOfTheirOwnReferenceMaterial) {
    standard(3, "ONE", 100, 0.1, 1, 0.01, 0.05);
    row(1, "STD", "ONE", 0.1, 1.1, 0.01, 0.05);
    set(mst::mr68Err, 1, 2.0);
    row(2, "", "", 0.2, 2, 0.02, 0.06);              // a sample: no value
    row(3, "STD", "PRIM", 0.05366 * 1.01, 0, 0, 0);  // FF 1.01
    row(4, "STD", "PRIM", 0.05366, 0, 0, 0);
    set(mst::remark, 4, "rejected");
    row(5, "STD", "NOTINTABLE", 0.07, 0, 0, 0);  // keeps its measured ratio
    row(6, "St_2", "SEC", 0.17965 * 0.99, 0, 0, 0);
    s.nStdTypes = 2;

    const QuantityLook look = A_1_What_to_plot(s, fake);
    EXPECT_DOUBLE_EQ(y(1), 1.0);
    EXPECT_DOUBLE_EQ(s.yErr(1).number(), 0.02);
    EXPECT_TRUE(s.yData(2).isBlank());
    EXPECT_DOUBLE_EQ(y(3), 1.01);
    EXPECT_TRUE(s.yData(4).isBlank());
    EXPECT_DOUBLE_EQ(y(5), 0.07);
    EXPECT_TRUE(s.yData(6).isBlank());  // basis: the primary standard only
    EXPECT_NEAR(s.ySecData(6).number(), 0.99, 1e-12);
    EXPECT_TRUE(s.ySecData(3).isBlank());
    EXPECT_EQ(s.nDataOK, 3);
    EXPECT_NEAR(s.refErr68.number(), 0.2, 1e-12);  // the last converted row's standard
    EXPECT_EQ(look.axisTitle, ffTitle);
    EXPECT_EQ(look.quantityLabel, "206Pb/238U");
    EXPECT_EQ(look.frameColour, forms::RGB(192, 192, 192));

    // The first secondary joins the fits with basis 2; a click rejection keeps the value but
    // leaves the count.
    s.interBasedOn = 2;
    s.driftRejFlag(3) = 1;
    A_1_What_to_plot(s, fake);
    EXPECT_NEAR(y(6), 0.99, 1e-12);
    EXPECT_DOUBLE_EQ(y(3), 1.01);
    EXPECT_EQ(s.nDataOK, 3);
    EXPECT_TRUE(fake.messages.empty());
}

// A table file that names a standard twice gives its rows the nominal values of the first column
// only, the column the file names were recognised by: a factor is never divided twice.
TEST_F(DriftQuantitiesTest, AStandardNamedTwiceInTheTableIsDividedOnce) {
    standard(3, "PRIM", 1065.4, 0.17917, 1.8502, 0.05319, 0.07488);
    row(1, "STD", "PRIM", 0.05366 * 1.01, 0, 0, 0);
    A_1_What_to_plot(s, fake);
    EXPECT_DOUBLE_EQ(y(1), 1.01);
    EXPECT_DOUBLE_EQ(s.yErr(1).number(), 0.0101);
}

TEST_F(DriftQuantitiesTest, SliceFlagsOfTheOpenAnalysisExcludeNoStandard) {
    for (long i = 1; i <= 3; ++i) row(i, "STD", "PRIM", 0.05366, 0, 0, 0);
    s.rejFlag(2) = 1;  // an outlier slice of the analysis open in the time-selection window
    A_1_What_to_plot(s, fake);
    EXPECT_EQ(s.nDataOK, 3);
    s.driftRejFlag(2) = 1;
    startCorrection(s);
    A_1_What_to_plot(s, fake);
    EXPECT_EQ(s.nDataOK, 3);
}

TEST_F(DriftQuantitiesTest, MercuryRatioAverage) {
    s.nAnalytes = 8;
    s.idxHgRef = 8;
    s.massHgRef = 202;
    const double ratios[] = {4.0, 4.4, 9.9};
    for (long i = 1; i <= 3; ++i) {
        row(i, "STD", "PRIM", 0.05366, 0, 0, 0);
        set(col(mst::Block::blank, 8), i, 100 * ratios[i - 1]);
        set(col(mst::Block::blank, 7), i, 100.0);
        set(col(mst::Block::blankSD, 8), i, 3.0);
        set(col(mst::Block::blankSD, 7), i, 4.0);
    }
    s.driftRejFlag(3) = 1;
    s.plotWhat = 12;
    QuantityLook look = A_1_What_to_plot(s, fake);
    EXPECT_DOUBLE_EQ(y(2), 4.4);
    EXPECT_DOUBLE_EQ(s.yErr(2).number(), 0.05);
    EXPECT_EQ(look.hgOption, 12);
    EXPECT_EQ(look.hgCaption, "Hg / 204 in blank  --  Average: 4.2 ± 0.2");
    EXPECT_EQ(look.quantityLabel, "202Hg / 204 ratio in blank");

    s.driftRejFlag(2) = 1;  // one row left: no average
    look = A_1_What_to_plot(s, fake);
    EXPECT_EQ(look.hgOption, 0);

    // A blank of 0 cps ends the fill with the message; the rows before it stay filled.
    set(col(mst::Block::blank, 7), 2, 0.0);
    look = A_1_What_to_plot(s, fake);
    EXPECT_EQ(fake.lastMessage(), "Error occurred while calculating what to plot.");
    EXPECT_DOUBLE_EQ(y(1), 4.0);
    EXPECT_TRUE(s.yData(2).isBlank());
    EXPECT_EQ(look.axisTitle, "[cps] / [cps]");
}
