#pragma once

// Fractionation-corrected ratios of the current analysis in the samples phase: the adopted ratios
// divided by the fractionation factors that the drift correction stored in the analysis's master
// row, with the analysis's, the factor's and the reference material's relative uncertainties
// added in quadrature.

#include <optional>

namespace zelkor {
struct Store;
}

namespace zelkor::reduction {

// 100 x sqrt((a/100)^2 + (b/100)^2 + (c/100)^2) for relative uncertainties in per cent.
double quadraturePct(double a, double b, double c = 0.0);

// The relative error in per cent that a corrected 204 signal of relative error rse204 (per cent)
// lends the common-lead corrected ratio of slot k (1 206/238, 2 207/235, 3 208/232, 5 207/206),
// its lead isotopes having lost the common fractions c6, c7, c8 (per cent; nothing where the
// share is not known): each lost c/(1 - c) of what stays, and in 207/206 both losses come from the
// same 204 signal. 0 where a share it needs is unknown or nothing stays.
double commonLeadErrPct(int slot, std::optional<double> c6, std::optional<double> c7,
                        std::optional<double> c8, double rse204);
// What stays of the ratio of slot k once common fractions c6, c7, c8 (per cent) of its lead
// isotopes are removed: the corrected ratio is the measured one times this. Nothing where a share
// it needs is unknown.
std::optional<double> radiogenicShare(int slot, std::optional<double> c6, std::optional<double> c7,
                                      std::optional<double> c8);

// Writes ratioCc and ratioCcErr for the slots 1, 2, 3 and 5, and renews the signal shares
// sigShare68, sigShare75, sigShare082 and sigShare76 where their inputs are positive.
// Takes the store: it reads the master row, settings and reference errors besides results and ages.
void correctRatiosForFractionation(Store& s);

}  // namespace zelkor::reduction
