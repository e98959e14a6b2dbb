#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "FileListFixture.h"
#include "filelist/ExportFixture.h"
#include "filelist/FullExport.h"
#include "filelist/IsoplotExport.h"
#include "filelist/SelectedExport.h"
#include "files/ExportFile.h"
#include "files/MasterFile.h"

using zelkor::filelist::fullExportText;
using zelkor::filelist::isoplotExportText;
using zelkor::filelist::selectedExportText;
using zelkor::filelist::utExportText;

using zelkor::files::Load_Master;
using zelkor::files::Save_Master;

using namespace zelkor;

namespace {

// The content view of a processed master file, read from disk as the time-selection window's
// "Table" button leaves it.
class FileListExports : public test::FileListFixture {
protected:
    void SetUp() override {
        FileListFixture::SetUp();
        test::ExportSequence seq;
        seq.s.fileListMode = 1;
        const std::string path = dir.file("0-run.mst");
        ASSERT_TRUE(Save_Master(seq.s, platform, path));
        ASSERT_TRUE(Load_Master(s, platform, path));
        s.mstPath = path;
        s.mstName = "0-run.mst";
        s.nAnalytes = 1;
        s.nStdTypes = 3;
        for (long p = 0; p <= 400; ++p) s.Expo(p) = seq.s.Expo(p);
        s.expSave = 0;
        s.fileListMode = 2;
        list().Show();
    }
};

TEST_F(FileListExports, EachButtonPutsItsExportOnTheClipboard) {
    auto& w = list();
    EXPECT_EQ(w.cmdExpQuick.Caption(), "Isoplot export");
    EXPECT_EQ(w.cmdExpSel.Caption(), "Full export");
    EXPECT_EQ(w.cmdExpSel2.Caption(), "Selected export");
    EXPECT_TRUE(w.cmdExpQuick.Visible && w.cmdExpSel.Visible && w.cmdExpSel2.Visible);
    EXPECT_FALSE(w.cmdExpFull.Visible);  // the UT export belongs to the solution edition

    const struct {
        forms::CommandButton& button;
        std::function<std::string(const Store&)> build;
    } cases[] = {{w.cmdExpQuick, isoplotExportText},
                 {w.cmdExpSel, fullExportText},
                 {w.cmdExpSel2, selectedExportText},
                 {w.cmdExpFull, utExportText}};
    for (const auto& c : cases) {
        platform.clipboard.clear();
        c.button.click();
        EXPECT_EQ(platform.clipboard, c.build(s)) << c.button.Caption();
        EXPECT_FALSE(platform.clipboard.empty());
    }
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.saveDialogs.empty());
    EXPECT_TRUE(s.mstMatrix(0, 0).isBlank());  // the titles stay in the exported text
}

TEST_F(FileListExports, SavedExportsProposeTheirExtensionAndReportACancel) {
    s.expSave = 1;
    s.expEXT1 = "txt";
    s.expEXT2 = "FOR-ISOPLOT";
    platform.saveAnswers.push_back(dir.file("0-run.FOR-ISOPLOT"));
    list().cmdExpQuick.click();
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_EQ(platform.saveDialogs[0].fileName, dir.file("0-run.FOR-ISOPLOT"));
    EXPECT_EQ(test::fileBytes(dir.file("0-run.FOR-ISOPLOT")),
              "\"" + isoplotExportText(s) + "\"\r\n");

    list().cmdExpSel2.click();  // no answer: the dialog is cancelled
    EXPECT_EQ(platform.saveDialogs.back().fileName, dir.file("0-run.txt"));
    EXPECT_EQ(platform.lastMessage(),
              "Error occurred while trying to save the selected export file, please retry.");
    EXPECT_EQ(platform.clipboard, selectedExportText(s));

    const std::string before = platform.clipboard;
    s.Expo(1) = 999;
    list().cmdExpFull.click();
    EXPECT_EQ(platform.lastMessage(),
              "Error occurred while trying to save the export file, please retry.");
    EXPECT_EQ(platform.clipboard, before);  // left as it was
}

// Whatever extension a default file brings and whatever name the dialog returns, an export never
// replaces the open master file, its correction log, another master file or a data file of its
// sequence: it is refused before the overwrite question, and the clipboard holds the table all
// the same.
TEST_F(FileListExports, AnExportNeverReplacesAMasterFileItsLogOrADataFile) {
    s.expSave = 1;
    s.expEXT1 = "mst";
    s.mstDataDir = dir.path() + "/";
    const std::string master = test::fileBytes(s.mstPath);
    const std::string data = dir.write("smp-02.csv", "Time,U238\r\n");
    const std::string log = dir.write("0-run.log", "the correction's log");
    const std::string otherMaster = dir.write("0-other.MST", "another record");
    const std::string targets[] = {s.mstPath, data,        dir.path() + "/./smp-02.csv",
                                   log,       otherMaster, dir.file("0-new.mst")};
    for (const std::string& target : targets) {
        platform.messages.clear();
        platform.saveAnswers.push_back(target);
        platform.answers = {platform::Answer::Yes};
        list().cmdExpSel2.click();
        EXPECT_EQ(platform.saveDialogs.back().fileName, s.mstPath);
        ASSERT_EQ(platform.messages.size(), 1u) << target;
        EXPECT_EQ(platform.messages[0].text,
                  "The export can not be saved as " + target +
                      ", because that is a master file, the correction log of the open master "
                      "file or a data file of its sequence.\r\rChoose another file name, please.");
        EXPECT_EQ(platform.messages[0].icon, platform::Icon::Exclamation);
        EXPECT_EQ(platform.clipboard, selectedExportText(s));
    }
    EXPECT_EQ(test::fileBytes(s.mstPath), master);
    EXPECT_EQ(test::fileBytes(data), "Time,U238\r\n");
    EXPECT_EQ(test::fileBytes(log), "the correction's log");
    EXPECT_EQ(test::fileBytes(otherMaster), "another record");
    EXPECT_FALSE(std::filesystem::exists(dir.file("0-new.mst")));

    // Any other existing file is the user's to replace; the question names it.
    const std::string other = dir.write("0-run.sel", "old");
    platform.saveAnswers.push_back(other);
    platform.answers = {platform::Answer::Yes};
    list().cmdExpSel2.click();
    EXPECT_EQ(platform.lastMessage(), "Overwrite existing file?\r\r" + other);
    EXPECT_TRUE(zelkor::files::isExportFile(other));
}

}  // namespace
