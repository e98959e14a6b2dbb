// The error of a drift-corrected analysis means one sigma. Sequences with a known drift and known
// counting errors, and in a second case an excess scatter of every spot beyond them, are corrected;
// the secondary standards' corrected 206Pb/238U ratios then lie within one corrected error of their
// true ratio 68 % of the time, and their MSWD about the true ratio is 1 on average, for the line,
// a polynomial and the zigzag. The bulk drives the fit and its factor error directly; one sequence
// goes through the acceptance and the correction of the record, which give the same errors.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <vector>

#include "core/MasterColumns.h"
#include "drift/AcceptInterpolation.h"
#include "drift/ApplyCorrection.h"
#include "drift/DriftFigures.h"
#include "drift/DriftFixture.h"
#include "drift/DriftQuantities.h"
#include "files/StatTables.h"
#include "runtime/VbText.h"

namespace zelkor {

using files::Load_Student;
namespace {

using drift::Method;

struct CorrectedErrorCoverage : test::DriftFixture, ::testing::Test {
    // Blocks of three primary standards, a secondary standard, a sample and a secondary standard,
    // closed by three primary standards: 45 primary and 28 secondary standards in 87 rows.
    static constexpr int blocks = 14, rows = 6 * blocks + 3;

    const std::array<double, 4> prim = concordant(337.13), sec = concordant(1065.4);
    std::vector<long> primaries, secondaries;
    // The secondary standards' measured 206Pb/238U and its error in per cent, by secondary.
    std::vector<double> secMeasured, secErr;
    std::mt19937 rng;

    CorrectedErrorCoverage() {
        s.appPath = ZELKOR_PROGRAM_DIR;
        Load_Student(s, s, fake);
        standard(1, "PRIM", 337.13, prim[0], prim[1], prim[2], prim[3]);
        standard(2, "SEC", 1065.4, sec[0], sec[1], sec[2], sec[3]);
        s.std68Err(1) = "0";  // the nominal ratio taken as exact: only the correction counts
        s.primaryStdName = s.mstPrimaryStd = "PRIM";
        s.nStdTypes = 2;
        s.stdTypeName2 = "SEC";
        for (long i = 1; i <= rows; ++i) {
            const int pos = static_cast<int>((i - 1) % 6);
            const bool primary = pos < 3 || i > 6 * blocks, secondary = pos == 3 || pos == 5;
            row(i,
                primary     ? "STD"
                : secondary ? "St_2"
                            : "",
                primary     ? "PRIM"
                : secondary ? "SEC"
                            : "",
                prim[0], prim[1], prim[2], prim[3]);
            if (primary) primaries.push_back(i);
            if (!primary && secondary) secondaries.push_back(i);
        }
        s.nStdDone = s.nStdFiles;
        s.plotWhat = 0;
        drift::A_1_What_to_plot(s, fake);  // the series as the window fills it
        secMeasured.resize(secondaries.size());
        secErr.resize(secondaries.size());
    }

    // A measured 206Pb/238U at row i: the true ratio times the drift, scattered by the spot's
    // counting error (0.7 to 1.3 %) and by `excess` (relative). Returns the ratio and its error.
    std::pair<double, double> spot(double trueRatio, double drift, double excess) {
        const double e = vb::Round(std::uniform_real_distribution<double>(0.7, 1.3)(rng), 2);
        std::normal_distribution<double> z(0, 1);
        return {trueRatio * drift * (1 + e / 100 * z(rng) + excess * z(rng)), e};
    }

    // The instrument's drift: measured ratio = true ratio x drift(row). A straight drift, which
    // every model follows without a bias of its own.
    static double instrumentDrift(long i) { return 1.03 - 0.0004 * static_cast<double>(i); }

    // A new sequence: the primary standards' factors and their errors in the drift series, the
    // secondary standards' measured ratios and errors aside.
    void generate(double excess) {
        for (long i : primaries) {
            const auto [measured, e] = spot(prim[0], instrumentDrift(i), excess);
            s.yData(i) = measured / prim[0];
            s.yErr(i) = e / 100 * measured / prim[0];
        }
        for (std::size_t k = 0; k < secondaries.size(); ++k) {
            const auto [measured, e] = spot(sec[0], instrumentDrift(secondaries[k]), excess);
            secMeasured[k] = measured;
            secErr[k] = e;
        }
    }

