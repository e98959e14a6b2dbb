/*
 * Checks the master-record column map in mst: where each analyte block lies after the fixed
 * columns, the title and unit each column gets from a Store's counts, names and settings, and the
 * settings read back from a record's title row. Each test fills a Store through setAnalytes and
 * setting fields, then compares the mst results with expected text or numbers; the settingsStated
 * test writes row 0 from columnTitle, so both directions must agree.
 */
#include <gtest/gtest.h>

#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "runtime/RunTimeError.h"

using namespace zelkor;

namespace {

// Sets 103 fixed columns and names analytes 1..n A1, A2 and so on; names above n left by an
// earlier call stay in place.
void setAnalytes(Store& s, int nAnalytes) {
    s.nFixCols = 103;
    s.nAnalytes = nAnalytes;
    for (int k = 1; k <= nAnalytes; ++k) s.analyteName(k) = "A" + std::to_string(k);
}

}  // namespace

TEST(MasterColumns, AnalyteBlocksFollowTheFixedColumns) {
    Store two;
    setAnalytes(two, 2);
    // Each block has one leading column without title or unit, then one column per analyte: with 2
    // analytes the count rates fill 105-106, the rse 108-109, the blanks 111-112 and the blank
    // s.d. 114-115, so the record ends at 103 + 4 x 3 = 115.
    EXPECT_EQ(mst::recordEnd(two), 115);
    EXPECT_EQ(mst::analyteCol(two, mst::Block::countRate, 1), 105);
    EXPECT_EQ(mst::analyteCol(two, mst::Block::countRate, 2), 106);
    EXPECT_EQ(mst::analyteCol(two, mst::Block::rse, 1), 108);
    EXPECT_EQ(mst::analyteCol(two, mst::Block::blank, 2), 112);
    EXPECT_EQ(mst::analyteCol(two, mst::Block::blankSD, 2), 115);
    for (int c : {104, 107, 110, 113}) {
        EXPECT_EQ(mst::columnTitle(two, c), "") << c;
        EXPECT_FALSE(mst::columnUnit(two, c)) << c;
    }
    EXPECT_EQ(mst::columnTitle(two, 105), "A1");
    EXPECT_EQ(mst::columnTitle(two, 109), "rse A2");
    EXPECT_EQ(mst::columnTitle(two, 111), "BLK A1");
    EXPECT_EQ(mst::columnTitle(two, 115), "sdBLK A2");
    EXPECT_EQ(mst::columnUnit(two, 106), "[cps]");
    EXPECT_EQ(mst::columnUnit(two, 108), "1x r.s.e. [%]");
    EXPECT_EQ(mst::columnUnit(two, 114), "1x s.d. [cps]");

    // A reference, not a copy: the second half turns the same Store into 9 analytes, so each block
    // takes 10 columns and the record ends at 103 + 4 x 10 = 143.
    Store& nine = two;
    setAnalytes(nine, 9);
    EXPECT_EQ(mst::blockStart(nine, mst::Block::countRate), 104);
    EXPECT_EQ(mst::blockStart(nine, mst::Block::rse), 114);
    EXPECT_EQ(mst::blockStart(nine, mst::Block::blank), 124);
    EXPECT_EQ(mst::blockStart(nine, mst::Block::blankSD), 134);
    EXPECT_EQ(mst::recordEnd(nine), 143);
}

