#pragma once

// A grid with the semantics of the FlexGrid the program's tables were built on: Rows x Cols
// cells, the first FixedRows rows and FixedCols columns fixed (headings), a current cell
// (Row, Col) that the Cell... properties and Text address, cell texts by TextMatrix(row, col),
// column widths in twips (0 hides a column). With FillStyle 1 the Cell... properties and Text
// apply to the whole range from (Row, Col) to (RowSel, ColSel).
//
//     Grid_Out.Rows = 6;  Grid_Out.Cols = 5;
//     Grid_Out.TextMatrix(0, 1) = "Ratio ± 1rse[%]";
//     Grid_Out.Row = 2;  Grid_Out.Col = 1;  Grid_Out.CellBackColor = QBColor(14);
//     Grid_Out.ColWidth(3) = 0;   // hidden
//     std::string t = Grid_Out.TextMatrix(2, 1);

#include <cstdint>
#include <string>
#include <vector>

#include "forms/Control.h"

namespace zelkor::forms {

// Cell alignments (flexAlign...): 0 left top ... 8 right bottom, 9 general (text left, numbers
// right).
enum GridAlignment {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9
};

class Grid : public Control {
public:
    Grid(Container& parent, std::string name);

    static constexpr float defaultColWidth = 960;   // twips
    static constexpr float defaultRowHeight = 240;  // twips
    static constexpr Color noColor = -1;            // a cell without its own colour

