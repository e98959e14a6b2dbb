#pragma once

// How well the corrected ages of the reference materials match their nominal ages: per analysis
// the deviation of the 206Pb/238U, 207Pb/235U and 207Pb/206Pb ages in per cent (dev68.., with
// their uncertainties dev68Err..), and per standard the figures A.A. Difference, A.A. Discordance
// and MSWD that the master file's header and the drift log carry. The first secondary standard's
// evaluation also updates the Overall Improvement Factor.

#include <string>

#include "core/Store.h"
#include "forms/Color.h"
#include "platform/Platform.h"

namespace zelkor::drift {

enum class StandardKind { primary, firstSecondary, secondSecondary };

struct StandardsEvaluation {
    bool ran = false;            // the sequence has this kind and a drift series: arrays renewed
    bool hasDeviations = false;  // some analysis of the kind gave a 206Pb/238U deviation
    bool figuresDone = false;    // the figures and the grid texts below are new
    std::string caption;
    // The axes of the two deviation plots run from -range to +range: x the 206/238 deviation,
    // y the 207/235 (first plot) or 207/206 (second plot) deviation.
    double range68 = 0, range75 = 0, range76 = 0;
    std::string grid[4][4];  // (row, column) of the figure grid
    bool oifShown = false;   // a new improvement factor for the OIF label
    double oif = 0;
    forms::Color oifColour = 0;
};

// Evaluates the rows of the kind: "STD", secStd1 or secStd2. `name` is the standard's name shown in
// the caption (the primary standard's name or the text of the secondary chooser). A run-time error
// (a counted row without a deviation or with a discordance that is not a number) ends the
// evaluation; for the primary standard it shows "Error occurred while plotting differences.".
// Figures that cannot be formed read "n. c.": every figure when no row is counted, the MSWD when
// fewer than two rows with an uncertainty are.
StandardsEvaluation evaluateStandards(Store& s, platform::Platform& platform, StandardKind kind,
                                      const std::string& name);

}  // namespace zelkor::drift
