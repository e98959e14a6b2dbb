/*
 * Checks how mouse presses on frm2_UP's plots set the blank and signal bounds and run the
 * reduction, and that refused presses or pre-defined selections leave bounds, labels, results and
 * exports unchanged. It also covers the ALT mark, the Signal ON mode, the s.d. factor box,
 * rejection against block averaging, the boundary refinement search and the pre-defined selection
 * buttons. The Selection fixture builds a 60-slice analysis and turns slice numbers into plot
 * twips. Tests set sigMean(6) to -1 before an action and then check whether it turned positive,
 * which shows whether a reduction ran.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/TimeSelectionFixture.h"
#include "timeselect/AnalysisExport.h"

namespace zelkor::test {

using zelkor::timeselect::frm2_UP;
using zelkor::timeselect::PlotPress;
using zelkor::timeselect::SelectionCause;

namespace {

// 60 slices over the design width of the count-rate plot: slice i lies at i * slice twips.
struct Selection : ::testing::Test {
    TimeSelectionFixture f;
    frm2_UP* up = nullptr;
    float slice = 0;

    void SetUp() override {
        f.analysis(60, 15, 10);
        f.s.newFileOpened = 1;
        f.s.hasTime = 1;
        // Slices are 0.25 s apart, so slice i starts at (i - 1) · 0.25 s.
        for (int i = 1; i <= 60; ++i) f.s.sliceTime(i) = (i - 1) * 0.25;
        up = &f.up();
        // Twips per slice, so slice n lies at x = n · slice on pict1.
        slice = up->pict1.Width / 60.0f;
    }
    void press(int button, int shift, double atSlice, forms::PictureBox* plot = nullptr) {
        (plot ? *plot : up->pict1).mouseDown(button, shift, static_cast<float>(atSlice * slice), 0);
    }
    // Blank 2..10 and signal 20..50 by four presses.
    void selectByMouse() {
        press(1, 1, 2);
        press(2, 1, 10);
        press(1, 0, 20);
        press(2, 0, 50);
    }
};

TEST_F(Selection, PressesSetTheBoundsAndReduce) {
    selectByMouse();
    EXPECT_EQ(f.s.blkStart.toDouble(), 2);
    EXPECT_EQ(f.s.blkEnd.toDouble(), 10);
    EXPECT_EQ(f.s.sigStart.toDouble(), 20);
    EXPECT_EQ(f.s.sigEnd.toDouble(), 50);
    // Bounds are inclusive: 20 to 50 is 31 slices and 2 to 10 is 9.
    EXPECT_EQ(f.s.nSigSlices.toDouble(), 31);
    EXPECT_EQ(f.s.nBlkSlices.toDouble(), 9);
    EXPECT_EQ(up->lblMeasSel.Caption(), " 31 ");
    EXPECT_EQ(up->lblBLKtolig.Caption(), " 9 ");
    // Slice 20 lies at 4.75 s and slice 10 at 2.25 s, shown with one decimal.
    EXPECT_EQ(up->lblSec1.Caption(), " 4.8 ");
    EXPECT_EQ(up->lblSecBL2.Caption(), " 2.3 ");
    // The upper label starts at the signal end's x. The lower label ends at the start's x, so its
    // width is subtracted.
    EXPECT_FLOAT_EQ(up->lblUpp.Left, up->pict1.Left + 50 * slice);
    EXPECT_FLOAT_EQ(up->lblLow.Left, up->pict1.Left + 20 * slice - up->lblLow.Width);
    EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
    EXPECT_GT(f.s.sigMean(6), 0) << "the reduction ran";
    EXPECT_TRUE(up->cmdCopy.Enabled());
}

// A press whose selection the reduction refuses, a signal start inside the blank or a blank end
// inside the signal, changes nothing: the bounds, their labels, the results, the copied line and
// the line appended to the summary file stay those of the selection that was reduced.
TEST_F(Selection, ARefusedPressLeavesTheSelectionItsLabelsAndEveryOutputAsTheyWere) {
    TempDir dir;
    f.s.lastDataDir = dir.path();
    f.s.dataFileName = "spot01.csv";
    f.s.dataFilePath = dir.file(f.s.dataFileName);
    // Puts the data file in the temporary directory, so the summary file is written there too.
    f.ownAnalysis(f.s.dataFilePath, f.s.dataFileName);
    selectByMouse();
    up->cmdCopy.click();
    const std::string copied = f.fake.clipboard;
    ASSERT_NE(copied.find("\t2 to 10\t20 to 50\t"), std::string::npos) << copied;
    auto shown = [&] {
        std::vector<std::string> labels;
        for (forms::Label* l : {&up->lblLow, &up->lblUpp, &up->lblSec1, &up->lblSec2,
                                &up->lblMeasSel, &up->lblBLKtolig, &up->lblSecBL1, &up->lblSecBL2})
            labels.push_back(l->Caption() + (l->Visible() ? "" : " (hidden)"));
        labels.push_back(std::to_string(up->lblLow.Left()));
        labels.push_back(std::to_string(up->lblUpp.Left()));
        return labels;
    };
    const std::vector<std::string> before = shown();
    // Snapshot of results from the accepted selection, to compare after each refused press.
    const double ratio = f.s.adoptedValue(1).number(), blank206 = f.s.blkMean(6);
    const double xs[] = {f.s.blkStartX, f.s.blkEndX, f.s.sigStartX, f.s.sigEndX};

    const struct {
        const char* what;
        int button, shift;
        double at;
    } presses[] = {{"a left press inside the blank", 1, 0, 5},
                   {"a SHIFT + right press inside the signal", 2, 1, 30}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.what);
        f.fake.messages.clear();
        press(p.button, p.shift, p.at);
        // Each refusal is told exactly once.
        ASSERT_EQ(f.fake.messages.size(), 1u);
        EXPECT_EQ(f.fake.lastMessage(),
                  "The selected time interval overlaps the blank interval. Select the interval "
                  "outside the blank interval by left and right mouse clicks, please.");
        EXPECT_EQ(std::vector<double>({f.s.blkStart.toDouble(), f.s.blkEnd.toDouble(),
                                       f.s.sigStart.toDouble(), f.s.sigEnd.toDouble(),
                                       f.s.nBlkSlices.toDouble(), f.s.nSigSlices.toDouble()}),
                  std::vector<double>({2, 10, 20, 50, 9, 31}));
        EXPECT_EQ(std::vector<double>({f.s.blkStartX, f.s.blkEndX, f.s.sigStartX, f.s.sigEndX}),
                  std::vector<double>(std::begin(xs), std::end(xs)));
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(f.s.adoptedValue(1).number(), ratio);
        EXPECT_EQ(f.s.blkMean(6), blank206);

        f.fake.clipboard.clear();
        up->cmdCopy.click();
        EXPECT_EQ(f.fake.clipboard, copied);
        up->cmdApp.click();
        const std::string summary = fileBytes(timeselect::summaryFilePath(f.s));
        ASSERT_GE(summary.size(), copied.size() + 2);
        // The appended line is the one copied before the refusal, followed by CRLF.
        EXPECT_EQ(summary.substr(summary.size() - copied.size() - 2), copied + "\r\n");
        // A rerun reduces the selection in force.
        up->mark_selection(SelectionCause::rerun);
        EXPECT_EQ(f.s.adoptedValue(1).number(), ratio);
        EXPECT_EQ(f.s.sigStart.toDouble(), 20);
        EXPECT_EQ(f.s.blkEnd.toDouble(), 10);
    }
    // The same refused press is told again.
    press(1, 0, 5);
    EXPECT_EQ(f.fake.messages.size(), 2u);
}

TEST_F(Selection, PressPositionsRoundToTheNearestSlice) {
    const struct {
        double at;
        double start;
    } cases[] = {{0.49, 1}, {0.5, 1}, {1.49, 1}, {1.5, 2}, {59.6, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        press(1, 0, c.at);
        EXPECT_EQ(f.s.sigStart.toDouble(), c.start);
    }
    press(2, 0, 0.2);  // a right press in the first half slice ends at 0: nothing to reduce
    EXPECT_EQ(f.s.sigEnd.toDouble(), 0) << "the start was pressed further right, but is refused";
}

TEST_F(Selection, ABoundNeverCrossesTheOtherBoundOfItsInterval) {
    selectByMouse();
    const double endX = f.s.sigEndX;
    // A negative mean shows whether the next press reduced.
    f.s.sigMean(6) = -1;  // marks a rerun
    // pict2 takes raw twips, so endX + 1 lies just right of the end's press.
    up->pict2.mouseDown(1, 0, static_cast<float>(endX + 1), 0);
    EXPECT_EQ(f.s.sigStart.toDouble(), 20) << "a start right of the end's press is refused";
    EXPECT_EQ(f.s.sigMean(6), -1) << "and nothing is reduced";

    // Exactly at the end's press the rule gives a one-slice interval, which the reduction
    // refuses as too short: the press is undone with that message.
    up->pict2.mouseDown(1, 0, static_cast<float>(endX), 0);
    EXPECT_EQ(f.fake.lastMessage(),
              "The selected time interval is too short (<4). Select longer interval by left and "
              "right mouse clicks, please.");
    EXPECT_EQ(f.s.sigStart.toDouble(), 20);
    EXPECT_EQ(f.s.nSigSlices.toDouble(), 31);
    EXPECT_EQ(f.s.sigMean(6), -1) << "and nothing is reduced";

    // SHIFT + left at 11 would put the blank start past blank end 10.
    press(1, 1, 11);
    EXPECT_EQ(f.s.blkStart.toDouble(), 2) << "blank start right of the blank end's press";
    // SHIFT + right at 1 would put the blank end before blank start 2.
    press(2, 1, 1);
    EXPECT_EQ(f.s.blkEnd.toDouble(), 10) << "blank end left of the blank start's press";
}

TEST_F(Selection, OtherKeysAndButtonsChangeNoBoundButStillReduce) {
    selectByMouse();
    // Shifts 2 and 3 and button 4 fall outside the bound rules, yet each press still reduces.
    for (auto [button, shift] : {std::pair{1, 2}, {4, 0}, {1, 3}}) {
        SCOPED_TRACE(shift);
        f.s.sigMean(6) = -1;
        press(button, shift, 30);
        EXPECT_EQ(f.s.sigStart.toDouble(), 20);
        EXPECT_EQ(f.s.sigEnd.toDouble(), 50);
        EXPECT_GT(f.s.sigMean(6), 0);
    }
    f.s.newFileOpened = 0;
    // With no file opened, a SHIFT press moves no blank bound.
    press(1, 1, 5);
    EXPECT_EQ(f.s.blkStart.toDouble(), 2) << "no blank before a data file was opened";
}

TEST_F(Selection, OnlyAPressSelectsWhereItWasPressed) {
    // The same left press at slice 30 handed over with each cause; every cause reduces.
    const struct {
        SelectionCause cause;
        double sigStart, sigEnd;
    } cases[] = {
        {SelectionCause::press, 30, 50},
        {SelectionCause::rerun, 20, 50},
        {SelectionCause::refinedSelection, 20, 45},  // the proposal, not the press
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cause));
        // Restores 20 to 50 before each cause.
        selectByMouse();
        f.s.bzzStart = 20;
        f.s.bzzEnd = 45;
        up->lblBestLow.Caption = "";
        up->lblBestUpp.Caption = "45";
        f.s.sigMean(6) = -1;
        up->mark_selection(c.cause, PlotPress{1, 0, 30 * slice});
        EXPECT_EQ(f.s.sigStart.toDouble(), c.sigStart);
        EXPECT_EQ(f.s.sigEnd.toDouble(), c.sigEnd);
        EXPECT_GT(f.s.sigMean(6), 0) << "reduced";
    }
}

TEST_F(Selection, AltMarksOneSliceInsideTheSignal) {
    selectByMouse();
    // ALT + left at 33 lies inside signal 20..50, so it is taken as the mark.
    press(1, 4, 33);
    EXPECT_EQ(f.s.altMarkSlice, 33);
    f.s.sigMean(6) = -1;  // marks a rerun
    press(1, 4, 55);
    EXPECT_EQ(f.s.altMarkSlice, 33) << "a mark beyond the signal end is refused, the last stays";
    EXPECT_EQ(f.s.sigMean(6), -1) << "and nothing is reduced";
    // This clears the mark and, unlike the refused mark, reduces.
    press(2, 4, 40);
    EXPECT_EQ(f.s.altMarkSlice, 0) << "ALT with the right button clears the mark";
    EXPECT_GT(f.s.sigMean(6), 0);
}

TEST_F(Selection, SignalOnIsSetByAClickAtOrLeftOfTheSignalStart) {
    selectByMouse();
    // Puts the form into Signal ON click mode, as the new caption says.
    up->lblBeam_St.click();
    EXPECT_EQ(up->lblBeam_St.Caption(), " You can modify 'Signal ON' now by a mouse click.  ");
    f.s.sigMean(6) = -1;
    press(1, 0, 25);
    EXPECT_TRUE(f.s.signalOnClickMode) << "right of the signal start: refused, the mode stays";
    // At 18, left of start 20, the click is taken. It ends the mode and only sets beamStart.
    press(1, 0, 18);
    EXPECT_FALSE(f.s.signalOnClickMode);
    EXPECT_EQ(f.s.beamStart, 18);
    EXPECT_EQ(f.s.sigStart.toDouble(), 20) << "no bound moves";
    EXPECT_EQ(f.s.sigMean(6), -1) << "and nothing is reduced until the next run";
}

TEST_F(Selection, TheSdFactorMustBeAtLeastOne) {
    selectByMouse();
    const std::string message =
        "The s.d. value at the out lier test is too low, type a numer between 1 and 5.";
    for (const char* text : {"0.5", "abc", ""}) {
        SCOPED_TRACE(text);
        f.fake.messages.clear();
        up->txtSD.Text = text;
        // Key 13 (Enter) checks the box. Below 1, or no number, gives one untitled message and
        // focus returns to the box.
        up->txtSD.keyPress(13);
        ASSERT_EQ(f.fake.messages.size(), 1u);
        EXPECT_EQ(f.fake.messages[0].text, message);
        EXPECT_EQ(f.fake.messages[0].title, "");
        EXPECT_TRUE(up->txtSD.hasFocus());
    }
    // Accepted texts show no message and trigger a reduction.
    for (const char* text : {"1", "1e3", "2,5"}) {
        SCOPED_TRACE(text);
        f.fake.messages.clear();
        f.s.sigMean(6) = -1;
        up->txtSD.Text = text;
        up->txtSD.keyPress(13);
        EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
        EXPECT_GT(f.s.sigMean(6), 0);
    }
}

TEST_F(Selection, RejectionAndBlockAveragingExcludeEachOther) {
    selectByMouse();
    ASSERT_TRUE(f.s.rejup.equals(1));
    // cmdReject toggles rejup between 1 and 0.
    up->cmdReject.click();
    EXPECT_TRUE(f.s.rejup.equals(0));
    up->cmdReject.click();
    EXPECT_TRUE(f.s.rejup.equals(1));
    EXPECT_EQ(up->lblFusion.Caption(), "1");
    f.s.rejFlag(25) = 1;
    // Min above Max, so the scroll bar runs inverted. Setting Value 3 makes the block size 3.
    up->VScroll2.Min = 4;
    up->VScroll2.Max = 1;
    up->VScroll2.Value = 3;
    // Block averaging turns rejection off, clears the flag on slice 25, accepts all 31 slices and
    // resets the caption.
    EXPECT_EQ(up->lblFusion.Caption(), "3");
    EXPECT_TRUE(f.s.rejup.equals(0));
    EXPECT_EQ(f.s.rejFlag(25), 0);
    EXPECT_EQ(f.s.nSigAccepted, 31);
    EXPECT_EQ(up->cmdReject.Caption(), "Reject outliers");
}

TEST_F(Selection, TheRatioScaleNeverReachesZero) {
    selectByMouse();
    // 0 is pushed back to at least 1, and ratioPlotScale follows the bar.
    up->VScroll3.Value = 0;
    EXPECT_GE(up->VScroll3.Value(), 1);
    EXPECT_EQ(f.s.ratioPlotScale, up->VScroll3.Value());
}

// Refinement: the signal 20..39 (20 slices) of noisy ratios.
struct Refinement : Selection {
    void SetUp() override {
        Selection::SetUp();
        for (int i = 15; i <= 60; ++i) {
            // The wobble runs from -0.06 to +0.06. For i = 15, 118785 mod 13 = 4 gives -0.02, so
            // the two columns hold 4900 and 252.5.
            const double wobble = ((i * 7919) % 13 - 6) * 0.01;
            f.s.rawSignal(i, 6) = 5000 * (1 + wobble);
            // The second column moves by half the wobble the other way, so their ratio varies from
            // slice to slice.
            f.s.rawSignal(i, 5) = 250 * (1 - wobble * 0.5);
        }
        press(1, 1, 2);
        press(2, 1, 10);
        press(1, 0, 20);
        press(2, 0, 39);
        // Fills the unit list only if the form has none: item 0 is percent, item 1 is data slices.
        if (up->comboBzz.ListCount() == 0) {
            up->comboBzz.AddItem("%");
            up->comboBzz.AddItem("data");
        }
        up->comboBzz.ListIndex = 0;
        f.s.setBzzMethod = 0;
        f.s.setBzzPlot = 1;
        f.s.setBzz_Prompt = 0;
    }
};

TEST_F(Refinement, SearchesAroundTheMarkedIntervalAndRestoresIt) {
    up->txtZizzRange.Text = "10";
    up->cmdZizeges.click();
    EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
    // 10 % of the 20-slice signal gives a search range of 2 slices.
    EXPECT_EQ(f.s.bzzRange, 2);
    // The search itself leaves the marked interval in force.
    EXPECT_EQ(f.s.sigStart.toDouble(), 20);
    EXPECT_EQ(f.s.sigEnd.toDouble(), 39);
    EXPECT_NE(up->lblRMS68.Caption(), "");
    EXPECT_FALSE(up->cmdZizeges.Visible());
    // Whether a better interval is found depends on the data, so accepting is checked only when
    // one is proposed.
    if (up->lblImprove.Caption() != "no") {
        ASSERT_TRUE(up->cmdAccept.Visible());
        const std::string low = up->lblBestLow.Caption(), upp = up->lblBestUpp.Caption();
        up->cmdAccept.click();
        // An empty best-bound label leaves that bound out of the check.
        if (!low.empty()) EXPECT_EQ(f.s.sigStart.toText(), low);
        if (!upp.empty()) EXPECT_EQ(f.s.sigEnd.toText(), upp);
        EXPECT_TRUE(up->cmdZizeges.Visible());
        EXPECT_EQ(up->lblImprove.Caption(), "") << "back to idle";
    }
}

TEST_F(Refinement, ARangeTooLargeForTheIntervalIsRefused) {
    // 40 % of 20 slices asks for a range the interval cannot hold.
    up->txtZizzRange.Text = "40";
    up->cmdZizeges.click();
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text,
              "The time interval is too short for the selected boundary optimaztion!");
    EXPECT_EQ(up->lblImprove.Caption(), "no");
    EXPECT_EQ(f.s.sigStart.toDouble(), 20);
}

TEST_F(Refinement, WithoutSpreadNothingIsProposed) {
    // Flat ratios: no deviation to measure the shape against, so no interval is better.
    for (int i = 15; i <= 60; ++i) {
        f.s.rawSignal(i, 6) = 5000;
        f.s.rawSignal(i, 5) = 250;
    }
    // Pressing the end again reduces with the flat data before the search.
    press(2, 0, 39);
    for (int method : {0, 1}) {
        SCOPED_TRACE(method);
        f.s.setBzzMethod = method;
        up->cmdZizeges.click();
        EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
        EXPECT_EQ(up->lblImprove.Caption(), "no");
        // Re-pressing the end returns the search to idle, so the next method starts afresh.
        press(2, 0, 39);  // back to idle for the next search
    }
}

TEST(PreDefinedSelectionButtons, BoundsStayInsideTheFile) {
    TimeSelectionFixture f;
    f.analysis(60, 15, 10);
    // Both zero, so the bounds are read as absolute slice numbers.
    f.s.setPreSelSec = 0;
    f.s.setPreSelAbs = 0;
    f.s.setPreSelB1 = -3;
    f.s.setPreSelB2 = 10;
    f.s.setPreSel1 = 30;
    f.s.setPreSel2 = 900;
    frm2_UP& up = f.up();
    up.cmdPre_DefSel.click();
    // Blank start -3 is clamped to slice 1.
    EXPECT_EQ(f.s.blkStart.toDouble(), 1);
    EXPECT_EQ(f.s.sigEnd.toDouble(), 60);
    // Signal end 900 is clamped to 60, so 30 to 60 gives 31 slices.
    EXPECT_EQ(f.s.nSigSlices.toDouble(), 31);
    EXPECT_GT(f.s.sigMean(6), 0) << "reduced";

    // The signal now starts after its end. The changed blank start 3 must not be applied either.
    f.s.setPreSel1 = 50;
    f.s.setPreSel2 = 40;
    f.s.setPreSelB1 = 3;
    f.fake.messages.clear();
    up.cmdPre_DefSel.click();
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text,
              "The pre-defined signal interval starts after its end (slice 50 to 40) in this "
              "file, so it was not applied.\r\rCheck the pre-defined selection in the Default "
              "window.");
    EXPECT_EQ(f.s.sigStart.toDouble(), 30) << "the selection stays as it was";
    EXPECT_EQ(f.s.blkStart.toDouble(), 1);
}

// A placement that the reduction refuses (an overlap with the blank, a blank too short) leaves the
// selection, its labels, its results and the next press as they were before the button.
TEST_F(Selection, ARefusedPreDefinedSelectionLeavesEverythingAsItWas) {
    const std::string overlap =
        "The selected time interval overlaps the blank interval. Select the interval outside the "
        "blank interval by left and right mouse clicks, please.";
    struct Case {
        int seconds, relative;
        double b1, b2, s1, s2, delay, length;
        std::string message;
        // How many messages the button gives. The last of them must be the one named in the case.
        std::size_t messages;
    } cases[] = {
        {0, 0, 5, 30, 12, 55, 0, 0, overlap, 2},  // the blank holds the signal as well
        {0, 0, 3, 5, 20, 50, 0, 0,
         "The selected blank interval is too short (< 4). Select longer blank interval by SHIFT + "
         "left and right mouse clicks, please.",
         1},
        // The delivered defaults on 0.25 s slices: blank 14 to 18 holds the signal, so the search
        // of Signal ON fails, and the signal 15 to 40 overlaps the blank.
        {1, 1, 3, 18, 25, 50, 3, 25, overlap, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b1);
        selectByMouse();
        // Not derived by the reduction, so the check below shows the refused button did not
        // overwrite it.
        f.s.beamStart = 17;  // set by hand
        up->cmdCopy.click();
        const std::string copied = f.fake.clipboard;
        const std::string labels[] = {up->lblBLKtolig.Caption, up->lblUpp.Caption,
                                      up->lblSec1.Caption,     up->lblSec2.Caption,
                                      up->lblSecBL1.Caption,   up->lblSecBL2.Caption};
        // Reference values from the selection in force, to compare after the refusal.
        const double blank206 = f.s.blkMean(6), ratio = f.s.adoptedValue(1).number();

        f.s.setPreSelSec = c.seconds;
        f.s.setPreSelAbs = c.relative;
        f.s.setPreSelB1 = c.b1;
        f.s.setPreSelB2 = c.b2;
        f.s.setPreSel1 = c.s1;
        f.s.setPreSel2 = c.s2;
        f.s.setPreSelD = c.delay;
        f.s.setPreSelL = c.length;
        f.fake.messages.clear();
        up->cmdPre_DefSel.click();
        ASSERT_EQ(f.fake.messages.size(), c.messages);
        EXPECT_EQ(f.fake.lastMessage(), c.message);

        EXPECT_EQ(f.s.blkStart.toDouble(), 2);
        EXPECT_EQ(f.s.blkEnd.toDouble(), 10);
        EXPECT_EQ(f.s.sigStart.toDouble(), 20);
        EXPECT_EQ(f.s.sigEnd.toDouble(), 50);
        EXPECT_EQ(f.s.nBlkSlices.toDouble(), 9);
        EXPECT_FLOAT_EQ(f.s.blkEndX, 10 * slice);
        EXPECT_EQ(f.s.beamStart, 17);
        EXPECT_EQ(f.s.blkMean(6), blank206);
        EXPECT_EQ(f.s.adoptedValue(1).number(), ratio);
        const std::string after[] = {up->lblBLKtolig.Caption, up->lblUpp.Caption,
                                     up->lblSec1.Caption,     up->lblSec2.Caption,
                                     up->lblSecBL1.Caption,   up->lblSecBL2.Caption};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(after[k], labels[k]) << k;
        EXPECT_FLOAT_EQ(up->lblUpp.Left, up->pict1.Left + 50 * slice);
        up->cmdCopy.click();
        EXPECT_EQ(f.fake.clipboard, copied);

        // The next press is judged against the selection in force, not the refused one.
        f.fake.messages.clear();
        // A start at 12 clears blank end 10 in force, but would lie inside the refused blank, so
        // it must be taken.
        press(1, 0, 12);
        EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
        EXPECT_EQ(f.s.sigStart.toDouble(), 12);
        // And pressing the button again says again why it is refused.
        up->cmdPre_DefSel.click();
        EXPECT_EQ(f.fake.lastMessage(), c.message);
    }
}

TEST(PreDefinedSelectionButtons, TheWarningAndThePrompt) {
    TimeSelectionFixture f;
    f.analysis(60, 15, 10);
    frm2_UP& up = f.up();
    up.WaszPrompt.click();
    // The warning has its own title. Its text opens with a CR, holds a 72-dash rule framed by
    // blank lines before the recommendation, and ends with two CRs.
    ASSERT_EQ(f.fake.messages.size(), 1u);
    const std::string& text = f.fake.messages[0].text;
    EXPECT_EQ(f.fake.messages[0].title, "Warning about the danger of overwriting");
    EXPECT_EQ(text.substr(0, 5), "\rThis");
    EXPECT_NE(text.find("\r\r" + std::string(72, '-') + "\r\rRecommendation"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\r");
    // The check box writes straight through to setPrePrompt.
    up.chkPrePrompt.Value = 1;
    EXPECT_TRUE(f.s.setPrePrompt.equals(1));
    up.chkPrePrompt.Value = 0;
    EXPECT_TRUE(f.s.setPrePrompt.equals(0));
}

}  // namespace
}  // namespace zelkor::test
