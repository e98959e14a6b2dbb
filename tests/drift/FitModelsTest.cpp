/*
 * Exercises the drift-fitting helpers: zigzag clustering and its model, polynomial regression, the
 * models that fitDriftModel builds from a series of standards, and the name and rounding helpers.
 * Each test writes yData, and sometimes driftRejFlag, into the fixture's state s. It then calls
 * ZigZag, zigzagClusters, Polynomial or fitDriftModel and checks the stored fields, the returned
 * model, or the reason text passed back through the string pointer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "drift/DriftFixture.h"
#include "drift/FitModels.h"

using namespace zelkor;
using namespace zelkor::drift;

namespace {

struct FitModelsTest : ::testing::Test, test::DriftFixture {
    // yData at rows 1..n: the given values, empty where 0.
    void series(std::initializer_list<double> ys) {
        long i = 0;
        for (double y : ys) {
            ++i;
            // A zero in the list becomes an empty cell, so a real value of zero cannot be written
            // with this helper.
            s.yData(i) = y == 0 ? Value(std::string()) : Value(y);
        }
        // nData becomes the count of listed values, so an empty cell at the end still lies inside
        // the series.
        s.nData = static_cast<int>(i);
    }
};

}  // namespace

TEST_F(FitModelsTest, ZigzagJoinsTheMeansOfClusters) {
    // Standards at rows 1, 2 (1.0) and 10, 11 (1.2) of 20.
    s.nData = 20;
    for (long i = 1; i <= 20; ++i) s.yData(i) = std::string();
    for (long i : {1, 2}) s.yData(i) = 1.0;
    for (long i : {10, 11}) s.yData(i) = 1.2;
    ZigZag(s, fake);
    ASSERT_EQ(s.nZig, 2);
    // Rows 1 and 2 form the first cluster, so its x is their mean, 1.5; the second cluster's y is
    // the mean 1.2.
    EXPECT_DOUBLE_EQ(s.zigX(1), 1.5);
    EXPECT_DOUBLE_EQ(s.zigY(2), 1.2);
    std::string why;
    const auto model = fitDriftModel(s, Method::zigzag, 0, &why);
    ASSERT_TRUE(model);
    // The model is the straight line through (1.5, 1.0) and (10.5, 1.2), a slope of 0.2/9 per row,
    // and rows outside the two clusters follow the same line.
    for (int i = 1; i <= 20; ++i) EXPECT_NEAR(model->at(i), 1.0 + (i - 1.5) * 0.2 / 9, 1e-12) << i;
}

TEST_F(FitModelsTest, ZigzagClusterRules) {
    struct Case {
        std::vector<double> y;
        std::vector<long> rejected;
        std::vector<std::pair<double, double>> clusters;
    } cases[] = {
        {{1, 2, 3}, {2}, {{1, 1}, {3, 3}}},                 // middle rejected: two clusters
        {{1, 2, 3}, {1}, {{2.5, 2.5}}},                     // first rejected: one cluster
        {{0, 1, 3, 0, 0, 2, 4}, {}, {{2.5, 2}, {6.5, 3}}},  // the last run reaches the end
        {{-1, 2, 0, 4}, {}, {{2, 2}, {4, 4}}},              // a standard after a negative value
        {{1, 2, 3, 4}, {2, 3}, {{1, 1}, {4, 4}}},           // two rejected in a row
    };
    // Each expected pair is (mean row, mean value) of one run of unrejected standards; for
    // example, rows 6 and 7 of the third case give (6.5, 3).
    for (const Case& c : cases) {
        s.nData = static_cast<int>(c.y.size());
        // Flags are cleared on every pass, or rejections from an earlier case would carry into the
        // next.
        s.driftRejFlag.fill(0);
        for (std::size_t k = 0; k < c.y.size(); ++k)
            s.yData(static_cast<long>(k) + 1) = c.y[k] == 0 ? Value(std::string()) : Value(c.y[k]);
        for (long r : c.rejected) s.driftRejFlag(r) = 1;
        EXPECT_EQ(zigzagClusters(s), c.clusters);
    }
    // More than a hundred clusters: every one is kept.
    s.nData = 400;
    s.driftRejFlag.fill(0);
    // Odd rows hold a standard and even rows are empty, so each standard forms its own cluster:
    // 200 in all.
    for (long i = 1; i <= 400; ++i) s.yData(i) = i % 2 ? Value(1.0) : Value(std::string());
    ZigZag(s, fake);
    EXPECT_EQ(s.nZig, 200);
    EXPECT_TRUE(fake.messages.empty());
    // One cluster has no segment: no model.
    series({0, 1, 1, 0});
    std::string why;
    EXPECT_FALSE(fitDriftModel(s, Method::zigzag, 0, &why));
    EXPECT_EQ(why, "the zigzag needs two clusters of standards at least.");
}

TEST_F(FitModelsTest, PolynomialThroughThreePointsAndTooFewPoints) {
    s.polyX(1) = 1, s.polyX(2) = 2, s.polyX(3) = 4;
    s.polyY(1) = 1, s.polyY(2) = 4, s.polyY(3) = 16;  // x^2
    // The three points lie exactly on x squared, so the coefficients are 0, 0 and 1, and the kept
    // curve gives 9 at x = 3.
    ASSERT_TRUE(Polynomial(s, fake, 3, 2, 2));
    EXPECT_NEAR(s.polyC(1), 0, 1e-12);
    EXPECT_NEAR(s.polyC(2), 0, 1e-12);
    EXPECT_NEAR(s.polyC(3), 1, 1e-12);
    EXPECT_NEAR(s.polyCoef(2, 4), 1, 1e-12);
    EXPECT_NEAR(s.polyModel(2)(3), 9, 1e-12);

    // Two points for degree 2: the notice, and no curve is kept for a later drawing or acceptance.
    EXPECT_FALSE(Polynomial(s, fake, 2, 2, 2));
    EXPECT_EQ(fake.lastMessage(),
              "Too few data for polynomial regression of the requested degree.");
    EXPECT_TRUE(s.polyModel(2).empty());
    // The failed fit leaves the earlier coefficients in place.
    EXPECT_NEAR(s.polyC(3), 1, 1e-12);
}

TEST_F(FitModelsTest, ModelsOfTheSeries) {
    series({1.00, 1.01, 1.02, 0, 0});
    std::string why;
    auto line = fitDriftModel(s, Method::linear, 0, &why);
    ASSERT_TRUE(line);
    // The three standards at rows 1 to 3 rise by 0.01 per row, so the intercept is 0.99 and row 5
    // gives 1.04.
    EXPECT_NEAR(line->a, 0.99, 1e-12);
    EXPECT_NEAR(line->b, 0.01, 1e-12);
    EXPECT_NEAR(line->at(5), 1.04, 1e-12);
    EXPECT_FALSE(fitDriftModel(s, Method::poly3, 0, &why));  // four coefficients, three points
    EXPECT_EQ(why, "too few standards for a polynomial of this degree.");
    auto quad = fitDriftModel(s, Method::poly2, 0, &why);
    ASSERT_TRUE(quad);
    // A quadratic through three collinear points reduces to the same line, with no scatter left.
    EXPECT_NEAR(quad->at(4), 1.03, 1e-12);
    EXPECT_NEAR(quad->scatter, 0, 1e-12);
    // With row 2 rejected only two standards remain, and the linear fit is refused.
    s.driftRejFlag(2) = 1;
    EXPECT_FALSE(fitDriftModel(s, Method::linear, 0, &why));
    EXPECT_EQ(why, "too few standards for a regression.");
}

TEST_F(FitModelsTest, NamesAndFigureTexts) {
    EXPECT_EQ(methodName(Method::polyFree, 7), "poly07");
    EXPECT_EQ(methodName(Method::polyFree, 12), "poly12");
    EXPECT_EQ(methodName(Method::poly3, 7), "poly 3");
    EXPECT_EQ(methodName(Method::logarithmic, 7), "logar.");
    EXPECT_EQ(curveOf(Method::polyFree), 1);
    EXPECT_EQ(degreeOf(Method::polyFree, 7), 7);

    const std::pair<double, const char*> texts[] = {{1000, "1000.0"},   {1000.4, "1000"},
                                                    {0.1, "0.10000"},   {-12.3456, "-12.35"},
                                                    {5.55555, "5.556"}, {0.5, "0.5000"}};
    for (const auto& [v, text] : texts) EXPECT_EQ(Rounding(v), text) << v;
}
