/*
 * Checks the result grid that the resultsGrid step writes into the panel's Grid_Out. It covers
 * column heads and widths as the switches turn, ratio cell rounding, row labels for calculated
 * uranium and absent isotopes, the quality columns, and the ages before and after the common-lead
 * correction. It also covers hiding the grid for the averages, and that reduce fills the grid only
 * on its first pass. GridFixture prepares a store with every switch on; rebuild runs the grid step
 * alone, so each test changes a few fields and rebuilds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Color.h"
#include "reduction/ReductionSteps.h"
#include "support/ReductionFixture.h"

namespace zelkor::test {

namespace {

using forms::QBColor;

// A reduced analysis as the grid reads it: every switch on, samples phase, the common-lead box
// ticked and enabled.
struct GridFixture : ReductionFixture {
    // Bound to the panel's Grid_Out, so tests read the same grid that rebuild writes.
    forms::Grid& g;

    GridFixture() : g(panel().Grid_Out) {
        s.edition = 1;
        s.mstPhase = 3;
        s.setAge = 1;
        s.setAgeErr = 0;
        s.setErr_times = 2;
        s.setShowM_Tz = 1;
        s.setShowEPE = 1;
        s.setShowSkew = 1;
        s.set235_Calc = 0;
        // Left as empty texts; the label test sets one to 0 to mark that isotope as calculated.
        s.calcU235 = std::string();
        s.calcU238 = std::string();
        // Nonzero column indices; a test sets one to 0 to make its row read "n. d.".
        s.idxPb206 = 6;
        s.idxPb207 = 5;
        s.idxPb208 = 4;
        s.idxTh232 = 3;
        // All ten slots use method 2, shown as AMoR, with 4 decimals and an adopted 0.5 ± 1.
        for (int k = 1; k <= 10; ++k) {
            s.setUserAver(k) = 2;
            s.setDec(k) = 4;
            s.adoptedValue(k) = 0.5;
            s.adoptedErr(k) = 1.0;
        }
        // The corrected age column 7 appears only when this box is both ticked and enabled.
        panel().chkCommLead.Enabled = true;
        panel().chkCommLead.Value = 1;
    }

    void rebuild() { reduction::runStep(reduction::Step::resultsGrid, s, view()); }
    std::string cell(int r, int c) const { return g.TextMatrix(r, c); }
    forms::Color back(int r, int c) const { return g.cellFormat(r, c).back; }
    forms::Color fore(int r, int c) const { return g.cellFormat(r, c).fore; }
    // Every column's width, hidden ones included as 0.
    std::vector<float> widths() const {
        std::vector<float> w;
        for (int c = 0; c < g.cols(); ++c) w.push_back(g.colWidth(c));
        return w;
    }
};

}  // namespace

TEST(ResultGrid, HeadsAndWidthsFollowTheSwitches) {
    GridFixture f;
    f.rebuild();
    // A heading row plus one row per slot.
    EXPECT_EQ(f.g.rows(), 11);
    // The eight widths add up to 8450, and the grid's width is 8500.
    EXPECT_EQ(f.widths(), (std::vector<float>{1300, 700, 1350, 1000, 800, 900, 1200, 1200}));
    const char* heads[] = {"",           "Method",   "Ratio \u00B1 1rse[%]", "Mean/Tzero",
                           "Ex-P. Err.", "Skewness", "Age \u00B1 2s [%]",    "4Pb Corr. Age"};
    for (int c = 0; c < 8; ++c) EXPECT_EQ(f.cell(0, c), heads[c]) << c;
    EXPECT_EQ(f.back(0, 6), forms::buttonFace);  // the corrected column takes over
    // The skewness head stays white.
    EXPECT_EQ(f.back(0, 5), QBColor(15));
    EXPECT_EQ(f.g.Width(), 8500);
    EXPECT_EQ(f.g.Height(), 2680);
    EXPECT_TRUE(f.g.Visible);

    // Each switch off hides its column; its head stays written.
    struct Case {
        const char* what;
        void (*set)(GridFixture&);
        std::vector<float> widths;
        std::string ageHead;
        forms::Color ageHeadBack;
    };
    // A disabled or cleared box leaves seven columns and a white age head. The standards phase and
    // edition 4 set both age columns to width 0 with a grey head. Ma and 1 s change only the head
    // text. The quality switches set columns 3 to 5 to width 0.
    const Case cases[] = {
        {"box ticked but disabled",
         [](GridFixture& f) { f.panel().chkCommLead.Enabled = false; },
         {1300, 700, 1350, 1000, 800, 900, 1200},
         "Age \u00B1 2s [%]",
         QBColor(15)},
        {"box cleared",
         [](GridFixture& f) { f.panel().chkCommLead.Value = 0; },
         {1300, 700, 1350, 1000, 800, 900, 1200},
         "Age \u00B1 2s [%]",
         QBColor(15)},
        {"standards phase",
         [](GridFixture& f) { f.s.mstPhase = 1; },
         {1300, 700, 1350, 1000, 800, 900, 0, 0},
         "Age \u00B1 2s [%]",
         forms::buttonFace},
        {"solution edition",
         [](GridFixture& f) { f.s.edition = 4; },
         {1300, 700, 1350, 1000, 800, 900, 0, 0},
         "Age \u00B1 2s [%]",
         forms::buttonFace},
        {"ages in Ma, 1 s",
         [](GridFixture& f) {
             f.s.setAgeErr = 1;
             f.s.setErr_times = 1;
         },
         {1300, 700, 1350, 1000, 800, 900, 1200, 1200},
         "Age \u00B1 1s [Ma]",
         forms::buttonFace},
        {"quality columns off",
         [](GridFixture& f) {
             f.s.setShowM_Tz = 0;
             f.s.setShowEPE = 0;
             f.s.setShowSkew = 0;
         },
         {1300, 700, 1350, 0, 0, 0, 1200, 1200},
         "Age \u00B1 2s [%]",
         forms::buttonFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridFixture g;
        c.set(g);
        g.rebuild();
        EXPECT_EQ(g.widths(), c.widths);
        EXPECT_EQ(g.cell(0, 6), c.ageHead);
        EXPECT_EQ(g.back(0, 6), c.ageHeadBack);
        // Hidden columns keep their heads.
        EXPECT_EQ(g.cell(0, 3), "Mean/Tzero");
    }
}

TEST(ResultGrid, RatioCellsRoundTheValueToItsDecimalsAndTheErrorToOne) {
    GridFixture f;
    struct Case {
        Value value, err, decimals;
        const char* text;
    };
    // Values round to their decimals and errors to one decimal, with halves going to the even
    // digit: 1.25 gives 1.2, 0.12345 gives 0.1234, and 1234.5 with 0 decimals gives 1234.
    const Case cases[] = {{0.123456, 1.25, 4, "0.1235  \u00B1 1.2"},
                          {0.05, 0.35, 4, "0.05  \u00B1 0.4"},    // no trailing zeros
                          {0.12345, 2.0, 4, "0.1234  \u00B1 2"},  // halves to the even digit
                          {1234.5, 10.05, 0, "1234  \u00B1 10"},
                          {0.5, "n. c.", 3, "0.5  \u00B1 n.c."}};
    for (int k = 1; k <= 5; ++k) {
        const Case& c = cases[k - 1];
        f.s.adoptedValue(k) = c.value;
        f.s.adoptedErr(k) = c.err;
        f.s.setDec(k) = c.decimals;
    }
    // Codes 1 to 4 show as RoMa, AMoR, MEDoR and Tzero in rows 2 to 5; slot 10's code 7 is no
    // known method.
    const double methods[] = {0, 1, 2, 3, 4, 2, 2, 2, 2, 7};
    for (int k = 1; k <= 10; ++k) f.s.setUserAver(k) = methods[k - 1];
    // Slot 1 ends with method 1 instead of 0.
    f.s.setUserAver(1) = 1;
    f.rebuild();
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(f.cell(k, 2), cases[k - 1].text) << k;
    const char* names[] = {"", "RoMa", "AMoR", "MEDoR", "Tzero"};
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(f.cell(k + 1, 1), names[k]);
    // A slot without a known method shows nothing rather than a value of another pass.
    EXPECT_EQ(f.cell(10, 1), "");
    EXPECT_EQ(f.cell(10, 2), "");
    EXPECT_EQ(f.g.colAlignment(2), forms::flexAlignLeftTop);
    // The fore colours are pinned by their QBColor indices.
    EXPECT_EQ(f.fore(2, 2), QBColor(12));
    EXPECT_EQ(f.fore(5, 1), QBColor(9));
}

TEST(ResultGrid, RowLabelsMarkCalculatedUraniumAndMissingIsotopes) {
    {
        GridFixture f;
        f.s.set235_Calc = 1;  // 235U from 238U: its ratio stands, marked
        f.s.calcU235 = 0;
        // Without 232Th, row 3's ratio reads "n. d." while its method still shows.
        f.s.idxTh232 = 0;
        // These two names form slot 6's label, drawn in colRatio6; slot 7 has no names and reads
        // "/".
        f.s.ratioName(0) = "Zr90";
        f.s.ratioName(1) = "Si29";
        f.s.colRatio6 = forms::RGB(255, 128, 0);
        f.rebuild();
        EXPECT_EQ(f.cell(1, 0), "206Pb/238U");
        EXPECT_TRUE(f.g.cellFormat(1, 0).bold);
        EXPECT_EQ(f.cell(2, 0), "207Pb/235U #");
        EXPECT_FALSE(f.g.cellFormat(2, 0).bold);
        EXPECT_EQ(f.fore(2, 0), QBColor(12));
        EXPECT_EQ(f.cell(2, 2), "0.5  \u00B1 1");
        EXPECT_EQ(f.cell(3, 2), "n. d.");  // no 232Th
        EXPECT_EQ(f.cell(3, 1), "AMoR");
        EXPECT_EQ(f.cell(6, 0), "Zr90/Si29");
        EXPECT_EQ(f.fore(6, 0), forms::RGB(255, 128, 0));
        EXPECT_EQ(f.cell(7, 0), "/");  // an undefined user ratio
        EXPECT_EQ(f.fore(8, 0), QBColor(0));
        EXPECT_EQ(f.back(0, 0), forms::buttonFace);
        EXPECT_EQ(f.back(1, 0), QBColor(15));
    }
    {
        GridFixture f;
        f.s.calcU238 = 0;  // 238U calculated but not declared so: no 206Pb/238U ratio
        // Without 207Pb, row 2's ratio reads "n. d." as well, while row 1 keeps its label.
        f.s.idxPb207 = 0;
        f.rebuild();
        EXPECT_EQ(f.cell(1, 2), "n. d.");
        EXPECT_EQ(f.cell(2, 2), "n. d.");
        EXPECT_EQ(f.cell(1, 0), "206Pb/238U");
    }
}

TEST(ResultGrid, QualityTextsFillOnlyTheFirstSevenRows) {
    GridFixture f;
    // Slots 1 to 5 get quality texts; rows 6 to 10 of columns 3 to 7 must stay empty and grey.
    for (int k = 1; k <= 5; ++k) {
        f.s.tableMeanText(k) = "1.0" + std::to_string(k);
        f.s.tableEPEText(k) = "1.5 x";
        f.s.tableSkewText(k) = "0.3";
    }
    f.rebuild();
    EXPECT_EQ(f.cell(2, 3), "1.02");
    EXPECT_EQ(f.cell(5, 4), "1.5 x");
    EXPECT_EQ(f.cell(4, 5), "0.3");
    EXPECT_EQ(f.fore(3, 4), QBColor(2));
    EXPECT_EQ(f.g.colAlignment(3), forms::flexAlignCenterCenter);
    for (int r = 6; r <= 10; ++r)
        for (int c = 3; c <= 7; ++c) {
            EXPECT_EQ(f.cell(r, c), "") << r << "," << c;
            EXPECT_EQ(f.back(r, c), forms::buttonFace) << r << "," << c;
        }
    EXPECT_EQ(f.back(4, 6), forms::buttonFace);
    EXPECT_EQ(f.back(4, 7), forms::buttonFace);
}

// Column 6 shows the uncorrected ages and column 7 the corrected ones, with errors rounded to one
// decimal.
TEST(ResultGrid, AgesBeforeAndAfterTheCommonLeadCorrection) {
    GridFixture f;
    Store& s = f.s;
    s.age68Uncorr = 1001.3;
    s.age68Out = 1001.3;
    s.age68ErrOut = 1.25;
    s.age75Uncorr = 0.0;  // no 207Pb/235U age on the first pass
    s.age75Out = 0.0;
    s.age75ErrOut = 0.0;
    s.age82Uncorr = 990.0;
    s.age82Out = 990.0;
    s.age82ErrOut = "n. c.";
    s.age76Uncorr = std::string();  // not computed: the cell stays empty
    s.age68 = 999.0;
    s.age68CcOut = 999.0;
    s.age68CcErrOut = 1.35;
    s.age75 = 0.0;
    s.age82 = 985.5;
    s.age82CcOut = 985.5;
    s.age82CcErrOut = 2.0;
    s.age76 = 0.1;  // the lower end of the age search: not found
    s.age76CcOut = 0.1;
    s.age76CcErrOut = 5.0;
    f.rebuild();

    // 1.25 rounds to 1.2 here, and 1.35 rounds to 1.4 in column 7.
    EXPECT_EQ(f.cell(1, 6), "1001.3 \u00B1 1.2");
    // An age of 0 reads "n. c.", and a text error follows the age unchanged.
    EXPECT_EQ(f.cell(2, 6), "n. c.");
    EXPECT_EQ(f.cell(3, 6), "990 \u00B1 n. c.");
    EXPECT_EQ(f.cell(5, 6), "");
    EXPECT_EQ(f.back(1, 6), forms::buttonFace);
    EXPECT_EQ(f.fore(3, 6), QBColor(2));

    EXPECT_EQ(f.cell(1, 7), "999 \u00B1 1.4");
    EXPECT_EQ(f.cell(2, 7), "n. c.");
    EXPECT_EQ(f.cell(3, 7), "985.5 \u00B1 2");
    // An age of 0.1 reads "n. c." even with an error of 5.
    EXPECT_EQ(f.cell(5, 7), "n. c.");
    EXPECT_EQ(f.fore(5, 7), QBColor(9));

    // Without the correction column the age cells stay white and column 7 does not exist.
    f.panel().chkCommLead.Value = 0;
    f.rebuild();
    EXPECT_EQ(f.g.cols(), 7);
    EXPECT_EQ(f.cell(1, 6), "1001.3 \u00B1 1.2");
    // With no column 7, the age cells lose their grey back colour.
    EXPECT_EQ(f.back(1, 6), forms::Grid::noColor);
}

// showAverages 1 hides the grid, but its cells are still written; clearing it shows the grid again
// on the next rebuild.
TEST(ResultGrid, HiddenForTheAveragesButStillFilledAndShownAgainLater) {
    GridFixture f;
    f.s.showAverages = 1;
    f.rebuild();
    EXPECT_FALSE(f.g.Visible);
    EXPECT_EQ(f.cell(1, 2), "0.5  \u00B1 1");
    f.s.showAverages = 0;
    f.rebuild();
    EXPECT_TRUE(f.g.Visible);
}

// The reduction fills the grid once per fresh selection; reruns without new count rates keep it.
TEST(ResultGrid, FilledByTheFirstPassOfTheReductionOnly) {
    ReductionFixture f;
    f.analysis(60, 20, 10);
    f.select(2, 15, 25, 55);
    f.s.setShowM_Tz = 1;
    f.s.mstPhase = 0;
    ResultPanel& panel = f.panel();
    reduction::reduce(f.s, f.view());
    ASSERT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
    // Slot 1 reads AMoR, and its ratio cell equals lblMean(1)'s caption.
    EXPECT_EQ(panel.Grid_Out.TextMatrix(1, 1), "AMoR");
    EXPECT_EQ(panel.Grid_Out.TextMatrix(1, 2), panel.lblMean(1).Caption());
    EXPECT_NE(panel.Grid_Out.TextMatrix(1, 3), "");

    // The marked cell survives the second reduce, showing that the grid step did not write again.
    panel.Grid_Out.TextMatrix(1, 2) = "kept";
    reduction::reduce(f.s, f.view());  // corrStage is 2 now
    EXPECT_EQ(panel.Grid_Out.TextMatrix(1, 2), "kept");
}

}  // namespace zelkor::test
