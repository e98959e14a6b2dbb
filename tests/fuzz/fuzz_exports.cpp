// The three exports of a loaded master file (Isoplot, full and selected), with the layout, Rho,
// grouping and column list taken from the input's first bytes: whatever cells the file holds,
// each export is built without an error, writes no "inf" or "nan" of its own, and every line of
// its table has as many fields as its head line.

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/MasterColumns.h"
#include "core/Store.h"
#include "filelist/FullExport.h"
#include "filelist/IsoplotExport.h"
#include "filelist/SelectedExport.h"
#include "support/FakePlatform.h"

using zelkor::filelist::fullExportText;
using zelkor::filelist::isoplotExportText;
using zelkor::filelist::selectedExportText;

using namespace zelkor;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\r', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    fuzz::require(start == text.size(), "every line of an export ends in a carriage return");
    return lines;
}

std::size_t tabs(const std::string& line) {
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t'));
}

// Every line from `head` on, empty ones aside, has as many fields as the head line.
void requireEvenTable(const std::vector<std::string>& lines, std::size_t head) {
    fuzz::require(lines.size() > head, "an export has its head line");
    for (std::size_t i = head + 1; i < lines.size(); ++i)
        if (!lines[i].empty())
            fuzz::require(tabs(lines[i]) == tabs(lines[head]),
                          "every line of an export has as many fields as its head");
}

std::string build(std::string (*exportText)(const Store&), const Store& s) {
    try {
        return exportText(s);
    } catch (const std::exception&) {
        fuzz::require(false, "an export of a loaded master file raises no error");
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto [s, platform] = fuzz::session();
    fuzz::Input in(data, size);
    fuzz::masterSession(s, in);
    const unsigned how = in.byte();
    s.expLud = static_cast<int>(how & 1);
    s.expRho = static_cast<int>((how >> 1) & 1);
    s.expWhat = static_cast<int>((how >> 2) & 3);
    // The column list: up to 15 positions, each naming a column of the record.
    s.Expo.fill(Value());
    const long listed = in.byte() % 16;
    for (long p = 0; p < listed; ++p)
        s.Expo(p) = static_cast<int>(in.byte() % (mst::recordEnd(s) + 1));

    if (!fuzz::loadMasterSoundly(s, platform, in.rest())) return 0;

    // A text of the file itself may hold "inf" or "nan"; the exports must never make one.
    const std::string_view file = in.rest();
    const bool fileSaysIt =
        file.find("inf") != std::string_view::npos || file.find("nan") != std::string_view::npos;
    for (auto exportText : {isoplotExportText, fullExportText, selectedExportText}) {
        const std::string text = build(exportText, s);
        fuzz::require(fileSaysIt || (text.find("inf") == std::string::npos &&
                                     text.find("nan") == std::string::npos),
                      "an export writes no inf or nan");
        // The Isoplot table opens with its head line, the others with a legend line.
        requireEvenTable(linesOf(text), exportText == isoplotExportText ? 0 : 1);
    }
    return 0;
}
