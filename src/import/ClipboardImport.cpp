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
#include "platform/Platform.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::import {

using files::splitTabs;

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

// Spreadsheets end the lines of a copied table with CR LF, some desktops with a lone LF; the
// import works on lines ended by CR alone.
std::string withCrLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            if (i > 0 && text[i - 1] == '\r') continue;
            out += '\r';
        } else {
            out += c;
        }
    }
    return out;
}

// The shape of the table, its heads and its cells; every count is checked before it is used.
void readTable(const std::string& t, AnalysisTable& table) {
    const std::size_t firstCr = t.find('\r');
    const std::size_t firstTab = t.find('\t');
    // The head line needs two cells at least, and the table may not start with an empty line.
    if (firstCr != std::string::npos && (firstTab == std::string::npos || firstCr < firstTab))
        throw NotATable{
            "The first line must hold the heads of two columns at least, separated "
            "by tabs."};

    const std::string headLine = t.substr(0, firstCr);
    std::vector<std::string_view> cells;
    splitTabs(headLine, cells);
    const std::size_t nAnalytes = cells.size();
    const std::size_t lineEnds = static_cast<std::size_t>(std::count(t.begin(), t.end(), '\r'));
    if (nAnalytes < 2)
        throw NotATable{
            "The first line must hold the heads of two columns at least, separated "
            "by tabs."};
    if (nAnalytes > maxAnalysisColumns)
        throw NotATable{"The table has more than " + std::to_string(maxAnalysisColumns) +
                        " columns."};
    if (lineEnds < 4)
        throw NotATable{
            "The table needs a line of heads and three lines of numbers at least, "
            "each ended by a line end."};
    if (lineEnds - 1 > maxAnalysisSlices)
        throw NotATable{"The table has more than " + std::to_string(maxAnalysisSlices) +
                        " lines of numbers."};

    // Heads: none empty, none a number.
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const std::string_view head = cells[k];
        double unused = 0.0;
        if (head.empty()) throw NotATable{"Column " + std::to_string(k + 1) + " has no head."};
        if (vb::wholeNumber(head, unused))
            throw NotATable{"The head of column " + std::to_string(k + 1) + " (" + quoted(head) +
                            ") is a number: copy the table with its line of heads."};
        table.names.emplace_back(head);
    }

    // Data lines: exactly one number per head, each read whole. A last line without its line end
    // is not part of the data, but its cells up to its last tab must still be numbers.
    std::size_t start = headLine.size() + 1;
    for (std::size_t line = 2; start < t.size(); ++line) {
        const std::size_t cr = t.find('\r', start);
        const bool ended = cr != std::string::npos;
        const std::string_view text(t.data() + start, (ended ? cr : t.size()) - start);
        splitTabs(text, cells);
        if (!ended) cells.pop_back();
        if (ended && cells.size() != nAnalytes)
            throw NotATable{"Line " + std::to_string(line) + " has " +
                            std::to_string(cells.size()) + " cells where the line of heads has " +
                            std::to_string(nAnalytes) + "."};
        std::vector<double> slice;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            double v = 0.0;
            if (!vb::wholeNumber(cells[k], v))
                throw NotATable{"Line " + std::to_string(line) + ", column " +
                                std::to_string(k + 1) + " (" + table.names[k] +
                                "): " + quoted(cells[k]) +
                                " is not a number as a whole (the decimal point is \".\")."};
            slice.push_back(v);
        }
        if (!ended) break;
        table.slices.push_back(std::move(slice));
        start = cr + 1;
    }
}

}  // namespace

bool parseClipboardTable(const std::string& text, AnalysisTable& table, std::string& why) {
    table = AnalysisTable();
    try {
        readTable(withCrLineEnds(text), table);
        return true;
    } catch (const NotATable& refusal) {
        why = refusal.why;
    } catch (const RunTimeError& e) {
        why = e.what();
    }
    table = AnalysisTable();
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
