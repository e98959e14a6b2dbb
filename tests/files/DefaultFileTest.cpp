#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Store.h"
#include "files/DefaultFile.h"
#include "runtime/VbText.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

using namespace zelkor::files;

using namespace zelkor;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using test::FakePlatform;
using test::TempDir;

namespace {

// Gives every setting of the layout a value, cycling through the four kinds so that each kind
// appears at every kind of position.
void fillAllKinds(Store& s) {
    int n = 0;
    for (const DefaultLine& line : defaultFileLayout())
        for (const DefaultItem& item : line.items) {
            if (!item.set) continue;
            switch (n++ % 4) {
                case 0:
                    item.set(s, Value(n * 0.25 - 3.0));
                    break;
                case 1:
                    item.set(s, Value("text " + std::to_string(n)));
                    break;
                case 2:
                    item.set(s, Value(n % 8 == 2));
                    break;
                case 3:
                    item.set(s, Value());
                    break;
            }
        }
    // Numbers whose 15-digit form would not read back to the same double.
    s.setOL_SD = Value(0.1 + 0.2);
    s.setVoltFactor = Value(62400000.123456789);
    s.Hg2_4 = Value(1e-7);
    s.setPrePrompt = Value(1);
    s.programTitle = "Zelkor";
}

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
    return lines;
}

}  // namespace

TEST(DefaultFile, LinesHaveTheirFixedLayout) {
    Store s;
    s.Method = Value(1);
    s.setUseCoName = Value();
    s.Hg2_4 = Value(4.3464);
    s.Hg2_4er = Value(0.022);
    s.set_68 = Value(true);
    s.analyteNameInFile(1) = Value("");
    s.analyteAbbr(1) = Value("238U");
    s.dwellTime(1) = Value(0.01);
    s.voltFlag(1) = Value(0);
    s.setUserAver(1) = Value(4);
    s.setDec(1) = Value(5);
    s.Expo(0) = Value(0);
    s.Expo(1) = Value(5);
    s.Expo(2) = Value(7);
    s.Expo(3) = Value(9);
    s.ExpoST(291) = Value(12);
    s.setCritThres(7) = Value(0.5);
    s.setCritText(7) = Value("low");

    const std::vector<std::string> lines = linesOf(defaultFileBytes(s));
    ASSERT_EQ(lines.size(), 288u);
    const struct {
        int line;
        const char* text;
    } expected[] = {
        {1, R"x("","This file contains personal defaults for Zelkor data reduction program.")x"},
        {3,
         R"x("","Version 2.0. The structure of this file is compatible only with Zelkor version 2.0.")x"},
        {4, R"x(1,"Method")x"},
        {14, R"x(,"setUseCoName")x"},
        {27, R"x(,"setMineral(0)")x"},
        {43, R"x(4.3464,0.022,"Hg2_4")x"},
        {54, R"x(#TRUE#,"set_68 ")x"},
        {68, R"x(,"setXYcorr - reserve, not used")x"},
        {97, R"x(,"setComments ")x"},
        {121, R"x(,"expItem(22)")x"},
        {133, R"x(,"setPrePrompt")x"},
        {146, R"x("","238U",0.01,0,"","","")x"},
        {165, R"x(,,,,"","","")x"},
        {177, R"x(,"ratioName(9)")x"},
        {178, R"x(4,5,"setUserAver(1), setDec(1)")x"},
        {187, R"x(,,"setUserAver(10), setDec(10)")x"},
        {188, R"x(0,"Expo(0)")x"},
        {189, "0,5,7,9,,,,,,,"},
        {218, "290,,,,,,,,,,"},
        {219, R"x(,"ExpoST(0)")x"},
        {249, "290,12,,,,,,,,,"},
        {266, R"x(,"setCritName(11)")x"},
        {274, R"x(0.5,"low","setCritThres(7)")x"},
        {275, R"x(,"setDecOut")x"},
    };
    for (const auto& e : expected) EXPECT_EQ(lines[e.line - 1], e.text) << "line " << e.line;
    for (int line = 276; line <= 288; ++line) EXPECT_EQ(lines[line - 1], R"(0,"r")") << line;
}

