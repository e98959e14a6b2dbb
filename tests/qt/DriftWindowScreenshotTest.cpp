#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

#include "core/MasterColumns.h"
#include "core/Program.h"
#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"
#include "drift/frm_Regress.h"
#include "qt/LayoutCheck.h"
#include "qt/QtHost.h"
#include "support/LayoutCheck.h"

using namespace zelkor;
using zelkor::drift::frm_Regress;

namespace {

// The program on screen with the colours of the delivered defaults, for a sequence the test builds.
struct OnScreen {
    test::DriftFixture f;
    Program prog{f.s, f.fake};
    qt::QtHost host{prog};
    OnScreen() {
        f.s.mstName = "sequence.mst";
        f.s.col_BL = static_cast<double>(forms::RGB(192, 224, 255));
        f.s.col_YE = static_cast<double>(forms::RGB(255, 255, 192));
        host.quitWhenNoWindow = false;
    }
};

// The window of `form` as it now stands: written into a PNG of the build tree as `name`, and
// checked for captions that do not fit and, with `overlaps`, for controls over each other.
void lookAt(qt::QtHost& host, forms::Form& form, const char* name, bool overlaps = true) {
    SCOPED_TRACE(name);
    QApplication::processEvents();
    QWidget* window = host.windowOf(form);
    ASSERT_NE(window, nullptr);
    std::printf("screenshot: %s\n",
                qPrintable(test::writeScreenshot(window, QString::fromLatin1(name))));
    EXPECT_EQ(test::problemList(test::layoutProblems(window)), "");
    if (overlaps) EXPECT_EQ(test::problemList(test::overlappingControls(form)), "");
}

}  // namespace

// The correction window on a drifting sequence after every ratio was accepted: the plot with its
// fits and band, the panel figures and the evaluation of both standards, written into a PNG of
// the build tree and checked for controls over each other and captions that do not fit.
TEST(DriftWindowOnScreen, AfterAnAcceptedFit) {
    OnScreen on;
    auto& [f, prog, host] = on;
    f.driftingSequence(42);
    drift::startCorrection(f.s);
    prog.showDriftWindow();
    auto& w = *prog.loadedForm<frm_Regress>();
    w.chkPoly[3].click();
    w.chkZigZag.click();
    for (int k = 3; k >= 0; --k) {
        w.optIsoPL[k].click();
        w.optInt[2].click();
        w.cmdInterpolate2.click();
    }
    ASSERT_TRUE(w.cmdSave.Enabled);
    EXPECT_EQ(f.fake.messages.size(), 0u) << f.fake.lastMessage();

    lookAt(host, w, "drift_window");
}

// The same window after a row of the sequence was saved beside it: every accepted ratio is to be
// done again, the points redrawn from the record, Save hidden.
TEST(DriftWindowOnScreen, AfterARowSavedBesideIt) {
    OnScreen on;
    auto& [f, prog, host] = on;
    f.driftingSequence(42);
    drift::startCorrection(f.s);
    prog.showDriftWindow();
    auto& w = *prog.loadedForm<frm_Regress>();
    for (int k = 3; k >= 0; --k) {
        w.optIsoPL[k].click();
        w.optInt[0].click();
        w.cmdInterpolate2.click();
    }
    ASSERT_TRUE(w.cmdSave.Enabled);
    mst::clearCorrection(f.s, f.s);
    prog.rowSaved();
    EXPECT_TRUE(w.ratioToBeDone());
    EXPECT_FALSE(w.pictSave.Visible);

    lookAt(host, w, "drift_window_voided");
}

// A sequence of 2000 rows: 21 x labels along the axis, none over its neighbour.
TEST(DriftWindowOnScreen, LongSequence) {
    test::DriftFixture f;
    Program prog(f.s, f.fake);
    qt::QtHost host(prog);
    host.quitWhenNoWindow = false;
    f.driftingSequence(2000);
    drift::startCorrection(f.s);
    prog.showDriftWindow();
    auto& w = *prog.loadedForm<frm_Regress>();
    w.optInt[0].click();
    lookAt(host, w, "drift_window_2000", false);
}

// The window where it has no fit to show: the basis holds a secondary standard without its
// nominal 207Pb/206Pb (the figures give way to why and what to do), and then, after every ratio was
// accepted and applied on another basis, a first secondary standard chosen anew (the numbered steps
// return, no evaluation figure stays).
TEST(DriftWindowOnScreen, WithoutAFitToShow) {
    OnScreen on;
    auto& [f, prog, host] = on;
    f.driftingSequence(42);
    f.thirdStandard();
    const std::string nominal76 = f.s.std76(2);
    f.s.std76(2) = "";
    drift::startCorrection(f.s);
    prog.showDriftWindow();
    auto& w = *prog.loadedForm<frm_Regress>();
    w.comboInterBasedOn.ListIndex = 1;
    w.optIsoPL[3].click();
    w.optInt[2].click();
    ASSERT_TRUE(w.lblNoFit.Visible);
    lookAt(host, w, "drift_window_no_fit");

    f.s.std76(2) = nominal76;
    for (int k = 3; k >= 0; --k) {
        w.optIsoPL[k].click();
        w.optInt[2].click();
        w.cmdInterpolate2.click();
    }
    ASSERT_TRUE(w.cmdSave.Enabled);
    w.comboSecStd.ListIndex = 1;
    ASSERT_TRUE(w.pictSelectAnal.Visible);
    lookAt(host, w, "drift_window_secondary_changed");
}

// A master written by an earlier version, open for reading only: every ratio fitted, and the
// status line says why the correction cannot be saved.
TEST(DriftWindowOnScreen, OpenForReadingOnly) {
    OnScreen on;
    auto& [f, prog, host] = on;
    f.driftingSequence(42);
    f.s.seqMode = true;
    f.s.mstMatrix(mst::mr68Err, 0) = "erMR 6/8 (95% C.I.)";
    drift::startCorrection(f.s);
    prog.showDriftWindow();
    auto& w = *prog.loadedForm<frm_Regress>();
    for (int k = 3; k >= 0; --k) {
        w.optIsoPL[k].click();
        w.optInt[2].click();
        w.cmdInterpolate2.click();
    }
    ASSERT_FALSE(w.cmdSave.Enabled);
    EXPECT_NE(std::string(w.lblRizsa(4).Caption).find("open for reading only"), std::string::npos);
    QApplication::processEvents();
    QWidget* window = host.windowOf(w);
    ASSERT_NE(window, nullptr);
    std::printf("screenshot: %s\n", qPrintable(test::writeScreenshot(
                                        window, QStringLiteral("drift_window_read_only"))));
    EXPECT_EQ(test::problemList(test::layoutProblems(window)), "");
    EXPECT_EQ(test::problemList(test::overlappingControls(w)), "");
}
