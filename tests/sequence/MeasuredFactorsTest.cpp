// A corrected master whose factors the previous version fitted to standards reduced with the
// "204Pb based correction" as they were measured: it is named when it opens, and no sample is
// saved on its factors before the user says Yes, which holds until a master file is opened again.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SequenceFixture.h"
#include "drift/AcceptInterpolation.h"
#include "drift/ApplyCorrection.h"
#include "drift/DriftQuantities.h"
#include "drift/DriftSave.h"
#include "runtime/VbText.h"

namespace zelkor {
namespace {

using platform::Answer;
using platform::Buttons;

struct MeasuredFactors : test::SequenceFixture, ::testing::Test {
    // Raw file of row n with mercury: common lead of the settings' composition making about 1 %
    // of its 206Pb, and 204Hg under the 204 signal, measured through 202Hg.
    std::string leadedFile(int n) const {
        const double pb204 = 3, hg204 = 30;
        const auto ratio = [](const Value& v) { return vb::Val(v.toText()); };
        const double signal[] = {100000,
                                 725,
                                 30000,
                                 1500 + pb204 * ratio(s.Pb8_4),
                                 250 + pb204 * ratio(s.Pb7_4),
                                 5000 + 250.0 * n + pb204 * ratio(s.Pb6_4),
                                 pb204 + hg204,
                                 hg204 * ratio(s.Hg2_4)};
        std::string f = "generated\r\nTime,U238,U235,Th232,Pb208,Pb207,Pb206,Pb204,Hg202\r\n";
        for (int i = 1; i <= 40; ++i) {
            f += std::to_string(0.25 * i);
            for (int j = 0; j < 8; ++j)
                f += "," + std::to_string(
                               10 + (i > 10 ? signal[j] * (1 + 0.01 * std::sin(i + j + n)) : 0));
            f += "\r\n";
        }
        return f;
    }

    // Standards on rows 1, 3 and 5, saved with the common-lead correction on, and the drift
    // correction through them (a line through 206/238, 207/235 and 207/206) saved: the master
    // file as the present version leaves it, the samples still to do.
    void SetUp() override {
        loadSettings();
        s.mstPrimaryStd = "91500";
        s.setHg_corr = 1;
        s.setComm_Pb = 1;
        s.commPbOn = 1;
        writeSequence({"STD", "", "STD", "", "STD"});
        s.nAnalytes = 8;
        const char* names[] = {"U238",  "U235",  "Th232", "Pb208",
                               "Pb207", "Pb206", "Pb204", "Hg202"};
        for (int k = 1; k <= 8; ++k) s.analyteName(k) = names[k - 1];
        for (int c = 0; c <= mst::recordEnd(s); ++c) s.mstMatrix(c, 0) = mst::columnTitle(s, c);
        ASSERT_TRUE(files::Save_Master(s, fake, masterPath)) << fake.lastMessage();
        for (int r = 1; r <= 5; ++r) dir.write(fileNameOf(r), leadedFile(r));
        openMaster();
        selectAndReduce();
        for (int n = 0; n < 3 && s.mstPhase == 1; ++n) up().cmdTarolEs(1).click();
        ASSERT_EQ(s.mstPhase, 2) << fake.lastMessage();
        drift::startCorrection(s);
        for (int k : {0, 1, 3}) {
            s.plotWhat = k;
            drift::A_1_What_to_plot(s, fake);
            ASSERT_EQ(drift::acceptInterpolation(s, fake, drift::Method::linear, 6).outcome,
                      drift::AcceptOutcome::accepted)
                << k << ": " << fake.lastMessage();
        }
        ASSERT_EQ(drift::A_5_CALCULATE(s, fake), drift::CalculateOutcome::done)
            << fake.lastMessage();
        ASSERT_EQ(drift::saveCorrection(s, fake, "Interpolation based on Primary standard"),
                  drift::SaveOutcome::saved)
            << fake.lastMessage();
        for (int r : {1, 3, 5}) {
            ASSERT_EQ(cell(mst::pbCorrNote, r), "yes / by 204Pb cps") << r;
            ASSERT_NE(vb::Val(cell(mst::f206Comm, r)), 0) << r;
            ASSERT_FALSE(s.mstMatrix(mst::ccr68, r).isBlank()) << r;
        }
    }

