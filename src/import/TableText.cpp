#include "import/TableText.h"

#include <algorithm>

#include "files/TabText.h"
#include "runtime/HeadNames.h"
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

std::string textNotes(std::string_view text, char sep, std::string_view namesLine,
                      const std::string& what) {
    std::string notes;
    auto add = [&](const std::string& sentence) { notes += (notes.empty() ? "" : " ") + sentence; };
    if (text.find('\0') != std::string_view::npos) {
        add("The " + what +
            " holds zero bytes, as text written in UTF-16 (two bytes to a character) does; "
            "it is read as 8-bit text only (ANSI or UTF-8): save it so.");
        return notes;
    }
    if (text.find("\r\r\n") != std::string_view::npos)
        add("Its lines end with CR CR LF (a carriage return too many), so that an empty line "
            "stands after each of them and the line numbers of a layout count twice as many "
            "lines.");
    if (namesLine.find(sep) == std::string_view::npos) {
        for (char other : {'\t', ';', ','}) {
            if (other == sep) continue;
            const auto n = std::count(namesLine.begin(), namesLine.end(), other);
            if (n == 0) continue;
            add("The line that should hold the heads (\"" +
                vb::fileTextToUtf8(std::string(namesLine.substr(0, 60))) +
                (namesLine.size() > 60 ? "..." : "") + "\") holds no " + separatorName(sep) +
                " but " + std::to_string(n) + " " + separatorName(other) + ": the " + what +
                "'s cells are separated by " + separatorName(other) +
                ", this reader separates "
                "them by " +
                separatorName(sep) + ".");
            break;
        }
    }
    const std::string_view quoted = quotedNumber(text);
    if (!quoted.empty())
        add("Its numbers are written between quotation marks (" + std::string(quoted) +
            "), which are read as part of the cell: a quoted number is no number to the reader.");
    return notes;
}

}  // namespace zelkor::import
