#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Store.h"
#include "files/TextFile.h"
#include "import/RawDataReaders.h"
#include "runtime/VbText.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

using zelkor::import::exampleDataFileName;
using zelkor::import::Read_CSV;
using zelkor::import::Read_XL;
using zelkor::import::readDataFile;

using zelkor::files::joinPath;

using namespace zelkor;

namespace {

const std::string failurePrefix = "Error occurred while trying to load file: ";

class RawReaders : public ::testing::Test {
protected:
    Store s;
    test::FakePlatform platform;
    test::TempDir dir;

    void SetUp() override {
        s.programTitle = "Zelkor";
        s.edition = 1;
        s.setCPS = 0;
        s.setFusion = 1;
        s.hgIsoFixed = 0;
        // A registered layout for every format: names on line 2, data from line 3, time in
        // column 1 and analytes from column 2.
        for (Value* v : {&s.setCSVisoLINE, &s.setTXTisoLINE, &s.setXLisoLINE, &s.setUseCoIsoLINE,
                         &s.setUseTaIsoLINE})
            *v = 2;
        for (Value* v : {&s.setCSVdatLINE, &s.setTXTdatLINE, &s.setXLdatLINE, &s.setUseCoDatLINE,
                         &s.setUseTaDatLINE})
            *v = 3;
        for (Value* v : {&s.setCSVfirstCOL, &s.setTXTfirstCOL, &s.setXLfirstCOL,
                         &s.setUseCoFirstCOL, &s.setUseTaFirstCOL})
            *v = 2;
        for (Value* v :
             {&s.setCSVtime, &s.setTXTtime, &s.setXLtime, &s.setUseCoTime, &s.setUseTaTime})
            *v = 1;
        s.setUseCoName = "exp";
        s.setUseTaName = "asc";
    }

    // Writes a file and makes it the current data file.
    std::string put(const std::string& name, const std::string& content) {
        s.dataFilePath = dir.write(name, content);
        return s.dataFilePath;
    }

    bool read() { return readDataFile(s, platform, s.dataFilePath); }
};

// Every registered format reads the same small analysis through its own separator and settings.
TEST_F(RawReaders, EveryRegisteredFormatReadsItsLayout) {
    struct Case {
        const char* file;
        char sep;
    };
    const Case cases[] = {{"a.txt", '\t'}, {"a.TXT", '\t'}, {"a.asc", '\t'}, {"a.xl", ','},
                          {"a.XL", ','},   {"a.csv", ','},  {"a.CSV", ','},  {"a.exp", ','}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string sep(1, c.sep);
        put(c.file, "title line\r\nTime" + sep + "U238" + sep + "Pb206" + sep + "Pb207\r\n" +
                        "0.25" + sep + "1000" + sep + "180.5" + sep + "13.5\r\n" + "0.5" + sep +
                        "2000" + sep + "1.5e3" + sep + "12.5\r\n");
        ASSERT_TRUE(read());
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(s.nAnalytes, 3);
        EXPECT_EQ(s.nSlices, 2);
        EXPECT_EQ(s.analyteName(1), "U238");
        EXPECT_EQ(s.analyteName(3), "Pb207");
        EXPECT_EQ(s.idxU238, 1);
        EXPECT_EQ(s.idxPb206, 2);
        EXPECT_EQ(s.idxPb207, 3);
        EXPECT_EQ(s.sliceTime(2).toDouble(), 0.5);
        EXPECT_EQ(s.hasTime, 1);
        EXPECT_EQ(s.dataReadFlag, 1);
        EXPECT_EQ(s.rawSignal(1, 2), 180.5);
        EXPECT_EQ(s.rawSignal(2, 2), 1500.0);
        EXPECT_EQ(s.rawSignal(2, 3), 12.5);
    }
}

TEST_F(RawReaders, UnregisteredOrWronglyCasedEndingIsRefusedWithoutReading) {
    for (const char* name : {"a.dat", "a.Csv", "a.xL", "axl"}) {
        SCOPED_TRACE(name);
        platform.messages.clear();
        put(name, "x\r\nU238,Pb206,Pb207\r\n1,2,3\r\n");
        s.nSlices = 77;
        EXPECT_FALSE(read());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].title, "Zelkor - unregistered file extension");
        EXPECT_EQ(platform.messages[0].icon, platform::Icon::Exclamation);
        EXPECT_EQ(
            platform.messages[0].text.rfind("Zelkor can not open the selected file, because "
                                            "its extension is not registered as data file.\r\r"
                                            "Open the menu 'Customize Import' of the Start "
                                            "window",
                                            0),
            0u);
        EXPECT_EQ(s.nSlices, 77);
    }
}

// Line ends of every kind, empty lines between and after the data, and a separator at the end of
// the head line making an empty last head.
TEST_F(RawReaders, LineEndsEmptyLinesAndTrailingSeparator) {
    for (const std::string eol : {"\r\n", "\r", "\n"}) {
        SCOPED_TRACE(eol == "\n" ? "LF" : eol == "\r" ? "CR" : "CR LF");
        put("a.csv", "head" + eol + "Time,Pb206,Pb207," + eol + "1,10,20," + eol + eol +
                         "2,11,21," + eol + eol + eol);
        ASSERT_TRUE(read());
        EXPECT_EQ(s.nSlices, 2);
        EXPECT_EQ(s.nAnalytes, 3);
        EXPECT_EQ(s.analyteName(3), "");
        EXPECT_EQ(s.rawSignal(2, 1), 11.0);
        EXPECT_EQ(s.rawSignal(2, 2), 21.0);
        EXPECT_EQ(s.idxPb206, 1);
    }
}

// Every cell that is a number as a whole is read by its value, whatever form it has.
TEST_F(RawReaders, CellsAreReadByTheirWholeValue) {
    const std::vector<std::string> fields = {"1.5e3", "-.5", "5.", " 7 ",    "+3",      "1E-3",
                                             "1d2",   "-0",  "0",  "1e-320", "19740.43"};
    std::string heads = "Pb206", data = "0";
    for (std::size_t k = 1; k < fields.size(); ++k) heads += "\tc" + std::to_string(k);
    for (const std::string& f : fields) data += "\t" + f;
    put("a.txt", "h\r\nTime\t" + heads + "\r\n" + data + "\r\n");
    ASSERT_TRUE(read()) << platform.lastMessage();
    for (std::size_t k = 0; k < fields.size(); ++k) {
        double v = 0;
        ASSERT_TRUE(vb::parseNumber(fields[k], v)) << fields[k];
        EXPECT_EQ(s.rawSignal(1, long(k) + 1), v) << "field " << fields[k];
    }
    EXPECT_EQ(s.rawSignal(1, 1), 1500.0);
    EXPECT_EQ(s.rawSignal(1, 11), 19740.43);
}

// A file whose cells, lines, times or heads the reader cannot take whole is refused, and the
// message's reason begins with its cause, where it is and the way on; the data in the store stay as
// they were. Each of these was once read as other figures than the file holds, or refused with a
// first sentence that named no cause (the files quoted, in UTF-16, with a column under no head or
// from a spreadsheet of a decimal-comma language).
const std::string workbookReason =
    "The file is a spreadsheet workbook, not text, whatever its ending says: Zelkor reads the "
    "measurements as text only. Open it in the spreadsheet program, save the sheet as "
    "comma-separated text (\".csv\") or as tab-separated text (\".txt\"), and open that file.";

