#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "reduction/OutlierTests.h"
#include "reduction/ReductionMath.h"
#include "reduction/Selection.h"
#include "reduction/TimeRegression.h"
#include "runtime/Checked.h"

namespace zelkor::reduction {

namespace {

constexpr double eps = std::numeric_limits<double>::epsilon();

// Critical value for n unflagged slices; false when setGrubbsProb names no column of the table.
bool criticalValue(const SettingsArea& set, const StatTablesArea& tab, long n, double& g) {
    const long row = std::min(n, 100L);
    if (set.setGrubbsProb.equals(0)) {
        g = tab.grubbsCrit4(row);
    } else if (set.setGrubbsProb.equals(1)) {
        g = tab.grubbsCrit3(row);
    } else {
        return false;
    }
    return true;
}

// What a slot brings to a pass's decision: its suspects and their deviations with the scatter, or
// a decision already taken where the running sums settle it beyond any rounding.
struct Verdict {
    bool settled = false;  // flag and suspect are the outcome
    bool loose = false;    // not settled because the running sums' bound has grown too wide
    bool flag = false;
    long suspect = 0;
    double d = 0,
           sd = 0;  // otherwise: the larger deviation and the scatter, as the rescan has them
};

// Sum with a running compensation (Neumaier): values can be taken out again with an error that
// stays a few units of the last place of the sum, not of everything that passed through it.
struct CompensatedSum {
    double sum = 0, comp = 0;
    void add(double v) {
        const double t = sum + v;
        comp += std::fabs(sum) >= std::fabs(v) ? (sum - t) + v : (v - t) + sum;
        sum = t;
    }
    double value() const { return sum + comp; }
};

// One tested ratio slot: its slices with a ratio in the signal interval, in slice order.
struct Slot {
    int k = 0;
    int method = 0;
    std::vector<long> slice;
    std::vector<double> y;
    long count = 0;    // of them not flagged
    long missing = 0;  // unflagged slices of the interval without a ratio in the slot

    // Slots tested about their mean, from the second pass on: sums of the unflagged values about
    // the shift c, their absolute values (for the bound on the rescan's own rounding), and the
    // unflagged values nearest each end, in the order in which the rescan would pick them.
    bool running = false;
    double c = 0;
    CompensatedSum s1, s2, absSum;
    double passedDev = 0, passedSq = 0;  // of every term added or taken out
    long ops = 0;
    std::vector<long> lowEnd, highEnd;  // positions in slice/y

    // Slots tested about their line: the unflagged slices and values alone, in slice order, so
    // that each pass's refit and rescan read nothing else.
    std::vector<double> keptX, keptY;
};

class FastGrubbs {
public:
    FastGrubbs(Store& s, long first, long last, const int method[6])
        : s(s), first(first), flags(static_cast<std::size_t>(last - first + 1), 0) {
        for (int k = 1; k <= 5; ++k) {
            Slot& t = slots[k];
            t.k = k;
            t.method = method[k];
            if (t.method == 0) continue;
            t.slice.reserve(flags.size());
            t.y.reserve(flags.size());
        }
        // One sweep over the slices fills every slot's lists and looks at the range of every
        // ratio.
        const RatioColumns column(s, first, last);
        for (long i = first; i <= last; ++i) {
            for (int k = 1; k <= 5; ++k) {
                const bool has = column.none[k][i] == 0;
                const double y = column.ratio[k][i];
                if (has && !(std::fabs(y) < 1e14)) ratiosInRange = false;
                Slot& t = slots[k];
                if (t.method == 0) continue;
                if (has) {
                    t.slice.push_back(i);
                    t.y.push_back(y);
                } else {
                    ++t.missing;
                }
            }
        }
        for (int k = 1; k <= 5; ++k) {
            Slot& t = slots[k];
            if (t.method == 0) continue;
            t.count = static_cast<long>(t.slice.size());
            if (t.method == 4) {
                t.keptX.reserve(t.slice.size());
                for (long i : t.slice) t.keptX.push_back(static_cast<double>(i));
                t.keptY = t.y;
            }
        }
    }

