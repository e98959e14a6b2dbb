#pragma once

// The delivered settings and statistical tables, with ".csv" files read as the generated test files
// are written (names on line 2, data from line 3, time in the first column) and neither the
// pre-defined nor a stored selection applied.

#include <string>

#include "core/Store.h"
#include "files/DefaultFile.h"
#include "files/StatTables.h"
#include "support/FakePlatform.h"

namespace zelkor::test {

inline void loadDeliveredSettings(Store& s, FakePlatform& platform) {
    s.programTitle = "Zelkor";
    s.Method = 1;
    s.edition = 1;
    s.appPath = ZELKOR_PROGRAM_DIR;
    files::Load_Grubbs(s, s, platform);
    files::Load_Student(s, s, platform);
    files::Load_Median(s, s, platform);
    files::Load_Defaults(s, platform,
                         std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/Zelkor-defaults.def", "");
    s.setPrePrompt = 0;
    s.setFormer = 0;
    s.setCSVisoLINE = 2;
    s.setCSVdatLINE = 3;
    s.setCSVfirstCOL = 2;
    s.setCSVtime = 1;
}

// A default file as a tool writes it that quotes every cell: each item of `bytes` (lines ended by
// CR LF) not yet quoted, empty ones too, between quotation marks.
inline std::string quoteEveryCell(const std::string& bytes) {
    std::string out, item;
    bool inQuotes = false;
    auto flush = [&] {
        out += !item.empty() && item.front() == '"' ? item : "\"" + item + "\"";
        item.clear();
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '"') inQuotes = !inQuotes;
        if (!inQuotes && c == ',') {
            flush();
            out += c;
        } else if (!inQuotes && bytes.compare(i, 2, "\r\n") == 0) {
            flush();
            out += "\r\n";
            ++i;
        } else {
            item += c;
        }
    }
    return out;
}

}  // namespace zelkor::test
