#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/Program.h"
#include "files/DefaultFile.h"
#include "files/StandardsFile.h"
#include "files/TextFile.h"
#include "import/RawDataReaders.h"
#include "runtime/VbText.h"
#include "settings/SaveRequest.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "timeselect/StartUp.h"

using zelkor::import::exampleDataFileName;

using zelkor::files::defaultFileBytes;
using zelkor::files::joinPath;
using zelkor::files::standardsFileBytes;
using zelkor::files::writeFileAtomic;

using zelkor::timeselect::Set_Start_Values;
using zelkor::timeselect::Start_Up;

using namespace zelkor;

namespace {

// A program directory with the delivered tables (all but those left out) and a start-path file
// naming `defaultsDir`.
void fillProgramDir(const test::TempDir& dir, const std::string& defaultsDir,
                    std::initializer_list<std::string> leaveOut = {}) {
    for (std::string table : {"grubbs.dat", "student.dat", "median.dat"}) {
        if (std::find(leaveOut.begin(), leaveOut.end(), table) != leaveOut.end()) continue;
        std::filesystem::copy_file(std::string(ZELKOR_PROGRAM_DIR) + "/" + table, dir.file(table));
    }
    dir.write("start_path_Zelkor.txt", "\"" + defaultsDir + "\"\r\n");
}

const std::string deliveredDir = std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/";

// A defaults folder with the delivered standards table and default file, each as `edit` leaves
// its bytes, and the example data file.
void fillDefaultsDir(const test::TempDir& defaults,
                     const std::function<void(const std::string& name, std::string& bytes)>& edit) {
    for (const std::string name : {"Zelkor-standards.txt", "Zelkor-defaults.def"}) {
        std::string bytes = test::fileBytes(deliveredDir + name);
        edit(name, bytes);
        defaults.write(name, bytes);
    }
    std::filesystem::copy_file(deliveredDir + exampleDataFileName,
                               defaults.file(exampleDataFileName));
}

}  // namespace

TEST(StartUp, GivesTheStartValues) {
    Store s;
    Set_Start_Values(s, "/opt/zelkor");
    EXPECT_EQ(s.progVersion, "2.07");
    EXPECT_EQ(s.programTitle, "Zelkor");
    EXPECT_EQ(s.edition, 1);
    EXPECT_TRUE(s.Method.equals(1));
    EXPECT_EQ(s.appPath, "/opt/zelkor");
    EXPECT_EQ(s.lastDataDir, "/opt/zelkor");
    EXPECT_DOUBLE_EQ(s.lambda238, 1.55125e-10);
    EXPECT_DOUBLE_EQ(s.lambda235, 9.8485e-10);
    EXPECT_DOUBLE_EQ(s.lambda232, 4.9475e-11);
    EXPECT_DOUBLE_EQ(s.lambda238Err, 0.0011 * 1.55125e-10);
    EXPECT_DOUBLE_EQ(s.lambda235Err, 0.0014 * 9.8485e-10);
    EXPECT_EQ(s.nFixCols, 103);
    EXPECT_EQ(s.colRatio6, 0x0080FF);
    EXPECT_EQ(s.colRatio7, 0xC0C000);
    EXPECT_EQ(s.startMaximized, Value("elso"));
    EXPECT_EQ(s.seqMode, Value(""));  // no mode chosen: neither True nor False
    EXPECT_EQ(s.commPbAge, Value(3000));
    EXPECT_TRUE(s.scaleAllData);
    EXPECT_TRUE(s.hgChoiceDone);
    EXPECT_EQ(s.ratioPlotScale, 20);
    EXPECT_EQ(s.showErrBars, 2);
}

