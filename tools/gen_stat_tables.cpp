// Generates the three statistical tables delivered beside the program, from the distributions
// themselves:
//   student.dat  Student's t quantiles, two-sided, by degrees of freedom 1 to 101
//   grubbs.dat   two-sided critical values of the Grubbs outlier test, by sample size 3 to 100
//   median.dat   the order-statistic bounds of a 95 % confidence interval of the median and the
//                normal quantile that matches their exact coverage, by sample size 1 to 1000
// The program selects columns by number: Student column 1 is the 95 % column, Grubbs column 3 the
// 5 % and column 4 the 2.5 % significance level.
//
// Built with the project (target gen_stat_tables) and run by hand when the tables change:
//   build/debug/bin/gen_stat_tables data/program
//
// Everything is computed in double precision from the regularised incomplete beta function; the
// quantiles are found by bisection, which is slow but exact to the last printed digit.

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Continued fraction of the incomplete beta function (modified Lentz).
double betaContinuedFraction(double a, double b, double x) {
    const double tiny = 1e-300;
    double c = 1.0;
    double d = 1.0 - (a + b) * x / (a + 1.0);
    if (std::fabs(d) < tiny) d = tiny;
    d = 1.0 / d;
    double h = d;
    for (int m = 1; m <= 10000; ++m) {
        const double m2 = 2.0 * m;
        double aa = m * (b - m) * x / ((a + m2 - 1.0) * (a + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        h *= d * c;
        aa = -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1.0));
        d = 1.0 + aa * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1.0) < 1e-16) break;
    }
    return h;
}

// Regularised incomplete beta function I_x(a, b).
double incompleteBeta(double a, double b, double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                  a * std::log(x) + b * std::log1p(-x));
    if (x < (a + 1.0) / (a + b + 2.0)) return front * betaContinuedFraction(a, b, x) / a;
    return 1.0 - front * betaContinuedFraction(b, a, 1.0 - x) / b;
}

// Upper tail P(T > t) of Student's t with df degrees of freedom, t >= 0.
double studentUpperTail(double t, double df) {
    return 0.5 * incompleteBeta(df / 2.0, 0.5, df / (df + t * t));
}

// The t whose upper tail is p (0 < p < 0.5).
double studentQuantile(double p, double df) {
    double lo = 0.0, hi = 1.0;
    while (studentUpperTail(hi, df) > p) hi *= 2.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (studentUpperTail(mid, df) > p ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// The z whose standard normal distribution function is p.
double normalQuantile(double p) {
    double lo = -40.0, hi = 40.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (0.5 * std::erfc(-mid / std::sqrt(2.0)) < p ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// Two-sided critical value of the Grubbs test for n values at significance level alpha.
double grubbsCritical(int n, double alpha) {
    const double t = studentQuantile(alpha / (2.0 * n), n - 2);
    return (n - 1) / std::sqrt(static_cast<double>(n)) * std::sqrt(t * t / (n - 2 + t * t));
}

// P(B <= k) for B binomial with n trials of probability 1/2.
double binomialHalfCdf(int n, int k) {
    if (k < 0) return 0.0;
    double sum = 0.0;
    for (int j = 0; j <= k; ++j)
        sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(j + 1.0) - std::lgamma(n - j + 1.0) -
                        n * std::log(2.0));
    return sum;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

std::string fixed(double x, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    return buf;
}

std::string studentTable() {
    // Two-sided confidence of each column.
    const double conf[7] = {0.95, 0.90, 0.80, 0.98, 0.99, 0.998, 0.999};
    std::string t;
    t += "Student's t distribution: two-sided quantiles t(1 - a/2, df), one line per degrees of "
         "freedom df = 1 to 101 (line 101 serves every larger df)\r\n";
    t += "Columns: df, then the two-sided confidence 95%, 90%, 80%, 98%, 99%, 99.8%, 99.9%\r\n";
    t += "(column 1 of the values is the 95% column)\r\n";
    t += "df,95%,90%,80%,98%,99%,99.8%,99.9%\r\n";
    for (int df = 1; df <= 101; ++df) {
        t += std::to_string(df);
        for (double c : conf) t += "," + fixed(studentQuantile((1.0 - c) / 2.0, df), 5);
        t += "\r\n";
    }
    return t;
}

std::string grubbsTable() {
    const double alpha[5] = {0.20, 0.10, 0.05, 0.025, 0.01};
    std::string t;
    t += "n,G 20%,G 10%,G 5%,G 2.5%,G 1% (two-sided Grubbs critical values: G = (n-1)/sqrt(n) * "
         "sqrt(t^2/(n-2+t^2)) with t the upper a/(2n) quantile of Student's t at n-2 df)\r\n";
    for (int n = 3; n <= 100; ++n) {
        t += std::to_string(n);
        for (double a : alpha) t += "," + fixed(grubbsCritical(n, a), 5);
        t += "\r\n";
    }
    return t;
}

std::string medianTable() {
    std::string t;
    t += "Confidence interval of the median of n values: the k-th smallest to the k-th largest "
         "value covers the median with at least 95% (binomial, p = 1/2; below n = 6 no interval "
         "reaches 95% and k = 1)\r\n";
    t += "n,k,z (normal quantile of the exact coverage C: z = Phi^-1((1 + C)/2); 1 for n = 1)\r\n";
    for (int n = 1; n <= 1000; ++n) {
        // The largest k whose interval still covers 95 %.
        int k = 1;
        while (k + 1 <= (n + 1) / 2 && 1.0 - 2.0 * binomialHalfCdf(n, k) >= 0.95) ++k;
        const double coverage = 1.0 - 2.0 * binomialHalfCdf(n, k - 1);
        const double z = n == 1 ? 1.0 : normalQuantile((1.0 + coverage) / 2.0);
        t += std::to_string(n) + "," + std::to_string(k) + "," + fixed(z, 5) + "\r\n";
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = writeFile(dir + "/student.dat", studentTable()) &&
                    writeFile(dir + "/grubbs.dat", grubbsTable()) &&
                    writeFile(dir + "/median.dat", medianTable());
    if (!ok) std::fprintf(stderr, "cannot write the tables into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
