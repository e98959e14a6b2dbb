#pragma once

// Small helpers shared by the reduction steps: reading store cells of any kind as numbers, the
// columns of the ten ratio slots, and the straight-line fit of a ratio against the slice number.

#include <cmath>

#include "core/Store.h"
#include "runtime/Checked.h"
#include "runtime/NumberRules.h"
#include "runtime/Value.h"

namespace zelkor::reduction {

// A bound, count or setting used as a slice number or loop limit. Whole values pass unchanged;
// a fractional one rounds halves to even, as the program's integer conversions do.
inline long whole(const Value& v) {
    return checked::toInt32(strictNumber(v));
}

// The largest whole number not above x.
inline double Int(double x) {
    return std::floor(x);
}

// Whether a stored result says it cannot be computed: text that is not empty and reads as no
// number ("n. c."). Empty text is a result not written, not one that failed.
inline bool isNotComputable(const Value& v) {
    double ignored = 0;
    return v.isText() && !v.text().empty() && !vb::parseNumber(v.text(), ignored);
}

// The two-sided 95 % Student t for df degrees of freedom; the table's last row serves every larger
// df. 0 when the table was not loaded (or df is below 1).
inline double studentT95(const StatTablesArea& tab, long df) {
    return df < 1 ? 0.0 : tab.studentT(1, df < 101 ? df : 101);
}

// A blank-corrected count rate of exactly 0 is stored as this guard value; a denominator at or
// below it (or negative) forms no ratio.
inline constexpr double zeroCountRate = 0.00001;

// Whether slice i has a ratio in slot k: one whose denominator count rate was above 0.
inline bool hasRatio(const ResultsArea& res, long i, int k) {
    return res.noRatio(i, k) == 0;
}

// The ten ratio slots of the slices first..last, read a slot at a time: none[k][i] is
// noRatio(i, k) and ratio[k][i] sliceRatio(i, k). A loop over the slices reads each slot's values
// in one piece. Slices outside the arrays fail here, as reading the first of them would.
class RatioColumns {
    SliceCells<decltype(ResultsArea::noRatio)> m_none;
    SliceCells<decltype(ResultsArea::sliceRatio)> m_ratio;

public:
    RatioColumns(const ResultsArea& res, long first, long last)
        : m_none(res.noRatio), m_ratio(res.sliceRatio) {
        m_none.checkSlices(first, last);
        m_ratio.checkSlices(first, last);
        for (int k = 1; k <= 10; ++k) {
            none[k] = m_none.column(k);
            ratio[k] = m_ratio.column(k);
        }
    }
    const int* none[11] = {};
    const double* ratio[11] = {};
};

// Numerator and denominator columns of ratio slot k (1 to 10); 0 = analyte absent.
struct SlotColumns {
    int num = 0;
    int den = 0;
};
SlotColumns slotColumns(const AnalysisArea& an, int k);

// The time-zero abscissa x0 chosen by setTzero (0 signal start, 1 "Signal ON", 2 "Signal ON" plus
// the delay); false when setTzero holds any other value.
bool timeZero(const SettingsArea& set, const SelectionArea& sel, double& x0);

// The value at slice number x of the line that slot k holds (regIntercept + regSlope x).
inline double lineAt(const ResultsArea& res, int k, double x) {
    return res.regIntercept(k) + res.regSlope(k) * x;
}

// Sums of a straight-line fit y = a + b x of ratio slot k against the slice number.
struct LineSums {
    double sumX = 0, sumXX = 0, sumY = 0, sumYY = 0, sumXY = 0;
    long missing = 0;  // slices the fit would count but that have no ratio in the slot
};

// Slope and intercept of the least-squares line through n points with the sums t.
inline double slopeOf(const LineSums& t, double n) {
    return checked::div(n * t.sumXY - t.sumX * t.sumY, n * t.sumXX - t.sumX * t.sumX);
}
inline double interceptOf(const LineSums& t, double n, double slope) {
    return checked::div(t.sumY - slope * t.sumX, n);
}

}  // namespace zelkor::reduction
