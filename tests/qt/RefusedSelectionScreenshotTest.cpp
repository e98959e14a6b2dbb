// The time-selection window as a user sees it after a press the reduction refuses and after a row
// whose data file was moved away, written as pictures for a person to look at.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include <cstdio>
#include <filesystem>

#include "core/SliceAxis.h"
#include "qt/QtHost.h"
#include "sequence/SequenceFixture.h"

using namespace zelkor;

namespace {

struct RefusedSelectionScreenshot : test::SequenceFixture, ::testing::Test {
    void savePicture(const char* file) {
        QWidget* window = host.windowOf(up());
        ASSERT_NE(window, nullptr);
        // Pictures go to a screenshots folder beside the program directory; mkpath creates it when
        // it is absent, and a failed create or save stops the test.
        QDir dir(QStringLiteral(ZELKOR_PROGRAM_DIR "/../screenshots"));
        ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
        const QString path = dir.filePath(QString::fromLatin1(file));
        ASSERT_TRUE(window->grab().toImage().save(path));
        std::printf("screenshot: %s\n", qPrintable(QDir::cleanPath(path)));
    }
    // Turns a slice index into an x position on pict1 from the slice count and the plot's width,
    // so a press lands on that slice whatever size the window has.
    void press(int button, int shift, int slice) {
        up().pict1.mouseDown(button, shift,
                             static_cast<float>(sliceToX(slice, s.nSlices, up().pict1.Width)), 0);
    }
    qt::QtHost host{prog};
};

}  // namespace

TEST_F(RefusedSelectionScreenshot, ARefusedPressAndAFileMovedAway) {
    host.quitWhenNoWindow = false;
    loadSettings();
    writeSequence({"STD", "", "", ""});
    ASSERT_TRUE(files::Load_Master(s, fake, masterPath));
    // Fills columns ff68 through ff76Err of every row with 1.0 and sets phase 3 before saving, so
    // openMaster reads these values back.
    for (int r = 1; r <= s.nFiles; ++r)
        for (int c = mst::ff68; c <= mst::ff76Err; ++c) s.mstMatrix(c, r) = 1.0;
    s.mstPhase = 3;
    ASSERT_TRUE(files::Save_Master(s, fake, masterPath));
    openMaster();
    press(1, 1, 2);
    press(2, 1, 9);
    press(1, 0, 15);
    press(2, 0, 38);
    // Captions are taken after the four accepted presses so the refused press below can be
    // compared against them.
    const std::string low = up().lblLow.Caption(), seconds = up().lblSec1.Caption();
    press(1, 0, 5);  // inside the blank
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(up().lblLow.Caption(), low);
    EXPECT_EQ(up().lblSec1.Caption(), seconds);
    savePicture("time_selection_refused_press.png");

    std::filesystem::remove(dir.file(fileNameOf(3)));
    // The press lands at 2.5/4 of the status strip's width, inside its third quarter.
    up().pictStatus.mouseDown(1, 0, up().pictStatus.Width * 2.5f / 4, 0);
    EXPECT_TRUE(up().showsNoAnalysis());
    savePicture("time_selection_file_moved_away.png");

    up().cmdOpenNext.click();
    // The start of 15 from the earlier press is still in place after the move on.
    EXPECT_EQ(s.sigStart.toText(), "15");
    savePicture("time_selection_after_the_file_moved_away.png");
}