    // The master file as the previous version wrote it: no common-lead corrected figures on its
    // standard rows (its factors took them as measured; their values play no part here), and the
    // standards' "Pb corr." note as given.
    void writeOlder(const std::string& note, bool leadBelowDigits = false) {
        for (int r : {1, 3, 5}) {
            for (int c = mst::ccr68; c <= mst::discIIc; ++c) s.mstMatrix(c, r) = Value();
            s.mstMatrix(mst::pbCorrNote, r) = note;
            if (leadBelowDigits)
                for (int c : {mst::f206Comm, mst::f207Comm, mst::f208Comm}) s.mstMatrix(c, r) = 0;
        }
        s.fileListMode = 1;
        ASSERT_TRUE(files::Save_Master(s, fake, masterPath)) << fake.lastMessage();
    }

    // Opens the master file again; the messages of the opening.
    std::vector<platform::MessageBox> reopen() {
        fake.messages.clear();
        openMaster();
        return fake.messages;
    }

    // Selects and saves the sample on screen, the questions answered as given; the questions
    // asked about the factors.
    int saveSample(std::initializer_list<Answer> answers) {
        fake.answers.assign(answers.begin(), answers.end());
        fake.messages.clear();
        selectAndReduce();
        up().cmdTarolEs(1).click();
        int asked = 0;
        for (const auto& m : fake.messages)
            asked +=
                m.buttons == Buttons::YesNo && m.text.find("drift factors") != std::string::npos;
        return asked;
    }
};

TEST_F(MeasuredFactors, AreNamedAtOpeningAndTakeNoResultWithoutAYes) {
    writeOlder("yes / by 204Pb cps");
    const auto opening = reopen();
    ASSERT_EQ(opening.size(), 1u);
    const std::string& named = opening[0].text;
    for (const char* part :
         {"seq.mst", "row 1: Run11.csv", "row 3: Run13.csv", "row 5: Run15.csv",
          " of their 206Pb and ", " of their 207Pb.", "create a new master file", "a Yes holds"})
        EXPECT_NE(named.find(part), std::string::npos) << part << "\n" << named;
    EXPECT_EQ(named.find("Run12"), std::string::npos);
    ASSERT_EQ(s.mstPhase, 3);
    const int sample = s.curRow;
    ASSERT_TRUE(sample == 2 || sample == 4) << sample;

    // No: nothing is written, and the sample stays on screen.
    const std::string before = test::fileBytes(masterPath);
    EXPECT_EQ(saveSample({Answer::No}), 1);
    EXPECT_EQ(test::fileBytes(masterPath), before);
    EXPECT_TRUE(s.mstMatrix(mst::fcr68, sample).isBlank());
    EXPECT_EQ(s.curRow, sample);

    // Yes: saved, and the next sample is saved without a question.
    EXPECT_EQ(saveSample({Answer::Yes}), 1);
    EXPECT_FALSE(s.mstMatrix(mst::fcr68, sample).isBlank());
    ASSERT_NE(s.curRow, sample);
    const int next = s.curRow;
    EXPECT_EQ(saveSample({}), 0);
    EXPECT_FALSE(s.mstMatrix(mst::fcr68, next).isBlank());

    // The Yes belongs to that opening: opened again, the master names its results and asks anew.
    const auto again = reopen();
    const std::string written = test::fileBytes(masterPath);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].text.find("2 rows hold such results already"), std::string::npos)
        << again[0].text;
    EXPECT_EQ(saveSample({Answer::No}), 1);

    // A standard analysed again goes into a line of its own; a No leaves no such line.
    up().openRow(3);
    EXPECT_EQ(saveSample({Answer::No}), 1);
    EXPECT_EQ(s.nMultiProc, 0);
    EXPECT_EQ(test::fileBytes(masterPath), written);
}

