#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include "core/MasterColumns.h"
#include "core/Program.h"
#include "drift/DriftFigures.h"
#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"
#include "drift/frm_Regress.h"
#include "filelist/frm_FileList.h"
#include "files/StandardsFile.h"
#include "support/TempDir.h"

using zelkor::drift::frm_Regress;
using zelkor::filelist::frm_FileList;

using namespace zelkor;

namespace {

int count(const forms::PictureBox& p, forms::DrawOp::Kind kind) {
    int n = 0;
    for (const auto& op : p.ops()) n += op.kind == kind;
    return n;
}

// Those drawn in one colour.
int count(const forms::PictureBox& p, forms::DrawOp::Kind kind, forms::Color colour) {
    int n = 0;
    for (const auto& op : p.ops()) n += op.kind == kind && op.color == colour;
    return n;
}

template <class Labels>
std::vector<std::string> shownCaptions(Labels& labels) {
    std::vector<std::string> out;
    for (auto& [index, l] : labels)
        if (l->Visible) out.push_back(l->Caption);
    return out;
}

struct OtherWindow : forms::Form {
    explicit OtherWindow(Program& p) : Form(p, "OtherWindow") {}
};

struct DriftWindowTest : ::testing::Test, test::DriftFixture {
    Program prog{s, fake};

    // The window on a drifting sequence, as "Start correction" opens it.
    frm_Regress& open(int rows) {
        driftingSequence(rows);
        drift::startCorrection(s);
        prog.showDriftWindow();
        return *prog.loadedForm<frm_Regress>();
    }

    // The window on a drifting sequence of 42 rows with every ratio accepted as a line, the y axis
    // from 0.
    frm_Regress& openAllAccepted() {
        auto& w = open(42);
        w.chkYzoom.Value = 0;
        for (int k = 0; k <= 3; ++k) {
            w.optIsoPL[k].click();
            w.optInt[0].click();
            w.cmdInterpolate2.click();
        }
        return w;
    }

    // The window without a sequence behind it, drawing the series the test sets.
    frm_Regress& bare(long nData, std::vector<std::pair<long, double>> primaries) {
        s.nData = s.nFiles = static_cast<int>(nData);
        auto& w = prog.form<frm_Regress>();
        for (long i = 0; i <= nData; ++i) s.yData(i) = s.ySecData(i) = Value(std::string());
        for (auto [row, value] : primaries) {
            set(mst::rowType, row, "STD");
            s.yData(row) = value;
        }
        s.nDataOK = static_cast<int>(primaries.size());
        return w;
    }

    // A click on the plot at (x, y) in its own scale.
    static void clickAt(frm_Regress& w, int button, double x, double y) {
        w.pict1.mouseDown(button, 0, static_cast<float>(w.pict1.toTwipsX(x)),
                          static_cast<float>(w.pict1.toTwipsY(y)));
    }
};

}  // namespace

// The scale and the labels of the y axis: plain from 0, zoomed to the values, a single value.
TEST_F(DriftWindowTest, YAxisRangeAndLabels) {
    struct Case {
        std::vector<std::pair<long, double>> points;
        int zoom;
        double bottom, top;
        std::vector<std::string> labels;
    } cases[] = {
        {{{1, 0.98}, {3, 1.02}}, 0, 0, 1.122, {"1"}},
        {{{1, 0.98}, {3, 1.02}}, 1, 0.976, 1.024, {"0.98", "0.99", "1.00", "1.01", "1.02"}},
        {{{2, 2.0}}, 1, 1.98, 2.22, {"2.0", "2.1", "2.2"}},
    };
    for (const Case& c : cases) {
        auto& w = bare(10, c.points);
        w.chkYzoom.Value = c.zoom;
        w.A_2_PLOT();
        EXPECT_NEAR(w.pict1.ScaleLeft(), 0, 1e-12);
        EXPECT_NEAR(w.pict1.ScaleWidth(), 10.5, 1e-12);
        EXPECT_NEAR(w.pict1.ScaleTop(), c.top, 1e-9);
        EXPECT_NEAR(w.pict1.ScaleTop() + w.pict1.ScaleHeight(), c.bottom, 1e-9);
        EXPECT_EQ(shownCaptions(w.lblY), c.labels);
        EXPECT_EQ(fake.messages.size(), 0u) << fake.lastMessage();
    }
}

// A zoomed axis far above zero ticks from its own lower bound, not up from zero by a tiny step.
TEST_F(DriftWindowTest, ZoomedAxisFarFromZeroDrawsAtOnce) {
    auto& w = bare(10, {{1, 1e9}, {3, 1e9 + 2}});
    w.chkYzoom.Value = 1;
    w.A_2_PLOT();
    EXPECT_EQ(shownCaptions(w.lblY).size(), 3u);
    EXPECT_LT(w.pict2.ops().size(), 200u);
}

