// A row's common-lead corrected figures follow what its note says was done: samples measured with
// counting noise on 202Hg and 204Pb, some without common lead, so that their 204 signal comes out
// below zero once the mercury is taken off, processed after "204Pb based correction" was ticked.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/MasterColumns.h"
#include "runtime/NumberRules.h"
#include "runtime/VbText.h"
#include "sequence/SequenceFixture.h"

namespace zelkor {
namespace {

// Normal deviates from the engine's own bits (Box-Muller), the same on every standard library.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : m_bits(seed) {}
    double normal() {
        const double u1 = (m_bits() + 1.0) / 4294967297.0, u2 = m_bits() / 4294967296.0;
        return std::sqrt(-2 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }
    // Counting noise of a count rate measured over `dwell` seconds.
    double counted(double rate, double dwell) {
        return rate + std::sqrt(std::max(rate, 0.0) / dwell) * normal();
    }

private:
    std::mt19937 m_bits;
};

struct NoisySequence : test::SequenceFixture {
    static constexpr int samples = 40;

    // Sample n: 500 Ma zircon; every other one holds common lead making 2 % of its 206Pb, the
    // others none, their 204 signal being 204Hg alone. 202Hg and 204Pb are counted for 10 ms a
    // slice, the others long enough for a few per mille. One slice of the signal catches a grain
    // of common lead, which the outlier test rejects.
    std::string noisyFile(int n, Noise& noise) const {
        const double u238 = 200000, r68 = 0.0806, r76 = 0.0572, hg204 = 40;
        const double rad206 = u238 * r68;
        const double common = n % 2 == 0 ? 0.02 : 0.0;
        const double pb204 = rad206 / (1 - common) * common / strictNumber(s.Pb6_4);
        const double signal[] = {u238,
                                 u238 / strictNumber(s.UU8_5),
                                 40000,
                                 2000 + pb204 * strictNumber(s.Pb8_4),
                                 rad206 * r76 + pb204 * strictNumber(s.Pb7_4),
                                 rad206 + pb204 * strictNumber(s.Pb6_4),
                                 pb204 + hg204,
                                 hg204 * strictNumber(s.Hg2_4)};
        const double blank[] = {10, 10, 10, 10, 10, 10, 20, 20 * strictNumber(s.Hg2_4)};
        const char* heads[] = {"U238",  "U235",  "Th232", "Pb208",
                               "Pb207", "Pb206", "Pb204", "Hg202"};
        const int grain = 17 + n % 15;
        std::string f = "generated\r\nTime";
        for (const char* h : heads) f += std::string(",") + h;
        f += "\r\n";
        for (int i = 1; i <= 40; ++i) {
            f += std::to_string(0.25 * i);
            for (int j = 0; j < 8; ++j) {
                double rate = blank[j] + (i > 10 ? signal[j] : 0);
                if (i == grain && j >= 3 && j <= 6) {
                    const double ratio[] = {strictNumber(s.Pb8_4), strictNumber(s.Pb7_4),
                                            strictNumber(s.Pb6_4), 1};
                    rate += 15 * ratio[j - 3];
                }
                f += "," + std::to_string(noise.counted(rate, j >= 6 ? 0.01 : 20));
            }
            f += "\r\n";
        }
        return f;
    }

    // A sequence of one primary standard and the samples, its correction saved: every row holds
    // factors of 1 with an error of 0.5 %.
    void writeCorrectedSequence() {
        loadSettings();
        s.setHg_corr = 1;
        s.setComm_Pb = 1;
        s.commPbOn = 0;
        std::vector<std::string> types(samples + 1, "");
        types[0] = "STD";
        writeSequence(types);
        s.nAnalytes = 8;
        const char* names[] = {"",      "U238",  "U235",  "Th232", "Pb208",
                               "Pb207", "Pb206", "Pb204", "Hg202"};
        for (int k = 1; k <= 8; ++k) s.analyteName(k) = names[k];
        for (int c = 0; c <= mst::recordEnd(s); ++c) s.mstMatrix(c, 0) = mst::columnTitle(s, c);
        for (int r = 1; r <= s.nFiles; ++r)
            for (int c = mst::ff68; c <= mst::ff76Err; c += 2) {
                s.mstMatrix(c, r) = "1";
                s.mstMatrix(c + 1, r) = "0.5";
            }
        s.mstMatrix(mst::procDate, 1) = "1 Jan. 2026";
        s.nStdDone = 1;
        s.mstPhase = 3;
        s.fileListMode = 1;
        ASSERT_TRUE(files::Save_Master(s, fake, masterPath)) << fake.lastMessage();
        Noise noise(57);
        for (int r = 1; r <= s.nFiles; ++r) dir.write(fileNameOf(r), noisyFile(r, noise));
    }

