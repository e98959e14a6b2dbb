#pragma once

// Applying the accepted fractionation factors to the standard rows of the master record: corrected
// ratios and their uncertainties, the derived 207Pb/235U, the four ages with their uncertainties,
// the discordances and the error correlation; then the average U, Th and Pb sensitivities of the
// primary standard, the concentrations of the standard rows and the row at which the samples begin.
// Sample rows are corrected later, one by one, as each is processed.

#include <string>
#include <vector>

#include "core/Store.h"
#include "platform/Platform.h"

namespace zelkor::drift {

enum class CalculateOutcome {
    done,
    unchangeable,  // the correction is saved (phase 3): the record is left as it is
    failed,        // a cell that had to be a number was not; the message said so
    refused,       // settings the record's titles and units do not name are in force, or a
                   // standard of the fit has no nominal value of a ratio corrected; the message
                   // listed them and nothing was calculated
};

// Recomputes every standard row 1..nFiles (rows remarked "rejected" are left alone) from its
// measured ratios (columns 30..37) and factors (38..45), and a row whose common lead the factors
// took removed also from those ratios without it (its common-lead corrected columns 82..101, which
// state what its factors rested on); sets sensU, sensTh, sensPb, the
// concentration columns 71..73, nFilesDone, fileListMode and driftMethodText. The row pointer
// curRow moves on to the samples when the correction is saved (firstSampleRow).
// A run-time error shows "Error occurred while calculating the drift corrected values (ERR_05)."
// and ends the calculation; the rows done before it keep what they got.
CalculateOutcome A_5_CALCULATE(Store& s, platform::Platform& platform);

// Standard rows under the stored correction whose measured ratios were brought back from their
// data files (the ratios their factors took unchanged): their corrected figures formed again over
// the factors they hold, as the correction forms them. The analysis's corrected figures and the
// reference errors in memory are left as they were. False, with the rows partly done, where a
// cell the arithmetic needs is not a number.
bool restateStandardRows(Store& s, const std::vector<int>& rows);

// A folder listed for a new master file closed the record the correction was begun on: its rows
// belong to no master file any more. Says so and returns true.
bool refuseClosedRecord(const Store& s, platform::Platform& platform);

// The row the samples phase begins at: the first row that is not a standard, or nFiles when the
// sequence holds no sample (see sequenceHasSample).
int firstSampleRow(const Store& s);

// Whether any row 1..nFiles is a sample (its type does not begin with "S").
bool sequenceHasSample(const Store& s);

// The caption of a sensitivity label: "n. c.", or the prefix ("   U: ") and the whole number.
std::string sensitivityCaption(const Value& sens, const std::string& prefix);

}  // namespace zelkor::drift
