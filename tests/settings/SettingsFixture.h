#pragma once

// A program with the delivered default file and standards table loaded from a copy of the
// defaults directory, and the analytes of a small data file, for driving the settings windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Program.h"
#include "core/Store.h"
#include "files/DefaultFile.h"
#include "files/StandardsFile.h"
#include "files/TextFile.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "timeselect/StartUp.h"

namespace zelkor::test {

class SettingsFixture : public ::testing::Test {
protected:
    Store s;
    FakePlatform platform;
    Program prog{s, platform};
    TempDir dir;
    std::string deliveredDefaults;

    SettingsFixture() {
        timeselect::Set_Start_Values(s, ZELKOR_PROGRAM_DIR);
        s.programTitle = "Zelkor";
        s.defaultsDir = dir.path();
        s.appPath = dir.path();
        const std::string source = std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/";
        deliveredDefaults = fileBytes(source + "Zelkor-defaults.def");
        dir.write("Zelkor-defaults.def", deliveredDefaults);
        dir.write(files::standardsFileName, fileBytes(source + files::standardsFileName));
        s.defaultFileName = "Zelkor-defaults.def";
        s.defaultFilePath = dir.file("Zelkor-defaults.def");
        EXPECT_TRUE(files::Load_Standards(s, s, platform));
        EXPECT_TRUE(files::Load_Defaults(s, platform, s.defaultFilePath, ""));
        s.setPrePrompt = 0;  // start-up's value; a default file does not bring it
        const char* names[] = {"Hg202", "Pb204", "Pb206", "Pb207", "Pb208",
                               "Th232", "U235",  "U238",  "Zr91"};
        s.nAnalytes = 9;
        for (int j = 1; j <= 9; ++j) s.analyteName(j) = names[j - 1];
        s.idxU235 = 7;
        s.idxU238 = 8;
    }

    std::string settingsBytes() const { return files::defaultFileBytes(s); }

    // The messages shown, less the warnings about a standard without a 206Pb/238U ratio (the
    // delivered table has such a standard).
    std::vector<std::string> messagesBesidesRatioWarnings() const {
        std::vector<std::string> texts;
        for (const auto& m : platform.messages)
            if (m.text.find("206Pb/238U ratio") == std::string::npos) texts.push_back(m.text);
        return texts;
    }
};

}  // namespace zelkor::test