// The warning gives what the standards' common lead moves in each corrected ratio of the
// samples: 206Pb/238U by the 206Pb share, 207Pb/235U by the 207Pb share, 207Pb/206Pb by the two
// together; a fit through standards of which only some carry it moves by their mean.
TEST_F(MeasuredFactors, EachRatioIsGivenWhatItMoves) {
    for (const bool allCarryIt : {true, false}) {
        SCOPED_TRACE(allCarryIt ? "every standard ticked" : "row 3 unticked");
        writeOlder("yes / by 204Pb cps");
        if (!allCarryIt) {
            s.mstMatrix(mst::pbCorrNote, 3) = "no";
            ASSERT_TRUE(files::Save_Master(s, fake, masterPath)) << fake.lastMessage();
        }
        double move68 = 0, move75 = 0, move76 = 0;
        for (int r : {1, 3, 5}) {
            if (!allCarryIt && r == 3) continue;
            const double f6 = vb::Val(cell(mst::f206Comm, r)), f7 = vb::Val(cell(mst::f207Comm, r));
            move68 -= f6 / 3;
            move75 -= f7 / 3;
            move76 += 100 * ((1 - f7 / 100) / (1 - f6 / 100) - 1) / 3;
        }
        ASSERT_LT(move76, -5);  // the 207Pb share is many times the 206Pb one
        const auto opening = reopen();
        ASSERT_EQ(opening.size(), 1u);
        const std::string& said = opening[0].text;
        for (const auto& [part, move] :
             {std::pair{"206Pb/238U ratios come out ", move68},
              std::pair{"their 207Pb/235U ", move75}, std::pair{"their 207Pb/206Pb ", move76}}) {
            const std::size_t at = said.find(part);
            ASSERT_NE(at, std::string::npos) << part << "\n" << said;
            const std::string figure = said.substr(at + std::string(part).size());
            EXPECT_NEAR(vb::Val(figure), std::fabs(move), 0.006) << part << "\n" << said;
            EXPECT_EQ(figure.find(" % lower"), figure.find(' ')) << part << "\n" << said;
        }
        EXPECT_EQ(said.find("off by"), std::string::npos) << said;
        EXPECT_EQ(said.find("2 of the 3 standards of the fit carry it") != std::string::npos,
                  !allCarryIt)
            << said;
    }
}

// The Yes was given for one master file: a copy saved under another name asks again before its
// first result on those factors, and the copy's own Yes then holds for it.
TEST_F(MeasuredFactors, AYesDoesNotTravelToACopy) {
    writeOlder("yes / by 204Pb cps");
    reopen();
    EXPECT_EQ(saveSample({Answer::Yes}), 1);
    const std::string copy = dir.file("copy.mst");
    fake.saveAnswers.push_back(copy);
    up().mnuFile1(2).click();
    ASSERT_EQ(s.mstPath, copy) << fake.lastMessage();
    const std::string original = test::fileBytes(masterPath);

    const int sample = s.curRow;
    EXPECT_EQ(saveSample({Answer::No}), 1);
    EXPECT_TRUE(s.mstMatrix(mst::fcr68, sample).isBlank());
    EXPECT_EQ(saveSample({Answer::Yes}), 1);
    EXPECT_FALSE(s.mstMatrix(mst::fcr68, sample).isBlank());
    EXPECT_EQ(saveSample({}), 0);
    EXPECT_EQ(test::fileBytes(masterPath), original);
}

// The standards' own figures say how the factors took them: fitted without their common lead
// (the present correction), or reduced as measured and fitted so; neither is named or asked.
TEST_F(MeasuredFactors, FittedAsTheStandardsWereReducedNeedNoWord) {
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "unticked standards" : "the present correction");
        if (older) writeOlder("no");
        EXPECT_TRUE(reopen().empty()) << fake.lastMessage();
        const int sample = s.curRow;
        EXPECT_EQ(saveSample({}), 0);
        EXPECT_FALSE(s.mstMatrix(mst::fcr68, sample).isBlank()) << fake.lastMessage();
    }
}

// Standards whose common lead reads 0 % of their 206Pb and of their 207Pb: it lies below the
// cells' digits, and so does what it moves in the factors; nothing is named or asked.
TEST_F(MeasuredFactors, CommonLeadBelowTheCellsDigitsIsNotNamed) {
    writeOlder("yes / by 204Pb cps", true);
    EXPECT_TRUE(reopen().empty()) << fake.lastMessage();
    const int sample = s.curRow;
    EXPECT_EQ(saveSample({}), 0);
    EXPECT_FALSE(s.mstMatrix(mst::fcr68, sample).isBlank()) << fake.lastMessage();
}

// "Process all samples" asks once, after its own question; a No saves nothing.
TEST_F(MeasuredFactors, ProcessAllSamplesAsksOnce) {
    writeOlder("yes / by 204Pb cps");
    reopen();
    const std::string before = test::fileBytes(masterPath);
    fake.answers.assign({Answer::Yes, Answer::No});
    fake.messages.clear();
    up().cmdProcSamp.click();
    ASSERT_EQ(fake.messages.size(), 2u) << fake.lastMessage();
    EXPECT_NE(fake.messages[1].text.find("drift factors"), std::string::npos);
    EXPECT_EQ(test::fileBytes(masterPath), before);

    fake.answers.assign({Answer::Yes, Answer::Yes});
    fake.messages.clear();
    up().cmdProcSamp.click();
    EXPECT_EQ(fake.messages.size(), 2u) << fake.lastMessage();
    for (int r : {2, 4}) EXPECT_FALSE(s.mstMatrix(mst::fcr68, r).isBlank()) << r;
}

}  // namespace
}  // namespace zelkor
