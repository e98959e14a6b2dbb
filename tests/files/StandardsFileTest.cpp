#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/Store.h"
#include "files/StandardsFile.h"
#include "runtime/VbText.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

using zelkor::files::Load_Standards;
using zelkor::files::Save_Standards;

using namespace zelkor;
using test::FakePlatform;
using test::TempDir;

namespace {

const char* const loadMessage =
    "Error occurred while trying to load file: 'Zelkor-standards.txt' \r\r\rThis file contains the "
    "nominal values of the reference materials and necessary for Zelkor.\r\rIt should be in the "
    "'Zelkor-Defaults' directory.\r\rIf this file is lost or damaged you can generate it by the "
    "'Zelkor-standards.xls' Excel file.\r\r";

// A table whose property line p has `fields[p]` fields after its label (p = 0 to 19). The text
// lines (names to minerals) hold "v<line>.<column>", the uncertainties of the ratios and the age
// the number 0.<line><column> (smaller than their values), the others the number <line>.<column>.
std::string table(const std::vector<int>& fields) {
    std::string t = "head 1\r\nhead 2\r\nhead 3\r\nhead 4\r\nhead 5\r\nhead 6\r\n";
    for (int p = 0; p < 20; ++p) {
        t += "label" + std::to_string(p + 1);
        const bool figureUncertainty = p >= 11 && p % 2 == 1;
        for (int m = 1; m <= fields[p]; ++m)
            t += std::string(p < 4 ? "\tv" : "\t") + (figureUncertainty ? "0." : "") +
                 std::to_string(p + 1) + (figureUncertainty ? "" : ".") + std::to_string(m);
        t += "\r\n";
    }
    return t;
}

std::string deliveredTable() {
    return test::fileBytes(std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/Zelkor-standards.txt");
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The text in UTF-16 little-endian, as a spreadsheet saves "Unicode text".
std::string utf16(const std::string& cp1252, bool byteOrderMark) {
    const std::string text = vb::cp1252ToUtf8(cp1252);
    std::string out = byteOrderMark ? "\xFF\xFE" : "";
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned c = static_cast<unsigned char>(text[i]);
        if (c >= 0xC0) c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F);
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

struct Fixture {
    TempDir dir;
    FakePlatform platform;
    Store s;
    Fixture() {
        s.defaultsDir = dir.path();
        s.programTitle = "Zelkor";
    }
    std::string path() const { return dir.file("Zelkor-standards.txt"); }
    std::string fileBytes() const { return test::fileBytes(path()); }
    // Loads `bytes` as the table file: the text of the one message the load shows.
    std::string loadMessage(const std::string& bytes) {
        dir.write("Zelkor-standards.txt", bytes);
        EXPECT_TRUE(Load_Standards(s, s, platform));
        EXPECT_EQ(platform.messages.size(), 1u);
        return platform.messages.empty() ? "" : platform.messages.back().text;
    }
};

}  // namespace

TEST(StandardsFile, ReadsEveryPropertyLineIntoItsArray) {
    Fixture f;
    f.dir.write("Zelkor-standards.txt", table(std::vector<int>(20, 3)));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_TRUE(f.platform.messages.empty());
    EXPECT_EQ(f.s.nStd, 3);
    EXPECT_EQ(f.s.stdHeader(1), "head 1");
    EXPECT_EQ(f.s.stdHeader(6), "head 6");
    EXPECT_EQ(f.s.stdName(0), "label1");
    EXPECT_EQ(f.s.stdName(3), "v1.3");
    EXPECT_EQ(f.s.stdAbbr(1), "v2.1");
    EXPECT_EQ(f.s.std68(2), "11.2");
    EXPECT_EQ(f.s.std76Err(1), "0.181");
    EXPECT_EQ(f.s.stdAgeErr(3), "0.203");
}

// A table an editor saved as UTF-8 reads as UTF-8; one in the code page as the code page. The
// save refuses a text whose code-page bytes would read back as UTF-8 ("Ã©" for "é").
TEST(StandardsFile, ReadsUtf8AsSavedAndNeverWritesWhatWouldReadBackAltered) {
    Fixture f;
    const std::string t = table(std::vector<int>(20, 1));
    f.dir.write("Zelkor-standards.txt", replaced(t, "v1.1", "Caf\xC3\xA9"));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.s.stdName(1), "Caf\xC3\xA9");
    ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.fileBytes(), replaced(t, "v1.1", "Caf\xE9"));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.s.stdName(1), "Caf\xC3\xA9");

    // Alone in a table, the bytes of "Ã©" would read back as "é".
    f.s.stdName(1) = "Caf\xC3\x83\xC2\xA9";
    EXPECT_FALSE(Save_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.platform.lastMessage(),
              "'Zelkor-standards.txt' was not saved: the text 'Caf\xC3\x83\xC2\xA9' cannot be "
              "stored in it unchanged.\r\rThe table of standards holds Windows Western characters "
              "only (code page 1252). Change the text and save again.");
    EXPECT_EQ(f.fileBytes(), replaced(t, "v1.1", "Caf\xE9"));  // left as it was

    // The delivered table saved as UTF-8 is the same table.
    f.dir.write("Zelkor-standards.txt", deliveredTable());
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    const std::string asDelivered = zelkor::files::standardsFileBytes(f.s);
    f.dir.write("Zelkor-standards.txt", vb::cp1252ToUtf8(deliveredTable()));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(zelkor::files::standardsFileBytes(f.s), asDelivered);
    EXPECT_EQ(f.s.stdComment(2), "Sl\xC3\xA1ma et al. 2008");
}

// The name line states how many materials the table holds: an editor that drops trailing empty
// cells shortens a line, never the table.
TEST(StandardsFile, CountFollowsTheNameLineAndShortLinesHaveEmptyCells) {
    Fixture f;
    f.s.stdAgeErr(3) = "older";
    std::vector<int> fields(20, 3);
    fields[19] = 2;  // age uncertainties: the last cell trimmed
    f.dir.write("Zelkor-standards.txt", table(fields));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.s.nStd, 3);
    EXPECT_EQ(f.s.stdName(3), "v1.3");
    EXPECT_EQ(f.s.stdAgeErr(2), "0.202");
    EXPECT_EQ(f.s.stdAgeErr(3), "");

    // Written back, every line has exactly nStd fields.
    ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
    const std::string bytes = f.fileBytes();
    EXPECT_NE(bytes.find("label1\tv1.1\tv1.2\tv1.3\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("label20\t0.201\t0.202\t\r\n"), std::string::npos);

    // The delivered table with its last line trimmed keeps its seventh material.
    f.dir.write("Zelkor-standards.txt", replaced(deliveredTable(), "0.6\t\r\n", "0.6\r\n"));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform)) << f.platform.lastMessage();
    EXPECT_EQ(f.s.nStd, 7);
    EXPECT_EQ(f.s.stdName(7), "R33");
    EXPECT_EQ(f.s.std68(7), "0.067199");
    EXPECT_EQ(f.s.stdAgeErr(7), "");
}

TEST(StandardsFile, LabelsAloneLeaveNoStandardAndSaveAsLabels) {
    Fixture f;
    f.dir.write("Zelkor-standards.txt", table(std::vector<int>(20, 0)));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.s.nStd, 0);
    ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.fileBytes(), table(std::vector<int>(20, 0)));
}

