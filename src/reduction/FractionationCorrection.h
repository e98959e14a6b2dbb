#pragma once

// Fractionation-corrected ratios of the current analysis in the samples phase: the adopted ratios
// divided by the fractionation factors that the drift correction stored in the analysis's master
// row, with the analysis's, the factor's and the reference material's relative uncertainties
// added in quadrature.

namespace zelkor {
struct Store;
}

namespace zelkor::reduction {

// Master columns written by the accepted drift correction: factor and its relative uncertainty
// (per cent) for 206/238, 207/235, 208/232 and 207/206, and the uncertainties of the corrected
// 206/238 and 207/206 ratios.
inline constexpr int colFF68 = 38, colErFF68 = 39, colFF75 = 40, colErFF75 = 41, colFF82 = 42,
                     colErFF82 = 43, colFF76 = 44, colErFF76 = 45, colErFcR68 = 47, colErFcR76 = 53;

// 100 x sqrt((a/100)^2 + (b/100)^2 + (c/100)^2) for relative uncertainties in per cent.
double quadraturePct(double a, double b, double c = 0.0);

// Writes ratioCc and ratioCcErr for the slots 1, 2, 3 and 5, and renews the signal shares
// sigShare68, sigShare75, sigShare082 and sigShare76 where their inputs are positive.
void correctRatiosForFractionation(Store& s);

}  // namespace zelkor::reduction
