#include "files/StandardsFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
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
constexpr std::size_t firstFigureUncertainty = ratioProperty(0) + 1;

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

bool oneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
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

// A label (in lower case) cut into its words, numbers and marks, in their order. Blanks part
// them and are no mark; the signs "±", "‰", "×" and "’" are marks of their own, not letters.
struct Token {
    enum Kind { Word, Number, Mark } kind;
    std::string_view text;
    double number = 0.0;  // a number's value, its power of ten included ("10^6", "1e6")
    bool level = false;   // a "%" that closes a confidence level
};

std::vector<Token> labelTokens(const std::string& text) {
    std::vector<Token> tokens;
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t b = i;
        const std::string_view rest(text.data() + i, text.size() - i);
        bool sign = false;
        for (std::string_view s : {"\xC2\xB1", "\xE2\x80\xB0", "\xC3\x97", "\xE2\x80\x99"}) {
            if (rest.substr(0, s.size()) != s) continue;
            tokens.push_back({Token::Mark, rest.substr(0, s.size())});
            i += s.size();
            sign = true;
            break;
        }
        if (sign) continue;
        if (isDigit(text[i])) {
            while (isDigit(at(i)) || ((at(i) == '.' || at(i) == ',') && isDigit(at(i + 1)))) ++i;
            std::string digits = text.substr(b, i - b);
            std::replace(digits.begin(), digits.end(), ',', '.');
            double value = 0.0;
            vb::parseNumber(digits, value);
            // A power of the number ("10^6", "10**6") or of ten ("1e6", "1E+06").
            std::size_t e = i;
            const bool power = at(e) == '^' || (at(e) == '*' && at(e + 1) == '*');
            const bool exponent = !power && at(e) == 'e';
            if (power || exponent) {
                e += at(e) == '*' ? 2 : 1;
                if (exponent && (at(e) == '+' || at(e) == '-')) ++e;
                const std::size_t d = e;
                while (isDigit(at(e))) ++e;
                if (e > d && !isWordByte(at(e))) {
                    double n = 0.0;
                    vb::parseNumber(text.substr(d, e - d), n);
                    const bool negative = exponent && text[d - 1] == '-';
                    value = power ? std::pow(value, n) : value * std::pow(10.0, negative ? -n : n);
                    i = e;
                }
            }
            tokens.push_back({Token::Number, std::string_view(text.data() + b, i - b), value});
        } else if (isWordByte(text[i])) {
            while (i < text.size() && isWordByte(text[i]) && text.compare(i, 2, "\xC2\xB1") != 0 &&
                   text.compare(i, 3, "\xE2\x80\xB0") != 0 && text.compare(i, 2, "\xC3\x97") != 0 &&
                   text.compare(i, 3, "\xE2\x80\x99") != 0)
                ++i;
            tokens.push_back({Token::Word, std::string_view(text.data() + b, i - b)});
        } else {
            ++i;
            if (text[b] == ' ') continue;
            tokens.push_back({Token::Mark, std::string_view(text.data() + b, 1), 0.0,
                              text[b] == '%' && closesConfidenceLevel(text, b)});
        }
    }
    return tokens;
}

// Words of a confidence level ("conf.", "c.l.", "Konfidenz", "Vertrauensniveau"): they say at
// which level a figure is given, and stand beside a value as well as beside its uncertainty.
bool levelWord(std::string_view word) {
    if (contains(word, "confiden") || contains(word, "konfiden")) return true;
    if (word.rfind("vertrauens", 0) == 0)
        return !contains(word, "bereich") && !contains(word, "interval");
    return word == "cl" || word == "conf";
}

// Whether a word (in lower case) is one laboratories write for an uncertainty, in English and in
// the other languages tables are kept in: "uncert.", "unc", "error", "err", "sigma", "sd", "se",
// "sem" (the standard error of the mean, as "s.e.m."), "Fehler", "Unsicherheit",
// "Standardabweichung", "incertitude", "incertidumbre", "errore", a confidence interval ("CI",
// "Vertrauensbereich") ... `afterDigit`: the word follows a number, as
// the "s" of "2s" or "1 s" does. The words of a level alone are not among them.
bool uncertaintyWord(std::string_view word, bool afterDigit) {
    if (word.rfind("err", 0) == 0 || word == "unc") return true;
    for (std::string_view stem : {"uncert", "unsicher", "incert", "fehler", "abweich", "sigma",
                                  "interval", "vertrauensbereich"})
        if (contains(word, stem)) return true;
    return oneOf(word, {"sd", "se", "sem", "dev", "stdev", "\xCF\x83", "ci"}) ||
           (word == "s" && afterDigit);
}