// Read over an earlier table, an empty property line must not bring back that table's label or
// cells: the table written back would no longer be the one read.
TEST(StandardsFile, EmptyLineOverAnEarlierTableReadsAndSavesEmpty) {
    Fixture f;
    f.dir.write("Zelkor-standards.txt", table(std::vector<int>(20, 2)));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    std::string t = replaced(table(std::vector<int>(20, 2)), "label5\t5.1\t5.2", "");
    f.dir.write("Zelkor-standards.txt", t);
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.s.stdU(0), "");
    EXPECT_EQ(f.s.stdU(1), "");
    ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
    EXPECT_NE(f.fileBytes().find("label4\tv4.1\tv4.2\r\n\t\t\r\nlabel6"), std::string::npos);
}

TEST(StandardsFile, ReadThenWrittenTableIsTheSameBytes) {
    Fixture f;
    std::string t = table(std::vector<int>(20, 5));
    t.replace(t.find("v3.2"), 4, "Sl\xE1ma et al. 2008, \xB1 0.37 Ma");  // cp1252 text
    t.replace(t.find("\t5.4"), 4, "\t");                                 // an empty cell
    // Header lines are free text read whole: a spreadsheet's TABs and quotes in them stay.
    t.replace(t.find("head 2"), 6, "Reference materials\t\"zircon\"\t\t");
    f.dir.write("Zelkor-standards.txt", t);
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.s.stdComment(2), "Sl\xC3\xA1ma et al. 2008, \xC2\xB1 0.37 Ma");
    ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.fileBytes(), t);
}

// A text is written as it stands or refused: a TAB or a line break would split its line, and is
// never written as a blank.
TEST(StandardsFile, AnAddedStandardWritesOneMoreFieldAndCellsCannotBreakLines) {
    Fixture f;
    const std::string t = table(std::vector<int>(20, 1));
    f.dir.write("Zelkor-standards.txt", t);
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    f.s.nStd = 2;
    for (const char* broken : {"new\tone", "new\r\none"}) {
        f.s.stdName(2) = broken;
        EXPECT_FALSE(Save_Standards(f.s, f.s, f.platform));
        EXPECT_EQ(f.platform.lastMessage(),
                  "'Zelkor-standards.txt' was not saved: the name of column 2 (" +
                      std::string(broken) +
                      ") holds a TAB or a line break, which the table file cannot hold in a "
                      "cell: it would split the line. Write the text on one line, without TABs.");
        EXPECT_EQ(f.fileBytes(), t);
    }
    f.s.stdName(2) = "new one";
    ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
    const std::string bytes = f.fileBytes();
    EXPECT_NE(bytes.find("label1\tv1.1\tnew one\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("label2\tv2.1\t\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("label20\t0.201\t\r\n"), std::string::npos);
}

// A spreadsheet saving the table as text puts a cell between quotation marks where it holds one
// (or a separator), doubling its own: such a cell is its text, in a name, a label or a number.
// Texts are written as they stand, a quotation mark included; one that begins with a mark is
// written quoted so that it reads back as it was.
TEST(StandardsFile, QuotedCellsAreTheirTextAndTextsAreWrittenAsTheyStand) {
    Fixture f;
    std::string t = deliveredTable();
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\tTemora 2\t", "\t\"Temora 2\"\t"},
             {"\tBlack et al. 2004\t", "\t\"Black et al., 2004; \"\"TEMORA\"\"\"\t"},
             {"\r\nAge [Ma]\t", "\r\n\"Age [Ma]\"\t"},
             {"\t416.78\t", "\t\"416.78\"\t"},
             {"\tMud Tank\t", "\t\"Mud\" Tank\t"}})
        t = replaced(t, from, to);
    f.dir.write("Zelkor-standards.txt", t);
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform)) << f.platform.lastMessage();
    EXPECT_TRUE(f.platform.messages.empty()) << f.platform.lastMessage();
    EXPECT_EQ(f.s.stdName(4), "Temora 2");
    EXPECT_EQ(f.s.stdComment(4), "Black et al., 2004; \"TEMORA\"");
    EXPECT_EQ(f.s.stdAge(0), "Age [Ma]");
    EXPECT_EQ(f.s.stdAge(4), "416.78");
    EXPECT_EQ(f.s.stdName(5), "\"Mud\" Tank");  // not a quoted cell: as it stands
    EXPECT_EQ(zelkor::files::standardColumn(f.s, "Temora 2"), 4);

    // Written as they stand: the name without the quotes it was read from, the comment with its
    // own; the name that begins with a mark between marks, its own doubled.
    ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
    const std::string saved = f.fileBytes();
    EXPECT_NE(saved.find("\tGJ-1\tTemora 2\t\"\"\"Mud\"\" Tank\"\tFC-1\t"), std::string::npos);
    EXPECT_NE(saved.find("\tBlack et al., 2004; \"TEMORA\"\t"), std::string::npos);
    EXPECT_NE(saved.find("\r\nAge [Ma]\t1065.4\t337.13\t608.5\t416.78\t"), std::string::npos);
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    EXPECT_EQ(f.s.stdName(5), "\"Mud\" Tank");
    EXPECT_EQ(f.s.stdComment(4), "Black et al., 2004; \"TEMORA\"");
    EXPECT_EQ(zelkor::files::standardsFileBytes(f.s), saved);
}

