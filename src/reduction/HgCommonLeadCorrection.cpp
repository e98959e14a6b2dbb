#include "reduction/HgCommonLeadCorrection.h"

#include <string>

#include "core/Limits.h"
#include "core/Numerics.h"
#include "core/Store.h"
#include "reduction/BlankCorrection.h"
#include "reduction/ReductionMath.h"
#include "runtime/Checked.h"

namespace zelkor::reduction {

namespace {

// The 2xxHg/204Hg ratio setting of the mercury isotope used for the correction; nothing for a
// mass that has none.
const Value* hgRatioFor(const SettingsArea& set, int mass) {
    switch (mass) {
        case 198:
            return &set.Hg8_4;
        case 199:
            return &set.Hg9_4;
        case 200:
            return &set.Hg0_4;
        case 201:
            return &set.Hg1_4;
        case 202:
            return &set.Hg2_4;
        default:
            return nullptr;
    }
}

}  // namespace

void correctHgAndCommonLead(Store& s, int hgCorr, int commonLead) {
    // Ends the results step's re-run and keeps the blank statistics from recomputing the count
    // rates that are corrected now.
    s.corrStage = 2;
    s.commonLeadScaled = 0;

    const int hgCol = s.idxHgRef, pb204 = s.idxPb204;
    const long fromSlice = whole(s.blkEnd), slices = s.nSlices;
    const long first = whole(s.sigStart), last = whole(s.sigEnd);
    // Without a mercury isotope or a 204 column there is nothing to correct.
    const bool hgPresent = hgCol > 0 && pb204 > 0;
    const double hgMean = hgPresent ? s.sigMean(hgCol) : 0.0;

    // 204Hg: the mercury isotope's mean over its ratio to 204Hg is taken off every slice.
    if (hgCorr == 1 && hgPresent && hgMean > 0.0) {
        if (const Value* ratio = hgRatioFor(s, s.massHgRef)) {
            const double hg204 = checked::div(hgMean, strictNumber(*ratio));
            for (long j = fromSlice; j <= slices; ++j)
                s.cpsBlk(j, pb204) = s.cps204Uncorr(j) - hg204;
        }
        double sum = 0.0;
        for (long j = first; j <= last; ++j) sum += s.cpsBlk(j, pb204);
        s.sigMean(pb204) = checked::div(sum, strictNumber(s.nSigSlices));
    }

    s.comPb6Pct = "n.c.";
    s.comPb7Pct = "n.c.";
    s.comPb8Pct = "n.c.";

    // Without a 204 signal above 0 once the mercury is taken off there is no common lead to
    // take: the analysis says so, and its shares stay "n.c.".
    const bool hgTaken = hgCorr > 0 && hgPresent && hgMean > 0.0;
    if (hgTaken && !(s.sigMean(pb204) > 0.0)) s.leadRefused = true;
    if (hgTaken && !s.leadRefused) {
        double f6 = 0.0, f7 = 0.0, f8 = 0.0;
        const double model = strictNumber(s.setComm_Pb);
        if (model == 1.0) {
            f6 = strictNumber(s.Pb6_4);
            f7 = strictNumber(s.Pb7_4);
            f8 = strictNumber(s.Pb8_4);
        } else if (model == 2.0 || model == 3.0) {
            // The uncorrected 206Pb/238U age of the analysis (0 before any sample) or a fixed age.
            Stacey_Kramers(s, model == 2.0 ? s.age68Uncorr : s.commPbAge);
            f6 = s.modelPb64;
            f7 = s.modelPb74;
            f8 = s.modelPb84;
        }
        // The observed laser-induced rise of the mercury signal, when given, scales the 204
        // signal used for common lead.
        const double d = strictNumber(s.setHgSignalI) == 1.0 ? strictNumber(s.setHgSignalN) : 1.0;
        const double p4 = checked::div(s.sigMean(pb204), d);

        struct Lead {
            int col;
            double f;
            VbArray<double, limits::slices>& uncorr;
            Value& pct;
        };
        // A lead isotope the file does not have is left out (its share stays "n.c.").
        Lead leads[] = {{s.idxPb206, f6, s.cps206Uncorr, s.comPb6Pct},
                        {s.idxPb207, f7, s.cps207Uncorr, s.comPb7Pct},
                        {s.idxPb208, f8, s.cps208Uncorr, s.comPb8Pct}};
        for (auto& l : leads)
            if (l.col > 0) s.sigMean(l.col) = s.sigMeanUncorr(l.col) - l.f * p4;
        for (auto& l : leads)
            if (l.col > 0)
                l.pct = 100.0 * (1.0 - checked::div(s.sigMean(l.col), s.sigMeanUncorr(l.col)));

        // Per-slice lead: scaled by the common fraction found for the mean, or the correction
        // withdrawn while its shares stay reported.
        if (commonLead == 1) {
            s.commonLeadScaled = 1;
            for (auto& l : leads) {
                if (l.col <= 0) continue;
                const double factor = checked::div(s.sigMean(l.col), s.sigMeanUncorr(l.col));
                for (long j = fromSlice; j <= slices; ++j)
                    s.cpsBlk(j, l.col) = l.uncorr(j) * factor;
            }
        } else if (commonLead == 0) {
            for (auto& l : leads) {
                if (l.col <= 0) continue;
                for (long j = fromSlice; j <= slices; ++j) s.cpsBlk(j, l.col) = l.uncorr(j);
                s.sigMean(l.col) = s.sigMeanUncorr(l.col);
            }
        }
        // Taken after the per-slice step, so every analyte's scatter is about the mean of its
        // own slices.
        signalScatter(s, s, s);
    }

    sliceRatios(s, s, s);
    countLowSlices(s, s, s);
}

}  // namespace zelkor::reduction