    // Whether every value the test and the line fits could meet lies well inside the range in
    // which their sums and extremes cannot overflow or pass the rescan's starting bounds.
    bool valuesInRange(const SettingsArea& set, const SelectionArea& sel) const {
        double x0 = 0;
        if (timeZero(set, sel, x0) && !(std::fabs(x0) < 1e7)) return false;
        return ratiosInRange;
    }

    bool flagged(long i) const { return flags[static_cast<std::size_t>(i - first)] != 0; }
    const Slot& slot(int k) const { return slots[k]; }

    // The verdict of slot k at the start of a pass, with critical value gk.
    // The first pass rescans; from the second on, a slot about its mean keeps running sums and
    // rescans only where they cannot settle the decision (it then starts them afresh when their
    // bound has grown too wide, as after a large outlier left them).
    Verdict judge(int k, double gk, bool refitted, int outliers) {
        Slot& t = slots[k];
        if (t.method == 4) return aboutLine(t, refitted, outliers);
        if (!refitted) return aboutMean(t);
        if (!t.running) restart(t);
        Verdict v = fromRunningSums(t, gk);
        if (v.settled) return v;
        if (v.loose) {
            restart(t);
            v = fromRunningSums(t, gk);
            if (v.settled) return v;
        }
        return aboutMean(t);
    }

    // Slice i (unflagged until now) is flagged: it leaves every slot's sums.
    void flag(long i, int k) {
        flags[static_cast<std::size_t>(i - first)] = k;
        for (int j = 1; j <= 5; ++j) {
            Slot& t = slots[j];
            if (t.method == 0) continue;
            const auto at = std::lower_bound(t.slice.begin(), t.slice.end(), i);
            if (at == t.slice.end() || *at != i) {
                --t.missing;
                continue;
            }
            --t.count;
            if (t.running) take(t, t.y[static_cast<std::size_t>(at - t.slice.begin())], -1);
            if (t.method == 4) {
                const auto x =
                    std::lower_bound(t.keptX.begin(), t.keptX.end(), static_cast<double>(i));
                t.keptY.erase(t.keptY.begin() + (x - t.keptX.begin()));
                t.keptX.erase(x);
            }
        }
    }

private:
    // Value y goes into (sign 1) or out of (sign -1) slot t's running sums.
    static void take(Slot& t, double y, double sign) {
        const double e = y - t.c;
        t.s1.add(sign * e);
        t.s2.add(sign * (e * e));
        t.absSum.add(sign * std::fabs(y));
        t.passedDev += std::fabs(e);
        t.passedSq += e * e;
        ++t.ops;
    }

    // Running sums of slot t's unflagged values, started afresh about their mean.
    void restart(Slot& t) {
        double sum = 0;
        for (std::size_t p = 0; p < t.y.size(); ++p)
            if (!flagged(t.slice[p])) sum += t.y[p];
        t.s1 = t.s2 = t.absSum = {};
        t.passedDev = t.passedSq = 0;
        t.ops = 0;
        // The kept ends are chosen afresh; their lists keep their room.
        t.lowEnd.clear();
        t.highEnd.clear();
        t.c = sum / static_cast<double>(t.count);
        for (std::size_t p = 0; p < t.y.size(); ++p)
            if (!flagged(t.slice[p])) take(t, t.y[p], 1);
        t.running = true;
    }

    // The rescan of a slot about its mean, as the test has always done it.
    Verdict aboutMean(const Slot& t) const {
        double vMin = 1e15, vMax = -1e15, sum = 0;
        long lo = 0, hi = 0;
        for (std::size_t p = 0; p < t.y.size(); ++p) {
            if (flagged(t.slice[p])) continue;
            const double v = t.y[p];
            if (v < vMin) {
                vMin = v;
                lo = t.slice[p];
            }
            if (v > vMax) {
                vMax = v;
                hi = t.slice[p];
            }
            sum += v;
        }
        const double nk = static_cast<double>(t.count);
        const double centre = checked::div(sum, nk);
        double q = 0;
        for (std::size_t p = 0; p < t.y.size(); ++p) {
            if (flagged(t.slice[p])) continue;
            const double d = t.y[p] - centre;
            q += d * d;
        }
        const double sd = checked::sqrt(checked::div(q, nk - 1));
        const double dL = centre - s.sliceRatio(lo, t.k), dH = s.sliceRatio(hi, t.k) - centre;
        Verdict v;
        v.suspect = dL > dH ? lo : hi;
        v.d = dL > dH ? dL : dH;
        v.sd = sd;
        return v;
    }

