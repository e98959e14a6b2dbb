/*
 * Tests of the discordance and elongation indicators. discordancePct and elongationRatio return an
 * optional that is empty when an input is unusable. The colour functions map a value to a band.
 * showQualityIndicators writes the captions and colours onto the panel, and leaves a label
 * unchanged when its value cannot be formed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/Store.h"
#include "reduction/Discordance.h"

using namespace zelkor;
using namespace zelkor::reduction;

// Each boundary belongs to the band nearer zero: -10 and -5 to orange, 0 to pale orange, 5 to
// white, 10 to pale cyan and 15 to cyan.
TEST(Discordance, ColourBandsTakeTheFirstBandThatIncludesABoundary) {
    const struct {
        double d;
        long colour;
    } cases[] = {
        {-10.01, forms::lightRed},  {-10, forms::orange},      {-5, forms::orange},
        {-4.99, forms::paleOrange}, {0, forms::paleOrange},    {0.01, forms::vbWhite},
        {5, forms::vbWhite},        {5.01, forms::paleCyan},   {10, forms::paleCyan},
        {15, forms::vbCyan},        {15.01, forms::lightBlue}, {25, forms::lightBlue},
    };
    for (const auto& c : cases) EXPECT_EQ(discordanceColour(c.d), c.colour) << c.d;
}

TEST(Discordance, PercentOnlyFromPositiveAges) {
    // The values fit (1 - 300/310) * 100 = 3.2258 and (1 - 300/400) * 100 = 25.
    EXPECT_NEAR(*discordancePct(300, 310), 3.2258, 1e-4);
    EXPECT_DOUBLE_EQ(*discordancePct(300, 400), 25.0);
    EXPECT_FALSE(discordancePct(300, 0));  // a 207/206 age of 0 leaves the label as it was
    EXPECT_FALSE(discordancePct(0, 310));
}

TEST(Discordance, ElongationRatioIsRoundedBeforeItIsGraded) {
    auto s = std::make_unique<Store>();
    // The lambda sets each relative s.d. so that the ratio is rsd68 / rsd76.
    auto elongation = [&](double rsd68, double rsd76) {
        s->amorMean(1) = 0.05;
        s->amorSD(1) = 0.05 * rsd68;
        s->amorMean(5) = 0.06;
        s->amorSD(5) = 0.06 * rsd76;
        return elongationRatio(*s);
    };
    EXPECT_DOUBLE_EQ(*elongation(0.02, 0.0125), 1.6);
    EXPECT_EQ(elongationColour(1.6), forms::orange);
    // 0.0124 / 0.01 = 1.24 rounds to 1.2 and 0.0076 / 0.01 = 0.76 rounds to 0.8, both white.
    // Unrounded, they could grade differently against 0.7 (orange) and 1.6 (orange).
    EXPECT_DOUBLE_EQ(*elongation(0.0124, 0.01), 1.2);
    EXPECT_EQ(elongationColour(1.2), forms::vbWhite);
    EXPECT_DOUBLE_EQ(*elongation(0.0076, 0.01), 0.8);
    EXPECT_EQ(elongationColour(0.8), forms::vbWhite);
    EXPECT_EQ(elongationColour(0.7), forms::orange);
    // A zero 207/206 s.d. gives no ratio.
    EXPECT_FALSE(elongation(0.02, 0.0));
}

#include "support/ReductionFixture.h"

namespace zelkor::test {

TEST(Discordance, LabelsShowTheIndicatorsAndKeepWhatCannotBeFormed) {
    ReductionFixture f;
    f.analysis(40, 15, 10);
    ResultPanel& panel = f.panel();
    f.s.amorMean(1) = 0.05;
    f.s.amorSD(1) = 0.001;
    f.s.amorMean(5) = 0.06;
    f.s.amorSD(5) = 0.00075;
    f.s.age68 = 300;
    f.s.age75 = 310;
    f.s.age76 = 400;
    // The first label pairs age68 with age75 (3.2), the second pairs age68 with age76 (25). The
    // elongation is (0.001 / 0.05) / (0.00075 / 0.06) = 1.6.
    showQualityIndicators(f.s, f.s, f.s, f.view());
    EXPECT_EQ(panel.lblER.Caption(), "1.6");
    EXPECT_EQ(panel.lblER.BackColor(), forms::orange);
    EXPECT_EQ(panel.lblConcord1.Caption(), "3.2");
    EXPECT_EQ(panel.lblConcord1.BackColor(), forms::vbWhite);
    EXPECT_EQ(panel.lblConcord2.Caption(), "25");
    EXPECT_EQ(panel.lblConcord2.BackColor(), forms::lightBlue);

    // No 235U, a 207/206 age of 0 and no elongation: nothing new, no NaN.
    f.s.idxU235 = 0;
    f.s.age75 = 200;
    f.s.age76 = 0;
    f.s.amorSD(5) = 0;
    showQualityIndicators(f.s, f.s, f.s, f.view());
    EXPECT_EQ(panel.lblER.Caption(), "");
    EXPECT_EQ(panel.lblER.BackColor(), forms::vbWhite);
    EXPECT_EQ(panel.lblConcord1.Caption(), "3.2");
    EXPECT_EQ(panel.lblConcord2.Caption(), "25");

    f.s.idxU235 = 2;
    // An age68 of 0 likewise leaves the first discordance label unchanged.
    f.s.age68 = 0;
    showQualityIndicators(f.s, f.s, f.s, f.view());
    EXPECT_EQ(panel.lblConcord1.Caption(), "3.2");
}

}  // namespace zelkor::test
