/*
 * Tests deliverExport, which builds an export text, puts it on the clipboard and, when expSave is
 * set, asks for a file through the save dialog and writes the text there. The Delivery fixture
 * prepares an ExportSequence store with an Isoplot layout chosen and the application and master
 * paths inside a temporary directory. It also presets the clipboard to "before", so each test can
 * tell whether the clipboard was replaced. The fake platform records dialogs and messages and
 * replays queued save answers; with no answer queued the dialog counts as cancelled.
 */
#include <gtest/gtest.h>

#include <string>

#include "filelist/ExportDelivery.h"
#include "filelist/ExportFixture.h"
#include "filelist/IsoplotExport.h"
#include "runtime/RunTimeError.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

using zelkor::filelist::deliverExport;
using zelkor::filelist::isoplotExportText;
using zelkor::filelist::proposedExportPath;

using namespace zelkor;
using test::ExportSequence;

namespace {

// The message deliverExport shows when the export does not reach a file; the tests compare the
// platform's last message with it.
const std::string failure =
    "Error occurred while trying to save the quick export file, please retry.";

struct Delivery : ::testing::Test {
    ExportSequence seq;
    test::FakePlatform platform;
    test::TempDir dir;

    // appPath becomes the dialog's initial directory, and mstPath is the base of the proposed file
    // name.
    Delivery() {
        seq.s.expWhat = 3;
        seq.s.expLud = 0;
        seq.s.expRho = 0;
        seq.s.expEXT2 = "FOR-ISOPLOT";
        seq.s.appPath = dir.path();
        seq.s.mstPath = dir.file("0-run.mst");
        platform.clipboard = "before";
    }
    // expEXT2 is the extension proposed, so the dialog offers 0-run.FOR-ISOPLOT in the temporary
    // directory.
    bool run() { return deliverExport(seq.s, platform, isoplotExportText, seq.s.expEXT2, failure); }
};

}  // namespace

TEST(ExportDelivery, ProposedNameReplacesTheMasterExtension) {
    ExportSequence seq;
    // The master's extension is replaced: 0-run.mst gives 0-run.FOR-ISOPLOT.
    EXPECT_EQ(proposedExportPath(seq.s, Value("FOR-ISOPLOT")), "C:\\data\\run\\0-run.FOR-ISOPLOT");
    // With the master path "ab" the proposal is the extension alone.
    seq.s.mstPath = "ab";
    EXPECT_EQ(proposedExportPath(seq.s, Value("txt")), "txt");
}

TEST_F(Delivery, WithoutSavingOnlyTheClipboardIsFilled) {
    seq.s.expSave = 0;
    EXPECT_TRUE(run());
    EXPECT_EQ(platform.clipboard, isoplotExportText(seq.s));
    EXPECT_TRUE(platform.saveDialogs.empty());
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Delivery, SavedExportIsOneQuotedItemInTheChosenFile) {
    seq.s.expSave = 1;
    const std::string chosen = dir.file("chosen.txt");
    platform.saveAnswers.push_back(chosen);
    EXPECT_TRUE(run());
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    const auto& dlg = platform.saveDialogs[0];
    EXPECT_EQ(dlg.filter, "Master Files (*.mst)|*.mst|All Files (*.*)|*.*|");
    EXPECT_EQ(dlg.filterIndex, 2);
    EXPECT_EQ(dlg.initialDir, dir.path());
    EXPECT_EQ(dlg.fileName, dir.file("0-run.FOR-ISOPLOT"));
    EXPECT_EQ(seq.s.exportPath, chosen);
    // The file holds the clipboard text in double quotes, followed by CR LF.
    EXPECT_EQ(test::fileBytes(chosen), "\"" + platform.clipboard + "\"\r\n");
}

TEST_F(Delivery, CancelEndsWithTheMessageAfterTheClipboard) {
    seq.s.expSave = 1;
    // No save answer is queued, so the dialog is cancelled after the clipboard has already been
    // filled.
    EXPECT_FALSE(run());
    EXPECT_EQ(platform.clipboard, isoplotExportText(seq.s));
    EXPECT_EQ(platform.lastMessage(), failure);
    EXPECT_EQ(platform.messages[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(platform.messages[0].title, "Zelkor");
    // Nothing is written under the proposed name.
    EXPECT_FALSE(test::fileBytes(dir.file("0-run.FOR-ISOPLOT")).size());
}

TEST_F(Delivery, FailedBuildLeavesTheClipboardAsItWas) {
    seq.s.expSave = 1;
    // The builder throws a run-time error, so deliverExport returns false and shows the failure
    // message without touching the clipboard or opening a dialog.
    const auto broken = [](const Store&) -> std::string {
        throw RunTimeError(RunTimeCode::SubscriptOutOfRange);
    };
    EXPECT_FALSE(deliverExport(seq.s, platform, broken, seq.s.expEXT2, failure));
    EXPECT_EQ(platform.clipboard, "before");
    EXPECT_TRUE(platform.saveDialogs.empty());
    EXPECT_EQ(platform.lastMessage(), failure);
}