    // A slot tested about its line: the line the refit would give, then the rescan of the
    // residuals, both in slice order as the test has always done them.
    Verdict aboutLine(const Slot& t, bool refitted, int outliers) const {
        const double* xs = t.keptX.data();
        const double* ys = t.keptY.data();
        const std::size_t kept = t.keptX.size();
        double a = s.regIntercept(t.k), b = s.regSlope(t.k);
        if (refitted && !skipMainSlot(s, t.k)) {
            LineSums sums;
            for (std::size_t p = 0; p < kept; ++p) {
                const double x = xs[p], y = ys[p];
                sums.sumX += x;
                sums.sumXX += x * x;
                sums.sumY += y;
                sums.sumYY += y * y;
                sums.sumXY += x * y;
            }
            const double n = strictNumber(s.nSigSlices) - outliers;
            const double nk = n - static_cast<double>(t.missing);
            if (nk < 2) {
                a = b = 0;
            } else {
                b = slopeOf(sums, nk);
                a = interceptOf(sums, nk, b);
            }
        }
        // The extremes and the sum of squares about the line in one sweep; each is taken in the
        // order the separate rescans took it.
        double vMin = 1e15, vMax = -1e15, q = 0;
        double xLo = 0, xHi = 0;
        for (std::size_t p = 0; p < kept; ++p) {
            const double v = ys[p] - (a + b * xs[p]);
            if (v < vMin) {
                vMin = v;
                xLo = xs[p];
            }
            if (v > vMax) {
                vMax = v;
                xHi = xs[p];
            }
            q += v * v;
        }
        const long lo = static_cast<long>(xLo), hi = static_cast<long>(xHi);
        auto line = [a, b](long i) { return a + b * static_cast<double>(i); };
        const double sd = checked::sqrt(checked::div(q, static_cast<double>(t.count) - 1));
        const double dL = line(lo) - s.sliceRatio(lo, t.k);
        const double dH = s.sliceRatio(hi, t.k) - line(hi);
        Verdict v;
        v.suspect = dL > dH ? lo : hi;
        v.d = dL > dH ? dL : dH;
        v.sd = sd;
        return v;
    }

    // The unflagged value the rescan would pick as lowest (lowest value, earliest slice) or
    // highest (highest value, earliest slice), as a position in the slot's lists.
    long extreme(Slot& t, bool high) {
        std::vector<long>& ends = high ? t.highEnd : t.lowEnd;
        // The order in which the rescan meets them, written without jumps on the values.
        const double* y = t.y.data();
        const double sign = high ? -1.0 : 1.0;
        auto before = [y, sign](long p, long q) {
            const double yp = sign * y[p], yq = sign * y[q];
            return (yp < yq) | ((yp == yq) & (p < q));
        };
        for (int round = 0; round < 2; ++round) {
            for (long p : ends)
                if (!flagged(t.slice[static_cast<std::size_t>(p)])) return p;
            // Every kept candidate is flagged: take the next ones from the unflagged values.
            ends.clear();
            ends.reserve(t.y.size());
            for (std::size_t p = 0; p < t.y.size(); ++p)
                if (!flagged(t.slice[p])) ends.push_back(static_cast<long>(p));
            if (ends.empty()) break;
            const std::size_t keep = std::min<std::size_t>(ends.size(), 64);
            selectPlace(ends, keep - 1, before);
            ends.resize(keep);
            std::sort(ends.begin(), ends.end(), before);
        }
        return -1;
    }

