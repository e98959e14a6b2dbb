#pragma once

// The file-list window after a real start-up (delivered defaults, standards table and tables),
// with a temporary directory for raw files and master files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Program.h"
#include "core/Store.h"
#include "filelist/frm_FileList.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "timeselect/StartUp.h"

namespace zelkor::test {

class FileListFixture : public ::testing::Test {
protected:
    Store s;
    FakePlatform platform;
    Program prog{s, platform};
    TempDir dir;

    void SetUp() override {
        timeselect::Start_Up(s, platform, ZELKOR_PROGRAM_DIR);
        platform.messages.clear();
        s.seqMode = true;
        s.fileListMode = 0;
    }

    filelist::frm_FileList& list() { return prog.form<filelist::frm_FileList>(); }

    // A small comma-separated raw file in the delivered ".csv" layout: three header lines, the
    // analyte names on line 4, then `slices` lines of counts.
    std::string rawCsv(const std::string& analytes = "U238,U235,Pb206,Pb207,Pb208,Th232,Pb204",
                       int slices = 20) const {
        std::string f = "Sample\r\nInstrument\r\nRun\r\nTime," + analytes + "\r\n";
        int n = 1;
        for (char c : analytes) n += c == ',';
        for (int i = 1; i <= slices; ++i) {
            f += std::to_string(0.25 * i);
            for (int j = 1; j <= n; ++j) f += "," + std::to_string(1000 * j + (i > 5 ? 50000 : 0));
            f += "\r\n";
        }
        return f;
    }

    // Writes the files, shows the window and lists the directory through the file dialog.
    void listDirectory(const std::vector<std::string>& names) {
        for (const auto& n : names) dir.write(n, rawCsv());
        list().Show();
        platform.openAnswers.push_back(dir.file(names.empty() ? "x" : names.front()));
        list().cmdOpen.click();
    }

    // The grid's column c for file rows 1 .. nFiles.
    std::vector<std::string> column(int c) {
        std::vector<std::string> out;
        for (int r = 2; r <= s.nFiles + 1; ++r) out.push_back(list().FlexGrid2.cellText(r, c));
        return out;
    }
};

}  // namespace zelkor::test