// The x ticks and labels by the length of the sequence, and the zoomed x axis.
TEST_F(DriftWindowTest, XAxisTicksAndLabels) {
    auto& w = bare(125, {{5, 1.0}, {60, 1.01}, {125, 1.02}});
    w.chkYzoom.Value = 0;
    w.A_2_PLOT();
    std::vector<std::string> tens;
    for (int k = 0; k <= 120; k += 10) tens.push_back(std::to_string(k));
    EXPECT_EQ(shownCaptions(w.lblX), tens);
    // Axis line, one tick per position 0..125, and the y ticks: 0 to 1.1 by 0.1 and the label's.
    const int xTicks = 126;
    const int yTicks = count(w.pict2, forms::DrawOp::Line) - 1 - xTicks;
    EXPECT_EQ(yTicks, 12 + 1);

    // Zoomed: the axis starts at the first position with a value, behind a cut mark.
    w.chkXzoom.Value = 1;
    EXPECT_NEAR(w.pict1.ScaleLeft(), 5, 1e-12);
    EXPECT_EQ(shownCaptions(w.lblX).front(), "10");

    auto& big = bare(2000, {{1, 1.0}, {2000, 1.02}});
    big.chkXzoom.Value = 0;
    big.A_2_PLOT();
    const auto labels = shownCaptions(big.lblX);
    ASSERT_EQ(labels.size(), 21u);
    EXPECT_EQ(labels.front(), "0");
    EXPECT_EQ(labels.back(), "2000");
}

// Primary points: red squares outlined black, a rejected one an empty light-blue square, a
// negative value a cross, and error bars on request.
TEST_F(DriftWindowTest, PointMarkers) {
    auto& w = bare(10, {{1, 1.0}, {2, 1.01}, {3, -0.5}});
    s.driftRejFlag(2) = 1;
    s.showErrBars = 3;
    for (long i = 1; i <= 3; ++i) s.yErr(i) = 0.01;
    w.chkYzoom.Value = 0;
    w.A_2_PLOT();
    int filledRed = 0, blueOutline = 0, crosses = 0;
    for (const auto& op : w.pict1.ops()) {
        filledRed += op.kind == forms::DrawOp::FilledBox && op.color == forms::RGB(255, 0, 0);
        blueOutline += op.kind == forms::DrawOp::Box && op.color == forms::RGB(128, 128, 255);
        crosses += op.kind == forms::DrawOp::Line && op.color == forms::RGB(255, 0, 0);
    }
    EXPECT_EQ(filledRed, 1);
    EXPECT_EQ(blueOutline, 1);
    EXPECT_EQ(crosses, 2 + 2);  // the cross and the error bars of rows 1 and 3
}

// Every shown value 0: the plot has no height, which is reported, and nothing hangs.
TEST_F(DriftWindowTest, ZeroRangeIsReported) {
    auto& w = bare(10, {{1, 0.0}, {3, 0.0}});
    w.chkYzoom.Value = 0;
    fake.messages.clear();
    w.A_2_PLOT();
    EXPECT_EQ(fake.lastMessage(), "Error occurred while plotting.");
}

// With nothing to fit the previous drawing stays.
TEST_F(DriftWindowTest, NothingToDrawKeepsTheDrawing) {
    auto& w = bare(10, {{1, 1.0}, {3, 1.02}});
    w.A_2_PLOT();
    const auto clears = w.pict1.clearCount();
    s.nDataOK = 0;
    w.A_2_PLOT();
    EXPECT_EQ(w.pict1.clearCount(), clears);
}

// Opening: the ratios on offer are marked, returning to the window shows 206Pb/238U with its own
// option selected, so that "Interpolate Now" accepts the ratio on display.
TEST_F(DriftWindowTest, ActivationShowsAndAccepts206238) {
    auto& w = open(42);
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(std::string(w.lblIsotRatio[k].Caption), "  to be done");
    EXPECT_TRUE(w.optIsoPL[0].Value);
    EXPECT_EQ(count(w.pict1, forms::DrawOp::FilledBox), 18 + 8);  // primaries, secondaries
    EXPECT_TRUE(w.comboSecStd.Visible);
    EXPECT_FALSE(w.comboSecStd2.Visible);
    EXPECT_EQ(w.comboInterBasedOn.ListCount(), 2);

    w.optIsoPL[1].click();
    EXPECT_EQ(s.plotWhat, 1);
    prog.form<OtherWindow>().Show();
    w.activate();
    EXPECT_EQ(s.plotWhat, 0);
    EXPECT_TRUE(w.optIsoPL[0].Value);
    EXPECT_FALSE(w.optIsoPL[1].Value);
    w.optInt[0].click();
    w.cmdInterpolate2.click();
    EXPECT_EQ(std::string(w.lblIsotRatio[0].Caption), "done by linear");
    EXPECT_EQ(std::string(w.lblIsotRatio[1].Caption), "  to be done");
}

// Fit boxes enable their methods; unticking the box of the selected method leaves none selected.
TEST_F(DriftWindowTest, FitBoxesEnableTheirMethods) {
    auto& w = open(42);
    w.optInt[0].click();
    ASSERT_TRUE(w.selectedMethod().has_value());
    w.chkLin.click();
    EXPECT_FALSE(w.optInt[0].Enabled);
    EXPECT_FALSE(w.selectedMethod().has_value());
    w.chkLin.click();
    EXPECT_TRUE(w.optInt[0].Enabled);
    EXPECT_FALSE(w.optInt[0].Value);
    EXPECT_FALSE(w.optInt[7].Enabled);
    w.chkZigZag.click();
    EXPECT_TRUE(w.optInt[7].Enabled);
}

