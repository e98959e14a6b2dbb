#include <gtest/gtest.h>

#include <cmath>

#include "reduction/ReductionSteps.h"
#include "support/ExampleAnalysis.h"

namespace zelkor::test {

namespace {

constexpr double l238 = 1.55125e-10, l235 = 9.8485e-10, l232 = 4.9475e-11;

double decayAgeMa(double ratio, double lambda) {
    return std::log(1 + ratio) / lambda / 1e6;
}

// The 207Pb/206Pb age (Ma) of radiogenic lead: the root of
// (exp(l235 t) - 1) / (137.88 (exp(l238 t) - 1)) = ratio, found by bisection.
double leadLeadAgeMa(double ratio) {
    auto model = [](double t) {
        return (std::exp(l235 * t) - 1) / (137.88 * (std::exp(l238 * t) - 1));
    };
    double lo = 1e5, hi = 4.55e9;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (model(mid) < ratio ? lo : hi) = mid;
    }
    return lo / 1e6;
}

struct Means {
    double hg, pb204, pb206, pb207, pb208, th232, u235, u238;
};

// Blank-corrected signal means straight from the raw data: blank mean subtracted, every signal
// slice counted.
Means signalMeans(const Store& s, int b0, int b1, int s0, int s1) {
    auto mean = [&](int col) {
        double blank = 0, signal = 0;
        for (int i = b0; i <= b1; ++i) blank += s.rawSignal(i, col);
        blank /= b1 - b0 + 1;
        for (int i = s0; i <= s1; ++i) signal += s.rawSignal(i, col) - blank;
        return signal / (s1 - s0 + 1);
    };
    return {mean(s.idxHgRef), mean(s.idxPb204), mean(s.idxPb206), mean(s.idxPb207),
            mean(s.idxPb208), mean(s.idxTh232), mean(s.idxU235),  mean(s.idxU238)};
}

}  // namespace

// The delivered example spot, reduced in the samples phase of a sequence whose drift correction
// left fractionation factors in its row: the first pass gives the ages before, the re-run the
// ages after the mercury and common-lead corrections.
TEST(ExampleAnalysis, BothPassesGiveTheAgesOfTheDecayEquations) {
    ReductionFixture f;
    ASSERT_NO_FATAL_FAILURE(openExampleInSamplesPhase(f.s, f.fake));
    Store& s = f.s;
    ASSERT_GT(s.nSlices, 150);
    ASSERT_GT(s.idxHgRef, 0);
    ASSERT_EQ(s.massHgRef, 202);

    // Ratios of the mean count rates, no slice rejected, so that the test can form them itself.
    for (int k : {1, 2, 3, 5}) s.setUserAver(k) = 1;
    s.setOL_method = 0;
    s.setOL_SD = 1000;
    s.setErr_times = 1;
    const double ff68 = 0.95, ff75 = 0.97, ff82 = 1.02, ff76 = 1.01;  // as the sequence left them

    const int b0 = 5, b1 = 60, s0 = 80, s1 = 195;
    f.select(b0, b1, s0, s1);
    s.beamStart = 0;
    s.corrStage = 1;
    ResultPanel& panel = f.panel();
    panel.txtSD.Text = "1000";
    reduction::reduce(s, f.view());
    ASSERT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
    ASSERT_EQ(s.corrStage, 2);

    const Means m = signalMeans(s, b0, b1, s0, s1);
    ASSERT_GT(m.hg, 0);

    // First pass: the uncorrected ratios over the factors.
    EXPECT_NEAR(s.age68Uncorr.number(), decayAgeMa(m.pb206 / m.u238 / ff68, l238), 1e-6);
    EXPECT_NEAR(s.age75Uncorr.number(), decayAgeMa(m.pb207 / m.u235 / ff75, l235), 1e-6);
    EXPECT_NEAR(s.age82Uncorr.number(), decayAgeMa(m.pb208 / m.th232 / ff82, l232), 1e-6);
    const double age76Uncorr = leadLeadAgeMa(m.pb207 / m.pb206 / ff76);
    EXPECT_GE(s.age76Uncorr.number(), age76Uncorr);  // the age search steps by 0.1 Ma
    EXPECT_LE(s.age76Uncorr.number(), age76Uncorr + 0.1 + 1e-9);

    // Re-run: 204 freed of 204Hg, then the common lead of that 204 taken off 206, 207 and 208.
    const double pb204 = m.pb204 - m.hg / 4.346;
    ASSERT_GT(pb204, 0);
    const double pb206 = m.pb206 - 18.7 * pb204;
    const double pb207 = m.pb207 - 15.628 * pb204;
    const double pb208 = m.pb208 - 38.63 * pb204;
    EXPECT_NEAR(s.age68, decayAgeMa(pb206 / m.u238 / ff68, l238), 1e-6);
    EXPECT_NEAR(s.age75, decayAgeMa(pb207 / m.u235 / ff75, l235), 1e-6);
    EXPECT_NEAR(s.age82, decayAgeMa(pb208 / m.th232 / ff82, l232), 1e-6);
    const double age76 = leadLeadAgeMa(pb207 / pb206 / ff76);
    EXPECT_GE(s.age76, age76);
    EXPECT_LE(s.age76, age76 + 0.1 + 1e-9);
    EXPECT_LT(s.age68, s.age68Uncorr.number());

    // The outputs the grid and the master row take: one decimal, uncertainties in Ma.
    EXPECT_EQ(s.age68Out, Value(std::round(s.age68Uncorr.number() * 10) / 10));
    EXPECT_EQ(s.age68CcOut, Value(std::round(s.age68 * 10) / 10));
    EXPECT_FALSE(s.age68CcErrOut.isBlank());
    EXPECT_EQ(panel.lblQUOXiso(7).Caption(), "204Pb");
    EXPECT_TRUE(panel.lblCoP7.Visible());
}

}  // namespace zelkor::test
