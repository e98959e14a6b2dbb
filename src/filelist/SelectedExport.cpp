/*
 * Builds the "Selected export" text, restricted to the columns of the export's list. It writes a
 * legend, a title row whose first cell reads "Master file:", and a unit line opened by the master
 * file's name, then the rows chosen by expWhat. Standard blocks are followed by statistics lines:
 * the mean and deviation of four age columns over the non-rejected rows of that standard kind
 * among rows 1 to nFiles. SelectedTable accumulates everything in out, which build starts from the
 * legend and moves out at the end.
 */
#include "filelist/SelectedExport.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "filelist/ExportText.h"
#include "runtime/NumberRules.h"
#include "runtime/VbText.h"

namespace zelkor::filelist {

namespace {

using exports::lineEnd;
using exports::tab;

// The age columns whose statistics stand under them, with the label of each.
struct AgeColumn {
    int column;
    const char* label;
};
// The statistics lines follow this order whenever a list holds several of these columns.
constexpr std::array<AgeColumn, 4> ageColumns{{{mst::ageFcr68, "aver. & s.d. all 6/38"},
                                               {mst::ageFcr75, "aver. & s.d. all 7/35"},
                                               {mst::ageFcr82, "aver. & s.d. all 8/32"},
                                               {mst::ageFcr76, "aver. & s.d. all 6/7"}}};

// Mean and standard deviation of the positive ages of one column; the deviation needs three ages.
struct AgeStats {
    double mean = 0.0;
    double sd = 0.0;
};

// Only positive ages count. Ages 100, 102 and 104 give a mean of 102 and a deviation of sqrt((4 +
// 0 + 4) / 2) = 2.
AgeStats ageStats(const Store& s, int column, const std::vector<int>& rows) {
    std::vector<double> ages;
    for (int r : rows) {
        const double age = exports::cellNumber(s.mstMatrix(column, r));
        if (age > 0) ages.push_back(age);
    }
    AgeStats st;
    if (ages.empty()) return st;
    double sum = 0.0;
    for (double a : ages) sum += a;
    st.mean = sum / static_cast<double>(ages.size());
    // With one or two ages the deviation stays 0.
    if (ages.size() >= 3) {
        double squares = 0.0;
        for (double a : ages) squares += (a - st.mean) * (a - st.mean);
        st.sd = std::sqrt(squares / static_cast<double>(ages.size() - 1));
    }
    return st;
}

// A mean or deviation to two decimals; "n. c." where ages beyond the double range, or their sum or
// squares, leave no number.
std::string rounded(double x) {
    return std::isfinite(x) ? vb::generalNumber(vb::Round(x, 2)) : notComputable;
}

class SelectedTable {
public:
    explicit SelectedTable(const Store& s) : s(s), rows(s), columns(exports::listedColumns(s)) {}

    std::string build() {
        out = exports::legendLine(s, "Selected export");
        const std::string title = "Master file:";
        exports::appendCells(out, s, 0, columns, &title);
        out += lineEnd;
        out += s.mstName;
        for (int c : columns) {
            out += s.mstUnits(c);
            out += tab;
        }
        out += lineEnd;

        const double what = strictNumber(s.expWhat);
        // expWhat 0 writes the listed rows. 1 writes every standard block and the samples, with
        // empty lines between groups. 2 writes statistics of kinds 2 and up plus the samples. 3
        // writes the standard blocks alone. Any other value leaves only the statistics of kinds 2
        // and up.
        const bool blocks = what == 1, standards = what == 1 || what == 3;
        if (what == 0) {
            for (int r = 1; r <= rows.lastRow(); ++r)
                if (rows.listed(r)) line(r);
        }
        if (standards) {
            standardBlock([&](int r) { return rows.isPrimary(r); });
            if (blocks) out += lineEnd;
        }
        // Kind 1 is the primary standard, handled above through isPrimary.
        for (int k = 2; k <= s.nStdTypes; ++k) {
            const auto of = [&](int r) { return rows.isStandard(r, k); };
            if (standards)
                standardBlock(of);
            else
                statistics(of);
            if (blocks) out += lineEnd;
        }
        if (blocks) out += lineEnd;
        if (what == 1 || what == 2) {
            for (int i = 1; i <= rows.nFiles(); ++i)
                if (!rows.rejected(i) && rows.isSample(i))
                    for (int j : rows.group(i)) line(j);
        }
        return std::move(out);
    }

private:
    void line(int r) {
        exports::appendCells(out, s, r, columns);
        out += lineEnd;
    }

    // The non-rejected rows 1..nFiles of one standard kind; extra selections are not part of it.
    template <class Kind>
    std::vector<int> standardRows(Kind of) const {
        std::vector<int> picked;
        for (int r = 1; r <= rows.nFiles(); ++r)
            if (!rows.rejected(r) && of(r)) picked.push_back(r);
        return picked;
    }

    template <class Kind>
    void standardBlock(Kind of) {
        for (int r : standardRows(of)) line(r);
        statistics(of);
    }

    // An empty line, then the labels, means and standard deviations under the age columns.
    template <class Kind>
    void statistics(Kind of) {
        const std::vector<int> picked = standardRows(of);
        std::array<AgeStats, ageColumns.size()> st;
        for (std::size_t a = 0; a < ageColumns.size(); ++a)
            st[a] = ageStats(s, ageColumns[a].column, picked);
        out += lineEnd;
        statLine([&](std::size_t a) { return std::string(ageColumns[a].label); });
        statLine([&](std::size_t a) { return rounded(st[a].mean); });
        statLine([&](std::size_t a) { return rounded(st[a].sd); });
    }

    template <class Text>
    void statLine(Text text) {
        // Writes one cell per listed column, with text only under an age column. An age column
        // missing from the list gets no statistic, and a column listed twice gets it twice.
        for (int c : columns) {
            for (std::size_t a = 0; a < ageColumns.size(); ++a)
                if (ageColumns[a].column == c) out += text(a);
            out += tab;
        }
        out += lineEnd;
    }

    const Store& s;
    exports::SequenceRows rows;
    std::vector<int> columns;
    std::string out;
};

}  // namespace

std::string selectedExportText(const Store& s) {
    return SelectedTable(s).build();
}

}  // namespace zelkor::filelist
