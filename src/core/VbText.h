#pragma once

// The program's own number and text rules, independent of any locale: the decimal point is
// always ".".

#include <string>

namespace zelkor::vb {

// The general form of a number joined into a text: up to 15 significant digits, no trailing
// zeros, no decimal point for a whole value, exponent form "1E-05" / "1.5E+15" outside 1e-5..1e15.
std::string generalNumber(double x);

// Parses a complete number ("." decimals, optional sign and E exponent, surrounding blanks allowed).
// Returns false when the text is not a number in full.
bool parseNumber(const std::string& text, double& out);

} // namespace zelkor::vb