// The fits, the band of the method used and the circles of the samples on it.
TEST_F(DriftWindowTest, FitsBandAndSampleCircles) {
    auto& w = open(42);
    const auto linesOf = [&](forms::Color c) { return count(w.pict1, forms::DrawOp::Line, c); };
    EXPECT_FALSE(std::string(w.lbl_LRb.Caption).empty());
    EXPECT_FALSE(std::string(w.lblDiffPoly[2].Caption).empty());
    EXPECT_TRUE(std::string(w.lblDiffPoly[3].Caption).empty());
    const auto samples = [&] {
        return count(w.pict1, forms::DrawOp::Circle, forms::RGB(128, 128, 128));
    };
    EXPECT_EQ(samples(), 0);  // no method chosen yet

    w.optInt[2].click();
    // The degree-2 curve from row 1 to 42, and its band above and below.
    EXPECT_EQ(linesOf(forms::RGB(0, 255, 0)), 41 * 3);
    EXPECT_EQ(samples(), 16);
    EXPECT_GT(s.bandHalf(20), 0);

    w.optIsoPL[5].click();  // a blank: no circles
    EXPECT_EQ(samples(), 0);
}

// Left clicks reject and restore; a click between two neighbours hits both; the last two
// standards in use cannot be rejected; a right click shows the analysis.
TEST_F(DriftWindowTest, ClicksOnThePlot) {
    auto& w = open(200);
    w.chkYzoom.Value = 0;  // the y tolerance is then about 0.009
    const double y = (s.yData(101).number() + s.yData(102).number()) / 2;
    clickAt(w, forms::vbLeftButton, 101.5, y);
    EXPECT_EQ(s.driftRejFlag(101), 1);
    EXPECT_EQ(s.driftRejFlag(102), 1);
    EXPECT_EQ(s.nRejected, 2);
    EXPECT_EQ(std::string(w.lblRej.Caption), "2");
    clickAt(w, forms::vbLeftButton, 101.5, y);
    EXPECT_EQ(s.driftRejFlag(101), 0);
    EXPECT_EQ(s.nRejected, 0);

    // Rows 1 and 2 are both hit: the line tells of the last.
    clickAt(w, forms::vbRightButton, 1, s.yData(1).number());
    EXPECT_TRUE(w.lblTestedData.Visible);
    EXPECT_EQ(std::string(w.lblTestedData.Caption).rfind("  file2.csv      6/38 age: ", 0), 0u);
    EXPECT_EQ(s.nRejected, 0);
    clickAt(w, forms::vbLeftButton, 50, 0.001);  // nothing hit: the line goes
    EXPECT_FALSE(w.lblTestedData.Visible);
}

TEST_F(DriftWindowTest, TheLastTwoStandardsStay) {
    row(1, "STD", "PRIM", 0.0537, 0.393, 0.0165, 0.0531);
    row(2, "", "", 0.06, 0.5, 0.02, 0.06);
    row(3, "STD", "PRIM", 0.0538, 0.394, 0.0166, 0.0532);
    s.primaryStdName = s.mstPrimaryStd = "PRIM";
    s.nStdTypes = 1;
    drift::startCorrection(s);
    prog.showDriftWindow();
    auto& w = *prog.loadedForm<frm_Regress>();
    ASSERT_EQ(s.nDataOK, 2);
    const auto clears = w.pict1.clearCount();
    clickAt(w, forms::vbLeftButton, 1, s.yData(1).number());
    EXPECT_EQ(s.driftRejFlag(1), 0);
    EXPECT_EQ(w.pict1.clearCount(), clears);
}

// The deviation plots span the largest deviation symmetrically with a 20 % margin.
TEST_F(DriftWindowTest, DeviationPlotRange) {
    auto& w = bare(2, {{1, 1.0}, {2, 1.0}});
    s.primaryStdName = "PRIM";
    s.std68(1) = s.std75(1) = s.std76(1) = "";  // every age compared with the table's "Age"
    const double nominal = 337.13, devs[] = {-3, 2};
    for (long i = 1; i <= 2; ++i) {
        set(mst::rowStdName, i, "PRIM");
        for (int col : {mst::ageFcr68, mst::ageFcr75, mst::ageFcr76})
            set(col, i, nominal * (1 + devs[i - 1] / 100));
        for (int col : {mst::ageFcr68Err, mst::ageFcr75Err, mst::ageFcr76Err}) set(col, i, 1.0);
        set(mst::discI, i, 0.0);
        set(mst::discII, i, 0.0);
    }
    w.A_6_PLOT_DIFF();
    EXPECT_NEAR(w.pictSt1.ScaleLeft(), -3.6, 1e-9);
    EXPECT_NEAR(w.pictSt1.ScaleWidth(), 7.2, 1e-9);
    EXPECT_EQ(std::string(w.lblSTD.Caption),
              "Primary standard:  PRIM  ( 206/238: 337.1,  207/235: 337.1,  207/206: 337.1 Ma.)");
    EXPECT_EQ(w.grid_Sum.TextMatrix(1, 1), "2.5");
    EXPECT_EQ(count(w.pictSt2, forms::DrawOp::FilledBox), 3 + 2);  // three bands, two points
}

// The improvement factor: grey when unchanged, red when worse, green when better.
TEST_F(DriftWindowTest, ImprovementFactorColours) {
    struct Case {
        double former;
        const char* text;
        forms::Color colour;
    } cases[] = {{10, "1", forms::RGB(224, 224, 224)},
                 {10 / 1.01, "1.01", forms::RGB(255, 0, 0)},
                 {10 / 0.99, "0.99", forms::RGB(0, 255, 0)}};
    for (const Case& c : cases) {
        auto& w = bare(1, {});
        s.nDataOK = 1;
        s.nStdTypes = 2;
        s.secStd1 = "St_2";
        set(mst::rowType, 1, "St_2");
        set(mst::rowStdName, 1, "SEC");
        for (int col : {mst::ageFcr68, mst::ageFcr75, mst::ageFcr76}) set(col, 1, 1065.4 * 1.02);
        set(mst::discI, 1, 0.0);
        set(mst::discII, 1, 0.0);
        s.aaDiffPrim = 8;
        s.oifSum = c.former;
        w.A_7_PLOT_SECONDARY();
        EXPECT_EQ(std::string(w.lblMIF.Caption), c.text);
        EXPECT_EQ(w.lblMIF.BackColor, c.colour);
    }
}

