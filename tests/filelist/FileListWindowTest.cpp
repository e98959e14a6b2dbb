/*
 * Checks the file-list window's directory listing: the six listed names appear in alphabetic order
 * in Grid3, only some rows get a white background, and every name is kept in dirFiles with its
 * case unchanged.
 */
#include <gtest/gtest.h>

#include "FileListFixture.h"
#include "filelist/SequenceRules.h"
#include "forms/Color.h"

using namespace zelkor;

namespace {

class FileListWindow : public test::FileListFixture {};

TEST_F(FileListWindow, ListingMarksDataFilesWhiteAndKeepsEveryEntry) {
    s.setUseCoName = "exp";
    s.setUseTaName = "asc";
    listDirectory({"a.txt", "b.TXT", "c.Txt", "d.xl", "e.XLS", "f.mst"});
    ASSERT_EQ(s.nFiles, 6);
    auto& g = list().Grid3;
    EXPECT_EQ(g.cellText(0, 0), "Files in alphabetic order:");
    // a.txt, b.TXT and d.xl are white; c.Txt, e.XLS and f.mst are not, yet all six stay listed.
    const bool white[] = {true, true, false, true, false, false};
    for (int k = 1; k <= 6; ++k) {
        g.Row = k;
        EXPECT_EQ(g.CellBackColor() == forms::QBColor(15), white[k - 1]) << g.cellText(k, 0);
        EXPECT_EQ(s.dirFiles(k), g.cellText(k, 0));
    }
    EXPECT_EQ(s.dirFiles(3), "c.Txt");
    EXPECT_TRUE(list().cmdReOrd.Enabled);
    EXPECT_TRUE(list().cmdReOrd_Time.Enabled);
}

}  // namespace
