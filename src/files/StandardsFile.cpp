#include "files/StandardsFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/Limits.h"
#include "files/TabText.h"
#include "files/TextFile.h"
#include "files/UserText.h"
#include "platform/Platform.h"
#include "runtime/NumberRules.h"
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
        if (table.stdName(j) == name) return materialInForce(table, j) ? j : 0;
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

// A cell as the file holds it: its text as it stands, but between quotation marks (its own
// doubled) where it begins with one, as spreadsheets write such a cell; the reader takes a cell so
// quoted as its text.
void appendCell(std::string& text, const std::string& cell) {
    if (cell.empty() || cell.front() != '"') {
        text += cell;
        return;
    }
    text += '"';
    for (char c : cell) {
        if (c == '"') text += '"';
        text += c;
    }
    text += '"';
}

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
        appendCell(text, a(0));
        for (long m = 1; m <= table.nStd; ++m) {
            text += '\t';
            appendCell(text, a(m));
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
// The uncertainties of the ratios and the age, from the 206Pb/238U ratio's on, qualify the nominal
// values the drift correction takes; the U, Th and Pb uncertainties enter no figure.
constexpr std::size_t firstFigureUncertainty = 11;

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
// Letters of other languages ("âge", "età", "σ") come as UTF-8 bytes beyond ASCII: part of a word.
bool isWordByte(char c) {
    return isLetter(c) || static_cast<unsigned char>(c) >= 0x80;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Whether the "%" at `at` closes a confidence level ("95% conf.", "[95% c.l.]", "(abs., 95%)",
// "68.3 %"): a number of 50 to below 100 stands before it. Such a label states the level at which
// the uncertainty is given, not a share of the value.
bool closesConfidenceLevel(const std::string& text, std::size_t at) {
    std::size_t e = at;
    while (e > 0 && text[e - 1] == ' ') --e;
    std::size_t b = e;
    while (b > 0 && (isDigit(text[b - 1]) || text[b - 1] == '.' || text[b - 1] == ',')) --b;
    if (b == e || !isDigit(text[b])) return false;
    std::string number = text.substr(b, e - b);
    std::replace(number.begin(), number.end(), ',', '.');
    double level = 0.0;
    return vb::parseNumber(number, level) && level >= 50.0 && level < 100.0;
}

// Whether a word (in lower case) is one laboratories write for an uncertainty, in English and in
// the other languages tables are kept in: "uncert.", "unc", "error", "err", "sigma", "sd", "se",
// "Fehler", "Unsicherheit", "Standardabweichung", "incertitude", "incertidumbre", "errore", and
// the words of a confidence interval ("CI", "conf.", "Konfidenz", "Vertrauensbereich") ...
// `afterDigit`: the word follows a number, as the "s" of "2s" or "1 s" does.
bool uncertaintyWord(std::string_view word, bool afterDigit) {
    if (word.rfind("err", 0) == 0 || word == "unc") return true;
    for (std::string_view stem : {"uncert", "unsicher", "incert", "fehler", "abweich", "sigma",
                                  "confiden", "konfiden", "vertrauens"})
        if (contains(word, stem)) return true;
    return word == "sd" || word == "se" || word == "dev" || word == "stdev" || word == "\xCF\x83" ||
           word == "ci" || word == "cl" || word == "conf" || (word == "s" && afterDigit);
}

// Whether a label (in lower case) speaks of an uncertainty: by one of those words, by a sign
// ("±", "+/-", "+-", "σ"), or by the level it is given at ("95%", "[95% c.l.]").
bool namesUncertainty(const std::string& text) {
    for (std::string_view sign : {"\xC2\xB1", "+/-", "+-", "\xCF\x83", "c.l."})
        if (contains(text, sign)) return true;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1))
        if (closesConfidenceLevel(text, at)) return true;
    for (std::size_t b = 0; b < text.size();) {
        if (!isWordByte(text[b])) {
            ++b;
            continue;
        }
        std::size_t e = b;
        while (e < text.size() && isWordByte(text[e])) ++e;
        std::size_t before = b;
        while (before > 0 && text[before - 1] == ' ') --before;
        const bool afterDigit = before > 0 && isDigit(text[before - 1]);
        if (uncertaintyWord(std::string_view(text.data() + b, e - b), afterDigit)) return true;
        b = e;
    }
    return false;
}

// What a label names: the text lines' properties (0 to 3) and the number lines' values (4, 6 ...
// 18) as bits, and whether it speaks of an uncertainty.
struct LabelWords {
    std::uint32_t named = 0;
    bool uncertainty = false;
    bool relative = false;      // a share of the value: "%", "rel."
    bool otherAgeUnit = false;  // years in another unit than Ma: "[Ga]", "ka"
};

// Whether a label (in lower case, cut into its words) states a share of the value rather than an
// absolute amount.
bool statesRelative(const std::string& text, const std::vector<std::string_view>& words) {
    // "%" (other than a confidence level's) and the per-mille sign.
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1))
        if (!closesConfidenceLevel(text, at)) return true;
    if (contains(text, "\xE2\x80\xB0")) return true;
    for (const std::string_view word : words)
        for (std::string_view rel : {"rel", "relative", "relativ", "relatif", "relativa",
                                     "relativo", "percent", "prozent", "pourcent"})
            if (word == rel) return true;
    return false;
}

