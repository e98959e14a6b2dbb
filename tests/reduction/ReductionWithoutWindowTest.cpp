// The delivered example analysis reduced by the steps of reduction/ alone, over stand-in controls
// and with no program or window: it must end in the same results, and show the same, as the
// time-selection window's A__ACTION_director on the same file and selection. Also the step table.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Store.h"
#include "reduction/ReductionSteps.h"
#include "runtime/RunTimeError.h"
#include "support/ExampleAnalysis.h"
#include "support/FakePlatform.h"
#include "support/ResultPanel.h"
#include "support/TimeSelectionFixture.h"

namespace zelkor::test {

using zelkor::timeselect::frm2_UP;

namespace {

// The samples phase with the Tzero intercepts adopted, Grubbs' test and ages with 2s errors.
void samplesPhaseSettings(Store& s, FakePlatform& fake) {
    // ASSERT_NO_FATAL_FAILURE stops here if opening the example failed, since an ASSERT inside
    // that helper returns only from the helper.
    ASSERT_NO_FATAL_FAILURE(openExampleInSamplesPhase(s, fake));
    // Slots 1, 2, 3 and 5 take method 4; slot 4 keeps what the example set.
    for (int k : {1, 2, 3, 5}) s.setUserAver(k) = 4;
    s.setOL_method = 1;
    s.setErr_times = 2;
    s.setAge = 1;
}

// One comparison run: a name for SCOPED_TRACE, the settings applied to both stores, the four slice
// bounds given to select and selectIntervals in the same order, and the text typed into txtSD on
// both sides.
struct Scenario {
    const char* name;
    void (*settings)(Store&, FakePlatform&);
    int b0, b1, s0, s1;
    const char* sdFactor;
};

const Scenario scenarios[] = {
    {"first pass", readExampleFirstPass, 5, 55, 90, 190, "2"},
    {"samples phase", samplesPhaseSettings, 5, 60, 80, 195, "2"},
};

// What the reduction leaves in the store and on the view, as texts to compare.
std::vector<std::string> outcome(const Store& s, const reduction::ResultView& v) {
    std::vector<std::string> out;
    auto add = [&](const std::string& name, const std::string& text) {
        out.push_back(name + " = " + text);
    };
    // Every number goes through Value::toText, so both sides are printed by one formatter.
    auto num = [](double d) { return Value(d).toText(); };
    // For the ten ratio slots, numbers go through num; fields that may hold texts such as "n. c."
    // use their own toText.
    for (int k = 1; k <= 10; ++k) {
        const std::string at = "(" + std::to_string(k) + ")";
        for (auto [name, value] : {std::pair{"romaVal", s.romaVal(k)},
                                   {"romaRSE", s.romaRSE(k)},
                                   {"meanRej", s.meanRej(k)},
                                   {"rseRej", s.rseRej(k)},
                                   {"medorVal", s.medorVal(k)},
                                   {"tzeroVal", s.tzeroVal(k)},
                                   {"tzeroRSE", s.tzeroRSE(k)},
                                   {"regSlope", s.regSlope(k)},
                                   {"skewRatio", s.skewRatio(k)}})
            add(std::string(name) + at, num(value));
        add("medorRSE" + at, s.medorRSE(k).toText());
        add("tzeroCIpct" + at, s.tzeroCIpct(k).toText());
        add("adoptedValue" + at, s.adoptedValue(k).toText());
        add("adoptedErr" + at, s.adoptedErr(k).toText());
    }
    // The seven table rows of Mean/Tzero, EPE and skewness texts.
    for (int k = 1; k <= 7; ++k) {
        add("tableMeanText" + std::to_string(k), s.tableMeanText(k));
        add("tableEPEText" + std::to_string(k), s.tableEPEText(k));
        add("tableSkewText" + std::to_string(k), s.tableSkewText(k));
    }
    // One entry per analyte up to nAnalytes, and one rejection flag per slice, so a different
    // selection or outlier result shows as a different count or flag.
    for (int j = 1; j <= s.nAnalytes; ++j) {
        add("blkMean" + std::to_string(j), num(s.blkMean(j)));
        add("sigMean" + std::to_string(j), num(s.sigMean(j)));
        add("sigRSE" + std::to_string(j), num(s.sigRSE(j)));
    }
    for (long i = 1; i <= s.nSlices; ++i) add("rejFlag" + std::to_string(i), num(s.rejFlag(i)));
    add("beamStart", num(s.beamStart));
    add("nOutliers", num(s.nOutliers));
    add("nSigAccepted", num(s.nSigAccepted));
    add("corrStage", num(s.corrStage));
    add("endStartRatio", num(s.endStartRatio));
    add("common lead",
        s.comPb6Pct.toText() + " " + s.comPb7Pct.toText() + " " + s.comPb8Pct.toText());
    add("shares", num(s.sigShare68) + " " + num(s.sigShare75) + " " + num(s.sigShare082) + " " +
                      num(s.sigShare76));
    add("ages", num(s.age68) + " " + num(s.age75) + " " + num(s.age82) + " " + num(s.age76));
    // The twenty age outputs share one name, so a mismatch there is found only by its position in
    // the list.
    for (const Value* age :
         {&s.age68Uncorr, &s.age75Uncorr,   &s.age82Uncorr,   &s.age76Uncorr,   &s.age68Out,
          &s.age75Out,    &s.age82Out,      &s.age76Out,      &s.age68ErrOut,   &s.age75ErrOut,
          &s.age82ErrOut, &s.age76ErrOut,   &s.age68CcOut,    &s.age75CcOut,    &s.age82CcOut,
          &s.age76CcOut,  &s.age68CcErrOut, &s.age75CcErrOut, &s.age82CcErrOut, &s.age76CcErrOut})
        add("age output", age->toText());

    // The view: captions, switches, marks and every cell of the result grid.
    for (int p = 1; p <= 15; ++p) {
        add("lblAver" + std::to_string(p), v.lblAver(p).Caption);
        add("lblLoD" + std::to_string(p), v.lblLoD(p).Caption);
        // Back colours are compared as numbers.
        add("lblQUOXiso colour" + std::to_string(p), num(v.lblQUOXiso(p).BackColor));
    }
    add("lblQUOXiso(7)", v.lblQUOXiso(7).Caption);
    for (int k = 1; k <= 5; ++k)
        add("ratio labels" + std::to_string(k), std::string(v.lblMean(k).Caption) + " | " +
                                                    std::string(v.lblMedi(k).Caption) + " | " +
                                                    std::string(v.lblTz(k).Caption));
    // The four switch states join into one text.
    add("switches", num(v.chkHgCorr.Value) + num(v.chkHgCorr.Enabled) + num(v.chkCommLead.Value) +
                        num(v.chkCommLead.Enabled));
    add("lblCoP7", std::string(v.lblCoP7.Caption) + num(v.lblCoP7.Visible));
    add("negative marks", num(v.lblNegativeTz.Visible) + num(v.lblHgCorrNegative.Visible) +
                              num(v.lblPbCorrNegative.Visible));
    add("selection", std::string(v.lblLow.Caption) + " " + std::string(v.lblUpp.Caption) + " " +
                         std::string(v.lblLowBL.Caption) + " " + std::string(v.lblUppBL.Caption) +
                         " " + std::string(v.lblBLKtolig.Caption));
    add("times", std::string(v.lblSec1.Caption) + std::string(v.lblSec2.Caption) +
                     std::string(v.lblSecBL1.Caption) + std::string(v.lblSecBL2.Caption));
    add("lblRemark", v.lblRemark.Caption);
    add("quality", std::string(v.lblER.Caption) + " " + std::string(v.lblConcord1.Caption) + " " +
                       std::string(v.lblConcord2.Caption));
    for (const forms::PictureBox* bar :
         {&v.pictErrBar1, &v.pictErrBar2, &v.pictErrBar3, &v.pictErrBar5})
        add("share bar", std::string(bar->ToolTipText));
    add("buttons", num(v.cmdReject.Enabled) + num(v.cmdCopySel.Enabled) +
                       num(v.cmdCopyHead.Enabled) + num(v.cmdCopy.Enabled) + num(v.cmdApp.Enabled));
    // The grid size comes first, then every cell by row and column, so a grid of another shape
    // already fails on the size line.
    forms::Grid& g = v.Grid_Out;
    add("grid", num(g.rows()) + " x " + num(g.cols()));
    for (int r = 0; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            add("cell " + std::to_string(r) + "," + std::to_string(c), g.TextMatrix(r, c));
    return out;
}

}  // namespace

// Each scenario runs twice. The first run goes through the window's A__ACTION_director on a
// TimeSelectionFixture. The second applies the same settings and bounds to a bare Store and
// WindowlessView through reduction::reduce. The two outcomes must match line for line.
TEST(ReductionWithoutWindow, GivesWhatTheWindowGivesOnTheExample) {
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.name);

