#include "import/TableText.h"

#include <algorithm>
#include <cctype>

#include "files/TabText.h"
#include "files/TextFile.h"
#include "runtime/HeadNames.h"
#include "runtime/NumberRules.h"
#include "runtime/VbText.h"

namespace zelkor::import {

TableLines tableLines(std::string_view text) {
    text = vb::withoutByteOrderMark(text);
    TableLines t;
    t.lines = vb::splitLineViews(text);
    t.lastEnded = text.empty() || text.back() == '\r' || text.back() == '\n';
    return t;
}

void readHeads(std::string_view line, char sep, std::vector<std::string>& heads) {
    std::vector<std::string_view> fields;
    files::splitFields(line, sep, fields);
    heads.clear();
    heads.reserve(fields.size());
    for (std::string_view f : fields) heads.emplace_back(vb::headName(f));
}

namespace {

std::string separatorName(char c) {
    switch (c) {
        case '\t':
            return "tabs";
        case ',':
            return "commas";
        case ';':
            return "semicolons";
        case ' ':
            return "blanks";
        default:
            return std::string("\"") + c + "\" characters";
    }
}

// The first number written between quotation marks, as it stands; empty when there is none.
std::string_view quotedNumber(std::string_view text) {
    for (std::size_t at = text.find('"'); at != std::string_view::npos;
         at = text.find('"', at + 1)) {
        const std::size_t end = text.find('"', at + 1);
        if (end == std::string_view::npos) break;
        const std::string_view inside = text.substr(at + 1, end - at - 1);
        double v = 0.0;
        if (!inside.empty() && inside.size() < 40 && vb::wholeNumber(inside, v))
            return text.substr(at, end - at + 1);
        at = end;
    }
    return {};
}

}  // namespace

bool decimalCommaNumber(std::string_view cell) {
    cell = vb::headName(cell);
    std::size_t i = 0;
    if (i < cell.size() && (cell[i] == '+' || cell[i] == '-')) ++i;
    const std::size_t digits = i;
    while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9') ++i;
    if (i == digits || i >= cell.size() || cell[i] != ',') return false;
    const std::size_t decimals = ++i;
    while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9') ++i;
    return i > decimals && i == cell.size();
}

bool noValueMark(std::string_view cell) {
    std::string text = vb::fileTextToUtf8(std::string(vb::headName(cell)));
    if (saysNoValue(text)) return true;
    if (text.empty()) return false;
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // What instrument software and spreadsheets write besides the words every table uses.
    static constexpr std::string_view words[] = {
        "+nan",          "-nan",    "nd",        "none",    "null",     "#null!",
        "nil",           "inf",     "+inf",      "-inf",    "infinity", "+infinity",
        "-infinity",     "#value!", "#div/0!",   "#num!",   "#ref!",    "#name?",
        "#getting_data", "error",   "err",       "missing", "overflow", "underflow",
        "over",          "under",   "saturated", "sat",     "invalid",  "void"};
    for (std::string_view w : words)
        if (text == w) return true;
    // Other marks alone: no letter, no digit, only punctuation ("#####", "*", "...").
    return std::all_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x80 && std::ispunct(c);
    });
}

const char* const decimalPointWayOn =
    "Save the file again with \".\" as the decimal point (in the spreadsheet's or the system's "
    "language settings) and open it again.";

namespace {

// The first cell written with a decimal comma on the lines after `namesLine` whose cells are
// separated by `sep`; empty when there is none.
std::string_view decimalCommaCell(const TableLines& lines, std::string_view namesLine, char sep) {
    bool afterNames = false;
    std::vector<std::string_view> cells;
    std::size_t looked = 0;
    for (std::string_view line : lines.lines) {
        if (!afterNames) {
            afterNames = line.data() == namesLine.data();
            continue;
        }
        if (++looked > 50) break;
        files::splitFields(line, sep, cells);
        for (std::string_view cell : cells)
            if (decimalCommaNumber(cell)) return cell;
    }
    return {};
}

// How many runs of blanks separate the words of `namesLine`, when blanks are what separates the
// cells of the table: the line after it holds no `sep` and splits at blanks into numbers mostly
// (two at least). 0 when they are not; a title line ("Sample 91500 zircon") over another one is
// no table.
long blankSeparated(std::string_view text, std::string_view namesLine, char sep) {
    auto cells = [](std::string_view line) {
        std::vector<std::string_view> out;
        for (std::size_t i = 0; i < line.size();) {
            const std::size_t start = line.find_first_not_of(' ', i);
            if (start == std::string_view::npos) break;
            const std::size_t end = std::min(line.find(' ', start), line.size());
            out.push_back(line.substr(start, end - start));
            i = end;
        }
        return out;
    };
    const std::vector<std::string_view> heads = cells(namesLine);
    if (heads.size() < 2) return 0;
    bool afterNames = false;
    for (std::string_view line : tableLines(text).lines) {
        if (!afterNames) {
            afterNames = line.data() == namesLine.data();
            continue;
        }
        if (line.find_first_not_of(' ') == std::string_view::npos) continue;
        if (line.find(sep) != std::string_view::npos) return 0;
        const std::vector<std::string_view> data = cells(line);
        double v = 0.0;
        const auto numbers = std::count_if(
            data.begin(), data.end(), [&](std::string_view c) { return vb::wholeNumber(c, v); });
        const bool tableLine = numbers >= 2 && numbers * 3 >= static_cast<long>(data.size()) * 2;
        return tableLine ? static_cast<long>(heads.size()) - 1 : 0;
    }
    return 0;
}

// How a file whose cells are separated by `other` is read by a reader that separates them by
// `sep`.
std::string separatorWayOn(char sep, char other, const std::string& what) {
    if (what != "file") return "Copy the table with tabs between its cells.";
    if (other == '\t')
        return "Give the file the ending \".txt\", which is read as tab-separated text, or "
               "register its ending as the tab-separated extension in Customize Import.";
    if (other == ',' && sep == '\t')
        return "Give the file the ending \".csv\", which is read as comma-separated text, or "
               "register its ending as the comma-separated extension in Customize Import.";
    return "Save it again with commas between its cells (comma-separated text, \".csv\").";
}

}  // namespace

