#include "files/StandardsFile.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Limits.h"
#include "files/TabText.h"
#include "files/TextFile.h"
#include "files/UserText.h"
#include "platform/Platform.h"
#include "runtime/VbText.h"

namespace zelkor::files {

const std::array<StandardsProperty, 20> standardsProperties = {
    &StandardsArea::stdName,    &StandardsArea::stdAbbr,  &StandardsArea::stdComment,
    &StandardsArea::stdMineral, &StandardsArea::stdU,     &StandardsArea::stdUErr,
    &StandardsArea::stdTh,      &StandardsArea::stdThErr, &StandardsArea::stdPb,
    &StandardsArea::stdPbErr,   &StandardsArea::std68,    &StandardsArea::std68Err,
    &StandardsArea::std75,      &StandardsArea::std75Err, &StandardsArea::std82,
    &StandardsArea::std82Err,   &StandardsArea::std76,    &StandardsArea::std76Err,
    &StandardsArea::stdAge,     &StandardsArea::stdAgeErr};

int standardColumn(const StandardsArea& table, const std::string& name) {
    if (name.empty()) return 0;
    for (int j = 1; j <= table.nStd; ++j)
        if (table.stdName(j) == name) return j;
    return 0;
}

namespace {

std::string standardsPath(const ProgramArea& prog) {
    return joinPath(prog.defaultsDir, standardsFileName);
}

const char* const loadFailureText =
    "Error occurred while trying to load file: 'Zelkor-standards.txt' \r\r\rThis file contains "
    "the nominal values of the reference materials and necessary for Zelkor.\r\rIt should be in "
    "the 'Zelkor-Defaults' directory.\r\rIf this file is lost or damaged you can generate it by "
    "the 'Zelkor-standards.xls' Excel file.\r\r";

const char* const saveFailureText =
    "Error occurred while trying to save file: 'Zelkor-standards.txt', please retry.\r\rCheck that "
    "the 'Zelkor-Defaults' directory exists and can be written.";

// A name typed in the table's editor is refused there; this keeps any other path from writing
// a standard under a name that would read back altered.
constexpr CodePageRefusal cannotHold{.notDone = "'Zelkor-standards.txt' was not saved",
                                     .holder = "The table of standards",
                                     .besides = "",
                                     .remedy = "Change the text and save again."};

// The table's text before its conversion to the code page.
std::string standardsFileText(const StandardsArea& table) {
    std::string text;
    // Header lines are read whole and kept word for word; only a line break would move the
    // property lines that follow.
    for (long i = 1; i <= 6; ++i) {
        std::string header = table.stdHeader(i);
        std::replace_if(
            header.begin(), header.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        text += header;
        text += "\r\n";
    }
    for (auto member : standardsProperties) {
        const auto& a = table.*member;
        text += cleanUserText(a(0));
        for (long m = 1; m <= table.nStd; ++m) {
            text += '\t';
            text += cleanUserText(a(m));
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace

std::string standardsFileBytes(const StandardsArea& table) {
    return vb::utf8ToCp1252(standardsFileText(table));
}

namespace {

// What each property line holds, as a refusal names it.
constexpr const char* propertyWords[20] = {"names",
                                           "abbreviations",
                                           "comments",
                                           "minerals",
                                           "U contents",
                                           "U uncertainties",
                                           "Th contents",
                                           "Th uncertainties",
                                           "Pb contents",
                                           "Pb uncertainties",
                                           "206Pb/238U ratios",
                                           "206Pb/238U uncertainties",
                                           "207Pb/235U ratios",
                                           "207Pb/235U uncertainties",
                                           "208Pb/232Th ratios",
                                           "208Pb/232Th uncertainties",
                                           "207Pb/206Pb ratios",
                                           "207Pb/206Pb uncertainties",
                                           "ages",
                                           "age uncertainties"};

// The properties from the U contents on hold numbers; the first four hold text.
constexpr std::size_t firstNumberProperty = 4;

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A refused table: the line and what is wrong with it.
struct Refusal {
    int line;
    std::string what;
};

std::string refusedText(const std::string& what) {
    return "Error occurred while trying to load file: 'Zelkor-standards.txt' \r\r\r" + what +
           "\r\rThe table was not read; the reference materials in use stay as they were.";
}

// Whether a label speaks of an uncertainty: "uncert.", "± 2s", "sigma", "error" or "err." as a
// word of its own.
bool namesUncertainty(const std::string& text) {
    if (text.find("uncert") != std::string::npos || text.find("\xC2\xB1") != std::string::npos ||
        text.find("sigma") != std::string::npos)
        return true;
    for (std::size_t at = text.find("err"); at != std::string::npos; at = text.find("err", at + 1))
        if (at == 0 || text[at - 1] < 'a' || text[at - 1] > 'z') return true;
    return false;
}

}  // namespace

int propertyOfLabel(std::string_view label) {
    const std::string text = lower(label);
    const bool uncertainty = namesUncertainty(text);
    // A ratio is named by its two mass numbers, in their order.
    std::vector<int> masses;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        int n = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && n < 100000)
            n = n * 10 + (text[i++] - '0');
        masses.push_back(n);
    }
    int property = -1;
    if (masses.size() >= 2) {
        const struct {
            int top, bottom, property;
        } ratios[] = {{206, 238, 10}, {207, 235, 12}, {208, 232, 14}, {207, 206, 16}};
        for (const auto& r : ratios)
            if (masses[0] == r.top && masses[1] == r.bottom) property = r.property;
    } else if (masses.empty()) {
        // Otherwise by its first word.
        std::size_t b = 0;
        while (b < text.size() && (text[b] < 'a' || text[b] > 'z')) ++b;
        std::size_t e = b;
        while (e < text.size() && text[e] >= 'a' && text[e] <= 'z') ++e;
        const std::string word = text.substr(b, e - b);
        if (word == "name") return 0;
        if (word.rfind("abbr", 0) == 0) return 1;
        if (word.rfind("comment", 0) == 0) return 2;
        if (word == "mineral") return 3;
        if (word == "u") property = 4;
        if (word == "th") property = 6;
        if (word == "pb") property = 8;
        if (word == "age") property = 18;
    }
    if (property >= 0 && uncertainty) ++property;
    return property;
}

bool Load_Standards(const ProgramArea& prog, StandardsArea& table, platform::Platform& platform) {
    std::string bytes;
    if (!readFileBytes(standardsPath(prog), bytes)) {
        platform.msgBox(loadFailureText, prog.programTitle, platform::Icon::Exclamation);
        return false;
    }
    auto refuse = [&](const Refusal& r) {
        platform.msgBox(refusedText("Line " + std::to_string(r.line) + ": " + r.what),
                        prog.programTitle, platform::Icon::Exclamation);
        return false;
    };
    std::string text;
    std::size_t misfit = 0;
    if (!settingsFileText(bytes, text, misfit)) {
        // The words name the line themselves.
        platform.msgBox(refusedText(utf8MisfitText(text, misfit)), prog.programTitle,
                        platform::Icon::Exclamation);
        return false;
    }
    const std::vector<std::string> lines = vb::splitLines(text);
    constexpr int headerLines = 6;

    // The table is read whole into a copy and takes the place of the one in use only when every
    // line is sound: a refused file leaves the reference materials as they were.
    StandardsArea read = table;
    for (long i = 1; i <= headerLines; ++i) {
        if (static_cast<std::size_t>(i) > lines.size())
            return refuse({static_cast<int>(i), "the table ends before its header lines do."});
        read.stdHeader(i) = lines[static_cast<std::size_t>(i - 1)];
    }
    std::vector<std::string_view> fields;
    for (std::size_t p = 0; p < standardsProperties.size(); ++p) {
        const int lineNo = headerLines + 1 + static_cast<int>(p);
        if (static_cast<std::size_t>(lineNo) > lines.size())
            return refuse({lineNo, std::string("the table ends here: the line of the ") +
                                       propertyWords[p] + " and the lines after it are missing."});
        const std::string& line = lines[static_cast<std::size_t>(lineNo - 1)];
        fields.clear();
        if (!line.empty()) splitTabs(line, fields);
        // Each line carries its label: a line that names another property shows lines swapped
        // or missing, whose values would otherwise be taken for this line's.
        const std::string_view label = fields.empty() ? std::string_view() : fields[0];
        const int named = propertyOfLabel(label);
        if (named >= 0 && static_cast<std::size_t>(named) != p)
            return refuse({lineNo, "its label '" + std::string(label) + "' names the " +
                                       propertyWords[named] + ", but the line of the " +
                                       propertyWords[p] +
                                       " belongs here: a line is missing, or lines are "
                                       "swapped."});
        // The name line states how many materials the table holds; a shorter line has empty
        // cells (an editor drops trailing empty cells), a longer one nothing but empty ones.
        if (p == 0) {
            read.nStd = static_cast<int>(fields.size()) - 1;
            if (read.nStd > limits::standards)
                return refuse({lineNo, "the table holds more than " +
                                           std::to_string(limits::standards) +
                                           " reference materials."});
        }
        const long last = static_cast<long>(fields.size()) - 1;
        for (long m = read.nStd + 1; m <= last; ++m) {
            if (fields[static_cast<std::size_t>(m)].empty()) continue;
            return refuse({lineNo, "column " + std::to_string(m) + " holds '" +
                                       std::string(fields[static_cast<std::size_t>(m)]) +
                                       "', but the name line names " + std::to_string(read.nStd) +
                                       " reference materials. Give the material a name."});
        }
        auto& cells = read.*standardsProperties[p];
        cells(0) = std::string(label);
        for (long m = 1; m <= read.nStd; ++m) {
            const std::string cell =
                m <= last ? std::string(fields[static_cast<std::size_t>(m)]) : std::string();
            if (p == 0 && cell.empty())
                return refuse({lineNo, "the reference material in column " + std::to_string(m) +
                                           " has no name. Give it a name, or remove its "
                                           "column."});
            double number = 0.0;
            if (p >= firstNumberProperty && cell.find_first_not_of(" \t") != std::string::npos &&
                !vb::parseNumber(cell, number))
                return refuse({lineNo, "the " + std::string(propertyWords[p]) + " of column " +
                                           std::to_string(m) + " (" + read.stdName(m) + ") hold '" +
                                           cell +
                                           "', which is not a number. Write numbers with a "
                                           "decimal point, or leave the cell empty."});
            cells(m) = cell;
        }
    }
    table = std::move(read);
    return true;
}

bool Save_Standards(const ProgramArea& prog, const StandardsArea& table,
                    platform::Platform& platform) {
    std::string bytes;
    std::string misfit;
    if (!toSettingsCodePage(standardsFileText(table), "\t\r\n", bytes, misfit)) {
        platform.msgBox(cannotHoldText(cannotHold, "the text", misfit), prog.programTitle,
                        platform::Icon::Exclamation);
        return false;
    }
    if (!writeFileAtomic(standardsPath(prog), bytes)) {
        platform.msgBox(saveFailureText, prog.programTitle, platform::Icon::Exclamation);
        return false;
    }
    return true;
}

}  // namespace zelkor::files
