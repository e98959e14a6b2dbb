// A whole sequence worked through the window as a user does it: the master file opened, the
// standards saved one by one, the correction stored, the samples processed in one run, and the
// master file read back.

#include <gtest/gtest.h>

#include "SequenceFixture.h"
#include "reduction/ReductionMath.h"
#include "runtime/VbText.h"
#include "support/FileSizeLimit.h"

namespace zelkor {

using files::Load_Master;
namespace {

struct EndToEnd : test::SequenceFixture, ::testing::Test {
    void SetUp() override { loadSettings(); }
};

// The measured 206Pb/238U ratio of one raw file reduced on its own, outside any sequence.
double reducedAlone(const std::string& path) {
    test::SequenceFixture alone;
    alone.loadSettings();
    alone.s.dataFilePath = path;
    alone.up().Open_Manager();
    alone.selectAndReduce();
    EXPECT_TRUE(alone.fake.messages.empty()) << alone.fake.lastMessage();
    const int decimals = static_cast<int>(strictNumber(alone.s.setDec(1))) + 1;
    return vb::Round(strictNumber(alone.s.adoptedValue(1)), decimals);
}

TEST_F(EndToEnd, EveryRowOfASequenceIsProcessedAndStored) {
    writeSequence({"STD", "", "St_2", "", "STD", ""});
    openMaster();
    ASSERT_EQ(s.curRow, 1);
    selectAndReduce();

    // Standards: "Save and open next" three times, the selection carried from file to file.
    for (int expected : {3, 5, 1}) {
        up().cmdTarolEs(1).click();
        EXPECT_EQ(s.curRow, expected);
    }
    EXPECT_EQ(s.mstPhase, 2);
    EXPECT_TRUE(up().pictInterpolation.Visible());
    EXPECT_EQ(up().lblStdFiNum.Caption(), "2 (ALL DONE)");

    // The drift correction stores its factors in every row and starts the samples phase.
    for (int r = 1; r <= s.nFiles; ++r)
        for (int c = mst::ff68; c <= mst::ff76Err; ++c) s.mstMatrix(c, r) = 1.0;
    s.mstPhase = 3;
    up().cmdOpenNext.click();
    ASSERT_EQ(s.curRow, 2);
    fake.answers.push_back(platform::Answer::Yes);
    up().cmdProcSamp.click();
    ASSERT_EQ(fake.messages.size(), 1u) << fake.lastMessage();
    EXPECT_EQ(s.nFilesDone, 6);
    EXPECT_EQ(up().lblSamFiNum.Caption(), "4 (ALL DONE)");  // nFiles less the primary standards

    Store back;
    ASSERT_TRUE(Load_Master(back, fake, masterPath));
    EXPECT_EQ(back.nFilesDone, 6);
    EXPECT_EQ(back.nStdDone, 2);
    EXPECT_EQ(back.mstPhase, 3);
    for (int r = 1; r <= 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(back.mstMatrix(mst::procDate, r).toText(), "14 Dec. 2026");
        EXPECT_EQ(back.mstMatrix(mst::selFrom, r).toText(), "15");
        EXPECT_EQ(back.mstMatrix(mst::blkUntil, r).toText(), "9");
        EXPECT_NEAR(back.mstMatrix(mst::mr68, r).toDouble(), reducedAlone(dir.file(fileNameOf(r))),
                    1e-12);
        // Ages are given for the samples only, after the correction.
        EXPECT_EQ(back.mstMatrix(mst::ageFcr68, r).isBlank(), r % 2 == 1);
    }

    // A save that fails half-way through the rewrite leaves the file and the record as they were.
    selectAndReduce();
    const std::string before = test::fileBytes(masterPath);
    std::vector<Value> rowBefore;
    for (int c = 0; c <= 400; ++c) rowBefore.push_back(s.mstMatrix(c, s.curRow));
    const int row = s.curRow;
    {
        test::FileSizeLimit full(before.size() / 2);
        ASSERT_TRUE(full.set());
        up().cmdTarolEs(1).click();
    }
    EXPECT_EQ(test::fileBytes(masterPath), before);
    EXPECT_EQ(s.curRow, row);
    for (int c = 0; c <= 400; ++c) EXPECT_EQ(s.mstMatrix(c, row), rowBefore[c]) << c;
}

}  // namespace
}  // namespace zelkor