    // The secondary standards' corrected ratios and errors in per cent as the correction forms
    // them, from the factor and the factor error the fit of the method gives at their rows.
    std::vector<std::pair<double, double>> corrected(Method m) {
        const auto model = drift::fitDriftModel(s, m, 2, nullptr);
        std::vector<double> sigma;
        if (!model || !drift::factorSigma(s, *model, 1, rows, sigma)) {
            ADD_FAILURE() << drift::methodName(m, 2) << " could not be fitted";
            return {};
        }
        std::vector<std::pair<double, double>> out;
        for (std::size_t k = 0; k < secondaries.size(); ++k) {
            const double ff = model->at(static_cast<double>(secondaries[k]));
            const double fe = 100 * sigma[static_cast<std::size_t>(secondaries[k])] / ff;
            out.emplace_back(secMeasured[k] / ff, std::hypot(secErr[k], fe));
        }
        return out;
    }

    struct Tally {
        long within = 0, count = 0;
        double chi2 = 0;
        void add(const std::vector<std::pair<double, double>>& c, double truth) {
            for (const auto& [ratio, errPct] : c) {
                const double d = (ratio - truth) / (errPct / 100 * ratio);
                within += std::fabs(d) <= 1;
                chi2 += d * d;
                ++count;
            }
        }
        double coverage() const { return static_cast<double>(within) / count; }
        double mswd() const { return chi2 / count; }
        std::string text() const {
            std::ostringstream o;
            o << "coverage " << coverage() << ", MSWD " << mswd();
            return o.str();
        }
    };
};

TEST_F(CorrectedErrorCoverage, SecondaryStandardsScatterAsTheirCorrectedErrorsSay) {
    const Method models[] = {Method::linear, Method::poly2, Method::zigzag};
    // 1000 sequences a case, 2000 in all, each corrected by the three models.
    rng.seed(36);
    for (double excess : {0.0, 0.008}) {
        Tally t[3];
        for (int n = 0; n < 1000; ++n) {
            generate(excess);
            for (int m = 0; m < 3; ++m) t[m].add(corrected(models[m]), sec[0]);
        }
        for (int m = 0; m < 3; ++m) {
            const std::string what = drift::methodName(models[m], 2) + ", excess scatter " +
                                     vb::generalNumber(100 * excess) + " %: " + t[m].text();
            EXPECT_NEAR(t[m].coverage(), 0.6827, 0.03) << what;
            EXPECT_NEAR(t[m].mswd(), 1, 0.1) << what;
        }
    }
}

// One sequence through the record: the acceptance writes the factors and their errors, the
// correction divides and adds in quadrature, and the secondary standards carry the errors of the
// bulk above to the stored decimals.
TEST_F(CorrectedErrorCoverage, TheRecordCarriesTheSameErrors) {
    rng.seed(3606);
    generate(0.008);
    for (std::size_t k = 0; k < secondaries.size(); ++k) {
        s.mstMatrix(mst::mr68, secondaries[k]) = secMeasured[k];
        s.mstMatrix(mst::mr68Err, secondaries[k]) = secErr[k];
    }
    for (Method m : {Method::linear, Method::poly2, Method::zigzag}) {
        SCOPED_TRACE(drift::methodName(m, 2));
        ASSERT_EQ(drift::acceptInterpolation(s, fake, m, 2).outcome, drift::AcceptOutcome::accepted)
            << fake.lastMessage();
        ASSERT_EQ(drift::A_5_CALCULATE(s, fake), drift::CalculateOutcome::done)
            << fake.lastMessage();
        const auto bulk = corrected(m);
        ASSERT_EQ(bulk.size(), secondaries.size());
        for (std::size_t k = 0; k < secondaries.size(); ++k) {
            const long i = secondaries[k];
            // Ratios and factors are stored to 5 decimals, the factor error to 2 (the zigzag's
            // to 1) and the corrected error to 2.
            EXPECT_NEAR(s.mstMatrix(mst::fcr68, i).number(), bulk[k].first, 1e-5) << i;
            EXPECT_NEAR(s.mstMatrix(mst::fcr68Err, i).number(), bulk[k].second,
                        m == Method::zigzag ? 0.05 : 0.011)
                << i;
        }
    }
}

}  // namespace
}  // namespace zelkor