// The whole path: each ratio accepted, the correction applied and evaluated, then saved.
TEST_F(DriftWindowTest, AcceptEveryRatioEvaluateAndSave) {
    test::TempDir dir;
    s.mstPath = dir.file("seq.mst");
    s.mstName = "seq.mst";
    s.defaultFilePath = dir.write("defaults.def", "x");
    s.dataFilePath = dir.file("missing.csv");
    s.fileListMode = 1;
    auto& w = open(42);
    for (int k = 0; k <= 3; ++k) {
        w.optIsoPL[k].click();
        w.optInt[k == 3 ? 2 : 0].click();
        w.cmdInterpolate2.click();
    }
    EXPECT_EQ(std::string(w.lblIsotRatio[3].Caption), "done by poly 2");
    EXPECT_TRUE(w.pictSave.Visible);
    EXPECT_FALSE(w.pictSelectAnal.Visible);
    EXPECT_TRUE(w.cmdSave.Enabled);
    EXPECT_NE(w.grid_Sum.TextMatrix(1, 1), "");
    EXPECT_NE(w.grid_Sec.TextMatrix(1, 1), "");
    EXPECT_GT(count(w.pictSecond1, forms::DrawOp::Circle), 0);
    EXPECT_EQ(std::string(w.lblSensU.Caption), "   U: 100");

    w.optInt[1].click();  // every ratio done: a new method is accepted and applied at once
    EXPECT_EQ(std::string(w.lblIsotRatio[3].Caption), "done by logar.");

    w.cmdSave.click();
    EXPECT_EQ(s.mstPhase, 3);
    EXPECT_TRUE(std::filesystem::exists(s.mstPath));
    EXPECT_TRUE(std::filesystem::exists(dir.file("seq.log")));
    EXPECT_EQ(prog.loadedForm<frm_Regress>(), nullptr);
}

// A click that changes the standards in use after every ratio was accepted re-accepts the ratio on
// display; the others, fitted with the former standards, are to be done again, and the correction
// cannot be saved until each is accepted with the standards the log reports.
TEST_F(DriftWindowTest, AClickAfterAcceptanceSendsTheOtherRatiosBack) {
    test::TempDir dir;
    s.mstPath = dir.file("seq.mst");
    s.defaultFilePath = dir.write("defaults.def", "x");
    s.fileListMode = 1;
    auto& w = openAllAccepted();
    ASSERT_TRUE(w.pictSave.Visible);
    clickAt(w, forms::vbLeftButton, 1, s.yData(1).number());
    ASSERT_EQ(s.driftRejFlag(1), 1);
    EXPECT_EQ(std::string(w.lblIsotRatio[3].Caption), "done by linear");
    for (int k = 0; k <= 2; ++k)
        EXPECT_EQ(std::string(w.lblIsotRatio[k].Caption), "  to be done") << k;
    EXPECT_FALSE(w.pictSave.Visible);
    fake.messages.clear();
    w.cmdSave_Click();
    EXPECT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(s.mstPhase, 3);
    EXPECT_FALSE(std::filesystem::exists(s.mstPath));

    for (int k = 0; k <= 2; ++k) {
        w.optIsoPL[k].click();
        w.cmdInterpolate2.click();
    }
    EXPECT_TRUE(w.pictSave.Visible);
    EXPECT_TRUE(w.cmdSave.Enabled);
    for (int k = 0; k <= 3; ++k)
        EXPECT_NE(s.corrText(k).find("rejected: 1 standards."), std::string::npos) << k;
    w.cmdSave.click();
    EXPECT_EQ(s.mstPhase, 3);
}

// A mark always names the standards its factors were fitted with: a second click after every ratio
// was accepted, or a click while a blank is shown, sends back every ratio whose factors were fitted
// with the standards of before, and the correction is saved only once each is accepted again.
TEST_F(DriftWindowTest, AMarkNamesTheStandardsItsFactorsWereFittedWith) {
    for (int blankShown = 0; blankShown <= 1; ++blankShown) {
        SCOPED_TRACE(blankShown ? "a blank shown" : "a second click");
        prog.form<frm_Regress>().Unload();
        s.driftRejFlag.fill(0);
        auto& w = openAllAccepted();
        ASSERT_TRUE(w.pictSave.Visible);
        if (blankShown) {
            for (long i = 1; i <= s.nFiles; ++i)
                set(col(mst::Block::blank, 1), i, 100.0 + static_cast<double>(i % 7));
            w.optIsoPL[4].click();  // 238U blank
        } else {
            clickAt(w, forms::vbLeftButton, 1, s.yData(1).number());
        }
        clickAt(w, forms::vbLeftButton, 2, s.yData(2).number());
        ASSERT_EQ(s.driftRejFlag(2), 1);
        for (int k = 0; k <= 3; ++k)
            EXPECT_EQ(std::string(w.lblIsotRatio[k].Caption), "  to be done") << k;
        EXPECT_FALSE(w.pictSave.Visible);
        EXPECT_FALSE(w.cmdSave.Enabled);
    }
}

