#pragma once

// A synthetic analysis in a store, with the stand-in controls a reduction writes on (no window):
// columns 1 238U, 2 235U, 3 232Th, 4 208Pb, 5 207Pb, 6 206Pb, 7 204Pb, flat blanks and signals that
// tests overwrite where they need.

#include <string>

#include "core/AnalysisOwner.h"
#include "core/Store.h"
#include "files/StatTables.h"
#include "support/AnalyteLayout.h"
#include "support/FakePlatform.h"
#include "support/ResultPanel.h"

namespace zelkor::test {

// The delivered Student, Grubbs and median tables.
inline void loadDeliveredTables(Store& s, FakePlatform& fake) {
    s.appPath = ZELKOR_PROGRAM_DIR;
    files::Load_Student(s, s, fake);
    files::Load_Grubbs(s, s, fake);
    files::Load_Median(s, s, fake);
}

// Blank and signal intervals as the mouse selection leaves them.
inline void selectIntervals(Store& s, int blk0, int blk1, int sig0, int sig1) {
    s.blkStart = blk0;
    s.blkEnd = blk1;
    s.sigStart = sig0;
    s.sigEnd = sig1;
    s.nBlkSlices = blk1 - blk0 + 1;
    s.nSigSlices = sig1 - sig0 + 1;
}

struct ReductionFixture {
    Store s;
    FakePlatform fake;

    // Stand-in controls for the steps run without the window.
    WindowlessView bare{fake};

    reduction::ResultView& view() { return bare.view; }
    ResultPanel& panel() { return bare.panel; }

    // The analysis made here counts as read from `path` shown as `name`, and as reduced: the saves
    // and exports write only an analysis of the file they name.
    void ownAnalysis(const std::string& path, const std::string& name) {
        analysisRead(s, path, name);
        analysisReduced(s);
    }

    void loadTables() { loadDeliveredTables(s, fake); }

    // n slices of a U-Pb analysis with the usual settings: raw count rates equal to `blank` up to
    // slice signalFrom - 1 and blank + the column's signal from there on.
    void analysis(int n, int signalFrom = 1, double blank = 0) {
        loadTables();
        s.programTitle = "Zelkor";
        s.Method = 1;
        s.edition = 1;
        s.nSlices = n;
        sevenAnalytes(s);
        for (int p = 1; p <= 7; ++p) {
            s.dispIso(p) = p;
            s.dispIsoName(p) = sevenAnalyteNames[p];
            s.dwellTime(p) = 0.01;
        }
        const double signal[] = {0, 100000, 725, 30000, 1500, 250, 5000, 20};
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= 7; ++j)
                s.rawSignal(i, j) = blank + (i >= signalFrom ? signal[j] : 0);
        s.UU8_5 = 137.88;
        s.set235_Calc = 0;
        s.setMinMaxBL = 0;
        s.setMinMax = 0;
        s.setOL_method = 0;
        s.setOL_SD = 2;
        s.rejup = 1;
        for (Value* sw : {&s.setOL_68, &s.setOL_75, &s.setOL_082, &s.setOL_382, &s.setOL_76})
            *sw = 1;
        for (int k = 1; k <= 10; ++k) s.setUserAver(k) = 2;
        s.setTzero = 0;
        s.setDelay = 0;
        s.setGrubbsProb = 0;
        s.setGrubbsIter = 10;
        s.setLoD = 0;
        s.setSig1 = "238U";
        s.setSig2 = 1000;
        s.setSig3 = 3;
        s.setSig4 = 1;
        s.beamStart = 0;
        s.corrStage = 1;
        s.calcU235 = std::string();
        s.calcU238 = std::string();
        bare.panel.txtSD.Text = "2";
    }

    void select(int blk0, int blk1, int sig0, int sig1) {
        selectIntervals(s, blk0, blk1, sig0, sig1);
    }

    // A ratio-only set-up for the statistics steps: the given slices of slot k hold `values`
    // from slice `from` on, the signal interval covers them, every slice is accepted.
    template <std::size_t N>
    void ratios(int k, int from, const double (&values)[N]) {
        if (s.nSlices < from + static_cast<int>(N)) s.nSlices = from + static_cast<int>(N);
        for (std::size_t i = 0; i < N; ++i) s.sliceRatio(from + static_cast<int>(i), k) = values[i];
        s.sigStart = from;
        s.sigEnd = from + static_cast<int>(N) - 1;
        s.nSigSlices = static_cast<int>(N);
        s.nSigAccepted = static_cast<int>(N);
    }
};

}  // namespace zelkor::test
