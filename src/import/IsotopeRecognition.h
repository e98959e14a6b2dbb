#pragma once

// Gives the columns of freshly read data their meaning: the isotope roles (by the fixed spellings
// of the isotope names and the user's own heads), the display positions, the mercury reference,
// counts to count rates, and the merging of consecutive time slices. Called by the raw-file
// readers and the clipboard import once the arrays are filled; a run-time error passes to them.

#include <cstddef>
#include <string>
#include <vector>

#include "core/Limits.h"

namespace zelkor {

struct AnalysisArea;
struct ProgramArea;
struct SelectionArea;
struct SettingsArea;
struct Store;
}  // namespace zelkor

namespace zelkor::import {

inline constexpr std::size_t maxAnalysisSlices = limits::slices;
inline constexpr std::size_t maxAnalysisColumns = limits::analytes;

// One analysis as a reader found it, before it enters the store: the heads of the analyte columns,
// per slice its cells (a slice may hold fewer cells than there are heads) and, when the layout
// names a time column, one time per slice.
struct AnalysisTable {
    std::vector<std::string> names;
    int firstColumn = 1;  // the file's own column of names[0], for messages
    std::vector<std::vector<double>> slices;
    std::vector<double> times;
    std::string timeHead;  // the head of the time column, as the file names it
};

// Why a freshly read table cannot be taken as an analysis, for the reader's message; empty when it
// can. An isotope that two columns name (the last one would silently win) is refused, naming the
// isotope and both columns.
std::string tableRefusal(const ProgramArea& prog, const SettingsArea& settings,
                         const AnalysisTable& t);

// Gives a freshly read table its isotope roles, converts counts to count rates and merges slices,
// then takes it into the store as the current analysis (with Split_Isotope_Names). A run-time
// error (a zero dwell time, an overflow, no slice left after merging) passes to the caller with
// the store as it was; cells a short slice does not reach keep what the arrays held.
// Takes the store: the edition, the settings' labels, the analysis and its signal start.
void takeAnalysis(Store& s, AnalysisTable t);

// Marks the signal start of the new data as not yet searched.
void Split_Isotope_Names(SelectionArea& sel);

// The same recognition on the analysis already read.
void Recognize_Isotopes(const ProgramArea& prog, SettingsArea& settings, AnalysisArea& analysis);

// The positions (1-based; 0 where none) of 238U, 232Th and 206Pb among the heads `names`,
// recognised as the heads of a data file are: what the analyte titles of a master record name.
struct ConcentrationIsotopes {
    int u238 = 0, th232 = 0, pb206 = 0;
};
ConcentrationIsotopes concentrationIsotopes(const ProgramArea& prog, const SettingsArea& settings,
                                            const std::vector<std::string>& names);

// The position (1-based; 0 where none) of the 204 signal among the heads `names`, recognised as the
// heads of a data file are.
int lead204Of(const ProgramArea& prog, const SettingsArea& settings,
              const std::vector<std::string>& names);

// The columns of the user ratios in the analysis read: a name the file lacks has none (0), never
// the column it had in an earlier file.
void mapUserRatios(const SettingsArea& settings, AnalysisArea& analysis);

}  // namespace zelkor::import
