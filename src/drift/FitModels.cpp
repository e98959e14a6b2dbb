/*
 * Fits drift models to the standards of the record, where each accepted standard is a point of row
 * index against its value. A model is a straight or logarithmic line, a polynomial in Chebyshev
 * form, or a zigzag through the means of runs of standards. fitDriftModel builds a DriftModel that
 * keeps the fit together with what its leverage needs: the x mean and sum of squares, the
 * polynomial's (A'A)^-1 shape, or the cluster sizes. It also sets the scatter, from which the
 * correction and prediction errors follow. Polynomial and ZigZag instead write their results into
 * the Store's arrays. methodName and Rounding give display text.
 */
#include "drift/FitModels.h"

#include <Eigen/Dense>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/Store.h"
#include "drift/DriftRegressions.h"
#include "platform/Platform.h"
#include "runtime/Checked.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::drift {

// Values 2..5 pass through as their own curve number; polyFree maps to 1 and every other method
// maps to 0.
int curveOf(Method m) {
    const int k = static_cast<int>(m);
    if (k >= 2 && k <= 5) return k;
    return m == Method::polyFree ? 1 : 0;
}

int degreeOf(Method m, int freeDegree) {
    switch (m) {
        case Method::linear:
        case Method::logarithmic:
            return 1;
        case Method::polyFree:
            return freeDegree;
        case Method::zigzag:
            return 0;
        default:
            return static_cast<int>(m);
    }
}

// The free polynomial's degree is padded to two digits, so degree 7 gives "poly07"; a fixed degree
// 3 gives "poly 3".
std::string methodName(Method m, int freeDegree) {
    switch (m) {
        case Method::linear:
            return "linear";
        case Method::logarithmic:
            return "logar.";
        case Method::polyFree:
            return "poly" + vb::Format(freeDegree, "00");
        case Method::zigzag:
            return "zigzag";
        default:
            return "poly " + std::to_string(static_cast<int>(m));
    }
}

// Returns an empty model when the degree is negative, when there are fewer points than
// coefficients, when the design is rank deficient, or when a coefficient is not finite. Callers
// test empty() rather than catching anything.
PolyModel fitPolynomial(const double* x, const double* y, int n, int degree) {
    const int m = degree + 1;
    if (degree < 0 || n < m) return {};
    const auto [lo, hi] = std::minmax_element(x, x + n);
    PolyModel p;
    // The points are mapped onto t in [-1, 1]. For rows 1..21, center is 11 and halfWidth is 10. A
    // single distinct x keeps halfWidth at 1 so the division stays defined, and the rank test then
    // rejects any degree above 0.
    p.center = (*lo + *hi) / 2;
    p.halfWidth = *hi > *lo ? (*hi - *lo) / 2 : 1.0;

    // Chebyshev polynomials of the scaled x stay of order 1 on the points, so the design matrix
    // is well conditioned at every degree offered.
    Eigen::MatrixXd A(n, m);
    Eigen::VectorXd b(n);
    for (int k = 0; k < n; ++k) {
        const double t = (x[k] - p.center) / p.halfWidth;
        A(k, 0) = 1;
        if (m > 1) A(k, 1) = t;
        for (int j = 2; j < m; ++j) A(k, j) = 2 * t * A(k, j - 1) - A(k, j - 2);
        b(k) = y[k];
    }
    // Column pivoting reveals rank, so near-duplicate columns show up as a rank below m instead of
    // producing huge coefficients.
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(A);
    if (qr.rank() < m) return {};
    const Eigen::VectorXd c = qr.solve(b);
    for (int j = 0; j < m; ++j)
        if (!std::isfinite(c(j))) return {};
    p.cheb.assign(c.data(), c.data() + m);
    return p;
}

