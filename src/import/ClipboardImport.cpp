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
#include "import/IsotopeRecognition.h"
#include "platform/Platform.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::import {

using files::splitTabs;

namespace {

// A shape the import refuses; ends the import through its failure message.
struct NotATable {};

bool isNumber(const std::string& cell) {
    double unused = 0.0;
    return vb::parseNumber(cell, unused);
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
        throw NotATable{};

    const std::string headLine = t.substr(0, firstCr);
    std::vector<std::string_view> cells;
    splitTabs(headLine, cells);
    const std::size_t nAnalytes = cells.size();
    const std::size_t lineEnds = static_cast<std::size_t>(std::count(t.begin(), t.end(), '\r'));
    if (nAnalytes < 2 || nAnalytes > maxAnalysisColumns || lineEnds < 4 ||
        lineEnds - 1 > maxAnalysisSlices)
        throw NotATable{};

    // Heads: none empty, none a number.
    for (const std::string_view head : cells) {
        if (head.empty() || isNumber(std::string(head))) throw NotATable{};
        table.names.emplace_back(head);
    }

    // Data lines: exactly one number per head. A last line without its line end is not part of
    // the data, but its cells up to its last tab must still be numbers.
    std::size_t start = headLine.size() + 1;
    while (start < t.size()) {
        const std::size_t cr = t.find('\r', start);
        const bool ended = cr != std::string::npos;
        const std::string_view line(t.data() + start, (ended ? cr : t.size()) - start);
        splitTabs(line, cells);
        if (!ended) cells.pop_back();
        if (ended && cells.size() != nAnalytes) throw NotATable{};
        std::vector<double> slice;
        for (const std::string_view c : cells) {
            const std::string cell(c);
            if (!isNumber(cell)) throw NotATable{};
            slice.push_back(vb::Val(cell));
        }
        if (!ended) break;
        table.slices.push_back(std::move(slice));
        start = cr + 1;
    }
}

}  // namespace

bool parseClipboardTable(const std::string& text, AnalysisTable& table) {
    table = AnalysisTable();
    try {
        readTable(withCrLineEnds(text), table);
        return true;
    } catch (const NotATable&) {
    } catch (const RunTimeError&) {
    }
    table = AnalysisTable();
    return false;
}

bool Paste_Clipboard(Program& prog) {
    Store& s = prog.s;
    const std::string text = prog.platform.clipboardText();
    if (text.empty()) {
        prog.platform.msgBox("There are no numbers on the clipboard.", "",
                             platform::Icon::Exclamation);
        return false;
    }
    try {
        AnalysisTable table;
        if (parseClipboardTable(text, table)) {
            takeAnalysis(s, std::move(table));
            s.dataFileName = " pasted from clipboard ";
            analysisRead(s, s.dataFilePath, s.dataFileName);
            s.dataReadFlag = 1;
            s.nSigAccepted = s.nSigSlices.isBlank() ? 0 : static_cast<int>(s.nSigSlices.toLong());
            return true;
        }
    } catch (const RunTimeError&) {
    }
    prog.platform.msgBox(
        "Error occurred while trying paste data from the clipboard. Please check "
        "the format of the copied table.",
        s.programTitle, platform::Icon::Exclamation);
    return false;
}

}  // namespace zelkor::import
