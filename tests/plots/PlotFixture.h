#pragma once

// A time-selection window over a small generated analysis, with helpers that read back what a
// plot drew.

#include <algorithm>
#include <vector>

#include "forms/Surface.h"
#include "support/ReductionFixture.h"

namespace zelkor::test {

struct PlotFixture : ReductionFixture {
    // n slices, every analyte position shown, the usual shading colours.
    void plotAnalysis(int n, int signalFrom = 1, double blank = 0) {
        analysis(n, signalFrom, blank);
        s.col_YE = static_cast<double>(forms::RGB(255, 255, 192));
        s.col_BL = static_cast<double>(forms::RGB(192, 255, 255));
        s.newFileOpened = 1;
        s.dataReadFlag = 0;
        s.ratioPlotScale = 20;
        for (int k = 1; k <= 15; ++k) up().chkI(k).Value = 1;
        for (int k = 1; k <= 7; ++k) up().chkRatio(k).Value = 1;
        up().lblFusion.Caption = "1";
    }

    // The decay constants of 238U and 235U, and a plain scatter in the Wetherill diagram.
    void plainWetherill() {
        s.lambda238 = 1.55125e-10;
        s.lambda235 = 9.8485e-10;
        s.setConcordia = 0;
        s.setXYnorm = 0;
    }

    // The selection with its x positions on plots `width` twips wide.
    void selectAt(int blk0, int blk1, int sig0, int sig1, double width) {
        select(blk0, blk1, sig0, sig1);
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

}  // namespace zelkor::test