namespace {

// Coefficients of the powers of x (index = power) of a fitted model, for the arrays that list
// them.
std::vector<long double> powerCoefficients(const PolyModel& p) {
    const std::size_t m = p.cheb.size();
    // Chebyshev to powers of t.
    std::vector<long double> inT(m, 0), prev(m, 0), cur(m, 0), next(m, 0);
    prev[0] = 1;            // T0
    if (m > 1) cur[1] = 1;  // T1
    // Accumulates cheb[k] times T_k, expressed in powers of t. T_{k+1} = 2t T_k - T_{k-1} is
    // formed only while a further coefficient remains. At k = 0 the reference picks prev, which
    // holds T0.
    for (std::size_t k = 0; k < m; ++k) {
        const std::vector<long double>& T = k == 0 ? prev : cur;
        for (std::size_t j = 0; j < m; ++j) inT[j] += p.cheb[k] * T[j];
        if (k >= 1 && k + 1 < m) {
            std::fill(next.begin(), next.end(), 0.0L);
            for (std::size_t j = 0; j + 1 < m; ++j) next[j + 1] += 2 * cur[j];
            for (std::size_t j = 0; j < m; ++j) next[j] -= prev[j];
            prev.swap(cur);
            cur.swap(next);
        }
    }
    // t = (x - center) / halfWidth, by Horner's scheme on polynomials of x.
    std::vector<long double> inX(m, 0);
    // Here t = a x + b. With center 11 and halfWidth 10, a = 0.1 and b = -1.1.
    const long double a = 1.0L / p.halfWidth, b = -p.center / static_cast<long double>(p.halfWidth);
    // Horner's scheme runs from the highest t coefficient down. Each pass multiplies the partial
    // polynomial by (a x + b) and adds inT[k]. No term ever exceeds power m-1, so truncating at m
    // loses nothing.
    for (std::size_t k = m; k-- > 0;) {
        std::vector<long double> r(m, 0);
        for (std::size_t j = 0; j < m; ++j) {
            r[j] += inX[j] * b;
            if (j + 1 < m) r[j + 1] += inX[j] * a;
        }
        r[0] += inT[k];
        inX.swap(r);
    }
    return inX;
}

}  // namespace

// x is the row number itself, not a time. A row counts only when its leading number is positive
// and its drift rejection flag is below 1.
Points acceptedPoints(const Store& s) {
    Points p;
    const auto most = static_cast<std::size_t>(std::max(s.nData, 0));
    p.x.reserve(most);
    p.y.reserve(most);
    p.err.reserve(most);
    for (long i = 1; i <= s.nData; ++i) {
        const double y = leadingNumber(s.yData(i));
        if (y > 0 && s.driftRejFlag(i) < 1) {
            p.x.push_back(static_cast<double>(i));
            p.y.push_back(y);
            p.err.push_back(leadingNumber(s.yErr(i)));
        }
    }
    return p;
}

// Fits polyY against polyX over rows 1..n and stores the power-form coefficients in two one-based
// layouts.
bool Polynomial(Store& s, platform::Platform& platform, int n, int degree, int curve) {
    std::vector<double> x(static_cast<std::size_t>(std::max(n, 0))), y(x.size());
    for (int k = 1; k <= n; ++k) {
        x[k - 1] = s.polyX(k);
        y[k - 1] = s.polyY(k);
    }
    PolyModel model = fitPolynomial(x.data(), y.data(), n, degree);
    if (model.empty()) {
        s.polyModel(curve) = {};
        // A rank-deficient fit fails without a message; only a shortage of points is reported.
        if (n < degree + 1)
            platform.msgBox("Too few data for polynomial regression of the requested degree.",
                            s.programTitle);
        return false;
    }
    const std::vector<long double> c = powerCoefficients(model);
    // polyC(j + 1) and polyCoef(curve, j + 2) hold the coefficient of x^j. Both ranges are cleared
    // first, so coefficients left over from a higher earlier degree read as zero.
    for (long j = 0; j <= 25; ++j) s.polyC(j) = 0;
    for (long j = 0; j <= 26; ++j) s.polyCoef(curve, j) = 0;
    for (std::size_t j = 0; j < c.size(); ++j) {
        s.polyC(static_cast<long>(j) + 1) = static_cast<double>(c[j]);
        s.polyCoef(curve, static_cast<long>(j) + 2) = static_cast<double>(c[j]);
    }
    s.polyModel(curve) = std::move(model);
    return true;
}

