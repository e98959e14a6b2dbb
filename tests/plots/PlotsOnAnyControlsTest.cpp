/*
 * Checks that the three plot functions draw on a bare host panel exactly what the time-selection
 * window draws through its own handlers from the same store. copyPlace and mirrorWindow copy the
 * window's geometry, colours, check boxes and label styles onto the host, so any difference comes
 * from the drawing and not from the controls. analysisToDraw fills slice ratios, blank-corrected
 * count rates and ratio means. Each case then changes the store, draws on the host, redraws on the
 * window and compares draw operations, labels, the reject caption and messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PlotFixture.h"
#include "forms/Form.h"
#include "plots/Plots.h"

using zelkor::timeselect::frm2_UP;

using namespace zelkor;
using forms::DrawOp;

namespace {

// The geometry and state of a control of the window, given to its stand-in on the host.
template <class C>
void copyPlace(const C& from, C& to) {
    to.Left = from.Left();
    to.Top = from.Top();
    to.Width = from.Width();
    to.Height = from.Height();
    to.ForeColor = from.ForeColor();
    to.BackColor = from.BackColor();
}

// The shared prefix is compared first, so a failure names the first differing operation by index,
// kind, start point and colour; a difference in length fails only when that prefix agrees. Two
// empty surfaces pass.
testing::AssertionResult sameDrawing(const forms::Surface& a, const forms::Surface& b) {
    const auto &x = a.ops(), &y = b.ops();
    for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        const DrawOp &p = x[i], &q = y[i];
        if (p.kind != q.kind || p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2 ||
            p.radius != q.radius || p.color != q.color || p.width != q.width ||
            p.style != q.style || p.fill != q.fill)
            return testing::AssertionFailure()
                   << "operation " << i << " differs: kind " << p.kind << " against " << q.kind
                   << ", from (" << p.x1 << ", " << p.y1 << ") against (" << q.x1 << ", " << q.y1
                   << "), colour " << p.color << " against " << q.color;
    }
    if (x.size() != y.size())
        return testing::AssertionFailure() << x.size() << " operations against " << y.size();
    return testing::AssertionSuccess();
}

// What a label shows.
std::string shown(const forms::Label& l) {
    // Caption, visibility, position and boldness go into one string, so a single EXPECT_EQ
    // compares them all and a failure prints both sides.
    return l.Caption() + (l.Visible() ? " shown at " : " hidden at ") + std::to_string(l.Left()) +
           "," + std::to_string(l.Top()) + (l.FontBold() ? ", bold" : "");
}

struct PlotsOnAnyControls : ::testing::Test, test::WindowPlotFixture {
    // A platform of its own collects the host's messages apart from the window's fake, so the two
    // lists can be compared.
    test::FakePlatform hostPlatform;
    // Declared above host, because members are initialised in declaration order and host is
    // created from this manager.
    forms::WindowManager wm{hostPlatform};
    // A bare window holding the controls the plots draw on and read: no program, no time
    // selection behind it.
    test::PlotPanel& host = wm.formFor<test::PlotPanel>(wm);

    // The labels the plots set, the host's beside the window's.
    std::vector<std::pair<forms::Label*, forms::Label*>> labels() {
        frm2_UP& f = up();
        // mirrorWindow and the comparison both walk this list, so a label left out here is neither
        // copied nor checked.
        return {{&host.lblBeam_St, &f.lblBeam_St},
                {&host.lblMeasSel, &f.lblMeasSel},
                {&host.lblMaxCps, &f.lblMaxCps},
                {&host.lblMaxCps2, &f.lblMaxCps2},
                {&host.lbl10, &f.lbl10},
                {&host.lbl100, &f.lbl100},
                {&host.lbl1000, &f.lbl1000},
                {&host.lbl10k, &f.lbl10k},
                {&host.lbl100k, &f.lbl100k},
                {&host.lbl1m, &f.lbl1m},
                {&host.lbl10m, &f.lbl10m},
                {&host.lblReject, &f.lblReject},
                {&host.lblOM, &f.lblOM},
                {&host.lblSecON, &f.lblSecON},
                {&host.lblRizsa(12), &f.lblRizsa(12)},
                {&host.lblRizsa(13), &f.lblRizsa(13)},
                {&host.lblXY, &f.lblXY},
                {&host.lblMidAge, &f.lblMidAge},
                {&host.lblIIS(0), &f.lblIIS(0)},
                {&host.lblFusion, &f.lblFusion}};
    }

    // The host's controls as the window's stand now.
    void mirrorWindow() {
        frm2_UP& f = up();
        // The logarithmic ticks on the surface are drawn in the form's ForeColor, so the host
        // needs the window's.
        host.ForeColor = f.ForeColor();
        copyPlace(f.pict1, host.pict1);
        copyPlace(f.pict2, host.pict2);
        copyPlace(f.pict3, host.pict3);
        for (auto [mine, window] : labels()) {
            mine->FontName = window->FontName();
            mine->FontSize = window->FontSize();
            mine->FontBold = window->FontBold();
            mine->Alignment = window->Alignment();
            mine->AutoSize = window->AutoSize();
            copyPlace(*window, *mine);
            mine->Caption = window->Caption();
            mine->Visible = window->Visible();
        }
        host.cmdReject.Caption = f.cmdReject.Caption();
        // Fifteen analyte positions and seven ratios, the same ranges plotAnalysis switches on.
        for (int k = 1; k <= 15; ++k) {
            host.chkI(k).Value = f.chkI(k).Value();
            host.lblQUOXiso(k).ForeColor = f.lblQUOXiso(k).ForeColor();
        }
        for (int k = 1; k <= 7; ++k) host.chkRatio(k).Value = f.chkRatio(k).Value();
        host.optLi.Value = f.optLi.Value();
        host.chkLinReg.Value = f.chkLinReg.Value();
    }

    // Slices 15 to 40 carry the signal; slice ratios and blank-corrected count rates that vary a
    // little, ratios 1 to 5 centred on their value at slice 20.
    void analysisToDraw() {
        // The interval positions are computed from the window's pict1 width; mirrorWindow gives
        // the host the same width, so both plots shade the same spans.
        selectAt(2, 10, 15, 30, up().pict1.Width);
        plainWetherill();
        s.rejup = 1;
        s.beamStart = 0;
        s.dataReadFlag = 0;
        s.yMaxCps = 0;
        // Before slice 15 the rates are 50; from 15 on they copy the raw signal of slice 15. Both
        // are scaled by 1, 1.01 or 1.02 following i mod 3, so the curves move a little from slice
        // to slice.
        for (int i = 0; i <= 40; ++i) {
            for (int j = 1; j <= 7; ++j)
                s.cpsBlk(i, j) = (i >= 15 ? s.rawSignal(15, j) : 50.0) * (1 + 0.01 * (i % 3));
            s.sliceRatio(i, 1) = 0.05 * (1 + 0.001 * i);
            s.sliceRatio(i, 2) = 0.37 * (1 + 0.001 * i);
            s.sliceRatio(i, 5) = 0.054 * (1 - 0.0005 * i);
        }
        // Index 0 is unused; ratio k is position num[k] over position den[k] at slice 20, so ratio
        // 1 is position 6 over position 1. Its SD is 0.1% of the mean.
        const int num[] = {0, 6, 5, 4, 3, 5}, den[] = {0, 1, 2, 3, 1, 6};
        for (int k = 1; k <= 5; ++k) {
            s.amorMean(k) = s.cpsBlk(20, num[k]) / s.cpsBlk(20, den[k]);
            s.amorSDv(k) = 0.001 * s.amorMean(k);
        }
    }
};

}  // namespace

// Each case draws the three plots onto the bare host, then the window draws them from the same
// store: the surfaces, labels and messages must agree.
TEST_F(PlotsOnAnyControls, DrawTheSameAsTheWindowForTheSameStore) {
    const struct {
        const char* name;
        bool linear;
        const char* fusion;
        int overlays;
        std::function<void(Store&)> setUp;
        // Only the case whose scale cannot be drawn expects a message.
        std::size_t messages = 0;
    } cases[] = {
        {"linear scale, slice by slice, rejection", true, "1", 0, [](Store&) {}},
        {"logarithmic scale, blocks of three, outlier ticks, Signal ON and overlays", false, "3", 1,
         [](Store& s) {
             s.rejup = 0;
             s.grubbsFlag(20) = 5;
             s.grubbsFlag(22) = 1;
             s.beamStart = 12;
             s.setTzero = 1;
             for (int k = 1; k <= 5; ++k) s.regIntercept(k) = s.amorMean(k);
         }},
        {"Tera-Wasserburg, normalised, groups of two", true, "2", 0,
         [](Store& s) {
             s.setConcordia = 1;
             s.setXYnorm = 1;
         }},
        {"a count-rate scale that cannot be drawn", true, "1", 0,
         [](Store& s) { s.rawSignal(20, 6) = 2e10; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the 40-slice analysis with its signal from slice 15, so no case inherits the
        // state of the one before.
        plotAnalysis(40, 15);
        // The window's controls first: their clicks rerun the reduction on the store.
        frm2_UP& f = up();
        // Set before analysisToDraw because setting them reruns the reduction, which would
        // overwrite the values analysisToDraw writes into the store.
        f.optLo.Value = !c.linear;
        f.optLi.Value = c.linear;
        f.chkLinReg.Value = c.overlays;
        f.lblFusion.Caption = c.fusion;
        analysisToDraw();
        c.setUp(s);
        // Mirrored last, once every window control holds its final state for this case.
        mirrorWindow();
        // Clears both lists so that only messages from the drawing below are counted.
        fake.messages.clear();
        hostPlatform.messages.clear();

        // The host draws in the order the window's handlers draw below: count rates, ratios,
        // concordia.
        plots::drawCountRates(s, hostPlatform, host.countRates());
        plots::drawRatios(s, hostPlatform, host.ratios());
        plots::drawConcordia(s, host.concordia());
        EXPECT_GT(host.pict1.ops().size(), 3u);
        EXPECT_GT(host.pict2.ops().size(), 3u);
        EXPECT_GT(host.pict3.ops().size(), 3u);
        const auto dotted =
            std::count_if(host.pict2.ops().begin(), host.pict2.ops().end(),
                          [](const DrawOp& op) { return op.style == forms::vbDot; });
        // Dotted lines on the ratio plot appear only when chkLinReg is set.
        EXPECT_EQ(dotted > 0, c.overlays == 1);

        f.C_draw_UP();
        f.C_draw_UPratio();
        f.C_draw_XY();
        EXPECT_TRUE(sameDrawing(host.pict1, f.pict1));
        EXPECT_TRUE(sameDrawing(host.pict2, f.pict2));
        EXPECT_TRUE(sameDrawing(host.pict3, f.pict3));
        // The surface holds the logarithmic ticks drawn beside the plot, so it is compared as
        // well.
        EXPECT_TRUE(sameDrawing(host.surface, f.surface));
        for (auto [mine, window] : labels()) EXPECT_EQ(shown(*mine), shown(*window));
        EXPECT_EQ(host.cmdReject.Caption(), f.cmdReject.Caption());
        // ASSERT rather than EXPECT, so the loop below never indexes past the shorter list.
        ASSERT_EQ(hostPlatform.messages.size(), c.messages);
        ASSERT_EQ(fake.messages.size(), c.messages);
        for (std::size_t i = 0; i < fake.messages.size(); ++i) {
            EXPECT_EQ(hostPlatform.messages[i].text, fake.messages[i].text);
            EXPECT_EQ(hostPlatform.messages[i].title, fake.messages[i].title);
        }
    }
}
