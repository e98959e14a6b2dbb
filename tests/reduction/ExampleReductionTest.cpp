// The delivered example analysis reduced end to end: read by the raw-file reader, a blank and a
// signal selected, one run of the reduction. Every expected value is computed here from the file's
// own numbers, the way a user would check them in a spreadsheet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "reduction/ReductionSteps.h"
#include "support/ExampleAnalysis.h"

namespace zelkor::test {

namespace {

// The file's columns by head: line 2 names them, data from line 3, time first.
std::map<std::string, std::vector<double>> readColumns() {
    std::ifstream in(exampleDataPath, std::ios::binary);
    std::string line;
    std::vector<std::string> heads;
    std::map<std::string, std::vector<double>> columns;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::stringstream fields(line);
        std::string field;
        for (int c = 0; std::getline(fields, field, ','); ++c) {
            if (n == 2) heads.push_back(field);
            if (n >= 3) columns[heads.at(c)].push_back(std::stod(field));
        }
    }
    return columns;
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return sum / v.size();
}

double sd(const std::vector<double>& v) {
    const double m = mean(v);
    double q = 0;
    for (double x : v) q += (x - m) * (x - m);
    return std::sqrt(q / (v.size() - 1));
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Intercept and slope of y against x.
std::pair<double, double> fit(const std::vector<double>& x, const std::vector<double>& y) {
    const double mx = mean(x), my = mean(y);
    double sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    return {my - sxy / sxx * mx, sxy / sxx};
}

}  // namespace

TEST(ExampleReduction, CountRatesRatiosTimeZeroAndOutliers) {
    ReductionFixture f;
    Store& s = f.s;
    ASSERT_NO_FATAL_FAILURE(readExampleFirstPass(s, f.fake));
    auto columnOf = [&](const std::string& head) { return analyteColumn(s, head); };
    f.panel().txtSD.Text = "2";
    const int b0 = 5, b1 = 55, s0 = 90, s1 = 190;
    f.select(b0, b1, s0, s1);

    reduction::reduce(s, f.view());
    ASSERT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();

    // ---- Expected, from the file's numbers ----
    auto columns = readColumns();
    const char* isotopes[] = {"Hg202", "Pb204", "Pb206", "Pb207", "Pb208", "Th232", "U235", "U238"};
    std::map<std::string, std::vector<double>> cps;  // blank-corrected, every slice
    for (const char* iso : isotopes) {
        const std::vector<double>& raw = columns.at(iso);
        const double blank = mean(std::vector<double>(raw.begin() + (b0 - 1), raw.begin() + b1));
        ASSERT_NE(blank, 0);
        EXPECT_NEAR(s.blkMean(columnOf(iso)), blank, 1e-9 * std::fabs(blank)) << iso;
        for (double r : raw) cps[iso].push_back(r - blank);
    }
    auto signal = [&](const std::vector<double>& v) {
        return std::vector<double>(v.begin() + (s0 - 1), v.begin() + s1);
    };

    // Slots: 1 6/38, 2 7/35, 3 8/32, 4 32/38, 5 7/6, then the user ratios.
    std::vector<std::pair<std::string, std::string>> slots = {{"Pb206", "U238"},
                                                              {"Pb207", "U235"},
                                                              {"Pb208", "Th232"},
                                                              {"Th232", "U238"},
                                                              {"Pb207", "Pb206"}};
    for (auto& r : exampleUserRatios) slots.push_back(r);
    std::vector<std::vector<double>> ratio(11);  // signal slices of each slot
    for (int k = 1; k <= 10; ++k) {
        const auto& num = cps[slots[k - 1].first];
        const auto& den = cps[slots[k - 1].second];
        for (int i = s0; i <= s1; ++i) ratio[k].push_back(num[i - 1] / den[i - 1]);
    }

    // One-step test at 2 s.d. on the five main slots; a slice keeps its highest flagging slot.
    std::vector<int> flags(s1 - s0 + 1, 0);
    for (int k = 1; k <= 5; ++k) {
        const double m = mean(ratio[k]), d = sd(ratio[k]);
        for (std::size_t i = 0; i < flags.size(); ++i)
            if (std::fabs(ratio[k][i] - m) > 2 * d) flags[i] = k;
    }
    int outliers = 0;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        EXPECT_EQ(s.grubbsFlag(s0 + static_cast<int>(i)), flags[i]) << "slice " << s0 + i;
        EXPECT_EQ(s.rejFlag(s0 + static_cast<int>(i)), flags[i]);
        outliers += flags[i] > 0;
    }
    EXPECT_GT(outliers, 0);
    EXPECT_EQ(s.nOutliers, outliers);
    EXPECT_EQ(s.nSigAccepted, (s1 - s0 + 1) - outliers);

    // The slices that the statistics with rejection keep.
    auto accepted = [&](const std::vector<double>& sliceValues) {
        std::vector<double> kept;
        for (std::size_t i = 0; i < flags.size(); ++i)
            if (flags[i] == 0) kept.push_back(sliceValues[i]);
        return kept;
    };
    // AMoR and MEDoR over every signal slice. RoMa divides the count-rate means as they stand when
    // the ratios are averaged again after the first pass: by then without the rejected slices.
    for (int k = 1; k <= 10; ++k) {
        const double roma = mean(accepted(signal(cps[slots[k - 1].first]))) /
                            mean(accepted(signal(cps[slots[k - 1].second])));
        const double tol = 1e-9 * std::fabs(roma);
        EXPECT_NEAR(s.romaVal(k), roma, tol) << k;
        EXPECT_NEAR(s.amorMean(k), mean(ratio[k]), 1e-9 * std::fabs(mean(ratio[k]))) << k;
        EXPECT_NEAR(s.amorSD(k), sd(ratio[k]), 1e-9 * sd(ratio[k])) << k;
        EXPECT_NEAR(s.medorVal(k), median(ratio[k]), 1e-9 * std::fabs(median(ratio[k]))) << k;
    }

    // With rejection: count rates, ratio means, time-zero values at the signal start.
    for (const char* iso : isotopes) {
        const std::vector<double> kept = accepted(signal(cps[iso]));
        EXPECT_NEAR(s.sigMean(columnOf(iso)), mean(kept), 1e-9 * std::fabs(mean(kept))) << iso;
        EXPECT_NEAR(s.sigSD(columnOf(iso)), sd(kept), 1e-9 * sd(kept)) << iso;
    }
    std::vector<double> sliceNumbers;
    for (int i = s0; i <= s1; ++i) sliceNumbers.push_back(i);
    for (int k = 1; k <= 10; ++k) {
        const std::vector<double> kept = accepted(ratio[k]);
        EXPECT_NEAR(s.meanRej(k), mean(kept), 1e-9 * std::fabs(mean(kept))) << k;
        const auto [a, b] = fit(accepted(sliceNumbers), kept);
        const double tzero = a + b * s0;
        EXPECT_NEAR(s.tzeroVal(k), tzero, 1e-9 * std::fabs(tzero)) << k;
        EXPECT_NEAR(s.adoptedValue(k).toDouble(), s.meanRej(k), 0) << k;
    }
    // Down-hole fractionation: 206Pb/238U at the signal start lies below its mean.
    EXPECT_LT(s.tzeroVal(1), s.meanRej(1));
}

}  // namespace zelkor::test