// How a label speaks of an uncertainty: by one of those words or by a sign ("±", "+/-", "+-",
// "σ"), or only by the level it is given at ("95%", "[95% c.l.]", "(95% conf.)").
enum class UncertaintyMention { None, Level, Named };
UncertaintyMention uncertaintyMention(const std::string& text, const std::vector<Token>& tokens) {
    for (std::string_view sign : {"\xC2\xB1", "+/-", "+-", "\xCF\x83"})
        if (contains(text, sign)) return UncertaintyMention::Named;
    bool level = contains(text, "c.l.");
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const Token& token = tokens[t];
        level = level || (token.kind == Token::Mark && token.level);
        if (token.kind != Token::Word) continue;
        const bool afterDigit = t > 0 && tokens[t - 1].kind == Token::Number;
        if (uncertaintyWord(token.text, afterDigit)) return UncertaintyMention::Named;
        level = level || levelWord(token.text);
    }
    return level ? UncertaintyMention::Level : UncertaintyMention::None;
}

// What a label names: the text lines' properties (0 to 3) and the number lines' values (4, 6 ...
// 18) as bits, and how it speaks of an uncertainty.
struct LabelWords {
    std::uint32_t named = 0;
    bool uncertainty = false;       // an uncertainty, or the level one is given at
    bool uncertaintyNamed = false;  // an uncertainty itself: "uncertainty", "2s", "±"
    bool relative = false;          // a share of the value: "%", "rel.", "per cent"
    double yearsPerUnit = 0.0;      // the unit of years it gives the age in; 0 for none
};

// Whether the tokens from `t` on state a share of the value ("%", "‰", "rel.", "per cent", "pct",
// "v.H.", "parts per hundred", "Prozent", "pour cent", "por ciento", "percentuale" ...), in the
// languages the program reads heads in. A per cent that closes a confidence level ("95 per cent")
// states none.
bool relativeMention(const std::vector<Token>& tokens, std::size_t t) {
    const Token& token = tokens[t];
    if (token.kind == Token::Mark)
        return (token.text == "%" && !token.level) || token.text == "\xE2\x80\xB0";
    if (token.kind != Token::Word) return false;
    const bool afterLevel = t > 0 && tokens[t - 1].kind == Token::Number &&
                            tokens[t - 1].number >= 50.0 && tokens[t - 1].number < 100.0;
    // The word after it, past the dots of an abbreviation ("v.H.").
    std::size_t n = t + 1;
    while (n < tokens.size() && tokens[n].kind == Token::Mark && tokens[n].text == ".") ++n;
    const std::string_view next =
        n < tokens.size() && tokens[n].kind == Token::Word ? tokens[n].text : "";
    const std::string_view word = token.text;
    if ((oneOf(word, {"per", "pour", "por", "pro"}) &&
         oneOf(next, {"cent", "ciento", "cento", "centum"})) ||
        oneOf(word, {"percent", "prozent", "pourcent", "percento", "pct"}))
        return !afterLevel;
    if ((oneOf(word, {"per", "pour", "por"}) && oneOf(next, {"mil", "mill", "mille"})) ||
        (word == "v" && next == "h") || (word == "vom" && next == "hundert") ||
        (oneOf(word, {"part", "parts"}) && next == "per"))
        return true;
    return oneOf(word,
                 {"rel", "relative", "relativ", "relatif", "relativa", "relativo", "percentage",
                  "prozentual", "pourcentage", "porcentaje", "percentuale", "porcentagem",
                  "percentagem", "vh", "permil", "permille", "promille", "ppm"});
}