// Whether a label (in lower case, cut into its words) gives years in another unit than Ma
// ("Ma", "Myr", "my" are one, and so are years counted in millions: "million years",
// "Mio. Jahre", "Millionen Jahre", "Mega-years").
bool statesOtherAgeUnit(const std::string& text, const std::vector<std::string_view>& words) {
    if (contains(text, "[a]") || contains(text, "(a)")) return true;
    for (std::size_t w = 0; w < words.size(); ++w) {
        const std::string_view word = words[w];
        for (std::string_view unit : {"ga", "gyr", "gy", "byr", "ka", "kyr", "ky"})
            if (word == unit) return true;
        for (std::string_view unit : {"yr", "yrs", "year", "years", "jahr", "jahre"}) {
            if (word != unit) continue;
            bool millions = false;
            if (w > 0)
                for (std::string_view m :
                     {"million", "millions", "millionen", "mio", "mill", "mega"})
                    millions = millions || words[w - 1] == m;
            if (!millions) return true;
        }
    }
    return false;
}

constexpr std::uint32_t bit(std::size_t property) {
    return std::uint32_t{1} << property;
}

LabelWords readLabel(std::string_view label) {
    const std::string text = lower(label);
    std::vector<std::string_view> words;
    std::vector<int> masses;  // the mass numbers of isotopes, in their order
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t b = i;
        if (isWordByte(text[i])) {
            while (i < text.size() && isWordByte(text[i])) ++i;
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
    LabelWords read;
    // The text lines by their first word.
    if (!words.empty()) {
        const std::string_view first = words.front();
        if (first == "name") read.named = bit(0);
        if (first.rfind("abbr", 0) == 0) read.named = bit(1);
        if (first.rfind("comment", 0) == 0) read.named = bit(2);
        if (first == "mineral") read.named = bit(3);
        if (read.named != 0) return read;
    }
    read.uncertainty = namesUncertainty(text);
    read.relative = statesRelative(text, words);
    read.otherAgeUnit = statesOtherAgeUnit(text, words);
    // A ratio by its two mass numbers, in their order.
    if (masses.size() >= 2) {
        const struct {
            int top, bottom;
            std::size_t property;
        } ratios[] = {{206, 238, 10}, {207, 235, 12}, {208, 232, 14}, {207, 206, 16}};
        for (const auto& r : ratios)
            if (masses[0] == r.top && masses[1] == r.bottom) read.named |= bit(r.property);
    }
    // A content by its element, which a ratio's label names as well; an uncertainty's words may
    // stand before it ("Fehler U [ppm]").
    if (read.named == 0) {
        for (const std::string_view word : words) {
            if (uncertaintyWord(word, false)) continue;
            if (word == "u") read.named |= bit(4);
            if (word == "th") read.named |= bit(6);
            if (word == "pb") read.named |= bit(8);
            break;
        }
    }
    for (const std::string_view word : words)
        if (word == "age" || word == "ma" || word == "alter" || word == "\xC3\xA2ge" ||
            word == "edad" || word == "et\xC3\xA0" || word == "idade")
            read.named |= bit(18);
    return read;
}

}  // namespace