        // The window's run.
        TimeSelectionFixture f;
        // Ends this scenario at once if the settings helper asserted.
        ASSERT_NO_FATAL_FAILURE(sc.settings(f.s, f.fake));
        f.select(sc.b0, sc.b1, sc.s0, sc.s1);
        frm2_UP& up = f.up();
        up.txtSD.Text = sc.sdFactor;
        up.A__ACTION_director();
        // Any shown message means a step failed; lastMessage names it.
        ASSERT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();

        // The same without a program or window.
        Store s;
        FakePlatform fake;
        WindowlessView bare(fake);
        ASSERT_NO_FATAL_FAILURE(sc.settings(s, fake));
        selectIntervals(s, sc.b0, sc.b1, sc.s0, sc.s1);
        bare.panel.txtSD.Text = sc.sdFactor;
        // reduce runs the step chain on the bare view alone.
        reduction::reduce(s, bare.view);
        ASSERT_TRUE(fake.messages.empty()) << fake.lastMessage();

        ASSERT_EQ(s.corrStage, 2) << "the results step repeated the chain";
        const std::vector<std::string> window = outcome(f.s, up.resultView);
        const std::vector<std::string> alone = outcome(s, bare.view);
        // Equal lengths are checked first, so the index loop stays in range for both vectors.
        ASSERT_EQ(window.size(), alone.size());
        // EXPECT rather than ASSERT, so every differing line is reported, not only the first.
        for (std::size_t i = 0; i < window.size(); ++i) EXPECT_EQ(alone[i], window[i]);
        EXPECT_NE(s.adoptedValue(1).toText(), "") << "a result was formed";
        // Ages are expected only in phase 3.
        if (s.mstPhase == 3) EXPECT_GT(s.age68, 0) << "and its ages";
    }
}

