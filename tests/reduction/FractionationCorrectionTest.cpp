/*
 * Checks how adopted ratios for the current row are divided by fractionation factors read from
 * master-file cells, and how the percent uncertainties are combined in quadrature into corrected
 * ratios, sample-signal shares and error-bar tooltips. Each test builds a Store with rowStore(),
 * fills the factor cells for `row` and the adopted values, runs correctRatiosForFractionation, and
 * reads ratioCc, ratioCcErr and sigShare68/75 back. The last tests pass the Store to
 * showUncertaintyShares and read the bar widths, colours and tooltips of the fixture's result
 * panel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "reduction/FractionationCorrection.h"

using namespace zelkor;
using namespace zelkor::reduction;

namespace {

// Every master-matrix cell below is written at this row, and curRow points the correction at it.
constexpr int row = 7;

std::unique_ptr<Store> rowStore() {
    auto s = std::make_unique<Store>();
    s->curRow = row;
    // UU8_5 links the corrected 206/238 and 207/206 when 207/235 is derived; set75_Ratio 0 keeps
    // 207/235 measured by default.
    s->UU8_5 = 137.88;
    s->set75_Ratio = 0;
    return s;
}

}  // namespace

TEST(FractionationCorrection, RowWithoutFactorsLeavesZeroAndKeepsShares) {
    auto s = rowStore();
    for (int k : {1, 2, 3, 5}) {
        s->adoptedValue(k) = 0.05;
        s->adoptedErr(k) = 1.0;
        // The 9s are stale values that the correction must overwrite with 0 when the row has no
        // factor.
        s->ratioCc(k) = 9;
        s->ratioCcErr(k) = 9;
    }
    s->sigShare68 = 0.3;
    correctRatiosForFractionation(*s);

    for (int k : {1, 2, 3, 5}) {
        EXPECT_EQ(s->ratioCc(k), 0.0) << k;
        EXPECT_EQ(s->ratioCcErr(k), 0.0) << k;
    }
    EXPECT_EQ(s->sigShare68, 0.3);
}

// Worked numbers: 0.05 / 0.98 = 0.0510204, and sqrt(1² + 2² + 0.5²) = sqrt(5.25) = 2.2913 %. The
// share 0.2 equals 1² / (1² + 2²), so refErr68 is left out of it.
TEST(FractionationCorrection, DividesByFactorAndAddsUncertaintiesInQuadrature) {
    auto s = rowStore();
    s->mstMatrix(mst::ff68, row) = "0.98";  // cells read from a master file hold text
    s->mstMatrix(mst::ff68Err, row) = "2.0";
    s->adoptedValue(1) = 0.05;
    s->adoptedErr(1) = 1.0;
    s->refErr68 = 0.5;
    correctRatiosForFractionation(*s);

    EXPECT_NEAR(s->ratioCc(1), 0.0510204, 1e-7);
    EXPECT_NEAR(s->ratioCcErr(1), 2.2913, 1e-4);
    EXPECT_DOUBLE_EQ(s->sigShare68, 0.2);

    s->refErr68 = Value();  // the drift window not used since start-up
    correctRatiosForFractionation(*s);
    // Without refErr68 only sample and factor remain: sqrt(1² + 2²) = 2.236 %.
    EXPECT_NEAR(s->ratioCcErr(1), 100 * std::sqrt(0.0001 + 0.0004), 1e-12);
}

TEST(FractionationCorrection, EmptyAdoptedValueCorrectsNothing) {
    auto s = rowStore();
    s->mstMatrix(mst::ff76, row) = 1.01;
    s->mstMatrix(mst::ff76Err, row) = 1.0;
    s->adoptedValue(5) = std::string();  // cleared for a new data file
    s->adoptedErr(5) = std::string();
    correctRatiosForFractionation(*s);

    EXPECT_EQ(s->ratioCc(5), 0.0);
    EXPECT_EQ(s->ratioCcErr(5), 0.0);
}

TEST(FractionationCorrection, DerivedLead207Uranium235) {
    auto s = rowStore();
    s->set75_Ratio = 1;
    // Unit factors leave the values as adopted, so 0.05 × 0.055 × 137.88 = 0.37917 for the derived
    // 207/235.
    for (int c : {mst::ff68, mst::ff75, mst::ff76}) s->mstMatrix(c, row) = 1.0;
    s->mstMatrix(mst::ff68Err, row) = 2.4;
    s->mstMatrix(mst::ff76Err, row) = 3.2;
    s->adoptedValue(1) = 0.05;
    s->adoptedErr(1) = 1.8;  // with 2.4: 3 %
    s->adoptedValue(5) = 0.055;
    s->adoptedErr(5) = 2.4;  // with 3.2: 4 %
    s->adoptedValue(2) = 0.5;
    s->mstMatrix(mst::fcr68Err, row) = 3.0;
    s->mstMatrix(mst::fcr76Err, row) = 1.0;
    correctRatiosForFractionation(*s);

    EXPECT_NEAR(s->ratioCc(2), 0.37917, 1e-5);
    // sqrt(1.8² + 2.4²) = 3 % and sqrt(2.4² + 3.2²) = 4 % combine to sqrt(3² + 4²) = 5 %.
    EXPECT_NEAR(s->ratioCcErr(2), 5.0, 1e-12);
    EXPECT_DOUBLE_EQ(s->sigShare75, 0.9);

    // Without an uncertainty of the corrected 207/206 the measured 207/235's own stays.
    s->mstMatrix(mst::ff76Err, row) = Value();
    // With ff76Err empty, the corrected 207/206 gets error 0, and 207/235 falls back on its own 1
    // % and ff75Err 2 %: sqrt(1 + 4) = 2.236 %.
    s->mstMatrix(mst::ff75Err, row) = 2.0;
    s->adoptedErr(2) = 1.0;
    correctRatiosForFractionation(*s);
    EXPECT_EQ(s->ratioCcErr(5), 0.0);
    EXPECT_NEAR(s->ratioCcErr(2), 100 * std::sqrt(0.0001 + 0.0004), 1e-12);
}

#include "support/ReductionFixture.h"

namespace zelkor::test {

TEST(FractionationCorrection, BarsShowTheShareOfTheSampleSignal) {
    ReductionFixture f;
    ResultPanel& panel = f.panel();
    for (auto* full : {&panel.PictErrBar1black, &panel.PictErrBar2black, &panel.PictErrBar3black,
                       &panel.PictErrBar5black})
        full->Width = 2000;
    f.s.sigShare68 = 0.2;
    f.s.sigShare75 = 0.555;
    f.s.set75_Ratio = 1;
    showUncertaintyShares(f.s, f.s, f.view());

    // A share of 0.2 of the 2000-wide full bar gives 400; the tooltip splits 20 % and 80 %, and
    // sigShare75 0.555 rounds to 56 % and 44 %.
    EXPECT_FLOAT_EQ(panel.pictErrBar1.Width, 400);
    const std::string tip1 =
        "Composition of uncertainty.   From sample signal: 20%   Error of FF: 80%";
    EXPECT_EQ(panel.pictErrBar1.ToolTipText(), tip1);
    EXPECT_EQ(panel.PictErrBar1black.ToolTipText(), tip1);
    // Derived 207/235: grey on blue, the parts are the two corrected ratios.
    EXPECT_EQ(panel.pictErrBar2.BackColor(), 0x808080);
    EXPECT_EQ(panel.PictErrBar2black.BackColor(), 0xFF0000);
    EXPECT_EQ(panel.pictErrBar2.ToolTipText(),
              "Composition of uncertainty.   From corrected 206/238 ratio: 56%   From corrected "
              "207/206 ratio: 44%");
    // The third bar's share is left at its default, so the bar has no width.
    EXPECT_FLOAT_EQ(panel.pictErrBar3.Width, 0);

    f.s.set75_Ratio = 0;
    showUncertaintyShares(f.s, f.s, f.view());
    // With 207/235 measured, bar 2 goes back to the colours the other bars use.
    EXPECT_EQ(panel.pictErrBar2.BackColor(), 0xFF);
    EXPECT_EQ(panel.PictErrBar2black.BackColor(), 0);
}

}  // namespace zelkor::test

TEST(FractionationCorrection, AFactorErrorOfZeroIsAnError) {
    // Standards that do not scatter about their fit: the sample keeps its own and the nominal
    // errors rather than being given none.
    for (const Value& zero : {Value("0"), Value(0.0)}) {
        auto s = rowStore();
        s->mstMatrix(mst::ff68, row) = "0.98";
        s->mstMatrix(mst::ff68Err, row) = zero;
        s->adoptedValue(1) = 0.05;
        s->adoptedErr(1) = 1.0;
        s->refErr68 = 0.5;
        correctRatiosForFractionation(*s);
        // A zero factor error, as text or as number, is dropped: sqrt(1² + 0.5²) = 1.118 %.
        EXPECT_NEAR(s->ratioCcErr(1), 100 * std::sqrt(0.0001 + 0.000025), 1e-12);
    }
    auto s = rowStore();  // an empty cell is no factor error
    s->mstMatrix(mst::ff68, row) = "0.98";
    s->adoptedValue(1) = 0.05;
    s->adoptedErr(1) = 1.0;
    correctRatiosForFractionation(*s);
    // Without any factor error the corrected error stays 0, even with an adopted error of 1 %.
    EXPECT_EQ(s->ratioCcErr(1), 0.0);
}
