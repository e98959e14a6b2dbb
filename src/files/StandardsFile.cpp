#include "files/StandardsFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Limits.h"
#include "files/TabText.h"
#include "files/TextFile.h"
#include "files/UserText.h"
#include "platform/Platform.h"
#include "runtime/RunTimeError.h"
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

std::string refusedText(const std::string& what, bool noTableInUse) {
    return "Error occurred while trying to load file: 'Zelkor-standards.txt' \r\r\r" + what +
           (noTableInUse
                ? "\r\rNo reference material is in force: standards are not recognised and the "
                  "drift correction has no nominal values until the file is mended and Zelkor "
                  "is started again."
                : "\r\rThe table was not read; the reference materials in use stay as they "
                  "were.");
}

bool isLetter(char c) {
    return c >= 'a' && c <= 'z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a label (in lower case) speaks of an uncertainty: "uncert.", "unc", "error", "err.",
// "sigma", "sd", "se", "2s", "1 s" or a plus-minus sign.
bool namesUncertainty(const std::string& text) {
    if (text.find("\xC2\xB1") != std::string::npos) return true;
    for (std::size_t b = 0; b < text.size();) {
        if (!isLetter(text[b])) {
            ++b;
            continue;
        }
        std::size_t e = b;
        while (e < text.size() && isLetter(text[e])) ++e;
        const std::string_view word(text.data() + b, e - b);
        std::size_t before = b;
        while (before > 0 && text[before - 1] == ' ') --before;
        const bool afterDigit = before > 0 && isDigit(text[before - 1]);
        if (word.rfind("uncert", 0) == 0 || word == "unc" || word.rfind("err", 0) == 0 ||
            word == "sigma" || word == "sd" || word == "se" || (word == "s" && afterDigit))
            return true;
        b = e;
    }
    return false;
}

}  // namespace

std::uint32_t propertiesOfLabel(std::string_view label) {
    const std::string text = lower(label);
    std::vector<std::string_view> words;
    std::vector<int> masses;  // the mass numbers of isotopes, in their order
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t b = i;
        if (isLetter(text[i])) {
            while (i < text.size() && isLetter(text[i])) ++i;
            words.emplace_back(text.data() + b, i - b);
        } else if (isDigit(text[i])) {
            int n = 0;
            while (i < text.size() && isDigit(text[i])) {
                if (n < 100000) n = n * 10 + (text[i] - '0');
                ++i;
            }
            if (n >= 200 && n <= 240) masses.push_back(n);
        } else {
            ++i;
        }
    }
    const auto bit = [](int property) { return std::uint32_t{1} << property; };
    // The text lines by their first word.
    if (!words.empty()) {
        const std::string_view first = words.front();
        if (first == "name") return bit(0);
        if (first.rfind("abbr", 0) == 0) return bit(1);
        if (first.rfind("comment", 0) == 0) return bit(2);
        if (first == "mineral") return bit(3);
    }
    std::uint32_t named = 0;
    // A ratio by its two mass numbers, in their order.
    if (masses.size() >= 2) {
        const struct {
            int top, bottom, property;
        } ratios[] = {{206, 238, 10}, {207, 235, 12}, {208, 232, 14}, {207, 206, 16}};
        for (const auto& r : ratios)
            if (masses[0] == r.top && masses[1] == r.bottom) named |= bit(r.property);
    }
    // A content by its element, which a ratio's label names as well.
    if (named == 0 && !words.empty()) {
        if (words.front() == "u") named |= bit(4);
        if (words.front() == "th") named |= bit(6);
        if (words.front() == "pb") named |= bit(8);
    }
    for (const std::string_view word : words)
        if (word == "age" || word == "ma") named |= bit(18);
    // Each value's uncertainty stands on the line after it.
    return namesUncertainty(text) ? named << 1 : named;
}

bool labelFitsLine(std::string_view label, std::size_t p) {
    const std::uint32_t named = propertiesOfLabel(label);
    return named == 0 || (named >> p & 1u) != 0;
}

NumberCell numberCell(std::string_view cell) {
    // The cell without its blanks, as the earlier program read it.
    std::string packed;
    for (char c : cell)
        if (c != ' ' && c != '\t') packed += c;
    if (packed.empty()) return NumberCell::Empty;
    double number = 0.0;
    if (vb::parseNumber(std::string(cell), number)) return NumberCell::Number;
    std::size_t i = 0;
    // "&H" and "&O" begin hexadecimal and octal numbers.
    if (packed.size() > 1 && packed[0] == '&' &&
        std::string_view("HhOo").find(packed[1]) != std::string_view::npos)
        return NumberCell::PartNumber;
    if (packed[i] == '+' || packed[i] == '-') ++i;
    if (i < packed.size() && packed[i] == '.') ++i;
    return i < packed.size() && isDigit(packed[i]) ? NumberCell::PartNumber : NumberCell::NoNumber;
}