TEST(StartUp, ReadsEveryFileWithoutAMessage) {
    test::TempDir dir, defaults;
    fillProgramDir(dir, defaults.path());
    {
        Store written;
        Set_Start_Values(written, dir.path());
        written.setOL_SD = 2.5;
        written.setUserAver(1) = 3;
        // The ".xl" layout of the example data file.
        written.setXLisoLINE = 2;
        written.setXLdatLINE = 3;
        written.setXLfirstCOL = 2;
        written.setXLtime = 1;
        writeFileAtomic(defaults.file("Zelkor-defaults.def"), defaultFileBytes(written));
        written.nStd = 1;
        written.stdName(1) = "91500";
        writeFileAtomic(defaults.file("Zelkor-standards.txt"), standardsFileBytes(written));
        std::filesystem::copy_file(deliveredDir + exampleDataFileName,
                                   defaults.file(exampleDataFileName));
    }
    test::FakePlatform platform;
    Store s;
    Start_Up(s, platform, dir.path());
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
    EXPECT_EQ(s.defaultsDir, defaults.path());
    EXPECT_EQ(s.defaultFileName, "Zelkor-defaults.def");
    EXPECT_EQ(s.defaultFilePath, defaults.file("Zelkor-defaults.def"));
    EXPECT_EQ(s.setOL_SD, Value(2.5));
    EXPECT_TRUE(s.setUserAver(1).equals(3));
    EXPECT_EQ(s.stdName(1), "91500");
    EXPECT_NEAR(s.studentT(1, 10), 2.228, 0.001);
    // The example data file stands in the arrays, but does not count as a file the user read.
    EXPECT_EQ(s.dataFileName, exampleDataFileName);
    EXPECT_GT(s.nSlices, 100);
    EXPECT_GT(s.idxPb206, 0);
    EXPECT_EQ(s.dataReadFlag, 0);
}

TEST(StartUp, TheBuildTreeHoldsEveryFileOfStartUp) {
    test::FakePlatform platform;
    Store s;
    Start_Up(s, platform, ZELKOR_PROGRAM_DIR);
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
    EXPECT_FALSE(s.defaultsDir.empty());
    EXPECT_NE(s.defaultsDir.back(), '/');
    EXPECT_EQ(s.defaultFileName, "Zelkor-defaults.def");
    EXPECT_GT(s.nStd, 0);
    EXPECT_GT(s.nSlices, 0);  // the example data file
    EXPECT_EQ(s.dataReadFlag, 0);
}

TEST(StartUp, EachMissingFileShowsItsMessageInLoadOrder) {
    test::TempDir dir;  // an empty program directory
    test::FakePlatform platform;
    Store s;
    Start_Up(s, platform, dir.path());
    ASSERT_GE(platform.messages.size(), 4u);
    EXPECT_NE(platform.messages[0].text.find("'grubbs.dat'"), std::string::npos);
    EXPECT_NE(platform.messages[1].text.find("'student.dat'"), std::string::npos);
    EXPECT_NE(platform.messages[2].text.find("'median.dat'"), std::string::npos);
    EXPECT_NE(platform.messages[3].text.find("'start_path_Zelkor.txt'"), std::string::npos);
    // Without a start-path file the defaults directory is empty and later paths begin with the
    // separator. The standards table and the default file come next, each with its message; the
    // default file's failure leaves the start values, which no default file holds.
    ASSERT_EQ(platform.messages.size(), 8u);
    EXPECT_NE(platform.messages[4].text.find("'Zelkor-standards.txt'"), std::string::npos);
    EXPECT_NE(platform.messages[5].text.find("Zelkor-defaults.def"), std::string::npos);
    EXPECT_NE(platform.messages[6].text.find("start values"), std::string::npos);
    EXPECT_NE(platform.messages[7].text.find(exampleDataFileName), std::string::npos);
    EXPECT_EQ(s.defaultsDir, "");
    EXPECT_EQ(s.defaultFilePath, "");
    EXPECT_EQ(s.defaultFileName, "");
    EXPECT_EQ(s.dataReadFlag, 0);
}

TEST(StartUp, AMissingStudentTableStopsNothingElse) {
    test::TempDir dir, defaults;
    fillProgramDir(dir, defaults.path(), {"student.dat"});
    test::FakePlatform platform;
    Store s;
    Start_Up(s, platform, dir.path());
    ASSERT_GE(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "SEQFIT");
    EXPECT_NE(platform.messages[0].text.find("'student.dat'"), std::string::npos);
    EXPECT_EQ(s.studentT(1, 10), 0);
    EXPECT_NEAR(s.grubbsCrit3(10), 2.290, 0.001);
    EXPECT_EQ(s.medianRank(100), 40);
    EXPECT_EQ(s.defaultsDir, defaults.path());
}

