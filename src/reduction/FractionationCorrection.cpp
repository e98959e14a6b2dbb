#include "reduction/FractionationCorrection.h"

#include <cmath>
#include <optional>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "reduction/ReductionMath.h"
#include "reduction/ResultView.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

double quadraturePct(double a, double b, double c) {
    const double x = a / 100.0, y = b / 100.0, z = c / 100.0;
    return 100.0 * std::sqrt(x * x + y * y + z * z);
}

namespace {

// Ratio slot, the master columns of its factor and the factor's uncertainty, and the relative
// uncertainty of the primary standard's nominal ratio.
struct AgeRatio {
    int slot;
    int ffCol;
    int ffErrCol;
    Value Store::*refErr;
};

constexpr AgeRatio ageRatios[] = {{1, mst::ff68, mst::ff68Err, &Store::refErr68},
                                  {2, mst::ff75, mst::ff75Err, &Store::refErr75},
                                  {3, mst::ff82, mst::ff82Err, &Store::refErr82},
                                  {5, mst::ff76, mst::ff76Err, &Store::refErr76}};

// The share of the squared uncertainty that comes from the measurement itself, when both parts
// are known.
void signalShare(double signalPct, double otherPct, double& share) {
    if (!(otherPct > 0.0 && signalPct > 0.0)) return;
    const double a = signalPct / 100.0, f = otherPct / 100.0;
    share = a * a / (a * a + f * f);
}

// The common-lead fraction in per cent that a share holds, nothing for "n.c.".
std::optional<double> fraction(const Value& pct) {
    if (!pct.isNumber()) return std::nullopt;
    return pct.number();
}

// The relative error in per cent that the corrected 204 signal lends a common-lead corrected
// ratio of this analysis; 0 where the correction did not scale its lead signals.
double analysisLeadErrPct(const Store& s, int slot) {
    if (s.corrStage != 2 || !s.commonLeadScaled || s.idxPb204 <= 0) return 0.0;
    return reduction::commonLeadErrPct(slot, fraction(s.comPb6Pct), fraction(s.comPb7Pct),
                                       fraction(s.comPb8Pct), s.sigRSE(s.idxPb204));
}

}  // namespace

double commonLeadErrPct(int slot, std::optional<double> c6, std::optional<double> c7,
                        std::optional<double> c8, double rse204) {
    if (!(rse204 > 0.0)) return 0.0;
    // The common lead over the radiogenic lead that stays; nothing when none stays.
    const auto lost = [](std::optional<double> pct) -> std::optional<double> {
        if (!pct) return std::nullopt;
        const double c = *pct / 100.0;
        if (!(c < 1.0)) return std::nullopt;
        return c / (1.0 - c);
    };
    const auto g6 = lost(c6), g7 = lost(c7), g8 = lost(c8);
    switch (slot) {
        case 1:
            return g6 ? *g6 * rse204 : 0.0;
        case 2:
            return g7 ? *g7 * rse204 : 0.0;
        case 3:
            return g8 ? *g8 * rse204 : 0.0;
        case 5:
            return g6 && g7 ? std::fabs(*g7 - *g6) * rse204 : 0.0;
        default:
            return 0.0;
    }
}

