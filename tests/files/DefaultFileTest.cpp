#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/IsotopeNames.h"
#include "core/Store.h"
#include "files/DefaultFile.h"
#include "files/TextFile.h"
#include "runtime/NumberRules.h"
#include "runtime/VbText.h"
#include "support/DeliveredSettings.h"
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

// Gives every setting of the layout a value, cycling through the kinds its rule takes so that
// each kind appears at every kind of position: any kind where any value is taken, numbers (also
// one written as a text) and empty where a number is needed.
void fillAllKinds(Store& s) {
    int n = 0;
    for (const DefaultLine& line : defaultFileLayout())
        for (const DefaultItem& item : line.items) {
            if (!item.set) continue;
            const ValueRule& rule = item.rule;
            const int k = n++ % 4;
            if (k == 3) {
                item.set(s, Value());
            } else if (!rule.number) {
                item.set(s, k == 0   ? Value(n * 0.25 - 3.0)
                            : k == 1 ? Value("text " + std::to_string(n))
                                     : Value(n % 8 == 2));
            } else {
                double x = rule.whole ? (k == 0   ? rule.lo
                                         : k == 1 ? rule.hi
                                                  : rule.lo)
                                      : std::max(rule.lo, n * 0.25 - 3.0);
                if (!rule.only.empty())
                    x = rule.only[static_cast<std::size_t>(k) % rule.only.size()];
                if (rule.hi > 1e9) x = std::max(rule.lo, static_cast<double>(n));
                item.set(s, k == 1 ? Value(vb::generalNumber(x)) : Value(x));
            }
        }
    // The label of a known isotope's slot names it, or is empty before any file was read.
    for (int slot = 1; slot <= 20; ++slot)
        if (const char* isotope = slotIsotope(slot))
            s.analyteAbbr(slot) = slot % 2 ? Value(isotope) : Value();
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

    // A number that a setting held as a text comes back as the number: the steps that read a
    // number setting test its kind.
    int compared = 0, textNumbers = 0;
    for (const DefaultLine& line : defaultFileLayout())
        for (const DefaultItem& item : line.items)
            if (item.set) {
                const Value held = item.get(a);
                if (item.rule.number && held.isText()) {
                    ++textNumbers;
                    EXPECT_EQ(item.get(b), Value(strictNumber(held))) << "item " << compared;
                } else {
                    EXPECT_EQ(item.get(b), held) << "item " << compared;
                }
                ++compared;
            }
    EXPECT_GT(compared, 500);
    EXPECT_GT(textNumbers, 50);
    EXPECT_EQ(b.setOL_SD.number(), 0.1 + 0.2);

    // The pre-selection prompt is written but not taken back.
    EXPECT_EQ(b.setPrePrompt, Value(0));
    EXPECT_FALSE(b.linScale);
    EXPECT_EQ(b.newFileOpened, 0);

    // Written again and read again, the file is byte for byte the same.
    b.setPrePrompt = a.setPrePrompt;
    const std::string again = dir.write("again.def", defaultFileBytes(b));
    Store c;
    ASSERT_TRUE(Load_Defaults(c, platform, again, ""));
    c.setPrePrompt = a.setPrePrompt;
    EXPECT_EQ(defaultFileBytes(c), test::fileBytes(again));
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

// A file of another kind or version (short, an item too many or too few) gets the version message
// with the line; a damaged value the load error. Either way every setting stays as it was.
TEST(DefaultFile, MissingShortOrDamagedFilesNameTheLineAndLeaveTheSettingsAsTheyWere) {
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
    seven.setComm_Pb = Value(3);
    const std::string withThree = defaultFileBytes(seven);
    const std::size_t at = withThree.find("3,\"setComm_Pb\"");
    const std::string overflow = std::string(withThree).replace(at, 1, "1e999");
    const std::string quotedOverflow = std::string(withThree).replace(at, 1, "\"1e999\"");
    const std::string version =
        "\rThis default file does not fit to the current Zelkor version. It is damages or it was "
        "created by an other version.\r\rTake a template default file from Zelkor homepage and "
        "place it in the directory: 'C:\\Zelkor-Defaults'\r\r";
    const struct {
        const char* name;
        std::string bytes;
        std::string message;  // after the version message, or between the load error's lines
        bool otherVersion;
    } cases[] = {
        {"short.def", full.substr(0, full.find(",\"setHgSignalN\"")),
         "The file ends before line 90, the line of \"setHgSignalN\".", true},
        {"lineCut.def", full.substr(0, full.find("\"setHgSignalN\"")),
         "Line 90 holds '' where the line of \"setHgSignalN\" belongs.", true},
        {"lastLineMissing.def", full.substr(0, full.size() - 7),
         "The file ends before line 288, the line of \"r\".", true},
        {"empty.def", "", "The file ends before line 1, the line of \"header\".", true},
        {"extraItem.def", extraItem,
         "Line 48 holds more items than the line of \"setFusion\" (a number written with a "
         "decimal comma makes two).",
         true},
        {"data.csv", dataFile,
         "Line 1 holds more items than the line of \"header\" (a number written with a decimal "
         "comma makes two).",
         true},
        {"overflow.def", overflow, "Line 91 holds a number beyond the range of numbers.", false},
        {"quotedOverflow.def", quotedOverflow,
         "Line 91: setComm_Pb must be a whole number from 0 to 3, not '1e999'.", false},
    };
    auto check = [&](const std::string& path, const std::string& message, const char* title) {
        FakePlatform platform;
        Store s;
        s.programTitle = "Zelkor";
        s.setOL_SD = Value(3);
        s.setComments = Value("kept");
        s.defaultFileName = "chosen.def";
        EXPECT_FALSE(Load_Defaults(s, platform, path, "before.def")) << path;
        ASSERT_EQ(platform.messages.size(), 1u) << path;
        EXPECT_EQ(platform.messages[0].text, message);
        EXPECT_EQ(platform.messages[0].title, title);
        EXPECT_EQ(platform.messages[0].icon, Icon::Exclamation);
        EXPECT_EQ(s.setOL_SD, Value(3));
        EXPECT_EQ(s.setComments, Value("kept"));
        EXPECT_EQ(s.defaultFileName, "before.def");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write(c.name, c.bytes);
        if (c.otherVersion)
            check(path, version + c.message, "");
        else
            check(path,
                  "Error occurred while trying to load file: '" + path + "'\r\r" + c.message +
                      "\r\rThe settings keep their values.",
                  "Zelkor");
    }
    const std::string missing = dir.file("missing.def");
    check(missing,
          "Error occurred while trying to load file: '" + missing +
              "'\r\rThe default file is missing or cannot be read. The settings keep their values.",
          "Zelkor");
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

// A text is saved as it stands or not at all: a double quote, a TAB or a line break in a text was
// once written as an apostrophe or a blank, so that a head typed "Pb206" came back as 'Pb206' and
// named no column. The writer refuses them naming the setting, and the reader refuses a file that
// holds one (a TAB between the quotes of a hand-edited file) naming the line: the rule the import
// window refuses a typed text by.
TEST(DefaultFile, TextsAreSavedAsTheyStandOrRefusedWithTheReason) {
    using zelkor::files::defaultFileTextMisfit;
    const struct {
        std::string text;
        const char* why;  // empty: held as it stands
    } texts[] = {
        {"\"Pb206\"",
         "a default file holds each text between double quotes, so a text cannot hold one"},
        {"a\tword", "a default file cannot hold a TAB or a line break within a text"},
        {"two\r\nlines", "a default file cannot hold a TAB or a line break within a text"},
        {"\xCE\xB1 (alpha)",
         "a default file holds Windows Western characters only (code page 1252), not "
         "'\xCE\xB1'"},
        {"high, 'Pb' \xC2\xB1 2s", ""},
        {" Pb206 ", ""},
        {"", ""},
    };
    for (const auto& t : texts) EXPECT_EQ(defaultFileTextMisfit(t.text), t.why) << t.text;

    TempDir dir;
    FakePlatform platform;
    Store a;
    a.programTitle = "Zelkor";
    a.analyteNameInFile(6) = Value("\"Pb206\"");
    const std::string path = dir.file("texts.def");
    EXPECT_FALSE(Save_Defaults(a, a, platform, path));
    EXPECT_EQ(platform.lastMessage(),
              "The default file was not saved: the text '\"Pb206\"' of analyteNameInFile(6) "
              "cannot be stored in it as it stands: a default file holds each text between "
              "double quotes, so a text cannot hold one. Change the text in the settings and save "
              "again.");
    EXPECT_FALSE(fileExists(path));

    a.analyteNameInFile(6) = Value(" Pb206 ");
    a.setCritText(0) = Value("high, 'Pb'");
    a.setOL_SD = Value(2.5);
    a.setVoltFactor = Value("62400 per V");  // the import window keeps a factor typed so
    ASSERT_TRUE(Save_Defaults(a, a, platform, path));
    Store b;
    ASSERT_TRUE(Load_Defaults(b, platform, path, ""));
    EXPECT_EQ(b.analyteNameInFile(6), Value(" Pb206 "));
    EXPECT_EQ(b.setCritText(0), Value("high, 'Pb'"));
    EXPECT_EQ(b.setOL_SD, Value(2.5));  // later items stay in place
    EXPECT_EQ(b.setVoltFactor, Value("62400 per V"));
    EXPECT_EQ(linesOf(test::fileBytes(path)).size(), 288u);

    // A hand edit the writer would refuse is refused by the reader, the settings kept.
    std::string edited = test::fileBytes(path);
    const std::size_t at = edited.find("\" Pb206 \"");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, 9, "\"Pb\t206\"");
    dir.write("edited.def", edited);
    platform.messages.clear();
    EXPECT_FALSE(Load_Defaults(b, platform, dir.file("edited.def"), ""));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.lastMessage().find(": the text 'Pb\t206' of analyteNameInFile(6) cannot be "
                                          "taken as it stands: a default file cannot hold a TAB "
                                          "or a line break within a text."),
              std::string::npos)
        << platform.lastMessage();
    EXPECT_EQ(b.analyteNameInFile(6), Value(" Pb206 "));
}

