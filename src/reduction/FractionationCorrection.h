#pragma once

// Fractionation-corrected ratios of the current analysis in the samples phase: the adopted ratios
// divided by the fractionation factors that the drift correction stored in the analysis's master
// row, with the analysis's, the factor's and the reference material's relative uncertainties
// added in quadrature.

namespace zelkor {
struct Store;
}

namespace zelkor::reduction {

// 100 x sqrt((a/100)^2 + (b/100)^2 + (c/100)^2) for relative uncertainties in per cent.
double quadraturePct(double a, double b, double c = 0.0);

// Writes ratioCc and ratioCcErr for the slots 1, 2, 3 and 5, and renews the signal shares
// sigShare68, sigShare75, sigShare082 and sigShare76 where their inputs are positive.
// Takes the store: it reads the master row, settings and reference errors besides results and ages.
void correctRatiosForFractionation(Store& s);

}  // namespace zelkor::reduction
