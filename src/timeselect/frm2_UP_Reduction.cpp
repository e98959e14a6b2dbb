// The window's names of the reduction steps its handlers run on their own: each runs its step of
// reduction/ over this window's controls.

#include "reduction/ReductionSteps.h"
#include "timeselect/frm2_UP.h"

namespace zelkor::timeselect {

bool frm2_UP::Apply_Pre_Sel() {
    return reduction::applyPreDefinedSelection(s, resultView);
}

void frm2_UP::A_8_Calc_Stat_WITH_rejection() {
    reduction::runStep(reduction::Step::ratioStats, s, resultView);
}

}  // namespace zelkor::timeselect
