#include <gtest/gtest.h>

#include "core/Program.h"
#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"
#include "drift/frm_Regress.h"

using namespace zelkor;

namespace {

int circles(const forms::PictureBox& p) {
    int n = 0;
    for (const auto& op : p.ops()) n += op.kind == forms::DrawOp::Circle;
    return n;
}

}  // namespace

// The window opens on the quantity chosen before, draws one mark per standard on display, and a
// change of quantity redraws the plot with the new series.
TEST(DriftWindow, DrawsTheStandardsOfTheChosenQuantity) {
    test::DriftFixture f;
    Program prog(f.s, f.fake);
    f.driftingSequence(42);
    drift::startCorrection(f.s);
    prog.showDriftWindow();
    auto* w = prog.loadedForm<frm_Regress>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->optPlot[0].Value);
    EXPECT_EQ(circles(w->pictDrift), 18);

    w->optPlot[2].click();
    EXPECT_EQ(f.s.plotWhat, 2);
    EXPECT_EQ(circles(w->pictDrift), 18);
    EXPECT_FALSE(std::string(w->lblQuantity.Caption).empty());
}