// A cluster is the mean row and mean value of consecutive accepted standards. A rejected standard
// ends its run's cluster, and accepted standards after it start a new one. For values 0, 5, 6, 0,
// 7, 8 on rows 1..6, all accepted, the clusters are (2.5, 5.5) and (5.5, 7.5) with sizes 2 and 2.
std::vector<std::pair<double, double>> zigzagClusters(const Store& s, std::vector<int>* sizes) {
    std::vector<std::pair<double, double>> clusters;
    if (sizes) sizes->clear();
    double sumX = 0, sumY = 0;
    int count = 0;
    auto close = [&] {
        if (count > 0) {
            clusters.emplace_back(sumX / count, sumY / count);
            if (sizes) sizes->push_back(count);
        }
        sumX = sumY = 0;
        count = 0;
    };
    auto v = [&](long i) { return i >= 1 ? leadingNumber(s.yData(i)) : 0.0; };
    for (long i = 1; i <= s.nData; ++i) {
        const double vi = v(i), prev = v(i - 1);
        const bool rejected = s.driftRejFlag(i) > 0;
        if (vi > 0) {
            if (prev <= 0) {
                // A run of standards starts; a negative value before it is no reason to leave
                // its first standard out.
                if (!rejected) sumX += i, sumY += vi, ++count;
            } else if (rejected) {
                // Closing happens only on the first rejected standard after accepted ones. Further
                // rejected standards find the sums already empty.
                if (s.driftRejFlag(i - 1) < 1) close();
            } else {
                sumX += i, sumY += vi, ++count;
            }
        } else if (prev > 0 && s.driftRejFlag(i - 1) < 1) {
            // When the run follows a rejected standard, its cluster was already closed at that
            // rejection.
            close();
        }
    }
    close();
    return clusters;
}

// On a RunTimeError only the message appears. The arrays keep whatever had been written before the
// error.
void ZigZag(Store& s, platform::Platform& platform) {
    try {
        const auto clusters = zigzagClusters(s);
        s.zigX.fillFrom(1, 0);
        s.zigY.fillFrom(1, 0);
        for (std::size_t k = 0; k < clusters.size(); ++k) {
            s.zigX(static_cast<long>(k) + 1) = clusters[k].first;
            s.zigY(static_cast<long>(k) + 1) = clusters[k].second;
        }
        s.nZig = static_cast<int>(clusters.size());
    } catch (const RunTimeError&) {
        platform.msgBox("Error occurred while calculating the Zigzag interpolation.",
                        s.programTitle, platform::Icon::Exclamation);
    }
}

namespace {

// The segment that serves row i: segment j joins clusters j and j + 1; the first serves from row 1,
// the last up to nData, and the later of two wins where they meet. Nothing with fewer than two
// clusters or outside 1..nData.
std::optional<std::size_t> zigzagSegment(const std::vector<std::pair<double, double>>& c, double i,
                                         double nData) {
    std::optional<std::size_t> segment;
    for (std::size_t j = 0; j + 1 < c.size(); ++j) {
        const double lo = j == 0 ? 1 : c[j].first;
        const double hi = j + 2 == c.size() ? nData : c[j + 1].first;
        // With clusters at rows 2.5, 5.5 and 9 and nData 12, segment 0 serves 1..5.5 and segment 1
        // serves 5.5..12. Row 5.5 goes to segment 1.
        if (i >= lo && i <= hi) segment = j;
    }
    return segment;
}

}  // namespace

// The segment's line is extended beyond its clusters out to row 1 and to nData. For clusters (2.5,
// 5.5) and (5.5, 7.5), the slope is 2/3, so row 1 gives 5.5 - 1.5 * 2/3 = 4.5. Outside every
// segment the result is 0.
double zigzagAt(const std::vector<std::pair<double, double>>& c, double i, double nData) {
    const auto j = zigzagSegment(c, i, nData);
    if (!j) return 0;
    const double slope =
        checked::div(c[*j + 1].second - c[*j].second, c[*j + 1].first - c[*j].first);
    return slope * i + (c[*j].second - slope * c[*j].first);
}

double DriftModel::at(double i) const {
    switch (method) {
        case Method::linear:
            return a + b * i;
        case Method::logarithmic:
            return a + b * checked::log(i);
        case Method::zigzag:
            return zigzagAt(clusters, i, nData);
        default:
            return poly(i);
    }
}

