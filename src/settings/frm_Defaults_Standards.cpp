// The "Standards" page of the defaults window: the table of reference materials in a grid, its
// cell editor, the insertion of a standard, the table file, and the checks of Apply.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/MasterSettings.h"
#include "files/StandardsFile.h"
#include "files/StandardsInUse.h"
#include "runtime/VbText.h"
#include "settings/ColumnSettingsGuard.h"
#include "settings/frm_Defaults.h"

namespace zelkor::settings {

using files::Save_Standards;
using files::standardsProperties;

namespace {

constexpr int maxStandards = 100;

const char* const fixedCaptions[20] = {
    "Name",     "Abbr. in file names", "Comment / Source", "Mineral",
    "U [ppm]",  "    U uncert.",       "Th [ppm]",         "    Th uncert.",
    "Pb [ppm]", "    Pb uncert.",      "206/238",          "    206/238 uncert.",
    "207/235",  "    207/235 uncert.", "208/232",          "    208/232 uncert.",
    "207/206",  "    207/206 uncert.", "Age [Ma]",         "    Age uncert."};

}  // namespace

void frm_Defaults::fillStandardsGrid(bool withFixedCaptions) {
    auto& g = FlexGrid_STD;
    g.Clear();
    g.Rows = 21;
    g.Cols = 101;
    g.FixedRows = 1;
    g.FixedCols = 1;
    g.Row = 0;
    for (int i = 1; i <= 100; ++i) {
        g.TextMatrix(0, i) = std::to_string(i);
        g.Col = i;
        g.CellForeColor = forms::QBColor(15);
    }
    g.ColWidth(0) = 1500;
    for (int j = 0; j <= s.nStd; ++j) {
        if (j > 0) g.ColWidth(j) = 900;
        for (int r = 1; r <= 20; ++r) {
            const bool caption = j == 0 && withFixedCaptions;
            g.TextMatrix(r, j) =
                caption ? std::string(fixedCaptions[r - 1]) : (s.*standardsProperties[r - 1])(j);
        }
    }
    // A material the table holds but cannot put in force shows where: its number and the cell
    // that keeps it out, as the load's message named them.
    // (Standards inserted in this window stand first, empty until typed: they are not marked.)
    const int keptRow = g.Row, keptCol = g.Col;
    const int added = m_tableBeforeInsert ? s.nStd - m_tableBeforeInsert->nStd : 0;
    for (int j = added + 1; j <= s.nStd; ++j) {
        const int row = files::faultRow(s, j);
        if (row == 0) continue;
        for (int r : {0, row}) {
            g.Row = r;
            g.Col = j;
            g.CellBackColor = refusedCell;
        }
        g.Col = j;
        g.Row = 0;
        g.CellForeColor = forms::vbBlack;
    }
    g.Row = keptRow;
    g.Col = keptCol;
}

void frm_Defaults::takeStandardsGrid() {
    for (int j = 1; j <= s.nStd; ++j)
        for (int r = 1; r <= 20; ++r)
            (s.*standardsProperties[r - 1])(j) = FlexGrid_STD.cellText(r, j);
    m_tableBeforeInsert.reset();
}

void frm_Defaults::Form_Unload(int&) {
    if (m_tableBeforeInsert) static_cast<StandardsArea&>(s) = tableBeforeInsertKeepingUsed();
    m_tableBeforeInsert.reset();
}

StandardsArea frm_Defaults::tableBeforeInsertKeepingUsed() const {
    StandardsArea table = *m_tableBeforeInsert;
    // Leaving the window puts the table back as it was before the insertion, but never without
    // a standard the open master file uses: the correction finds its nominal values by name.
    if (!mst::recordInProcess(s)) return table;
    for (const std::string& name :
         files::materialsDropped(s, s, files::materialNames(*m_tableBeforeInsert))) {
        if (table.nStd >= maxStandards) break;
        const int from = files::standardColumn(s, name);
        ++table.nStd;
        for (auto property : standardsProperties)
            (table.*property)(table.nStd) = (s.*property)(from);
    }
    return table;
}

bool frm_Defaults::standardsComplete(const forms::CommandButton& pressed) {
    auto refuse = [this](const std::string& text) {
        prog.platform.msgBox(text, "", platform::Icon::Exclamation);
        return false;
    };
    // A cell the table held as it stands is left to the reader's rule: a material the table file
    // holds without a name, or with a number read in part, is not in force (the load said so),
    // and it keeps nothing else from being applied. Cells typed, and the standards added here,
    // are the user's: they must be sound.
    auto held = [this](int row, int j) { return cellAsHeld(row, j); };
    // Every standard needs its name (row 1) and its abbreviation (row 2).
    const char* missing[] = {"a necessary name", "the necessary abbreviation"};
    for (int row = 1; row <= 2; ++row) {
        for (int j = 1; j <= s.nStd; ++j) {
            if (!FlexGrid_STD.cellText(row, j).empty()) continue;
            if (held(1, j) && !files::materialInForce(s, j)) continue;
            return refuse(std::string("A standard data set does not contain ") + missing[row - 1] +
                          ". Give a characteristic text for the standard listed in column " +
                          std::to_string(j) + ".");
        }
    }
    // And both must be its own: the file names are searched for the abbreviation, and the master
    // record finds a standard's nominal values by its name.
    for (int row = 1; row <= 2; ++row) {
        const std::string what = row == 1 ? "name" : "abbreviation";
        for (int j = 2; j <= s.nStd; ++j) {
            for (int i = 1; i < j; ++i) {
                if (FlexGrid_STD.cellText(row, i) != FlexGrid_STD.cellText(row, j)) continue;
                // The message names the column the user typed into, the other is the one whose
                // text it repeats.
                const auto& kept = s.*standardsProperties[row - 1];
                const bool firstTyped = FlexGrid_STD.cellText(row, i) != kept(i) &&
                                        FlexGrid_STD.cellText(row, j) == kept(j);
                const int typed = firstTyped ? i : j, other = firstTyped ? j : i;
                return refuse("The " + what + " of the standard listed in column " +
                              std::to_string(typed) +
                              " is already used for another standard in column " +
                              std::to_string(other) + ". Use a different " + what + ", please.");
            }
        }
    }
    // The table file holds 8-bit Windows Western text. A character it cannot hold would come back
    // as "?", and a standard under an altered name no longer matches its file names and masters.
    for (int j = 1; j <= s.nStd; ++j) {
        for (int row = 1; row <= 20; ++row) {
            const std::string& text = FlexGrid_STD.cellText(row, j);
            if (const std::string broken = files::cellBreakRefusal(text); !broken.empty())
                return refuse("The " + files::propertyWord(static_cast<std::size_t>(row - 1)) +
                              " of the standard listed in column " + std::to_string(j) + " " +
                              broken);
            if (vb::cp1252Misfit(text) == std::string_view::npos) continue;
            return refuse("The text '" + text + "' of the standard listed in column " +
                          std::to_string(j) + " cannot be stored in '" + files::standardsFileName +
                          "' unchanged.\r\rThe table of standards holds Windows Western "
                          "characters only (code page 1252). Change the text, please.");
        }
    }
    // A value is a number or nothing (empty, or a word for no value such as "n.a.", kept as
    // typed), by the rule the table's reader follows, so that the table saved is one the next
    // start reads. A cell the table already held as it stands ("600 (approx.)", which put its
    // material out of force, named at the load) is left to the reader's own rule.
    for (int j = 1; j <= s.nStd; ++j) {
        for (int row = 5; row <= 20; ++row) {
            if (held(row, j)) continue;
            const std::string& text = FlexGrid_STD.cellText(row, j);
            const std::string wrong = files::numberCellRefusal(text);
            if (wrong.empty()) continue;
            std::string what = files::propertyWord(static_cast<std::size_t>(row - 1));
            return refuse("The " + what + " of the standard listed in column " + std::to_string(j) +
                          " (" + FlexGrid_STD.cellText(1, j) + ") " + wrong);
        }
    }
    // An uncertainty as large as its ratio or age is the value typed into its row, or one in per
    // cent: the table holds absolute ones, and the reader would not put the value in force.
    for (int j = 1; j <= s.nStd; ++j) {
        for (int row = 11; row < 20; row += 2) {
            if (held(row, j) && held(row + 1, j)) continue;
            const std::string wrong = files::uncertaintyFigureRefusal(
                FlexGrid_STD.cellText(row, j), FlexGrid_STD.cellText(row + 1, j), row - 1);
            if (wrong.empty()) continue;
            return refuse("The " + files::propertyWord(static_cast<std::size_t>(row)) +
                          " of the standard listed in column " + std::to_string(j) + " (" +
                          FlexGrid_STD.cellText(1, j) + ") " + wrong + " Enter the " +
                          files::propertyWord(static_cast<std::size_t>(row - 1)) +
                          " in its row and its absolute uncertainty in the row below it.");
        }
    }
    std::vector<std::string> names;
    for (int j = 1; j <= s.nStd; ++j) names.push_back(FlexGrid_STD.cellText(1, j));
    return acceptStandardNames(prog, names, pressed.Caption());
}

bool frm_Defaults::replacesUnreadableTable() {
    // A table file refused at start-up holds the laboratory's table, one line short of being
    // read; the table shown then is what was in force without it, often nothing at all.
    const std::string refusal = files::standardsFileRefusal(s);
    if (refusal.empty()) return true;
    const std::string shown =
        s.nStd > 0 ? "the table shown here, with its " + std::to_string(s.nStd) +
                         (s.nStd == 1 ? " reference material" : " reference materials")
                   : "an empty table";
    return prog.platform.msgBox("'" + std::string(files::standardsFileName) +
                                    "' in the defaults directory cannot be read:\r\r" + refusal +
                                    "\r\rSaving replaces it by " + shown +
                                    ", and the table the file holds is lost. To keep it, mend the "
                                    "line named and start Zelkor again.\r\rReplace the file?",
                                "", platform::Icon::Exclamation,
                                platform::Buttons::YesNo) == platform::Answer::Yes;
}

bool frm_Defaults::cellAsHeld(int row, int j) const {
    const int added = m_tableBeforeInsert ? s.nStd - m_tableBeforeInsert->nStd : 0;
    return j > added && FlexGrid_STD.cellText(row, j) == (s.*standardsProperties[row - 1])(j);
}

bool frm_Defaults::standardsAccepted(const forms::CommandButton& pressed) {
    if (!standardsComplete(pressed)) return false;
    // A material without a 206Pb/238U value cannot be a primary standard. The user hears of it
    // where it matters: a material the open master's standards use, or one whose name or value
    // was typed here. A material the table has always held so (one known by its 207Pb/206Pb
    // age only) is not named again at every Apply.
    const std::vector<std::string> inUse =
        mst::recordInProcess(s) ? files::materialsInUse(s) : std::vector<std::string>();
    for (int j = 1; j <= s.nStd; ++j) {
        double ratio = 0;
        if (vb::parseNumber(FlexGrid_STD.cellText(11, j), ratio)) continue;
        const bool used =
            std::find(inUse.begin(), inUse.end(), FlexGrid_STD.cellText(1, j)) != inUse.end();
        if (!used && cellAsHeld(11, j) && cellAsHeld(1, j)) continue;
        prog.platform.msgBox("The standard listed in column " + std::to_string(j) +
                                 " does not contain a numerical value for the 206Pb/238U ratio. "
                                 "It will cause problems; consider filling the necessary records "
                                 "with numerical values.",
                             "", platform::Icon::Exclamation);
    }
    return true;
}

void frm_Defaults::FlexGrid_STD_Click() {
    m_cellCol = FlexGrid_STD.Col;
    m_cellRow = FlexGrid_STD.Row;
    txtCell.Text = FlexGrid_STD.cellText(m_cellRow, m_cellCol);
    txtCell.SetFocus();
    txtCell.BackColor = lightYellow;
}

void frm_Defaults::txtCell_KeyUp(int& KeyCode, int Shift) {
    // Typing before any cell was chosen has no cell to go to; and the key that committed a cell
    // is released over the grid, which has the focus by then.
    if (m_cellCol < 0 || !txtCell.hasFocus()) return;
    FlexGrid_STD.TextMatrix(m_cellRow, m_cellCol) = txtCell.Text;
}

void frm_Defaults::txtCell_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13 || m_cellCol < 0) return;
    const int row = FlexGrid_STD.Row;
    const std::string text = txtCell.Text;
    if (row == 1 || row == 2) {
        for (int j = 1; j <= s.nStd; ++j) {
            if (j == m_cellCol || FlexGrid_STD.cellText(row, j) != text) continue;
            const std::string what = row == 1 ? "name" : "abbreviation";
            prog.platform.msgBox("The indicated " + what +
                                     " is already used for another standard in column " +
                                     std::to_string(j) + ". Use a different " + what + ", please.",
                                 "", platform::Icon::Exclamation);
            return;
        }
    }
    FlexGrid_STD.TextMatrix(row, m_cellCol) = text;
    FlexGrid_STD.Row = row;
    FlexGrid_STD.Col = m_cellCol;
    FlexGrid_STD.CellBackColor = forms::windowBackground;
    txtCell.Text = "";
    txtCell.BackColor = forms::windowBackground;
    FlexGrid_STD.SetFocus();
}

