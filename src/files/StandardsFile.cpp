#include "files/StandardsFile.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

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

constexpr long maxFields = 101;  // the row label and standards 1 to 100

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

bool Load_Standards(const ProgramArea& prog, StandardsArea& table, platform::Platform& platform) {
    auto fail = [&] {
        platform.msgBox(loadFailureText, prog.programTitle, platform::Icon::Exclamation);
        return false;
    };
    std::string text;
    if (!readFileCp1252(standardsPath(prog), text)) return fail();
    const std::vector<std::string> lines = vb::splitLines(text);
    std::size_t next = 0;

    for (long i = 1; i <= 6; ++i) {
        if (next >= lines.size()) return fail();
        table.stdHeader(i) = lines[next++];
    }
    std::vector<std::string_view> fields;
    for (auto member : standardsProperties) {
        if (next >= lines.size()) return fail();
        const std::string& line = lines[next++];
        auto& a = table.*member;
        fields.clear();
        if (!line.empty()) splitTabs(line, fields);
        // An empty line has no field at all: the count becomes -1. Its label cell is emptied, as
        // the line says, so that the table written back has the same empty line; the other cells
        // stay as they were, like those beyond the end of any short line.
        if (line.empty()) a(0) = std::string();
        const long last = static_cast<long>(fields.size()) - 1;
        if (last >= maxFields) {
            for (long m = 0; m < maxFields; ++m) a(m) = std::string(fields[m]);
            return fail();
        }
        for (long m = 0; m <= last; ++m) a(m) = std::string(fields[m]);
        table.nStd = last;
    }
    return true;
}

bool Save_Standards(const ProgramArea& prog, const StandardsArea& table,
                    platform::Platform& platform) {
    std::string bytes;
    std::string misfit;
    if (!toCodePage(standardsFileText(table), "\t\r\n", bytes, misfit)) {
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
