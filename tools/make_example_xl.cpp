// Generates the example data file delivered in data/defaults/: one synthetic laser-ablation spot on
// the 91500 zircon reference material, written in the instrument's comma-separated ".xl" layout
// (line 1 a title, line 2 the column heads, data from line 3; time in column 1, analytes from
// column 2). The program reads it at start-up so that the windows hold a real analysis at once.
//
//   build/debug/bin/make_example_xl > data/defaults/example-91500-zircon.xl
//
// The output depends only on the fixed seed: the random numbers come from our own generator and
// Poisson sampler (the standard library's distributions differ between implementations).

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// splitmix64: small, fast and identical everywhere.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in the open interval (0, 1).
    double uniform() { return (static_cast<double>(next() >> 11) + 0.5) * 0x1.0p-53; }
    double normal() {
        // Box-Muller; one value per call keeps the stream simple.
        return std::sqrt(-2.0 * std::log(uniform())) * std::cos(2.0 * M_PI * uniform());
    }
    // Poisson counts: multiplication method for small means, Hörmann's transformed rejection
    // (PTRS) for large ones.
    long poisson(double mean) {
        if (mean <= 0.0) return 0;
        if (mean < 10.0) {
            const double limit = std::exp(-mean);
            long k = 0;
            double p = uniform();
            while (p > limit) {
                ++k;
                p *= uniform();
            }
            return k;
        }
        const double slam = std::sqrt(mean);
        const double loglam = std::log(mean);
        const double b = 0.931 + 2.53 * slam;
        const double a = -0.059 + 0.02483 * b;
        const double invalpha = 1.1239 + 1.1328 / (b - 3.4);
        const double vr = 0.9277 - 3.6224 / (b - 2.0);
        for (;;) {
            const double u = uniform() - 0.5;
            const double v = uniform();
            const double us = 0.5 - std::fabs(u);
            const double k = std::floor((2.0 * a / us + b) * u + mean + 0.43);
            if (us >= 0.07 && v <= vr) return static_cast<long>(k);
            if (k < 0.0 || (us < 0.013 && v > us)) continue;
            if (std::log(v) + std::log(invalpha) - std::log(a / (us * us) + b) <=
                -mean + k * loglam - std::lgamma(k + 1.0))
                return static_cast<long>(k);
        }
    }
};

// Decay constants per year, as the program uses them.
constexpr double lambda238 = 1.55125e-10;
constexpr double lambda235 = 9.8485e-10;
constexpr double lambda232 = 4.9475e-11;
constexpr double u238u235 = 137.88;

// One column of the file: its head, the time each slice spends on the isotope (the counting
// statistics follow from it) and the blank count rate of the carrier gas.
struct Isotope {
    const char* head;
    double countTime;  // seconds per slice
    double blankCps;
};

enum { Hg202, Pb204, Pb206, Pb207, Pb208, Th232, U235, U238, nIsotopes };

constexpr Isotope isotopes[nIsotopes] = {
    {"Hg202", 0.020, 180.0}, {"Pb204", 0.060, 8.0}, {"Pb206", 0.040, 55.0}, {"Pb207", 0.060, 46.0},
    {"Pb208", 0.020, 120.0}, {"Th232", 0.020, 4.0}, {"U235", 0.030, 0.6},   {"U238", 0.020, 2.5},
};

}  // namespace

int main() {
    Random rng{91500'2026ULL};

    // 91500 zircon: concordant at 1065.4 Ma, about 80 ppm U and Th/U 0.35, almost no common lead.
    const double ageYears = 1065.4e6;
    const double r68 = std::expm1(lambda238 * ageYears);
    const double r75 = std::expm1(lambda235 * ageYears);
    const double r82 = std::expm1(lambda232 * ageYears);
    const double r76 = r75 / r68 / u238u235;

    const double slicePeriod = 0.2948;  // seconds per time slice
    const int nSlices = 206;            // about 61 s
    const double laserOn = 20.3;        // seconds of gas blank before the ablation starts
    const double hg202to204 = 4.346;    // 202Hg/204Hg of natural mercury

    std::printf(
        "Zelkor example data: 91500 zircon reference spot (synthetic; 20 s gas blank, 40 s "
        "ablation); intensities in cps\r\n");
    std::printf("Time [Sec]");
    for (const Isotope& iso : isotopes) std::printf(",%s", iso.head);
    std::printf("\r\n");

    for (int s = 1; s <= nSlices; ++s) {
        const double t = slicePeriod * (s - 1);
        double cps[nIsotopes] = {};
        for (int k = 0; k < nIsotopes; ++k) cps[k] = isotopes[k].blankCps;

        if (t >= laserOn) {
            const double tau = t - laserOn;
            // The signal rises within about a second, then fades as the crater deepens; a small
            // common flicker of the plasma moves all isotopes together and cancels in the ratios.
            const double rise = 1.0 - std::exp(-tau / 0.45);
            const double intensity = rise * std::exp(-tau / 75.0) * (1.0 + 0.025 * rng.normal());
            const double u238 = 4.2e5 * intensity;
            // Laser-induced elemental fractionation: measured 206Pb/238U starts about 8 % low and
            // rises some 4 % over the ablation (down-hole fractionation); lead isotopes carry a
            // small mass bias.
            const double pbuFactor = 0.92 * (1.0 + 0.04 * tau / 40.0);
            const double pb206 = u238 * r68 * pbuFactor;
            const double pb207 = pb206 * r76 * 1.006;
            const double th232 = u238 * 0.35 * 0.88;
            const double pb208rad = th232 * r82 * pbuFactor * 1.012;
            // A trace of common lead (206Pb/204Pb 18.7, 207Pb/204Pb 15.6, 208Pb/204Pb 38.6).
            const double pb204common = 6.0 * intensity;
            cps[U238] += u238;
            cps[U235] += u238 / u238u235;
            cps[Th232] += th232;
            cps[Pb206] += pb206 + 18.7 * pb204common;
            cps[Pb207] += pb207 + 15.6 * pb204common;
            cps[Pb208] += pb208rad + 38.6 * pb204common;
            cps[Pb204] += pb204common;
            cps[Hg202] *= 1.0 + 0.15 * rise;  // the ablated material lifts the mercury slightly
        }
        // Mass 204 measures mercury as well: the 204Hg that goes with the 202Hg signal, in the gas
        // blank and during the ablation alike.
        cps[Pb204] += cps[Hg202] / hg202to204;

        std::printf("%.3f", t);
        for (int k = 0; k < nIsotopes; ++k) {
            const double counts = static_cast<double>(rng.poisson(cps[k] * isotopes[k].countTime));
            std::printf(",%.2f", counts / isotopes[k].countTime);
        }
        std::printf("\r\n");
    }
    return 0;
}