    // The verdict from the running sums, when it holds whatever the rounding: the rescan's mean
    // and scatter (plain sums in slice order) lie within bounds of the running ones, and the
    // decision must not change anywhere within them.
    Verdict fromRunningSums(Slot& t, double gk) {
        Verdict v;
        const long L = extreme(t, false), H = extreme(t, true);
        if (L < 0 || H < 0) return v;
        const double n = static_cast<double>(t.count), m = static_cast<double>(t.ops);
        const double s1 = t.s1.value(), s2 = t.s2.value(), absSum = t.absSum.value();
        const double mean = t.c + s1 / n;
        // Compensated sums err by a few units of their last place plus a second-order share of
        // all that passed through them; the rescan's plain sums by up to n units of the last
        // place of the sum of absolute values.
        const double eS1 = 3 * eps * std::fabs(s1) + 2 * m * eps * eps * t.passedDev;
        const double eS2 = 6 * eps * s2 + 2 * m * eps * eps * t.passedSq;
        const double eMean =
            eS1 / n + 3 * eps * std::fabs(mean) + (n + 4) * eps * 1.01 * absSum / n;
        const double q = s2 - s1 * s1 / n;
        const double eQ = eS2 + (2 * std::fabs(s1) * eS1 + eS1 * eS1) / n + 4 * eps * s1 * s1 / n +
                          (n + 6) * eps * 1.01 * (q + eS2) + 4 * n * eMean * eMean;
        if (!(eQ < 1e-6 * q)) {
            v.loose = true;
            return v;
        }
        const double sdLo = std::sqrt((q - eQ) / (n - 1)) * (1 - 4 * eps);
        const double sdHi = std::sqrt((q + eQ) / (n - 1)) * (1 + 4 * eps);
        const double yL = t.y[static_cast<std::size_t>(L)], yH = t.y[static_cast<std::size_t>(H)];
        const double dL = mean - yL, dH = yH - mean;
        const double eD =
            eMean + 4 * eps * (std::fabs(mean) + std::max(std::fabs(yL), std::fabs(yH)));
        bool low = false;
        if (dL - dH > 2 * eD)
            low = true;
        else if (!(dH - dL > 2 * eD))
            return v;
        const double d = low ? dL : dH;
        const double above = (d - eD) / sdHi, below = (d + eD) / sdLo;
        if (!(below < 1e300)) return v;
        if (above > gk * (1 + 16 * eps)) {
            v.flag = true;
        } else if (!(below < gk * (1 - 16 * eps))) {
            return v;
        }
        v.settled = true;
        v.suspect = t.slice[static_cast<std::size_t>(low ? L : H)];
        return v;
    }