// Whether a label states a share of the value rather than an absolute amount. A word of denial
// takes a mention back only where it denies that mention: just before it, or before "in", "de" or
// an opening mark ("(abs., not %)", "absolute (not relative)", "not in %", "pas de %",
// "non-relative"). A word between denies that word instead ("without lambda %" is a relative
// uncertainty without the decay constant's). "sem" ("without" in Portuguese) is no denial: "SEM",
// like "SE", "SD" or "MSWD", is the field's word for a kind of uncertainty, and "(2 SEM, %)" is a
// relative one.
bool statesRelative(const std::vector<Token>& tokens) {
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (!relativeMention(tokens, t)) continue;
        std::size_t before = t;
        while (before > 0 && ((tokens[before - 1].kind == Token::Mark &&
                               oneOf(tokens[before - 1].text, {"(", "[", "-", "\"", "'"})) ||
                              (tokens[before - 1].kind == Token::Word &&
                               oneOf(tokens[before - 1].text, {"in", "im", "en", "de"}))))
            --before;
        const bool denied =
            before > 0 && tokens[before - 1].kind == Token::Word &&
            oneOf(tokens[before - 1].text, {"not", "no", "non", "nicht", "kein", "keine", "pas",
                                            "ni", "sin", "senza", "without", "ohne", "sans"});
        if (!denied) return true;
    }
    return false;
}

// Whether a number is a whole power of ten (1, 10, 1000, 10^6), as a unit of years is counted in.
bool powerOfTen(double n) {
    if (!(n >= 1.0)) return false;
    const double e = std::log10(n);
    return std::fabs(e - std::round(e)) < 1e-9;
}

// The years one unit of a label's ages stands for: 10^6 for "Ma", "Myr", "million years",
// "Mio. Jahre", "millions of years", "[10^6 years]" and "[Ma = 10^6 yr]"; 10^9 for "Ga",
// "thousand million years", "[1000 million years]", "[million years x 1000]"; 10^3 for "ka"; 1
// for "years". 0 when the label names no unit of years. Where it names one more than once, the
// first that is not Ma.
double yearsPerUnit(const std::string& text, const std::vector<Token>& tokens) {
    double found = 0.0;
    const auto take = [&found](double years) {
        if (found == 0.0 || found == 1e6) found = years;
    };
    if (contains(text, "[a]") || contains(text, "(a)")) take(1.0);
    // A unit is read from a run of words, powers of ten and joining marks ("thousand million
    // years", "10^6 yr", "Mega-years", "millions of years", "million years x 1000"); any other
    // word, number or mark ends the run.
    double scale = 1.0;
    bool unit = false;
    const auto end = [&] {
        if (unit) take(scale);
        scale = 1.0;
        unit = false;
    };
    for (const Token& token : tokens) {
        const std::string_view w = token.text;
        if (token.kind == Token::Number) {
            if (powerOfTen(token.number)) {
                scale *= token.number;
            } else {
                end();
            }
            continue;
        }
        if (token.kind == Token::Mark) {
            if (!oneOf(w, {".", "-", "'", "*", "\xC3\x97", "\xE2\x80\x99"})) end();
            continue;
        }
        if (oneOf(w, {"thousand", "thousands", "tausend", "mille", "mil", "mila"})) {
            scale *= 1e3;
        } else if (oneOf(w, {"million", "millions", "millionen", "mio", "mill", "mega", "millones",
                             "mill\xC3\xB3n", "milione", "milioni", "milh\u00f5es", "milh\xC3\xA3o",
                             "mln"})) {
            scale *= 1e6;
        } else if (oneOf(w, {"billion", "billions", "milliarde", "milliarden", "milliard",
                             "milliards", "mrd", "giga", "miliardo", "miliardi"})) {
            scale *= 1e9;
        } else if (oneOf(w, {"yr", "yrs", "year", "years", "jahr", "jahre", "jahren", "ans",
                             "ann\u00e9e", "ann\u00e9es", "annee", "annees", "a\xC3\xB1o",
                             "a\xC3\xB1os", "anno", "anni", "ano", "anos"})) {
            unit = true;
        } else if (oneOf(w, {"ma", "myr", "my", "mya"})) {
            scale *= 1e6;
            unit = true;
        } else if (oneOf(w, {"ga", "gyr", "gy", "byr", "bya"})) {
            scale *= 1e9;
            unit = true;
        } else if (oneOf(w, {"ka", "kyr", "ky", "kya"})) {
            scale *= 1e3;
            unit = true;
        } else if (!oneOf(w, {"of", "x", "von", "de", "di", "d", "des", "del", "da", "do"})) {
            end();
        }
    }
    end();
    return found;
}

// A unit of years in words, as a refusal names it: "Ga (thousands of millions of years)".
std::string yearsWords(double years) {
    if (years == 1e9) return "Ga (thousands of millions of years)";
    if (years == 1e3) return "ka (thousands of years)";
    if (years == 1.0) return "years";
    if (!std::isfinite(years)) return "units of more years than a number holds";
    return "units of " + vb::generalNumber(years) + " years";
}