// Hand edits that the reader once took by position: each is refused with its line named, and the
// table in use stays as it was (here the delivered one).
TEST(StandardsFile, RefusedTablesNameTheLineAndKeepTheTableInUse) {
    const std::string delivered = deliveredTable();
    const std::string line19 = "207Pb/235U\t1.8502\t0.39378\t0.81166\t0.50752\t1.06063\t\t\r\n";
    const std::string line23 =
        "207Pb/206Pb\t0.07488\t0.053219\t0.060171\t0.055137\t0.06402\t0.076184\t0.055198\r\n";
    const std::string line24 =
        "207Pb/206Pb uncertainty\t0.000011\t0.0000087\t0.000011\t0.0000081\t\t0.000023\t\r\n";
    const struct {
        const char* what;
        std::string bytes;  // empty: no file
        std::string line;   // the line and what is wrong; empty for the missing file
    } cases[] = {
        {"missing", "", ""},
        // A value's label may speak of its uncertainty: the line after it shows what is wrong.
        {"a property line deleted (207/206 would read its uncertainty)",
         replaced(delivered, line23, ""),
         "Line 24: its label 'Age [Ma]' names the ages, but the line of the 207Pb/206Pb "
         "uncertainties belongs here: a line is missing, or lines are swapped."},
        {"two lines swapped", replaced(delivered, line23 + line24, line24 + line23),
         "Line 24: its label '207Pb/206Pb' names the 207Pb/206Pb ratios, but the line of the "
         "207Pb/206Pb uncertainties belongs here: a line is missing, or lines are swapped."},
        {"an uncertainty line deleted", replaced(delivered, line24, ""),
         "Line 24: its label 'Age [Ma]' names the ages, but the line of the 207Pb/206Pb "
         "uncertainties belongs here: a line is missing, or lines are swapped."},
        {"the last line missing", delivered.substr(0, delivered.find("Age uncertainty [Ma]")),
         "Line 26: the table ends here: the line of the age uncertainties and the lines after it "
         "are missing."},
        {"a column added without a name",
         replaced(delivered, line19,
                  "207Pb/235U\t1.8502\t0.39378\t0.81166\t0.50752\t1.06063\t\t\t1.2\r\n"),
         "Line 19: column 8 holds '1.2', but the name line names 7 reference materials. Give the "
         "material a name."},
        // The table holds absolute uncertainties and ages in Ma: a label saying otherwise means
        // its cells would be taken for what they are not.
        {"a relative uncertainty", replaced(delivered, "206Pb/238U uncertainty\t", "2s [%]\t"),
         "Line 18: its label '2s [%]' states a relative uncertainty, but the line of the "
         "206Pb/238U uncertainties holds absolute ones, in the unit of the 206Pb/238U ratio: its "
         "cells would be taken as absolute. Give them as absolute uncertainties, labelled so."},
        {"a relative uncertainty in words",
         replaced(delivered, "207Pb/235U uncertainty\t", "207Pb/235U rel. unc.\t"),
         "Line 20: its label '207Pb/235U rel. unc.' states a relative uncertainty, but the line "
         "of the 207Pb/235U uncertainties holds absolute ones, in the unit of the 207Pb/235U "
         "ratio: its cells would be taken as absolute. Give them as absolute uncertainties, "
         "labelled so."},
        {"ages in Ga", replaced(delivered, "Age [Ma]\t", "Age [Ga]\t"),
         "Line 25: its label 'Age [Ga]' gives the ages in Ga (thousands of millions of years), "
         "but the table holds them in Ma (millions of years): its cells would be taken as Ma. "
         "Give them in Ma, labelled so."},
        {"age uncertainties in ka",
         replaced(delivered, "Age uncertainty [Ma]\t", "Age uncertainty [ka]\t"),
         "Line 26: its label 'Age uncertainty [ka]' gives the age uncertainties in ka (thousands "
         "of years), but the table holds them in Ma (millions of years): its cells would be taken "
         "as Ma. Give them in Ma, labelled so."},
        {"age uncertainties in per cent",
         replaced(delivered, "Age uncertainty [Ma]\t", "Age uncertainty [%]\t"),
         "Line 26: its label 'Age uncertainty [%]' states a relative uncertainty, but the line of "
         "the age uncertainties holds absolute ones, in the unit of the age: its cells would be "
         "taken as absolute. Give them as absolute uncertainties, labelled so."},
        {"more than 100 materials",
         replaced(delivered, "\tR33\r\n", "\tR33" + std::string(94, '\t') + "\tX\r\n"),
         "Line 7: the table holds more than 100 reference materials."},
        {"UTF-8 with a character beyond the code page",
         replaced(vb::cp1252ToUtf8(delivered), "Wiedenbeck et al. 1995;",
                  "Wiedenbeck \xCE\xB1 1995;"),
         "Line 9 holds the character '\xCE\xB1', which Windows Western text (code page 1252) "
         "cannot hold: the file was saved as UTF-8. Replace the character, or save the file "
         "again as Windows Western (ANSI) text."},
        {"saved as UTF-16 (as a spreadsheet's Unicode text)", utf16(delivered, true),
         "The file was saved as Unicode text (UTF-16), which Zelkor does not read. Save it again "
         "as Windows Western (ANSI) text or as UTF-8."},
        {"UTF-16 without its byte-order mark", utf16(delivered, false),
         "The file was saved as Unicode text (UTF-16), which Zelkor does not read. Save it again "
         "as Windows Western (ANSI) text or as UTF-8."},
        {"a UTF-8 edit beside the code page's bytes",
         replaced(delivered, "Wiedenbeck et al. 1995;", "Wiedenbeck \xC2\xB1 1995;"),
         "Line 9 holds '\xC3\x82\xC2\xB1', the UTF-8 form of '\xC2\xB1', while line 9 holds "
         "'\xC2\xB1' in Windows Western text (code page 1252): the file mixes the two "
         "encodings, as when text from an editor of the other one is pasted into it. Save the "
         "file again in one of them, Windows Western (ANSI) or UTF-8."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.dir.write("Zelkor-standards.txt", delivered);
        ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
        const std::string before = zelkor::files::standardsFileBytes(f.s);
        if (c.bytes.empty())
            std::filesystem::remove(f.path());
        else
            f.dir.write("Zelkor-standards.txt", c.bytes);
        EXPECT_FALSE(Load_Standards(f.s, f.s, f.platform));
        ASSERT_EQ(f.platform.messages.size(), 1u);
        EXPECT_EQ(f.platform.messages[0].text,
                  c.line.empty()
                      ? std::string(loadMessage)
                      : "Error occurred while trying to load file: 'Zelkor-standards.txt' "
                        "\r\r\r" +
                            c.line +
                            "\r\rThe table was not read; the reference materials in use stay as "
                            "they were.");
        EXPECT_EQ(f.platform.messages[0].title, "Zelkor");
        EXPECT_EQ(f.platform.messages[0].icon, platform::Icon::Exclamation);
        EXPECT_EQ(zelkor::files::standardsFileBytes(f.s), before);
        EXPECT_EQ(f.s.nStd, 7);
        EXPECT_EQ(f.s.std75(1), "1.8502");
    }
}

// A value and its uncertainty swapped, lines with their labels or cells alone: where both labels
// named a level ("95% c.l.") or the value's mentioned its uncertainty ("2s"), the reader took the
// uncertainties for nominal values (91500's 206Pb/238U 0.000073 +/- 0.179). The labels tell where
// the value's names an uncertainty and the line below's names none; the figures tell where every
// uncertainty is as large as its value. Each is refused naming both lines; in their places the
// same labels read the delivered figures.
TEST(StandardsFile, SwappedValueAndUncertaintyLinesAreRefusedNamingBoth) {
    const std::string delivered = deliveredTable();
    const std::string line17 =
        "206Pb/238U\t0.17917\t0.053689\t0.097877\t0.066789\t0.120210\t\t0.067199";
    const std::string line18 =
        "206Pb/238U uncertainty\t0.000073\t0.000060\t0.000068\t0.000055\t\t\t";
    const std::string line25 = "Age [Ma]\t1065.4\t337.13\t608.5\t416.78\t731.8\t1099.0\t419.26";
    const std::string line26 = "Age uncertainty [Ma]\t0.3\t0.37\t0.4\t0.33\t\t0.6\t";
    const auto labelled = [](const std::string& line, const std::string& label) {
        return label + line.substr(line.find('\t'));
    };
    const std::string ratioByLabels =
        "Lines 17 and 18: the label of line 17, '206Pb/238U uncertainty (95% c.l.)', names an "
        "uncertainty, and the label of line 18, '206Pb/238U (ID-TIMS, 95% c.l.)', names the "
        "206Pb/238U ratios and no uncertainty (a confidence level alone may stand beside a "
        "value): the line of the 206Pb/238U ratios and the line of their uncertainties are "
        "swapped. Put the 206Pb/238U ratios on line 17 and their uncertainties on line 18, each "
        "under its own label.";
    const std::string ratioByFigures =
        "Lines 17 and 18: the 206Pb/238U uncertainties on line 18 are as large as their "
        "206Pb/238U ratios on line 17 or larger (column 1 (91500): 0.17917 for 0.000073), which "
        "the uncertainty of a nominal value never is: the two lines are swapped, or line 18 holds "
        "no absolute uncertainties. Put the 206Pb/238U ratios on line 17 and their absolute "
        "uncertainties on line 18.";
    const std::string ageByFigures =
        "Lines 25 and 26: the age uncertainties on line 26 are as large as their ages on line 25 "
        "or larger (column 1 (91500): 1065.4 for 0.3), which the uncertainty of a nominal value "
        "never is: the two lines are swapped, or line 26 holds no absolute uncertainties. Put "
        "the ages on line 25 and their absolute uncertainties on line 26.";
    const struct {
        const char* value;  // the labels of the two lines in their places
        const char* uncertainty;
        bool age;        // the age's lines, else the 206Pb/238U ratio's
        bool cellsOnly;  // the cells swapped under labels in their places
        std::string refusal;
    } cases[] = {
        {"206Pb/238U (ID-TIMS, 95% c.l.)", "206Pb/238U uncertainty (95% c.l.)", false, false,
         ratioByLabels},
        {"Age [Ma] (95% conf.)", "Age uncertainty [Ma]", true, false,
         "Lines 25 and 26: the label of line 25, 'Age uncertainty [Ma]', names an uncertainty, "
         "and the label of line 26, 'Age [Ma] (95% conf.)', names the ages and no uncertainty (a "
         "confidence level alone may stand beside a value): the line of the ages and the line of "
         "their uncertainties are swapped. Put the ages on line 25 and their uncertainties on "
         "line 26, each under its own label."},
        {"206Pb/238U (2s on the next line)", "206Pb/238U 2s", false, false, ratioByFigures},
        {"206Pb/238U (+/- below)", "206Pb/238U +/- (95% c.l.)", false, false, ratioByFigures},
        {"206Pb/238U", "206Pb/238U uncertainty", false, true, ratioByFigures},
        {"Age [Ma] 2s below", "Age 2s [Ma]", true, false, ageByFigures},
        // A label that names only a level is an uncertainty's, below a value's that speaks of an
        // error: once, each of these was refused as swapped where the lines stood in their places.
        {"206Pb/238U (error-weighted mean)", "(95% conf.)", false, false, ratioByFigures},
        {"206Pb/238U \xB1 2s below", "(95% c.l.)", false, false, ratioByFigures},
        {"Age [Ma] (2s on the next line)", "(95% conf.)", true, false, ageByFigures},
        {"Age [Ma] (error-weighted mean)", "[95% c.l.]", true, false, ageByFigures},
        // Where one material's uncertainty is smaller than its value, the lines stand in their
        // places whatever their labels say: once, these were refused as swapped.
        {"206Pb/238U (error-weighted mean)", "206Pb/238U (95% c.l.)", false, false, ratioByFigures},
        {"Age uncertainty [Ma] (95% c.l.)", "Age [Ma] (ID-TIMS, 95% c.l.)", true, false,
         ageByFigures},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " / " + c.uncertainty);
        const std::string& value = c.age ? line25 : line17;
        const std::string& uncertainty = c.age ? line26 : line18;
        const std::string inPlace =
            replaced(delivered, value + "\r\n" + uncertainty,
                     labelled(value, c.value) + "\r\n" + labelled(uncertainty, c.uncertainty));
        Fixture f;
        f.dir.write("Zelkor-standards.txt", inPlace);
        ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform)) << f.platform.lastMessage();
        EXPECT_TRUE(f.platform.messages.empty()) << f.platform.lastMessage();
        for (int m = 1; m <= 7; ++m) EXPECT_TRUE(zelkor::files::materialInForce(f.s, m)) << m;
        EXPECT_EQ(f.s.std68(1), "0.17917");
        EXPECT_EQ(f.s.std68Err(1), "0.000073");
        EXPECT_EQ(f.s.stdAge(4), "416.78");
        EXPECT_EQ(f.s.stdAgeErr(4), "0.33");
        EXPECT_EQ(zelkor::files::standardsFileBytes(f.s), inPlace);
        // The writer takes what the reader takes: saved again, the same bytes.
        ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform)) << f.platform.lastMessage();
        EXPECT_EQ(f.fileBytes(), inPlace);

        const std::string swapped =
            c.cellsOnly
                ? replaced(delivered, value + "\r\n" + uncertainty,
                           labelled(uncertainty, c.value) + "\r\n" + labelled(value, c.uncertainty))
                : replaced(
                      delivered, value + "\r\n" + uncertainty,
                      labelled(uncertainty, c.uncertainty) + "\r\n" + labelled(value, c.value));
        f.dir.write("Zelkor-standards.txt", swapped);
        EXPECT_FALSE(Load_Standards(f.s, f.s, f.platform));
        EXPECT_EQ(f.platform.lastMessage(),
                  "Error occurred while trying to load file: 'Zelkor-standards.txt' \r\r\r" +
                      c.refusal +
                      "\r\rThe table was not read; the reference materials in use stay as they "
                      "were.");
        EXPECT_EQ(zelkor::files::standardsFileBytes(f.s), inPlace);

        // The writer refuses what the reader would: the figures swapped in the table held.
        for (long m = 1; m <= f.s.nStd; ++m) {
            auto& v = c.age ? f.s.stdAge(m) : f.s.std68(m);
            auto& u = c.age ? f.s.stdAgeErr(m) : f.s.std68Err(m);
            std::swap(v, u);
        }
        f.dir.write("Zelkor-standards.txt", inPlace);
        EXPECT_FALSE(Save_Standards(f.s, f.s, f.platform));
        EXPECT_EQ(f.fileBytes(), inPlace);
    }
}

