#pragma once

// The limits of the program's data, in one place: the bounds of the store's arrays, the checks
// that refuse larger files, and the messages that name them.

namespace zelkor::limits {

// Master record: rows 1..rows (row 0 holds the titles), columns 0..columns. A master file holds
// columns up to lastFileColumn: its unit line carries one cell more. The sequence lists have one
// entry per row.
inline constexpr int rows = 2000;
inline constexpr int columns = 400;
inline constexpr int lastFileColumn = columns - 1;

// One analysis: time slices 1..slices, analyte columns 1..analytes.
inline constexpr int slices = 6000;
inline constexpr int analytes = 100;

// Ratio slots of one analysis.
inline constexpr int ratioSlots = 20;

// Columns of the standards table.
inline constexpr int standards = 100;

// Points of the drift window's series.
inline constexpr int driftPoints = 30000;

// Values one median or robust slope is taken of.
inline constexpr int medianValues = 10000;

}  // namespace zelkor::limits
