#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "core/AnalysisOwner.h"
#include "qt/QtHost.h"
#include "support/TimeSelectionFixture.h"

using zelkor::timeselect::frm2_UP;

using namespace zelkor;

// Mouse presses on the count-rate plot of a shown window reach the selection and rerun the
// reduction, as they do for a user.
TEST(SelectionQt, PressesOnTheShownPlotSelectAndReduce) {
    test::TimeSelectionFixture f;
    f.analysis(60, 15, 10);
    analysisRead(f.s, "/data/a.csv", "a.csv");  // a window shows only a file's analysis
    f.s.newFileOpened = 1;
    qt::QtHost host(f.prog);
    host.quitWhenNoWindow = false;
    frm2_UP& up = f.up();
    up.Show();
    QWidget* plot = host.windowOf(up)->findChild<QWidget*>(QStringLiteral("pict1"));
    ASSERT_NE(plot, nullptr);
    // 15 twips per pixel: slice i of 60 lies at i * width / 60 pixels.
    const double pixelsPerSlice = up.pict1.Width / 15.0 / 60.0;
    auto at = [&](double slice) { return QPoint(static_cast<int>(slice * pixelsPerSlice), 20); };
    QTest::mouseClick(plot, Qt::LeftButton, Qt::ShiftModifier, at(2));
    QTest::mouseClick(plot, Qt::RightButton, Qt::ShiftModifier, at(10));
    QTest::mouseClick(plot, Qt::LeftButton, {}, at(20));
    QTest::mouseClick(plot, Qt::RightButton, {}, at(50));
    EXPECT_EQ(f.s.blkStart.toDouble(), 2);
    EXPECT_EQ(f.s.blkEnd.toDouble(), 10);
    EXPECT_EQ(f.s.sigStart.toDouble(), 20);
    EXPECT_EQ(f.s.sigEnd.toDouble(), 50);
    EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
    EXPECT_GT(f.s.sigMean(6), 0) << "the reduction followed";
}
