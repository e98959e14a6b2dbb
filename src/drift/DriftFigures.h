#pragma once

// The arithmetic behind the drift plot's fits: the band standards and the uncertainty band of an
// interpolation, the figures of the parameter panel, the fitted values of a polynomial curve and
// the values the selected interpolation gives at the sample rows. The window draws what these
// leave; the acceptance computes its band through the same functions.

#include <optional>
#include <string>
#include <vector>

#include "drift/FitModels.h"
#include "forms/Color.h"

namespace zelkor::drift {

// The band standards: rows 1..nData typed "STD", not remarked "rejected" and not excluded by a
// click. Sets bandN, bandXMean and bandSxx (0 and 0 when there is none).
void bandStandards(Store& s);

// Student t of the 95 % band of a model: column 1 of the table at the model's own degrees of
// freedom (the standards it fitted less its parameters), at row 101 from 101 on. Nothing when
// there is no degree of freedom.
std::optional<double> bandT(const Store& s, const DriftModel& m);

// The one-sigma uncertainty of the factor the model gives at rows from..to, in the factor's own
// units, into out(from..to): with setDriftEr = 1 what the correction adds to one analysis there
// (the model's correctionError), with setDriftEr = 0 setFixEr per cent of the model's value. This
// is what the acceptance propagates. False when the fit's scatter is unknown (no degree of freedom
// left); `why` then says so.
bool factorSigma(const Store& s, const DriftModel& m, long from, long to, std::vector<double>& out,
                 std::string* why = nullptr);

// bandHalf(from..to), the half-width of the band the plot draws: with setDriftEr = 1 the 95 %
// prediction band of a new standard, t times the model's prediction error; with setDriftEr = 0
// the fixed percentage. Sets tValue and the band standards (bandN, bandXMean, bandSxx). False,
// with nothing written, when the band cannot be formed; `why` then says so.
bool fillBandHalf(Store& s, const DriftModel& m, long from, long to, std::string* why = nullptr);

// The texts of one row of the parameter panel.
struct FitFigures {
    std::string a, b, r2, diff, diffProc;
};
// The straight line's (or the logarithm's) figures from linA.. (logA..); empty texts while the fit
// left its coefficients empty.
FitFigures lineFigures(const Store& s, bool logarithmic);

// Curve c (1..5) of the given degree through the accepted points: polyX, polyY, nPoly, the fit
// (Polynomial), yPolyFit(0..nData) and polyAverDiff. Returns the panel texts (diff and
// diffProc), or nothing when the curve could not be fitted.
std::optional<FitFigures> polynomialCurve(Store& s, platform::Platform& platform, int curve,
                                          int degree);

// The value the selected interpolation (as last drawn: linA/linB, logA/logB, polyModel, zigX/zigY)
// gives at every sample row, that is every row 1..nFiles without a value in yData or ySecData.
// The zigzag gives values only between its first and last cluster. Nothing for the blanks, the
// mercury ratios and the signals (plotWhat 4 and above). Writes yPolyFit for the polynomials and
// the zigzag.
struct SampleMark {
    long row;
    double value;
};
std::vector<SampleMark> sampleMarks(Store& s, Method m, int freeDegree);

// Colour of the sample marks of ratio plotWhat (0..3).
forms::Color sampleColour(int plotWhat);

}  // namespace zelkor::drift