std::string numberCellRefusal(std::string_view cell, bool typed) {
    constexpr const char* remedy = " Write numbers with a decimal point, or leave the cell empty.";
    const NumberCell kind = numberCell(cell);
    const std::string holds = "holds '" + std::string(cell) + "', which is not a number";
    if (kind == NumberCell::NoNumber && typed) return holds + "." + remedy;
    if (kind != NumberCell::PartNumber) return "";
    std::string part;
    try {
        part = ": only its beginning, " + vb::generalNumber(vb::Val(std::string(cell))) +
               ", would be read";
    } catch (const RunTimeError&) {
        // A beginning beyond the range of numbers is named by the cell alone.
    }
    return holds + " as it stands" + part + "." + remedy;
}

std::string propertyWord(std::size_t p) {
    std::string word = propertyWords[p];
    if (word.size() > 3 && word.compare(word.size() - 3, 3, "ies") == 0)
        return word.substr(0, word.size() - 3) + "y";
    if (word.size() > 1 && word.back() == 's') word.pop_back();
    return word;
}

namespace {

// What names a cell of the table in a refusal: "the age of column 1 (91500)".
std::string cellWords(std::size_t p, long m, const std::string& name) {
    return "the " + propertyWord(p) + " of column " + std::to_string(m) + " (" + name + ")";
}

// Reads a table file's bytes into `read` (which holds the table in use: lines the file leaves
// short keep nothing of it, as each line read replaces its whole array up to the count of
// materials). False with the words that name the line when the file is refused.
bool readStandards(const std::string& bytes, StandardsArea& read, std::string& refusal) {
    auto refuse = [&](const Refusal& r) {
        refusal = "Line " + std::to_string(r.line) + ": " + r.what;
        return false;
    };
    std::string text;
    // The words of an encoding refusal name the line themselves.
    if (!settingsFileText(bytes, text, refusal)) return false;
    const std::vector<std::string> lines = vb::splitLines(text);
    constexpr int headerLines = 6;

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
        // Each line carries its label: a line labelled for another property alone shows lines
        // swapped or missing, whose values would otherwise be taken for this line's.
        const std::string_view label = fields.empty() ? std::string_view() : fields[0];
        if (!labelFitsLine(label, p)) {
            const std::uint32_t named = propertiesOfLabel(label);
            std::size_t other = 0;
            while ((named >> other & 1u) == 0) ++other;
            return refuse({lineNo, "its label '" + std::string(label) + "' names the " +
                                       propertyWords[other] + ", but the line of the " +
                                       propertyWords[p] +
                                       " belongs here: a line is missing, or lines are "
                                       "swapped."});
        }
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
            if (p >= firstNumberProperty) {
                const std::string wrong = numberCellRefusal(cell, false);
                if (!wrong.empty())
                    return refuse({lineNo, cellWords(p, m, read.stdName(m)) + " " + wrong});
            }
            cells(m) = cell;
        }
    }
    return true;
}

}  // namespace

namespace {

// What the reader would refuse in a table the program holds, in its words; empty when none.
std::string tableRefusal(const StandardsArea& table) {
    for (long m = 1; m <= table.nStd; ++m)
        if (cleanUserText(table.stdName(m)).empty())
            return "the reference material in column " + std::to_string(m) + " has no name.";
    for (std::size_t p = firstNumberProperty; p < standardsProperties.size(); ++p) {
        for (long m = 1; m <= table.nStd; ++m) {
            const std::string wrong = numberCellRefusal((table.*standardsProperties[p])(m), false);
            if (!wrong.empty()) return cellWords(p, m, table.stdName(m)) + " " + wrong;
        }
    }
    return "";
}

}  // namespace

std::string standardsFileRefusal(const ProgramArea& prog) {
    std::string bytes, refusal;
    if (!readFileBytes(standardsPath(prog), bytes)) return "";
    StandardsArea scratch;
    return readStandards(bytes, scratch, refusal) ? "" : refusal;
}

bool Load_Standards(const ProgramArea& prog, StandardsArea& table, platform::Platform& platform) {
    std::string bytes;
    if (!readFileBytes(standardsPath(prog), bytes)) {
        platform.msgBox(loadFailureText, prog.programTitle, platform::Icon::Exclamation);
        return false;
    }
    // The table is read whole into a copy and takes the place of the one in use only when every
    // line is sound: a refused file leaves the reference materials as they were.
    StandardsArea read = table;
    std::string refusal;
    if (!readStandards(bytes, read, refusal)) {
        platform.msgBox(refusedText(refusal, table.nStd <= 0), prog.programTitle,
                        platform::Icon::Exclamation);
        return false;
    }
    table = std::move(read);
    return true;
}

bool Save_Standards(const ProgramArea& prog, const StandardsArea& table,
                    platform::Platform& platform) {
    // What the reader would refuse is not written: the next start would run without the table.
    const std::string refused = tableRefusal(table);
    if (!refused.empty()) {
        platform.msgBox("'Zelkor-standards.txt' was not saved: " + refused, prog.programTitle,
                        platform::Icon::Exclamation);
        return false;
    }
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
