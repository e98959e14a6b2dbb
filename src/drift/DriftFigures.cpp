/*
 * Computes what the drift plot draws from a fitted model held in the store: the band standards'
 * row statistics, the one-sigma factor uncertainty and the band half-width, the parameter-panel
 * texts of the straight and logarithmic lines, a polynomial curve's fitted values and residual
 * figures, and the model's values at the sample rows. factorSigma and fillBandHalf make the same
 * choice between a fixed percentage (setDriftEr 0) and the model's own scatter. The model's
 * scatter needs at least one degree of freedom. fillBandHalf forms its band in a local vector and
 * writes bandHalf and the band standards only once the band is formed.
 */
#include "drift/DriftFigures.h"

#include <algorithm>
#include <cmath>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "platform/Platform.h"
#include "runtime/Checked.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::drift {

// x is the row number itself, so bandXMean is the mean row and bandSxx the sum of squared row
// offsets. Band rows 2, 4 and 6 give bandN 3, bandXMean 4 and bandSxx 4 + 0 + 4 = 8.
void bandStandards(Store& s) {
    double sum = 0;
    int n = 0;
    // The type must be exactly "STD", so secondary standards stay out, and so do rows excluded by
    // a click (driftRejFlag not 0).
    auto isBand = [&s](long i) {
        return s.mstMatrix(mst::rowType, i).toText() == "STD" &&
               s.mstMatrix(mst::remark, i).toText() != "rejected" && s.driftRejFlag(i) == 0;
    };
    for (long i = 1; i <= s.nData; ++i)
        if (isBand(i)) sum += i, ++n;
    s.bandN = n;
    s.bandXMean = n > 0 ? sum / n : 0;
    s.bandSxx = 0;
    for (long i = 1; i <= s.nData; ++i)
        if (isBand(i)) s.bandSxx += (i - s.bandXMean) * (i - s.bandXMean);
}

std::optional<double> bandT(const Store& s, const DriftModel& m) {
    // Degrees of freedom above 101 all read row 101 of the table.
    if (m.dof < 1) return std::nullopt;
    return s.studentT(1, std::min(m.dof, 101));
}

namespace {

bool fixedPercentage(const Store& s) {
    // A setDriftEr whose leading number is 0 selects the fixed percentage.
    return !leadingNumber(s.setDriftEr);
}

// The uncertainty of a fixed percentage of the model's value at rows from..to.
void fixedSigma(const Store& s, const DriftModel& m, long from, long to, std::vector<double>& out) {
    const double fixPct = leadingNumber(s.setFixEr);
    // With setFixEr 2 and a model value of 1.05 the sigma is 2 × 1.05 / 100 = 0.021.
    for (long x = from; x <= to; ++x) out[static_cast<std::size_t>(x)] = fixPct * m.at(x) / 100;
}

bool scatterKnown(const DriftModel& m, std::string* why) {
    if (m.dof >= 1) return true;
    if (why)
        *why = m.method == Method::zigzag
                   ? "every cluster of the zigzag holds a single standard, so their scatter "
                     "about it is unknown. Choose another model, or a fixed percentage in the "
                     "Defaults window."
                   : "too few standards for the uncertainty of this model.";
    return false;
}

}  // namespace

bool factorSigma(const Store& s, const DriftModel& m, long from, long to, std::vector<double>& out,
                 std::string* why) {
    // out is indexed by row, so it holds to + 1 zeros, and entries outside from..to stay 0. The
    // fixed percentage is used even when the fit has no degree of freedom left.
    out.assign(static_cast<std::size_t>(std::max(to + 1, 0L)), 0.0);
    if (fixedPercentage(s)) {
        fixedSigma(s, m, from, to, out);
        return true;
    }
    if (!scatterKnown(m, why)) return false;
    for (long x = from; x <= to; ++x)
        out[static_cast<std::size_t>(x)] = m.correctionError(static_cast<double>(x));
    return true;
}

bool fillBandHalf(Store& s, const DriftModel& m, long from, long to, std::string* why) {
    // Formed apart from bandHalf, so a failure leaves bandHalf, tValue and the band standards as
    // they were.
    std::vector<double> half(static_cast<std::size_t>(std::max(to + 1, 0L)), 0.0);
    if (fixedPercentage(s)) {
        fixedSigma(s, m, from, to, half);
    } else {
        if (!scatterKnown(m, why)) return false;
        const auto t = bandT(s, m);
        if (!t) return false;
        // tValue is set only for the model's band; the fixed percentage leaves it unchanged.
        s.tValue = *t;
        for (long x = from; x <= to; ++x)
            half[static_cast<std::size_t>(x)] = *t * m.predictionError(static_cast<double>(x));
    }
    bandStandards(s);
    for (long x = from; x <= to; ++x) s.bandHalf(x) = half[static_cast<std::size_t>(x)];
    return true;
}

