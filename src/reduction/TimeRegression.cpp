#include "reduction/TimeRegression.h"

#include <cmath>

#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"

namespace zelkor::reduction {

namespace {

// Runs one statement of the regression with rejection; a failure only abandons that statement.
template <typename F>
void attempt(F&& statement) {
    try {
        statement();
    } catch (const RunTimeError&) {
    }
}

// One result of the regression with rejection: what `compute` gives, or `none` when it fails, so
// that no value of an earlier selection or file stands as this one's.
template <typename T, typename F>
void setOr(T& target, const T& none, F&& compute) {
    try {
        target = compute();
    } catch (const RunTimeError&) {
        target = none;
    }
}

}  // namespace

bool skipMainSlot(const AnalysisArea& an, int k) {
    switch (k) {
        case 2:
            return an.idxU235 == 0;
        case 3:
            return an.idxTh232 == 0 || an.idxPb208 == 0;
        case 4:
            return an.idxTh232 == 0;
        default:
            return false;
    }
}

namespace {

bool skipSlotWithRejection(const AnalysisArea& an, const ResultsArea& res, int k) {
    if (k == 1) return an.idxU238 == 0;
    if (k <= 5) return skipMainSlot(an, k);
    const SlotColumns c = slotColumns(an, k);
    return res.sigMean(c.num) <= 0 || res.sigMean(c.den) <= 0;
}

// Sums of slots 1 to `slots` over the slices first..last that `counts` accepts, each slot's in
// slice order; one sweep over the slices for every slot. A sum that overflows is returned as it
// is, so that whatever is computed from it fails.
template <typename Counts>
void slotSums(const ResultsArea& res, int slots, long first, long last, Counts counts,
              LineSums (&t)[11]) {
    for (LineSums& one : t) one = LineSums{};
    const RatioColumns slot(res, first, last);
    for (long i = first; i <= last; ++i) {
        if (!counts(i)) continue;
        const double x = static_cast<double>(i);
        for (int k = 1; k <= slots; ++k) {
            LineSums& u = t[k];
            if (slot.none[k][i] != 0) {
                ++u.missing;
                continue;
            }
            const double y = slot.ratio[k][i];
            u.sumX += x;
            u.sumXX += x * x;
            u.sumY += y;
            u.sumYY += y * y;
            u.sumXY += x * y;
        }
    }
}

double correlationOf(const LineSums& t, double n) {
    const double sxx = n * t.sumXX - t.sumX * t.sumX;
    const double syy = n * t.sumYY - t.sumY * t.sumY;
    return checked::div(n * t.sumXY - t.sumX * t.sumY, checked::sqrt(checked::finite(sxx * syy)));
}

// No line through fewer than two slices: slot k's line, correlation and time-zero value are 0.
void noLine(ResultsArea& res, int k, bool withCorrelation, bool hasX0) {
    res.regSlope(k) = 0;
    res.regIntercept(k) = 0;
    if (withCorrelation) res.regR(k) = 0;
    if (hasX0) res.tzeroVal(k) = 0;
}

// The lines of slots 1 to 5 over the slices `counts` accepts, n being the stored count of them
// (less the slices without a ratio in the slot); a slot whose isotopes are absent keeps its line.
template <typename Counts>
void fitMainSlots(Store& s, double n, Counts counts, bool withCorrelation) {
    const long first = whole(s.sigStart), last = whole(s.sigEnd);
    double x0 = 0;
    const bool hasX0 = timeZero(s, s, x0);
    LineSums all[11];
    slotSums(s, 5, first, last, counts, all);
    for (int k = 1; k <= 5; ++k) {
        if (skipMainSlot(s, k)) continue;
        const LineSums& t = all[k];
        const double nk = n - t.missing;
        if (nk < 2) {
            noLine(s, k, withCorrelation, hasX0);
            continue;
        }
        s.regSlope(k) = slopeOf(t, nk);
        s.regIntercept(k) = interceptOf(t, nk, s.regSlope(k));
        if (withCorrelation) s.regR(k) = correlationOf(t, nk);
        if (hasX0) s.tzeroVal(k) = checked::finite(lineAt(s, k, x0));
    }
}

// Residual sums of squares q[k] of slots 1 to `slots` about their lines over the slices `counts`
// accepts that have a ratio in the slot, and how many of the accepted slices have none there.
template <typename Counts>
void residualSquares(const SelectionArea& sel, const ResultsArea& res, int slots, Counts counts,
                     double (&q)[11], long (&missing)[11]) {
    const long first = whole(sel.sigStart), last = whole(sel.sigEnd);
    const RatioColumns slot(res, first, last);
    double a[11] = {}, b[11] = {};
    for (int k = 1; k <= slots; ++k) {
        a[k] = res.regIntercept(k);
        b[k] = res.regSlope(k);
    }
    for (int k = 0; k <= 10; ++k) {
        q[k] = 0;
        missing[k] = 0;
    }
    for (long i = first; i <= last; ++i) {
        if (!counts(i)) continue;
        const double x = static_cast<double>(i);
        for (int k = 1; k <= slots; ++k) {
            if (slot.none[k][i] != 0) {
                ++missing[k];
                continue;
            }
            const double e = slot.ratio[k][i] - (a[k] + b[k] * x);
            q[k] += e * e;
        }
    }
}

}  // namespace

void linRegrNoRejection(Store& s) {
    const double n = strictNumber(s.nSigSlices);
    if (n < 3) return;
    fitMainSlots(
        s, n, [](long) { return true; }, true);

    // Every slot's residuals, a skipped slot's about the line it still holds.
    double q[11];
    long missing[11];
    residualSquares(
        s, s, 5, [](long) { return true; }, q, missing);
    for (int k = 1; k <= 5; ++k) {
        const double nk = n - missing[k];
        s.regSE(k) = nk < 2 ? 0.0 : checked::sqrt(checked::div(q[k], nk - 1));
    }
    s.tzeroNoRej(1) = s.tzeroVal(1);
}

void linRegrForGrubbs(Store& s) {
    const double n = strictNumber(s.nSigSlices) - s.nOutliers;
    if (n < 3) return;
    const SelectionArea& sel = s;
    fitMainSlots(
        s, n, [&sel](long i) { return sel.grubbsFlag(i) < 1; }, false);
}

void linRegrWithRejection(Store& s) {
    if (strictNumber(s.nSigSlices) < 3) return;
    const long first = whole(s.sigStart), last = whole(s.sigEnd);
    const double n = s.nSigAccepted;
    double x0 = 0;
    const bool hasX0 = timeZero(s, s, x0);
    const SelectionArea& sel = s;
    auto accepted = [&sel](long i) { return sel.rejFlag(i) < 1; };

    // Accepted slices with a ratio in each slot: a slice without one is left out of its line.
    LineSums all[11];
    slotSums(s, 10, first, last, accepted, all);
    double nk[11] = {};
    for (int k = 1; k <= 10; ++k) nk[k] = n - all[k].missing;

    for (int k = 1; k <= 10; ++k) {
        if (skipSlotWithRejection(s, s, k)) continue;
        if (nk[k] < 2) {
            noLine(s, k, true, hasX0);
            continue;
        }
        const LineSums& t = all[k];
        setOr(s.regSlope(k), 0.0, [&] { return slopeOf(t, nk[k]); });
        setOr(s.regIntercept(k), 0.0, [&] { return interceptOf(t, nk[k], s.regSlope(k)); });
        setOr(s.regR(k), 0.0, [&] { return correlationOf(t, nk[k]); });
        if (hasX0) setOr(s.tzeroVal(k), 0.0, [&] { return checked::finite(lineAt(s, k, x0)); });
    }

    // Residual sums of squares of the accepted slices, and the ratios of every slot with a
    // confidence band (below), in one sweep over the slices.
    auto hasBand = [&](int k) { return s.tzeroVal(k) > 0 && !(nk[k] < 3); };
    std::vector<double> seriesOf[11];
    for (int k = 1; k <= 10; ++k)
        if (hasBand(k)) seriesOf[k].assign(static_cast<std::size_t>(last) + 1, 0.0);
    double q[11] = {};
    {
        const ResultsArea& res = s;
        const RatioColumns slot(res, first, last);
        double a[11] = {}, b[11] = {};
        for (int k = 1; k <= 10; ++k) {
            a[k] = res.regIntercept(k);
            b[k] = res.regSlope(k);
        }
        for (long i = first; i <= last; ++i) {
            const bool counted = accepted(i);
            const double x = static_cast<double>(i);
            for (int k = 1; k <= 10; ++k) {
                if (slot.none[k][i] != 0) continue;
                const double r = slot.ratio[k][i];
                if (counted) {
                    const double e = r - (a[k] + b[k] * x);
                    q[k] += e * e;
                }
                if (!seriesOf[k].empty()) seriesOf[k][static_cast<std::size_t>(i)] = r;
            }
        }
    }
    // One that overflows leaves its slot without a deviation.
    for (int k = 1; k <= 10; ++k) {
        setOr(s.tmpArr(k), 0.0, [&] { return checked::finite(q[k]); });
        setOr(s.regSE(k), 0.0, [&] { return checked::sqrt(checked::div(q[k], nk[k] - 1)); });
    }

    // Parallel-intercept error; a time-zero value of 0 or below has none.
    for (int k = 1; k <= 10; ++k) {
        setOr(s.tzeroRSE(k), 0.0, [&] {
            if (!(s.tzeroVal(k) > 0)) return 0.0;
            return checked::div(100 * checked::div(s.regSE(k), checked::sqrt(nk[k])),
                                s.tzeroVal(k));
        });
    }

    // Confidence error of the line's value at time zero.
    const Value none{std::string(notComputable)};
    for (int k = 1; k <= 10; ++k) {
        s.tzeroT(k) = 0.0;
        if (!hasBand(k)) {
            // No positive value, or no line through three slices: no confidence band.
            s.tzeroCI(k) = none;
            continue;
        }
        const std::vector<double>& series = seriesOf[k];
        ConfidenceSums c;
        bool banded = true;
        attempt([&] {
            banded = false;
            c = Confidence_Tz(s, s, series, s.regIntercept(k), s.regSlope(k),
                              static_cast<long>(nk[k]));
            banded = true;
        });
        if (banded) s.tzeroT(k) = c.tValue;
        if (!banded) {
            s.tzeroCI(k) = none;
        } else if (c.seEstimate == 0) {
            s.tzeroCI(k) = 0.0;  // every slice on the line: the band has no width
        } else if (hasX0) {
            setOr(s.tzeroCI(k), none, [&] {
                const double dx = x0 - c.xMean;
                return Value(checked::finite(
                    c.tValue * c.seEstimate *
                    checked::sqrt(checked::div(1.0, nk[k]) + checked::div(dx * dx, c.sumXXdev))));
            });
        }
    }
    for (int k = 1; k <= 10; ++k) {
        if (!(s.tzeroVal(k) > 0) || s.tzeroCI(k).isText()) {
            s.tzeroCIpct(k) = s.tzeroCI(k);
            continue;
        }
        setOr(s.tzeroCIpct(k), none,
              [&] { return Value(checked::div(100 * strictNumber(s.tzeroCI(k)), s.tzeroVal(k))); });
    }
}

ConfidenceSums Confidence_Tz(const SelectionArea& sel, const StatTablesArea& tab,
                             const std::vector<double>& y, double a, double b, long n) {
    ConfidenceSums c;
    if (n < 3) return c;
    c.tValue = n < 103 ? tab.studentT(1, n - 2) : tab.studentT(1, 101);

    const long first = whole(sel.sigStart), last = whole(sel.sigEnd);
    auto value = [&y](long i) { return y.at(static_cast<std::size_t>(i)); };
    auto counted = [&](long i) { return value(i) > 0 && sel.rejFlag(i) < 1; };
    double xs = 0;
    for (long i = first; i <= last; ++i)
        if (counted(i)) xs += static_cast<double>(i);
    c.xMean = checked::div(xs, static_cast<double>(n));

    double q = 0;
    for (long i = first; i <= last; ++i) {
        if (!counted(i)) continue;
        const double e = value(i) - (a + b * static_cast<double>(i));
        q += e * e;
        const double dx = static_cast<double>(i) - c.xMean;
        c.sumXXdev += dx * dx;
    }
    c.seEstimate = checked::sqrt(checked::div(q, static_cast<double>(n - 2)));
    return c;
}

}  // namespace zelkor::reduction
