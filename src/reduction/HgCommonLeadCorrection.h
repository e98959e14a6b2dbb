#pragma once

// Correction of the blank-corrected count rates of the current analysis for the 204Hg
// interference on 204Pb and for common lead, from the measured 204 signal. Every correction starts
// from the uncorrected copies of the lead count rates, so it never corrects twice and switching a
// correction off restores the uncorrected values.

namespace zelkor {
struct Store;
}

namespace zelkor::reduction {

// hgCorr and commonLead are the values of the window's two correction check boxes (1 = ticked).
// The common-lead correction is not made while leadRefused holds, and a mercury-corrected 204
// signal that is not above 0 sets it. Sets corrStage to 2 first. Raises RunTimeError on a failed
// computation; what was written until then stays.
// Takes the store: the settings, analytes, selection and first-pass age in, the results out.
void correctHgAndCommonLead(Store& s, int hgCorr, int commonLead);

}  // namespace zelkor::reduction