FitFigures lineFigures(const Store& s, bool logarithmic) {
    const Value& a = logarithmic ? s.logA : s.linA;
    const Value& b = logarithmic ? s.logB : s.linB;
    const Value& r = logarithmic ? s.logR : s.linR;
    FitFigures f;
    // Every text stays empty unless both coefficients are numbers; r2 alone stays empty when only
    // r is missing.
    if (!a.isNumber() || !b.isNumber()) return f;
    f.a = Rounding(a.number());
    f.b = Rounding(b.number());
    if (r.isNumber()) f.r2 = vb::Format(r.number() * r.number(), "0.00");
    f.diff = Rounding(logarithmic ? s.logAverDiff : s.linAverDiff);
    f.diffProc = vb::Format(logarithmic ? s.logAverDiffProc : s.linAverDiffProc, "0.00");
    return f;
}

std::optional<FitFigures> polynomialCurve(Store& s, platform::Platform& platform, int curve,
                                          int degree) {
    const Points p = acceptedPoints(s);
    s.nPoly = static_cast<int>(p.x.size());
    for (int c = 1; c <= s.nPoly; ++c) {
        s.polyX(c) = p.x[c - 1];
        s.polyY(c) = p.y[c - 1];
    }
    if (!Polynomial(s, platform, s.nPoly, degree, curve)) return std::nullopt;
    const PolyModel& model = s.polyModel(curve);
    for (long i = 0; i <= s.nData; ++i) s.yPolyFit(i) = model(static_cast<double>(i));
    double sum2 = 0, sumRel = 0;
    for (int c = 0; c < s.nPoly; ++c) {
        // yPolyFit holds one value per whole row, so the residual is read at the truncated x of
        // the point.
        const double d = s.yPolyFit(static_cast<long>(p.x[c])) - p.y[c];
        sum2 += d * d;
        sumRel += std::fabs(d) / p.y[c];
    }
    // The average difference divides by nPoly - 1. diffProc is the mean of |residual| / y in per
    // cent: residuals 0.01 at y 1.0 and 0.02 at y 2.0 give 100 × 0.02 / 2 = 1.00.
    s.polyAverDiff = checked::sqrt(checked::div(sum2, s.nPoly - 1));
    const double diffProc = checked::div(100 * sumRel, s.nPoly);
    FitFigures f;
    f.diff = Rounding(s.polyAverDiff);
    f.diffProc = vb::Format(diffProc, "0.00");
    return f;
}

std::vector<SampleMark> sampleMarks(Store& s, Method m, int freeDegree) {
    std::vector<SampleMark> marks;
    if (s.plotWhat < 0 || s.plotWhat > 3) return marks;
    const int curve = curveOf(m);
    for (long i = 1; i <= s.nFiles; ++i) {
        // A row with a value in yData or ySecData belongs to the plotted series; only rows with
        // both blank get a mark.
        if (!s.yData(i).isBlank() || !s.ySecData(i).isBlank()) continue;
        const double x = static_cast<double>(i);
        double v = 0;
        if (m == Method::linear || m == Method::logarithmic) {
            const Value& a = m == Method::linear ? s.linA : s.logA;
            const Value& b = m == Method::linear ? s.linB : s.logB;
            if (!a.isNumber() || !b.isNumber()) continue;
            v = a.number() + b.number() * (m == Method::linear ? x : std::log(x));
        } else if (m == Method::zigzag) {
            if (s.nZig < 2 || x < s.zigX(1) || x > s.zigX(s.nZig)) continue;
            // The search stops at segment nZig - 1, so an x at the last cluster uses the last
            // segment. With zigX 1, 5, 9 and zigY 1.0, 1.2, 1.1, x = 7 lands on k = 2 and gives
            // 1.2 - 0.1 / 4 × 2 = 1.15.
            long k = 1;
            while (k < s.nZig - 1 && x > s.zigX(k + 1)) ++k;
            v = s.zigY(k) +
                (s.zigY(k + 1) - s.zigY(k)) / (s.zigX(k + 1) - s.zigX(k)) * (x - s.zigX(k));
            s.yPolyFit(i) = v;
        } else {
            const PolyModel& p = s.polyModel(curve);
            // A free polynomial whose stored degree differs from freeDegree gives no marks.
            if (p.empty() || (m == Method::polyFree && p.degree() != freeDegree)) continue;
            v = p(x);
            s.yPolyFit(i) = v;
        }
        marks.push_back({i, v});
    }
    return marks;
}

forms::Color sampleColour(int plotWhat) {
    static const forms::Color colours[] = {forms::RGB(128, 128, 128), forms::RGB(255, 128, 128),
                                           forms::RGB(0, 255, 0), forms::RGB(192, 192, 255)};
    // Any plotWhat outside 0..3 takes the grey of the 206Pb/238U marks.
    return plotWhat >= 0 && plotWhat <= 3 ? colours[plotWhat] : colours[0];
}

}  // namespace zelkor::drift
