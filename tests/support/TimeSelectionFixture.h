#pragma once

// The synthetic analysis of ReductionFixture shown on a time-selection window, for the tests of
// what the window itself does: its interval checks, buttons, handlers and layout.

#include "core/Program.h"
#include "support/ReductionFixture.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::test {

struct TimeSelectionFixture : ReductionFixture {
    Program prog{s, fake};

    timeselect::frm2_UP& up() { return prog.form<timeselect::frm2_UP>(); }

    // The analysis, and the window's outlier factor as the stand-in's.
    void analysis(int n, int signalFrom = 1, double blank = 0) {
        ReductionFixture::analysis(n, signalFrom, blank);
        up().txtSD.Text = "2";
    }
};

}  // namespace zelkor::test
