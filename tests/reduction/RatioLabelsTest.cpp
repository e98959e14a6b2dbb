/*
 * Checks the texts and indicators of the ratio results: ratioCaption's rounding, the end-to-start
 * ratio and Mean/Tzero texts of computeDownHoleIndicators, and negativeInterceptAdopted. On a
 * fixture's panel it also checks the captions writeRatioLabels sets for each slot's adopted method
 * and the negative-intercept mark from showNegativeIntercept.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Store.h"
#include "reduction/RatioLabels.h"

using namespace zelkor;
using namespace zelkor::reduction;

TEST(RatioLabels, CaptionRoundsValueToTheSlotAndUncertaintyToOneDecimal) {
    EXPECT_EQ(ratioCaption(0.1005, 4, 0.4567), "0.1005  \u00B1 0.5");
    EXPECT_EQ(ratioCaption(0.12, 4, 2.0), "0.12  \u00B1 2");  // no trailing zeros
    // A text error such as "n. c." prints without its space, and an empty Value prints as 0.
    EXPECT_EQ(ratioCaption(0.12, 4, Value("n. c.")), "0.12  \u00B1 n.c.");
    EXPECT_EQ(ratioCaption(0.12, 4, Value()), "0.12  \u00B1 0");
}

namespace {

std::unique_ptr<Store> signal(int first, int last) {
    auto s = std::make_unique<Store>();
    s->edition = 1;
    s->sigStart = first;
    s->sigEnd = last;
    s->nSigSlices = last - first + 1;
    // Slot 1's ratio equals the slice index, so the end sums are simple series.
    for (int i = first; i <= last; ++i) s->sliceRatio(i, 1) = i;
    return s;
}

}  // namespace

TEST(RatioLabels, EndStartRatioDividesTheSumsOfTheTwoEnds) {
    auto even = signal(21, 30);  // ends 21..25 and 26..30
    computeDownHoleIndicators(*even, *even, *even);
    // 115 for slices 21 to 25 and 140 for 26 to 30 give 1.2174, shown to two decimals as 1.22.
    EXPECT_DOUBLE_EQ(even->endStartRatio, 1.22);

    auto odd = signal(21, 31);  // ends 21..26 and 26..31 share the middle slice
    computeDownHoleIndicators(*odd, *odd, *odd);
    // 141 and 171 give 1.2128, which becomes 1.21.
    EXPECT_DOUBLE_EQ(odd->endStartRatio, 1.21);

    auto rejected = signal(21, 30);
    rejected->rejFlag(30) = 1;  // one slice fewer in the end sum
    computeDownHoleIndicators(*rejected, *rejected, *rejected);
    // 110 over 115 ≈ 0.9565, which becomes 0.96.
    EXPECT_DOUBLE_EQ(rejected->endStartRatio, 0.96);

    auto zero = signal(21, 30);
    for (int i = 21; i <= 25; ++i) zero->rejFlag(i) = 1;
    // With every start slice rejected, the start sum is 0 and the call throws RunTimeError.
    EXPECT_THROW(computeDownHoleIndicators(*zero, *zero, *zero), RunTimeError);
}

TEST(RatioLabels, MeanOverTzeroKeepsItsTextWhenAnInterceptIsZero) {
    auto s = signal(21, 30);
    s->meanRej(1) = 0.1;
    s->tzeroVal(1) = 0.08;
    s->meanRej(2) = 0.5;
    s->tzeroVal(2) = 0;
    s->tableMeanText(2) = "1.07";
    computeDownHoleIndicators(*s, *s, *s);
    // 0.1 / 0.08 = 1.25; slot 2's zero intercept leaves its preset text.
    EXPECT_EQ(s->tableMeanText(1), "1.25");
    EXPECT_EQ(s->tableMeanText(2), "1.07");
}

TEST(RatioLabels, NegativeInterceptWarnsOnlyForAdoptedAgeRatios) {
    auto s = std::make_unique<Store>();
    for (int k = 1; k <= 5; ++k) s->setUserAver(k) = 4;
    s->tzeroVal(4) = -0.1;
    // A negative slot 4 does not count; a negative slot 2 adopted with method 4 does, and stops
    // counting once slot 2 uses method 2.
    EXPECT_FALSE(negativeInterceptAdopted(*s, *s));
    s->tzeroVal(2) = -0.1;
    EXPECT_TRUE(negativeInterceptAdopted(*s, *s));
    s->setUserAver(2) = 2;
    EXPECT_FALSE(negativeInterceptAdopted(*s, *s));
}

#include "support/ReductionFixture.h"

namespace zelkor::test {

namespace {

// What the results step writes of the ratios: the captions, the down-hole indicators and the mark
// of a negative intercept.
void writeRatioFigures(Store& s, ResultView& v) {
    writeRatioLabels(s, s, s, v);
    computeDownHoleIndicators(s, s, s);
    showNegativeIntercept(s, s, v);
}

}  // namespace

TEST(RatioLabels, TableShowsEachMethodAndKeepsRowsOfMissingIsotopes) {
    ReductionFixture f;
    f.analysis(40, 15, 10);
    f.select(2, 12, 21, 30);
    ResultPanel& panel = f.panel();
    f.s.idxTh232 = 0;  // rows 3 and 4 keep their captions
    for (int k = 1; k <= 5; ++k) {
        f.s.setDec(k) = 4;
        f.s.setUserAver(k) = 2;
        f.s.meanRej(k) = 0.1005;
        f.s.rseRej(k) = 0.4567;
        f.s.romaVal(k) = 0.2;
        f.s.romaRSE(k) = 1;
        f.s.medorVal(k) = 0.3;
        f.s.medorRSE(k) = 2;
        f.s.tzeroVal(k) = 0.4;
        f.s.tzeroRSE(k) = 3;
        f.s.tzeroCIpct(k) = 6.25;
        f.s.tzeroT(k) = 2.5;
        panel.lblMean(k).Caption = "old";
    }
    for (int i = 21; i <= 30; ++i) f.s.sliceRatio(i, 1) = 1;
    // Slot 1 switches to method 1 and shows RoMa 0.2 ± 1. Slots 2 and 5 keep method 2 and show the
    // rejected mean 0.1005 ± 0.4567, rounded to 0.5.
    f.s.setUserAver(1) = 1;
    // lblTz then shows the CI half-width over t: 6.25 / 2.5 = 2.5.
    f.s.setTzerEr = 1;
    writeRatioFigures(f.s, f.view());

    EXPECT_EQ(panel.lblMean(1).Caption(), "0.2  \u00B1 1");
    EXPECT_EQ(panel.lblMean(2).Caption(), "0.1005  \u00B1 0.5");
    EXPECT_EQ(panel.lblMean(3).Caption(), "old");
    EXPECT_EQ(panel.lblMean(4).Caption(), "old");
    EXPECT_EQ(panel.lblMean(5).Caption(), "0.1005  \u00B1 0.5");
    EXPECT_EQ(panel.lblMedi(5).Caption(), "0.3  \u00B1 2");
    // The confidence band's half-width over its t, as the grid and the row state it.
    EXPECT_EQ(panel.lblTz(5).Caption(), "0.4  \u00B1 2.5");
    // 0.1005 / 0.4 = 0.25125, shown as 0.25; endStartRatio is 1 because every slice ratio of slot
    // 1 is 1.
    EXPECT_EQ(f.s.tableMeanText(5), "0.25");
    EXPECT_DOUBLE_EQ(f.s.endStartRatio, 1);
    EXPECT_FALSE(panel.lblNegativeTz.Visible());

    // A negative intercept adopted with method 4 makes the mark visible on the next pass.
    f.s.tzeroVal(2) = -0.1;
    f.s.setUserAver(2) = 4;
    writeRatioFigures(f.s, f.view());
    EXPECT_TRUE(panel.lblNegativeTz.Visible());
}

}  // namespace zelkor::test
