#include <algorithm>

#include "reduction/OutlierTests.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"

namespace zelkor::reduction {

namespace {

// Critical value for n unflagged slices; false when setGrubbsProb names no column of the table.
bool criticalValue(const Store& s, long n, double& g) {
    const long row = std::min(n, 100L);
    if (s.setGrubbsProb.equals(0)) {
        g = s.grubbsCrit4(row);
    } else if (s.setGrubbsProb.equals(1)) {
        g = s.grubbsCrit3(row);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void grubbsTest(Store& s, const std::function<void()>& refit) {
    const long nSig = whole(s.nSigSlices);
    s.grubbsMaxIter = static_cast<int>(Int(nSig * strictNumber(s.setGrubbsIter) / 100) + 1);
    for (int i = 1; i <= s.nSlices; ++i) s.rejFlag(i) = 0;
    for (int i = 1; i <= s.nSlices; ++i) s.grubbsFlag(i) = 0;
    s.nSigAccepted = static_cast<int>(nSig);
    s.nOutliers = 0;
    if (nSig < 3) return;

    const long first = whole(s.sigStart), last = whole(s.sigEnd);
    int method[6] = {};
    for (int k = 1; k <= 5; ++k) method[k] = testedMethod(s, k);
    long lo[6] = {}, hi[6] = {};
    long slotN[6] = {};  // unflagged slices with a ratio in the slot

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
            if (!aboutLine) s.grubbsMean(k) = centre;
            double q = 0;
            for (long i = first; i <= last; ++i) {
                if (!tested(i)) continue;
                const double d = value(i) - centre;
                q += d * d;
            }
            s.grubbsSD(k) = checked::sqrt(checked::div(q, static_cast<double>(nk - 1)));
        }

        double g = 0;
        if (!criticalValue(s, n, g)) break;

        bool nextPass = false;
        for (int k = 1; k <= 5 && !nextPass; ++k) {
            if (method[k] == 0 || slotN[k] < 3) continue;
            // A slot with slices lacking a ratio is judged by the critical value of its own count.
            double gk = g;
            if (slotN[k] != n) criticalValue(s, slotN[k], gk);
            const long L = lo[k], H = hi[k];
            double dL = 0, dH = 0;
            if (method[k] == 4) {
                dL = lineAt(s, k, static_cast<double>(L)) - s.sliceRatio(L, k);
                dH = s.sliceRatio(H, k) - lineAt(s, k, static_cast<double>(H));
            } else {
                dL = s.grubbsMean(k) - s.sliceRatio(L, k);
                dH = s.sliceRatio(H, k) - s.grubbsMean(k);
            }
            const long suspect = dL > dH ? L : H;
            const double d = dL > dH ? dL : dH;
            if (checked::div(d, s.grubbsSD(k)) > gk) {
                if (s.grubbsFlag(suspect) == 0) s.nOutliers += 1;
                s.grubbsFlag(suspect) = k;
                // Within the last permitted pass every later slot still decides on its suspect.
                if (pass < s.grubbsMaxIter) nextPass = true;
            }
        }
        if (!nextPass) break;
    }

    if (s.rejup.equals(1)) {
        s.nSigAccepted = static_cast<int>(nSig - s.nOutliers);
        for (long i = first; i <= last; ++i)
            if (s.grubbsFlag(i) > 0) s.rejFlag(i) = s.grubbsFlag(i);
    }
    const int mark = s.altMarkSlice;
    if (mark >= 1 && s.grubbsFlag(mark) == 0) {
        s.grubbsFlag(mark) = 1;
        s.rejFlag(mark) = 1;
        s.nSigAccepted -= 1;
        s.nOutliers += 1;
    }
}

}  // namespace zelkor::reduction