// A cell the reader cannot take costs its own material, never the table: the material is held as
// the file has it (so that nothing of it is lost) but is not in force, the message names its line,
// and every other material is in force. Once, one such cell left no reference material at all.
TEST(StandardsFile, ACellTheReaderCannotTakeCostsItsOwnMaterial) {
    using zelkor::files::materialInForce;
    using zelkor::files::standardColumn;
    const std::string delivered = deliveredTable();
    const struct {
        const char* what;
        std::string bytes;
        int column;        // the material not in force
        std::string line;  // what the message says of it
    } cases[] = {
        {"an earlier table's approximate age",
         replaced(delivered, "\t337.13\t", "\t600 (approx.)\t"), 2,
         "Line 25: the age of column 2 (Plesovice) holds '600 (approx.)', which is not a number "
         "as it stands: only its beginning, 600, would be read. Write numbers with a decimal "
         "point, or leave the cell empty."},
        {"a decimal comma (would read 1.8502 as 1)",
         replaced(delivered, "\t1.8502\t", "\t1,8502\t"), 1,
         "Line 19: the 207Pb/235U ratio of column 1 (91500) holds '1,8502', which is not a number "
         "as it stands: only its beginning, 1, would be read. Write numbers with a decimal point, "
         "or leave the cell empty."},
        {"a range for a number", replaced(delivered, "\t81.2\t", "\t80-120\t"), 1,
         "Line 11: the U content of column 1 (91500) holds '80-120', which is not a number as it "
         "stands: only its beginning, 80, would be read. Write numbers with a decimal point, or "
         "leave the cell empty."},
        {"a material without a name", replaced(delivered, "\tFC-1\t", "\t\t"), 6,
         "Line 7: the reference material in column 6 has no name. Give it a name, or remove its "
         "column."},
        // A name or an abbreviation stands for one material: the later column is not in force.
        {"a column renamed as another", replaced(delivered, "\tMud Tank\t", "\t91500\t"), 5,
         "Line 7: column 5 names the reference material '91500', as column 1 (91500) does: a "
         "name stands for one material, and column 5 is not in force. Give each material its own "
         "name, or remove one of the columns."},
        {"an abbreviation another column has", replaced(delivered, "\tMT\t", "\tPL\t"), 5,
         "Line 8: column 5 (Mud Tank) has the abbreviation 'PL', as column 2 (Plesovice) has: a "
         "data file named by it would be taken for the material of column 2, and column 5 is not "
         "in force. Give each material its own abbreviation."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        EXPECT_EQ(f.loadMessage(c.bytes),
                  "'Zelkor-standards.txt' holds a reference material that cannot be in force:\r\r" +
                      c.line +
                      "\r\rThis material is not recognised in file names and gives the drift "
                      "correction no nominal values until the cell is mended (in the defaults "
                      "window's table of standards, or in the file). The other 6 reference "
                      "materials are in force.");
        ASSERT_EQ(f.platform.messages.size(), 1u);
        EXPECT_EQ(f.platform.messages[0].icon, platform::Icon::Exclamation);
        EXPECT_EQ(f.s.nStd, 7);
        // Held as the file has it, in force nowhere; the others are.
        EXPECT_EQ(zelkor::files::standardsFileBytes(f.s), c.bytes);
        for (int m = 1; m <= 7; ++m) EXPECT_EQ(materialInForce(f.s, m), m != c.column) << m;
        EXPECT_NE(standardColumn(f.s, f.s.stdName(c.column)), c.column);
        EXPECT_EQ(standardColumn(f.s, zelkor::files::materialsInForce(f.s), f.s.stdName(c.column)),
                  standardColumn(f.s, f.s.stdName(c.column)));
        EXPECT_EQ(standardColumn(f.s, "GJ-1"), 3);
        // The writer does not write it until it is mended: the next start would be without it.
        EXPECT_FALSE(Save_Standards(f.s, f.s, f.platform));
        EXPECT_EQ(f.fileBytes(), c.bytes);
    }

    // Two materials, each named.
    Fixture f;
    f.dir.write("Zelkor-standards.txt", replaced(replaced(delivered, "\t1.8502\t", "\t1,8502\t"),
                                                 "\t337.13\t", "\t337 approx.\t"));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    const std::string text = f.platform.lastMessage();
    EXPECT_EQ(text.rfind("'Zelkor-standards.txt' holds reference materials that cannot be in "
                         "force:\r\rLine 19: the 207Pb/235U ratio of column 1 (91500)",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("\rLine 25: the age of column 2 (Plesovice) holds '337 approx.'"),
              std::string::npos);
    EXPECT_NE(text.find("These materials are not recognised"), std::string::npos);
    EXPECT_NE(text.find("The other 5 reference materials are in force."), std::string::npos);
}

// An uncertainty as large as its value, beside materials whose uncertainties are smaller than
// theirs, is a slip of that pair alone: it costs that nominal value, named by its cell, and the
// material stays in force with its other values and its name (recognised in file names, offered,
// corrected to by its other ratios). The writer refuses it until it is mended, as the editor marks
// it. Once, such a pair put its material out of force as a whole.
TEST(StandardsFile, AFaultyPairCostsOnlyItsValue) {
    using namespace zelkor::files;
    const std::string delivered = deliveredTable();
    const struct {
        const char* what;
        std::string bytes;
        int column;
        std::size_t property;  // the value the pair costs
        std::string line;      // what the message says of it
        std::string value;     // the words that name the value
    } cases[] = {
        {"an uncertainty as large as its ratio",
         replaced(delivered, "\t0.000055\t\t\t\r\n", "\t0.000055\t\t\t0.07\r\n"), 7,
         ratioProperty(0),
         "Lines 17 and 18: the 206Pb/238U uncertainty of column 7 (R33) is 0.07, as large as its "
         "206Pb/238U ratio (0.067199) or larger, which the uncertainty of a nominal value never "
         "is: the two are swapped, or the uncertainty is not absolute. Give the 206Pb/238U ratio "
         "on line 17 and its absolute uncertainty on line 18.",
         "206Pb/238U ratio of R33"},
        // So is it where that material is the only one with figures on the pair: the figures of
        // one material cannot tell the lines swapped. Once, this refused the table.
        {"the only uncertainty of a pair as large as its ratio",
         replaced(replaced(delivered, "\r\n208Pb/232Th\t\t\t", "\r\n208Pb/232Th\t0.0535\t0.0168\t"),
                  "\r\n208Pb/232Th uncertainty\t\t", "\r\n208Pb/232Th uncertainty\t0.06\t"),
         1, ratioProperty(2),
         "Lines 21 and 22: the 208Pb/232Th uncertainty of column 1 (91500) is 0.06, as large as "
         "its 208Pb/232Th ratio (0.0535) or larger, which the uncertainty of a nominal value never "
         "is: the two are swapped, or the uncertainty is not absolute. Give the 208Pb/232Th ratio "
         "on line 21 and its absolute uncertainty on line 22.",
         "208Pb/232Th ratio of 91500"},
        {"an age and its uncertainty swapped",
         replaced(replaced(delivered, "\r\nAge [Ma]\t1065.4\t", "\r\nAge [Ma]\t0.3\t"),
                  "\r\nAge uncertainty [Ma]\t0.3\t", "\r\nAge uncertainty [Ma]\t1065.4\t"),
         1, ageProperty,
         "Lines 25 and 26: the age uncertainty of column 1 (91500) is 1065.4, as large as its age "
         "(0.3) or larger, which the uncertainty of a nominal value never is: the two are swapped, "
         "or the uncertainty is not absolute. Give the age on line 25 and its absolute uncertainty "
         "on line 26.",
         "age of 91500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        EXPECT_EQ(f.loadMessage(c.bytes),
                  "'Zelkor-standards.txt' holds a nominal value that cannot be in force:\r\r" +
                      c.line + "\r\rNo " + c.value +
                      " is taken as a nominal value until the cell is mended (in the defaults "
                      "window's table of standards, or in the file); the material's other values "
                      "are in force.");
        EXPECT_EQ(standardsFileBytes(f.s), c.bytes);
        const std::string name = f.s.stdName(c.column);
        for (int m = 1; m <= 7; ++m) EXPECT_TRUE(materialInForce(f.s, m)) << m;
        EXPECT_EQ(standardColumn(f.s, name), c.column);
        for (std::size_t p : {ratioProperty(0), ratioProperty(1), ratioProperty(2),
                              ratioProperty(3), ageProperty}) {
            EXPECT_EQ(nominalInForce(f.s, c.column, p), p != c.property) << p;
            EXPECT_EQ(standardColumn(f.s, nominalsInForce(f.s, p), name),
                      p != c.property ? c.column : 0)
                << p;
            const NominalFault fault = nominalFault(f.s, name, p);
            EXPECT_EQ(fault.line, p != c.property ? 0 : 8 + static_cast<int>(p)) << p;
        }
        const NominalFault fault = nominalFault(f.s, name, c.property);
        EXPECT_EQ(fault.what, c.line);
        EXPECT_EQ(fault.column, c.column);
        EXPECT_TRUE(fault.ofValue);
        EXPECT_EQ(c.line.find(fault.cell + " is "), c.line.find(": ") + 2) << fault.cell;
        // The editor marks its uncertainty; the writer does not write it until it is mended.
        EXPECT_EQ(faultRow(f.s, c.column), static_cast<int>(c.property) + 2);
        EXPECT_FALSE(Save_Standards(f.s, f.s, f.platform));
        EXPECT_EQ(f.fileBytes(), c.bytes);
    }

    // Beside a material out of force, each is named for what it costs.
    Fixture f;
    f.dir.write("Zelkor-standards.txt", replaced(cases[0].bytes, "\t337.13\t", "\t337 approx.\t"));
    ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform));
    const std::string text = f.platform.lastMessage();
    EXPECT_EQ(text.rfind("'Zelkor-standards.txt' holds a reference material and a nominal value "
                         "that cannot be in force:\r\rLine 25: the age of column 2 (Plesovice)",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("\rLines 17 and 18: the 206Pb/238U uncertainty of column 7 (R33)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("The other 6 reference materials are in force.\r\rNo 206Pb/238U ratio of "
                        "R33 is taken as a nominal value"),
              std::string::npos)
        << text;
    EXPECT_FALSE(materialInForce(f.s, 2));
    EXPECT_TRUE(materialInForce(f.s, 7));
    EXPECT_EQ(nominalFault(f.s, "Plesovice", ratioProperty(3)).line, 25);
    EXPECT_FALSE(nominalFault(f.s, "Plesovice", ratioProperty(3)).ofValue);
}

// A nominal as a laboratory copies it from a paper ("ca. 600", "(600)", a no-break space before
// it): not a number, not empty and no word for no value, so it costs its material, named, and is
// never taken as no value in silence. The cell is held as it stands, and the table's labels in a
// laboratory's words read as before.
TEST(StandardsFile, ACellThatIsNotANumberCostsItsMaterialNamed) {
    using zelkor::files::materialInForce;
    std::string labelled = deliveredTable();
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"206Pb/238U uncertainty\t", "206Pb/238U 2s\t"},
             {"Age [Ma]\t", "206Pb/238U age [Ma]\t"},
             {"Age uncertainty [Ma]\t", "206Pb/238U age uncertainty [Ma]\t"}})
        labelled = replaced(labelled, from, to);
    for (const std::string cell : {"~600", "ca. 600", "approx. 600", "(600)", "*600",
                                   "\xA0"
                                   "600",
                                   "n.a. 600", "?600"}) {
        const std::string shown = vb::cp1252ToUtf8(cell);
        SCOPED_TRACE(shown);
        Fixture f;
        const std::string t = replaced(labelled, "\t1065.4\t", "\t" + cell + "\t");
        f.dir.write("Zelkor-standards.txt", t);
        ASSERT_TRUE(Load_Standards(f.s, f.s, f.platform)) << f.platform.lastMessage();
        ASSERT_EQ(f.platform.messages.size(), 1u);
        EXPECT_NE(f.platform.messages[0].text.find(
                      "\r\rLine 25: the age of column 1 (91500) holds '" + shown +
                      "', which is not a number. Write numbers with a decimal point, or leave the "
                      "cell empty.\r"),
                  std::string::npos)
            << f.platform.messages[0].text;
        EXPECT_EQ(f.s.stdAge(1), shown);
        EXPECT_FALSE(materialInForce(f.s, 1));
        EXPECT_TRUE(materialInForce(f.s, 2));
        EXPECT_EQ(zelkor::files::standardColumn(f.s, "91500"), 0);
        EXPECT_EQ(f.s.stdAgeErr(0), "206Pb/238U age uncertainty [Ma]");
        EXPECT_EQ(zelkor::files::standardsFileBytes(f.s), t);
        // Not written until it is mended: the next start would be without the material.
        EXPECT_FALSE(Save_Standards(f.s, f.s, f.platform));
        f.s.stdAge(1) = "1065.4";
        ASSERT_TRUE(Save_Standards(f.s, f.s, f.platform));
        EXPECT_EQ(f.fileBytes(), labelled);
    }
}