// Closing without saving forgets the rejections and leaves the window.
TEST_F(DriftWindowTest, CloseForgetsRejections) {
    auto& w = open(42);
    w.chkYzoom.Value = 0;
    clickAt(w, forms::vbLeftButton, 1, s.yData(1).number());
    ASSERT_EQ(s.driftRejFlag(1), 1);
    w.cmdClose.click();
    EXPECT_EQ(s.driftRejFlag(1), 0);
    EXPECT_EQ(prog.loadedForm<frm_Regress>(), nullptr);
}

// The help texts end their lines with a carriage return alone; the details list the methods.
TEST_F(DriftWindowTest, HelpAndDetails) {
    auto& w = open(42);
    s.set235_Calc = 1;
    w.cmdWasz1.click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "U235 status - disabled analytes");
    EXPECT_EQ(fake.messages[0].text.rfind("The 235U signal is calculated from 238U.\r\r", 0), 0u);
    EXPECT_EQ(fake.messages[0].text.find('\n'), std::string::npos);
    // A ratio no interpolation corrected is named as such, not shown as the file's "x".
    s.corrText(0) = "206/238 correction by linear interpolation -- rejected: 0 standards.";
    s.corrText(2) = "x";
    const std::string details = s.corrText(0) +
                                "\r\r207/235 not corrected.\r\r208/232 not corrected.\r\r207/206 "
                                "not corrected.\r\r";
    w.cmdShowDetails_Click();
    EXPECT_EQ(fake.lastMessage(), details);
    auto& list = prog.form<frm_FileList>();
    list.cmdDetails.click();
    EXPECT_EQ(fake.lastMessage(), details);
}

// A saved correction opens for viewing: its ratios read done, acceptance writes nothing.
TEST_F(DriftWindowTest, SavedCorrectionIsOnlyShown) {
    s.mstPhase = 3;
    auto& w = open(42);
    EXPECT_EQ(std::string(w.cmdClose.Caption), "Close");
    EXPECT_TRUE(w.cmdShowDetails.Enabled);
    EXPECT_EQ(std::string(w.lblIsotRatio[0].Caption), "done");
    EXPECT_FALSE(w.pictSelectAnal.Visible);
    const Value before = s.mstMatrix(mst::ff68, 3);
    w.optInt[0].click();
    w.cmdInterpolate2.click();
    EXPECT_EQ(s.mstMatrix(mst::ff68, 3).toText(), before.toText());
    EXPECT_FALSE(w.cmdSave.Enabled);
}

// A master file read back without a recorded primary standard: the sequence's primary rows name
// it, so 207Pb/235U is offered and the evaluation is captioned with it.
TEST_F(DriftWindowTest, PrimaryStandardFromTheSequence) {
    driftingSequence(42);
    s.mstPrimaryStd = s.primaryStdName = "";
    drift::startCorrection(s);
    prog.showDriftWindow();
    auto& w = *prog.loadedForm<frm_Regress>();
    EXPECT_EQ(std::string(w.lblIsotRatio[1].Caption), "  to be done");
    w.A_6_PLOT_DIFF();
    EXPECT_EQ(std::string(w.lblSTD.Caption).rfind("Primary standard:  PRIM  (", 0), 0u);
}

// A standard of the fit without a positive nominal value of the ratio in the table in force would
// enter the fit as its measured ratio, and every corrected ratio would be about 1: the window
// names it and neither accepts, applies nor saves with it. Where the table holds the value but a
// cell keeps its material out of force, the refusal names that cell and where to mend it, not a
// value to enter.
TEST_F(DriftWindowTest, AStandardWithoutNominalValueIsNamedAndRefused) {
    struct Case {
        const char* what;
        int basis;  // interpolation basis chosen before accepting
        int ratio;  // the ratio whose acceptance is refused
        void (*table)(Store&);
        const char* named;  // standard and ratio the message names
        bool heldOut = false;
    } cases[] = {
        {"the primary held out of force by a decimal comma", 1, 0,
         [](Store& t) { t.std75(1) = "0,39292"; },
         "206Pb/238U:  PRIM\r      Line 19: the 207Pb/235U ratio of column 1 (PRIM) holds "
         "'0,39292'",
         true},
        {"the primary renamed in the table", 1, 0, [](Store& t) { t.stdName(1) = "PRIM-Z"; },
         "206Pb/238U:  PRIM"},
        {"a table that lacks the primary", 1, 3,
         [](Store& t) {
             t.stdName(1) = t.stdName(2);
             t.std76(1) = t.std76(2);
             t.nStd = 1;
         },
         "207Pb/206Pb:  PRIM"},
        {"a secondary of the basis without 207/206", 2, 3, [](Store& t) { t.std76(2) = ""; },
         "207Pb/206Pb:  SEC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (auto* old = prog.loadedForm<frm_Regress>()) old->Unload();
        s.mstMatrix.fill(Value());
        s.nStdFiles = 0;
        auto& w = open(42);
        c.table(s);
        if (c.basis > 1) w.comboInterBasedOn.ListIndex = c.basis - 1;
        w.optIsoPL[c.ratio].click();
        w.optInt[0].click();
        fake.messages.clear();
        w.cmdInterpolate2.click();
        ASSERT_EQ(fake.messages.size(), 1u);
        EXPECT_NE(fake.lastMessage().find(c.named), std::string::npos) << fake.lastMessage();
        EXPECT_EQ(fake.lastMessage().find("Enter its nominal values") == std::string::npos,
                  c.heldOut)
            << fake.lastMessage();
        EXPECT_EQ(fake.lastMessage().find("where it is marked") != std::string::npos, c.heldOut)
            << fake.lastMessage();
        EXPECT_EQ(std::string(w.lblIsotRatio[c.ratio].Caption), "  to be done");
        EXPECT_TRUE(s.mstMatrix(mst::ff68 + 2 * c.ratio, 1).isBlank());
    }
}

// The table changed after every ratio was accepted (its entry renamed outside this master's
// guard): the correction is neither applied again nor saved.
TEST_F(DriftWindowTest, ASaveWithAStandardThatLostItsNominalValueIsRefused) {
    test::TempDir dir;
    s.mstPath = dir.file("seq.mst");
    s.defaultFilePath = dir.write("defaults.def", "x");
    s.fileListMode = 1;
    auto& w = openAllAccepted();
    ASSERT_TRUE(w.pictSave.Visible);
    s.stdName(1) = "PRIM-Z";
    fake.messages.clear();
    w.cmdRecalc_Click();
    EXPECT_FALSE(w.cmdSave.Enabled);
    fake.messages.clear();
    w.cmdSave_Click();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.lastMessage().find("206Pb/238U:  PRIM"), std::string::npos);
    EXPECT_NE(fake.lastMessage().find("207Pb/206Pb:  PRIM"), std::string::npos);
    EXPECT_NE(s.mstPhase, 3);
    EXPECT_FALSE(std::filesystem::exists(s.mstPath));
}

