#pragma once

// The results of the analysis on screen as text for a spreadsheet: a title line with section
// heads, a line of column heads and one data line, all TAB-separated. The time-selection window
// puts them on the clipboard or appends them to the summary file.

#include <string>

#include "platform/Platform.h"

namespace zelkor {
struct Store;
}  // namespace zelkor

namespace zelkor::timeselect {

struct AnalysisExport {
    std::string title, head, data;
};

// The three lines of the layout `Method` chooses (1 U-Pb, 3 solution; empty for any other).
// `outlierCount` is the caption of the window's outlier counter and `sdLimitText` the text of its
// s.d.-limit box, which together make the rejection field. The data line ends in a TAB.
// Statistics of an analyte role the file lacks read "n. d."; the standard error of a count rate
// needs two accepted slices and reads "n. c." below that.
AnalysisExport buildAnalysisExport(const Store& s, const std::string& outlierCount,
                                   const std::string& sdLimitText, const platform::DateTime& today);

// Replaces the clipboard's text and reads it back: false when the clipboard did not take it.
bool placeOnClipboard(platform::Platform& platform, const std::string& text);

// The summary file that "Append SUMMARY file" grows, in the folder of the last chosen data file.
std::string summaryFilePath(const Store& s);

}  // namespace zelkor::timeselect
