#pragma once

// The series of the drift plot: for the quantity in plotWhat, per master row the value and its
// 1-sigma error (yData, yErr), the secondary standards' values (ySecData, ySecErr), the number of
// points that enter the fits (nDataOK) and the nominal-ratio uncertainties refErr68..refErr76.
// For the four isotope ratios the value is the fractionation factor, measured / nominal ratio of
// the row's own reference material.
//
// plotWhat: 0 206Pb/238U, 1 207Pb/235U, 2 208Pb/232Th, 3 207Pb/206Pb, 4..11 the blanks of 238U,
// 235U, 232Th, 206Pb, 207Pb, 208Pb, 204Pb and Hg, 12 Hg / 204 in the blank, 13 Hg signal / blank,
// 14 the blank-corrected signal of the analyte whose columns tmpV9 / tmpV10 name.

#include <string>
#include <utility>
#include <vector>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "files/StandardsFile.h"
#include "forms/Color.h"
#include "platform/Platform.h"

namespace zelkor::drift {

inline constexpr const char* ffTitle =
    "Fractionation factor (FF)   [ = measured ratio / nominal ratios of standards]";

// How the window shows the quantity it has filled.
struct QuantityLook {
    forms::Color frameColour = 0;  // back colour of the frame around the plot
    std::string axisTitle;
    std::string quantityLabel;
    // A new caption for the mercury option hgOption (12 or 13) carrying the average of the
    // unrejected rows; hgOption is 0 when no average was formed.
    int hgOption = 0;
    std::string hgCaption;
};

// Fills the series for plotWhat (reads interBasedOn, secStd1, secStd2, nStdTypes, the master
// record, the standards table and the analyte columns of the open data file). A run-time failure
// (a blank of 0 cps as a divisor) shows "Error occurred while calculating what to plot." and ends
// the fill; what was filled stays.
QuantityLook A_1_What_to_plot(Store& s, platform::Platform& platform);

// The rows that feed the series: the primary standard, and by interBasedOn the first (2) and
// second (3) secondary standard.
bool takesRow(const Store& s, long row);

// A standard row's ratio k (0 206/238, 1 207/235, 2 208/232, 3 207/206) as its drift factor takes
// it, from the row's own cells: the measured ratio and its error in per cent, or, on a row reduced
// with its common lead removed, the ratio without the common fractions that the row states, its
// error carrying the corrected 204 signal's (from the record's column `rse204Col`, see
// rse204Column) as the samples' common-lead corrected ratios do.
struct TakenRatio {
    double value = 0;
    double errPct = 0;
    bool leadRemoved = false;
};
TakenRatio takenRatio(const Store& s, long row, int k, int rse204Col);
// The record's column of the relative errors of its 204 signal: by the record's own analyte
// titles, as the file in memory may be any file, pasted or browsed; by that file where the titles
// name none. 0 where the record has none.
int rse204Column(const Store& s);
// Whether a row was reduced with its common lead removed ("204Pb based correction" ticked): its
// "Pb corr." note says so and it states the common fraction of its 206Pb.
bool commonLeadRemoved(const Store& s, long row);

// The relative errors of the nominal ratios (refErr68 ... refErr76) as the fit of each ratio
// leaves them for the correction: those of the standard on the last row it takes.
void referenceErrorsOfFit(Store& s);

// The rows whose factors of ratio k (0..3) enter its fit: taken by the basis, not remarked
// "rejected", not excluded by a click, with a measured ratio above 0.
std::vector<long> fittedRows(const Store& s, int k);

// The reference materials of the rows that enter the fits: taken by the basis,
// not remarked "rejected", not excluded by a click. Each once, in the order of the rows.
std::vector<std::string> fittedStandards(const Store& s);
// Those of them to which the table of standards in force gives no positive nominal value of ratio
// k: their measured ratio would enter the fit undivided.
std::vector<std::string> standardsWithoutNominal(const Store& s, int k);
// Those standards parted by what keeps the value from them: the table lacks it (no column of the
// name, or no positive value), or holds it but a cell keeps it out of force (its material's, or
// the pair's), named by that cell.
struct NominalsLacking {
    std::vector<std::string> missing;
    std::vector<std::pair<std::string, files::NominalFault>> heldOut;
};
NominalsLacking nominalsLacking(const Store& s, int k);
// The way to a value held out of force: where the cell is mended and saved.
extern const char* const mendTheCell;
// Refuses a correction of the ratios k in `ratios` whose fitted standards lack a positive nominal
// value in force: says which standards and ratios, what the correction would do with them, and
// how to mend it (a value held out of force by the cell that keeps it out, and the way to mend it
// ending in `again`, the step to take then, "press 'Interpolate Now' again"); `what` leads the
// message ("The interpolation is not accepted"). True when refused.
bool refuseWithoutNominal(const Store& s, platform::Platform& platform,
                          const std::vector<int>& ratios, const std::string& what,
                          const std::string& again);
// The ratios (0..3) that the record's factor columns correct: row 1 holds a positive factor.
std::vector<int> correctedRatios(const Store& s);

// The record's column of data-file analyte a in block b: the column of the analyte's name, since
// the files of a sequence may list their analytes in different orders; the block's empty column
// when the record has none for it. A record without titles takes the open file's order.
int analyteColumn(const Store& s, mst::Block b, int a);

// The name of the mercury isotope of the interference correction: "198Hg".."202Hg".
std::string hgName(const Store& s);

// The primary standard of the sequence: as the master file records it, as chosen for a new master
// file, or else the reference material of the first primary-standard row (a master file read
// back without its name).
std::string primaryStandard(const Store& s);

// A new correction: no row is excluded from the drift fits, the plot scales to every row and spans
// the whole sequence.
void startCorrection(Store& s);
// The correction plot opened again: the exclusions stay.
void openCorrectionPlot(Store& s);

}  // namespace zelkor::drift