constexpr std::uint32_t bit(std::size_t property) {
    return std::uint32_t{1} << property;
}

LabelWords readLabel(std::string_view label) {
    const std::string text = lower(label);
    const std::vector<Token> tokens = labelTokens(text);
    std::vector<std::string_view> words;
    std::vector<int> masses;  // the mass numbers of isotopes, in their order
    for (const Token& token : tokens) {
        if (token.kind == Token::Word) words.push_back(token.text);
        const bool whole = token.text.find_first_not_of("0123456789") == std::string_view::npos;
        if (token.kind == Token::Number && whole && token.number >= 200 && token.number <= 240)
            masses.push_back(static_cast<int>(token.number));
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
    const UncertaintyMention mention = uncertaintyMention(text, tokens);
    read.uncertainty = mention != UncertaintyMention::None;
    read.uncertaintyNamed = mention == UncertaintyMention::Named;
    read.relative = statesRelative(tokens);
    read.yearsPerUnit = yearsPerUnit(text, tokens);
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
            if (uncertaintyWord(word, false) || levelWord(word)) continue;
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
    if (p >= 18 && read.yearsPerUnit != 0.0 && read.yearsPerUnit != 1e6)
        return quoted + "gives the " + propertyWords[p] + " in " + yearsWords(read.yearsPerUnit) +
               ", but the table holds them in Ma (millions of years): its cells would be taken as "
               "Ma. Give them in Ma, labelled so.";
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

std::string uncertaintyFigureRefusal(std::string_view value, std::string_view uncertainty,
                                     std::size_t p) {
    if (p + 1 < firstFigureUncertainty || p + 1 >= standardsProperties.size() || (p & 1u) != 0)
        return "";
    double v = 0.0, u = 0.0;
    if (!vb::parseNumber(std::string(value), v) || !vb::parseNumber(std::string(uncertainty), u) ||
        !(u > 0.0) || u < v)
        return "";
    return "is " + std::string(uncertainty) + ", as large as its " + propertyWord(p) + " (" +
           std::string(value) +
           ") or larger, which the uncertainty of a nominal value never is: the two are swapped, "
           "or the uncertainty is not absolute.";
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

// Why material m, or one nominal value of it, cannot be in force, with the property line it
// stands on; empty words when it can. A material is its column: its name, and a value or nothing
// in every number cell. A nominal value is its pair of lines: the value and its uncertainty.
struct MaterialFault {
    std::size_t property = 0;
    std::string what;
    bool withValueLine = false;  // the line before `property`, its value's, is named as well:
                                 // the fault keeps that value out of force, not the material
};

// The words that name the line(s) of a fault: "Line 18" or "Lines 17 and 18".
std::string faultLines(const MaterialFault& fault) {
    const int line = headerLines + 1 + static_cast<int>(fault.property);
    return fault.withValueLine
               ? "Lines " + std::to_string(line - 1) + " and " + std::to_string(line)
               : "Line " + std::to_string(line);
}
// The fault of the pair whose value is property p (a ratio or the age) of material m: an
// uncertainty as large as its value or larger. It costs that value alone.
MaterialFault pairFault(const StandardsArea& table, long m, std::size_t p) {
    const std::string wrong = uncertaintyFigureRefusal((table.*standardsProperties[p])(m),
                                                       (table.*standardsProperties[p + 1])(m), p);
    if (wrong.empty()) return {};
    const int line = headerLines + 1 + static_cast<int>(p);
    return {p + 1,
            cellWords(p + 1, m, table.stdName(m)) + " " + wrong + " Give the " + propertyWord(p) +
                " on line " + std::to_string(line) + " and its absolute uncertainty on line " +
                std::to_string(line + 1) + ".",
            true};
}

// The first fault of material m: of its column where `pairs` is false, else of its column or of
// one of its pairs.
MaterialFault materialFault(const StandardsArea& table, long m, bool pairs = true) {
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
    if (!pairs) return {};
    for (std::size_t p = firstFigureUncertainty - 1; p + 1 < standardsProperties.size(); p += 2)
        if (MaterialFault fault = pairFault(table, m, p); !fault.what.empty()) return fault;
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

// Why a row label cannot stand on the line of property p: it names other lines' properties and
// nothing of its own (lines missing or swapped), or its own in another unit than the table's.
std::string lineLabelRefusal(const std::string& label, std::size_t p) {
    if (!labelFitsLine(label, p))
        return "its label '" + label + "' names the " + propertyWords[propertyNamed(label, p)] +
               ", but the line of the " + propertyWords[p] +
               " belongs here: a line is missing, or lines are swapped.";
    // The table holds absolute uncertainties and ages in Ma: a label stating otherwise tells
    // that its cells mean something else than they would be taken for.
    return labelUnitRefusal(label, p);
}

// Why value line p and the uncertainty line after it cannot be read as they stand: their figures
// or their labels show the two swapped. One material whose uncertainty is smaller than its value
// shows the lines in their places, whatever the labels say. Where none does, the labels tell
// where each names the other's property: the value's names an uncertainty ("2s", "error") and
// the line below names the value and no uncertainty, a confidence level at most ("206Pb/238U (95%
// c.l.)"); a label that names only a level ("(95% conf.)") is an uncertainty's. Else the figures
// tell where the uncertainties of two materials or more are as large as their values; one such
// material alone is a slip of its own and costs only that value of it (pairFault). Empty when the
// lines are sound.
std::string swappedLinesRefusal(const StandardsArea& table, std::size_t p) {
    const auto& values = table.*standardsProperties[p];
    const auto& uncertainties = table.*standardsProperties[p + 1];
    long first = 0;
    int larger = 0;
    for (long m = 1; m <= table.nStd; ++m) {
        if (!uncertaintyFigureRefusal(values(m), uncertainties(m), p).empty()) {
            if (first == 0) first = m;
            ++larger;
        } else if (numberCell(values(m)) == NumberCell::Number &&
                   numberCell(uncertainties(m)) == NumberCell::Number) {
            return "";
        }
    }
    const std::string valueLine = std::to_string(headerLines + 1 + static_cast<int>(p));
    const std::string uncertaintyLine = std::to_string(headerLines + 2 + static_cast<int>(p));
    const std::string lines = "Lines " + valueLine + " and " + uncertaintyLine + ": ";
    const LabelWords below = readLabel(uncertainties(0));
    if (readLabel(values(0)).uncertaintyNamed && !below.uncertaintyNamed &&
        (below.named & bit(p)) != 0)
        return lines + "the label of line " + valueLine + ", '" + values(0) +
               "', names an uncertainty, and the label of line " + uncertaintyLine + ", '" +
               uncertainties(0) + "', names the " + propertyWords[p] +
               " and no uncertainty (a confidence level alone may stand beside a value): the line "
               "of the " +
               propertyWords[p] + " and the line of their uncertainties are swapped. Put the " +
               propertyWords[p] + " on line " + valueLine + " and their uncertainties on line " +
               uncertaintyLine + ", each under its own label.";
    if (larger < 2) return "";
    return lines + "the " + propertyWords[p + 1] + " on line " + uncertaintyLine +
           " are as large as their " + propertyWords[p] + " on line " + valueLine +
           " or larger (column " + std::to_string(first) + " (" + table.stdName(first) +
           "): " + uncertainties(first) + " for " + values(first) +
           "), which the uncertainty of a nominal value never is: the two lines are swapped, or "
           "line " +
           uncertaintyLine + " holds no absolute uncertainties. Put the " + propertyWords[p] +
           " on line " + valueLine + " and their absolute uncertainties on line " +
           uncertaintyLine + ".";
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

// What a table read holds but cannot put in force, each in the words that name its line: whole
// materials, and nominal values (with the words that name the value: "208Pb/232Th ratio of
// 91500").
struct ReadFaults {
    std::vector<std::string> materials;
    std::vector<std::pair<std::string, std::string>> values;
    bool empty() const { return materials.empty() && values.empty(); }
};

// Reads a table file's bytes into `read` (which holds the table in use: lines the file leaves
// short keep nothing of it, as each line read replaces its whole array up to the count of
// materials). False with the words that name the line when the file is refused. A material the
// table holds but cannot put in force costs itself alone, and a nominal value whose pair cannot
// be in force costs that value alone: each is read as it stands, and `faults` gets the words that
// name its line.
bool readStandards(const std::string& bytes, StandardsArea& read, std::string& refusal,
                   ReadFaults& faults) {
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
        if (const std::string wrong = lineLabelRefusal(label, p); !wrong.empty())
            return refuse({lineNo, wrong});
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
        if (p > firstNumberProperty && (p & 1u) != 0) {
            if (const std::string swapped = swappedLinesRefusal(read, p - 1); !swapped.empty()) {
                refusal = swapped;
                return false;
            }
        }
    }
    for (long m = 1; m <= read.nStd; ++m) {
        if (const MaterialFault fault = materialFault(read, m, false); !fault.what.empty()) {
            faults.materials.push_back(faultLines(fault) + ": " + fault.what);
            continue;
        }
        for (std::size_t p = firstFigureUncertainty - 1; p + 1 < standardsProperties.size(); p += 2)
            if (const MaterialFault fault = pairFault(read, m, p); !fault.what.empty())
                faults.values.emplace_back(faultLines(fault) + ": " + fault.what,
                                           propertyWord(p) + " of " + read.stdName(m));
    }
    return true;
}

// What the load says of the materials and the nominal values it read but cannot put in force.
std::string faultsText(const StandardsArea& table, const ReadFaults& faults) {
    const std::size_t materials = faults.materials.size(), values = faults.values.size();
    std::string text = "'Zelkor-standards.txt' holds ";
    if (materials > 0) text += materials == 1 ? "a reference material" : "reference materials";
    if (materials > 0 && values > 0) text += " and ";
    if (values > 0) text += values == 1 ? "a nominal value" : "nominal values";
    text += " that cannot be in force:\r\r";
    for (const std::string& f : faults.materials) text += f + "\r";
    for (const auto& f : faults.values) text += f.first + "\r";
    const char* const mend = " (in the defaults window's table of standards, or in the file)";
    if (materials > 0) {
        const long sound = table.nStd - static_cast<long>(materials);
        text += materials == 1 ? "\rThis material is not recognised in file names and gives"
                               : "\rThese materials are not recognised in file names and give";
        text += std::string(" the drift correction no nominal values until the cell is mended") +
                mend + ". ";
        text += sound <= 0
                    ? std::string("No other reference material is in the table.")
                    : "The other " + std::to_string(sound) +
                          (sound == 1 ? " reference material is" : " reference materials are") +
                          " in force.";
        if (values > 0) text += "\r";
    }
    // A value out of force costs only what takes it: the material's other values stay in force,
    // and its data files are recognised.
    if (values > 0)
        text += values == 1
                    ? "\rNo " + faults.values.front().second +
                          " is taken as a nominal value until the cell is mended" + mend +
                          "; the material's other values are in force."
                    : "\rNone of these values is taken as a nominal value until its cell is "
                      "mended" +
                          std::string(mend) + "; the materials' other values are in force.";
    return text;
}

// What the writer refuses in a table the program holds, in the reader's words; empty when none.
// A material or a nominal value the reader would leave out of force is not written: the next start
// would be without it, so the user mends it first.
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
    // The labels and the pairs of lines by the reader's rules.
    for (std::size_t p = 0; p < standardsProperties.size(); ++p) {
        const std::string line = "Line " + std::to_string(headerLines + 1 + static_cast<int>(p));
        if (const std::string wrong = lineLabelRefusal((table.*standardsProperties[p])(0), p);
            !wrong.empty())
            return line + ": " + wrong;
        if (p <= firstNumberProperty || (p & 1u) == 0) continue;
        if (const std::string swapped = swappedLinesRefusal(table, p - 1); !swapped.empty())
            return swapped;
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
    return m >= 1 && m <= table.nStd && materialFault(table, m, false).what.empty();
}

bool nominalInForce(const StandardsArea& table, int m, std::size_t p) {
    return materialInForce(table, m) && pairFault(table, m, p).what.empty();
}

std::vector<bool> nominalsInForce(const StandardsArea& table, std::size_t p) {
    std::vector<bool> inForce = materialsInForce(table);
    for (int m = 1; m <= table.nStd; ++m)
        if (inForce[static_cast<std::size_t>(m)])
            inForce[static_cast<std::size_t>(m)] = pairFault(table, m, p).what.empty();
    return inForce;
}

NominalFault nominalFault(const StandardsArea& table, const std::string& name, std::size_t p) {
    if (name.empty()) return {};
    int m = 1;
    while (m <= table.nStd && table.stdName(m) != name) ++m;
    if (m > table.nStd) return {};
    MaterialFault fault = materialFault(table, m, false);
    if (fault.what.empty()) fault = pairFault(table, m, p);
    if (fault.what.empty()) return {};
    return {headerLines + 1 + static_cast<int>(fault.property), m,
            cellWords(fault.property, m, name), faultLines(fault) + ": " + fault.what,
            fault.withValueLine};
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
    ReadFaults faults;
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
    ReadFaults faults;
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
