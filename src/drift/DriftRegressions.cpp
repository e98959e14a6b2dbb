/*
 * Fits a straight line or a logarithmic curve to the drift series, using each point's position as
 * x. A point counts only when its yData is above 0 and its driftRejFlag is below 1. pointSums
 * gathers the sums with overflow checks, and fit turns them into slope, intercept, correlation and
 * scatter, writing into Store fields. driftLineFit computes the same model but returns it as a
 * value and counts the points itself. Numeric failures raise RunTimeError, which each public entry
 * point catches.
 */
#include "drift/DriftRegressions.h"

#include <cmath>
#include <functional>
#include <tuple>

#include "runtime/Checked.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::drift {

namespace {

using platform::Icon;

// Every sum and the residual loop apply this same test, so they cover exactly the same points.
bool usable(const Store& s, long i) {
    return leadingNumber(s.yData(i)) > 0 && s.driftRejFlag(i) < 1;
}

void tooFewData(platform::Platform& platform) {
    platform.msgBox("Too few data. Calculation of regression is not possible!", "",
                    Icon::Exclamation);
}

void regressionFailed(platform::Platform& platform) {
    platform.msgBox(
        "Error occurred while calculating the linear regressions. Probably there are "
        "too much extreme numbers in the selected range -- try to select another "
        "range, please.",
        "SEQFIT", Icon::Exclamation);
}

struct Sums {
    double x = 0, xx = 0, y = 0, yy = 0, xy = 0;
};

// The sums over the usable points; raises RunTimeError when one overflows.
Sums pointSums(const Store& s, const std::function<double(long)>& x) {
    Sums out;
    for (long i = 1; i <= s.nData; ++i) {
        if (!usable(s, i)) continue;
        const double xi = x(i), yi = leadingNumber(s.yData(i));
        out.x = checked::finite(out.x + xi);
        out.xx = checked::finite(out.xx + xi * xi);
        out.y = checked::finite(out.y + yi);
        out.yy = checked::finite(out.yy + yi * yi);
        out.xy = checked::finite(out.xy + xi * yi);
    }
    return out;
}

// sqrt(sum of squared residuals / (n - 1)) and 100 x mean relative residual of y = a + b x(i).
std::pair<double, double> scatter(const Store& s, const std::function<double(long)>& x, double a,
                                  double b, double n) {
    double sumD2 = 0, sumRel = 0;
    for (long i = 1; i <= s.nData; ++i) {
        if (!usable(s, i)) continue;
        const double yi = leadingNumber(s.yData(i));
        const double d = yi - (a + b * x(i));
        sumD2 += d * d;
        // usable keeps yi above 0, so this relative residual never divides by zero.
        sumRel += checked::div(std::fabs(d), yi);
    }
    // Callers reach this only with n of at least 3, so n - 1 is at least 2.
    return {checked::sqrt(checked::div(sumD2, n - 1)), checked::div(100.0 * sumRel, n)};
}

double position(long i) {
    return static_cast<double>(i);
}
// Positions start at 1, so the first point gets ln 1 = 0 and a logarithm of 0 is never taken.
double logPosition(long i) {
    return std::log(static_cast<double>(i));
}

// References into the Store's fields. Because fit assigns b, a, r and then the scatter in that
// order, a failure part way keeps what was already written.
struct FitOutputs {
    Value& a;
    Value& b;
    Value& r;
    double& averDiff;
    double& averDiffProc;
};

// The least-squares fit of y on x(i) over the usable points, n = nDataOK.
void fit(const Store& s, const std::function<double(long)>& x, FitOutputs out) {
    // n comes from nDataOK rather than from counting the usable points.
    const double n = s.nDataOK;
    const Sums sums = pointSums(s, x);
    // The three terms are n times the centred sums. For example, x = 1, 2, 3 and y = 2, 4, 6 give
    // sxy = 84 - 72 = 12 and sxx = 42 - 36 = 6, so b = 2 and a = (12 - 2·6)/3 = 0.
    const double sxy = n * sums.xy - sums.x * sums.y;
    const double sxx = n * sums.xx - sums.x * sums.x;
    const double syy = n * sums.yy - sums.y * sums.y;
    const double b = checked::div(sxy, sxx);
    out.b = b;
    const double a = checked::div(sums.y - b * sums.x, n);
    out.a = a;
    out.r = checked::div(sxy, checked::sqrt(checked::finite(sxx * syy)));
    const auto [averDiff, averDiffProc] = scatter(s, x, a, b, n);
    out.averDiff = averDiff;
    out.averDiffProc = averDiffProc;
}

}  // namespace