std::uint32_t propertiesOfLabel(std::string_view label) {
    const LabelWords read = readLabel(label);
    // Each value's uncertainty stands on the line after it.
    return read.uncertainty ? read.named << 1 : read.named;
}

std::string labelUnitRefusal(std::string_view label, std::size_t p) {
    if (p <= firstNumberProperty) return "";
    const LabelWords read = readLabel(label);
    const bool uncertaintyLine = (p & 1u) != 0;
    const std::string value = propertyWord(p & ~std::size_t{1});
    const std::string quoted = "its label '" + std::string(label) + "' ";
    // The U, Th and Pb uncertainties enter no figure: what their label says changes nothing.
    if (uncertaintyLine && p >= firstFigureUncertainty && read.relative)
        return quoted + "states a relative uncertainty, but the line of the " + propertyWords[p] +
               " holds absolute ones, in the unit of the " + value +
               ": its cells would be taken as absolute. Give them as absolute uncertainties, "
               "labelled so.";
    if (p >= 18 && read.otherAgeUnit)
        return quoted + "gives years in another unit than Ma, in which the table holds the " +
               propertyWords[p] + ": its cells would be taken as Ma. Give them in Ma, labelled so.";
    return "";
}

bool labelFitsLine(std::string_view label, std::size_t p) {
    const LabelWords read = readLabel(label);
    if (read.named == 0) return true;
    if (p < firstNumberProperty) return (read.named & bit(p)) != 0;
    // A number line's own property is its value, or on the line after it the value's
    // uncertainty: a label fits when it names that value, and on an uncertainty line speaks of an
    // uncertainty as well. A value's label may mention its uncertainty ("206Pb/238U (2s on the
    // next line)"): only a label that names other lines' properties and nothing of its own tells
    // of lines missing or swapped.
    const std::size_t value = p & ~std::size_t{1};
    const bool ownValue = (read.named & bit(value)) != 0;
    return p == value ? ownValue : ownValue && read.uncertainty;
}

NumberCell numberCell(std::string_view cell) {
    // The cell without its blanks, as the earlier program read it.
    std::string packed;
    for (char c : cell)
        if (c != ' ' && c != '\t') packed += c;
    if (packed.empty()) return NumberCell::Empty;
    double number = 0.0;
    if (vb::parseNumber(std::string(cell), number)) return NumberCell::Number;
    if (saysNoValue(packed)) return NumberCell::NoValue;
    std::size_t i = 0;
    // "&H" and "&O" begin hexadecimal and octal numbers.
    if (packed.size() > 1 && packed[0] == '&' &&
        std::string_view("HhOo").find(packed[1]) != std::string_view::npos)
        return NumberCell::PartNumber;
    if (packed[i] == '+' || packed[i] == '-') ++i;
    if (i < packed.size() && packed[i] == '.') ++i;
    return i < packed.size() && isDigit(packed[i]) ? NumberCell::PartNumber : NumberCell::NoNumber;
}