    // The sequence opened at its first sample, selected and reduced; "204Pb based correction"
    // ticked there when `tick` (the sample holds common lead, so the box is offered), and then
    // "Process all samples".
    void processSamples(bool tick) {
        writeCorrectedSequence();
        openMaster();
        ASSERT_EQ(s.mstPhase, 3) << fake.lastMessage();
        ASSERT_EQ(s.curRow, 2);
        selectAndReduce(2, 9, 13, 38);
        ASSERT_TRUE(up().chkCommLead.Enabled);
        if (tick) {
            up().chkCommLead.click();
            up().chkCommLead.mouseUp(forms::vbLeftButton, 0, 0, 0);
            ASSERT_EQ(s.commPbOn, 1);
        }
        fake.answers.push_back(platform::Answer::Yes);
        up().cmdProcSamp.click();
        ASSERT_EQ(s.nFilesDone, s.nFiles) << fake.lastMessage();
    }
};

constexpr const char* refusedNote = "no / negative Hg corrected 204Pb cps";

TEST(CommonLeadNote, CorrectedCellsFollowTheNoteAfterTheBoxWasTickedOnTheFileBefore) {
    NoisySequence q;
    q.processSamples(true);
    int corrected = 0, refused = 0;
    for (int r = 2; r <= q.s.nFiles; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const auto cell = [&](int c) { return q.cell(c, r); };
        if (cell(mst::pbCorrNote) == "yes / by 204Pb cps") {
            ++corrected;
            EXPECT_GT(vb::Val(cell(mst::f206Comm)), 0);
            EXPECT_NE(cell(mst::ccr68), cell(mst::fcr68));
            continue;
        }
        ASSERT_EQ(cell(mst::pbCorrNote), refusedNote);
        ++refused;
        // Nothing was taken off: no common fractions, and the corrected ratios and ages are the
        // ratios and ages before the correction.
        for (int c : {mst::f206Comm, mst::f207Comm, mst::f208Comm}) EXPECT_EQ(cell(c), "n.c.");
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(cell(mst::ccr68 + 2 * k), cell(mst::fcr68 + 2 * k)) << k;
            EXPECT_EQ(cell(mst::ageCcr68 + 2 * k), cell(mst::ageFcr68 + 2 * k)) << k;
        }
    }
    // Both kinds of sample are there.
    EXPECT_GE(corrected, NoisySequence::samples / 2 - 2);
    EXPECT_GE(refused, 5);
}

// A row whose correction was refused holds what the same analysis gives with the box unticked:
// its ratios over 204Pb too, which a lead correction resting on a 204 signal below 0 had
// shifted in their last digits.
TEST(CommonLeadNote, ARefusedCorrectionLeavesNoTraceOfTheBox) {
    NoisySequence ticked, unticked;
    ticked.processSamples(true);
    unticked.processSamples(false);
    int compared = 0;
    for (int r = 2; r <= ticked.s.nFiles; ++r) {
        if (ticked.cell(mst::pbCorrNote, r) != refusedNote) continue;
        SCOPED_TRACE("row " + std::to_string(r));
        ++compared;
        for (int c = mst::remark; c <= mst::recordEnd(ticked.s); ++c)
            if (c != mst::procDate) EXPECT_EQ(ticked.cell(c, r), unticked.cell(c, r)) << c;
    }
    EXPECT_GE(compared, 5);
}

}  // namespace
}  // namespace zelkor