std::optional<double> radiogenicShare(int slot, std::optional<double> c6, std::optional<double> c7,
                                      std::optional<double> c8) {
    const auto left = [](std::optional<double> pct) -> std::optional<double> {
        if (!pct) return std::nullopt;
        return 1.0 - *pct / 100.0;
    };
    switch (slot) {
        case 1:
            return left(c6);
        case 2:
            return left(c7);
        case 3:
            return left(c8);
        case 5:
            if (const auto l6 = left(c6), l7 = left(c7); l6 && l7 && *l6 > 0.0) return *l7 / *l6;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void correctRatiosForFractionation(Store& s) {
    const long row = s.curRow;
    auto cell = [&](int col) { return leadingNumber(s.mstMatrix(col, row)); };

    for (const auto& r : ageRatios) {
        s.ratioCc(r.slot) = 0.0;
        s.ratioCcErr(r.slot) = 0.0;
        s.ratioCcErrNc(r.slot) = 0;
    }
    for (const auto& r : ageRatios) {
        const double ff = cell(r.ffCol);
        const double value = leadingNumber(s.adoptedValue(r.slot));
        if (ff > 0.0 && value > 0.0) s.ratioCc(r.slot) = value / ff;
    }
    for (const auto& r : ageRatios) {
        // An adopted error that could not be computed leaves the corrected ratio's error, and every
        // age error built on it, not computable rather than smaller.
        if (isNotComputable(s.adoptedErr(r.slot))) {
            s.ratioCcErrNc(r.slot) = 1;
            continue;
        }
        // A factor error of 0 (standards without scatter about their fit) is an error all the same.
        const std::optional<double> ffErr = mst::factorErrorOf(s.mstMatrix(r.ffErrCol, row));
        const double err = leadingNumber(s.adoptedErr(r.slot));
        if (!(ffErr && err > 0.0)) continue;
        s.ratioCcErr(r.slot) = quadraturePct(strictNumber(s.*r.refErr), err, *ffErr);
        if (const double lead = analysisLeadErrPct(s, r.slot); lead > 0.0)
            s.ratioCcErr(r.slot) = quadraturePct(s.ratioCcErr(r.slot), lead);
    }

    // 207Pb/235U derived from the corrected 206Pb/238U and 207Pb/206Pb, taken as uncorrelated.
    const double set75 = strictNumber(s.set75_Ratio);
    if (set75 == 1.0) {
        s.ratioCc(2) = s.ratioCc(1) * s.ratioCc(5) * strictNumber(s.UU8_5);
        const double e68 = s.ratioCcErr(1), e76 = s.ratioCcErr(5);
        if (s.ratioCcErrNc(1) || s.ratioCcErrNc(5)) {
            s.ratioCcErr(2) = 0.0;
            s.ratioCcErrNc(2) = 1;
        } else if (e68 > 0.0 && e76 > 0.0) {
            s.ratioCcErr(2) = quadraturePct(e68, e76);
            s.ratioCcErrNc(2) = 0;
        }
    }

    signalShare(leadingNumber(s.adoptedErr(1)), cell(mst::ff68Err), s.sigShare68);
    if (set75 == 0.0) {
        signalShare(leadingNumber(s.adoptedErr(2)), cell(mst::ff75Err), s.sigShare75);
    } else if (set75 == 1.0) {
        // Share of the corrected 206/238 ratio in the derived ratio's uncertainty.
        signalShare(cell(mst::fcr68Err), cell(mst::fcr76Err), s.sigShare75);
    }
    signalShare(leadingNumber(s.adoptedErr(3)), cell(mst::ff82Err), s.sigShare082);
    signalShare(leadingNumber(s.adoptedErr(5)), cell(mst::ff76Err), s.sigShare76);
}

namespace {

std::string shareTip(double share, const std::string& own, const std::string& other) {
    return "Composition of uncertainty.   " + own + vb::generalNumber(vb::Round(100 * share, 0)) +
           "%   " + other + vb::generalNumber(vb::Round(100 * (1 - share), 0)) + "%";
}

void showShare(forms::PictureBox& bar, forms::PictureBox& full, double share,
               const std::string& tip) {
    bar.Width = full.Width * share;
    bar.ToolTipText = tip;
    full.ToolTipText = tip;
}

}  // namespace

void showUncertaintyShares(const SettingsArea& set, const ResultsArea& res, ResultView& v) {
    const std::string signal = "From sample signal: ", ff = "Error of FF: ";
    showShare(v.pictErrBar1, v.PictErrBar1black, res.sigShare68,
              shareTip(res.sigShare68, signal, ff));
    const double set75 = strictNumber(set.set75_Ratio);
    if (set75 == 0.0) {
        v.pictErrBar2.BackColor = forms::vbRed;
        v.PictErrBar2black.BackColor = forms::vbBlack;
        showShare(v.pictErrBar2, v.PictErrBar2black, res.sigShare75,
                  shareTip(res.sigShare75, signal, ff));
    } else if (set75 == 1.0) {
        v.pictErrBar2.BackColor = forms::grey;
        v.PictErrBar2black.BackColor = forms::vbBlue;
        showShare(v.pictErrBar2, v.PictErrBar2black, res.sigShare75,
                  shareTip(res.sigShare75,
                           "From corrected 206/238 ratio: ", "From corrected 207/206 ratio: "));
    }
    showShare(v.pictErrBar3, v.PictErrBar3black, res.sigShare082,
              shareTip(res.sigShare082, signal, ff));
    showShare(v.pictErrBar5, v.PictErrBar5black, res.sigShare76,
              shareTip(res.sigShare76, signal, ff));
}

}  // namespace zelkor::reduction