    // Size and the current cell.
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    void setRows(int n);
    void setCols(int n);
    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int n);
    void setFixedCols(int n);
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int r);
    void setCol(int c);
    int rowSel() const { return m_rowSel; }
    int colSel() const { return m_colSel; }
    void setRowSel(int r);
    void setColSel(int c);
    int topRow() const { return m_topRow; }
    void setTopRow(int r);

    Accessor<Grid, int, &Grid::rows, &Grid::setRows> Rows{this};
    Accessor<Grid, int, &Grid::cols, &Grid::setCols> Cols{this};
    Accessor<Grid, int, &Grid::fixedRows, &Grid::setFixedRows> FixedRows{this};
    Accessor<Grid, int, &Grid::fixedCols, &Grid::setFixedCols> FixedCols{this};
    Accessor<Grid, int, &Grid::row, &Grid::setRow> Row{this};
    Accessor<Grid, int, &Grid::col, &Grid::setCol> Col{this};
    Accessor<Grid, int, &Grid::rowSel, &Grid::setRowSel> RowSel{this};
    Accessor<Grid, int, &Grid::colSel, &Grid::setColSel> ColSel{this};
    Accessor<Grid, int, &Grid::topRow, &Grid::setTopRow> TopRow{this};

    // Cells by position. Reading with cellText() avoids a copy.
    const std::string& cellText(int r, int c) const;
    std::string cellTextCopy(int r, int c) const { return cellText(r, c); }
    void setCellText(int r, int c, const std::string& text);
    IndexedRef<Grid, std::string, &Grid::cellTextCopy, &Grid::setCellText, int, int> TextMatrix(
        int r, int c) {
        check(r, c);
        return {*this, r, c};
    }
    std::string TextMatrix(int r, int c) const { return cellText(r, c); }

    // The current cell (or range, with FillStyle 1).
    std::string text() const { return cellText(m_row, m_col); }
    void setText(std::string t);
    Color cellBackColor() const;
    void setCellBackColor(Color c);
    Color cellForeColor() const;
    void setCellForeColor(Color c);
    bool cellFontBold() const;
    void setCellFontBold(bool b);
    bool cellFontStrikeThrough() const;
    void setCellFontStrikeThrough(bool b);
    int cellAlignment() const;
    void setCellAlignment(int a);

    Accessor<Grid, std::string, &Grid::text, &Grid::setText> Text{this};
    Accessor<Grid, Color, &Grid::cellBackColor, &Grid::setCellBackColor> CellBackColor{this};
    Accessor<Grid, Color, &Grid::cellForeColor, &Grid::setCellForeColor> CellForeColor{this};
    Accessor<Grid, bool, &Grid::cellFontBold, &Grid::setCellFontBold> CellFontBold{this};
    Accessor<Grid, bool, &Grid::cellFontStrikeThrough, &Grid::setCellFontStrikeThrough>
        CellFontStrikeThrough{this};
    Accessor<Grid, int, &Grid::cellAlignment, &Grid::setCellAlignment> CellAlignment{this};

    // Columns and rows.
    float colWidth(int c) const;
    void setColWidth(int c, float twips);  // -1 restores the default width
    int colAlignment(int c) const;
    void setColAlignment(int c, int a);
    float rowHeight(int r) const;
    void setRowHeight(int r, float twips);
    IndexedRef<Grid, float, &Grid::colWidth, &Grid::setColWidth, int> ColWidth(int c) {
        checkCol(c);
        return {*this, c};
    }
    IndexedRef<Grid, int, &Grid::colAlignment, &Grid::setColAlignment, int> ColAlignment(int c) {
        checkCol(c);
        return {*this, c};
    }
    IndexedRef<Grid, float, &Grid::rowHeight, &Grid::setRowHeight, int> RowHeight(int r) {
        checkRow(r);
        return {*this, r};
    }

    Prop<int> FillStyle{this, 0};  // 0 the current cell only, 1 the selected range
    Prop<bool> Redraw{this, true};
    Prop<Color> BackColorFixed{this, buttonFace}, ForeColorFixed{this, windowText};
    Prop<Color> BackColorSel{this, RGB(0, 120, 215)}, ForeColorSel{this, vbWhite};
    Prop<Color> GridColor{this, RGB(192, 192, 192)};
    Prop<int> HighLight{this, 1};  // 0 never, 1 always, 2 with focus
    Prop<bool> WordWrap{this};

    // The cell under the mouse at the last mouse event.
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // Clears every cell's text and formatting; size and column widths stay.
    void Clear();
    // Adds a row whose cells are the tab-separated parts of `item`, at the end or before `index`.
    void AddItem(const std::string& item, int index = -1);
    void RemoveItem(int index);

    // What the user does to a cell: MouseDown, the current cell moves there, MouseUp, Click (and
    // DblClick). A fixed cell selects its row or column, whose first ordinary cell becomes the
    // current one. The host gives the cell and the position in twips.
    void clickCell(int r, int c, int button = vbLeftButton, int shift = 0, float x = 0,
                   float y = 0);
    void dblClickCell(int r, int c, int button = vbLeftButton, int shift = 0, float x = 0,
                      float y = 0);
    void pointAt(int r, int c) {
        m_mouseRow = r;
        m_mouseCol = c;
    }

    // For the host: cell formatting and a counter of every change.
    struct CellFormat {
        Color back = noColor, fore = noColor;
        std::int8_t align = -1;  // -1: the column's alignment
        bool bold = false, strike = false;
    };
    const CellFormat& cellFormat(int r, int c) const;
    unsigned long generation() const { return m_generation; }
    unsigned long layoutGeneration() const { return m_layoutGeneration; }
    // What the view hears when only cell contents or formats changed (not the layout).
    const void* cellsChange() const { return &m_text; }

    void propertyChanged(const void* prop) override;

private:
    void check(int r, int c) const;
    void checkRow(int r) const;
    void checkCol(int c) const;
    std::size_t at(int r, int c) const { return static_cast<std::size_t>(r) * m_cols + c; }
    CellFormat& formatFor(int r, int c);
    template <class F>
    void forRange(F f);
    void selectFrom(int r, int c);
    void cellsChanged();
    void layoutChanged();

    int m_rows = 2, m_cols = 2, m_fixedRows = 1, m_fixedCols = 1;
    int m_row = 1, m_col = 1, m_rowSel = 1, m_colSel = 1, m_topRow = 1;
    int m_mouseRow = 0, m_mouseCol = 0;
    std::vector<std::string> m_text;
    std::vector<CellFormat> m_format;  // empty until a cell gets a format
    std::vector<float> m_colWidth;
    std::vector<int> m_colAlign;
    std::vector<float> m_rowHeight;
    unsigned long m_generation = 0, m_layoutGeneration = 0;
};

}  // namespace zelkor::forms
