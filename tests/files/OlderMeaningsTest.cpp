// What a row of an earlier version holds, told from its data file reduced again: the figures it
// holds against those the file gives in each meaning, to the digits the cells were written with.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "files/OlderMeanings.h"

namespace zelkor {
namespace {

using files::RowReading;

// One standard saved with its common lead removed, before the correction: MR 6/8 and 7/6 as its
// cells hold them.
void standardRow(MasterArea& m, const char* mr68, const char* mr76) {
    m.nFiles = 1;
    m.mstMatrix(mst::fileName, 1) = "Run11.csv";
    m.mstMatrix(mst::pbCorrNote, 1) = "yes / by 204Pb cps";
    m.mstMatrix(mst::f206Comm, 1) = "1";
    m.mstMatrix(mst::mr68, 1) = mr68;
    m.mstMatrix(mst::mr68Err, 1) = "0.05";
    m.mstMatrix(mst::mr76, 1) = mr76;
    m.mstMatrix(mst::mr76Err, 1) = "0.06";
}

RowReading reading(double m68, double c68, double m76, double c76) {
    RowReading r;
    r.read = true;
    r.figures.measured = {m68, 0, 0, m76};
    r.figures.corrected = {c68, 0, 0, c76};
    r.figures.presentValue = {Value(0.186129), Value(), Value(), Value(0.081234)};
    r.figures.presentErr = {Value(0.04), Value(), Value(), Value(0.05)};
    r.source = DataSource{.file = "Run11.csv", .bytes = 10, .hash = "h", .layout = "csv"};
    return r;
}

// The reading with the common 206Pb share its file gives, among the figures the row takes of it.
RowReading withShare(RowReading r, double share) {
    r.figures.cells.assign(mst::lastFixed + 5, Value());
    r.figures.cells[mst::f206Comm] = share;
    return r;
}

TEST(OlderMeanings, AStandardsMeaningIsToldByItsFileToTheDigitsItHolds) {
    enum class Told { brought, kept, unknown };
    struct Case {
        const char* name;
        const char* mr68;
        const char* mr76;
        RowReading again;
        Told told;
        const char* why;  // part of the reason a row of unknown meaning is given
    };
    const RowReading again = reading(0.1861293, 0.18426801, 0.0812341, 0.0747168);
    const Case cases[] = {
        {"after the correction", "0.184268", "0.074717", again, Told::brought, ""},
        {"rounded up at the last digit", "0.184269", "0.074717",
         reading(0.1861293, 0.18426851, 0.0812341, 0.0747168), Told::brought, ""},
        {"a trailing zero dropped", "0.18427", "0.074717",
         reading(0.1861293, 0.1842701, 0.0812341, 0.0747168), Told::brought, ""},
        {"as measured", "0.186129", "0.081234", again, Told::kept, ""},
        // A share too small to part the two at six decimals: either reading is the same figure.
        {"no difference at the digits held", "0.184268", "0.074717",
         reading(0.1842683, 0.1842679, 0.0747171, 0.0747169), Told::kept, ""},
        // Held on a rounding boundary, and read from a file exported again a hair across it:
        // the same figure at the digits held, which half a unit alone would miss.
        {"across the rounding boundary", "0.184269", "0.074717",
         reading(0.1861293, 0.18426848, 0.0812341, 0.0747168), Told::brought, ""},
        {"three units off", "0.184271", "0.074717", again, Told::unknown,
         "gives a 206Pb/238U of 0.186129 as measured and 0.184268 without its common lead, "
         "where the row holds 0.184271"},
        {"the ratios of different meanings", "0.184268", "0.081234", again, Told::unknown,
         "agree with different meanings"},
        {"no file", "0.184268", "0.074717", RowReading{.why = "its data file is gone"},
         Told::unknown, "its data file is gone"},
        // Another analysis of the same ratios with another common lead is not the row's file,
        // whichever meaning its ratios would tell.
        {"the same ratios, another share of common lead", "0.186129", "0.081234",
         withShare(again, 3.24), Told::unknown, "gives 3.24 under , where the row holds 1"},
        {"the same share at the digits held", "0.186129", "0.081234", withShare(again, 1.04),
         Told::kept, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store s;
        standardRow(s, c.mr68, c.mr76);
        ASSERT_EQ(files::rowsForTheirFiles(s), std::vector<int>{1});
        const files::OlderMeanings found = files::bringByDataFiles(s, {{1, c.again}});
        EXPECT_EQ(found.leadRowsBrought.size(), c.told == Told::brought ? 1u : 0u);
        EXPECT_EQ(found.refusesCorrection(), c.told == Told::unknown);
        EXPECT_FALSE(found.refusesResults());
        EXPECT_EQ(s.rowSource.count(1), c.told == Told::unknown ? 0u : 1u);
        if (c.told == Told::brought) {
            EXPECT_EQ(s.mstMatrix(mst::mr68, 1).toText(), "0.186129");
            EXPECT_EQ(s.mstMatrix(mst::mr76Err, 1).toText(), "0.05");
        } else {
            EXPECT_EQ(s.mstMatrix(mst::mr68, 1).toText(), c.mr68);
        }
        if (c.told == Told::unknown)
            EXPECT_NE(s.rowMeaningUnknown[1].find(c.why), std::string::npos)
                << s.rowMeaningUnknown[1];
        // A row its file told is not read again.
        EXPECT_EQ(files::rowsForTheirFiles(s).empty(), c.told != Told::unknown);
    }
}

// A standard under a stored drift correction: what its factors took follows from what its MR
// held, which its file tells, and from whether the correction removed its common lead itself,
// which its common-lead corrected ratios state.
TEST(OlderMeanings, WhatStoredFactorsTookIsToldByTheStandardsFile) {
    enum class Told { once, brought, twice, asMeasured };
    struct Case {
        const char* name;
        const char* mr68;
        const char* mr76;
        bool leadRemovedByFit;
        Told told;
    };
    const Case cases[] = {
        {"MR after the correction, taken as it stood", "0.184268", "0.074717", false,
         Told::brought},
        {"MR after the correction, its lead removed again", "0.184268", "0.074717", true,
         Told::twice},
        {"MR as measured, its lead removed", "0.186129", "0.081234", true, Told::once},
        {"MR as measured, taken as it stood", "0.186129", "0.081234", false, Told::asMeasured},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store s;
        standardRow(s, c.mr68, c.mr76);
        s.mstMatrix(mst::rowType, 1) = "STD";
        s.mstMatrix(mst::ff68, 1) = "0.99";
        if (c.leadRemovedByFit) s.mstMatrix(mst::ccr68, 1) = "0.18427";
        ASSERT_EQ(files::rowsForTheirFiles(s), std::vector<int>{1});
        const files::OlderMeanings found =
            files::bringByDataFiles(s, {{1, reading(0.1861293, 0.18426801, 0.0812341, 0.0747168)}});
        const bool twice = c.told == Told::twice;
        EXPECT_EQ(found.factorRowsBrought.size(), c.told == Told::brought ? 1u : 0u);
        EXPECT_EQ(found.refusesResults(), twice);
        EXPECT_EQ(s.rowsCorrectedTwice.size(), twice ? 1u : 0u);
        EXPECT_EQ(s.mstMatrix(mst::mr68, 1).toText(),
                  c.told == Told::brought ? "0.186129" : c.mr68);
        EXPECT_EQ(s.rowSource.count(1), twice ? 0u : 1u);
        EXPECT_EQ(files::rowsForTheirFiles(s).empty(), !twice);
        const std::string said = files::olderMeaningsText(s, found);
        EXPECT_EQ(said.find("   row 1: Run11.csv\r") != std::string::npos,
                  c.told == Told::brought || twice)
            << said;
        if (twice) EXPECT_NE(said.find("corrected twice"), std::string::npos) << said;
    }
}

// Standards under a stored correction, saved by versions that named no data file: the factors
// rest on what every one of them held, so they are brought together, or, where one file cannot
// tell or tells a standard corrected twice, none is, and the record takes no result.
TEST(OlderMeanings, StandardsUnderStoredFactorsAreBroughtTogetherOrNotAtAll) {
    enum class Second { older, gone, otherFile, twice };
    struct Case {
        const char* name;
        Second second;
        const char* why;  // the second row as the message names it
    };
    const Case cases[] = {
        {"both files tell the ratios after the correction", Second::older, ""},
        {"the second file gone", Second::gone, "row 2: Run12.csv: its data file is gone\r"},
        {"the second file another", Second::otherFile,
         "row 2: Run12.csv: its data file, reduced again with its selection, gives a 206Pb/238U "
         "of 0.19 as measured"},
        {"the second corrected twice", Second::twice, "row 2: Run12.csv\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store s;
        standardRow(s, "0.184268", "0.074717");
        s.nFiles = 2;
        for (int col = mst::fileName; col <= mst::lastFixed; ++col)
            s.mstMatrix(col, 2) = s.mstMatrix(col, 1);
        s.mstMatrix(mst::fileName, 2) = "Run12.csv";
        for (int r : {1, 2}) {
            s.mstMatrix(mst::rowType, r) = "STD";
            s.mstMatrix(mst::ff68, r) = "0.99";
        }
        s.mstPhase = 3;  // the factors stored, as the opening of such a file finds them
        if (c.second == Second::twice) s.mstMatrix(mst::ccr68, 2) = "0.18427";
        ASSERT_EQ(files::rowsForTheirFiles(s), (std::vector<int>{1, 2}));
        const RowReading told = reading(0.1861293, 0.18426801, 0.0812341, 0.0747168);
        RowReading second = told;
        if (c.second == Second::gone) second = RowReading{.why = "its data file is gone"};
        if (c.second == Second::otherFile) second = reading(0.19, 0.188, 0.0812341, 0.0747168);
        const files::OlderMeanings found = files::bringByDataFiles(s, {{1, told}, {2, second}});

        const bool brought = c.second == Second::older;
        EXPECT_EQ(found.factorRowsBrought.size(), brought ? 2u : 0u);
        EXPECT_EQ(found.refusesResults(), !brought);
        for (int r : {1, 2}) {
            EXPECT_EQ(s.mstMatrix(mst::mr68, r).toText(), brought ? "0.186129" : "0.184268") << r;
            EXPECT_EQ(s.rowSource.count(r), brought ? 1u : 0u) << r;
        }
        const std::string said = files::olderMeaningsText(s, found);
        if (brought) continue;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_NE(said.find("open for reading and export"), std::string::npos) << said;
        EXPECT_EQ(said.find("next time the master file is written"), std::string::npos) << said;
        // Row 1, which its file told, is not named.
        EXPECT_EQ(said.find("row 1: Run11.csv"), std::string::npos) << said;
        // Read again at the next opening, as nothing was brought.
        EXPECT_EQ(files::rowsForTheirFiles(s), (std::vector<int>{1, 2}));
    }
}

// A corrected record whose errors are the Tzero band's half-widths takes no result, so the
// standards its files bring are never stored: the message that says it is read only does not
// promise it.
TEST(OlderMeanings, BroughtRowsOfARecordOpenForReadingOnlyAreNotPromisedAWrite) {
    Store s;
    standardRow(s, "0.184268", "0.074717");
    s.mstMatrix(mst::rowType, 1) = "STD";
    s.mstMatrix(mst::ff68, 1) = "0.99";
    s.mstMatrix(mst::mr68Err, 0) = "erMR 6/8 (95% C.I.)";
    ASSERT_EQ(files::rowsForTheirFiles(s), std::vector<int>{1});
    const files::OlderMeanings found =
        files::bringByDataFiles(s, {{1, reading(0.1861293, 0.18426801, 0.0812341, 0.0747168)}});
    ASSERT_EQ(found.factorRowsBrought, std::vector<int>{1});
    ASSERT_TRUE(found.refusesResults());
    const std::string said = files::olderMeaningsText(s, found);
    EXPECT_NE(said.find("open for reading and export"), std::string::npos) << said;
    EXPECT_EQ(said.find("next time the master file is written"), std::string::npos) << said;
}

// Rows under the older interval title are brought together or not at all: one title holds one
// meaning.
TEST(OlderMeanings, IntervalRowsAreBroughtTogetherOrNotAtAll) {
    for (bool secondMatches : {true, false}) {
        SCOPED_TRACE(secondMatches);
        Store s;
        s.nFiles = 2;
        s.mstMatrix(mst::mr68Err, 0) = "erMR 6/8 (95% C.I.)";
        const char* held[] = {"", "0.21", "0.19"};
        for (int r : {1, 2}) {
            s.mstMatrix(mst::fileName, r) = "Run1" + std::to_string(r) + ".csv";
            s.mstMatrix(mst::mr68, r) = "0.18";
            s.mstMatrix(mst::mr68Err, r) = held[r];
        }
        ASSERT_EQ(files::rowsForTheirFiles(s), (std::vector<int>{1, 2}));
        std::map<int, RowReading> again;
        for (int r : {1, 2}) {
            again[r].read = true;
            again[r].figures.bandHalfPct = {r == 1 ? 0.2104 : secondMatches ? 0.1896 : 0.1840};
            again[r].figures.presentErr = {Value(r == 1 ? 0.1 : 0.09)};
        }
        const files::OlderMeanings found = files::bringByDataFiles(s, again);
        EXPECT_EQ(found.refusesResults(), !secondMatches);
        if (secondMatches) {
            EXPECT_EQ(found.intervalRowsBrought, (std::vector<int>{1, 2}));
            EXPECT_EQ(s.mstMatrix(mst::mr68Err, 0).toText(), "erMR 6/8" + mst::errorNoteOf(4, 1));
            EXPECT_EQ(s.mstMatrix(mst::mr68Err, 1).toText(), "0.1");
            EXPECT_EQ(s.mstMatrix(mst::mr68Err, 2).toText(), "0.09");
        } else {
            EXPECT_TRUE(found.intervalRowsBrought.empty());
            EXPECT_EQ(found.intervalWhy.count(1), 0u);
            EXPECT_NE(found.intervalWhy.at(2).find("gives a half-width of 0.184 % for its "
                                                   "206Pb/238U, where the row holds 0.19 %"),
                      std::string::npos)
                << found.intervalWhy.at(2);
            EXPECT_EQ(s.mstMatrix(mst::mr68Err, 1).toText(), "0.21");
            EXPECT_NE(files::olderMeaningsText(s, found).find("row 2: Run12.csv: its data file"),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace zelkor

// A message names twenty rows, then counts the rest, in the number they are.
TEST(OlderMeanings, RowsBeyondTheNamedAreCounted) {
    zelkor::MasterArea m;
    for (const auto& [rows, tail] :
         std::map<int, std::string>{{20, "   row 20: Run20.csv\r"},
                                    {21, "   row 20: Run20.csv\r   and 1 row more\r"},
                                    {23, "   row 20: Run20.csv\r   and 3 rows more\r"}}) {
        std::vector<int> numbers;
        for (int r = 1; r <= rows; ++r) {
            m.mstMatrix(zelkor::mst::fileName, r) = "Run" + std::to_string(r) + ".csv";
            numbers.push_back(r);
        }
        const std::string text = zelkor::files::namedRows(m, numbers);
        EXPECT_TRUE(text.ends_with(tail)) << text;
    }
}
