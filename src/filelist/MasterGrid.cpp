// The file list's large grid: in a new list the column titles, units and file lines from which
// the new master file is written; while a sequence is processed or exported the whole master
// record with its colours. Every call clears and refills the grid.

#include <string>

#include "core/Limits.h"
#include "core/MasterColumns.h"
#include "filelist/MasterGridLook.h"
#include "filelist/frm_FileList.h"

namespace zelkor::filelist {

namespace {

// The grid's limits; a record beyond either limit is refused rather than shown.
constexpr int maxLastColumn = limits::lastFileColumn;
constexpr int maxRecordRows = limits::rows;

// Column titles of the solution edition from column 30 on ("" where none is written).
std::string solutionTitle(const Store& s, int c) {
    // Indexed by c - 91 and c - 106, so both eight-column blocks, rse and BLK, follow this order
    // of analytes.
    static const char* const elements[] = {"U238", "U233", "Th232", "Th230",
                                           "U235", "Sm",   "Ca43",  "Zr"};
    static const char* const cpsTitles[] = {"U238 cps", "U233 cps", "Th232 cps", "Th230 cps",
                                            "U235 cps", "Sm cps ",  "Ca43 cps",  "Zr cps"};
    // Titles a column of display isotope k. When dispIso(k) is 0, k up to 12 gives "n. d." and
    // higher k gives an empty title. For example, c = 84 gives k = 9 and the title is
    // dispIsoName(9) followed by " cps".
    auto user = [&](int k, const std::string& before, const std::string& after) -> std::string {
        if (s.dispIso(k) == 0) return k <= 12 ? "n. d." : "";
        return before + s.dispIsoName(k) + after;
    };
    // Joins two ratio names with a slash; j = 1 joins ratioName(0) and ratioName(1).
    auto pair = [&](int j) {
        return s.ratioName(2 * j - 2).toText() + "/" + s.ratioName(2 * j - 1).toText();
    };
    switch (c) {
        case 30:
            return "U233/U238 median";
        case 34:
            return "Th230/Th232 median";
        case 38:
            return "U233/U238 AMoRr";
        case 42:
            return "Th230/Th232 AMoRr";
        case 46:
            return "U233/U238 RoMa";
        case 50:
            return "Th230/Th232 RoMa";
        case 31:
        case 39:
        case 47:
            return "rse 33/38 %";
        case 35:
        case 43:
        case 51:
            return "rse 30/32 %";
        case 66:
            return "M1/M2 U233/238";
        case 67:
            return "M1/M2 Th230/232";
        case 69:
            return "LoD U238";
        case 70:
            return "LoD U233";
        case 71:
            return "LoD Th232";
        case 72:
            return "LoD Th230";
        case 73:
            return "LoD Sm";
        default:
            break;
    }
    // Columns 55 to 64 alternate between a ratio and its error. c = 55 gives pair(1) and c = 56
    // gives "er " plus pair(1); c = 63 gives pair(5) and c = 64 gives "er " plus pair(5).
    if (c >= 55 && c <= 64)
        return (c - 55) % 2 == 0 ? pair((c - 53) / 2) : "er " + pair((c - 54) / 2);
    if (c >= 76 && c <= 83) return cpsTitles[c - 76];
    // Columns 84 to 90, 99 to 105 and 114 to 120 map to isotopes k = 9 to 15, so k = 9 to 12 read
    // "n. d." when not displayed.
    if (c >= 84 && c <= 90) return user(c - 75, "", " cps");
    if (c >= 91 && c <= 98) return std::string("rse ") + elements[c - 91];
    if (c >= 99 && c <= 105) return user(c - 90, "rse ", "");
    if (c >= 106 && c <= 113) return std::string("BLK ") + elements[c - 106];
    if (c >= 114 && c <= 120) return user(c - 105, "BLK ", "");
    return "";
}

bool unitWritten(const Store& s, int c) {
    // Decides which columns have their stored unit refreshed from columnUnit. The other columns
    // keep whatever mstUnits already holds.
    if (c > s.nFixCols) return true;  // the per-analyte blocks
    if (s.edition == 1) return true;  // every fixed column that has a unit
    if ((c >= 5 && c <= 12) || (c >= 16 && c <= 20)) return true;
    return s.edition != 4 && c >= 27 && c <= 29;
}

std::string newListTitle(const Store& s, int c) {
    // Analyte blocks, columns up to 26, and every column in edition 1 take the standard title.
    // Edition 4 takes the solution titles. Other editions title only columns 27 to 29 and leave
    // the rest empty.
    if (c > s.nFixCols || c <= 26 || s.edition == 1) return mst::columnTitle(s, c);
    if (s.edition == 4) return solutionTitle(s, c);
    return c <= 29 ? mst::columnTitle(s, c) : "";
}

}  // namespace

void frm_FileList::writeNewListHeads(int first, int last) {
    for (int c = first; c <= last; ++c) {
        const std::string title = newListTitle(s, c);
        // An empty title leaves the cell's existing text in place.
        if (!title.empty()) FlexGrid2.setCellText(0, c, title);
        if (unitWritten(s, c))
            if (auto unit = mst::columnUnit(s, c)) s.mstUnits(c) = *unit;
        FlexGrid2.setCellText(1, c, s.mstUnits(c));
    }
}

void frm_FileList::Update_Flex2() {
    Store& st = s;
    st.mstMatrix(0, 0) = Value("");
    lblRizsa(3).Visible = true;
    std::string legend = "er = " + st.setErr_times.toText() + " rse (relative std. error in %)";
    if (st.setAgeErr.equals(1))
        legend += ", but " + st.setErr_times.toText() + " std. error of ages in Ma";
    lblErr.Caption = legend;
    for (int i : {4, 5, 6, 17}) lblRizsa(i).Visible = true;

    FlexGrid2.Visible = true;
    FlexGrid2.Width = 18500;
    FlexGrid2.Height = 7575;
    // The form is sized to the grid plus margins, and the buttons are then placed from the new
    // Width.
    Move(Left, Top, FlexGrid2.Width + 360, FlexGrid2.Height + 1450);
    const float W = Width;
    cmdSave.Visible = true;
    cmdClose.Move(W - 1120, 60, 855, 375);
    cmdDefaults.Visible = true;
    cmdDefaults.Move(W - 1120, 480);
    cmdSave.Move(W - 3000, 60);
    cmdPrimary.Move(W - 3920, 510);
    cmdBack.Move(W - 3920, 60);
    setVisible({&cmdDetails, &cmdExpQuick, &cmdExpSel, &cmdExpSel2, &cmdExpFull, &cmdWasz,
                &cmdRejMatrix, &frmExplanations},
               false);
    setVisible(stepOneControls(), false);

    // Keeps repainting off until the function returns, the early returns included.
    RedrawPause pause(FlexGrid2);
    FlexGrid2.Clear();
    FlexGrid2.TopRow = 0;
    const int n = masterRowCount(st);
    // Runs before the column extent e and the bounds check read the store.
    if (st.fileListMode == 0) Open_Test_for_Sequence();
    // A master record is shown as wide as its analyte titles; a new list as its first file.
    const int e = st.fileListMode == 0 ? mst::recordEnd(st) : mst::recordLastCol(st);
    // Column counts start at 0, so the message reports e + 1 and maxLastColumn + 1 columns. A
    // refused record leaves a 10-row grid.
    if (n > maxRecordRows || e > maxLastColumn || n < 0) {
        prog.platform.msgBox(
            "The table can not be built: a master file holds at most " +
                std::to_string(maxRecordRows) + " rows and " + std::to_string(maxLastColumn + 1) +
                " columns (73 analytes), this one would need " + std::to_string(n) + " rows and " +
                std::to_string(e + 1) + " columns.",
            st.programTitle, platform::Icon::Exclamation);
        FlexGrid2.Rows = 10;
        return;
    }
    // Ten spare rows beyond the record, and columns 0 to e + 3.
    FlexGrid2.Rows = n + 10;
    FlexGrid2.Cols = e + 4;
    FlexGrid2.TopRow = 2;
    setMasterColumnWidths(FlexGrid2, st, GridLook::fileList);

    if (st.fileListMode == 0) {
        cmdDefaults.Visible = false;
        // The grid shows the types the lists hold.
        lblRizsa(3).Caption = stepTwoHeading;
        writeNewListHeads(0, e);
        // Reset here; cmdSave_Click counts the primary-standard files again from the grid.
        st.nStdFiles = 0;
        for (int i = 1; i <= st.nFiles; ++i) {
            // File i goes in grid row i + 1 because rows 0 and 1 hold titles and units. Column 2
            // holds the type that cmdSave_Click reads back.
            const int row = i + 1;
            FlexGrid2.setCellText(row, 1, std::to_string(i));
            FlexGrid2.setCellText(row, 0, st.fileList(i));
            FlexGrid2.Row = row;
            FlexGrid2.Col = 0;
            FlexGrid2.CellAlignment = forms::flexAlignLeftTop;
            FlexGrid2.setCellText(row, 2, st.fileStdType(i));
            FlexGrid2.setCellText(row, 3, st.fileStdName(i));
        }
        return;
    }
    // Any other mode keeps only the heads-free, sized grid.
    if (st.fileListMode != 1 && st.fileListMode != 2) return;

    setVisible({&cmdSave, &cmdBack}, false);
    for (int i : {4, 5, 6, 17}) lblRizsa(i).Visible = false;
    Caption = "Master file: " + st.mstName;
    listScratch.clear();
    if (st.fileListMode == 1) {
        cmdDefaults.Visible = false;
        FlexGrid2.ToolTipText = "Open file by double click on file name";
        lblRizsa(3).Caption = " Open selected file by double click on file name ";
    } else {
        FlexGrid2.ToolTipText = "";
        lblRizsa(3).Caption = " Content of the master file ";
        setVisible({&cmdDetails, &cmdExpQuick, &cmdExpSel, &cmdExpSel2, &cmdExpFull, &cmdWasz,
                    &cmdRejMatrix, &frmExplanations},
                   true);
    }
    if (st.edition == 1) cmdExpFull.Visible = false;
    // Shows columns 0 to e of record rows 1 to n with the file list's colours.
    fillMasterRecord(FlexGrid2, st, e, n, GridLook::fileList);
}

}  // namespace zelkor::filelist