    Store& s;
    long first;
    std::vector<int> flags;  // the flags of the interval, as grubbsFlag holds them
    Slot slots[6];
    bool ratiosInRange = true;  // every ratio of the five slots in the interval
};

// The test as it has always run: every pass rescans every slice of every tested slot and refits
// the lines. Used where values at the edge of the double range could make the running sums
// overflow.
void flagByRescan(Store& s, long first, long last, const int method[6],
                  const std::function<void()>& refit) {
    const long nSig = whole(s.nSigSlices);
    long lo[6] = {}, hi[6] = {};
    long slotN[6] = {};  // unflagged slices with a ratio in the slot
    double mean[6] = {}, sd[6] = {};

    for (int pass = 1;; ++pass) {
        const long n = nSig - s.nOutliers;
        // The critical values start at three slices; with fewer left there is nothing to test.
        if (n < 3) break;
        if (s.nOutliers > 0) refit();
        for (int k = 1; k <= 5; ++k) lo[k] = hi[k] = 0;

        for (int k = 1; k <= 5; ++k) {
            slotN[k] = 0;
            if (method[k] == 0) continue;
            // Slices without a ratio in the slot take no part in its statistics.
            auto tested = [&](long i) { return s.grubbsFlag(i) < 1 && hasRatio(s, i, k); };
            for (long i = first; i <= last; ++i) slotN[k] += tested(i) ? 1 : 0;
            if (slotN[k] < 3) continue;
            const long nk = slotN[k];
            const bool aboutLine = method[k] == 4;
            auto value = [&](long i) {
                return aboutLine ? s.sliceRatio(i, k) - lineAt(s, k, static_cast<double>(i))
                                 : s.sliceRatio(i, k);
            };
            double vMin = 1e15, vMax = -1e15, sum = 0;
            for (long i = first; i <= last; ++i) {
                if (!tested(i)) continue;
                const double v = value(i);
                if (v < vMin) {
                    vMin = v;
                    lo[k] = i;
                }
                if (v > vMax) {
                    vMax = v;
                    hi[k] = i;
                }
                sum += v;
            }
            const double centre = aboutLine ? 0.0 : checked::div(sum, static_cast<double>(nk));
            if (!aboutLine) mean[k] = centre;
            double q = 0;
            for (long i = first; i <= last; ++i) {
                if (!tested(i)) continue;
                const double d = value(i) - centre;
                q += d * d;
            }
            sd[k] = checked::sqrt(checked::div(q, static_cast<double>(nk - 1)));
        }

        double g = 0;
        if (!criticalValue(s, s, n, g)) break;

        bool nextPass = false;
        for (int k = 1; k <= 5 && !nextPass; ++k) {
            if (method[k] == 0 || slotN[k] < 3) continue;
            // A slot with slices lacking a ratio is judged by the critical value of its own count.
            double gk = g;
            if (slotN[k] != n) criticalValue(s, s, slotN[k], gk);
            const long L = lo[k], H = hi[k];
            double dL = 0, dH = 0;
            if (method[k] == 4) {
                dL = lineAt(s, k, static_cast<double>(L)) - s.sliceRatio(L, k);
                dH = s.sliceRatio(H, k) - lineAt(s, k, static_cast<double>(H));
            } else {
                dL = mean[k] - s.sliceRatio(L, k);
                dH = s.sliceRatio(H, k) - mean[k];
            }
            const long suspect = dL > dH ? L : H;
            const double d = dL > dH ? dL : dH;
            if (checked::div(d, sd[k]) > gk) {
                if (s.grubbsFlag(suspect) == 0) s.nOutliers += 1;
                s.grubbsFlag(suspect) = k;
                // Within the last permitted pass every later slot still decides on its suspect.
                if (pass < s.grubbsMaxIter) nextPass = true;
            }
        }
        if (!nextPass) break;
    }
}

// The same passes, flags and critical values as flagByRescan, but each pass costs what its
// decisions need rather than a rescan of every slice: the slots about a mean judge from running
// sums and their kept extremes, the slots about a line refit their own line over compact lists.
// The refit that every pass after a flag starts with is needed, beyond those lines, only for what
// it leaves in the store: it runs once at the end, with the flags as they stood when the last
// refitting pass started.
void flagByRunningSums(Store& s, FastGrubbs& test, const int method[6],
                       const std::function<void()>& refit) {
    const long nSig = whole(s.nSigSlices);
    struct Change {
        long slice;
        int before, after;
        int outliersBefore;
    };
    std::vector<Change> sinceRefit;  // flags set since the last refitting pass started
    bool refitDue = false;
    auto finishRefit = [&] {
        if (!refitDue) return;
        const int outliers = s.nOutliers;
        for (auto c = sinceRefit.rbegin(); c != sinceRefit.rend(); ++c) {
            s.grubbsFlag(c->slice) = c->before;
            s.nOutliers = c->outliersBefore;
        }
        refit();
        for (const Change& c : sinceRefit) s.grubbsFlag(c.slice) = c.after;
        s.nOutliers = outliers;
    };

    try {
        for (int pass = 1;; ++pass) {
            const long n = nSig - s.nOutliers;
            if (n < 3) break;
            const bool refitted = s.nOutliers > 0;
            if (refitted) {
                refitDue = true;
                sinceRefit.clear();
            }
            double g = 0;
            const bool hasCritical = criticalValue(s, s, n, g);
            // Every slot is judged on the pass's start, as it stood before any of them flags; a
            // slot is judged only when its decision is reached, since a flag usually ends the pass.
            const int outliers = s.nOutliers;
            double gSlot[6] = {};
            for (int k = 1; k <= 5; ++k) {
                const long nk = test.slot(k).count;
                if (method[k] == 0 || nk < 3) continue;
                gSlot[k] = g;
                if (nk != n) criticalValue(s, s, nk, gSlot[k]);
                // Without a critical value the pass ends here, after the judging that could
                // fail as the rescan's would.
                if (!hasCritical) test.judge(k, gSlot[k], refitted, outliers);
            }
            if (!hasCritical) break;

            bool nextPass = false;
            std::vector<long> flaggedNow;
            for (int k = 1; k <= 5 && !nextPass; ++k) {
                if (method[k] == 0 || test.slot(k).count < 3) continue;
                const Verdict v = test.judge(k, gSlot[k], refitted, outliers);
                const bool flagIt = v.settled ? v.flag : checked::div(v.d, v.sd) > gSlot[k];
                if (!flagIt) continue;
                const long suspect = v.suspect;
                sinceRefit.push_back({suspect, s.grubbsFlag(suspect), k, s.nOutliers});
                if (s.grubbsFlag(suspect) == 0) {
                    s.nOutliers += 1;
                    flaggedNow.push_back(suspect);
                }
                s.grubbsFlag(suspect) = k;
                if (pass < s.grubbsMaxIter) nextPass = true;
            }
            for (long slice : flaggedNow) test.flag(slice, s.grubbsFlag(slice));
            if (!nextPass) break;
        }
    } catch (const RunTimeError&) {
        finishRefit();
        throw;
    }
    finishRefit();
}

// Flags to rejections, when rejection is on, and the slice marked by hand. A mark outside the
// signal interval rejects nothing: counted as a rejected signal slice, it would make every
// statistic divide by one slice too few.
void applyFlags(const SettingsArea& set, SelectionArea& sel, long first, long last) {
    if (set.rejup.equals(1)) {
        sel.nSigAccepted = static_cast<int>(whole(sel.nSigSlices) - sel.nOutliers);
        for (long i = first; i <= last; ++i)
            if (sel.grubbsFlag(i) > 0) sel.rejFlag(i) = sel.grubbsFlag(i);
    }
    const int mark = sel.altMarkSlice;
    if (mark >= first && mark <= last && sel.grubbsFlag(mark) == 0) {
        sel.grubbsFlag(mark) = 1;
        sel.rejFlag(mark) = 1;
        sel.nSigAccepted -= 1;
        sel.nOutliers += 1;
    }
}

void runGrubbs(Store& s, const std::function<void()>& refit, bool rescanOnly) {
    const long nSig = whole(s.nSigSlices);
    s.grubbsMaxIter = static_cast<int>(Int(nSig * strictNumber(s.setGrubbsIter) / 100) + 1);
    s.rejFlag.fillRange(1, s.nSlices, 0);
    s.grubbsFlag.fillRange(1, s.nSlices, 0);
    s.nSigAccepted = static_cast<int>(nSig);
    s.nOutliers = 0;
    if (nSig < 3) return;

    const long first = whole(s.sigStart), last = whole(s.sigEnd);
    int method[6] = {};
    for (int k = 1; k <= 5; ++k) method[k] = testedMethod(s, k);
    std::optional<FastGrubbs> test;
    if (!rescanOnly) test.emplace(s, first, last, method);
    if (test && test->valuesInRange(s, s))
        flagByRunningSums(s, *test, method, refit);
    else
        flagByRescan(s, first, last, method, refit);
    applyFlags(s, s, first, last);
}

}  // namespace

void grubbsTest(Store& s, const std::function<void()>& refit) {
    runGrubbs(s, refit, false);
}

void grubbsTestByRescan(Store& s, const std::function<void()>& refit) {
    runGrubbs(s, refit, true);
}

}  // namespace zelkor::reduction
