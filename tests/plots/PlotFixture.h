#pragma once

// A small generated analysis drawn by the plots, with helpers that read back what a plot drew:
// PlotFixture draws on stand-in controls without a window, WindowPlotFixture on the
// time-selection window's own.

#include <algorithm>
#include <vector>

#include "forms/Surface.h"
#include "plots/Plots.h"
#include "support/PlotPanel.h"
#include "support/ReductionFixture.h"
#include "support/TimeSelectionFixture.h"

namespace zelkor::test {

// The set-up and read-back over `Base`, whose plotControls() are the controls the plots use.
template <class Base>
struct PlotsOver : Base {
    // n slices, every analyte position shown, the usual shading colours.
    void plotAnalysis(int n, int signalFrom = 1, double blank = 0) {
        this->analysis(n, signalFrom, blank);
        Store& s = this->s;
        s.col_YE = static_cast<double>(forms::RGB(255, 255, 192));
        s.col_BL = static_cast<double>(forms::RGB(192, 255, 255));
        s.newFileOpened = 1;
        s.dataReadFlag = 0;
        s.ratioPlotScale = 20;
        auto& c = this->plotControls();
        for (int k = 1; k <= 15; ++k) c.chkI(k).Value = 1;
        for (int k = 1; k <= 7; ++k) c.chkRatio(k).Value = 1;
        c.lblFusion.Caption = "1";
    }

    // The decay constants of 238U and 235U, and a plain scatter in the Wetherill diagram.
    void plainWetherill() {
        Store& s = this->s;
        s.lambda238 = 1.55125e-10;
        s.lambda235 = 9.8485e-10;
        s.setConcordia = 0;
        s.setXYnorm = 0;
    }

    // The selection with its x positions on plots `width` twips wide.
    void selectAt(int blk0, int blk1, int sig0, int sig1, double width) {
        this->select(blk0, blk1, sig0, sig1);
        Store& s = this->s;
        auto x = [&](int slice) { return width * slice / s.nSlices; };
        s.blkStartX = x(blk0);
        s.blkEndX = x(blk1);
        s.sigStartX = x(sig0);
        s.sigEndX = x(sig1);
    }

    static std::vector<forms::DrawOp> lines(const forms::Surface& p, forms::Color color,
                                            int width = 0) {
        std::vector<forms::DrawOp> out;
        for (const auto& op : p.ops())
            if (op.kind == forms::DrawOp::Line && op.color == color &&
                (width == 0 || op.width == width))
                out.push_back(op);
        return out;
    }

    static long count(const forms::Surface& p, forms::DrawOp::Kind kind) {
        return std::count_if(p.ops().begin(), p.ops().end(),
                             [&](const forms::DrawOp& op) { return op.kind == kind; });
    }
};

// The plots on stand-in controls, each drawn by the function of plots/ alone.
struct PlotPanelBase : ReductionFixture {
    PlotPanel controls{bare.wm};

    PlotPanel& plotControls() { return controls; }
    void drawCountRates() { plots::drawCountRates(s, fake, controls.countRates()); }
    void drawRatios() { plots::drawRatios(s, fake, controls.ratios()); }
    void drawConcordia() { plots::drawConcordia(s, controls.concordia()); }
};
using PlotFixture = PlotsOver<PlotPanelBase>;

// The plots on the time-selection window, whose handlers rerun the reduction and redraw.
struct WindowPlotBase : TimeSelectionFixture {
    timeselect::frm2_UP& plotControls() { return up(); }
};
using WindowPlotFixture = PlotsOver<WindowPlotBase>;

}  // namespace zelkor::test
