// The table of reference materials: a load never leaves the arrays' bounds; a table it took holds
// every cell whole (a quoted one as its text) and under its own line's name, every number of a
// material in force is one or says there is none and each uncertainty of its figures is smaller
// than its value; a refused one leaves the table as it was; and a table it took saves and loads
// back to the same file.

#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/Store.h"
#include "files/StandardsFile.h"
#include "files/TextFile.h"
#include "runtime/VbText.h"
#include "support/FakePlatform.h"

using zelkor::files::faultRow;
using zelkor::files::labelFitsLine;
using zelkor::files::labelUnitRefusal;
using zelkor::files::Load_Standards;
using zelkor::files::materialInForce;
using zelkor::files::nominalInForce;
using zelkor::files::NumberCell;
using zelkor::files::numberCell;
using zelkor::files::readsBackAs;
using zelkor::files::settingsFileText;
using zelkor::files::standardsFileBytes;
using zelkor::files::standardsFileName;
using zelkor::files::standardsProperties;
using zelkor::files::tableCellText;
using zelkor::files::uncertaintyFigureRefusal;

using namespace zelkor;

namespace {

// Each property line read is labelled as its own line (or in words that name none), and each
// cell of the named materials is the file's own, a number read whole on the number lines.
void requireEveryCellUnderItsName(const std::string& bytes, const StandardsArea& table) {
    std::string text, refusal;
    fuzz::require(settingsFileText(bytes, text, refusal), "a table taken is one the program holds");
    const std::vector<std::string> lines = vb::splitLines(text);
    fuzz::require(lines.size() >= 26, "a table taken holds every line");
    for (std::size_t p = 0; p < standardsProperties.size(); ++p) {
        const std::string& line = lines[6 + p];
        const std::string label = tableCellText(line.substr(0, line.find('\t')));
        fuzz::require(labelFitsLine(label, p) && labelUnitRefusal(label, p).empty(),
                      "each line is labelled as itself");
        const auto& cells = table.*standardsProperties[p];
        std::size_t at = line.find('\t');
        for (int m = 1; m <= table.nStd; ++m) {
            std::string cell;
            if (at != std::string::npos) {
                const std::size_t end = line.find('\t', at + 1);
                cell = line.substr(at + 1, end == std::string::npos ? end : end - at - 1);
                at = end;
            }
            cell = tableCellText(cell);
            fuzz::require(cells(m) == cell, "each cell is the file's own");
            if (!materialInForce(table, m)) continue;
            if (p == 0) fuzz::require(!cell.empty(), "every material in force has a name");
            if (p >= 4)
                fuzz::require(numberCell(cell) == NumberCell::Number ||
                                  numberCell(cell) == NumberCell::Empty ||
                                  numberCell(cell) == NumberCell::NoValue,
                              "a number cell of a material in force holds a number or no value");
            if (p % 2 == 1 && p > 10)
                fuzz::require(
                    nominalInForce(table, m, p - 1) ==
                        uncertaintyFigureRefusal((table.*standardsProperties[p - 1])(m), cell,
                                                 p - 1)
                            .empty(),
                    "of a material in force, a nominal value is out of force exactly where its "
                    "uncertainty is as large as it");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [s, platform] = fuzz::session();
    fuzz::Input in(data, size);
    s.defaultsDir = fuzz::scratchDir();

    const std::string input(in.rest());
    fuzz::writeScratch(standardsFileName, input);
    const std::string before = standardsFileBytes(s);
    const bool loaded = Load_Standards(s, s, platform);
    fuzz::require(s.nStd >= -1 && s.nStd <= 100, "the count of standards stays within the arrays");
    if (loaded) {
        bool allInForce = true;
        for (int m = 1; m <= s.nStd; ++m) allInForce = allInForce && faultRow(s, m) == 0;
        fuzz::require(platform.messages.empty() == allInForce,
                      "a load that succeeds says so only of materials or values not in force");
        requireEveryCellUnderItsName(input, s);
        const std::string saved = standardsFileBytes(s);
        // The save refuses texts whose bytes would read back as other characters.
        if (!readsBackAs(saved, vb::cp1252ToUtf8(saved))) return 0;
        fuzz::writeScratch(standardsFileName, saved);
        static Store& t = *new Store;  // a second store, made once: a store is large
        t.defaultsDir = s.defaultsDir;
        fuzz::require(Load_Standards(t, t, platform), "a table the program wrote loads back");
        fuzz::require(standardsFileBytes(t) == saved, "a saved table loads back unchanged");
    } else {
        fuzz::require(platform.messages.size() == 1, "a refused load shows one message");
        fuzz::require(standardsFileBytes(s) == before, "a refused load leaves the table as it was");
    }
    return 0;
}