// A word tables write for "no value" says what an empty cell says, in any number cell: the
// material stays in force with its other figures, the word is held and written back as the file
// has it, and every reader of the figure takes it as it takes an empty cell (no leading number).
// Once, one such word took its material out of force, and a save of the table was refused.
TEST(StandardsFile, AWordForNoValueReadsAsAnEmptyCell) {
    using zelkor::files::materialInForce;
    using zelkor::files::standardColumn;
    const std::string delivered = deliveredTable();
    for (const std::string word : {"n.a.", "n.d.", "NA", "N/A", "#N/A", "-", "\x97", "--", "n/a",
                                   "nan", "?", "tbd", " n. a. ", "N.D.", "NaN", "#NV", "n. c."}) {
        const std::string shown = vb::cp1252ToUtf8(word);
        SCOPED_TRACE(shown);
        // The Pb uncertainty of 91500 (a cell no figure takes), the 208Pb/232Th ratio of Plesovice
        // and the 206Pb/238U uncertainty of Mud Tank (cells the drift correction reads).
        std::string t =
            replaced(delivered, "Pb uncertainty [ppm]\t\t", "Pb uncertainty [ppm]\t" + word + "\t");
        t = replaced(t, "208Pb/232Th\t\t\t", "208Pb/232Th\t\t" + word + "\t");
        t = replaced(t, "\t0.000055\t\t", "\t0.000055\t" + word + "\t");
        Fixture f;
        f.dir.write("Zelkor-standards.txt", t);
        if (!Load_Standards(f.s, f.s, f.platform) || f.s.nStd != 7) {
            ADD_FAILURE() << "not read: " << f.platform.lastMessage();
            continue;
        }
        EXPECT_TRUE(f.platform.messages.empty()) << f.platform.lastMessage();
        for (int m = 1; m <= 7; ++m) EXPECT_TRUE(materialInForce(f.s, m)) << m;
        EXPECT_EQ(standardColumn(f.s, "91500"), 1);
        EXPECT_EQ(standardColumn(f.s, "Plesovice"), 2);
        EXPECT_EQ(standardColumn(f.s, "Mud Tank"), 5);
        EXPECT_EQ(f.s.stdPbErr(1), shown);
        EXPECT_EQ(f.s.std82(2), shown);
        EXPECT_EQ(f.s.std68Err(5), shown);
        EXPECT_EQ(vb::Val(f.s.std82(2)), 0.0);
        EXPECT_EQ(f.s.std68(1), "0.17917");
        EXPECT_EQ(f.s.stdAge(1), "1065.4");
        EXPECT_EQ(f.s.std68(5), "0.120210");
        // Written back as the file has it, and read back the same.
        EXPECT_EQ(zelkor::files::standardsFileBytes(f.s), t);
        EXPECT_TRUE(Save_Standards(f.s, f.s, f.platform)) << f.platform.lastMessage();
        EXPECT_EQ(f.fileBytes(), t);
    }
}

