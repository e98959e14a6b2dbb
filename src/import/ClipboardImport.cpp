#include "import/ClipboardImport.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/AnalysisOwner.h"
#include "core/Program.h"
#include "core/Store.h"
#include "files/TabText.h"
#include "import/AnalysisCompletion.h"
#include "import/IsotopeRecognition.h"
#include "import/TableText.h"
#include "platform/Platform.h"
#include "runtime/HeadNames.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::import {

namespace {

// A shape the import refuses, with the reason; ends the import through its failure message.
struct NotATable {
    std::string why;
};

// A cell as the user sees it in a message, cut short when it is long.
std::string quoted(std::string_view cell) {
    const std::size_t shown = 40;
    std::string text(cell.substr(0, shown));
    if (cell.size() > shown) text += "...";
    return "\"" + text + "\"";
}

std::string lineText(std::size_t index) {
    return "Line " + std::to_string(index + 1);
}

std::string cellsText(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " cell" : " cells");
}

// The shape of the table, its heads and its cells; every count is checked before it is used.
// Lines and heads are taken as a raw data file's are (TableText): a last line without its line
// end is a line like the others, a head is the name it holds without blanks around it.
void readTable(const TableLines& text, AnalysisTable& table) {
    const std::vector<std::string_view>& lines = text.lines;
    // The head line needs two cells at least, and the table may not start with an empty line.
    if (lines.empty() || lines[0].find('\t') == std::string_view::npos)
        throw NotATable{
            "The first line must hold the heads of two columns at least, separated "
            "by tabs."};
    readHeads(lines[0], '\t', table.names);
    const std::size_t nAnalytes = table.names.size();
    if (nAnalytes > maxAnalysisColumns)
        throw NotATable{"The table has more than " + std::to_string(maxAnalysisColumns) +
                        " columns."};

    // Heads: none empty, none a number.
    for (std::size_t k = 0; k < nAnalytes; ++k) {
        const std::string& head = table.names[k];
        double unused = 0.0;
        if (head.empty()) throw NotATable{"Column " + std::to_string(k + 1) + " has no head."};
        if (vb::wholeNumber(head, unused))
            throw NotATable{"The head of column " + std::to_string(k + 1) + " (" + quoted(head) +
                            ") is a number: copy the table with its line of heads."};
    }

    // Data lines: exactly one number per head, each read whole. A last line without its line end
    // that holds blanks only is no line; one that holds fewer cells was cut short when copied.
    std::size_t count = lines.size();
    if (!text.lastEnded && count > 1 && vb::headName(lines[count - 1]).empty()) --count;
    std::vector<std::string_view> cells;
    for (std::size_t line = 1; line < count; ++line) {
        if (table.slices.size() >= maxAnalysisSlices)
            throw NotATable{"The table has more than " + std::to_string(maxAnalysisSlices) +
                            " lines of numbers."};
        files::splitTabs(lines[line], cells);
        if (cells.size() < nAnalytes && line + 1 == lines.size() && !text.lastEnded)
            throw NotATable{lineText(line) + ", the last, has no line end and holds " +
                            cellsText(cells.size()) + " of the " + std::to_string(nAnalytes) +
                            ": it was cut short. Copy the whole table again."};
        if (cells.size() != nAnalytes)
            throw NotATable{lineText(line) + " has " + cellsText(cells.size()) +
                            " where the line of heads has " + std::to_string(nAnalytes) + "."};
        std::vector<double>& slice = table.slices.emplace_back();
        slice.reserve(nAnalytes);
        for (std::size_t k = 0; k < nAnalytes; ++k) {
            double v = 0.0;
            if (!vb::wholeNumber(cells[k], v))
                throw NotATable{
                    lineText(line) + ", column " + std::to_string(k + 1) + " (" + table.names[k] +
                    "): " + quoted(cells[k]) +
                    (decimalCommaNumber(cells[k])
                         ? " is written with a decimal comma, which is not read (the decimal "
                           "point is \".\"). Copy the table from a spreadsheet set to \".\" as "
                           "the decimal point."
                         : " is not a number as a whole (the decimal point is \".\").")};
            slice.push_back(v);
        }
    }
    if (table.slices.size() < 3)
        throw NotATable{"The table needs a line of heads and three lines of numbers at least."};
}

}  // namespace

bool parseClipboardTable(const std::string& text, AnalysisTable& table, std::string& why) {
    table = AnalysisTable();
    const TableLines lines = tableLines(text);
    try {
        readTable(lines, table);
        return true;
    } catch (const NotATable& refusal) {
        why = refusal.why;
    } catch (const RunTimeError& e) {
        why = e.what();
    }
    table = AnalysisTable();
    why = refusalWithCauses(text, '\t', lines.lines.empty() ? std::string_view() : lines.lines[0],
                            "table", why);
    return false;
}

namespace {

// Takes a pasted table as a file's data are taken: the isotope roles, an isotope named twice or
// missing refused, voltages converted and a single missing uranium isotope computed. True, or
// false with the reason and the analysis as it was.
bool takePastedTable(Program& prog, AnalysisTable table, std::string& why) {
    Store& s = prog.s;
    why = tableRefusal(s, s, table);
    if (!why.empty()) return false;
    // What taking the table changes, given back when it turns out to be no analysis.
    const AnalysisArea keptAnalysis = s;
    const SelectionArea keptSelection = s;
    const SettingsArea keptSettings = s;
    auto giveBack = [&] {
        static_cast<AnalysisArea&>(s) = keptAnalysis;
        static_cast<SelectionArea&>(s) = keptSelection;
        static_cast<SettingsArea&>(s) = keptSettings;
        return false;
    };
    try {
        takeAnalysis(s, std::move(table));
        why = missingIsotopes(s);
        if (!why.empty()) {
            why = "The table has no column of " + why +
                  ", which the calculations need. Zelkor could not recognise them among its "
                  "heads.";
            return giveBack();
        }
        completeAnalysis(s, s);
    } catch (const RunTimeError& e) {
        why = std::string("The values could not be converted (") + e.what() +
              "): check the dwell times, the voltage factor, the 238U/235U ratio and the merging "
              "of slices in the settings.";
        return giveBack();
    }
    return true;
}

}  // namespace

bool Paste_Clipboard(Program& prog) {
    Store& s = prog.s;
    const std::string text = prog.platform.clipboardText();
    if (text.empty()) {
        prog.platform.msgBox("There are no numbers on the clipboard.", "",
                             platform::Icon::Exclamation);
        return false;
    }
    AnalysisTable table;
    std::string why;
    if (parseClipboardTable(text, table, why) && takePastedTable(prog, std::move(table), why)) {
        s.dataFileName = " pasted from clipboard ";
        analysisRead(s, s.dataFilePath, s.dataFileName);
        s.dataReadFlag = 1;
        s.nSigAccepted = s.nSigSlices.isBlank() ? 0 : static_cast<int>(s.nSigSlices.toLong());
        return true;
    }
    prog.platform.msgBox(
        "Error occurred while trying paste data from the clipboard. Please check "
        "the format of the copied table.\r\r" +
            why,
        s.programTitle, platform::Icon::Exclamation);
    return false;
}

}  // namespace zelkor::import
