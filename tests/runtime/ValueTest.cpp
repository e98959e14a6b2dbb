#include <gtest/gtest.h>

#include "runtime/RunTimeError.h"
#include "runtime/Value.h"
#include "runtime/VbArray.h"

using namespace zelkor;

TEST(Value, KindsConvertAsTheProgramExpects) {
    EXPECT_TRUE(Value().isBlank());
    EXPECT_TRUE(Value("").isBlank());
    EXPECT_EQ(Value().toDouble(), 0.0);
    EXPECT_EQ(Value(true).toDouble(), -1.0);
    EXPECT_EQ(Value(" 12.5 ").toDouble(), 12.5);
    EXPECT_THROW(Value("n. c.").toDouble(), RunTimeError);
    EXPECT_EQ(Value(3.0).toText(), "3");
    EXPECT_EQ(Value(0.00001).toText(), "1E-05");
    EXPECT_EQ(Value(false).toText(), "False");
}

TEST(VbArray, BoundsAreInclusiveAndChecked) {
    VbArray<double, 100> a;
    a(100) = 1.0;
    EXPECT_EQ(a(100), 1.0);
    EXPECT_THROW(a(101), RunTimeError);
    EXPECT_THROW(a(-1), RunTimeError);
    VbArray2<int, 6000, 100> b;
    b(6000, 100) = 7;
    EXPECT_EQ(b(6000, 100), 7);
    EXPECT_THROW(b(6001, 0), RunTimeError);
}