TEST(DefaultFile, SaveAndLoadKeepEveryValueAndItsKind) {
    TempDir dir;
    FakePlatform platform;
    Store a;
    fillAllKinds(a);
    const std::string path = dir.file("round.def");
    ASSERT_TRUE(Save_Defaults(a, a, platform, path));
    EXPECT_TRUE(platform.messages.empty());

    Store b;
    b.setPrePrompt = Value(0);
    b.linScale = true;
    b.newFileOpened = 1;
    ASSERT_TRUE(Load_Defaults(b, platform, path, "previous.def"));
    EXPECT_TRUE(platform.messages.empty());

    int compared = 0;
    for (const DefaultLine& line : defaultFileLayout())
        for (const DefaultItem& item : line.items)
            if (item.set) {
                EXPECT_EQ(item.get(a), item.get(b)) << "item " << compared;
                ++compared;
            }
    EXPECT_GT(compared, 500);
    EXPECT_EQ(b.setOL_SD.number(), 0.1 + 0.2);

    // The pre-selection prompt is written but not taken back.
    EXPECT_EQ(b.setPrePrompt, Value(0));
    EXPECT_FALSE(b.linScale);
    EXPECT_EQ(b.newFileOpened, 0);

    // Written again, the file is byte for byte the same.
    b.setPrePrompt = a.setPrePrompt;
    EXPECT_EQ(defaultFileBytes(b), test::fileBytes(path));
}

TEST(DefaultFile, CommonLeadSwitchFollowsTheLoadedSetting) {
    TempDir dir;
    FakePlatform platform;
    for (const Value& comm : {Value(0), Value(2), Value("3"), Value()}) {
        Store a;
        a.setComm_Pb = comm;
        const std::string path = dir.file("comm.def");
        std::string bytes = defaultFileBytes(a);
        dir.write("comm.def", bytes);
        Store b;
        b.commPbOn = 7;
        ASSERT_TRUE(Load_Defaults(b, platform, path, ""));
        const int expected = comm == Value(2) || comm == Value("3") ? 1 : 0;
        EXPECT_EQ(b.commPbOn, expected) << comm.toText();
    }
}

TEST(DefaultFile, VersionD0IsRefusedAndOtherVersionsAreRead) {
    TempDir dir;
    const struct {
        const char* version;
        bool accepted;
    } cases[] = {
        {"Version D0.9 of an older program", false},
        {"Version D0.", false},
        {"Version 2.0. The structure of this file is compatible only with Zelkor version 2.0.",
         true},
        {"Version D1.0", true},
        {"Version D0", true},  // ten characters only
        {"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Store written;
        written.setOL_SD = Value(2.5);
        std::string bytes = defaultFileBytes(written);
        const std::string standard =
            "Version 2.0. The structure of this file is compatible only with Zelkor version 2.0.";
        bytes.replace(bytes.find(standard), standard.size(), c.version);
        const std::string path = dir.write("v.def", bytes);

        FakePlatform platform;
        Store s;
        s.programTitle = "Zelkor";
        s.setOL_SD = Value(3);
        s.defaultFileName = "v.def";
        EXPECT_EQ(Load_Defaults(s, platform, path, "before.def"), c.accepted) << c.version;
        if (c.accepted) {
            EXPECT_TRUE(platform.messages.empty());
            EXPECT_EQ(s.setOL_SD, Value(2.5));
            EXPECT_EQ(s.defaultFileName, "v.def");
        } else {
            ASSERT_EQ(platform.messages.size(), 1u);
            const platform::MessageBox& box = platform.messages[0];
            EXPECT_EQ(box.text,
                      "\rThis default file does not fit to the current Zelkor version. It is "
                      "damages or it was created by an other version.\r\rTake a template default "
                      "file from Zelkor homepage and place it in the directory: "
                      "'C:\\Zelkor-Defaults'");
            EXPECT_EQ(box.title, "");
            EXPECT_EQ(box.icon, Icon::Exclamation);
            EXPECT_EQ(s.setOL_SD, Value(3));
            EXPECT_EQ(s.defaultFileName, "before.def");
        }
    }
}

TEST(DefaultFile, MissingShortOrDamagedFilesLeaveTheSettingsAsTheyWere) {
    TempDir dir;
    Store written;
    written.setOL_SD = Value(2.5);
    written.setComments = Value("from the file");
    const std::string full = defaultFileBytes(written);
    std::string extraItem = full;
    extraItem.insert(extraItem.find(",\"setFusion\""), ",1");
    std::string dataFile = "Time,U238,Pb206,Pb207\r\n";  // picked under "All Files" by mistake
    for (int i = 0; i < 400; ++i) dataFile += std::to_string(i) + ".5,1200,85,9\r\n";
    // A number no double holds, as a number or as a text that the settings would read as one.
    Store seven;
    seven.setComm_Pb = Value(7);
    const std::string withSeven = defaultFileBytes(seven);
    const std::size_t at = withSeven.find("7,\"setComm_Pb\"");
    const std::string overflow = std::string(withSeven).replace(at, 1, "1e999");
    const std::string quotedOverflow = std::string(withSeven).replace(at, 1, "\"1e999\"");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"short.def", full.substr(0, full.size() / 2)},
        {"lastLineMissing.def", full.substr(0, full.size() - 7)},
        {"headerOnly.def", full.substr(0, full.find(",\"Method\""))},
        {"empty.def", ""},
        {"extraItem.def", extraItem},  // every later value would move by one
        {"data.csv", dataFile},
        {"overflow.def", overflow},
        {"quotedOverflow.def", quotedOverflow},
    };
    auto check = [&](const std::string& path) {
        FakePlatform platform;
        Store s;
        s.programTitle = "Zelkor";
        s.setOL_SD = Value(3);
        s.setComments = Value("kept");
        s.defaultFileName = "chosen.def";
        EXPECT_FALSE(Load_Defaults(s, platform, path, "before.def")) << path;
        ASSERT_EQ(platform.messages.size(), 1u) << path;
        EXPECT_EQ(platform.messages[0].text,
                  "Error occurred while trying to load file: '" + path +
                      "'\r\rThe default file is missing, incomplete or damaged. The settings keep "
                      "their values.");
        EXPECT_EQ(platform.messages[0].title, "Zelkor");
        EXPECT_EQ(platform.messages[0].icon, Icon::Exclamation);
        EXPECT_EQ(s.setOL_SD, Value(3));
        EXPECT_EQ(s.setComments, Value("kept"));
        EXPECT_EQ(s.defaultFileName, "before.def");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check(dir.write(c.name, c.bytes));
    }
    check(dir.file("missing.def"));
}