// A table read from its file with the primary's age but not its 206/238 and 207/235 ratios (as the
// delivered table gives FC-1) is taken as it stands; the correction never uses that standard for
// the missing ratios, and the ratio it has is accepted as before.
TEST_F(DriftWindowTest, APrimaryReadWithItsAgeButNoRatioIsNeverCorrectedTo) {
    auto& w = open(42);
    test::TempDir dir;
    s.defaultsDir = dir.path();
    StandardsArea edited = s;
    edited.std68(1) = edited.std68Err(1) = edited.std75(1) = edited.std75Err(1) = "";
    dir.write(files::standardsFileName, files::standardsFileBytes(edited));
    ASSERT_TRUE(files::Load_Standards(s, s, fake)) << fake.lastMessage();
    ASSERT_EQ(s.std68(1), "");
    ASSERT_NE(s.stdAge(1), "");

    const struct {
        int ratio;
        const char* named;  // empty: accepted
    } cases[] = {{0, "206Pb/238U:  PRIM"}, {1, "207Pb/235U:  PRIM"}, {3, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        w.optIsoPL[c.ratio].click();
        w.optInt[0].click();
        fake.messages.clear();
        w.cmdInterpolate2.click();
        if (*c.named) {
            ASSERT_EQ(fake.messages.size(), 1u);
            EXPECT_NE(fake.lastMessage().find(c.named), std::string::npos) << fake.lastMessage();
            EXPECT_EQ(std::string(w.lblIsotRatio[c.ratio].Caption), "  to be done");
            EXPECT_TRUE(s.mstMatrix(mst::ff68 + 2 * c.ratio, 1).isBlank());
        } else {
            EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
            EXPECT_FALSE(s.mstMatrix(mst::ff68 + 2 * c.ratio, 1).isBlank());
        }
    }
}

// The basis and the secondary choosers decide which standards enter the fits: a change after
// acceptance reopens every ratio fitted with another set, so that what is saved was fitted on the
// basis the log names; a choice that leaves a ratio's standards as they were keeps it.
TEST_F(DriftWindowTest, ABasisOrSecondaryChangeReopensRatiosFittedWithOtherStandards) {
    test::TempDir dir;
    s.mstPath = dir.file("seq.mst");
    s.defaultFilePath = dir.write("defaults.def", "x");
    s.fileListMode = 1;
    // A second secondary standard on some sample rows.
    const auto third = concordant(500);
    standard(3, "THIRD", 500, third[0], third[1], third[2], third[3]);
    auto acceptAll = [&](frm_Regress& w) {
        for (int k = 0; k <= 3; ++k) {
            w.optIsoPL[k].click();
            w.optInt[0].click();
            w.cmdInterpolate2.click();
        }
    };
    auto toBeDone = [&](frm_Regress& w) {
        std::string marks;
        for (int k = 0; k <= 3; ++k)
            marks += std::string(w.lblIsotRatio[k].Caption) == "  to be done" ? "x" : ".";
        return marks;
    };
    driftingSequence(42);
    for (long i = 3; i <= 20; i += 5) {
        set(mst::rowType, i, "St_3");
        set(mst::rowStdName, i, "THIRD");
    }
    s.nStdTypes = 3;
    s.stdTypeName3 = "THIRD";
    drift::startCorrection(s);
    prog.showDriftWindow();
    auto& w = *prog.loadedForm<frm_Regress>();
    acceptAll(w);
    ASSERT_EQ(toBeDone(w), "....");

    // The primary's factors, logged as pooled: every ratio is to be fitted again.
    w.comboInterBasedOn.ListIndex = 2;
    EXPECT_EQ(toBeDone(w), "xxxx");
    EXPECT_FALSE(w.pictSave.Visible);
    // The series on display is the pooled one, which "Interpolate Now" fits.
    EXPECT_FALSE(s.yData(4).isBlank());
    acceptAll(w);
    ASSERT_EQ(toBeDone(w), "....");

    // Another first secondary, the same as the second: the first one leaves the fit.
    w.comboSecStd.ListIndex = 1;
    EXPECT_EQ(toBeDone(w), "xxxx");
    acceptAll(w);
    // One secondary, the one in the fit already: the standards stay, and so do the ratios.
    w.comboInterBasedOn.ListIndex = 1;
    EXPECT_EQ(toBeDone(w), "....");
    // The second secondary chooser does not enter a basis of one secondary.
    w.comboSecStd2.ListIndex = 0;
    EXPECT_EQ(toBeDone(w), "....");
    w.cmdSave.click();
    EXPECT_EQ(s.mstPhase, 3);
    // The log names the basis of the fit and the secondary standard pooled in it.
    const std::string log = test::fileBytes(dir.file("seq.log"));
    EXPECT_NE(log.find("\r\nInterpolation based on Primary + both Secondary standards (THIRD)\r\n"),
              std::string::npos)
        << log;
}

// A click on a point outside every fit (a secondary standard while the basis is the primary's)
// changes no ratio's standards: nothing is to be done again.
TEST_F(DriftWindowTest, AClickOutsideTheFitsKeepsTheAcceptedRatios) {
    auto& w = openAllAccepted();
    ASSERT_TRUE(w.pictSave.Visible);
    ASSERT_FALSE(s.ySecData(4).isBlank());
    clickAt(w, forms::vbLeftButton, 4, s.ySecData(4).number());
    ASSERT_EQ(s.driftRejFlag(4), 1);
    for (int k = 0; k <= 3; ++k)
        EXPECT_EQ(std::string(w.lblIsotRatio[k].Caption).rfind("done by", 0), 0u) << k;
    EXPECT_TRUE(w.pictSave.Visible);
    EXPECT_TRUE(w.cmdSave.Enabled);
}

// Accepting every ratio leaves the row pointer on the row the time-selection window shows, so a
// row saved before the correction is the row on screen; the correction's save moves it on to the
// first sample.
TEST_F(DriftWindowTest, TheRowPointerMovesToTheSamplesWithTheSave) {
    test::TempDir dir;
    s.mstPath = dir.file("seq.mst");
    s.defaultFilePath = dir.write("defaults.def", "x");
    s.fileListMode = 1;
    s.curRow = 42;
    auto& w = openAllAccepted();
    ASSERT_TRUE(w.cmdSave.Enabled);
    EXPECT_EQ(s.curRow, 42);
    w.cmdSave.click();
    ASSERT_EQ(s.mstPhase, 3);
    EXPECT_EQ(s.curRow, 3);
}

// A row saved beside the waiting correction took its factors out of the record: the window says
// why Save went away and keeps no sensitivity, deviation or figure of the void correction.
TEST_F(DriftWindowTest, ARowSavedBesideItSaysWhySaveWentAwayAndShowsNoFigureOfTheVoidFit) {
    auto& w = openAllAccepted();
    ASSERT_NE(w.grid_Sum.TextMatrix(1, 1), "");
    ASSERT_NE(std::string(w.lblSensU.Caption), "");
    mst::clearCorrection(s, s);
    prog.rowSaved();
    EXPECT_FALSE(w.pictSave.Visible);
    EXPECT_NE(std::string(w.lblRizsa[4].Caption).find("saved anew"), std::string::npos);
    EXPECT_EQ(std::string(w.lblSensU.Caption), "");
    for (forms::Grid* g : {&w.grid_Sum, &w.grid_Sec}) EXPECT_EQ(g->TextMatrix(1, 1), "");
    EXPECT_EQ(count(w.pictSt1, forms::DrawOp::Box), 0);
    EXPECT_EQ(count(w.pictSecond1, forms::DrawOp::Circle), 0);
}

// Every ratio accepted and applied, then a choice that sends ratios back to be done: the factors
// the figures came from are void. The window shows the numbered steps again and keeps no
// sensitivity, deviation plot, evaluation grid or improvement factor of the void correction; the
// correction is applied again only once every ratio is done. Recalc pressed before then applies
// nothing either.
TEST_F(DriftWindowTest, ARatioSentBackBringsTheStepsBackAndNoFigureOfTheVoidCorrection) {
    const auto drawn = [](const forms::PictureBox& p) {
        int n = 0;
        for (const auto& op : p.ops()) n += op.kind != forms::DrawOp::Clear;
        return n;
    };
    const auto acceptAll = [](frm_Regress& w) {
        for (int k = 0; k <= 3; ++k) {
            w.optIsoPL[k].click();
            w.optInt[0].click();
            w.cmdInterpolate2.click();
        }
    };
    struct Case {
        const char* what;
        int basis;  // chosen before every ratio is accepted
        void (*change)(frm_Regress&, Store&);
    } cases[] = {
        {"another first secondary in the fit", 2,
         [](frm_Regress& w, Store&) { w.comboSecStd.ListIndex = 1; }},
        {"another basis", 2, [](frm_Regress& w, Store&) { w.comboInterBasedOn.ListIndex = 0; }},
        {"a standard left out by a click", 1,
         [](frm_Regress& w, Store& st) {
             clickAt(w, forms::vbLeftButton, 1, st.yData(1).number());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (auto* old = prog.loadedForm<frm_Regress>()) old->Unload();
        s.mstMatrix.fill(Value());
        s.nStdFiles = 0;
        driftingSequence(42);
        thirdStandard();
        drift::startCorrection(s);
        prog.showDriftWindow();
        auto& w = *prog.loadedForm<frm_Regress>();
        w.chkYzoom.Value = 0;
        w.comboInterBasedOn.ListIndex = c.basis - 1;
        acceptAll(w);
        w.optInt[1].click();  // applied once more: the improvement factor compares the two
        ASSERT_FALSE(w.ratioToBeDone());
        ASSERT_FALSE(w.pictSelectAnal.Visible);
        ASSERT_NE(w.grid_Sec.TextMatrix(1, 1), "");
        ASSERT_NE(std::string(w.lblMIF.Caption), "");
        ASSERT_GT(drawn(w.pictSt1), 0);

        c.change(w, s);
        EXPECT_TRUE(w.ratioToBeDone());
        EXPECT_TRUE(w.pictSelectAnal.Visible);
        EXPECT_TRUE(w.lblSelectHint.Visible);
        EXPECT_FALSE(w.pictSave.Visible);
        EXPECT_FALSE(w.cmdSave.Enabled);
        for (forms::Grid* g : {&w.grid_Sum, &w.grid_Sec, &w.grid_Sec2})
            EXPECT_EQ(g->TextMatrix(1, 1), "") << g->name();
        for (forms::PictureBox* p : {&w.pictSt1, &w.pictSt2, &w.pictSecond1, &w.pictSecond2,
                                     &w.pictSecond3, &w.pictSecond4})
            EXPECT_EQ(drawn(*p), 0) << p->name();
        EXPECT_EQ(std::string(w.lblMIF.Caption), "");
        EXPECT_EQ(std::string(w.lblSensU.Caption), "");
        // No caption names a standard other than its chooser does.
        EXPECT_EQ(std::string(w.lblSEC.Caption).find("SEC "), std::string::npos)
            << std::string(w.lblSEC.Caption);

        // Recalc while a ratio is to be done applies nothing.
        w.cmdRecalc.click();
        EXPECT_TRUE(w.pictSelectAnal.Visible);
        EXPECT_EQ(w.grid_Sum.TextMatrix(1, 1), "");

        // Every ratio done again: the correction is applied and shown.
        acceptAll(w);
        EXPECT_FALSE(w.pictSelectAnal.Visible);
        EXPECT_TRUE(w.cmdSave.Enabled);
        EXPECT_NE(w.grid_Sum.TextMatrix(1, 1), "");
        EXPECT_GT(drawn(w.pictSt1), 0);
    }
}

// A standard of the fit without its nominal ratio in the table enters the series as its measured
// ratio: before "Interpolate Now" the window draws no curve, band or sample value through it and
// shows no figure of it, and says in the figures' place which standard lacks which ratio and what
// to do. A basis without that standard draws the fits again.
TEST_F(DriftWindowTest, AFitOnAStandardWithoutItsNominalRatioIsNotDrawnAndSaysWhy) {
    auto& w = open(42);
    const auto linesOf = [&](forms::Color c) { return count(w.pict1, forms::DrawOp::Line, c); };
    const auto samples = [&] {
        return count(w.pict1, forms::DrawOp::Circle, drift::sampleColour(3));
    };
    s.std76(2) = "";  // SEC without its 207Pb/206Pb
    w.comboInterBasedOn.ListIndex = 1;
    w.optIsoPL[3].click();
    w.optInt[2].click();
    fake.messages.clear();
    w.chkLin.click();
    w.chkLin.click();
    EXPECT_TRUE(fake.messages.empty()) << fake.lastMessage();
    EXPECT_TRUE(w.lblNoFit.Visible);
    const std::string why = w.lblNoFit.Caption;
    EXPECT_NE(why.find("207Pb/206Pb:  SEC"), std::string::npos) << why;
    EXPECT_NE(why.find("defaults window, or choose an interpolation basis without it."),
              std::string::npos)
        << why;
    EXPECT_EQ(std::string(w.lblDiffPoly[2].Caption), "");
    EXPECT_EQ(std::string(w.lblDiff.Caption), "");
    EXPECT_FALSE(w.lblDiffPoly[2].Visible);
    EXPECT_EQ(linesOf(forms::RGB(0, 255, 0)), 0);
    EXPECT_EQ(samples(), 0);
    // The points are still shown.
    EXPECT_GT(count(w.pict1, forms::DrawOp::FilledBox), 0);

    // The other ratios have their nominal values: fitted as usual.
    w.optIsoPL[0].click();
    EXPECT_FALSE(w.lblNoFit.Visible);
    EXPECT_NE(std::string(w.lblDiffPoly[2].Caption), "");

    // The basis of the primary standard alone.
    w.optIsoPL[3].click();
    ASSERT_TRUE(w.lblNoFit.Visible);
    w.comboInterBasedOn.ListIndex = 0;
    EXPECT_FALSE(w.lblNoFit.Visible);
    EXPECT_TRUE(w.lblDiffPoly[2].Visible);
    EXPECT_NE(std::string(w.lblDiffPoly[2].Caption), "");
    EXPECT_GT(linesOf(forms::RGB(0, 255, 0)), 0);
    EXPECT_GT(samples(), 0);

    // The primary standard is in every basis: the table is all there is to mend.
    s.stdName(1) = "PRIM-Z";
    w.optIsoPL[0].click();
    ASSERT_TRUE(w.lblNoFit.Visible);
    const std::string primary = w.lblNoFit.Caption;
    EXPECT_NE(primary.find("206Pb/238U:  PRIM)"), std::string::npos) << primary;
    EXPECT_EQ(primary.substr(primary.size() - 16), "defaults window.") << primary;
}
