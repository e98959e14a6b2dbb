/*
 * Reads a text file item by item as comma-separated values: quoted texts, #TRUE#/#FALSE#, numbers,
 * plain texts and empty items. A read position and an after-comma flag carry state between calls,
 * so that an empty item after a trailing comma is returned before the line end is passed. The
 * start and end of the last item are kept for lastLine and lastItemAsWritten, which messages use.
 * readLine and skipLine take a line raw and clear the pending comma.
 */
#include "files/ItemReader.h"

#include <algorithm>

#include "files/TextFile.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::files {

ItemReader ItemReader::fromFile(const std::string& path) {
    std::string text;
    // A file that cannot be read raises FileNotFound with its path.
    if (!readFileText(path, text)) throw RunTimeError(RunTimeCode::FileNotFound, path);
    return ItemReader(std::move(text));
}

// CR LF, a lone CR or a lone LF each count as one line end.
void ItemReader::consumeLineEnd() {
    if (m_pos < m_text.size() && m_text[m_pos] == '\r') {
        ++m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == '\n') ++m_pos;
    } else if (m_pos < m_text.size() && m_text[m_pos] == '\n') {
        ++m_pos;
    }
}

bool ItemReader::atEnd() const {
    // After a comma an item is still due, even when only blanks follow.
    if (m_afterComma) return false;
    for (std::size_t i = m_pos; i < m_text.size(); ++i)
        if (!(m_text[i] == ' ' || m_text[i] == '\t' || isLineEnd(i))) return false;
    return true;
}

int ItemReader::lastLine() const {
    return lineAt(m_text, m_itemStart);
}

std::string ItemReader::lastItemAsWritten() const {
    std::size_t end = std::min(m_itemEnd, m_text.size());
    while (end > m_itemStart && (m_text[end - 1] == ' ' || m_text[end - 1] == '\t')) --end;
    return end > m_itemStart ? m_text.substr(m_itemStart, end - m_itemStart) : std::string();
}

Value ItemReader::readItem() {
    m_cut = false;
    // A comma followed only by blanks and a line end, or the end of the text, makes an empty item,
    // and that line end is consumed, so "1,\r\n2" reads 1, empty, 2.
    if (m_afterComma) {
        m_afterComma = false;
        std::size_t i = m_pos;
        while (i < m_text.size() && (m_text[i] == ' ' || m_text[i] == '\t')) ++i;
        if (i >= m_text.size() || isLineEnd(i)) {
            m_itemStart = i;
            m_itemEnd = i;
            m_pos = i;
            consumeLineEnd();
            return Value();
        }
    }
    // Blanks and whole empty lines before an item are skipped, so an item may start on a later
    // line; when nothing is left, InputPastEnd is raised.
    while (m_pos < m_text.size() &&
           (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || isLineEnd(m_pos)))
        ++m_pos;
    if (m_pos >= m_text.size()) throw RunTimeError(RunTimeCode::InputPastEnd);
    m_itemStart = m_pos;

    if (m_text[m_pos] == '"') {
        const std::size_t start = m_pos + 1;
        // A quote within a text cannot be escaped: the first quote after the opening one ends it,
        // and with none the item runs to the end of the text.
        std::size_t end = m_text.find('"', start);
        if (end == std::string::npos) end = m_text.size();
        std::string item = m_text.substr(start, end - start);
        m_pos = end < m_text.size() ? end + 1 : end;
        // Whatever stands between the closing quote and the delimiter is not part of the item.
        while (m_pos < m_text.size() && m_text[m_pos] != ',' && !isLineEnd(m_pos)) {
            // m_cut records that characters other than blanks after the closing quote were
            // dropped.
            if (m_text[m_pos] != ' ' && m_text[m_pos] != '\t') m_cut = true;
            ++m_pos;
        }
        m_itemEnd = m_pos;
        if (m_pos < m_text.size() && m_text[m_pos] == ',') {
            ++m_pos;
            m_afterComma = true;
        } else {
            consumeLineEnd();
        }
        return Value(std::move(item));
    }

    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] != ',' && !isLineEnd(m_pos)) ++m_pos;
    std::size_t end = m_pos;
    m_itemEnd = m_pos;
    while (end > start && (m_text[end - 1] == ' ' || m_text[end - 1] == '\t')) --end;
    std::string item = m_text.substr(start, end - start);
    if (m_pos < m_text.size() && m_text[m_pos] == ',') {
        ++m_pos;
        m_afterComma = true;
    } else {
        consumeLineEnd();
    }

    // An unquoted empty item is an empty Value, whereas a quoted "" stays an empty text.
    if (item.empty()) return Value();
    if (item == "#TRUE#") return Value(true);
    if (item == "#FALSE#") return Value(false);
    double number = 0.0;
    bool outOfRange = false;
    if (vb::parseNumber(item, number, &outOfRange)) return Value(number);
    // A number no double can hold is a damaged item, not a text that happens to look like one.
    if (outOfRange) throw RunTimeError(RunTimeCode::Overflow, item);
    return Value(std::move(item));
}

std::string ItemReader::readLine() {
    // The line is taken as it stands, quotes and commas included, and a pending empty item after a
    // comma is dropped.
    m_afterComma = false;
    if (m_pos >= m_text.size()) throw RunTimeError(RunTimeCode::InputPastEnd);
    const std::size_t start = m_pos;
    m_itemStart = start;
    m_cut = false;
    while (m_pos < m_text.size() && !isLineEnd(m_pos)) ++m_pos;
    m_itemEnd = m_pos;
    std::string line = m_text.substr(start, m_pos - start);
    consumeLineEnd();
    return line;
}

void ItemReader::skipLine() {
    readLine();
}

}  // namespace zelkor::files
