// A sequence measured on an instrument that drifts, from its raw files to corrected ages: the
// standards are reduced and saved through the window, the drift is fitted and applied, the samples
// are processed with the stored factors, and the master file and the log read back.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drift/AcceptInterpolation.h"
#include "drift/ApplyCorrection.h"
#include "drift/DriftQuantities.h"
#include "drift/DriftSave.h"
#include "files/StandardsFile.h"
#include "reduction/ReductionMath.h"
#include "runtime/VbText.h"
#include "sequence/SequenceFixture.h"

namespace zelkor {
namespace {

using reduction::num;

struct DriftFromRawFiles : test::SequenceFixture, ::testing::Test {
    // The instrument's drift along the sequence: measured 206Pb/238U and 207Pb/206Pb are the true
    // ratios times these factors at row i; 207Pb/235U follows from the two.
    static double drift68(int i) { return 1.03 - 0.002 * i; }
    static double drift76(int i) { return 0.995 + 0.0004 * i; }

    // True ratios 206/238, 208/232, 207/206 of a concordant mineral of `ageMa`.
    struct Truth {
        double r68, r82, r76;
    };
    Truth concordant(double ageMa) const {
        const double t = ageMa * 1e6;
        const double r68 = std::expm1(num(s.lambda238) * t), r75 = std::expm1(num(s.lambda235) * t);
        return {r68, std::expm1(num(s.lambda232) * t), r75 / (r68 * num(s.UU8_5))};
    }

    // A raw file of row i (".csv", 40 slices, blank up to slice 10) whose count rates give the
    // drifted ratios of `truth`, with a small ripple of a few per mille for the statistics.
    std::string rawFile(int i, const Truth& truth) const {
        const double u238 = 200000, th232 = 80000;
        const double pb206 = u238 * truth.r68 * drift68(i);
        const double signal[] = {u238,
                                 u238 / num(s.UU8_5),
                                 th232,
                                 th232 * truth.r82,
                                 pb206 * truth.r76 * drift76(i),
                                 pb206,
                                 0};
        const char* heads[] = {"U238", "U235", "Th232", "Pb208", "Pb207", "Pb206", "Pb204"};
        std::string f = "generated\r\nTime";
        for (const char* h : heads) f += std::string(",") + h;
        f += "\r\n";
        for (int n = 1; n <= 40; ++n) {
            f += std::to_string(0.25 * n);
            for (int j = 0; j < 7; ++j) {
                const double ripple = 1 + 0.003 * std::sin(2.3 * n + 1.1 * j + i);
                f += "," + std::to_string(10 + (n > 10 ? signal[j] * ripple : 0));
            }
            f += "\r\n";
        }
        return f;
    }
};

TEST_F(DriftFromRawFiles, SamplesComeBackToTheirTrueRatiosAndAges) {
    loadSettings();
    s.defaultsDir = std::string(ZELKOR_SOURCE_DIR) + "/data/defaults";
    ASSERT_TRUE(Load_Standards(s, fake)) << fake.lastMessage();  // the delivered table
    s.mstPrimaryStd = "91500";
    // Five blocks of a primary standard and two samples, closed by a standard.
    std::vector<std::string> types;
    for (int b = 0; b < 5; ++b) types.insert(types.end(), {"STD", "", ""});
    types.push_back("STD");
    writeSequence(types);
    const Truth standard{0.17917, std::nan(""), 0.07488};  // 91500 in the delivered table
    const Truth sample = concordant(500);
    for (int r = 1; r <= s.nFiles; ++r) {
        const bool isStd = types[static_cast<std::size_t>(r - 1)] == "STD";
        Truth t = isStd ? standard : sample;
        if (std::isnan(t.r82)) t.r82 = sample.r82;
        dir.write(fileNameOf(r), rawFile(r, t));
    }

    // The standards, one after the other with the selection carried on.
    openMaster();
    ASSERT_EQ(s.curRow, 1);
    selectAndReduce();
    for (int n = 0; n < 6 && s.mstPhase == 1; ++n) up().cmdTarolEs(1).click();
    ASSERT_EQ(s.mstPhase, 2) << fake.lastMessage();
    EXPECT_EQ(s.nStdDone, 6);

    // The drift of each ratio fitted by a line through the six standards, and applied.
    drift::startCorrection(s);
    for (int k : {0, 1, 3}) {
        s.plotWhat = k;
        drift::A_1_What_to_plot(s, fake);
        EXPECT_EQ(s.nDataOK, 6) << k;
        ASSERT_EQ(drift::A_4_Accept(s, fake, drift::Method::linear, 6).outcome,
                  drift::AcceptOutcome::accepted)
            << k << ": " << fake.lastMessage();
    }
    ASSERT_EQ(drift::A_5_CALCULATE(s, fake), drift::CalculateOutcome::done) << fake.lastMessage();
    fake.messages.clear();
    ASSERT_EQ(drift::saveCorrection(s, fake, "Interpolation based on Primary standard"),
              drift::SaveOutcome::saved)
        << fake.lastMessage();
    EXPECT_EQ(s.mstPhase, 3);

    // The samples, processed in one run with the factors stored in their rows.
    up().cmdOpenNext.click();
    ASSERT_EQ(s.mstMatrix(mst::rowType, s.curRow).toText(), "");
    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcSamp.click();

    Store back;
    ASSERT_TRUE(Load_Master(back, fake, masterPath));
    EXPECT_EQ(back.mstPhase, 3);
    EXPECT_EQ(back.nFilesDone, s.nFiles);
    const auto log = vb::splitLines(vb::fileTextToUtf8(test::fileBytes(dir.file("seq.log"))));
    EXPECT_EQ(log.size(), 56u);

    const double trueAge = 500;
    int samples = 0;
    for (int r = 1; r <= s.nFiles; ++r) {
        if (types[static_cast<std::size_t>(r - 1)] == "STD") continue;
        ++samples;
        SCOPED_TRACE(r);
        // Measured 206/238 is off by the drift at its row ...
        const double measured = back.mstMatrix(mst::mr68, r).toDouble();
        EXPECT_NEAR(measured / sample.r68, drift68(r), 0.005);
        // ... the corrected one is the true ratio within its uncertainty (per cent) and 0.3 %.
        const double corrected = back.mstMatrix(mst::fcr68, r).toDouble();
        const double err = back.mstMatrix(mst::fcr68Err, r).toDouble();
        EXPECT_GT(err, 0);
        EXPECT_LT(std::fabs(corrected / sample.r68 - 1) * 100, std::max(err, 0.3));
        const double corrected76 = back.mstMatrix(mst::fcr76, r).toDouble();
        EXPECT_NEAR(corrected76 / sample.r76, 1, 0.005);
        // The ages come back to 500 Ma within their uncertainties.
        const double age68 = back.mstMatrix(mst::ageFcr68, r).toDouble();
        const double ageErr = back.mstMatrix(mst::ageFcr68Err, r).toDouble();
        EXPECT_LT(std::fabs(age68 - trueAge), std::max(ageErr, 1.5)) << age68 << " ± " << ageErr;
    }
    EXPECT_EQ(samples, 10);
}

}  // namespace
}  // namespace zelkor
