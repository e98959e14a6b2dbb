/*
 * Checks the mapping between slice numbers and x positions on a plot of given width: a round trip,
 * the rounding of presses and the error on an empty axis.
 */
#include "core/SliceAxis.h"

#include <gtest/gtest.h>

#include "runtime/RunTimeError.h"

namespace zelkor {
namespace {

TEST(SliceAxis, SliceAndXAreInverseOnEverySlice) {
    for (long n : {1L, 7L, 250L, 6000L}) {
        SCOPED_TRACE(n);
        const double width = 9615;
        // For every n, xToSlice of sliceToX gives back slice i, and slice n lies at the full
        // width.
        for (long i = 1; i <= n; ++i) ASSERT_EQ(xToSlice(sliceToX(i, n, width), n, width), i);
        EXPECT_DOUBLE_EQ(sliceToX(n, n, width), width);
    }
}

TEST(SliceAxis, PressesRoundToTheNearestSlice) {
    // 100 slices over 1000 twips: slice i at 10 i; halves go up.
    EXPECT_EQ(xToSlice(14.9, 100, 1000), 1);
    EXPECT_EQ(xToSlice(15, 100, 1000), 2);
    EXPECT_EQ(xToSlice(0, 100, 1000), 0);
    EXPECT_EQ(xToSlice(4.9, 100, 1000), 0);
}

TEST(SliceAxis, EmptyAxisIsARunTimeError) {
    EXPECT_THROW(sliceToX(3, 0, 1000), RunTimeError);
    EXPECT_THROW(xToSlice(3, 100, 0), RunTimeError);
}

}  // namespace
}  // namespace zelkor