// A label in a laboratory's words for its unit is read as what it says: a confidence level is no
// share of the value, a per cent on a line no figure takes changes nothing, and years counted in
// millions are Ma. Once, each of these refused the whole table, so that the program started
// with no reference material in force. A label that states the figure's own value relative, or
// in another unit of years, is still refused with its line.
TEST(StandardsFile, LabelsThatStateTheirUnitsInWordsReadAsTheySay) {
    using zelkor::files::materialInForce;
    const std::string delivered = deliveredTable();
    const struct {
        const char* from;  // the delivered label
        const char* to;    // the laboratory's
        int line;
        const char* refusal;  // empty: read as the delivered table; else the words after the label
    } cases[] = {
        {"206Pb/238U uncertainty", "206Pb/238U uncertainty (2s, 95% conf.)", 18, ""},
        {"207Pb/235U uncertainty", "207Pb/235U uncertainty [95% c.l.]", 20, ""},
        {"207Pb/206Pb uncertainty", "207Pb/206Pb 95% CI", 24, ""},
        {"208Pb/232Th uncertainty", "208Pb/232Th (abs., 95%)", 22, ""},
        {"Age uncertainty [Ma]", "Age uncertainty [Ma] (95% confidence)", 26, ""},
        {"206Pb/238U uncertainty", "(2s, 95% conf.)", 18, ""},
        {"207Pb/206Pb uncertainty", "207Pb/206Pb 2 sigma (68.3 %)", 24, ""},
        {"U uncertainty [ppm]", "U uncertainty [%]", 12, ""},
        {"Th uncertainty [ppm]", "Th rel. uncertainty (%)", 14, ""},
        {"Pb uncertainty [ppm]", "Pb uncertainty (\x89)", 16, ""},
        {"Age [Ma]", "Age (million years)", 25, ""},
        {"Age [Ma]", "Age [Million years]", 25, ""},
        {"Age [Ma]", "Alter (Mio. Jahre)", 25, ""},
        {"Age [Ma]", "Age [Millionen Jahre]", 25, ""},
        {"Age [Ma]", "Age (Mega-years)", 25, ""},
        {"Age [Ma]", "Mio. Jahre", 25, ""},
        {"Age uncertainty [Ma]", "Age uncertainty (2s, million years)", 26, ""},
        // The figure's own value relative, or years in another unit.
        {"206Pb/238U uncertainty", "206Pb/238U uncertainty (%)", 18, "states a relative"},
        {"207Pb/235U uncertainty", "207Pb/235U rel. uncertainty", 20, "states a relative"},
        {"207Pb/206Pb uncertainty", "207Pb/206Pb uncertainty [\x89]", 24, "states a relative"},
        {"207Pb/206Pb uncertainty", "207Pb/206Pb 2s [%] (95% conf.)", 24, "states a relative"},
        {"206Pb/238U uncertainty", "206Pb/238U uncertainty 2%", 18, "states a relative"},
        {"Age uncertainty [Ma]", "Age uncertainty (2s, %)", 26, "states a relative"},
        {"Age [Ma]", "Age [ka]", 25, "gives the ages in ka (thousands of years)"},
        {"Age [Ma]", "Age (billion years)", 25, "gives the ages in Ga"},
        {"Age [Ma]", "Age [years]", 25, "gives the ages in years"},
        {"Age [Ma]", "Alter (Milliarden Jahre)", 25, "gives the ages in Ga"},
        {"Age uncertainty [Ma]", "Age uncertainty (thousand years)", 26,
         "gives the age uncertainties in ka"},
        // An uncertainty said to be absolute, and years in millions written otherwise.
        {"206Pb/238U uncertainty", "206Pb/238U uncertainty (abs., not %)", 18, ""},
        {"207Pb/235U uncertainty", "207Pb/235U uncertainty, absolute (not relative)", 20, ""},
        {"207Pb/206Pb uncertainty", "207Pb/206Pb uncertainty (2s, 95 per cent conf.)", 24, ""},
        {"Age [Ma]", "Age [10^6 years]", 25, ""},
        {"Age [Ma]", "Age (millions of years)", 25, ""},
        {"Age [Ma]", "Age [Ma = 10^6 yr]", 25, ""},
        {"Age uncertainty [Ma]", "Age uncertainty (2s) [10^6 yr]", 26, ""},
        {"Age uncertainty [Ma]", "Age uncertainty (millions of years)", 26, ""},
        // Relative in words, whatever level the label names beside.
        {"206Pb/238U uncertainty", "206Pb/238U uncertainty (per cent, 95% c.l.)", 18,
         "states a relative"},
        {"207Pb/235U uncertainty", "207Pb/235U uncertainty in per cent (95% conf.)", 20,
         "states a relative"},
        {"207Pb/206Pb uncertainty", "207Pb/206Pb uncertainty (pct, 95% conf.)", 24,
         "states a relative"},
        {"206Pb/238U uncertainty", "206Pb/238U Unsicherheit (v.H., 95% Konfidenz)", 18,
         "states a relative"},
        {"Age uncertainty [Ma]", "Age uncertainty (per cent, 95% c.l.)", 26, "states a relative"},
        {"Age uncertainty [Ma]", "Alter Fehler (v.H., 95% Konfidenz)", 26, "states a relative"},
        {"206Pb/238U uncertainty", "206Pb/238U uncertainty (per cent)", 18, "states a relative"},
        {"207Pb/235U uncertainty", "207Pb/235U uncertainty (pct)", 20, "states a relative"},
        {"207Pb/206Pb uncertainty", "207Pb/206Pb Fehler (v.H.)", 24, "states a relative"},
        {"208Pb/232Th uncertainty", "208Pb/232Th uncertainty (parts per hundred)", 22,
         "states a relative"},
        {"206Pb/238U uncertainty", "206Pb/238U Fehler in Prozent", 18, "states a relative"},
        {"207Pb/235U uncertainty", "207Pb/235U incertitude (pour cent)", 20, "states a relative"},
        {"207Pb/206Pb uncertainty", "207Pb/206Pb incertidumbre (por ciento)", 24,
         "states a relative"},
        {"Age uncertainty [Ma]", "Age uncertainty (relative, 2s)", 26, "states a relative"},
        {"206Pb/238U uncertainty", "206Pb/238U uncertainty (abs., %)", 18, "states a relative"},
        // Thousands of millions of years are Ga.
        {"Age [Ma]", "Age (thousand million years)", 25, "gives the ages in Ga"},
        {"Age [Ma]", "Age [1000 million years]", 25, "gives the ages in Ga"},
        {"Age [Ma]", "Age [million years x 1000]", 25, "gives the ages in Ga"},
        {"Age uncertainty [Ma]", "Age uncertainty [1000 million years]", 26,
         "gives the age uncertainties in Ga"},
        {"Age [Ma]", "Age [10^9 years]", 25, "gives the ages in Ga"},
        // "SEM", like "SE" or "SD", names a kind of uncertainty and takes no per cent back; a
        // word of denial takes back only the mark it denies. Once, each of these was read as an
        // absolute uncertainty.
        {"207Pb/235U uncertainty", "207Pb/235U uncertainty (2 SEM, %)", 20, "states a relative"},
        {"207Pb/235U uncertainty", "207Pb/235U uncertainty SEM %", 20, "states a relative"},
        {"207Pb/235U uncertainty", "207Pb/235U uncertainty 2 SEM [%]", 20, "states a relative"},
        {"206Pb/238U uncertainty", "206Pb/238U uncertainty (sem %)", 18, "states a relative"},
        {"207Pb/235U uncertainty", "207Pb/235U uncertainty SEM relative", 20, "states a relative"},
        {"Age uncertainty [Ma]", "Age uncertainty [Ma] (2 SEM, %)", 26, "states a relative"},
        {"206Pb/238U uncertainty", "206Pb/238U incerteza (sem %)", 18, "states a relative"},
        {"Age uncertainty [Ma]", "Age uncertainty (without lambda %)", 26, "states a relative"},
        {"206Pb/238U uncertainty", "206Pb/238U uncertainty (2 SEM, abs., not %)", 18, ""},
        {"207Pb/235U uncertainty", "207Pb/235U uncertainty (2 SD, not in %)", 20, ""},
        {"207Pb/206Pb uncertainty", "207Pb/206Pb incertitude (pas de %)", 24, ""},
        {"Age uncertainty [Ma]", "Age uncertainty [Ma] (2 SE, non-relative)", 26, ""},
        // "SEM" alone names the uncertainty of the line, as "2SE" and "2 s.e.m." do: absolute
        // unless a mark says relative.
        {"206Pb/238U uncertainty", "206Pb/238U 2 SEM", 18, ""},
        {"207Pb/235U uncertainty", "207Pb/235U SEM", 20, ""},
        {"Age uncertainty [Ma]", "Age 2SEM [Ma]", 26, ""},
        {"206Pb/238U uncertainty", "206Pb/238U (2 SEM, %)", 18, "states a relative"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const std::string t = replaced(delivered, std::string("\r\n") + c.from + "\t",
                                       std::string("\r\n") + c.to + "\t");
        Fixture f;
        f.dir.write("Zelkor-standards.txt", t);
        const bool loaded = Load_Standards(f.s, f.s, f.platform);
        if (*c.refusal != '\0') {
            EXPECT_FALSE(loaded);
            EXPECT_NE(f.platform.lastMessage().find("\r\r\rLine " + std::to_string(c.line) +
                                                    ": its label '" + vb::cp1252ToUtf8(c.to) +
                                                    "' " + c.refusal),
                      std::string::npos)
                << f.platform.lastMessage();
            EXPECT_EQ(f.s.nStd, 0);
            continue;
        }
        if (!loaded || f.s.nStd != 7) {
            ADD_FAILURE() << "not read: " << f.platform.lastMessage();
            continue;
        }
        EXPECT_TRUE(f.platform.messages.empty()) << f.platform.lastMessage();
        for (int m = 1; m <= 7; ++m) EXPECT_TRUE(materialInForce(f.s, m)) << m;
        // Each line's label as written, its cells as the delivered table has them.
        EXPECT_EQ((f.s.*zelkor::files::standardsProperties[c.line - 7])(0), vb::cp1252ToUtf8(c.to));
        EXPECT_EQ(f.s.std68Err(1), "0.000073");
        EXPECT_EQ(f.s.std76Err(6), "0.000023");
        EXPECT_EQ(f.s.stdAge(2), "337.13");
        EXPECT_EQ(f.s.stdAgeErr(1), "0.3");
        EXPECT_EQ(zelkor::files::standardsFileBytes(f.s), t);
        EXPECT_TRUE(Save_Standards(f.s, f.s, f.platform));
        EXPECT_EQ(f.fileBytes(), t);
    }
}

// A label may name its line's property in the words laboratories use; only one that names
// another line's property and not its own shows lines swapped or missing.
TEST(StandardsFile, ALabelFitsTheLineWhosePropertyItNames) {
    using zelkor::files::labelFitsLine;
    const struct {
        const char* label;
        int line;   // the property line it stands on, 0 to 19
        bool fits;  // on that line
    } cases[] = {
        {"Name", 0, true},
        {"Abbr. in file names", 1, true},
        {"Comment / Source", 2, true},
        {"Mineral", 3, true},
        {"U [ppm]", 4, true},
        {"    U uncert.", 5, true},
        {"Th [ppm]", 6, true},
        {"Pb uncertainty [ppm]", 9, true},
        {"206Pb/238U", 10, true},
        {"    206/238 uncert.", 11, true},
        {"206Pb/238U 2s", 11, true},
        {"206Pb/238U error (2 s)", 11, true},
        {"206Pb/238U 2SE", 11, true},
        {"206Pb/238U 2 SEM", 11, true},
        {"206Pb/238U 2 s.e.m.", 11, true},
        {"207Pb/206Pb SEM", 17, true},
        {"206Pb/238U Unsicherheit", 11, true},
        {"206Pb/238U Messunsicherheit (abs.)", 11, true},
        {"206Pb/238U +/-", 11, true},
        {"Fehler 206/238", 11, true},
        {"incertitude 207Pb/235U", 13, true},
        {"207Pb/235U incertidumbre", 13, true},
        {"errore 208Pb/232Th", 15, true},
        {"Th Standardabweichung", 7, true},
        {"Fehler U [ppm]", 5, true},
        {"207Pb/206Pb 2\xCF\x83", 17, true},
        // A value's label that mentions its uncertainty on the next line.
        {"206Pb/238U (2s on the next line)", 10, true},
        {"207Pb/206Pb \xC2\xB1 below", 16, true},
        {"207/235", 12, true},
        {"208Pb/232Th uncertainty", 15, true},
        {"207Pb/206Pb", 16, true},
        {"207Pb/206Pb \xC2\xB1", 17, true},
        {"Age [Ma]", 18, true},
        {"206Pb/238U age [Ma]", 18, true},
        {"Age 206Pb/238U [Ma]", 18, true},
        {"    Age uncert.", 19, true},
        {"206Pb/238U age uncertainty [Ma]", 19, true},
        {"2s [Ma]", 19, true},
        {"Fehler Alter [Ma]", 19, true},
        {"Age +/- [Ma]", 19, true},
        {"Alter [Ma]", 18, true},
        {"\xC3\xA2ge (Ma) incertitude", 19, true},
        {"", 10, true},
        {"label7", 4, true},
        {"Nominal values", 12, true},
        // Lines swapped or missing: a label that names other lines' properties and nothing of
        // its own.
        {"207Pb/206Pb", 17, false},
        {"206Pb/238U", 11, false},
        {"206Pb/238U age [Ma]", 19, false},
        {"Age uncertainty [Ma]", 17, false},
        {"Fehler Alter [Ma]", 17, false},
        {"Age +/- [Ma]", 16, false},
        {"207Pb/235U incertidumbre", 15, false},
        {"206Pb/238U Unsicherheit", 12, false},
        {"207/235", 10, false},
        {"Th [ppm]", 4, false},
        {"Name", 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labelFitsLine(c.label, static_cast<std::size_t>(c.line)), c.fits)
            << c.label << " on line " << c.line + 7;
}

TEST(StandardsFile, FailedSaveShowsAMessage) {
    Fixture f;
    f.s.defaultsDir = f.dir.file("missing folder");
    f.s.nStd = 1;
    f.s.stdName(1) = "91500";
    EXPECT_FALSE(Save_Standards(f.s, f.s, f.platform));
    ASSERT_EQ(f.platform.messages.size(), 1u);
    EXPECT_EQ(f.platform.messages[0].text,
              "Error occurred while trying to save file: 'Zelkor-standards.txt', please "
              "retry.\r\rCheck that the 'Zelkor-Defaults' directory exists and can be written.");
    EXPECT_EQ(f.platform.messages[0].title, "Zelkor");
}