double DriftModel::leverage(double i) const {
    switch (method) {
        case Method::linear:
        case Method::logarithmic: {
            // This is the hat value of a straight-line fit in i or ln i. It uses the xMean and sxx
            // that fitDriftModel computed over the same accepted points.
            const double d = (method == Method::linear ? i : checked::log(i)) - xMean;
            return 1.0 / n + d * d / sxx;
        }
        case Method::zigzag: {
            // The zigzag at i weighs the means of the two clusters of its segment.
            const auto j = zigzagSegment(clusters, i, nData);
            if (!j) return 0;
            // w is the fraction of the way from cluster j to cluster j + 1. Each mean's variance
            // is scaled by 1/size. With w = 0.5 and sizes 2 and 2, the leverage is 0.125 + 0.125 =
            // 0.25.
            const double w =
                (i - clusters[*j].first) / (clusters[*j + 1].first - clusters[*j].first);
            return (1 - w) * (1 - w) / clusterSize[*j] + w * w / clusterSize[*j + 1];
        }
        default: {
            // Taken for every row of the record: the basis lives on the stack, and the shape is
            // walked by pointer, one row of it after the other.
            const std::size_t m = poly.cheb.size();
            std::array<double, maxPolyDegree + 1> onStack;
            std::vector<double> larger;
            double* phi = onStack.data();
            if (m > onStack.size()) {
                larger.resize(m);
                phi = larger.data();
            }
            const double t = (i - poly.center) / poly.halfWidth;
            phi[0] = 1;
            if (m > 1) phi[1] = t;
            for (std::size_t k = 2; k < m; ++k) phi[k] = 2 * t * phi[k - 1] - phi[k - 2];
            double h = 0;
            const double* shapeRow = polyShape.data();
            // polyShape is m by m in row-major order, so shapeRow advances m entries for each
            // basis row, and h = phi' S phi.
            for (std::size_t r = 0; r < m; ++r, shapeRow += m)
                for (std::size_t c = 0; c < m; ++c) h += phi[r] * shapeRow[c] * phi[c];
            return h;
        }
    }
}

// Only the part of the squared scatter that exceeds the mean squared measured error counts, and it
// never goes below zero.
double DriftModel::excessVariance() const {
    return std::max(0.0, scatter * scatter - measuredVariance);
}

// With scatter 2, measured variance 1 and leverage 0.25, the excess is 3 and the result is sqrt(1
// + 3) = 2. The prediction error for the same values is 2 * sqrt(1.25), about 2.24.
double DriftModel::correctionError(double i) const {
    return std::sqrt(scatter * scatter * leverage(i) + excessVariance());
}

double DriftModel::predictionError(double i) const {
    return scatter * std::sqrt(1 + leverage(i));
}

namespace {

// (A'A)^-1 of the polynomial's Chebyshev design at the points: the shape of its leverage.
std::vector<double> polynomialShape(const PolyModel& p, const Points& pts) {
    const int n = static_cast<int>(pts.x.size()), m = p.degree() + 1;
    Eigen::MatrixXd A(n, m);
    for (int k = 0; k < n; ++k) {
        const double t = (pts.x[k] - p.center) / p.halfWidth;
        A(k, 0) = 1;
        if (m > 1) A(k, 1) = t;
        for (int j = 2; j < m; ++j) A(k, j) = 2 * t * A(k, j - 1) - A(k, j - 2);
    }
    // A P = Q R, so (A'A)^-1 = P R^-1 R^-T P'.
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(A);
    // Only the top m rows of R are used. The fit's rank test already guaranteed that R is
    // invertible for the points that fitDriftModel passes.
    const Eigen::MatrixXd R = qr.matrixR().topLeftCorner(m, m).triangularView<Eigen::Upper>();
    const Eigen::MatrixXd Rinv =
        R.triangularView<Eigen::Upper>().solve(Eigen::MatrixXd::Identity(m, m));
    // From A = Q R P', A'A = P R'R P'. Inverting that gives P R^-1 R^-T P' without ever forming
    // A'A.
    const Eigen::MatrixXd shape =
        qr.colsPermutation() * (Rinv * Rinv.transpose()) * qr.colsPermutation().transpose();
    std::vector<double> out(static_cast<std::size_t>(m * m));
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < m; ++c) out[static_cast<std::size_t>(r * m + c)] = shape(r, c);
    return out;
}

