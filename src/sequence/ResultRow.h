#pragma once

// The result row of one analysis: what a save writes into a row of the master record, built from
// the store and from the few things only the window that shows the analysis knows.

#include <string>
#include <vector>

#include "core/Store.h"
#include "platform/Platform.h"

namespace zelkor::sequence {

// What the window showing the analysis decides and the store does not hold: the states of its two
// correction switches, the mercury isotope it names and the detection limits of its analyte
// panel, with the date the row is processed on.
struct RowInputs {
    bool hgCorrection = false;          // the mercury correction is switched on
    std::string hgIsotope;              // the isotope that measured the mercury
    bool commonLeadCorrection = false;  // the common-lead correction is switched on
    bool commonLeadAvailable = true;    // it may be switched (negative 204Pb turns it off)
    // Detection limits as shown, by display position 1 to 15 (index 0 unused); empty when none.
    std::vector<std::string> detectionLimits = std::vector<std::string>(16);
    platform::DateTime processed;
};

// nAnalytes less a uranium isotope calculated from the other.
int resultAnalyteCount(const AnalysisArea& analysis);
// The texts of the remark rules that fire for the count rates of the analysis.
std::string automaticRemark(const SettingsArea& settings, const AnalysisArea& analysis,
                            const ResultsArea& results);
std::string rejectionText(const SettingsArea& settings);
std::string rejectedSlicesText(const SettingsArea& settings, const SelectionArea& sel);

// The complete result row of the current analysis, built from a copy of row curRow (without its
// corrected columns before the correction is saved); throws when a value cannot be given (which
// leaves the record untouched).
// Takes the store: the settings, the analysis, its selection, results and ages, and the record.
std::vector<Value> buildResultRow(const Store& s, const RowInputs& in, bool rejected);
// What a row holds of the data file and its selection alone, as a save of the analysis writes
// it but unrounded, to be compared at the digits a row holds: the common-lead shares, the measured
// ratios and their errors, Th/U, the user ratios, the figures of the ratios' course and every
// analyte's count rate, error, blank and its deviation, under the record's analyte titles `names`
// (the file's order where there are none). Every other column is empty: those that rest on the
// drift correction, the window or the date. Throws where a save would fail.
// Takes the store: the settings, the analysis, its results and the edition, as a save of it.
std::vector<Value> fileFigureCells(const Store& s, const std::vector<std::string>& names);
// The U-Pb edition's columns (written before the per-analyte blocks).
// Takes the store: the settings, the analysis, its results and ages, and the record's phase.
void writeUPbColumns(const Store& s, const RowInputs& in, std::vector<Value>& cells);
// The user ratios' values and errors (columns userRatioCol(1) to userRatioErrCol(5)), rounded to
// the digits a row holds them at, or as computed.
void writeUserRatios(const SettingsArea& settings, const AnalysisArea& analysis,
                     const ResultsArea& results, std::vector<Value>& cells, bool rounded = true);
// The solution edition's columns 30 to 120 (written before the per-analyte blocks).
void writeSolutionColumns(const AnalysisArea& analysis, const ResultsArea& results,
                          const RowInputs& in, std::vector<Value>& cells);

}  // namespace zelkor::sequence
