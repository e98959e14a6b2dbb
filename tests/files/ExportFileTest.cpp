/*
 * Tests the export writer and the path stripper against a temporary folder and a fake platform
 * that records each message box. Save_Export writes one text as a single quoted item ended by CR
 * LF, asks before replacing an existing file, and reports a failed write, each message titled with
 * the store's programTitle. Strip_Path keeps the name after the last separator that is not the
 * final character.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Store.h"
#include "files/ExportFile.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

using zelkor::files::Save_Export;
using zelkor::files::Strip_Path;

using namespace zelkor;
using platform::Answer;
using test::FakePlatform;
using test::TempDir;

TEST(ExportFile, TextIsWrittenAsOneQuotedItem) {
    TempDir dir;
    FakePlatform platform;
    Store s;
    s.programTitle = "Zelkor";
    // The tab and CR inside the text are written as they stand; only the quotes and the closing CR
    // LF are added.
    ASSERT_TRUE(Save_Export(s, platform, dir.file("e.txt"), "a\tb\r"));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(test::fileBytes(dir.file("e.txt")), "\"a\tb\r\"\r\n");

    // Texts are stored as Windows Western bytes.
    ASSERT_TRUE(Save_Export(s, platform, dir.file("f.txt"), "Age \xC2\xB1 2s\r"));
    // The two-byte UTF-8 input becomes a single byte in the file.
    EXPECT_EQ(test::fileBytes(dir.file("f.txt")), "\"Age \xB1 2s\r\"\r\n");
}

TEST(ExportFile, ExistingFileIsReplacedOnlyAfterYes) {
    TempDir dir;
    Store s;
    s.programTitle = "Zelkor";
    const std::string path = dir.write("e.txt", "old");

    // No answer is queued here, so the overwrite question is not answered Yes and the old bytes
    // stay.
    FakePlatform no;
    EXPECT_FALSE(Save_Export(s, no, path, "new"));
    ASSERT_EQ(no.messages.size(), 1u);
    EXPECT_EQ(no.messages[0].text, "Overwrite existing file?\r\r" + path);  // names the file
    EXPECT_EQ(no.messages[0].title, "Zelkor");
    EXPECT_EQ(no.messages[0].icon, platform::Icon::Question);
    EXPECT_EQ(no.messages[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(test::fileBytes(path), "old");

    FakePlatform yes;
    yes.answers.push_back(Answer::Yes);
    EXPECT_TRUE(Save_Export(s, yes, path, "new"));
    EXPECT_EQ(test::fileBytes(path), "\"new\"\r\n");
}

TEST(ExportFile, FailedWriteShowsItsMessage) {
    TempDir dir;
    FakePlatform platform;
    Store s;
    s.programTitle = "Zelkor";
    // The folder does not exist, so the write fails; with no existing file, no overwrite question
    // comes first.
    EXPECT_FALSE(Save_Export(s, platform, dir.file("no folder/e.txt"), ""));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "Error occurred while trying to save the export file, please retry.");
    EXPECT_EQ(platform.messages[0].title, "Zelkor");
    EXPECT_EQ(platform.messages[0].icon, platform::Icon::Exclamation);
}

TEST(ExportFile, StripPathKeepsTheNameAfterTheLastSeparator) {
    // Backslash and slash both separate, also mixed in one path; a separator as the very last
    // character is not a cut point, so "C:\data\" keeps "data\".
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\data\\run 12\\0-run 12.mst", "0-run 12.mst"},
        {"D:\\x.txt", "x.txt"},
        {"C:\\data\\", "data\\"},  // a separator at the very end stays
        {"/home/lab/run 3/0-run 3.mst", "0-run 3.mst"},
        {"/home/lab\\mixed/x.def", "x.def"},
        {"plain.def", "plain.def"},  // no separator: the whole text
        {"\\", "\\"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Strip_Path(c.path), c.name) << c.path;
    }
}