// A workbook saved under a text ending is named as one, with the way on and nothing else: a zip
// stored without compression shows the text of its parts, whose commas and quoted numbers are no
// cause of the refusal.
TEST_F(RawReaders, AWorkbookUnderATextEndingIsNamedAsOne) {
    const std::string stored =
        std::string("PK\x03\x04\x0A\0\0\0\0\0", 10) +
        "xl/sharedStrings.xml<sst count=\"3\"><si><t>Time,U238,Pb206</t></si><si><t>\"600\"</t>"
        "</si></sst>\r\nTime,U238,Pb206,Pb207\r\n\"1\",\"2\",\"3\",\"4\"\r\n";
    const std::string older =
        std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12) + "Root Entry\r\nWorkbook\r\n";
    for (const auto& [file, bytes] :
         {std::pair<const char*, std::string>{"stored.csv", stored}, {"older.txt", older}}) {
        SCOPED_TRACE(file);
        platform.messages.clear();
        const std::string path = put(file, bytes);
        EXPECT_FALSE(read());
        ASSERT_EQ(platform.messages.size(), 1u);
        const std::string& text = platform.messages[0].text;
        EXPECT_EQ(text,
                  failurePrefix + path + " , please retry or check the file.\r\r" + workbookReason);
    }
}

TEST_F(RawReaders, FilesThatWouldBeMisreadAreRefusedWithTheCauseFirst) {
    struct Case {
        const char* file;
        std::string content;
        std::string reason;  // how the reason begins
    };
    const std::string head = "h\r\nTime,U238,Pb206,Pb207\r\n";
    const std::string decimalPoint =
        "Save the file again with \".\" as the decimal point (in the spreadsheet's or the system's "
        "language settings) and open it again.";
    const char workbookBytes[] =
        "PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0b\xEE\x9Dh^\x01\0\0\x90\x04\0\0\x13\0\x08\x02[Content_"
        "Types].xml \xA2\x04\x02(\xA0\0\x02\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0";
    const std::string workbook(workbookBytes, sizeof workbookBytes - 1);
    const Case cases[] = {
        {"named twice.csv", "h\r\nTime,U238,Pb206,Pb207,Pb206\r\n1,2,3,4,5\r\n",
         "The analyte 206Pb is named twice: in column 3 (\"Pb206\") and in column 5 "
         "(\"Pb206\")."},
        {"two resolutions.csv", "h\r\nTime,Pb206(LR),U238,Pb207,Pb206(MR)\r\n1,2,3,4,5\r\n",
         "The analyte 206Pb is named twice: in column 2 (\"Pb206(LR)\") and in column 5 "
         "(\"Pb206(MR)\")."},
        {"user head and fixed name.csv", "h\r\nTime,U238,Pb206,Pb207,206Pb cps\r\n1,2,3,4,5\r\n",
         "The analyte 206Pb is named twice: in column 3 (\"Pb206\") and in column 5 "
         "(\"206Pb cps\")."},
        {"decimal comma.txt", "h\r\nTime\tU238\tPb206\r\n0,25\t132353\t19740,43\r\n",
         "Line 3, column 1 (the time column): \"0,25\" is written with a decimal comma, which is "
         "not read (the decimal point is \".\"). " +
             decimalPoint},
        {"decimal comma in a cell.txt", "h\r\nTime\tU238\tPb206\r\n0.25\t132353\t19740,43\r\n",
         "Line 3, column 3 (Pb206): \"19740,43\" is written with a decimal comma"},
        {"decimal comma.csv", head + "0.5,132353,19740,43,1512\r\n",
         "Line 3 has more fields (5) than the line of analyte names (4): field 5 holds \"1512\". "
         "Are its numbers written with a decimal comma? " +
             decimalPoint},
        {"text cell.csv", head + "1,2,3,4\r\n2,2,n.a.,4\r\n",
         "Line 4, column 3 (Pb206): \"n.a.\" is not a number as a whole"},
        {"empty cell.csv", head + "1,2,3,4\r\n2,,3,4\r\n",
         "Line 4, column 2 (U238): the cell is empty."},
        {"line cut short.csv", head + "1,2,3,4\r\n2,2,3\r\n3,2,3,4\r\n",
         "Line 4 ends after 3 fields: it has no cell of column 4 (Pb207). A line cut short is "
         "not read as zeros."},
        {"times backwards.csv", head + "0.5,2,3,4\r\n0.25,2,3,4\r\n",
         "The times go back: line 4 gives 0.25 after 0.5 on line 3."},
        {"wrong time column.csv", head + "1,2,3,4\r\n2,2,3,4\r\n1,2,3,4\r\n",
         "The times go back: line 5 gives 1 after 2 on line 4."},
        {"first column beyond.csv", "h\r\nTime\r\n1\r\n",
         "The first analyte column (2) lies beyond the 1 fields of the line of analyte names."},
        // A separator at the end of the line of names names no column: a value under it stands
        // in a column the file gives no head, whatever put it there.
        {"decimal comma under an empty last head.csv",
         "h\r\nTime,Pb206,Pb207,U238,\r\n0.93,19777,1549,132,52,\r\n",
         "Line 3, column 5 holds \"52\", but the line of analyte names gives that column no head "
         "(its last head stands in column 4). Give the column a head in the file, or remove it. "
         "Should the value belong to the cell before it (\"132,52\"), the file's numbers are "
         "written with a decimal comma: " +
             decimalPoint},
        {"a value under an empty last head.csv",
         "h\r\nTime,Pb206,Pb207,U238,\r\n0.93,19777,1549,132,7\r\n",
         "Line 3, column 5 holds \"7\", but the line of analyte names gives that column no head"},
        // What the file holds that the reader does not take comes first.
        {"all cells quoted.csv",
         "h\r\n\"Time\",\"U238\",\"Pb206\",\"Pb207\"\r\n\"0.25\",\"132353\",\"19740\",\"1512\"\r\n",
         "Line 3 writes its numbers between quotation marks (\"0.25\"), which the reader takes as "
         "text: the quotation marks are part of a cell. Remove them from the file (a text "
         "editor's Replace does it) and open it again."},
        {"thousands separators.csv",
         head + "0.25,\"1,455,745.95\",19740,1512\r\n0.5,\"1,455,746.10\",19741,1513\r\n",
         "Line 3: the number \"1,455,745.95\" is written with thousands separators between "
         "quotation marks, and its commas cut it into several cells: the reader takes no "
         "quoting. Save the file again with numbers without thousands separators (a "
         "spreadsheet's number format without the 1000 separator) and open it again."},
        {"one group of three.csv", head + "0.25,\"1,455\",19740,1512\r\n",
         "Line 3: the number \"1,455\" is written with a thousands separator or a decimal comma "
         "between quotation marks"},
        {"quoted decimal comma.csv", head + "0.25,\"132353,5\",19740,1512\r\n",
         "Line 3: the number \"132353,5\" is written with a decimal comma between quotation "
         "marks, and its commas cut it into several cells: the reader takes no quoting. " +
             decimalPoint},
        {"cr cr lf.csv", "h\r\r\nTime,U238,Pb206,Pb207\r\r\n0.25,1,2,3\r\r\n",
         "Its lines end with CR CR LF (a carriage return too many), so that an empty line stands "
         "after each of them and the line numbers of a layout count twice as many lines. Save it "
         "again with plain line ends.\r\rThe first analyte column (2) lies beyond"},
        {"semicolons.csv", "h\r\nTime;U238;Pb206;Pb207\r\n0.25;1;2;3\r\n",
         "The line that should hold the heads (\"Time;U238;Pb206;Pb207\") holds no commas but 3 "
         "semicolons: the file's cells are separated by semicolons, this reader separates them "
         "by commas. Save it again with commas between its cells (comma-separated text, "
         "\".csv\").\r\r"},
        // A spreadsheet of a decimal-comma language: the way on is the decimal point, which any
        // of the readers needs; tab-separated text from it is refused as well.
        {"semicolons and decimal commas.csv", "h\r\nTime;U238;Pb206;Pb207\r\n0,25;1;2,5;3\r\n",
         "The line that should hold the heads (\"Time;U238;Pb206;Pb207\") holds no commas but 3 "
         "semicolons: the file's cells are separated by semicolons, and its numbers are written "
         "with a decimal comma (\"0,25\"), this reader separates them by commas and reads "
         "numbers with a decimal point. Save the file again with \".\" as the decimal point (in "
         "the spreadsheet's or the system's language settings), as comma-separated text "
         "(\".csv\"), and open it again."},
        {"the same as tab text.txt", "h\r\nTime\tU238\tPb206\tPb207\r\n0,25\t1\t2,5\t3\r\n",
         "Line 3, column 1 (the time column): \"0,25\" is written with a decimal comma, which is "
         "not read (the decimal point is \".\"). " +
             decimalPoint},
        {"tabs in a csv.csv", "h\r\nTime\tU238\tPb206\tPb207\r\n0.25\t1\t2\t3\r\n",
         "The line that should hold the heads (\"Time\tU238\tPb206\tPb207\") holds no commas but "
         "3 tabs: the file's cells are separated by tabs, this reader separates them by commas. "
         "Give the file the ending \".txt\", which is read as tab-separated text, or register "
         "its ending as the tab-separated extension in Customize Import."},
        {"pipes.csv", "h\r\nTime|U238|Pb206|Pb207\r\n0.25|1|2|3\r\n",
         "The line that should hold the heads (\"Time|U238|Pb206|Pb207\") holds no commas but 3 "
         "\"|\" characters: the file's cells are separated by \"|\" characters, this reader "
         "separates them by commas. Save it again with commas between its cells "
         "(comma-separated text, \".csv\")."},
        {"blanks.csv", "h\r\nTime [s]   U238   Pb206   Pb207\r\n0.25   1   2   3\r\n",
         "The line that should hold the heads (\"Time [s]   U238   Pb206   Pb207\") holds no "
         "commas but 5 words between blanks: the file's cells are separated by blanks, this "
         "reader separates them by commas. Save it again with commas between its cells "
         "(comma-separated text, \".csv\")."},
        {"blanks.txt", "h\r\nTime U238 Pb206 Pb207\r\n0.25 1 2 3\r\n",
         "The line that should hold the heads (\"Time U238 Pb206 Pb207\") holds no tabs but 4 "
         "words between blanks: the file's cells are separated by blanks, this reader separates "
         "them by tabs."},
        // A title over a line of words and dates is no table separated by blanks.
        {"a title over a title.csv", "h\r\nSample 91500 zircon\r\nAcquired 12 May 2024\r\n",
         "The first analyte column (2) lies beyond the 1 fields of the line of analyte names."},
        {"utf-16.csv", std::string("\xFF\xFEh\0\r\0\n\0T\0,\0U\0", 14),
         "The file is written in UTF-16 (two bytes to a character, as \"Unicode text\"), which "
         "is not read: only 8-bit text is (ANSI or UTF-8). Save it again so and open it again."},
        {"utf-16 without its mark.csv", std::string("h\0\r\0\n\0T\0,\0U\0", 12),
         "The file is written in UTF-16 (two bytes to a character, as \"Unicode text\"), which "
         "is not read: only 8-bit text is (ANSI or UTF-8). Save it again so and open it again."},
        // A workbook chosen by mistake holds zero bytes here and there, but no text of two bytes
        // a character: it is named as a workbook, not called UTF-16.
        {"workbook.csv", workbook, workbookReason},
    };
    s.analyteNameInFile(6) = std::string("206Pb cps");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        platform.messages.clear();
        s.nSlices = 9;
        s.idxPb206 = 42;
        s.dataReadFlag = 0;
        const std::string path = put(c.file, c.content);
        EXPECT_FALSE(read());
        ASSERT_EQ(platform.messages.size(), 1u);
        const std::string& text = platform.messages[0].text;
        const std::string lead = failurePrefix + path + " , please retry or check the file.\r\r";
        EXPECT_EQ(text.substr(0, lead.size()), lead);
        EXPECT_EQ(text.substr(lead.size(), c.reason.size()), c.reason) << text;
        EXPECT_EQ(s.nSlices, 9);
        EXPECT_EQ(s.idxPb206, 42);
        EXPECT_EQ(s.dataReadFlag, 0);
    }
}