void frm_Defaults::cmdAddNewStd_Click() {
    // The table and the grid end at the hundredth standard.
    if (s.nStd >= maxStandards) {
        prog.platform.msgBox("The table of standards is full: it holds " +
                                 std::to_string(maxStandards) +
                                 " standards. Remove a standard from 'Zelkor-standards.txt' "
                                 "before adding a new one.",
                             "", platform::Icon::Exclamation);
        return;
    }
    if (!m_tableBeforeInsert) m_tableBeforeInsert = static_cast<const StandardsArea&>(s);
    s.nStd += 1;
    for (auto property : standardsProperties) {
        auto& values = s.*property;
        for (int i = s.nStd; i >= 2; --i) values(i) = values(i - 1);
        values(1) = "";
    }
    fillStandardsGrid(true);
    for (int r = 1; r <= 20; ++r) {
        FlexGrid_STD.Row = r;
        FlexGrid_STD.Col = 1;
        FlexGrid_STD.CellBackColor = lightYellow;
    }
}

void frm_Defaults::cmdSaveStd_Click() {
    if (!standardsComplete(cmdSaveStd) || !replacesUnreadableTable()) return;
    takeStandardsGrid();
    Save_Standards(s, s, prog.platform);
}

void frm_Defaults::cmdHowTo_Click() {
    const std::string message =
        "The table of the values of standard reference materials can be edited in two ways.\r"
        "\r"
        "You can use the simple editor below and add standards individually.\r"
        "\r"
        "The entire table can be edited and completed by any spread sheet calculator porgram "
        "outside Zelkor.\r"
        "  - Open the 'Zelkor-standards.xls' Excel file or the 'Zelkor-standards.txt' text file, "
        "paste your preferred values in the table, save it as a TXT file. Follow the format "
        "instructions.\r"
        "  - Put the TXT file in the directory 'Zelkor-Defaults'.\r"
        "  - Re-start Zelkor.\r";
    prog.platform.msgBox(message, "Editing standard values", platform::Icon::Exclamation);
}

void frm_Defaults::comboMineral_Click() {
    const int i = comboMineral.ListIndex;
    if (i >= 0) txtMineral.Text = s.setMineral(i).toText();
}

void frm_Defaults::txtMineral_KeyPress(int& KeyAscii) {
    const int i = comboMineral.ListIndex;
    if (KeyAscii == 13 && i >= 0) s.setMineral(i) = std::string(txtMineral.Text);
}

}  // namespace zelkor::settings