namespace {

// A spreadsheet workbook given a text file's ending: the newer formats are zip archives, the
// older ones compound documents. Either is named by its first bytes, whatever the archive holds
// (a zip stored without compression shows its parts' text, which would suggest other causes).
bool isWorkbook(std::string_view bytes) {
    using namespace std::string_view_literals;
    return bytes.starts_with("PK\x03\x04"sv) ||
           bytes.starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv);
}

}  // namespace

std::string refusalWithCauses(std::string_view text, char sep, std::string_view namesLine,
                              const std::string& what, const std::string& refusal) {
    if (what == "file" && isWorkbook(text))
        return "The file is a spreadsheet workbook, not text, whatever its ending says: Zelkor "
               "reads the measurements as text only. Open it in the spreadsheet program, save "
               "the sheet as comma-separated text (\".csv\") or as tab-separated text "
               "(\".txt\"), and open that file.";
    if (files::savedAsUtf16(text))
        return "The " + what +
               " is written in UTF-16 (two bytes to a character, as \"Unicode text\"), which "
               "is not read: only 8-bit text is (ANSI or UTF-8). Save it again so and open it "
               "again.";
    std::string causes;
    auto add = [](std::string& to, const std::string& sentence) {
        to += (to.empty() ? "" : " ") + sentence;
    };
    if (text.find("\r\r\n") != std::string_view::npos)
        add(causes,
            "Its lines end with CR CR LF (a carriage return too many), so that an empty line "
            "stands after each of them and the line numbers of a layout count twice as many "
            "lines. Save it again with plain line ends.");
    if (namesLine.find(sep) == std::string_view::npos) {
        for (char other : {'\t', ';', ',', '|', ' '}) {
            if (other == sep) continue;
            const auto n = other == ' ' ? blankSeparated(text, namesLine, sep)
                                        : std::count(namesLine.begin(), namesLine.end(), other);
            if (n == 0) continue;
            const TableLines lines = tableLines(text);
            const std::string_view comma = decimalCommaCell(lines, namesLine, other);
            std::string sentence =
                "The line that should hold the heads (\"" +
                vb::fileTextToUtf8(std::string(namesLine.substr(0, 60))) +
                (namesLine.size() > 60 ? "..." : "") + "\") holds no " + separatorName(sep) +
                " but " +
                (other == ' ' ? std::to_string(n + 1) + " words between blanks"
                              : std::to_string(n) + " " + separatorName(other)) +
                ": the " + what + "'s cells are separated by " + separatorName(other) +
                (comma.empty() ? ""
                               : ", and its numbers are written with a decimal comma (\"" +
                                     std::string(comma) + "\")") +
                ", this reader separates them by " + separatorName(sep) +
                (comma.empty() ? "" : " and reads numbers with a decimal point") + ".";
            add(causes, sentence);
            // A file saved with a decimal comma is refused for it by every reader, whatever
            // separates its cells: the way on takes both.
            add(causes, comma.empty() || what != "file"
                            ? separatorWayOn(sep, other, what)
                            : "Save the file again with \".\" as the decimal point (in the "
                              "spreadsheet's or the system's language settings), as "
                              "comma-separated text (\".csv\"), and open it again.");
            break;
        }
    }
    std::string out = causes.empty() ? refusal : causes + "\r\r" + refusal;
    const std::string_view quoted = quotedNumber(text);
    if (!quoted.empty() && refusal.find("quotation marks") == std::string::npos)
        out += "\r\rIts numbers are written between quotation marks (" + std::string(quoted) +
               "), which are read as part of the cell: a quoted number is no number to the "
               "reader.";
    return out;
}

}  // namespace zelkor::import
