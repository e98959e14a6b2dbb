#include "filelist/IsoplotExport.h"

#include <cmath>
#include <initializer_list>

#include "core/MasterColumns.h"
#include "core/Store.h"
#include "filelist/ExportText.h"
#include "runtime/NumberRules.h"
#include "runtime/VbText.h"

namespace zelkor::filelist {

namespace {

using exports::cellNumber;
using exports::lineEnd;
using exports::tab;

// A cell as a number for the Rho division: a number, an empty cell as 0, or a text that is a number
// in full; nothing otherwise.
bool divisionOperand(const Value& cell, double& out) {
    if (cell.isNumber()) {
        out = cell.number();
        return true;
    }
    if (cell.isBlank()) {
        out = 0.0;
        return true;
    }
    return cell.isText() && vb::parseNumber(cell.text(), out);
}

// The error correlation of a row: the relative error of 206/238 over that of 207/235, rounded to
// two decimals. A row whose divisor is 0 or no number gets "n. c." rather than stopping the export.
std::string rho(const Store& s, int r) {
    double num = 0.0, den = 0.0;
    if (!divisionOperand(s.mstMatrix(mst::fcr68Err, r), num) ||
        !divisionOperand(s.mstMatrix(mst::fcr75Err, r), den) || den == 0.0)
        return notComputable;
    const double quotient = num / den;  // beyond the double range for extreme errors
    return std::isfinite(quotient) ? vb::generalNumber(vb::Round(quotient, 2)) : notComputable;
}

class IsoplotTable {
public:
    explicit IsoplotTable(const Store& s)
        : s(s), rows(s), tera(strictNumber(s.expLud) == 1), withRho(strictNumber(s.expRho) == 1) {}

    std::string build() {
        if (tera)
            fields({"File", "U238/Pb206 Corr.", "rse [%]", "Pb207/Pb206 Corr.", "rse [%]"});
        else
            fields({"File", "Pb207/U235 Corr.", "rse [%]", "Pb206/U238 Corr.", "rse [%]"});
        if (!tera && withRho) out += std::string(1, tab) + "Rho";
        out += lineEnd;

        const double what = strictNumber(s.expWhat);
        if (what == 0) {
            for (int r = 1; r <= rows.lastRow(); ++r)
                if (rows.listed(r)) dataLine(r);
        } else if (what == 1 || what == 2 || what == 3) {
            const bool blanks = what == 1;
            if (what != 2) {
                for (int r = 1; r <= rows.nFiles(); ++r)
                    if (!rows.rejected(r) && rows.isPrimary(r)) dataLine(r);
                if (blanks) out += lineEnd;
            }
            if (what != 3) {
                for (int k = 1; k <= s.nStdTypes; ++k) {
                    for (int i = 1; i <= rows.lastRow(); ++i)
                        if (!rows.rejected(i) && rows.isStandard(i, k)) groupLines(i);
                    if (blanks) out += lineEnd;
                }
                if (blanks) out += lineEnd;
                for (int i = 1; i <= rows.lastRow(); ++i)
                    if (!rows.rejected(i) && rows.isSample(i)) groupLines(i);
            }
        }
        return std::move(out);
    }

private:
    void fields(std::initializer_list<const char*> names) {
        bool first = true;
        for (const char* n : names) {
            if (!first) out += tab;
            out += n;
            first = false;
        }
    }

    void field(const Value& cell) {
        out += tab;
        exports::appendCell(out, cell);
    }

    // One line per row; a row without the positive ratios of its layout gives an empty line.
    void dataLine(int r) {
        const auto cell = [&](int c) -> const Value& { return s.mstMatrix(c, r); };
        if (tera) {
            if (cellNumber(cell(mst::fcr68)) > 0 && cellNumber(cell(mst::fcr76)) > 0 &&
                cellNumber(cell(mst::fcr68Err)) > 0) {
                exports::appendCell(out, cell(mst::fileName));
                out += tab;
                // The inverse of a ratio beyond the double range would read 0; that of a tiny
                // one is infinite. Neither is written as a number.
                const double ratio = cellNumber(cell(mst::fcr68));
                out += std::isfinite(ratio) ? exports::computedText(1.0 / ratio) : notComputable;
                field(cell(mst::fcr68Err));
                field(cell(mst::fcr76));
                field(cell(mst::fcr76Err));
            }
        } else if (cellNumber(cell(mst::fcr75)) > 0 && cellNumber(cell(mst::fcr68)) > 0) {
            exports::appendCell(out, cell(mst::fileName));
            field(cell(mst::fcr75));
            field(cell(mst::fcr75Err));
            field(cell(mst::fcr68));
            field(cell(mst::fcr68Err));
            if (withRho) out += std::string(1, tab) + rho(s, r);
        }
        out += lineEnd;
    }

    // A source row with the extra selections of its file; each yields its line whatever its remark.
    void groupLines(int i) {
        for (int j : rows.group(i)) dataLine(j);
    }

    const Store& s;
    exports::SequenceRows rows;
    bool tera, withRho;
    std::string out;
};

}  // namespace

std::string isoplotExportText(const Store& s) {
    return IsoplotTable(s).build();
}

}  // namespace zelkor::filelist
