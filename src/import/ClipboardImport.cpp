#include "import/ClipboardImport.h"

#include <string>

#include "core/Program.h"
#include "core/Store.h"
#include "import/IsotopeRecognition.h"
#include "platform/Platform.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor {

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

// Steps 2 to 4 of the import: the shape of the table, its heads and its cells.
void readTable(Store& s, const std::string& t) {
    const std::size_t firstCr = t.find('\r');
    const std::size_t firstTab = t.find('\t');
    // The head line needs two cells at least, and the table may not start with an empty line.
    if (firstCr != std::string::npos && (firstTab == std::string::npos || firstCr < firstTab))
        throw NotATable{};

    const std::string headLine = t.substr(0, firstCr);
    long tabs = 0;
    for (char c : headLine) tabs += c == '\t';
    s.nAnalytes = tabs + 1;
    if (s.nAnalytes < 2) throw NotATable{};

    long crs = 0;
    for (char c : t) crs += c == '\r';
    s.nSlices = crs - 1;
    if (s.nSlices < 3) throw NotATable{};

    // Heads: none empty, none a number.
    long k = 1;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = headLine.find('\t', start);
        const std::string head =
            headLine.substr(start, end == std::string::npos ? std::string::npos : end - start);
        s.analyteName(k) = head;
        if (head.empty() || isNumber(head)) throw NotATable{};
        if (end == std::string::npos) break;
        start = end + 1;
        ++k;
    }

    // Cells: every one a number. A last line without its line end is read up to its last tab but
    // is not part of the data.
    long row = 1, col = 1;
    std::string cell;
    auto store = [&] {
        if (!isNumber(cell)) throw NotATable{};
        s.rawSignal(row, col) = vb::Val(cell);
    };
    for (std::size_t i = headLine.size() + 1; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '\t') {
            store();
            ++col;
            cell.clear();
        } else if (c == '\r') {
            store();
            col = 1;
            ++row;
            cell.clear();
        } else {
            cell += c;
        }
    }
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
    try {
        readTable(s, withCrLineEnds(text));
        s.dataFileName = " pasted from clipboard ";
        s.hasTime = 0;
        Split_Isotope_Names(s);
        Recognize_Isotopes(s);
        s.dataReadFlag = 1;
        s.nSigAccepted = s.nSigSlices.isBlank() ? 0 : static_cast<int>(s.nSigSlices.toLong());
        return true;
    } catch (const NotATable&) {
    } catch (const RunTimeError&) {
    }
    prog.platform.msgBox(
        "Error occurred while trying paste data from the clipboard. Please check "
        "the format of the copied table.",
        s.programTitle, platform::Icon::Exclamation);
    return false;
}

}  // namespace zelkor
