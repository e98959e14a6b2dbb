#include <gtest/gtest.h>

#include <memory>

#include "core/Store.h"

using namespace zelkor;

namespace {

std::unique_ptr<Store> storeWithData(int slices, int analytes) {
    auto s = std::make_unique<Store>();
    s->nSlices = slices;
    s->nAnalytes = analytes;
    for (int i = 0; i <= slices + 1; ++i) {
        s->sliceTime(i) = 0.5 * i;
        s->rejFlag(i) = 1;
        for (int j = 0; j <= analytes + 1; ++j) {
            s->rawSignal(i, j) = 1000.0 + i;
            s->cpsBlk(i, j) = 900.0 + i;
        }
        for (int k = 0; k <= 6; ++k) s->sliceRatio(i, k) = 0.1;
    }
    for (int j = 0; j <= analytes + 1; ++j) s->analyteName(j) = "A" + std::to_string(j);
    s->sigStart = 5;
    s->adoptedValue(3) = 0.05;
    s->regSlope(5) = 2;
    s->regSlope(6) = 3;
    s->dispIso(9) = 4;
    s->dispIso(16) = 4;
    return s;
}

}  // namespace

TEST(ClearData, ResetsTheOldRangeOnlyAndWritesOneNotZero) {
    auto s = storeWithData(10, 3);
    Clear_Data(*s);

    EXPECT_EQ(s->rawSignal(10, 3), 1.0);
    EXPECT_EQ(s->cpsBlk(1, 1), 1.0);
    EXPECT_TRUE(s->sliceTime(10).isText());
    EXPECT_EQ(s->analyteName(3), "");
    EXPECT_EQ(s->sliceRatio(4, 5), 0.0);
    EXPECT_EQ(s->sliceRatio(4, 6), 0.0) << "the user ratios too";

    // Element 0 and everything beyond the old counts keep their values.
    EXPECT_EQ(s->rawSignal(0, 1), 1000.0);
    EXPECT_EQ(s->rawSignal(11, 1), 1011.0);
    EXPECT_EQ(s->rawSignal(5, 4), 1005.0);
    EXPECT_EQ(s->analyteName(4), "A4");
    EXPECT_EQ(s->sliceTime(11).toDouble(), 5.5);

    // Fixed ranges are reset whatever the counts.
    EXPECT_EQ(s->rejFlag(11), 0);
    EXPECT_EQ(s->rejFlag(0), 1);
    EXPECT_TRUE(s->sigStart.isBlank());
    EXPECT_TRUE(s->adoptedValue(3).isBlank());
    EXPECT_EQ(s->regSlope(5), 0.0);
    EXPECT_EQ(s->regSlope(6), 3.0);
    EXPECT_EQ(s->dispIso(9), 0);
    EXPECT_EQ(s->dispIso(16), 4);
}

TEST(ClearData, BeforeAnyDataTouchesOnlyTheFixedRanges) {
    auto s = std::make_unique<Store>();
    s->rawSignal(1, 1) = 7;
    s->rejFlag(6000) = 1;
    s->yData(30000) = 4.0;
    Clear_Data(*s);
    EXPECT_EQ(s->rawSignal(1, 1), 7.0);
    EXPECT_EQ(s->rejFlag(6000), 0);
    // seqMode is empty text: not sequential, the drift positions stay.
    EXPECT_EQ(s->yData(30000).toDouble(), 4.0);

    s->seqMode = true;
    Clear_Data(*s);
    EXPECT_TRUE(s->yData(30000).isText());
}

// Counts beyond the arrays (left by an import that refused its input) never stop the clearing
// that every paste and every file opening starts with.
TEST(ClearData, StaysWithinTheArraysWhateverTheCounts) {
    auto s = std::make_unique<Store>();
    s->nSlices = 6001;
    s->nAnalytes = 101;
    EXPECT_NO_THROW(Clear_Data(*s));
    EXPECT_EQ(s->rawSignal(6000, 100), 1.0);
    s->nSlices = -3;
    s->nAnalytes = -1;
    EXPECT_NO_THROW(Clear_Data(*s));
}
