#pragma once

// The models that describe the drift of one quantity along the sequence: straight line, logarithm,
// polynomials of degree 2 to 23 and the zigzag between clusters of standards. The x value of every
// point and model is the master row number. A point takes part (an accepted point) when its yData
// reads as a number above 0 and its driftRejFlag is 0.

#include <optional>
#include <string>
#include <vector>

#include "core/PolyModel.h"
#include "core/Store.h"
#include "platform/Platform.h"

namespace zelkor::drift {

// The interpolation methods in the order of the window's method options.
enum class Method : int {
    linear = 0,
    logarithmic = 1,
    poly2 = 2,
    poly3 = 3,
    poly4 = 4,
    poly5 = 5,
    polyFree = 6,  // the degree chosen in the window's degree list
    zigzag = 7,
};

inline constexpr int maxPolyDegree = 23;

// The polynomial curve of a method (1 the free degree, 2..5 their own degree); 0 for the others.
int curveOf(Method m);
// Degree of a method's model: 1 for the line and the logarithm, the polynomial's degree, 0 for the
// zigzag.
int degreeOf(Method m, int freeDegree);
// "linear", "logar.", "poly 2".."poly 5", "poly" and the free degree in at least two digits
// ("poly07"), "zigzag".
std::string methodName(Method m, int freeDegree);

// The least-squares polynomial of the given degree through (x[k], y[k]), k = 0..n-1, solved by a
// column-pivoting Householder QR on a Chebyshev basis of the centred and scaled x. Empty when there
// are fewer points than coefficients or the points do not determine the polynomial.
PolyModel fitPolynomial(const double* x, const double* y, int n, int degree);

// The accepted points of the current series, in row order, with their measured errors (yErr, in
// the units of y).
struct Points {
    std::vector<double> x, y, err;
};
Points acceptedPoints(const Store& s);

// Fits curve c (1..5) of the given degree through polyX/polyY(1..n): polyModel(c), polyC and
// polyCoef(c, ·) (the coefficients of the powers of the row number). With fewer points than
// coefficients it shows "Too few data for polynomial regression of the requested degree." and
// empties polyModel(c), so that no stale curve of another quantity is drawn or accepted; polyC and
// polyCoef then keep what they held. Returns whether the curve was fitted.
bool Polynomial(Store& s, platform::Platform& platform, int n, int degree, int curve);

// The clusters of consecutive accepted standards (mean row, mean value), in row order. A position
// rejected after an accepted one inside a run of standards ends the cluster there. `sizes`, when
// given, receives the number of standards of each cluster.
std::vector<std::pair<double, double>> zigzagClusters(const Store& s,
                                                      std::vector<int>* sizes = nullptr);
// zigX, zigY(1..nZig) and nZig from the clusters; a run-time failure shows its message and leaves
// nZig as it was.
void ZigZag(Store& s, platform::Platform& platform);
// The zigzag at row i: segment j joins clusters j and j + 1 and serves rows zigX(j)..zigX(j + 1),
// the first segment from row 1 and the last up to nData, the later segment winning where two meet.
// Needs two clusters at least.
double zigzagAt(const std::vector<std::pair<double, double>>& clusters, double i, double nData);

// A fitted model as one value: what the acceptance evaluates at every row.
struct DriftModel {
    Method method = Method::linear;
    int degree = 1;
    double a = 0, b = 0;  // line and logarithm
    PolyModel poly;
    std::vector<std::pair<double, double>> clusters;  // zigzag
    double nData = 0;

    // How far the model is from the standards. scatter is the standards' spread about the fit
    // with n - p degrees of freedom (p the number of fitted parameters; for the zigzag its
    // clusters); without a degree of freedom it is unknown (0). measuredVariance is the mean of
    // the squares of the fitted standards' own measured errors, in the factor's units.
    double scatter = 0;
    double measuredVariance = 0;
    int dof = 0;
    int n = 0;                      // points fitted
    double xMean = 0, sxx = 0;      // line: of the rows; logarithm: of their logarithms
    std::vector<double> polyShape;  // polynomial: (A'A)^-1 of its Chebyshev basis, row-major
    std::vector<int> clusterSize;   // zigzag: standards per cluster

    double at(double i) const;
    // The model's own leverage at row i: the variance of its value there in units of the
    // standards' variance.
    double leverage(double i) const;
    // The part of the standards' variance about the fit that their own measured errors do not
    // explain: what every spot scatters beyond its counting statistics.
    double excessVariance() const;
    // The uncertainty a factor taken from the model adds to one analysis at row i: the fit's own
    // standard error, scatter x sqrt(leverage), and the excess scatter, in quadrature. The
    // analysis brings its own measured error, so the standards' counting scatter is not counted
    // again.
    double correctionError(double i) const;
    // The spread of a new standard spot about the model at row i, scatter x sqrt(1 + leverage):
    // the width of the prediction band the plot draws.
    double predictionError(double i) const;
};

// Fits the method's model to the current series. Nothing when the series does not determine it:
// fewer than three accepted points (line, logarithm, polynomial), fewer points than coefficients,
// fewer than two zigzag clusters, or a numeric failure. `why` then says what was missing.
std::optional<DriftModel> fitDriftModel(const Store& s, Method m, int freeDegree, std::string* why);

// The text of a fit figure by its magnitude: "0" above 1000, "0.0" above 100, "0.00" above 10,
// "0.000" above 1, "0.0000" above 0.1, "0.00000" below.
std::string Rounding(double value);

}  // namespace zelkor::drift
