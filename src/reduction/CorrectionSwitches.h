#pragma once

// What the time-selection window shows of the mercury and common-lead corrections.

#include <string>

namespace zelkor {
struct AnalysisArea;
struct ResultsArea;
}  // namespace zelkor

namespace zelkor::reduction {

// " Common 6, 7, 8:    a%     b%     c% " with the common 206Pb, 207Pb and 208Pb shares, each to
// the nearest per cent (to one decimal below 1 %), or the three "n.c." texts when no common-lead
// correction was computed.
std::string commonLeadCaption(const ResultsArea& res);

// The mercury-corrected 204 signal is below 0, or the common-lead correction was refused for the
// analysis: the window says " Negative " and offers no common-lead correction.
bool pb204Negative(const AnalysisArea& an, const ResultsArea& res);

}  // namespace zelkor::reduction