TEST(MasterColumns, TitlesCarryTheAveragingMethodOfTheirRatio) {
    Store s;
    setAnalytes(s, 2);
    // The titles expected below pair setUserAver values with methods: 1 RoMa, 2 AMoR, 3 MEDoR and
    // 4 Tzero.
    for (int k = 1; k <= 10; ++k) s.setUserAver(k) = 1;
    s.setUserAver(1) = 3;
    s.setUserAver(4) = 4;
    s.setUserAver(6) = 2;
    s.setTzerEr = 0;
    for (int i = 0; i <= 9; ++i) s.ratioName(i) = "R" + std::to_string(i);
    struct Case {
        int col;
        const char* title;
    } cases[] = {
        {mst::fileName, "File name and comment"},
        {mst::mr68, "MR 6/8  (calc. by MEDoR)"},
        {mst::mr68Err, "erMR 6/8 1rse [%]"},  // the median's one-sigma error
        {mst::mr75, "MR 7/5  (calc. by RoMa)"},
        {mst::mr75Err, "erMR 7/5 1rse [%]"},
        {mst::fcr68, "FcR 6/8  (calc. by MEDoR)"},
        {mst::ccr76Err, "erCcR 7*/6* 1rse [%]"},
        {mst::mrThU, "Th/U, MR  (calc. by Tzero -- lin. regr.)"},
        {mst::mrThUErr, "er Th/U 1rse [%] calc. by parallel intercept"},
        {57, "R0/R1, MR   (calc. by AMoR)"},
        {58, "er R0/R1 1rse [%]"},
        {65, "R8/R9, MR   (calc. by RoMa)"},
        {66, "er R8/R9 1rse [%]"},
        {mst::lodHg, "LoD# Hg_used (calc. with BLK)"},
        {mst::discIIc, "Disc.II 6*/38 - 7*/6*"},
        {21, ""},
        {103, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(mst::columnTitle(s, c.col), c.title) << c.col;
    // setTzerEr picks the wording of a Tzero ratio's error title: 0 gives calc. by parallel
    // intercept, 1 calc. from 95% C.I.
    s.setTzerEr = 1;
    // The confidence band's error is stored as one sigma too, and the title says so.
    EXPECT_EQ(mst::columnTitle(s, mst::mrThUErr), "er Th/U 1rse [%] calc. from 95% C.I.");
    s.setLoD = 1;
    EXPECT_EQ(mst::columnTitle(s, mst::lodU235), "LoD# 235U (calc. without BLK)");
}

TEST(MasterColumns, UnitsOfAgeErrorsFollowTheSettings) {
    Store s;
    setAnalytes(s, 1);
    // Age error units combine setErr_times with setAgeErr, 0 giving percent and 1 Ma; other
    // columns keep a fixed unit or none.
    s.setErr_times = 2;
    s.setAgeErr = 0;
    EXPECT_EQ(mst::columnUnit(s, mst::ageFcr68Err), " ±2s[%]");
    s.setAgeErr = 1;
    EXPECT_EQ(mst::columnUnit(s, mst::ageCcr76Err), " ±2s[Ma]");
    EXPECT_EQ(mst::columnUnit(s, mst::ageFcr68), "[Ma]");
    EXPECT_EQ(mst::columnUnit(s, mst::blkFrom), "time slice");
    EXPECT_EQ(mst::columnUnit(s, mst::ff76Err), "1rse [%]");
    EXPECT_EQ(mst::columnUnit(s, mst::ppmPb), "[ppm]");
    EXPECT_EQ(mst::columnUnit(s, mst::lodPb204), "[x-time above BLK]");
    EXPECT_FALSE(mst::columnUnit(s, mst::ff76));
    EXPECT_FALSE(mst::columnUnit(s, mst::remark));
    // A column past recordEnd has no title and raises RunTimeError.
    EXPECT_THROW(mst::columnTitle(s, mst::recordEnd(s) + 1), RunTimeError);
}

TEST(MasterColumns, TheTzeroErrorFormIsReadFromTheTitlesOfOldAndNewRecords) {
    Store s;
    setAnalytes(s, 1);
    for (int k = 1; k <= 10; ++k) s.setUserAver(k) = 1;
    s.setUserAver(1) = 4;
    struct Case {
        int form;
        const char* errTitle;
    } cases[] = {{0, "erMR 6/8 1rse [%] calc. by parallel intercept"},
                 {1, "erMR 6/8 1rse [%] calc. from 95% C.I."},
                 {1, "erMR 6/8 (95% C.I.)"}};  // a record of an earlier version
    for (const auto& c : cases) {
        // Row 0 is first filled with the titles the current settings give, then only the 6/8 error
        // title is replaced, so the cases differ in that title alone.
        for (int col = 0; col <= mst::recordEnd(s); ++col)
            s.mstMatrix(col, 0) = mst::columnTitle(s, col);
        s.mstMatrix(mst::mr68Err, 0) = c.errTitle;
        const mst::ColumnSettings stated = mst::settingsStated(s);
        // userAver 4 for ratio 1 is read back whatever the error wording, and tzerEr from the
        // error title, including the shorter wording of earlier records.
        EXPECT_TRUE(stated.userAver[1].equals(4)) << c.errTitle;
        EXPECT_TRUE(stated.tzerEr.equals(c.form)) << c.errTitle;
    }
}

// A master made from files whose heads carried blanks has them in its titles; the files, now read
// with heads that are the names they hold, still find their columns there.
TEST(MasterColumns, TitlesWithTheBlanksOfOlderHeadsStillNameTheirAnalytes) {
    Store s;
    setAnalytes(s, 3);
    s.analyteName(2) = "Sr88";
    // Analyte 2 is named Sr88 while its title carries a trailing blank; the lookup still returns
    // 2, and analyte 3, whose title matches exactly, returns 3.
    const std::vector<std::string> titles = {"A1", "Sr88 ", "A3"};
    EXPECT_EQ(mst::recordAnalyteOf(s, titles, 2), 2);
    EXPECT_EQ(mst::recordAnalyteOf(s, titles, 3), 3);
}