// Start-up reads the delivered files as a laboratory keeps them, edited by hand: a table with a
// decimal comma costs the material of that cell, and a default file with two lines swapped is
// refused, each naming its line, and start-up goes on with what was in force (here none of the
// settings). Once, the one cell left no reference material in force.
TEST(StartUp, HandEditedFilesAreRefusedNamingTheLineAndStartUpGoesOn) {
    test::TempDir dir, defaults;
    fillProgramDir(dir, defaults.path());
    fillDefaultsDir(defaults, [](const std::string& name, std::string& bytes) {
        if (name == "Zelkor-standards.txt") {
            bytes.replace(bytes.find("\t1.8502\t"), 8, "\t1,8502\t");
            return;
        }
        const std::string hg = "4.3464,0.022,\"Hg2_4\"\r\n", pb = "18.7,0.187,\"Pb6_4\"\r\n";
        bytes.replace(bytes.find(hg + pb), hg.size() + pb.size(), pb + hg);
    });

    test::FakePlatform platform;
    Store s;
    Start_Up(s, platform, dir.path());
    ASSERT_EQ(platform.messages.size(), 3u);
    // Every material but 91500 is in force, and the message says so.
    EXPECT_NE(platform.messages[0].text.find("Line 19: the 207Pb/235U ratio of column 1 (91500) "
                                             "holds '1,8502', which is not a number as it stands"),
              std::string::npos);
    EXPECT_NE(platform.messages[0].text.find("The other 6 reference materials are in force."),
              std::string::npos);
    EXPECT_EQ(s.nStd, 7);
    EXPECT_FALSE(files::materialInForce(s, 1));
    EXPECT_EQ(files::standardColumn(s, "Plesovice"), 2);
    EXPECT_NE(platform.messages[1].text.find("Line 43 holds 'Pb6_4' where the line of \"Hg2_4\" "
                                             "belongs."),
              std::string::npos);
    EXPECT_TRUE(s.Hg2_4.isEmpty());
    EXPECT_TRUE(s.Pb6_4.isEmpty());
    EXPECT_EQ(s.defaultFileName, "");
    EXPECT_GT(s.nSlices, 100);  // the example data file was read all the same
}

// A default file refused at start-up leaves the start values in force, and the user is told that
// no file holds them: no save proposes the refused file, and a cancelled save dialog (which writes
// the current default file) writes nothing over it.
TEST(StartUp, ARefusedDefaultFileIsNamedAndNeverWrittenOver) {
    test::TempDir dir, defaults;
    fillProgramDir(dir, defaults.path());
    std::string settings;
    fillDefaultsDir(defaults, [&](const std::string& name, std::string& bytes) {
        if (name != "Zelkor-defaults.def") return;
        bytes.replace(bytes.find("137.88,"), 7, "abc,");
        settings = bytes;
    });
    const std::string refused = defaults.file("Zelkor-defaults.def");

    test::FakePlatform platform;
    Store s;
    Start_Up(s, platform, dir.path());
    ASSERT_EQ(platform.messages.size(), 2u) << platform.lastMessage();
    EXPECT_NE(platform.messages[0].text.find("UU8_5 must be a number"), std::string::npos);
    EXPECT_NE(platform.messages[1].text.find("the settings in force are the program's start "
                                             "values, and no default file holds them"),
              std::string::npos)
        << platform.messages[1].text;
    EXPECT_EQ(s.defaultFilePath, "");
    EXPECT_EQ(s.defaultFileName, "");

    // The save every settings window's Save and the file list's parameters share.
    Program prog(s, platform);
    platform.messages.clear();
    platform.saveAnswers.push_back(std::nullopt);       // cancelled
    platform.answers.push_back(platform::Answer::Yes);  // were "Overwrite existing file?" asked
    settings::saveSettingsAs(prog);
    ASSERT_FALSE(platform.saveDialogs.empty());
    EXPECT_EQ(platform.saveDialogs.back().fileName, "");
    EXPECT_EQ(test::fileBytes(refused), settings);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.lastMessage().find("The settings were not saved"), std::string::npos);
}

// The delivered files saved by an editor as UTF-8 read as the delivered ones do.
TEST(StartUp, DeliveredFilesSavedAsUtf8ReadAsDelivered) {
    auto startWith = [&](bool utf8, Store& s) {
        test::TempDir dir, defaults;
        fillProgramDir(dir, defaults.path());
        fillDefaultsDir(defaults, [&](const std::string&, std::string& bytes) {
            if (utf8) bytes = "\xEF\xBB\xBF" + vb::cp1252ToUtf8(bytes);
        });
        test::FakePlatform platform;
        Start_Up(s, platform, dir.path());
        EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
    };
    Store cp, utf;
    startWith(false, cp);
    startWith(true, utf);
    EXPECT_EQ(standardsFileBytes(utf), standardsFileBytes(cp));
    EXPECT_EQ(defaultFileBytes(utf), defaultFileBytes(cp));
    EXPECT_EQ(utf.stdComment(2), "Sl\xC3\xA1ma et al. 2008");
}
