#pragma once

// A fitted polynomial of the row number, kept in the form it was solved in: Chebyshev coefficients
// of t = (x - center) / halfWidth. Powers of the raw row number span too many orders of magnitude
// at high degrees for any coefficients in them to be evaluated accurately; this form keeps every
// digit the fit found.

#include <vector>

namespace zelkor {

struct PolyModel {
    double center = 0;
    double halfWidth = 1;
    std::vector<double> cheb;  // cheb[k] multiplies T_k(t); empty while no fit is held

    bool empty() const { return cheb.empty(); }
    int degree() const { return static_cast<int>(cheb.size()) - 1; }

    // The polynomial at x (Clenshaw's recurrence); 0 while empty.
    double operator()(double x) const {
        if (cheb.empty()) return 0;
        const double t = (x - center) / halfWidth;
        double b1 = 0, b2 = 0;
        for (std::size_t k = cheb.size() - 1; k >= 1; --k) {
            const double b0 = 2 * t * b1 - b2 + cheb[k];
            b2 = b1;
            b1 = b0;
        }
        return t * b1 - b2 + cheb[0];
    }
};

}  // namespace zelkor
