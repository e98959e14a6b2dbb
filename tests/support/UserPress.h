#pragma once

// What a user can press: a control that shows on a shown window, in panels that show and are
// enabled, and is enabled itself; a menu entry whose menus show and are enabled. Tests that walk
// the windows as a user does press through PRESS, which fails where the user could not press.
// With them, what a user pastes and a data file that lacks an analyte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/Control.h"
#include "forms/Controls.h"
#include "forms/Form.h"

namespace zelkor::test {

inline ::testing::AssertionResult pressable(forms::Control& c) {
    for (forms::Control* at = &c; at; at = at->parent().asControl()) {
        if (!at->Visible()) return ::testing::AssertionFailure() << at->name() << " is hidden";
        if (!at->Enabled()) return ::testing::AssertionFailure() << at->name() << " is disabled";
    }
    forms::Form& window = c.parent().containerForm();
    if (!window.Visible()) return ::testing::AssertionFailure() << window.name() << " is not shown";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult pressable(forms::Menu& m) {
    for (forms::Menu* at = &m; at; at = at->parentMenu()) {
        if (!at->Visible()) return ::testing::AssertionFailure() << at->name() << " is hidden";
        if (!at->Enabled()) return ::testing::AssertionFailure() << at->name() << " is disabled";
    }
    return ::testing::AssertionSuccess();
}

// A control the user sees (it and every panel it sits in visible), enabled or not.
inline bool seen(forms::Control& c) {
    for (forms::Control* at = &c; at; at = at->parent().asControl())
        if (!at->Visible()) return false;
    return true;
}

// A table of one analysis as a spreadsheet puts it on the clipboard: the analytes' heads and
// their columns of a raw ".csv" text (its first line a title, the second the heads after the
// time column), TAB-separated, without the time column.
inline std::string clipboardTableOf(const std::string& rawCsv) {
    std::string out;
    std::size_t at = rawCsv.find("\r\n");
    if (at == std::string::npos) return out;
    at += 2;
    while (at < rawCsv.size()) {
        std::size_t end = rawCsv.find("\r\n", at);
        if (end == std::string::npos) end = rawCsv.size();
        const std::string line = rawCsv.substr(at, end - at);
        const std::size_t comma = line.find(',');
        if (comma != std::string::npos) {
            std::string cells = line.substr(comma + 1);
            for (char& ch : cells)
                if (ch == ',') ch = '\t';
            out += cells + "\r\n";
        }
        at = end + 2;
    }
    return out;
}

// A raw ".csv" text (its first line a title, the second the heads) without the column headed
// `head`: opened in a sequence, a file without 207Pb brings the missing-isotope window.
inline std::string withoutAnalyte(const std::string& rawCsv, const std::string& head) {
    std::string out;
    int drop = -1;
    std::size_t at = 0;
    for (int line = 0; at < rawCsv.size(); ++line) {
        std::size_t end = rawCsv.find("\r\n", at);
        if (end == std::string::npos) end = rawCsv.size();
        std::vector<std::string> cells;
        for (std::size_t from = at;;) {
            const std::size_t comma = rawCsv.find(',', from);
            if (comma == std::string::npos || comma > end) {
                cells.push_back(rawCsv.substr(from, end - from));
                break;
            }
            cells.push_back(rawCsv.substr(from, comma - from));
            from = comma + 1;
        }
        if (line == 1)
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (cells[i] == head) drop = static_cast<int>(i);
        std::string kept;
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (line == 0 || static_cast<int>(i) != drop)
                kept += (kept.empty() ? "" : ",") + cells[i];
        out += kept + "\r\n";
        at = end + 2;
    }
    return out;
}

}  // namespace zelkor::test

// Presses the control or menu entry as a user does: only where the user could.
#define PRESS(c)                                   \
    do {                                           \
        ASSERT_TRUE(::zelkor::test::pressable(c)); \
        (c).click();                               \
    } while (0)