std::string numberCellRefusal(std::string_view cell) {
    constexpr const char* remedy = " Write numbers with a decimal point, or leave the cell empty.";
    const NumberCell kind = numberCell(cell);
    if (kind == NumberCell::Empty || kind == NumberCell::Number || kind == NumberCell::NoValue)
        return "";
    const std::string holds = "holds '" + std::string(cell) + "', which is not a number";
    if (kind == NumberCell::NoNumber) return holds + "." + remedy;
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

constexpr int headerLines = 6;

// Why material m cannot be in force, with the property line it stands on; empty words when it
// can. A material is its column: its name, and a value or nothing in every number cell.
struct MaterialFault {
    std::size_t property = 0;
    std::string what;
};
MaterialFault materialFault(const StandardsArea& table, long m) {
    const std::string& name = table.stdName(m);
    if (name.empty())
        return {0, "the reference material in column " + std::to_string(m) +
                       " has no name. Give it a name, or remove its column."};
    // A name stands for one material, and an abbreviation recognises one in file names: a column
    // repeating an earlier one's would be taken for it, so it is not in force.
    const std::string& abbr = table.stdAbbr(m);
    for (long i = 1; i < m; ++i) {
        // A column without a name is no material, and its abbreviation recognises none.
        if (table.stdName(i).empty()) continue;
        const bool sameName = table.stdName(i) == name;
        if (!sameName && (abbr.empty() || table.stdAbbr(i) != abbr)) continue;
        const std::string first = "column " + std::to_string(i) + " (" + table.stdName(i) + ")";
        if (sameName)
            return {0, "column " + std::to_string(m) + " names the reference material '" + name +
                           "', as " + first + " does: a name stands for one material, and column " +
                           std::to_string(m) +
                           " is not in force. Give each material its own name, or remove one of "
                           "the columns."};
        return {1, "column " + std::to_string(m) + " (" + name + ") has the abbreviation '" + abbr +
                       "', as " + first +
                       " has: a data file named by it would be taken for the material of "
                       "column " +
                       std::to_string(i) + ", and column " + std::to_string(m) +
                       " is not in force. Give each material its own abbreviation."};
    }
    for (std::size_t p = firstNumberProperty; p < standardsProperties.size(); ++p) {
        const std::string wrong = numberCellRefusal((table.*standardsProperties[p])(m));
        if (!wrong.empty()) return {p, cellWords(p, m, table.stdName(m)) + " " + wrong};
    }
    return {};
}

// The label's words for the property a refused label names: its own line's value where it names
// that (an uncertainty line labelled as the value), else the first property it names.
std::size_t propertyNamed(std::string_view label, std::size_t p) {
    const std::uint32_t named = propertiesOfLabel(label);
    const std::size_t value = p & ~std::size_t{1};
    if (p >= firstNumberProperty && (named >> value & 1u) != 0) return value;
    std::size_t other = 0;
    while (other < 31 && (named >> other & 1u) == 0) ++other;
    return other;
}

}  // namespace

std::string tableCellText(std::string_view field) {
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') return std::string(field);
    const std::string_view inside = field.substr(1, field.size() - 2);
    std::string text;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        if (inside[i] == '"') {
            if (i + 1 >= inside.size() || inside[i + 1] != '"') return std::string(field);
            ++i;
        }
        text += inside[i];
    }
    return text;
}

namespace {

// Reads a table file's bytes into `read` (which holds the table in use: lines the file leaves
// short keep nothing of it, as each line read replaces its whole array up to the count of
// materials). False with the words that name the line when the file is refused. A material the
// table holds but cannot put in force costs itself alone: it is read as it stands, and `faults`
// gets the words that name its line.
bool readStandards(const std::string& bytes, StandardsArea& read, std::string& refusal,
                   std::vector<std::string>& faults) {
    auto refuse = [&](const Refusal& r) {
        refusal = "Line " + std::to_string(r.line) + ": " + r.what;
        return false;
    };
    std::string text;
    // The words of an encoding refusal name the line themselves.
    if (!settingsFileText(bytes, text, refusal)) return false;
    const std::vector<std::string> lines = vb::splitLines(text);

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
        const std::string label = fields.empty() ? std::string() : tableCellText(fields[0]);
        if (!labelFitsLine(label, p)) {
            return refuse({lineNo, "its label '" + std::string(label) + "' names the " +
                                       propertyWords[propertyNamed(label, p)] +
                                       ", but the line of the " + propertyWords[p] +
                                       " belongs here: a line is missing, or lines are "
                                       "swapped."});
        }
        // The table holds absolute uncertainties and ages in Ma: a label stating otherwise
        // tells that its cells mean something else than they would be taken for.
        if (const std::string unit = labelUnitRefusal(label, p); !unit.empty())
            return refuse({lineNo, unit});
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
            if (tableCellText(fields[static_cast<std::size_t>(m)]).empty()) continue;
            return refuse({lineNo, "column " + std::to_string(m) + " holds '" +
                                       std::string(fields[static_cast<std::size_t>(m)]) +
                                       "', but the name line names " + std::to_string(read.nStd) +
                                       " reference materials. Give the material a name."});
        }
        auto& cells = read.*standardsProperties[p];
        cells(0) = label;
        for (long m = 1; m <= read.nStd; ++m)
            cells(m) =
                m <= last ? tableCellText(fields[static_cast<std::size_t>(m)]) : std::string();
    }
    for (long m = 1; m <= read.nStd; ++m) {
        const MaterialFault fault = materialFault(read, m);
        if (!fault.what.empty())
            faults.push_back("Line " + std::to_string(headerLines + 1 + fault.property) + ": " +
                             fault.what);
    }
    return true;
}