// The scatter of the points about the model with n - p degrees of freedom, and the mean of their
// squared measured errors.
void setScatter(DriftModel& model, const Points& pts, int parameters) {
    // With dof below 1 the scatter is not set, but n, dof and the measured variance still are. The
    // measured variance stays untouched when there are no points.
    model.n = static_cast<int>(pts.x.size());
    model.dof = model.n - parameters;
    double measured = 0;
    for (double e : pts.err) measured += e * e;
    if (model.n > 0) model.measuredVariance = measured / model.n;
    if (model.dof < 1) return;
    double sum = 0;
    for (std::size_t k = 0; k < pts.x.size(); ++k) {
        const double d = model.at(pts.x[k]) - pts.y[k];
        sum += d * d;
    }
    model.scatter = checked::sqrt(sum / model.dof);
}

}  // namespace

// On failure the result is nullopt, and *why, when given, holds the reason for showing. A
// RunTimeError from the store or the checked arithmetic becomes the last of these reasons.
std::optional<DriftModel> fitDriftModel(const Store& s, Method m, int freeDegree,
                                        std::string* why) {
    auto fail = [why](const char* reason) -> std::optional<DriftModel> {
        if (why) *why = reason;
        return std::nullopt;
    };
    DriftModel model;
    model.method = m;
    model.degree = degreeOf(m, freeDegree);
    model.nData = s.nData;
    try {
        const Points p = acceptedPoints(s);
        if (m == Method::zigzag) {
            model.clusters = zigzagClusters(s, &model.clusterSize);
            if (model.clusters.size() < 2)
                return fail("the zigzag needs two clusters of standards at least.");
            // Each cluster mean is a free parameter, so the zigzag's degrees of freedom are the
            // points minus the clusters.
            setScatter(model, p, static_cast<int>(model.clusters.size()));
            return model;
        }
        if (m == Method::linear || m == Method::logarithmic) {
            const auto line = driftLineFit(s, m == Method::logarithmic);
            if (!line) return fail("too few standards for a regression.");
            model.a = line->a;
            model.b = line->b;
            double sum = 0;
            for (double x : p.x) sum += m == Method::linear ? x : checked::log(x);
            // xMean and sxx are taken in the same variable that leverage uses: i for the linear
            // fit and ln i for the logarithmic one.
            model.xMean = sum / static_cast<double>(p.x.size());
            for (double x : p.x) {
                const double d = (m == Method::linear ? x : checked::log(x)) - model.xMean;
                model.sxx += d * d;
            }
            setScatter(model, p, 2);
            return model;
        }
        // Degrees 0 and 1 and anything above maxPolyDegree are refused here. Lines go through the
        // linear branch instead.
        if (model.degree < 2 || model.degree > maxPolyDegree)
            return fail("the degree of the polynomial is not between 2 and 23.");
        const int n = static_cast<int>(p.x.size());
        if (n < 3 || n < model.degree + 1)
            return fail("too few standards for a polynomial of this degree.");
        model.poly = fitPolynomial(p.x.data(), p.y.data(), n, model.degree);
        if (model.poly.empty()) return fail("the standards do not determine the polynomial.");
        model.polyShape = polynomialShape(model.poly, p);
        setScatter(model, p, model.degree + 1);
        return model;
    } catch (const RunTimeError&) {
        return fail("the arithmetic of the fit failed.");
    }
}

// The number of decimals shrinks as the magnitude grows, and the bounds are strict. So 100 is
// written with two decimals, 12.3456 also with two, and 0.05 with five.
std::string Rounding(double value) {
    const double a = std::fabs(value);
    const char* pattern = a > 1000  ? "0"
                          : a > 100 ? "0.0"
                          : a > 10  ? "0.00"
                          : a > 1   ? "0.000"
                          : a > 0.1 ? "0.0000"
                                    : "0.00000";
    return vb::Format(value, pattern);
}

}  // namespace zelkor::drift
