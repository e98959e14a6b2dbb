/*
 * Decides and applies how a master record looks in a grid. columnLook derives a column's colours
 * from ordered rules. fillMasterRecord caches one look per column, in edition 1 only, then writes
 * the title, unit and data rows, adding grey and strike-through for rejected rows.
 * setMasterColumnWidths sets fixed widths and skips any column past the grid's count.
 * masterRowCount gives the number of record rows callers size and fill the grid with.
 */
#include "filelist/MasterGridLook.h"

#include <initializer_list>
#include <vector>

#include "core/MasterColumns.h"
#include "core/Store.h"

namespace zelkor::filelist {

namespace {

using forms::Color;
using forms::QBColor;
using forms::RGB;

const Color rejectedGrey = RGB(128, 128, 128);

bool among(int col, std::initializer_list<int> cols) {
    for (int c : cols)
        if (c == col) return true;
    return false;
}

bool within(int col, int from, int to) {
    return col >= from && col <= to;
}

}  // namespace

ColumnLook columnLook(int c, GridLook look) {
    const bool matrix = look == GridLook::rejectionMatrix;
    ColumnLook l;
    // The rules in their order; a later rule overrides an earlier one.
    if (within(c, 5, 12)) l.back = RGB(255, 255, 192);
    if (among(c, {13, 14})) l.back = RGB(255, 255, 128);
    if (among(c, {7, 8, 32, 33, 40, 41, 48, 49, 66})) l.fore = QBColor(12);
    if (among(c, {9, 10, 34, 35, 42, 43, 50, 51, 67})) l.fore = RGB(0, 128, 0);
    if (among(c, {11, 12, 36, 37, 44, 45, 52, 53}) || (matrix && c == 68))
        l.fore = matrix ? RGB(192, 0, 192) : QBColor(9);
    if (within(c, 15, 29)) l.back = RGB(224, 224, 224);
    if (within(c, 30, 37)) l.back = RGB(255, 224, 192);
    if (within(c, 38, 45)) l.back = RGB(64, 64, 64);
    if (among(c, {38, 39})) l.fore = RGB(255, 255, 255);
    if (among(c, {42, 43})) l.fore = RGB(0, 255, 0);
    if (among(c, {44, 45})) l.fore = matrix ? QBColor(9) : RGB(128, 128, 255);
    if (within(c, 46, 53)) l.bold = true;
    if (c == 54) l.back = RGB(192, 255, 192);
    if (within(c, 55, 66)) l.fore = RGB(0, 0, 192);
    if (within(c, 67, 80)) l.back = RGB(192, 255, 192);
    return l;
}

int masterRowCount(const Store& s) {
    // A negative nMultiProc counts as 0.
    return s.nFiles + (s.nMultiProc > 0 ? s.nMultiProc : 0);
}

void setMasterColumnWidths(forms::Grid& g, const Store& s, GridLook look) {
    const bool matrix = look == GridLook::rejectionMatrix;
    const int last = g.cols() - 1;
    auto width = [&](int c, float twips) {
        // Widths for columns beyond the grid's last one are skipped.
        if (c <= last) g.setColWidth(c, twips);
    };
    width(0, 2600);
    width(1, 400);
    width(2, 500);  // wide enough for "St_2" ... "St_9"
    width(3, 900);
    width(4, 600);
    for (int c = 5; c <= s.nFixCols; ++c) width(c, 900);
    // Runs after the 900-twip loop so these columns end up narrower.
    for (int c : {6, 8, 10, 12}) width(c, 550);
    width(15, 600);
    for (int c : {16, 17}) width(c, 400);
    for (int c : {18, 19, 20}) width(c, 500);
    for (int c : {27, 28, 29}) width(c, 800);
    // A width of 0 hides column 74 in the rejection matrix and column 81 in both looks.
    width(74, matrix ? 0 : 400);
    width(81, 0);
}

void fillMasterRecord(forms::Grid& g, const Store& s, int lastCol, int n, GridLook look) {
    const bool coloured = s.edition == 1;
    // Outside edition 1 every look stays at its defaults, so only rejection changes a data cell.
    std::vector<ColumnLook> looks(static_cast<std::size_t>(lastCol) + 1);
    if (coloured)
        for (int c = 0; c <= lastCol; ++c) looks[static_cast<std::size_t>(c)] = columnLook(c, look);

    for (int c = 0; c <= lastCol; ++c) {
        g.setCellText(0, c, s.mstMatrix(c, 0).toText());
        g.setCellText(1, c, s.mstUnits(c));
        // Column 0 keeps its default heading background.
        if (c == 0) continue;
        g.Col = c;
        for (int r : {0, 1}) {
            g.Row = r;
            g.CellBackColor = QBColor(15);
        }
    }
    for (int r = 1; r <= n; ++r) {
        const int row = r + 1;
        // A row counts as rejected only when its remark cell equals "rejected".
        const bool rejected = s.mstMatrix(mst::remark, r).equals(std::string("rejected"));
        for (int c = 0; c <= lastCol; ++c) {
            g.setCellText(row, c, s.mstMatrix(c, r).toText());
            const ColumnLook& l = looks[static_cast<std::size_t>(c)];
            // A column's own fore colour wins over the rejected grey; such a cell keeps its colour
            // and is only struck through.
            const Color fore = l.fore != forms::Grid::noColor ? l.fore
                               : rejected                     ? rejectedGrey
                                                              : forms::Grid::noColor;
            const bool strike = rejected && c != mst::remark;
            // Cells with nothing to apply skip the costly Row and Col moves.
            if (fore == forms::Grid::noColor && l.back == forms::Grid::noColor && !l.bold &&
                !strike)
                continue;
            g.Row = row;
            g.Col = c;
            if (fore != forms::Grid::noColor) g.CellForeColor = fore;
            if (l.back != forms::Grid::noColor) g.CellBackColor = l.back;
            if (l.bold) g.CellFontBold = true;
            if (strike) g.CellFontStrikeThrough = true;
        }
    }
}

}  // namespace zelkor::filelist