// What the load says of the materials it read but cannot put in force.
std::string faultsText(const StandardsArea& table, const std::vector<std::string>& faults) {
    std::string text = "'Zelkor-standards.txt' holds ";
    text += faults.size() == 1 ? "a reference material" : "reference materials";
    text += " that cannot be in force:\r\r";
    for (const std::string& f : faults) text += f + "\r";
    const long sound = table.nStd - static_cast<long>(faults.size());
    text += faults.size() == 1 ? "\rThis material is not recognised in file names and gives"
                               : "\rThese materials are not recognised in file names and give";
    text +=
        " the drift correction no nominal values until the cell is mended (in the defaults "
        "window's table of standards, or in the file). ";
    text += sound <= 0 ? std::string("No other reference material is in the table.")
                       : "The other " + std::to_string(sound) +
                             (sound == 1 ? " reference material is" : " reference materials are") +
                             " in force.";
    return text;
}

// What the writer refuses in a table the program holds, in the reader's words; empty when none.
// A material the reader would leave out of force is not written: the next start would be without
// it, so the user mends it first.
std::string tableRefusal(const StandardsArea& table) {
    for (std::size_t p = 0; p < standardsProperties.size(); ++p) {
        const auto& cells = table.*standardsProperties[p];
        for (long m = 0; m <= table.nStd; ++m) {
            const std::string wrong = cellBreakRefusal(cells(m));
            if (wrong.empty()) continue;
            return m == 0 ? "the label of the line of the " + std::string(propertyWords[p]) + " " +
                                wrong
                          : cellWords(p, m, table.stdName(m)) + " " + wrong;
        }
    }
    for (long m = 1; m <= table.nStd; ++m) {
        const MaterialFault fault = materialFault(table, m);
        if (fault.what.empty()) continue;
        return table.stdName(m).empty()
                   ? "the reference material in column " + std::to_string(m) + " has no name."
                   : fault.what;
    }
    return "";
}

}  // namespace

bool materialInForce(const StandardsArea& table, int m) {
    return m >= 1 && m <= table.nStd && materialFault(table, m).what.empty();
}

int faultRow(const StandardsArea& table, int m) {
    if (m < 1 || m > table.nStd) return 0;
    const MaterialFault fault = materialFault(table, m);
    return fault.what.empty() ? 0 : static_cast<int>(fault.property) + 1;
}

std::vector<bool> materialsInForce(const StandardsArea& table) {
    std::vector<bool> inForce(static_cast<std::size_t>(std::max(table.nStd, 0)) + 1, false);
    for (int m = 1; m <= table.nStd; ++m)
        inForce[static_cast<std::size_t>(m)] = materialInForce(table, m);
    return inForce;
}

int standardColumn(const StandardsArea& table, const std::vector<bool>& inForce,
                   const std::string& name) {
    if (name.empty()) return 0;
    const int n = std::min(table.nStd, static_cast<int>(inForce.size()) - 1);
    for (int j = 1; j <= n; ++j)
        if (table.stdName(j) == name) return inForce[static_cast<std::size_t>(j)] ? j : 0;
    return 0;
}

std::string cellBreakRefusal(std::string_view text) {
    if (text.find_first_of("\t\r\n") == std::string_view::npos) return "";
    return "holds a TAB or a line break, which the table file cannot hold in a cell: it would "
           "split the line. Write the text on one line, without TABs.";
}

std::string standardsFileRefusal(const ProgramArea& prog) {
    std::string bytes, refusal;
    if (!readFileBytes(standardsPath(prog), bytes)) return "";
    StandardsArea scratch;
    std::vector<std::string> faults;
    return readStandards(bytes, scratch, refusal, faults) ? "" : refusal;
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
    std::vector<std::string> faults;
    if (!readStandards(bytes, read, refusal, faults)) {
        platform.msgBox(refusedText(refusal, table.nStd <= 0), prog.programTitle,
                        platform::Icon::Exclamation);
        return false;
    }
    table = std::move(read);
    if (!faults.empty())
        platform.msgBox(faultsText(table, faults), prog.programTitle, platform::Icon::Exclamation);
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
