#pragma once

// Reads a text file item by item, the way the program's item files (start-path file, statistical
// tables, default file) are read back:
//  - blanks, tabs and line ends before an item are skipped;
//  - an item in double quotes is the text between the quotes (always text, even "12"); what
//    stands between its closing quote and the delimiter is dropped, and lastItemCut() says so;
//  - any other item ends at the next comma or line end, trailing blanks dropped; it becomes a
//    number when it reads as one ("." decimals), #TRUE# / #FALSE# a logical, nothing at all (two
//    commas in a row) empty, anything else text;
//  - a comma right before a line end leaves an empty last item on that line ("1,2," is three
//    items), as the writers of these files end a line whose last values are empty;
//  - a line end is CR LF, a lone CR or a lone LF.
// Items are counted, not lines: a line with more or fewer items than expected moves every later
// value. Reading past the last item raises RunTimeError (input past end), and so does an unquoted
// number beyond the double range (overflow): the file is damaged there.

#include <cstddef>
#include <string>

#include "runtime/Value.h"

namespace zelkor::files {

class ItemReader {
public:
    // Reads from UTF-8 text.
    explicit ItemReader(std::string text) : m_text(std::move(text)) {}

    // Opens a file (cp1252 or UTF-8, see vb::fileTextToUtf8). Raises RunTimeError (file not found)
    // when it cannot be read.
    static ItemReader fromFile(const std::string& path);

    Value readItem();
    // Reads and discards everything up to and including the next line end.
    void skipLine();
    // The rest of the current line, without its line end.
    std::string readLine();

    // True when only blanks and line ends remain (no further item).
    bool atEnd() const;
    // True when the last item ended at a comma: another item follows on its line.
    bool itemFollows() const { return m_afterComma; }
    // The line (from 1) of the item or line read last, for a message that names it.
    int lastLine() const;
    // True when the item read last was a quoted text followed by more than blanks before its
    // delimiter: a quotation mark within the text ended it early ("Pb"206" reads as "Pb").
    bool lastItemCut() const { return m_cut; }
    // The item read last as it stands in the file, from its first character to its delimiter,
    // without blanks around it: the whole of a text that a quotation mark cut.
    std::string lastItemAsWritten() const;

private:
    bool isLineEnd(std::size_t i) const { return m_text[i] == '\r' || m_text[i] == '\n'; }
    void consumeLineEnd();

    std::string m_text;
    std::size_t m_pos = 0;
    bool m_afterComma = false;    // the last item ended at a comma: another item follows
    std::size_t m_itemStart = 0;  // where the item or line read last began
    std::size_t m_itemEnd = 0;    // where it ended (its delimiter)
    bool m_cut = false;           // see lastItemCut
};

}  // namespace zelkor::files
