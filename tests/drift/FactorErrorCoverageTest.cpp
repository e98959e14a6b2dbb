// The uncertainty written beside an accepted fractionation factor is one sigma: a standard left out
// of the fit lands within one factor error of the factor at its row about as often as a Gaussian
// measurement lands within one sigma of its true value (68 %), whatever the model.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "core/MasterColumns.h"
#include "drift/AcceptInterpolation.h"
#include "drift/DriftFixture.h"
#include "files/StatTables.h"

namespace zelkor {

using files::Load_Student;
namespace {

using drift::Method;

struct FactorErrorCoverage : test::DriftFixture, ::testing::Test {
    static constexpr int rows = 90;        // pairs of standards every sixth row, samples between
    static constexpr double sigma = 0.01;  // scatter of a standard's factor, relative

    FactorErrorCoverage() {
        s.appPath = ZELKOR_PROGRAM_DIR;
        Load_Student(s, fake);
        s.nFiles = s.nData = rows;
        s.primaryStdName = s.mstPrimaryStd = "PRIM";
        s.nStdFiles = 0;
        for (long i = 1; i <= rows; ++i) {
            const bool standard = isStandard(i);
            set(mst::rowType, i, standard ? "STD" : "");
            s.nStdFiles += standard;
        }
    }
    static bool isStandard(long i) { return (i - 1) % 6 < 2 && i < rows - 2; }

    // The share of draws in which the held-out standard lies within one factor error.
    double hitRate(Method m, int freeDegree, const std::function<double(double)>& drift,
                   unsigned seed, int draws) {
        std::mt19937 rng(seed);
        std::normal_distribution<double> noise(0, sigma);
        std::uniform_int_distribution<int> pick(1, 13);  // an inner pair, and one of its two
        int hits = 0;
        for (int d = 0; d < draws; ++d) {
            for (long i = 0; i <= rows; ++i) {
                s.driftRejFlag(i) = 0;
                s.yData(i) = isStandard(i) ? Value(drift(i) * (1 + noise(rng))) : Value("");
            }
            const long out = 6L * pick(rng) + 1 + (rng() & 1);
            s.driftRejFlag(out) = 1;
            s.nDataOK = s.nStdFiles - 1;
            const auto r = drift::acceptInterpolation(s, fake, m, freeDegree);
            if (r.outcome != drift::AcceptOutcome::accepted) {
                ADD_FAILURE() << fake.lastMessage();
                return 0;
            }
            const double ff = s.mstMatrix(mst::ff68, out).number();
            const double err = s.mstMatrix(mst::ff68Err, out).number() / 100 * ff;
            hits += std::fabs(s.yData(out).number() - ff) <= err;
        }
        return static_cast<double>(hits) / draws;
    }
};

TEST_F(FactorErrorCoverage, HeldOutStandardsFallWithinOneFactorErrorTwoThirdsOfTheTime) {
    const auto line = [](double i) { return 1.02 - 0.0004 * i; };
    const auto logarithmic = [](double i) { return 0.98 + 0.012 * std::log(i); };
    const auto curved = [](double i) { return 1.0 + 0.0012 * i - 0.00002 * i * i; };
    struct Case {
        Method method;
        int freeDegree;
        std::function<double(double)> drift;
    } cases[] = {{Method::linear, 6, line},     {Method::logarithmic, 6, logarithmic},
                 {Method::poly2, 6, curved},    {Method::poly3, 6, curved},
                 {Method::poly4, 6, curved},    {Method::poly5, 6, curved},
                 {Method::polyFree, 6, curved}, {Method::zigzag, 6, line}};
    unsigned seed = 2027;
    for (const Case& c : cases) {
        const double rate = hitRate(c.method, c.freeDegree, c.drift, ++seed, 2000);
        EXPECT_NEAR(rate, 0.68, 0.04) << drift::methodName(c.method, c.freeDegree);
    }
}

}  // namespace
}  // namespace zelkor