// Walks every step from 0 to resultsGrid. Each row of the step table must name its own step, and
// must carry a message text exactly when its failure kind is Failure::message.
TEST(ReductionSteps, EachRowIsTheStepItNames) {
    using reduction::Step;
    for (int i = 0; i <= static_cast<int>(Step::resultsGrid); ++i) {
        const reduction::ReductionStep& row = reduction::reductionStep(static_cast<Step>(i));
        EXPECT_EQ(static_cast<int>(row.step), i) << row.procedure;
        EXPECT_EQ(row.failure == reduction::Failure::message, row.message != nullptr)
            << row.procedure;
    }
}

// How each kind of failure ends: the message of the step, silence, or the error handed to the
// step that ran it.
TEST(ReductionSteps, FailuresEndAsTheTableSays) {
    // One broken run of one step: how to break it, the expected message or nullptr for silence,
    // and passed when the error should reach the caller as RunTimeError.
    struct Case {
        reduction::Step step;
        std::function<void(ReductionFixture&)> breakIt;
        const char* message;  // nullptr: nothing shown
        bool passed;
    };
    // Signal bounds 5999 to 6002 in an analysis of only 30 slices.
    auto pastTheArrays = [](ReductionFixture& f) { f.select(2, 6, 5999, 6002); };
    // A signal of 30 to 35 runs past slice 30 for the blank correction. The outlier test shows its
    // message, the regression fails silently, and the regression with rejection hands its error
    // on.
    const Case cases[] = {
        {reduction::Step::blankCorrection, [](ReductionFixture& f) { f.select(2, 5, 30, 35); },
         "Error occurred at the calculation of blank corrected cps values (A_1a).", false},
        {reduction::Step::oneStepOutlierTest, pastTheArrays,
         "Error occurred at the outlier test (A_5).", false},
        {reduction::Step::regression, pastTheArrays, nullptr, false},
        {reduction::Step::regressionWithRejection, pastTheArrays, nullptr, true},
    };
    for (const Case& c : cases) {
        const reduction::ReductionStep& row = reduction::reductionStep(c.step);
        SCOPED_TRACE(row.procedure);
        ReductionFixture f;
        f.analysis(30, 15);
        c.breakIt(f);
        if (c.passed) {
            // An error handed on must leave runStep as RunTimeError; nothing else is checked then.
            EXPECT_THROW(reduction::runStep(c.step, f.s, f.view()), RunTimeError);
            continue;
        }
        // Otherwise runStep must absorb the failure itself.
        EXPECT_NO_THROW(reduction::runStep(c.step, f.s, f.view()));
        if (!c.message) {
            EXPECT_TRUE(f.fake.messages.empty());
            continue;
        }
        // Exactly one message, with the step's text and the program's title.
        ASSERT_EQ(f.fake.messages.size(), 1u);
        EXPECT_EQ(f.fake.messages[0].text, c.message);
        EXPECT_EQ(f.fake.messages[0].title, "Zelkor");
    }
}

}  // namespace zelkor::test
