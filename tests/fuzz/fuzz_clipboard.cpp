// Pasted tables: a paste either takes a sound table or is refused with its message and the data
// as they were, and the next paste or file opening still clears and works.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/Program.h"
#include "core/Store.h"
#include "files/TabText.h"
#include "import/ClipboardImport.h"
#include "import/TableText.h"
#include "runtime/HeadNames.h"
#include "runtime/VbText.h"
#include "support/FakePlatform.h"

using zelkor::import::Paste_Clipboard;
using zelkor::import::TableLines;
using zelkor::import::tableLines;

using namespace zelkor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [s, platform] = fuzz::session();
    static Program& prog = *new Program(s, platform);
    fuzz::Input in(data, size);

    const unsigned flags = in.byte();
    s.edition = 1;
    s.setCPS = (flags & 1) ? 1 : 0;
    s.setFusion = static_cast<int>((flags >> 1) & 7);
    for (long slot = 1; slot <= 19; ++slot) s.dwellTime(slot) = 0.01;
    if (flags & 16) s.dwellTime(5) = 0.0;
    // A single uranium isotope is completed from the other by the ratio, as for a file.
    s.UU8_5 = (flags & 32) ? 0.0 : 137.818;
    platform.clipboard = std::string(in.rest());

    // The start window clears the previous data before every paste.
    Clear_Data(s);
    const std::string before = fuzz::analysisState(s);
    if (Paste_Clipboard(prog)) {
        fuzz::require(platform.messages.empty(), "a paste that succeeds shows no message");
        fuzz::requireSoundAnalysis(s, 2);
        // Every line holds exactly one cell per head, the last one also without its line end
        // (unless it holds blanks only); heads are the names they hold.
        const TableLines text = tableLines(platform.clipboard);
        const std::vector<std::string_view>& lines = text.lines;
        std::size_t count = lines.size();
        if (!text.lastEnded && vb::headName(lines.back()).empty()) --count;
        const long heads =
            static_cast<long>(std::count(lines[0].begin(), lines[0].end(), '\t')) + 1;
        // A computed uranium isotope may follow the pasted columns.
        fuzz::require(s.nAnalytes == heads || s.nAnalytes == heads + 1,
                      "a pasted table keeps its columns");
        const bool asPasted = !s.setCPS.equals(1) && s.setFusion.toDouble() < 2;
        fuzz::require(!asPasted || s.nSlices == static_cast<long>(count) - 1,
                      "every line of numbers is a slice");
        for (std::size_t l = 0; l < count; ++l) {
            std::vector<std::string_view> cells;
            files::splitTabs(lines[l], cells);
            fuzz::require(static_cast<long>(cells.size()) == heads,
                          "a pasted table has as many cells as heads in every line");
            if (l == 0) {
                for (std::size_t k = 0; k < cells.size(); ++k)
                    fuzz::require(s.analyteName(static_cast<long>(k) + 1) == vb::headName(cells[k]),
                                  "a pasted head is read as the name it holds");
                continue;
            }
            // Every cell read whole: no number in part, no missing cell as 0.
            for (std::size_t k = 0; k < cells.size(); ++k) {
                double v = 0;
                fuzz::require(vb::parseNumber(std::string(cells[k]), v),
                              "a pasted cell is a number as a whole");
                fuzz::require(
                    !asPasted || s.rawSignal(static_cast<long>(l), static_cast<long>(k) + 1) == v,
                    "a pasted cell is stored as its whole value");
            }
        }
    } else {
        fuzz::require(platform.messages.size() == 1, "a refused paste shows one message");
        fuzz::require(fuzz::analysisState(s) == before,
                      "a refused paste leaves the data as they were");
        // The next paste or file opening starts by clearing: it must work after any refusal.
        Clear_Data(s);
    }
    return 0;
}