TEST(DefaultFile, OverwriteQuestionGuardsAnExistingFile) {
    TempDir dir;
    Store s;
    s.programTitle = "Zelkor";
    s.setOL_SD = Value(2.5);
    const std::string path = dir.write("old.def", "old content");
    s.defaultFileName = "old.def";

    FakePlatform no;
    EXPECT_FALSE(Save_Defaults(s, s, no, path));
    ASSERT_EQ(no.messages.size(), 1u);
    EXPECT_EQ(no.messages[0].text, "Overwrite existing file?");
    EXPECT_EQ(no.messages[0].title, "Zelkor");
    EXPECT_EQ(no.messages[0].icon, Icon::Question);
    EXPECT_EQ(no.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(test::fileBytes(path), "old content");
    EXPECT_EQ(s.defaultFileName, "old.def");

    FakePlatform yes;
    yes.answers.push_back(Answer::Yes);
    EXPECT_TRUE(Save_Defaults(s, s, yes, path));
    EXPECT_EQ(test::fileBytes(path), defaultFileBytes(s));
}

TEST(DefaultFile, FailedSaveShowsItsMessage) {
    TempDir dir;
    FakePlatform platform;
    Store s;
    s.programTitle = "Zelkor";
    const std::string path = dir.file("no such folder/x.def");
    EXPECT_FALSE(Save_Defaults(s, s, platform, path));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Error occurred while trying to save file, please retry.");
    EXPECT_EQ(platform.messages[0].icon, Icon::Exclamation);
}

TEST(DefaultFile, UserTextsCannotBreakTheItems) {
    TempDir dir;
    FakePlatform platform;
    Store a;
    a.setComments = Value("a \"quoted\"\tword\r\nand a new line");
    a.setCritText(0) = Value("high, \"Pb\"");
    a.setOL_SD = Value(2.5);
    const std::string path = dir.file("texts.def");
    ASSERT_TRUE(Save_Defaults(a, a, platform, path));

    Store b;
    ASSERT_TRUE(Load_Defaults(b, platform, path, ""));
    EXPECT_EQ(b.setComments, Value("a 'quoted' word  and a new line"));
    EXPECT_EQ(b.setCritText(0), Value("high, 'Pb'"));
    EXPECT_EQ(b.setOL_SD, Value(2.5));  // later items stay in place
    EXPECT_EQ(linesOf(test::fileBytes(path)).size(), 288u);
}

TEST(DefaultFile, NonAsciiTextsAreStoredAsWindowsWesternBytes) {
    Store s;
    s.setComments = Value("\xC2\xB1 2s");  // "±" in UTF-8
    const std::string bytes = defaultFileBytes(s);
    EXPECT_NE(bytes.find("\"\xB1 2s\",\"setComments \""), std::string::npos);

    // Read back in the code page it was written in, also when its bytes happen to form UTF-8:
    // "Ã©" (0xC3 0xA9) stays two characters.
    TempDir dir;
    s.setComments = Value("\xC3\x83\xC2\xA9 2s");
    const std::string path = dir.file("a.def");
    FakePlatform platform;
    ASSERT_TRUE(Save_Defaults(s, s, platform, path));
    Store t;
    ASSERT_TRUE(Load_Defaults(t, platform, path, "")) << platform.lastMessage();
    EXPECT_EQ(t.setComments, Value("\xC3\x83\xC2\xA9 2s"));
}