// The way on a refusal gives works: the European spreadsheet's file saved again as it says (the
// decimal point, commas between cells) reads; so does the quoted file with its quotes removed.
TEST_F(RawReaders, TheWayOnARefusalGivesReads) {
    for (const std::string content :
         {"h\r\nTime,U238,Pb206,Pb207\r\n0.25,1,2.5,3\r\n",
          "h\r\n\"Time\",U238,Pb206,Pb207\r\n0.25,132353,19740,1512\r\n"}) {
        put("saved again.csv", content);
        EXPECT_TRUE(read()) << platform.lastMessage();
    }
}

// Files as laboratories and their instruments write them, which read with the cells of the plain
// file: blanks around the heads and at the ends of lines, a byte-order mark before the first head,
// times that repeat at the resolution they are written with. Blanks and the mark are no part of a
// name: the file's own 238U is read, never one computed from 235U.
TEST_F(RawReaders, SoundVariantsReadAsThePlainFile) {
    auto fileOf = [](const std::string& names, const std::vector<std::string>& times,
                     const std::string& sep, const std::string& end) {
        std::string f = "h" + end + "\r\n" + names + end + "\r\n";
        for (std::size_t i = 0; i < times.size(); ++i)
            f += times[i] + sep + std::to_string(132353 + i) + sep + "19740.5" + sep +
                 std::to_string(1512 + i) + end + "\r\n";
        return f;
    };
    const std::vector<std::string> plainTimes = {"0.05", "0.1", "0.15", "0.2"};
    const std::string plain = fileOf("Time,U238,Pb206,Pb207", plainTimes, ",", "");
    struct Case {
        const char* what;
        std::string content;
        std::vector<double> times;
    };
    const std::vector<double> times = {0.05, 0.1, 0.15, 0.2};
    const Case cases[] = {
        {"trailing blank on a head", fileOf("Time,U238 ,Pb206,Pb207", plainTimes, ",", ""), times},
        {"a blank after every comma", fileOf("Time, U238, Pb206, Pb207", plainTimes, ", ", ""),
         times},
        {"every line ending in blanks", fileOf("Time,U238,Pb206,Pb207", plainTimes, ",", "  "),
         times},
        {"byte-order mark before the file",
         "\xEF\xBB\xBF" + fileOf("Time,U238,Pb206,Pb207", plainTimes, ",", ""), times},
        {"times written with one decimal",
         fileOf("Time,U238,Pb206,Pb207", {"0.1", "0.1", "0.2", "0.2"}, ",", ""),
         {0.1, 0.1, 0.2, 0.2}},
        {"whole-second times",
         fileOf("Time,U238,Pb206,Pb207", {"0", "0", "0", "1"}, ",", ""),
         {0, 0, 0, 1}},
        {"a blank under an empty last head",
         "h\r\nTime,U238,Pb206,Pb207,\r\n0.05,132353,19740.5,1512, \r\n0.1,132354,19740.5,"
         "1513,\r\n0.15,132355,19740.5,1514,\r\n0.2,132356,19740.5,1515,\r\n",
         times},
    };
    put("plain.csv", plain);
    ASSERT_TRUE(read()) << platform.lastMessage();
    const int nSlices = s.nSlices;
    std::vector<std::string> names;
    std::vector<std::vector<double>> cells(4);
    for (int j = 1; j <= 3; ++j) {
        names.push_back(s.analyteName(j));
        for (int i = 1; i <= nSlices; ++i) cells[std::size_t(j)].push_back(s.rawSignal(i, j));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform.messages.clear();
        put("variant.csv", c.content);
        ASSERT_TRUE(read()) << platform.lastMessage();
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(s.idxU238, 1);
        EXPECT_EQ(s.idxPb206, 2);
        EXPECT_EQ(s.idxPb207, 3);
        EXPECT_EQ(s.nSlices, nSlices);
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(s.analyteName(j), names[std::size_t(j) - 1]);
            for (int i = 1; i <= nSlices; ++i)
                EXPECT_EQ(s.rawSignal(i, j), cells[std::size_t(j)][std::size_t(i) - 1]) << i;
        }
        for (int i = 1; i <= nSlices; ++i)
            EXPECT_EQ(s.sliceTime(i).toDouble(), c.times[std::size_t(i) - 1]);
    }

    // A byte-order mark glued to a first head on the first line, in a tab-separated file.
    s.setTXTisoLINE = 1;
    s.setTXTdatLINE = 2;
    s.setTXTfirstCOL = 1;
    s.setTXTtime = 0;
    put("bom.txt", "\xEF\xBB\xBFU238\tPb206\tPb207\r\n132353\t19740.5\t1512\r\n");
    ASSERT_TRUE(read()) << platform.lastMessage();
    EXPECT_EQ(s.analyteName(1), "U238");
    EXPECT_EQ(s.idxU238, 1);
    EXPECT_EQ(s.rawSignal(1, 1), 132353.0);

    // Joined exports carry the mark inside the line; a Windows Western byte in the same line
    // ("\xE9") makes the line read in that code page, where the mark reads as three letters.
    put("joined.txt", "U238\tPb206\t\xEF\xBB\xBFPb207\tNote \xE9\r\n132353\t19740.5\t1512\t7\r\n");
    ASSERT_TRUE(read()) << platform.lastMessage();
    EXPECT_EQ(s.analyteName(3), "Pb207");
    EXPECT_EQ(s.idxPb207, 3);
    EXPECT_EQ(s.analyteName(4), "Note \xC3\xA9");
}

