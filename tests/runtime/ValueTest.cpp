#include <gtest/gtest.h>

#include "runtime/NumberRules.h"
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

// Stored and written files carry "n. c." with its blank, which the window's "n.c." lacks; read
// back it is text that reads as 0 and raises where a number is required.
TEST(Value, NotComputableIsTheStoredTextThatReadsAsNoNumber) {
    EXPECT_STREQ(notComputable, "n. c.");
    const Value cell(notComputable);
    EXPECT_TRUE(cell.isText());
    EXPECT_FALSE(cell.isBlank());
    EXPECT_EQ(leadingNumber(cell), 0.0);
    EXPECT_EQ(numberOrZero(cell), 0.0);
    EXPECT_THROW(strictNumber(cell), RunTimeError);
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

// Storage grows with use; what was never reached reads as the fill value, and filling from an
// index keeps the elements below it.
TEST(VbArray, UnreachedElementsReadAsTheFillValueAndReferencesStay) {
    VbArray<Value, 30000> a;
    Value& first = a(1);
    first = Value(5);
    a(29999) = Value("far");  // reaching another page keeps the first element where it was
    EXPECT_EQ(&first, &a(1));
    EXPECT_TRUE(a.get(15000).isEmpty());

    a(0) = Value("zero");
    a.fillFrom(1, Value(""));
    EXPECT_EQ(a.get(0), Value("zero"));
    for (long i : {1L, 63L, 64L, 15000L, 29999L, 30000L}) EXPECT_EQ(a.get(i), Value("")) << i;
    a(20000) = Value(2);  // a page reached after the fill starts filled
    EXPECT_EQ(a.get(20001), Value(""));

    const VbArray<Value, 30000> copy = a;
    a(20000) = Value(3);
    EXPECT_EQ(copy(20000), Value(2));
    EXPECT_EQ(copy(0), Value("zero"));

    VbArray2<double, 400, 2000> m;
    m(399, 1999) = 1.5;
    m.fill(2.0);
    EXPECT_EQ(m.get(399, 1999), 2.0);
    m(3, 4) = 7;
    EXPECT_EQ(m.get(3, 5), 2.0);
    m.clear();
    EXPECT_EQ(m.get(3, 4), 0.0);
    EXPECT_THROW(m.get(401, 0), RunTimeError);
    EXPECT_THROW(m.get(0, 2001), RunTimeError);
}

// A range fill sets exactly the rectangle it names, across block boundaries and in either
// orientation, as writing each element would; a line is the run of one index of the longer
// dimension, and reads as absent until that part of the array is written.
TEST(VbArray, RangeFillsAndLinesMatchElementAccess) {
    VbArray2<double, 6000, 100> bySlice;  // rows of 101 along the first index
    bySlice.fill(9.0);
    bySlice.fillRange(60, 130, 1, 99, 1.0);
    VbArray2<int, 400, 2000> byRow;  // runs of 401 along the second index
    byRow.fillRange(2, 398, 63, 65, 4);
    byRow.fillRange(5, 4, 0, 2000, 8);  // empty: nothing happens, nothing is checked
    struct Case {
        long i, j;
        double slice;
        int row;
    } cases[] = {{59, 50, 9, 0},   {60, 0, 9, 0},   {60, 1, 1, 0},   {130, 99, 1, 0},
                 {130, 100, 9, 0}, {131, 50, 9, 0}, {2, 63, 9, 4},   {398, 65, 9, 4},
                 {1, 64, 9, 0},    {399, 64, 9, 0}, {100, 62, 1, 0}, {100, 66, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(bySlice.get(c.i, c.j), c.slice) << c.i << ',' << c.j;
        EXPECT_EQ(byRow.get(c.i, c.j), c.row) << c.i << ',' << c.j;
    }
    EXPECT_THROW(bySlice.fillRange(0, 6001, 0, 0, 1.0), RunTimeError);

    VbArray<double, 30000> a;
    a.fillRange(63, 129, 3.0);
    EXPECT_EQ(a.get(62), 0.0);
    EXPECT_EQ(a.get(63), 3.0);
    EXPECT_EQ(a.get(129), 3.0);
    EXPECT_EQ(a.get(130), 0.0);

    VbArray2<Value, 400, 2000> m;
    EXPECT_EQ(m.lineIfAny(1500), nullptr);
    m.line(1500)[7] = Value("x");
    EXPECT_EQ(m.get(7, 1500), Value("x"));
    EXPECT_EQ(&m.lineIfAny(1500)[399], &m(399, 1500));
    EXPECT_EQ(m.lineIfAny(0), nullptr);  // another block, never written
    EXPECT_THROW(m.line(2001), RunTimeError);
}

TEST(VbArray, ColumnsAlongTheSlicesLieInOnePiece) {
    VbArray2<double, 6000, 20, RunIndex::second> a;
    {
        const SliceCells none(a);
        none.checkSlices(0, 6000);
        EXPECT_EQ(none.column(3)[6000], 0.0) << "never written: the fill value";
    }
    a.fillRange(1, 6000, 1, 10, 2.0);
    a(5999, 3) = 7;
    const SliceCells cells(a);
    const auto column = [&cells](long j) { return cells.column(j); };
    EXPECT_EQ(&column(3)[5999], &a(5999, 3));
    EXPECT_EQ(column(3)[5999], 7.0);
    EXPECT_EQ(column(3)[6000], 2.0);
    EXPECT_EQ(column(3)[0], 0.0);
    EXPECT_EQ(column(11)[1], 0.0);
    EXPECT_EQ(a.get(1, 10), 2.0);
    EXPECT_THROW(a(6001, 3), RunTimeError);
    EXPECT_THROW(a(1, 21), RunTimeError);
    EXPECT_THROW(column(21), RunTimeError);

    // Element by element: a slice's elements side by side.
    EXPECT_EQ(cells.row(5999)[3], 7.0);
    EXPECT_EQ(&cells.row(5999)[3], &a(5999, 3));
    EXPECT_EQ(cells.row(6000)[10], 2.0);
    EXPECT_EQ(cells.row(6000)[11], 0.0);
    EXPECT_EQ(cells.column(3), column(3));
    EXPECT_THROW(cells.row(6001), RunTimeError);
    EXPECT_THROW(cells.column(21), RunTimeError);
    EXPECT_NO_THROW(cells.checkSlices(0, 6000));
    EXPECT_NO_THROW(cells.checkSlices(7000, 6999));  // nothing to read
    EXPECT_THROW(cells.checkSlices(1, 6001), RunTimeError);
    EXPECT_THROW(cells.checkSlices(-1, 5), RunTimeError);
    VbArray2<double, 6000, 20, RunIndex::second> never;
    EXPECT_EQ(SliceCells(never).row(17)[20], 0.0) << "never written: the fill value";
}

// The columns hold the slices written so far, not the array's limit: a write further on lengthens
// every column keeping what it held, and the slices beyond read as the fill value, through the
// array and through a reader alike.
TEST(VbArray, ColumnsHoldTheSlicesWrittenAndLengthenKeepingThem) {
    VbArray2<double, 6000, 100, RunIndex::second> a;
    a.reserve(600);
    EXPECT_EQ(a.lineIfAny(3), nullptr) << "a column is allocated when it is written";
    for (long i = 1; i <= 600; ++i) a(i, 3) = static_cast<double>(i);
    a(2, 5) = -1;
    EXPECT_GE(a.lineReach(), 601);
    EXPECT_LE(a.lineReach(), 640);
    EXPECT_EQ(a.lineIfAny(4), nullptr);

    a(4000, 3) = 4;
    EXPECT_GE(a.lineReach(), 4001);
    EXPECT_LT(a.lineReach(), 6001);
    struct Cell {
        long i, j;
        double v;
    };
    for (const Cell& c : {Cell{600, 3, 600}, Cell{2, 5, -1}, Cell{3000, 3, 0}, Cell{3000, 5, 0},
                          Cell{4000, 3, 4}, Cell{5000, 3, 0}})
        EXPECT_EQ(a.get(c.i, c.j), c.v) << c.i << ',' << c.j;
    {
        const SliceCells cells(a);
        EXPECT_EQ(cells.row(5000)[3], 0.0);
        EXPECT_EQ(cells.row(600)[3], 600.0);
        cells.checkSlices(1, 6000);
        EXPECT_EQ(cells.column(3)[600], 600.0);
        EXPECT_EQ(cells.column(3)[6000], 0.0);
        EXPECT_EQ(cells.column(7)[6000], 0.0);
        EXPECT_EQ(cells.row(6000)[5], 0.0);
    }

    a.fill(9.0);
    a(5000, 3) = 1;  // lengthened after the fill: the new slices hold the fill value
    for (const Cell& c :
         {Cell{1, 3, 9}, Cell{4500, 3, 9}, Cell{5000, 3, 1}, Cell{6000, 3, 9}, Cell{6000, 50, 9}})
        EXPECT_EQ(a.get(c.i, c.j), c.v) << c.i << ',' << c.j;
    const auto copy = a;
    a(1, 3) = 2;
    EXPECT_EQ(copy.get(1, 3), 9.0);
    EXPECT_EQ(copy.get(5000, 3), 1.0);
    double* column = a.line(8, 6000);
    column[6000] = 3;
    EXPECT_EQ(a.get(6000, 8), 3.0);
    EXPECT_EQ(a.lineReach(), 6001);
    EXPECT_THROW(a.line(8, 6001), RunTimeError);
    EXPECT_THROW(a.reserve(-1), RunTimeError);
}
