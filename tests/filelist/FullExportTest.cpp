#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filelist/ExportFixture.h"
#include "filelist/FullExport.h"
#include "runtime/RunTimeError.h"

using zelkor::filelist::fullExportText;
using zelkor::filelist::utExportText;

using namespace zelkor;
using test::ExportSequence;

TEST(FullExport, WholeRecordInStandardAndSampleBlocks) {
    ExportSequence seq;
    test::expectGolden("full.txt", fullExportText(seq.s));
}

// The export shows its title in the text only: a later save of the master file must not store it.
TEST(FullExport, TitleStaysOutOfTheRecord) {
    ExportSequence seq;
    const std::string text = fullExportText(seq.s);
    // The second line starts after the first CR; its first field is the master-file title.
    const std::size_t head = text.find('\r') + 1;
    EXPECT_EQ(text.substr(head, text.find('\t', head) - head), "Master file:  0-run.mst");
    EXPECT_TRUE(seq.s.mstMatrix(0, 0).isEmpty());

    seq.s.Expo(0) = 0;
    // The UT export's first 70 characters hold no master-file title, and cell (0, 0) stays empty.
    EXPECT_EQ(utExportText(seq.s).substr(0, 70).find("Master file:"), std::string::npos);
    EXPECT_TRUE(seq.s.mstMatrix(0, 0).isEmpty());
}

TEST(FullExport, EmptyLinesSeparateEveryStandardKind) {
    ExportSequence seq;
    // With no extra selections only rows 1 to 9 are exported, so every empty line here comes from
    // the grouping.
    seq.s.nMultiProc = 0;
    const std::vector<std::string> expected = {
        "std-01.csv", "std-02.csv", "std-03.csv", "std-04.csv", "",  // primary, rejected included
        "",                                                          // no St_1 row
        "ple-01.csv", "",           "gj-01.csv",  "",           "",  // St_2, St_3, one more
        "smp-01.csv", "smp-02.csv", "smp-03.csv"};
    EXPECT_EQ(test::firstFields(fullExportText(seq.s), 3), expected);
}

// Extra selections follow their source row, except those of primary-standard files.
TEST(FullExport, ExtraSelectionsFollowTheirSourceRow) {
    ExportSequence seq;
    const std::vector<std::string> expected = {
        "std-01.csv", "std-02.csv", "std-03.csv", "std-04.csv", "", "",
        "ple-01.csv", "ple-01.csv", "",           "gj-01.csv",  "", "",
        "smp-01.csv", "smp-01.csv", "smp-02.csv", "smp-03.csv"};
    EXPECT_EQ(test::firstFields(fullExportText(seq.s), 3), expected);
}

TEST(FullExport, UtExportListsTheChosenColumnsAndTheAnalyteBlocks) {
    ExportSequence seq;
    seq.s.edition = 4;
    test::expectGolden("ut.txt", utExportText(seq.s));
}

TEST(FullExport, UtExportRefusesAListEntryThatNamesNoColumn) {
    // 401, -1 and the text "x" name no column, so each must throw.
    for (Value bad : {Value(401), Value(-1), Value("x")}) {
        ExportSequence seq;
        seq.s.Expo(2) = bad;
        EXPECT_THROW(utExportText(seq.s), RunTimeError) << bad.toText();
    }
}