TEST(DefaultFile, NonAsciiTextsAreStoredAsWindowsWesternBytes) {
    Store s;
    s.setComments = Value("\xC2\xB1 2s");  // "±" in UTF-8
    const std::string bytes = defaultFileBytes(s);
    EXPECT_NE(bytes.find("\"\xB1 2s\",\"setComments \""), std::string::npos);

    // A file is read as UTF-8 where its bytes form UTF-8, as an editor saves it; so a text whose
    // code-page bytes would ("Ã©" is the UTF-8 form of "é") is refused by the save, which never
    // writes a file that reads back altered.
    TempDir dir;
    s.programTitle = "Zelkor";
    s.setComments = Value("\xC3\x83\xC2\xA9 2s");
    const std::string path = dir.file("a.def");
    FakePlatform platform;
    EXPECT_FALSE(Save_Defaults(s, s, platform, path));
    EXPECT_EQ(
        platform.lastMessage(),
        "The default file was not saved: the text '\xC3\x83\xC2\xA9 2s' cannot be stored in it "
        "unchanged.\r\rA default file holds Windows Western characters only (code page "
        "1252). Change the text in the settings and save again.");
    EXPECT_FALSE(fileExists(path));
}

namespace {

std::string deliveredDefaults() {
    return test::fileBytes(std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/Zelkor-defaults.def");
}

// The message of a file of another kind or version, before the line it names.
const std::string otherVersionMessage =
    "\rThis default file does not fit to the current Zelkor version. It is damages or it was "
    "created by an other version.\r\rTake a template default file from Zelkor homepage and "
    "place it in the directory: 'C:\\Zelkor-Defaults'\r\r";

// ASCII text in UTF-16 little-endian with its byte-order mark, as an editor saves "Unicode".
std::string utf16(const std::string& ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) out += {c, '\0'};
    return out;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// Hand edits that the reader once took by position, each of which put a value into a setting that
// the file does not give it: refused with the line named, and the settings in force stay.
TEST(DefaultFile, HandEditsThatWouldBeMisreadAreRefusedNamingTheLine) {
    TempDir dir;
    const std::string delivered = deliveredDefaults();
    const std::string& version = otherVersionMessage;
    const struct {
        const char* what;
        std::string bytes;
        std::string message;  // the version message's addition, or the load error's line
        bool otherVersion;
    } cases[] = {
        {"Hg 202/204 and common 206/204 swapped (would read Hg2_4 = 18.7)",
         replaced(delivered, "4.3464,0.022,\"Hg2_4\"\r\n18.7,0.187,\"Pb6_4\"",
                  "18.7,0.187,\"Pb6_4\"\r\n4.3464,0.022,\"Hg2_4\""),
         "Line 43 holds 'Pb6_4' where the line of \"Hg2_4\" belongs.", true},
        {"a line deleted (every later value one setting up)",
         replaced(delivered, "0,\"setMinMax\"\r\n", ""),
         "Line 77 holds 'setOL_68' where the line of \"setMinMax\" belongs.", true},
        {"238U/235U with a decimal comma", replaced(delivered, "137.88,0,", "137,88,0,"),
         "Line 47 holds more items than the line of \"UU8_5\" (a number written with a decimal "
         "comma makes two).",
         true},
        {"238U/235U not a number (would give 206/238 = 0)",
         replaced(delivered, "137.88,0,\"UU8_5\"", "abc,0,\"UU8_5\""),
         "Line 47: UU8_5 must be a number, not 'abc'.", false},
        {"a number read in part", replaced(delivered, "137.88,0,\"UU8_5\"", "137.88x,0,\"UU8_5\""),
         "Line 47: UU8_5 must be a number, not '137.88x'.", false},
        {"averaging method 7", replaced(delivered, "4,5,\"setUserAver(1)", "7,5,\"setUserAver(1)"),
         "Line 178: setUserAver(1) must be a whole number from 0 to 5, not '7'.", false},
        {"averaging method 5 beyond ratio 1",
         replaced(delivered, "4,4,\"setUserAver(2)", "5,4,\"setUserAver(2)"),
         "Line 179: setUserAver(2) must be a whole number from 0 to 4, not '5'.", false},
        {"outlier method 9", replaced(delivered, "1,\"setOL_method\"", "9,\"setOL_method\""),
         "Line 83: setOL_method must be 0 or 1, not '9'.", false},
        {"Method 5", replaced(delivered, "1,\"Method\"", "5,\"Method\""),
         "Line 4: Method must be 1 or 3, not '5'.", false},
        {"a check box as a logical", replaced(delivered, "1,\"set_68 \"", "#TRUE#,\"set_68 \""),
         "Line 54: set_68 must be 0 or 1, not 'True'.", false},
        {"signal start below 1", replaced(delivered, "5000,\"setSig2\"", "0.5,\"setSig2\""),
         "Line 143: setSig2 must be a number of at least 1, not '0.5'.", false},
        {"UTF-8 with a character beyond the code page",
         replaced(delivered, "\"Zelkor defaults for", "\"\xCF\x83 = 2, \xC2\xB1 defaults for"),
         "Line 97 holds the character '\xCF\x83', which Windows Western text (code page 1252) "
         "cannot hold: the file was saved as UTF-8. Replace the character, or save the file again "
         "as Windows Western (ANSI) text.",
         false},
        {"the lines of 207Pb and 206Pb swapped, the heads named (206Pb would take P207)",
         replaced(delivered, "\"\",\"207Pb\",0.04,0,\"\",\"\",\"\"\r\n\"\",\"206Pb\",0.02,",
                  "\"P206\",\"206Pb\",0.02,0,\"\",\"\",\"\"\r\n\"P207\",\"207Pb\",0.04,"),
         "Line 150 holds the label '206Pb' where the line of \"analyte slot 5, 207Pb\" belongs.",
         true},
        {"a head in doubled quotation marks (would read as an empty head)",
         replaced(delivered, "\"\",\"206Pb\",", "\"\"\"Pb206\"\"\",\"206Pb\","),
         "Line 151: the text '\"\"Pb206\"\"' of analyteNameInFile(6) cannot be taken as it "
         "stands: a default file holds each text between double quotes, so a text cannot hold one.",
         false},
        {"a quotation mark within a head (would read as 'Pb')",
         replaced(delivered, "\"\",\"206Pb\",", "\"Pb\"206\",\"206Pb\","),
         "Line 151: the text 'Pb\"206' of analyteNameInFile(6) cannot be taken as it stands: a "
         "default file holds each text between double quotes, so a text cannot hold one.",
         false},
        {"saved as UTF-16 (the version item would read as 'V')", utf16(delivered),
         "The file was saved as Unicode text (UTF-16), which Zelkor does not read. Save it again "
         "as Windows Western (ANSI) text or as UTF-8.",
         false},
        {"a UTF-8 edit beside the code page's bytes (would read '\xC3\x82\xC2\xB1')",
         replaced(replaced(delivered, "\"Zelkor defaults for",
                           "\"Zelkor d\xE9"
                           "fauts for"),
                  "\"exp\",\"setUseCoName\"", "\"exp \xC2\xB1\",\"setUseCoName\""),
         "Line 14 holds '\xC3\x82\xC2\xB1', the UTF-8 form of '\xC2\xB1', while line 97 holds "
         "'\xC3\xA9' in Windows Western text (code page 1252): the file mixes the two "
         "encodings, as when text from an editor of the other one is pasted into it. Save the "
         "file again in one of them, Windows Western (ANSI) or UTF-8.",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform platform;
        Store s;
        s.programTitle = "Zelkor";
        ASSERT_TRUE(Load_Defaults(s, platform, dir.write("delivered.def", delivered), ""));
        const std::string before = defaultFileBytes(s);
        const std::string path = dir.write("edited.def", c.bytes);
        s.defaultFileName = "edited.def";
        EXPECT_FALSE(Load_Defaults(s, platform, path, "delivered.def"));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text,
                  c.otherVersion ? version + c.message
                                 : "Error occurred while trying to load file: '" + path + "'\r\r" +
                                       c.message + "\r\rThe settings keep their values.");
        EXPECT_EQ(defaultFileBytes(s), before);
        EXPECT_EQ(s.defaultFileName, "delivered.def");
        EXPECT_EQ(s.Hg2_4, Value(4.3464));
        EXPECT_EQ(s.UU8_5, Value(137.88));
    }
}

// What an editor does to a file without changing what it means is read as the file means it.
TEST(DefaultFile, EditsThatKeepTheMeaningAreRead) {
    TempDir dir;
    const std::string delivered = deliveredDefaults();
    const struct {
        const char* what;
        std::string bytes;
        std::string comment;  // setComments as read
    } cases[] = {
        {"saved as UTF-8",
         replaced(delivered, "\"Zelkor defaults for", "\"Sl\xC3\xA1ma \xC2\xB1 2s, defaults for"),
         "Sl\xC3\xA1ma \xC2\xB1 2s, defaults for laser-ablation U-Pb dating of zircon"},
        {"saved as UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF" + replaced(delivered, "\"Zelkor defaults", "\"\xC3\xA9 defaults"),
         "\xC3\xA9 defaults for laser-ablation U-Pb dating of zircon"},
        {"trailing blanks of keys trimmed, a key in other case, a number quoted",
         replaced(
             replaced(replaced(delivered, "\"set_68 \"", "\"set_68\""), "\"setCPS\"", "\"SetCps\""),
             "137.88,", "\"137.88\","),
         "Zelkor defaults for laser-ablation U-Pb dating of zircon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePlatform platform;
        Store s;
        ASSERT_TRUE(Load_Defaults(s, platform, dir.write("edited.def", c.bytes), ""))
            << platform.lastMessage();
        EXPECT_EQ(s.setComments, Value(c.comment));
        EXPECT_EQ(strictNumber(s.UU8_5), 137.88);
        EXPECT_TRUE(s.set_68.equals(1));
    }
}

// The analyte-slot lines carry no key: the label of a known isotope's slot tells them apart. Two
// adjacent lines swapped are refused wherever a known isotope's slot is one of them; two user
// analytes swapped keep their names and labels together, and the file reads as it means.
TEST(DefaultFile, SwappedSlotLinesAreRefusedWhereTheyWouldExchangeIsotopes) {
    TempDir dir;
    const std::string delivered = deliveredDefaults();
    std::vector<std::string> lines = linesOf(delivered);
    ASSERT_EQ(lines.size(), 288u);
    for (int slot = 1; slot <= 19; ++slot) {
        SCOPED_TRACE(slot);
        std::vector<std::string> swapped = lines;
        std::swap(swapped[static_cast<std::size_t>(144 + slot)],
                  swapped[static_cast<std::size_t>(145 + slot)]);
        std::string bytes;
        for (const std::string& l : swapped) bytes += l + "\r\n";
        FakePlatform platform;
        Store s;
        const bool userAnalytes = slot >= 9 && slot <= 14;
        EXPECT_EQ(Load_Defaults(s, platform, dir.write("swapped.def", bytes), ""), userAnalytes)
            << platform.lastMessage();
        if (userAnalytes) continue;
        ASSERT_EQ(platform.messages.size(), 1u);
        // The first line of the two that holds a label foreign to its slot is named.
        const int named = slot == 15 || slot == 19 ? slot + 1 : slot;
        EXPECT_NE(platform.lastMessage().find("Line " + std::to_string(145 + named) +
                                              " holds the label '"),
                  std::string::npos)
            << platform.lastMessage();
    }

    // Labels in another case, slot 7's "204" and the empty labels of settings that never read a
    // file state their isotope as well.
    std::string edited = replaced(replaced(delivered, "\"238U\",0.01", "\"238u\",0.01"),
                                  "\"204Pb\",0.02", "\"204\",0.02");
    edited = replaced(edited, "\"198Hg\",0.01", "\"\",0.01");
    FakePlatform platform;
    Store s;
    ASSERT_TRUE(Load_Defaults(s, platform, dir.write("labels.def", edited), ""))
        << platform.lastMessage();
    EXPECT_EQ(s.analyteAbbr(7), Value("204"));
    s.setPrePrompt = Value(0);  // not read from the file, which holds 0
    EXPECT_EQ(defaultFileBytes(s), edited);
}

// Slot 20 holds no analyte of its own and nothing reads it: the previous version read and wrote
// back whatever label it had, "Pb206" among them, and so does this one. Only beside that isotope's
// own line without a label is such a label refused, as the two lines may be exchanged.
TEST(DefaultFile, SlotTwentyKeepsTheLabelThePreviousVersionWrote) {
    TempDir dir;
    const std::string delivered = deliveredDefaults();
    for (const std::string label : {"\"Pb206\"", "\"206Pb\"", "206", "\"Zr91\""}) {
        SCOPED_TRACE(label);
        const std::string written = replaced(delivered, "\"\",\"\",0.01,0,\"\",\"\",\"\"\r\n",
                                             "\"Pb206\"," + label + ",0.01,0,\"\",\"\",\"\"\r\n");
        FakePlatform platform;
        Store s;
        ASSERT_TRUE(Load_Defaults(s, platform, dir.write("previous.def", written), ""))
            << platform.lastMessage();
        EXPECT_TRUE(platform.messages.empty());
        const bool quotedLabel = label.front() == '"';
        EXPECT_EQ(s.analyteAbbr(20).toText(),
                  quotedLabel ? label.substr(1, label.size() - 2) : label);
        s.setPrePrompt = Value(0);  // not read from the file, which holds 0
        EXPECT_EQ(defaultFileBytes(s), written) << "written back as read";
    }

    // The line of 206Pb without its label beside it: slot 20's line may be 206Pb's.
    const std::string exchanged =
        replaced(replaced(delivered, "\"\",\"\",0.01,0,\"\",\"\",\"\"\r\n",
                          "\"\",\"Pb206\",0.02,0,\"\",\"\",\"\"\r\n"),
                 "\"\",\"206Pb\",0.02,", "\"\",\"\",0.01,");
    FakePlatform platform;
    Store s;
    EXPECT_FALSE(Load_Defaults(s, platform, dir.write("exchanged.def", exchanged), ""));
    EXPECT_EQ(platform.lastMessage(),
              otherVersionMessage +
                  "Line 165 holds the label 'Pb206' where the line of \"analyte slot 20\" "
                  "belongs, while line 151, the line of \"analyte slot 6, 206Pb\", holds no "
                  "label: the two lines may be exchanged. Give that line its label (\"206Pb\") in "
                  "the file, or remove the label of line 165.");
}

namespace {

std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string upperCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The delivered file with the label of a slot written as `label` (quoted unless it is bare).
std::string withSlotLabel(const std::string& delivered, int slot, const std::string& label,
                          bool bare) {
    std::vector<std::string> lines = linesOf(delivered);
    std::string& line = lines[static_cast<std::size_t>(144 + slot)];
    const std::string own = std::string(",\"") + isotopeOfSlot(slot)->label + "\",";
    const std::size_t at = line.find(own);
    EXPECT_NE(at, std::string::npos) << line;
    line.replace(at, own.size(), "," + (bare ? label : "\"" + label + "\"") + ",");
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    return bytes;
}

}  // namespace

// The label of a known isotope's slot names its isotope in any spelling by which a data file's
// head names it, in any case, or by its mass number alone (bare or quoted): the file is read with
// the label as written and saved back with it. The same spelling of another isotope is that
// isotope's line out of its place, and a label that names no isotope says nothing of the line.
TEST(DefaultFile, SlotLabelsNameTheirIsotopeInAnySpellingOfIt) {
    TempDir dir;
    const std::string delivered = deliveredDefaults();
    using Spell = std::string (*)(const KnownIsotope&);
    static auto e = [](const KnownIsotope& i) { return std::string(i.element); };
    static auto m = [](const KnownIsotope& i) { return std::string(i.mass); };
    const struct {
        const char* what;
        Spell spell;
        bool bare = false;
    } spellings[] = {
        {"EM", [](const KnownIsotope& i) { return e(i) + m(i); }},
        {"E-M", [](const KnownIsotope& i) { return e(i) + "-" + m(i); }},
        {"E M", [](const KnownIsotope& i) { return e(i) + " " + m(i); }},
        {"ME", [](const KnownIsotope& i) { return m(i) + e(i); }},
        {"M-E", [](const KnownIsotope& i) { return m(i) + "-" + e(i); }},
        {"M E", [](const KnownIsotope& i) { return m(i) + " " + e(i); }},
        {"EM(LR)", [](const KnownIsotope& i) { return e(i) + m(i) + "(LR)"; }},
        {"EM(MR)", [](const KnownIsotope& i) { return e(i) + m(i) + "(MR)"; }},
        {"EM(HR)", [](const KnownIsotope& i) { return e(i) + m(i) + "(HR)"; }},
        {"em", [](const KnownIsotope& i) { return lowerCase(e(i) + m(i)); }},
        {"M-E in capitals", [](const KnownIsotope& i) { return upperCase(m(i) + "-" + e(i)); }},
        {"blanks around", [](const KnownIsotope& i) { return " " + e(i) + m(i) + " "; }},
        {"M", [](const KnownIsotope& i) { return m(i); }},
        {"M bare", [](const KnownIsotope& i) { return m(i); }, true},
    };
    auto refusal = [](const KnownIsotope& iso, const std::string& label) {
        return otherVersionMessage + "Line " + std::to_string(145 + iso.slot) +
               " holds the label '" + label + "'";
    };
    auto slotLine = [](const KnownIsotope& iso) {
        return "the line of \"analyte slot " + std::to_string(iso.slot) + ", " + iso.label + "\"";
    };
    for (std::size_t n = 0; n < knownIsotopes.size(); ++n) {
        const KnownIsotope& iso = knownIsotopes[n];
        for (const auto& c : spellings) {
            SCOPED_TRACE(std::string(iso.label) + " as " + c.what);
            const std::string label = c.spell(iso);
            const std::string edited = withSlotLabel(delivered, iso.slot, label, c.bare);
            FakePlatform platform;
            Store s;
            ASSERT_TRUE(Load_Defaults(s, platform, dir.write("label.def", edited), ""))
                << platform.lastMessage();
            EXPECT_EQ(s.analyteAbbr(iso.slot), c.bare ? Value(std::stod(label)) : Value(label));
            s.setPrePrompt = Value(0);  // not read from the file, which holds 0
            EXPECT_EQ(defaultFileBytes(s), edited) << "saved back as read";
        }

        // The next isotope's label, in each spelling by turns.
        const auto& c = spellings[n % std::size(spellings)];
        const KnownIsotope& other = knownIsotopes[(n + 1) % knownIsotopes.size()];
        const std::string foreign = c.spell(other);
        SCOPED_TRACE(std::string(iso.label) + " holding " + foreign);
        FakePlatform platform;
        Store s;
        ASSERT_TRUE(Load_Defaults(s, platform, dir.write("label.def", delivered), ""));
        const std::string before = defaultFileBytes(s);
        s.defaultFileName = "foreign.def";
        EXPECT_FALSE(Load_Defaults(
            s, platform,
            dir.write("foreign.def", withSlotLabel(delivered, iso.slot, foreign, c.bare)),
            "label.def"));
        EXPECT_EQ(platform.lastMessage(),
                  refusal(iso, foreign) + " where " + slotLine(iso) + " belongs.");
        EXPECT_EQ(defaultFileBytes(s), before);
        EXPECT_EQ(s.defaultFileName, "label.def");
    }

    // A label that names no isotope, or names one in a way no data file spells it.
    const KnownIsotope& pb206 = *isotopeOfSlot(6);
    for (const char* label : {"lead", "206x", "Pb-206(MR)", "Pb2O6"}) {
        SCOPED_TRACE(label);
        FakePlatform platform;
        Store s;
        EXPECT_FALSE(Load_Defaults(
            s, platform, dir.write("none.def", withSlotLabel(delivered, 6, label, false)), ""));
        EXPECT_EQ(platform.lastMessage(),
                  refusal(pb206, label) + ", not a name the program knows an isotope by, where " +
                      slotLine(pb206) +
                      " belongs: its label names 206Pb (as 206Pb, Pb206, Pb-206 or 206, for "
                      "example) or is empty.");
    }
}

// A tool that quotes every cell writes the numbers of a default file between quotation marks. A
// setting that holds a number takes the number, as from the file without the quotes, and a quoted
// nothing is no value; a setting that holds any value (a name, an extension) keeps what is quoted
// as a text.
TEST(DefaultFile, QuotedNumbersAreTheNumbersOfTheirSettings) {
    TempDir dir;
    const std::string delivered = deliveredDefaults();
    const std::string quoted = test::quoteEveryCell(delivered);
    ASSERT_NE(quoted.find("\"1\",\"Method\""), std::string::npos);
    ASSERT_NE(quoted.find("\"10\",\"14\","), std::string::npos);  // an export row, quoted

    FakePlatform platform;
    Store plain, s;
    ASSERT_TRUE(Load_Defaults(plain, platform, dir.write("plain.def", delivered), ""));
    ASSERT_TRUE(Load_Defaults(s, platform, dir.write("quoted.def", quoted), ""))
        << platform.lastMessage();
    int numbers = 0;
    for (const DefaultLine& line : defaultFileLayout())
        for (const DefaultItem& item : line.items) {
            if (!item.set) continue;
            SCOPED_TRACE(item.name);
            if (item.rule.number) {
                EXPECT_EQ(item.get(s), item.get(plain));
                numbers += item.get(s).isNumber();
            } else {
                EXPECT_EQ(item.get(s), Value(item.get(plain).toText()));
            }
        }
    EXPECT_GT(numbers, 150);
    EXPECT_EQ(s.Method, Value(1));
    EXPECT_EQ(s.setVoltFactor, Value("62400")) << "a setting of any value keeps the text";
    EXPECT_EQ(s.setCritName(0), plain.setCritName(0));
    EXPECT_EQ(s.commPbOn, plain.commPbOn);

    // A quoted text that is no number is refused where a number is needed, as a bare one is.
    FakePlatform refused;
    EXPECT_FALSE(Load_Defaults(
        s, refused, dir.write("text.def", replaced(quoted, "\"137.88\",", "\"137,88\",")), ""));
    EXPECT_EQ(refused.lastMessage(),
              "Error occurred while trying to load file: '" + dir.file("text.def") +
                  "'\r\rLine 47: UU8_5 must be a number, not '137,88'.\r\rThe settings keep "
                  "their values.");
}
