// The result grid of the time-selection window: one row per ratio slot with its averaging method
// and adopted value, the optional quality columns, and the ages once a sequence has reached its
// samples.

#include <string>

#include "core/Store.h"
#include "forms/Color.h"
#include "reduction/RatioLabels.h"
#include "reduction/ReductionMath.h"
#include "reduction/ResultView.h"
#include "runtime/Checked.h"
#include "runtime/VbText.h"

namespace zelkor::reduction {

using forms::QBColor;

namespace {

const forms::Color white = QBColor(15);
constexpr forms::Color grey = forms::buttonFace;  // as the grid draws its fixed cells

// Text, colours and boldness of one cell; the grid addresses cells through its current cell.
struct CellWriter {
    forms::Grid& g;

    void at(int r, int c) {
        g.Row = r;
        g.Col = c;
    }
    void text(int r, int c, const std::string& t) { g.TextMatrix(r, c) = t; }
    void back(int r, int c, forms::Color color) {
        at(r, c);
        g.CellBackColor = color;
    }
    void fore(int r, int c, forms::Color color) {
        at(r, c);
        g.CellForeColor = color;
    }
    void bold(int r, int c, bool b) {
        at(r, c);
        g.CellFontBold = b;
    }
};

const char* methodName(double code) {
    if (code == 1.0) return "RoMa";
    if (code == 2.0) return "AMoR";
    if (code == 3.0) return "MEDoR";
    if (code == 4.0) return "Tzero";
    return nullptr;
}

// The colour of a ratio row's data cells; rows 1 and 8 to 10 keep the grid's own.
forms::Color rowColour(const TimePlotArea& tp, int row) {
    switch (row) {
        case 2:
            return QBColor(12);
        case 3:
            return QBColor(2);
        case 4:
            return QBColor(13);
        case 5:
            return QBColor(9);
        case 6:
            return tp.colRatio6;
        case 7:
            return tp.colRatio7;
        default:
            return forms::Grid::noColor;
    }
}

// "age ± error": the age as rounded for output, the error to one decimal. An age that could not
// be computed shows as "n. c." alone, an error that could not be as "n. c." after the age.
std::string ageCell(const Value& ageOut, const Value& errOut) {
    if (reduction::isNotComputable(ageOut)) return notComputable;
    const std::string err = reduction::isNotComputable(errOut)
                                ? std::string(notComputable)
                                : vb::generalNumber(vb::Round(leadingNumber(errOut), 1));
    return ageOut.toText() + " \u00B1 " + err;
}

// Whether slot k has no ratio because its isotopes were not detected (a calculated uranium
// isotope counts as detected when it stands in for the missing one).
bool notDetected(const SettingsArea& set, const AnalysisArea& an, int k) {
    const double calc = strictNumber(set.set235_Calc);
    auto calculated = [](const Value& v) { return v.isNumber() && v.number() == 0.0; };
    if (k == 1) return calc != 2.0 && (an.idxPb206 == 0 || calculated(an.calcU238));
    if (k == 2) return calc != 1.0 && (an.idxPb207 == 0 || calculated(an.calcU235));
    if (k == 3) return an.idxTh232 == 0 || an.idxPb208 == 0;
    return false;
}

}  // namespace

void writeResultsGrid(const Store& s, ResultView& v) {
    forms::Grid& g = v.Grid_Out;
    CellWriter w{g};

    const bool commonLeadColumn = v.chkCommLead.Value == 1 && v.chkCommLead.Enabled;
    const bool agesShown = s.edition == 1 && strictNumber(s.setAge) == 1.0 && s.mstPhase == 3;
    const bool showMeanTz = strictNumber(s.setShowM_Tz) == 1.0;
    const bool showEPE = strictNumber(s.setShowEPE) == 1.0;
    const bool showSkew = strictNumber(s.setShowSkew) == 1.0;

    // The averages labels under the grid show when the defaults ask for them; the grid is still
    // filled, so that it is up to date when it shows again.
    g.Visible = true;
    if (s.showAverages == 1) g.Visible = false;

    g.Clear();
    g.Width = 8500;
    g.Height = 2680;
    g.Rows = 11;
    g.Cols = 8;
    if (!commonLeadColumn) g.Cols = 7;

    // Heads; a width of 0 hides a column whose head is still written.
    const std::string ageHead = "Age \u00B1 " + s.setErr_times.toText() +
                                (strictNumber(s.setAgeErr) == 1.0 ? "s [Ma]" : "s [%]");
    struct Head {
        const char* text;
        float width;
    };
    const Head heads[] = {{"", 1300},
                          {"Method", 700},
                          {"Ratio \u00B1 1rse[%]", 1350},
                          {"Mean/Tzero", showMeanTz ? 1000.0f : 0.0f},
                          {"Ex-P. Err.", showEPE ? 800.0f : 0.0f},
                          {"Skewness", showSkew ? 900.0f : 0.0f},
                          {"", agesShown ? 1200.0f : 0.0f},
                          {"4Pb Corr. Age", agesShown ? 1200.0f : 0.0f}};
    for (int c = 0; c < g.cols(); ++c) {
        w.text(0, c, c == 6 ? ageHead : heads[c].text);
        w.back(0, c, white);
        g.ColWidth(c) = heads[c].width;
    }
    g.ColAlignment(0) = forms::flexAlignLeftTop;
    g.ColAlignment(2) = forms::flexAlignLeftTop;
    for (int c = 3; c < g.cols(); ++c) g.ColAlignment(c) = forms::flexAlignCenterCenter;
    if (commonLeadColumn) w.back(0, 6, grey);

    // Cells that never hold a result: the user ratios' quality and age cells, and the ages of
    // 232Th/238U.
    w.back(0, 0, grey);
    const int lastCol = g.cols() - 1;
    for (int r = 6; r <= 10; ++r)
        for (int c = 3; c <= lastCol; ++c) w.back(r, c, grey);
    for (int c = 6; c <= lastCol; ++c) w.back(4, c, grey);

    // Row labels. "#" marks the ratio whose uranium isotope was calculated from the other one.
    const double calc = strictNumber(s.set235_Calc);
    struct Label {
        std::string text;
        forms::Color fore;
        bool bold;
    };
    const Label labels[] = {
        {},
        {calc == 2.0 ? "206Pb/238U #" : "206Pb/238U", forms::Grid::noColor, calc != 2.0},
        {calc == 1.0 ? "207Pb/235U #" : "207Pb/235U", QBColor(12), calc != 1.0},
        {"208Pb/232Th", QBColor(2), false},
        {"232Th/238U", QBColor(13), false},
        {"207Pb/206Pb", QBColor(9), true}};
    for (int r = 1; r <= 10; ++r) {
        Label l;
        if (r <= 5) {
            l = labels[r];
        } else {
            const int m = r - 5;
            l = {s.ratioName(2 * m - 2).toText() + "/" + s.ratioName(2 * m - 1).toText(),
                 r <= 7 ? rowColour(s, r) : QBColor(0), false};
        }
        w.text(r, 0, l.text);
        w.back(r, 0, white);
        if (l.fore != forms::Grid::noColor) w.fore(r, 0, l.fore);
        w.bold(r, 0, l.bold);
    }

    for (int k = 1; k <= 10; ++k) {
        const char* method = methodName(strictNumber(s.setUserAver(k)));
        w.text(k, 1, method ? method : "");
        if (notDetected(s, s, k))
            w.text(k, 2, "n. d.");
        else if (method)
            w.text(k, 2,
                   reduction::ratioCaption(strictNumber(s.adoptedValue(k)),
                                           checked::toInt16(strictNumber(s.setDec(k))),
                                           s.adoptedErr(k)));
        if (k >= 2 && k <= 7) {
            w.fore(k, 1, rowColour(s, k));
            w.fore(k, 2, rowColour(s, k));
        }
    }

    // Quality columns of the five fixed ratios and the first two user ratios.
    for (int k = 1; k <= 7; ++k) {
        const forms::Color colour = rowColour(s, k);
        struct Quality {
            bool on;
            int col;
            const std::string& text;
            int lastColouredRow;
        };
        const Quality quality[] = {{showMeanTz, 3, s.tableMeanText(k), 7},
                                   {showEPE, 4, s.tableEPEText(k), 5},
                                   {showSkew, 5, s.tableSkewText(k), 5}};
        for (const Quality& q : quality) {
            if (!q.on) continue;
            w.text(k, q.col, q.text);
            if (k >= 2 && k <= q.lastColouredRow) w.fore(k, q.col, colour);
        }
    }

    if (!agesShown) return;

    // Ages before (column 6) and after (column 7) the common-lead correction.
    struct AgeRow {
        int row;
        const Value& uncorr;
        const Value& out;
        const Value& errOut;
        double corrected;
        double correctedFloor;
        const Value& ccOut;
        const Value& ccErrOut;
        forms::Color fore;
    };
    const AgeRow ages[] = {
        {1, s.age68Uncorr, s.age68Out, s.age68ErrOut, s.age68, 0.0, s.age68CcOut, s.age68CcErrOut,
         QBColor(0)},
        {2, s.age75Uncorr, s.age75Out, s.age75ErrOut, s.age75, 0.0, s.age75CcOut, s.age75CcErrOut,
         QBColor(12)},
        {3, s.age82Uncorr, s.age82Out, s.age82ErrOut, s.age82, 0.0, s.age82CcOut, s.age82CcErrOut,
         QBColor(2)},
        // The 207Pb/206Pb age search starts at 0.1 Ma: an age there was not found.
        {5, s.age76Uncorr, s.age76Out, s.age76ErrOut, s.age76, 0.1, s.age76CcOut, s.age76CcErrOut,
         QBColor(9)}};
    for (const AgeRow& a : ages) {
        if (!a.uncorr.isBlank()) {
            std::string text = ageCell(a.out, a.errOut);
            if ((a.row == 2 || a.row == 3) && leadingNumber(a.uncorr) == 0.0) text = notComputable;
            w.text(a.row, 6, text);
            w.fore(a.row, 6, a.fore);
            if (commonLeadColumn) w.back(a.row, 6, grey);
        }
        if (!commonLeadColumn) continue;
        w.text(a.row, 7,
               a.corrected > a.correctedFloor ? ageCell(a.ccOut, a.ccErrOut)
                                              : std::string(notComputable));
        w.fore(a.row, 7, a.fore);
    }
}

}  // namespace zelkor::reduction