void Find_MinMax(Store& s) {
    s.rangeMax = 0;
    // rangeMin starts high so the first value lowers it. rangeFirst stays 0 when no position
    // passes.
    s.rangeMin = 1000000000;
    s.rangeFirst = 0;
    for (long i = 1; i <= s.nData; ++i) {
        if (s.rangeData(i).isBlank()) continue;
        // When scaleAllData is false, positions flagged 1 or more are skipped.
        if (!s.scaleAllData && !(s.driftRejFlag(i) < 1)) continue;
        if (s.rangeFirst == 0) s.rangeFirst = i;
        const double v = leadingNumber(s.rangeData(i));
        if (v > s.rangeMax) s.rangeMax = v;
        if (v < s.rangeMin) s.rangeMin = v;
    }
}

void Lin_Regr_Drift(Store& s, platform::Platform& platform) {
    try {
        // With exactly two points, the line goes through the first two usable ones. linR and the
        // scatter fields are left as they were.
        if (s.nDataOK == 2) {
            long p[2] = {0, 0};
            int found = 0;
            for (long i = 1; i <= s.nData && found < 2; ++i)
                if (usable(s, i)) p[found++] = i;
            // If fewer usable points are found than nDataOK claims, this throw routes to the
            // regression message.
            if (found < 2) throw RunTimeError(RunTimeCode::SubscriptOutOfRange);
            const double y1 = leadingNumber(s.yData(p[0])), y2 = leadingNumber(s.yData(p[1]));
            const double b = checked::div(y2 - y1, static_cast<double>(p[1] - p[0]));
            s.linB = b;
            // For example, points at 2 and 5 with y = 3 and 9 give b = 2 and a = 3 - 4 = -1.
            s.linA = checked::finite(y1 - b * p[0]);
            return;
        }
        if (s.nDataOK < 3) {
            tooFewData(platform);
            // Only A, B and R are cleared; the scatter fields keep their earlier values.
            s.linA = s.linB = s.linR = Value("");
            return;
        }
        fit(s, position, {s.linA, s.linB, s.linR, s.linAverDiff, s.linAverDiffProc});
    } catch (const RunTimeError&) {
        regressionFailed(platform);
    }
}

void Log_Regr_Drift(Store& s, platform::Platform& platform) {
    try {
        if (s.nDataOK < 3) {
            tooFewData(platform);
            s.logA = s.logB = s.logR = Value("");
            return;
        }
        fit(s, logPosition, {s.logA, s.logB, s.logR, s.logAverDiff, s.logAverDiffProc});
    } catch (const RunTimeError&) {
        regressionFailed(platform);
    }
}

std::optional<DriftLine> driftLineFit(const Store& s, bool logarithmic) {
    const auto x = logarithmic ? logPosition : position;
    try {
        // Counting here makes the result independent of nDataOK.
        double n = 0;
        for (long i = 1; i <= s.nData; ++i)
            if (usable(s, i)) ++n;
        if (n < 3) return std::nullopt;
        const Sums sums = pointSums(s, x);
        DriftLine line;
        line.b = checked::div(n * sums.xy - sums.x * sums.y, n * sums.xx - sums.x * sums.x);
        line.a = checked::div(sums.y - line.b * sums.x, n);
        std::tie(line.averDiff, line.averDiffProc) = scatter(s, x, line.a, line.b, n);
        return line;
    } catch (const RunTimeError&) {
        // Any arithmetic failure yields no line and shows no message.
        return std::nullopt;
    }
}

}  // namespace zelkor::drift