TEST_F(RawReaders, SixThousandSlicesAreReadAndOneMoreFails) {
    auto fileOf = [](int lines) {
        std::string f = "h\r\nTime,Pb206,Pb207,U238\r\n";
        for (int i = 1; i <= lines; ++i) f += std::to_string(i) + ",1,2,3\r\n";
        return f;
    };
    put("a.csv", fileOf(6000));
    ASSERT_TRUE(read());
    EXPECT_EQ(s.nSlices, 6000);
    EXPECT_EQ(s.sliceTime(6000).toDouble(), 6000.0);

    s.idxPb206 = 42;
    const std::string path = put("b.csv", fileOf(6001));
    EXPECT_FALSE(read());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, failurePrefix + path +
                                             " , please retry or check the file.\r\rThe file has "
                                             "more than 6000 data lines.");
    EXPECT_EQ(platform.messages[0].title, "Zelkor");
    EXPECT_EQ(platform.messages[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(s.nSlicesPrev, 6000);
    EXPECT_EQ(s.idxPb206, 42) << "recognition must not run on a failed read";
}

TEST_F(RawReaders, TooManyFieldsOrTimeColumnBeyondTheLimitFail) {
    std::string heads = "Pb206";
    for (int k = 2; k <= 101; ++k) heads += ",c" + std::to_string(k);
    s.setCSVfirstCOL = 1;
    put("a.csv", "h\r\n" + heads + "\r\n1,2\r\n");
    EXPECT_FALSE(read());

    s.setCSVfirstCOL = 2;
    s.setCSVtime = 101;
    put("b.csv", "h\r\nTime,Pb206,Pb207\r\n1,2,3\r\n");
    EXPECT_FALSE(read());
    EXPECT_EQ(platform.messages.size(), 2u);
}

TEST_F(RawReaders, FileEndingBeforeItsDataLinesFails) {
    s.setCSVisoLINE = 4;
    s.setCSVdatLINE = 7;
    put("a.csv", "1\r\n2\r\n3\r\nTime,Pb206\r\n5\r\n");
    EXPECT_FALSE(read());
    put("b.csv", "1\r\n2\r\n");
    EXPECT_FALSE(read());
    EXPECT_EQ(platform.messages.size(), 2u);
}

TEST_F(RawReaders, TimeColumnAndFirstColumn) {
    // first = 3 and time = 1: the time comes from field 1, the analytes start at field 3.
    s.setTXTfirstCOL = 3;
    put("a.txt", "h\r\nt\tx\tPb206\tPb207\r\n0.5\t9\t100\t7\r\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(s.nAnalytes, 2);
    EXPECT_EQ(s.analyteName(1), "Pb206");
    EXPECT_EQ(s.idxPb207, 2);
    EXPECT_EQ(s.sliceTime(1).toDouble(), 0.5);
    EXPECT_EQ(s.hasTime, 1);
    EXPECT_EQ(s.rawSignal(1, 1), 100.0);

    // first = 1: every field is an analyte; the time column is not used.
    s.setTXTfirstCOL = 1;
    s.sliceTime(1) = 123.0;
    put("b.txt", "h\r\nTime\tPb206\r\n0.25\t100\r\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(s.nAnalytes, 2);
    EXPECT_EQ(s.hasTime, 0);
    EXPECT_EQ(s.sliceTime(1).toDouble(), 123.0);
    EXPECT_EQ(s.rawSignal(1, 1), 0.25);

    // time = 0: no slice times.
    s.setTXTfirstCOL = 2;
    s.setTXTtime = 0;
    put("c.txt", "h\r\nTime\tPb206\r\n0.25\t100\r\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(s.hasTime, 0);
}

TEST_F(RawReaders, QuotedHeadsKeepTheirQuotesAndAreNotRecognised) {
    put("a.csv", "h\r\n\"Time\",\"Pb206\",Pb207\r\n1,2,3\r\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(s.analyteName(1), "\"Pb206\"");
    EXPECT_EQ(s.idxPb206, 0);
    EXPECT_EQ(s.idxPb207, 2);
}

TEST_F(RawReaders, MissingFileShowsItsPathAndLeavesTheDataAsTheyWere) {
    s.nAnalytes = 4;
    s.nSlices = 9;
    s.dataFilePath = dir.file("none.csv");
    EXPECT_FALSE(Read_CSV(s, platform, "shown.csv"));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              failurePrefix +
                  "shown.csv , please retry or check the file.\r\rThe file cannot be "
                  "opened.");
    EXPECT_EQ(s.nAnalytes, 4);
    EXPECT_EQ(s.nSlices, 9);
    EXPECT_EQ(s.nSlicesPrev, 9);
}

// Files and layouts that give the reader nothing to read are refused with its message, the data
// in the store as they were: an analyte column beyond the fields, heads without any data line, a
// time column beyond the fields, slices whose merged mean leaves the double range.
TEST_F(RawReaders, ReadsThatFindNoDataAreRefused) {
    struct Case {
        const char* what;
        const char* content;
        long first, time, fusion;
    };
    const Case cases[] = {
        {"first column beyond the fields", "h\r\nTime,Pb206\r\n1,2\r\n", 3, 1, 1},
        {"first column far beyond", "h\r\nTime,Pb206\r\n1,2\r\n", 9, 0, 1},
        {"heads only", "h\r\nTime,Pb206,Pb207\r\n", 2, 1, 1},
        {"heads and empty lines", "h\r\nTime,Pb206,Pb207\r\n\r\n\r\n", 2, 1, 1},
        {"time beyond the fields", "h\r\nTime,Pb206,Pb207\r\n1,2,3\r\n", 2, 4, 1},
        {"merged mean overflows", "h\r\nTime,Pb206,Pb207\r\n1,1e308,1\r\n2,1e308,1\r\n", 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform.messages.clear();
        s.nAnalytes = 4;
        s.nSlices = 9;
        s.idxPb206 = 42;
        s.dataReadFlag = 0;
        s.setCSVfirstCOL = c.first;
        s.setCSVtime = c.time;
        s.setFusion = c.fusion;
        const std::string path = put("a.csv", c.content);
        EXPECT_FALSE(read());
        const std::string lead = failurePrefix + path + " , please retry or check the file.\r\r";
        EXPECT_EQ(platform.lastMessage().substr(0, lead.size()), lead);
        EXPECT_EQ(s.nAnalytes, 4);
        EXPECT_EQ(s.nSlices, 9);
        EXPECT_EQ(s.idxPb206, 42);
        EXPECT_EQ(s.dataReadFlag, 0);
    }
}

// A line of 100 names is within the limit whichever column the analytes start in.
TEST_F(RawReaders, HundredFieldsReadWithAnyFirstColumn) {
    std::string heads = "Time,Pb206,Pb207";
    std::string data = "1,2,3";
    for (int k = 4; k <= 100; ++k) heads += ",c" + std::to_string(k), data += ",4";
    for (long first : {1, 2, 5}) {
        SCOPED_TRACE(first);
        s.setCSVfirstCOL = first;
        put("a.csv", "h\r\n" + heads + "\r\n" + data + "\r\n");
        ASSERT_TRUE(read()) << platform.lastMessage();
        EXPECT_EQ(s.nAnalytes, 100 - (first - 1));
        EXPECT_EQ(s.analyteName(s.nAnalytes), "c100");
    }
}

// The common export of quadrupole instruments: three header lines, the heads, the data and a
// footer line.
TEST_F(RawReaders, QuadrupoleExportWithHeaderAndFooter) {
    s.setCSVisoLINE = 4;
    s.setCSVdatLINE = 5;
    s.dataFilePath = std::string(ZELKOR_TEST_DATA) + "/rawimport/quadrupole-export.csv";
    ASSERT_TRUE(read()) << platform.lastMessage();
    EXPECT_EQ(s.nAnalytes, 5);
    EXPECT_EQ(s.idxPb206, 1);
    EXPECT_EQ(s.idxPb207, 2);
    EXPECT_EQ(s.idxTh232, 3);
    EXPECT_EQ(s.idxU235, 4);
    EXPECT_EQ(s.idxU238, 5);
    EXPECT_EQ(s.hasTime, 1);
    EXPECT_EQ(s.sliceTime(2).toDouble(), 0.3134);
    EXPECT_EQ(s.rawSignal(2, 5), 412233.4);
    // The footer after the data is no slice.
    EXPECT_EQ(s.nSlices, 6);
    EXPECT_EQ(s.rawSignal(6, 5), 388213.7);
}

// Lines without any number before the first slice (units) and after the last (footers), and
// empty lines or lines of bare separators anywhere, are no slices; the first data line may point
// at a units line.
TEST_F(RawReaders, LinesWithoutNumbersAroundTheSlicesAreNoSlices) {
    auto fileOf = [](int lines, const std::string& tail) {
        std::string f = "h\r\nTime,Pb206,Pb207,U238\r\n";
        for (int i = 1; i <= lines; ++i) f += std::to_string(i) + ",1,2,3\r\n";
        return f + tail;
    };
    for (const std::string tail : {"Printed: 11 May 2024 10:20:03\r\n", ",,,\r\n",
                                   "End of data\r\n \r\n\r\nPage - 1\r\n", "n.a.,-,x"}) {
        SCOPED_TRACE(tail);
        put("a.csv", fileOf(3, tail));
        ASSERT_TRUE(read()) << platform.lastMessage();
        EXPECT_EQ(s.nSlices, 3);
    }

    put("b.csv", fileOf(2, ",,,\r\n \r\n3,4,5,6\r\nPrinted: today\r\n"));
    ASSERT_TRUE(read()) << platform.lastMessage();
    EXPECT_EQ(s.nSlices, 3);
    EXPECT_EQ(s.rawSignal(3, 1), 4.0);
    EXPECT_EQ(s.sliceTime(3).toDouble(), 3.0);

    // The first data line pointed at the units line: no slice of zeros at time 0.
    put("c.csv",
        "h\r\nTime,Pb206,Pb207,U238\r\n[s],[cps],[cps],[cps]\r\n0.2,1,2,3\r\n0.4,1,2,3\r\n");
    ASSERT_TRUE(read()) << platform.lastMessage();
    EXPECT_EQ(s.nSlices, 2);
    EXPECT_EQ(s.sliceTime(1).toDouble(), 0.2);
    EXPECT_EQ(s.rawSignal(1, 3), 3.0);

    // A footer after the 6000th slice does not count against the limit.
    put("d.csv", fileOf(6000, "Printed: 11 May 2024\r\n"));
    ASSERT_TRUE(read()) << platform.lastMessage();
    EXPECT_EQ(s.nSlices, 6000);
}

// Hand edits of a raw file's table, each refused naming its line with the data in memory kept, or
// read exactly as written: a line between slices that may stand where a slice stood is never left
// out, which would number every later slice one short; a comment, or the line of names again, is
// no slice.
TEST_F(RawReaders, HandEditsBetweenTheSlicesAreRefusedNamingTheLine) {
    // Slices at lines 3 to 7; `edit` stands between the slices of lines 4 and 5 when given.
    auto fileOf = [](const std::string& edit) {
        std::string f = "h\r\nTime,Pb206,Pb207,U238\r\n";
        for (int i = 1; i <= 5; ++i) {
            f += std::to_string(i) + "," + std::to_string(10 * i) + ",2,3\r\n";
            if (i == 2 && !edit.empty()) f += edit + "\r\n";
        }
        return f;
    };
    const std::string leftOut =
        " though slices follow it (line 6): left out, it would count every later slice one "
        "short, so that a selection in slices would land on other slices than the file's. Remove "
        "the line from the file, or write its figures, and open it again.";
    struct Case {
        std::string edit;
        std::string reason;  // how the reason begins; empty: read, with line 6 as slice 3
    };
    const Case cases[] = {
        {"NaN", "Line 5 holds no number (\"NaN\")" + leftOut},
        {"#N/A,#N/A,#N/A,#N/A", "Line 5 holds no number (\"#N/A,#N/A,#N/A,#N/A\")" + leftOut},
        {"-", "Line 5 holds no number (\"-\")" + leftOut},
        {"n.a.,n.a.,n.a.,n.a.", "Line 5 holds no number (\"n.a.,n.a.,n.a.,n.a.\")" + leftOut},
        {"overflow", "Line 5 holds no number (\"overflow\")" + leftOut},
        {"\x97", "Line 5 holds no number (\"\xE2\x80\x94\")" + leftOut},
        {"#NAME?,Pb206,Pb207,U238", "Line 5 holds no number (\"#NAME?,Pb206,Pb207,U238\")"},
        // A row of texts in every column that repeats no line above the slices: another table's
        // heads, or units where the file has none.
        {"Time,Pb208,Pb207,U238",
         "Line 5 (\"Time,Pb208,Pb207,U238\") is a line of names again, but it names the "
         "columns otherwise than the line of analyte names (line 2): it names \"Pb208\" in "
         "column 2, where the line of analyte names has \"Pb206\""},
        {"[s],[cps],[cps],[cps]", "Line 5 holds no number (\"[s],[cps],[cps],[cps]\")"},
        {"2.5,NaN,NaN,NaN", "Line 5, column 2 (Pb206): \"NaN\" is not a number as a whole"},
        {"laser paused, spot moved", ""},
        {"# block 2", ""},
        {"Time,Pb206,Pb207,U238", ""},
        {"\xEF\xBB\xBF Time , Pb206,Pb207,U238,", ""},
        {"", ""},
        {",,,", ""},
        {"  ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        platform.messages.clear();
        s.nSlices = 9;
        s.rawSignal(3, 1) = 42;
        const std::string path = put("edited.csv", fileOf(c.edit));
        if (c.reason.empty()) {
            ASSERT_TRUE(read()) << platform.lastMessage();
            EXPECT_EQ(s.nSlices, 5);
            EXPECT_EQ(s.rawSignal(3, 1), 30.0);
            EXPECT_EQ(s.sliceTime(3).toDouble(), 3.0);
            continue;
        }
        EXPECT_FALSE(read());
        ASSERT_EQ(platform.messages.size(), 1u);
        const std::string lead = failurePrefix + path + " , please retry or check the file.\r\r";
        EXPECT_EQ(platform.messages[0].text.substr(lead.size(), c.reason.size()), c.reason)
            << platform.messages[0].text;
        EXPECT_EQ(s.nSlices, 9);
        EXPECT_EQ(s.rawSignal(3, 1), 42.0);
    }
}

// Exports joined block after block, as instruments write a long acquisition: between the blocks
// the line of names again (after an empty line, behind a second byte-order mark), a comment, the
// units again. None is a slice: every slice is read, each with its own line's figures.
TEST_F(RawReaders, LinesBetweenTheBlocksOfAJoinedExportAreNoSlices) {
    const std::string names = "Time,Pb206,Pb207,U238\r\n";
    const std::string units = "[s],[cps],[cps],[cps]\r\n";
    const std::string bom = "\xEF\xBB\xBF";
    const std::string breaks[] = {
        "\r\n" + names, bom + names, "# block 2\r\n",
        "Block 2\r\n",  units,       "\r\n" + bom + "Acquisition\r\n" + names + units,
    };
    s.setCSVdatLINE = 4;
    for (const std::string& between : breaks) {
        SCOPED_TRACE(between);
        std::string f = bom + "Acquisition\r\n" + names + units;
        for (int i = 1; i <= 109; ++i) {
            f += std::to_string(i) + "," + std::to_string(1000 + i) + ",50," +
                 std::to_string(2 * i) + "\r\n";
            if (i % 40 == 0) f += between;
        }
        platform.messages.clear();
        put("joined.csv", f);
        ASSERT_TRUE(read()) << platform.lastMessage();
        ASSERT_EQ(s.nSlices, 109);
        for (int i : {1, 40, 41, 80, 81, 109}) {
            EXPECT_EQ(s.sliceTime(i).toDouble(), i);
            EXPECT_EQ(s.rawSignal(i, s.idxPb206), 1000 + i);
            EXPECT_EQ(s.rawSignal(i, s.idxU238), 2 * i);
        }
    }
}

// The delivered 91500 spot joined of two blocks after slice 50, with a line of names between them
// as exports of a long acquisition write it. The line is no slice only where it names the columns
// of the first line of names in their places, in whatever spelling, and with the time in the same
// unit: then every figure is the file's own. Where it names another order, other analytes, fewer
// columns or another time unit, or states its unit in a way the program does not read (the block
// below it written so), the slices after it would be read under heads not theirs, and the file is
// refused naming the line and the column. A note of one name at most is no slice, as a comment.
TEST_F(RawReaders, ANamesLineBetweenBlocksIsTakenOnlyForWhatItNames) {
    std::string spot;
    ASSERT_TRUE(files::readFileBytes(
        std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/" + exampleDataFileName, spot));
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = spot.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(spot.substr(at, end - at));
    ASSERT_EQ(lines[1], "Time [Sec],Hg202,Pb204,Pb206,Pb207,Pb208,Th232,U235,U238");
    // Block 2 as the line between the blocks names it: its columns (the file's, from 1) taken from
    // those of the spot, and its times multiplied by `timeFactor`.
    struct Case {
        std::string between;
        std::vector<int> columns;  // empty: as in block 1
        double timeFactor = 1.0;
        std::string named;  // what the refusal says the line names; empty: read as the spot
        std::string timeHead = "Time [Sec]";  // the first line of names' time head
        // Where the time column stands: 1, or 2 behind a column of cycle numbers (analytes from
        // column 3).
        std::size_t timeColumn = 1;
        bool unitNote = false;  // the line names no column, its words state the times' unit
    };
    const std::vector<int> u238AndPb206Exchanged = {1, 2, 3, 9, 5, 6, 7, 8, 4};
    const std::string isotopes = ",Hg202,Pb204,Pb206,Pb207,Pb208,Th232,U235,U238";
    auto inUnread = [](const std::string& head, const std::string& timeHead = "Time [Sec]") {
        return "it gives the time in column 1 as \"" + head +
               "\", in a unit the program does not read, where the line of analyte names has \"" +
               timeHead + "\", read as seconds";
    };
    std::vector<Case> cases = {
        {"#Time [Sec],Hg202,Pb204,U238,Pb207,Pb208,Th232,U235,Pb206", u238AndPb206Exchanged, 1,
         "it names \"U238\" in column 4, where the line of analyte names has \"Pb206\""},
        {"Time [Sec],Hg202,Pb204,U238,Pb207,Pb208,Th232,,Pb206",
         {1, 2, 3, 9, 5, 6, 7, 8, 4},
         1,
         "it names \"U238\" in column 4, where the line of analyte names has \"Pb206\""},
        {"Time [Sec],Hg202,Pb204,Pb206,Pb207,Pb208,Th232,,U238",
         {},
         1,
         "it names nothing in column 8, where the line of analyte names has \"U235\""},
        {"#Time,U238,Hg202",
         {1, 9, 2, 3, 4, 5, 6, 7, 8},
         1,
         "it names \"U238\" in column 2, where the line of analyte names has \"Hg202\""},
        {"#Time [Sec],Hg201,Pb204,Pb206,Pb207,Pb208,Th232,U235,U238",
         {},
         1,
         "it names \"Hg201\" in column 2, where the line of analyte names has \"Hg202\""},
        {"#Time [ms]",
         {},
         1000,
         "it gives the time in column 1 as \"Time [ms]\", in milliseconds, where the line of "
         "analyte names has \"Time [Sec]\", read as seconds"},
        {"Time [ms],Hg202,Pb204,Pb206,Pb207,Pb208,Th232,U235,U238",
         {},
         1000,
         "it gives the time in column 1 as \"Time [ms]\", in milliseconds"},
        {"Time [Sec],Hg202,Pb204,238U,207Pb,208Pb,232Th,235U,206Pb", u238AndPb206Exchanged, 1,
         "it names \"238U\" in column 4, where the line of analyte names has \"Pb206\""},
        {"Time [Sec],Hg202,Pb204,Pb206,Pb207,Pb208,Th232,U235,U238,Hf178",
         {},
         1,
         "it names \"Hf178\" in column 10, where the line of analyte names has no head"},
        // The same columns in other spellings, behind "#", with blanks, a byte-order mark or a
        // separator at the end: no slice, the figures as the file's.
        {"Time [Sec],Hg202,Pb204,Pb206,Pb207,Pb208,Th232,U235,U238", {}, 1, ""},
        {"#Time [Sec],Hg202,Pb204,Pb206,Pb207,Pb208,Th232,U235,U238", {}, 1, ""},
        {"Time [Sec],Hg202,Pb204,206Pb,207Pb,208Pb,232Th,235U,238U", {}, 1, ""},
        {"# Time [Sec] , 202Hg,Pb-204,206 Pb,pb207,Pb208(MR),232-Th,U 235,U238,", {}, 1, ""},
        {"\xEF\xBB\xBF#time [sec],HG202,204Pb,206-Pb,Pb207(LR),208Pb,Th232,U235,U-238", {}, 1, ""},
        {"#Time,Hg202,Pb204,Pb206,Pb207,Pb208,Th232,U235,U238", {}, 1, ""},
        // Comments that name no column.
        {"# block 2 of 2", {}, 1, ""},
        {"Block 2 start time 10:21:07", {}, 1, ""},
        // Notes: one name at most, in any spelling, beside words that name nothing, wherever it
        // stands.
        {"# U238, retuned", {}, 1, ""},
        {"# Pb206, Pb207: analog mode from here", {}, 1, ""},
        {"# time: 12:03", {}, 1, ""},
        {"Pb206,detector switched to analog", {}, 1, ""},
        {"# Hg202, check interference", {}, 1, ""},
        {"# Si29, Zr91 high", {}, 1, ""},
        {"# Time, cycle 51", {}, 1, ""},
        {"# time", {}, 1, ""},
        {"Time", {}, 1, ""},
        {"# Time [Sec]", {}, 1, ""},
        {"# U238", {}, 1, ""},
        {"Pb206", {}, 1, ""},
        {"206Pb", {}, 1, ""},
        {"238U, retuned", {}, 1, ""},
        // Two names make a line of names, whatever words stand beside them.
        {"# Pb206, Pb207",
         {},
         1,
         "it names \"Pb206\" in column 1, where the line of analyte names has \"Time [Sec]\""},
        // Block 2 in milliseconds under a time head whose unit the program does not read: the
        // unit word beside a figure is not the unit.
        {"Time [10^-3 s]" + isotopes, {}, 1000, inUnread("Time [10^-3 s]")},
        {"Time [Sec/1000]" + isotopes, {}, 1000, inUnread("Time [Sec/1000]")},
        {"Time [s/1000]" + isotopes, {}, 1000, inUnread("Time [s/1000]")},
        {"Time [1/1000 s]" + isotopes, {}, 1000, inUnread("Time [1/1000 s]")},
        {"Time [0.001 s]" + isotopes, {}, 1000, inUnread("Time [0.001 s]")},
        {"Time [10-3 s]" + isotopes, {}, 1000, inUnread("Time [10-3 s]")},
        {"#Time [10^-3 s]" + isotopes, {}, 1000, inUnread("Time [10^-3 s]")},
        {"Time [Sec*10^-3]" + isotopes, {}, 1000, inUnread("Time [Sec*10^-3]")},
        // Under a first time head that states no unit too.
        {"Time [10^-3 s]" + isotopes, {}, 1000, inUnread("Time [10^-3 s]", "Time"), "Time"},
        {"#Time [Sec/1000]", {}, 1000, inUnread("Time [Sec/1000]", "Time"), "Time"},
        {"Time" + isotopes, {}, 1, "", "Time"},
        // The same unit in words the program reads, or no unit, is the same time.
        {"Time (seconds)" + isotopes, {}, 1, ""},
        {"Time_s" + isotopes, {}, 1, ""},
        {"Time" + isotopes, {}, 1, ""},
    };
    // A lone line that states the times' unit in other words, or beside a figure, is no note:
    // block 2's milliseconds would be read as seconds; nor is a lone time head in another unit,
    // wherever the time column stands. Each with the time column first, and second behind a
    // column of cycle numbers; a note that states no unit, or the first head's, reads as before.
    const struct {
        std::string between;
        double timeFactor;
        std::string named;  // what the refusal says after "its words": empty, read as the spot
    } lone[] = {
        {"Time in ms", 1000, "\"Time in ms\" state a unit of time, milliseconds"},
        {"t [ms]", 1000, "\"t [ms]\" state a unit of time, milliseconds"},
        {"Zeit [ms]", 1000, "\"Zeit [ms]\" state a unit of time, milliseconds"},
        {"#Zeit [ms]", 1000, "\"Zeit [ms]\" state a unit of time, milliseconds"},
        {"Elapsed Time (ms)", 1000, "\"Elapsed Time (ms)\" state a unit of time, milliseconds"},
        {"Time [ms] (t0 = 0)", 1000, "\"Time [ms] (t0 = 0)\" state a unit of time, milliseconds"},
        {"# ms", 1000, "\"ms\" state a unit of time, milliseconds"},
        // A span of time states its unit: whether the times after it are in that unit too
        // cannot be told.
        {"# pause 2 min", 1, "\"pause 2 min\" state a unit of time, minutes"},
        {"# dwell 10 ms", 1, "\"dwell 10 ms\" state a unit of time, milliseconds"},
        {"Zeit [10^-3 s]", 1000,
         "\"Zeit [10^-3 s]\" state a unit of time scaled by a figure or beside another unit, in "
         "a form the program does not read"},
        {"Time [ms]", 1000, ""},
        {"#Time [ms]", 1000, ""},
        {"Time in seconds", 1, ""},
        {"# warm-up 20 s", 1, ""},
        {"# 30 s gas blank", 1, ""},
        {"# blank 15 sec, washout 0.5 s", 1, ""},
        {"# He flow 0.8 L/min", 1, ""},
        {"# elapsed time (s)", 1, ""},
        {"Zeit [s]", 1, ""},
        {"# Time [Sec]", 1, ""},
        {"Time", 1, ""},
        {"# U238, retuned", 1, ""},
        {"# block 2 of 2", 1, ""},
        {"Block 2 start time 10:21:07", 1, ""},
    };
    for (const std::size_t column : {1u, 2u}) {
        const std::string where = ", where the line of analyte names has \"Time [Sec]\"";
        for (const auto& l : lone) {
            Case c{.between = l.between, .timeFactor = l.timeFactor, .timeColumn = column};
            if (!l.named.empty()) {
                c.named = "its words " + l.named + where + " in column " + std::to_string(column) +
                          ", read as seconds";
                c.unitNote = true;
            } else if (l.timeFactor != 1.0) {
                c.named = "it gives the time in column " + std::to_string(column) +
                          " as \"Time [ms]\", in milliseconds" + where + ", read as seconds";
            }
            cases.push_back(c);
        }
    }

    auto join = [&](const Case& c) {
        std::string f;
        for (std::size_t n = 0; n < lines.size(); ++n) {
            std::string line = lines[n];
            if (n == 1) line = c.timeHead + line.substr(line.find(','));
            const std::string cycle = n == 1 ? "Cycle" : std::to_string(n - 1);
            if (n >= 52) {  // block 2, from slice 51 on
                std::vector<std::string> cells;
                for (std::size_t at = 0;; ++at) {
                    const std::size_t comma = line.find(',', at);
                    cells.push_back(line.substr(at, comma - at));
                    if (comma == std::string::npos) break;
                    at = comma;
                }
                cells[0] = vb::generalNumber(std::stod(cells[0]) * c.timeFactor);
                line.clear();
                for (std::size_t k = 0; k < cells.size(); ++k) {
                    const std::size_t from = c.columns.empty() ? k : c.columns[k] - 1;
                    line += (k > 0 ? "," : "") + cells[from];
                }
            }
            if (c.timeColumn == 2 && n >= 1) line = cycle + "," + line;
            f += line + "\r\n";
            if (n == 51) f += c.between + "\r\n";
        }
        return f;
    };

    // The figures of the spot as one block: its times, then every count rate of each slice.
    auto figures = [&] {
        std::vector<double> out;
        for (long i = 1; i <= s.nSlices; ++i) {
            out.push_back(s.sliceTime(i).toDouble());
            for (long j = 1; j <= s.nAnalytes; ++j) out.push_back(s.rawSignal(i, j));
        }
        return out;
    };
    put("spot.csv", spot);
    ASSERT_TRUE(read()) << platform.lastMessage();
    const std::vector<double> plain = figures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between + ", time in column " + std::to_string(c.timeColumn));
        platform.messages.clear();
        s.nSlices = 9;
        s.rawSignal(3, 1) = 42;
        s.setCSVtime = static_cast<int>(c.timeColumn);
        s.setCSVfirstCOL = static_cast<int>(c.timeColumn) + 1;
        const std::string path = put("joined.csv", join(c));
        const bool taken = read();
        if (c.named.empty()) {
            EXPECT_TRUE(taken) << platform.lastMessage();
            if (taken) EXPECT_EQ(figures(), plain);
            continue;
        }
        EXPECT_FALSE(taken);
        EXPECT_EQ(platform.messages.size(), 1u);
        const std::string lead = failurePrefix + path +
                                 " , please retry or check the file.\r\rLine 53 (\"" +
                                 vb::fileTextToUtf8(c.between.substr(0, 40));
        EXPECT_EQ(platform.lastMessage().substr(0, lead.size()), lead) << platform.lastMessage();
        EXPECT_NE(platform.lastMessage().find(
                      (c.unitNote ? "gives the times otherwise than the line of analyte names "
                                    "(line 2): "
                                  : "is a line of names again, but it names the columns "
                                    "otherwise than the line of analyte names (line 2): ") +
                      c.named),
                  std::string::npos)
            << platform.lastMessage();
        EXPECT_NE(platform.lastMessage().find("Save the slices after line 53 as a file of their "
                                              "own, headed by a line of analyte names"),
                  std::string::npos);
        // Where it is the times' unit, the way on names a unit the program reads.
        EXPECT_EQ(platform.lastMessage().find("its time head stating a unit the program reads (") !=
                      std::string::npos,
                  c.timeFactor != 1.0 || c.unitNote)
            << platform.lastMessage();
        EXPECT_EQ(s.nSlices, 9);
        EXPECT_EQ(s.rawSignal(3, 1), 42.0);
    }

    // The ways on, followed from the default layout. The slices after the line as a file of their
    // own, headed as the way says, read with their own times in milliseconds; a note that says
    // nothing of the times, written without its unit, reads as the spot.
    s.setCSVtime = 1;
    s.setCSVfirstCOL = 2;
    const std::string joined = join({.between = "Zeit [ms]", .timeFactor = 1000});
    const std::size_t block2 = joined.find("Zeit [ms]\r\n") + 11;
    platform.messages.clear();
    put("block2.csv", lines[0] + "\r\nTime [ms]" + isotopes + "\r\n" + joined.substr(block2));
    ASSERT_TRUE(read()) << platform.lastMessage();
    EXPECT_EQ(s.nSlices, static_cast<int>(lines.size()) - 52);
    EXPECT_DOUBLE_EQ(s.sliceTime(1).toDouble(), plain[50 * (1 + 8)] * 1000);
    EXPECT_EQ(s.rawSignal(1, 4), plain[50 * (1 + 8) + 4]);
    put("noted.csv", join({.between = "# pause"}));
    ASSERT_TRUE(read()) << platform.lastMessage();
    EXPECT_EQ(figures(), plain);
}

// Start-up reads the example file from the defaults directory with a fixed layout; the user's
// ".xl" settings hold their own values again afterwards, also after a failure.
TEST_F(RawReaders, ExampleFileUsesItsFixedLayoutAndRestoresTheSettings) {
    s.defaultsDir = dir.path();
    const std::string examplePath = joinPath(s.defaultsDir, exampleDataFileName);
    s.setXLisoLINE = 5;
    s.setXLdatLINE = 9;
    s.setXLfirstCOL = 1;
    const std::string content = "title\r\nTime,Pb206,Pb207,U238\r\n1,2,3,4\r\n";
    put(exampleDataFileName, content);
    ASSERT_TRUE(Read_XL(s, platform, examplePath)) << platform.lastMessage();
    EXPECT_EQ(s.nSlices, 1);
    EXPECT_EQ(s.idxU238, 3);
    EXPECT_EQ(s.setXLisoLINE.toDouble(), 5);
    EXPECT_EQ(s.setXLdatLINE.toDouble(), 9);
    EXPECT_EQ(s.setXLfirstCOL.toDouble(), 1);

    EXPECT_FALSE(Read_XL(s, platform, joinPath(s.defaultsDir, "missing.xl")));
    EXPECT_EQ(s.setXLisoLINE.toDouble(), 5);
    EXPECT_EQ(s.setXLfirstCOL.toDouble(), 1);

    // The same file elsewhere gets the user's layout.
    EXPECT_FALSE(Read_XL(s, platform, put("other.xl", content)));
}

// The reader reads the path it is given, not the file last made current.
TEST_F(RawReaders, ReadsThePathItIsGiven) {
    const std::string given = put("given.csv", "h\r\nTime,Pb206,Pb207\r\n1,2,3\r\n4,5,6\r\n");
    s.dataFilePath = put("current.csv", "h\r\nTime,Pb206\r\n1,2\r\n");
    ASSERT_TRUE(Read_CSV(s, platform, given)) << platform.lastMessage();
    EXPECT_EQ(s.nSlices, 2);
    EXPECT_EQ(s.idxPb207, 2);
    ASSERT_TRUE(readDataFile(s, platform, given)) << platform.lastMessage();
    EXPECT_EQ(s.nSlices, 2);
}

TEST_F(RawReaders, StructureTextOnRequest) {
    s.fileStructureText = 1;
    put("a.csv", "h\nTime,Pb206\n1,2\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(s.fileStructureText.toText(), "h\rTime,Pb206\r1,2\r");
    put("b.csv", "h\nTime,Pb206\n1,2\n");
    ASSERT_TRUE(read());
    EXPECT_EQ(s.fileStructureText.toText(), "h\rTime,Pb206\r1,2\r") << "kept only on request";
}

// The delivered example file: a 91500 zircon spot with a gas blank and about 40 s of ablation.
TEST_F(RawReaders, DeliveredExampleFileHoldsARealisticSpot) {
    s.dataFilePath = std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/" + exampleDataFileName;
    ASSERT_TRUE(read()) << platform.lastMessage();
    const long n = static_cast<long>(s.nSlices);
    EXPECT_GT(n, 150);
    EXPECT_EQ(s.nAnalytes, 8);
    for (auto idx : {s.idxHg202, s.idxPb204, s.idxPb206, s.idxPb207, s.idxPb208, s.idxTh232,
                     s.idxU235, s.idxU238})
        EXPECT_GT(idx, 0);
    EXPECT_EQ(s.massHgRef, 202);
    const long c204 = long(s.idxPb204), c206 = long(s.idxPb206), c238 = long(s.idxU238);
    double blank204 = 0, early = 0, late = 0;
    int nBlank = 0, nEarly = 0, nLate = 0;
    for (long i = 1; i <= n; ++i) {
        const double t = s.sliceTime(i).toDouble();
        if (t < 18) blank204 += s.rawSignal(i, c204), ++nBlank;
        if (t > 23 && t < 35) early += s.rawSignal(i, c206) / s.rawSignal(i, c238), ++nEarly;
        if (t > 48) late += s.rawSignal(i, c206) / s.rawSignal(i, c238), ++nLate;
        if (t > 23) {
            EXPECT_GT(s.rawSignal(i, c206), 1e4);
            EXPECT_LT(s.rawSignal(i, c206), 1e5);
            EXPECT_GT(s.rawSignal(i, c238), 1e5);
            EXPECT_LT(s.rawSignal(i, c238), 1e6);
        }
    }
    blank204 /= nBlank;
    EXPECT_GT(blank204, 10);
    EXPECT_LT(blank204, 100);
    // Down-hole fractionation: 206Pb/238U rises by a few per cent over the ablation.
    const double rise = (late / nLate) / (early / nEarly) - 1.0;
    EXPECT_GT(rise, 0.01);
    EXPECT_LT(rise, 0.06);
}

}  // namespace
