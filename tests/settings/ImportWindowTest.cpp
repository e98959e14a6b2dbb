/*
 * Drives the import-customization form. On load the form shows the stored import layouts, dwell
 * times, analyte slots and voltage settings, and Apply or Save checks what was typed before
 * anything is stored. A refused Apply or Save keeps the form open, shows a message with an empty
 * title and leaves settingsBytes() unchanged; an accepted one unloads the form. Save asks for a
 * path from the fake platform's queued save answers and writes the settings there. Open reads an
 * example data file, shows its text and lists its analytes. While a master file is open in
 * sequential mode, the layout of its data files' format is locked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MasterColumns.h"
#include "settings/SaveRequest.h"
#include "settings/SettingsFixture.h"
#include "settings/frm_InputForm.h"
#include "timeselect/frm2_UP.h"

using zelkor::settings::frm_InputForm;
using zelkor::settings::saveRequestText;

using zelkor::timeselect::frm2_UP;

using namespace zelkor;
using test::fileBytes;

namespace {

// open() shows the form and returns it; isOpen() tells whether Apply, Save or Cancel unloaded it.
class ImportWindow : public test::SettingsFixture {
protected:
    frm_InputForm& open() {
        auto& w = prog.form<frm_InputForm>();
        w.Show();
        return w;
    }
    bool isOpen() const { return prog.loadedForm<frm_InputForm>() != nullptr; }
    std::string example() const {
        // An example CSV export inside the source tree, read by the Open tests.
        return std::string(ZELKOR_SOURCE_DIR) + "/tests/data/rawimport/quadrupole-export.csv";
    }
};

}  // namespace

TEST_F(ImportWindow, ApplyTakesBackEverySettingUnchanged) {
    // Browse mode, a millivolt setting, a voltage flag and an inexact 0.1 + 0.2 dwell time must
    // all survive Apply byte for byte, with no message.
    s.setBrowse = 0;
    s.setMilliV = 1000;
    s.voltFlag(3) = 1;
    s.dwellTime(17) = 0.1 + 0.2;
    const std::string before = settingsBytes();
    open().cmdApply.click();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(ImportWindow, LoadingShowsTheLayoutsAndTheAnalyteSlots) {
    auto& up = prog.form<frm2_UP>();
    // The colour is set on frm2_UP before the import form loads, and slot 10's name and label
    // boxes take it on load.
    up.lblQUOXiso(10).ForeColor = forms::RGB(0, 128, 255);
    auto& w = open();
    EXPECT_EQ(w.Caption(), "Customize Import  ---  Default File: Zelkor-defaults.def");
    EXPECT_EQ(w.SSTab1.Tab(), 1);
    EXPECT_EQ(w.txtCSViso.Text(), "4");
    EXPECT_EQ(w.txtCommaName.Text(), "exp");
    EXPECT_EQ(w.txtTabTime.Text(), "1");
    EXPECT_TRUE(w.optBrowse(1).Value());
    // Dwell boxes show milliseconds; the stored value is in seconds (4 typed is stored as 0.004
    // below).
    EXPECT_EQ(w.txtDwe(5).Text(), "40");
    EXPECT_EQ(w.txtDwe(19).Text(), "10");
    EXPECT_EQ(w.comboIName(10).Text(), "Zr91");
    EXPECT_EQ(w.txtIText(10).Text(), "91Zr");
    EXPECT_EQ(w.comboIName(10).ListCount(), 9);
    EXPECT_EQ(w.comboIName(10).ForeColor(), forms::RGB(0, 128, 255));
    EXPECT_EQ(w.txtIText(10).ForeColor(), forms::RGB(0, 128, 255));
    EXPECT_TRUE(w.optVolt(1).Value());
    EXPECT_EQ(w.txtVoltFactor.Text(), "62400");
}

TEST_F(ImportWindow, LayoutsOfTheRegisteredFormatsAreChecked) {
    struct Case {
        forms::TextBox frm_InputForm::*box;
        const char* text;
        const char* message;  // "" when Apply passes
    };
    using F = frm_InputForm;
    const char* order = "The RED numbers must be smaller than the BLUE ones.";
    const char* number = "Some input values are not numeric or zero.";
    // The loaded CSV names line is 4, so 4 for the data line breaks the rule that names come
    // before data; "n" for the XL data line also gets the order message. Zero or non-numeric first
    // columns and a negative time column get the numeric message, while time column 0 is accepted.
    const Case cases[] = {
        {&F::txtCSVdat, "4", order},
        {&F::txtTXTdat, "1", order},
        {&F::txtXLiso, "3", order},
        {&F::txtXLdat, "n", order},
        {&F::txtCSVfirst, "0", number},
        {&F::txtTXTfirst, "2b", number},
        {&F::txtXLiso, "-1", number},
        {&F::txtCSVtime, "-1", number},
        {&F::txtCSVtime, "0", ""},
        {&F::txtTabName, "SET", ""},
        {&F::txtXLdat, "3.9",
         "The number typed for the first data line of the XL files, '3.9', is not taken: it must "
         "be a whole number of 1 or more."},
    };
    for (const Case& c : cases) {
        platform.messages.clear();
        auto& w = open();
        (w.*c.box).edit(c.text);
        w.cmdApply.click();
        // Each refused case keeps the form open with one untitled message; Cancel then unloads it,
        // so the next case opens with the stored values.
        if (*c.message) {
            EXPECT_TRUE(isOpen()) << c.text;
            ASSERT_EQ(platform.messages.size(), 1u) << c.text;
            EXPECT_EQ(platform.messages[0].text, c.message) << c.text;
            EXPECT_EQ(platform.messages[0].title, "");
            w.cmdCancel.click();
        } else {
            EXPECT_FALSE(isOpen()) << c.text;
            EXPECT_TRUE(platform.messages.empty()) << c.text;
        }
    }
    // Only accepted cases reach the store: time column 0 and tab name "SET"; the XL data line
    // keeps 3 because both of its entries were refused.
    EXPECT_EQ(s.setCSVtime, Value(0));
    EXPECT_EQ(s.setXLdatLINE, Value(3));
    EXPECT_EQ(s.setUseTaName, Value("SET"));
    EXPECT_EQ(s.setCSVdatLINE, Value(5));  // refused entries changed nothing
}

TEST_F(ImportWindow, AUserAnalyteNeedsItsAbbreviation) {
    auto& w = open();
    w.txtCSViso.edit("3");
    w.txtDwe(1).edit("4");
    // Slot 11 has a name and no abbreviation, which stops Apply; slot 12 has an abbreviation and
    // no name, which passes, as its stored empty name shows.
    w.comboIName(11).edit("P31x");
    w.txtIText(11).edit("");
    w.txtIText(12).edit("Ti");
    w.comboIName(12).edit("");
    w.cmdApply.click();
    EXPECT_TRUE(isOpen());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Add abbreviation to the analyte P31x");
    EXPECT_EQ(s.setCSVisoLINE, Value(3));  // the layouts are taken before this check
    // Dwell times are not yet taken when this check stops Apply, so slot 1 keeps 0.01 s.
    EXPECT_EQ(s.dwellTime(1), Value(0.01));

    w.txtIText(11).edit("31P");
    w.cmdApply.click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(s.analyteNameInFile(11), Value("P31x"));
    EXPECT_EQ(s.analyteNameInFile(12), Value(""));
    EXPECT_EQ(s.analyteAbbr(12), Value("Ti"));
    // 4 ms typed is stored as 0.004 s and shown again as "4".
    EXPECT_EQ(s.dwellTime(1), Value(0.004));
    EXPECT_EQ(open().txtDwe(1).Text(), "4");
}

TEST_F(ImportWindow, ChoosingAUserAnalyteNamesItsAbbreviation) {
    auto& w = open();
    // Choosing an entry also copies its text into the abbreviation box.
    w.comboIName(13).select(2);
    EXPECT_EQ(w.comboIName(13).Text(), "Pb206");
    EXPECT_EQ(w.txtIText(13).Text(), "Pb206");
}

TEST_F(ImportWindow, VoltageUnitFactorAndFlags) {
    auto& w = open();
    // Option 0 stores setMilliV 1000, "6.24e4" is stored as the number 62400, and the click sets
    // flag 6 to 1.
    w.optVolt(0).click();
    w.txtVoltFactor.edit("6.24e4");
    w.chkVolt(6).click();
    w.cmdApply.click();
    EXPECT_EQ(s.setMilliV, Value(1000));
    EXPECT_EQ(s.setVoltFactor, Value(62400));
    EXPECT_EQ(s.voltFlag(6), Value(1));
    auto& again = open();
    EXPECT_TRUE(again.optVolt(0).Value());
    // The factor is stored as typed: "abc" is kept as text.
    again.txtVoltFactor.edit("abc");
    again.cmdApply.click();
    EXPECT_EQ(s.setVoltFactor, Value("abc"));
}

TEST_F(ImportWindow, ASaveRefusedByACheckIsDoneByTheNextApply) {
    auto& w = open();
    // A TXT names line of 9 breaks a check, so Save stores saveRequestText in tmpV2 and leaves the
    // form open; the next passing Apply does the save, with one save dialog.
    w.txtTXTiso.edit("9");
    w.cmdSave.click();
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(s.tmpV2, Value(saveRequestText));
    w.txtTXTiso.edit("1");
    platform.saveAnswers = {dir.file("import.def")};
    w.cmdApply.click();
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_EQ(fileBytes(dir.file("import.def")), settingsBytes());
    EXPECT_EQ(s.defaultFileName, "import.def");
}

TEST_F(ImportWindow, TheExampleFileIsOpenedAndItsTextShown) {
    auto& w = open();
    w.cmdShowStruct.click();
    // Before any file is read, the structure panel opens with an empty label, and a click on it
    // closes it.
    EXPECT_TRUE(w.pictShowStruct.Visible());
    EXPECT_EQ(w.Label65.Caption(), "");
    w.pictShowStruct.click();
    EXPECT_FALSE(w.pictShowStruct.Visible());

    platform.openAnswers = {std::nullopt};
    w.cmdOpen.click();
    EXPECT_EQ(s.fileStructureText, Value(1));  // the request stays for the next read
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    EXPECT_EQ(platform.openDialogs[0].filterIndex, 1);  // setBrowse 1: all files
    EXPECT_EQ(platform.openDialogs[0].initialDir, "");

    platform.openAnswers = {example()};
    // Reading the example stores its name, path and folder, keeps its text with "\r" line ends,
    // and fills slot 9's choices with the file's analytes, Pb206 first.
    w.cmdOpen.click();
    EXPECT_EQ(s.dataFileName, "quadrupole-export.csv");
    EXPECT_EQ(s.dataFilePath, example());
    EXPECT_EQ(s.lastDataDir, std::string(ZELKOR_SOURCE_DIR) + "/tests/data/rawimport");
    ASSERT_TRUE(s.fileStructureText.isText());
    EXPECT_EQ(s.fileStructureText.text().substr(0, 20), "Sample ID: 91500-03\r");
    EXPECT_EQ(w.comboIName(9).ListCount(), s.nAnalytes);
    EXPECT_EQ(w.comboIName(9).List(0), "Pb206");
    // The form is active again after the dialog.
    EXPECT_EQ(prog.activeForm(), &w);
    w.cmdShowStruct.click();
    EXPECT_NE(w.Label65.Caption().find("Time [Sec],Pb206,Pb207"), std::string::npos);

    // Cancel empties the stored file text.
    w.cmdCancel.click();
    EXPECT_EQ(s.fileStructureText, Value(""));
}

TEST_F(ImportWindow, AnUnregisteredExampleFileIsRefused) {
    // ".dat" is not a registered extension: a message with that title appears, the file name is
    // still recorded, and slot 9 keeps its 9 default choices.
    const std::string path = dir.write("run.dat", "a,b\r\n");
    auto& w = open();
    platform.openAnswers = {path};
    w.cmdOpen.click();
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages[0].title, "Zelkor - unregistered file extension");
    EXPECT_EQ(s.dataFileName, "run.dat");
    EXPECT_EQ(w.comboIName(9).ListCount(), 9);
}

// The master file records no layout: while it is open, a layout that would read its data files
// otherwise is refused, naming the files; the layout of another format may change.
TEST_F(ImportWindow, AnOpenMasterKeepsTheLayoutOfItsDataFiles) {
    // An open master "0-run.mst" in sequential mode, phase 1, lists two CSV data files.
    s.seqMode = true;
    s.nFiles = 2;
    s.mstName = "0-run.mst";
    s.mstPhase = 1;
    s.fileListMode = 1;
    s.mstMatrix(mst::fileName, 1) = std::string("A01.csv");
    s.mstMatrix(mst::fileName, 2) = std::string("A02.csv");
    const Value csvFirst = s.setCSVfirstCOL;

    auto& w = open();
    // Setting Text directly moves the first CSV analyte column from 2 to 3; the message names each
    // data file with the layout it is read by and the one typed.
    w.txtCSVfirst.Text = "3";
    w.cmdApply.click();
    EXPECT_TRUE(isOpen());
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string& text = platform.messages[0].text;
    EXPECT_EQ(text.rfind("Nothing is applied: the rows of the open master file 0-run.mst", 0), 0u)
        << text;
    EXPECT_NE(text.find("A02.csv: names on line 4, data from line 5, analytes from column 2, "
                        "time in column 1, not names on line 4, data from line 5, analytes "
                        "from column 3"),
              std::string::npos)
        << text;
    EXPECT_EQ(s.setCSVfirstCOL, csvFirst);

    // The tab-separated layout reads none of its files.
    w.txtCSVfirst.Text = csvFirst.toText();
    // With the CSV column restored, a TAB change passes; the message count stays 1 because the
    // earlier message is not cleared.
    w.txtTXTfirst.Text = "3";
    w.cmdApply.click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(platform.messages.size(), 1u) << platform.lastMessage();
    EXPECT_EQ(s.setTXTfirstCOL.toDouble(), 3);

    // Individual processing (as after a paste on the start window) leaves the master loaded, and
    // its layout kept.
    s.seqMode = false;
    auto& kept = open();
    kept.txtCSVfirst.Text = "3";
    kept.cmdApply.click();
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(s.setCSVfirstCOL, csvFirst);
    kept.cmdCancel.click();

    // Without an open master file (a folder listed for a new one closes it) any layout may change.
    s.mstPhase = 0;
    s.mstName.clear();
    auto& again = open();
    again.txtCSVfirst.Text = "3";
    again.cmdApply.click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(s.setCSVfirstCOL.toDouble(), 3);
}

// A head is saved as it was typed or not at all: a head between quotation marks (typed to match a
// data file that quotes its heads) was once saved as 'Pb206', which named no column at the next
// start. What a default file cannot hold is refused before anything is taken, with the reason and
// the way on; a head with blanks or a label of any Windows Western characters is taken.
TEST_F(ImportWindow, ATextIsSavedAsTypedOrRefusedWithTheReason) {
    struct Case {
        const char* what;
        void (*type)(frm_InputForm&);
        std::string refusal;  // empty: taken
    };
    // Each case types one text; the refusal has to begin with the given text, so the shorter ones
    // check only a prefix.
    const Case cases[] = {
        {"a quoted head", [](frm_InputForm& w) { w.txtIName(6).edit("\"Pb206\""); },
         "The text '\"Pb206\"', the head typed for 206Pb, cannot be stored in a default file as "
         "it stands: a default file holds each text between double quotes, so a text cannot "
         "hold one.\r\rA data file whose heads are written between quotation marks has them as "
         "part of its heads, so that no isotope is recognised in it. Remove the quotation marks "
         "from the data file (a text editor's Replace does it), and type the heads here without "
         "them."},
        {"a quoted further analyte", [](frm_InputForm& w) { w.comboIName(10).Text = "\"Zr90\""; },
         "The text '\"Zr90\"', the head typed in row 2 of the further analytes, cannot be "
         "stored"},
        {"a character beyond the code page",
         [](frm_InputForm& w) { w.txtIText(9).edit("\xCE\xB1"); },
         "The text '\xCE\xB1', the label in row 1 of the further analytes, cannot be stored in a "
         "default file as it stands: a default file holds Windows Western characters only (code "
         "page 1252), not '\xCE\xB1'. Change the text, please."},
        {"a quoted label, which no data file holds",
         [](frm_InputForm& w) { w.txtIText(9).edit("\"Zr\""); },
         "The text '\"Zr\"', the label in row 1 of the further analytes, cannot be stored in a "
         "default file as it stands: a default file holds each text between double quotes, so a "
         "text cannot hold one. Change the text, please."},
        {"blanks and a degree sign", [](frm_InputForm& w) { w.txtIName(1).edit(" U238 \xC2\xB0"); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform.messages.clear();
        platform.saveDialogs.clear();
        // Save checks texts before asking for a path, so a refusal leaves these bytes as they are
        // and opens no save dialog.
        const std::string before = settingsBytes();
        auto& w = open();
        c.type(w);
        platform.saveAnswers = {dir.file("typed.def")};
        w.cmdSave.click();
        if (c.refusal.empty()) {
            EXPECT_FALSE(isOpen()) << platform.lastMessage();
            EXPECT_EQ(s.analyteNameInFile(1), Value(" U238 \xC2\xB0"));
            // What the file holds reads back as typed.
            s.analyteNameInFile(1) = std::string();
            ASSERT_TRUE(files::Load_Defaults(s, platform, dir.file("typed.def"), ""));
            EXPECT_EQ(s.analyteNameInFile(1), Value(" U238 \xC2\xB0"));
            continue;
        }
        EXPECT_TRUE(isOpen());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text.rfind(c.refusal, 0), 0u) << platform.messages[0].text;
        EXPECT_EQ(settingsBytes(), before);  // nothing taken
        EXPECT_TRUE(platform.saveDialogs.empty());
        w.cmdCancel.click();
    }
}

// A number typed is taken as it stands or refused with the reason, nothing taken: a dwell time
// "10,5" was once taken as 10 ms, "abc" and "" as 0, a line "2.7" as 2, and the layouts of the
// user's extensions took "x" as 0 and "-1" as -1. A fraction of a millisecond is a dwell time.
TEST_F(ImportWindow, NumbersTypedAreTakenAsTheyStandOrRefusedWithTheReason) {
    using F = frm_InputForm;
    struct Box {
        forms::TextBox F::*box;  // nullptr: the dwell time box of slot `index`
        int index;
        const char* text;
    };
    // The messages are built from parts, so each case shows the typed text quoted inside them; an
    // empty entry leaves nothing between the quotes.
    const char* dwellOf206 = "The dwell time typed for 206Pb, '";
    const std::string noDwell = "', is not taken: it must be a number of milliseconds, 0 or more";
    const std::string comma =
        "The number typed for the line of analyte names of the "
        "comma-separated files of your own extension, '";
    const std::string tab =
        "The number typed for the time column of the TAB-separated files of "
        "your own extension, '";
    const std::string lineOf = "', is not taken: it must be a whole number of 1 or more.";
    const std::string timeOf =
        "', is not taken: it must be a whole number of 0 or more (0: the files have no time "
        "column).";
    const struct {
        Box c;
        std::string message;
    } cases[] = {
        {{nullptr, 6, "10,5"},
         dwellOf206 + std::string("10,5") + noDwell + ", written with a decimal point (10.5)."},
        {{nullptr, 6, "abc"}, dwellOf206 + std::string("abc") + noDwell + "."},
        {{nullptr, 6, ""}, dwellOf206 + noDwell + "."},
        {{nullptr, 6, "-5"}, dwellOf206 + std::string("-5") + noDwell + "."},
        {{&F::txtCommaIso, 0, "x"}, comma + "x" + lineOf},
        {{&F::txtCommaIso, 0, ""}, comma + lineOf},
        {{&F::txtCommaIso, 0, "-1"}, comma + "-1" + lineOf},
        {{&F::txtCommaIso, 0, "2.7"}, comma + "2.7" + lineOf},
        {{&F::txtTabTime, 0, "-1"}, tab + "-1" + timeOf},
        {{&F::txtCSViso, 0, "2.7"},
         "The number typed for the line of analyte names of the CSV files, '2.7" + lineOf},
    };
    for (const auto& [c, message] : cases) {
        SCOPED_TRACE(c.text);
        platform.messages.clear();
        const std::string before = settingsBytes();
        auto& w = open();
        (c.box ? w.*c.box : w.txtDwe(c.index)).edit(c.text);
        w.cmdApply.click();
        EXPECT_TRUE(isOpen());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, message);
        EXPECT_EQ(platform.messages[0].title, "");
        // A refused number leaves every stored setting as it was.
        EXPECT_EQ(settingsBytes(), before);
        w.cmdCancel.click();
    }

    auto& w = open();
    w.txtDwe(6).edit("10.5");
    w.txtDwe(7).edit("0");
    w.txtCommaIso.edit("3");
    w.txtTabTime.edit("0");
    w.cmdApply.click();
    EXPECT_FALSE(isOpen()) << platform.lastMessage();
    EXPECT_EQ(s.dwellTime(6), Value(0.0105));
    EXPECT_EQ(s.dwellTime(7), Value(0));
    EXPECT_EQ(s.setUseCoIsoLINE, Value(3));
    EXPECT_EQ(s.setUseTaTime, Value(0));
}

// Texts that would read as numbers beyond the range of numbers are texts where a text is typed:
// the default file saved with them, once refused whole when read back, reads them as typed.
TEST_F(ImportWindow, TextsThatLookLikeNumbersBeyondTheRangeAreSavedAndReadAsTexts) {
    auto& w = open();
    // "1e999" and "-1E400" overflow a double if read as numbers; the checks below require them to
    // be saved and read back as the typed texts.
    w.comboIName(9).Text = "1e999";
    w.txtIText(9).edit("-1E400");
    w.txtIName(8).edit("1e999");
    w.txtCommaName.edit("1e999");
    platform.saveAnswers = {dir.file("numbers.def")};
    w.cmdSave.click();
    ASSERT_FALSE(isOpen()) << platform.lastMessage();
    const std::string saved = settingsBytes();

    // A fresh store, so every value checked comes from the saved file.
    Store back;
    ASSERT_TRUE(files::Load_Defaults(back, platform, dir.file("numbers.def"), ""))
        << platform.lastMessage();
    EXPECT_EQ(back.analyteNameInFile(9), Value("1e999"));
    EXPECT_EQ(back.analyteAbbr(9), Value("-1E400"));
    EXPECT_EQ(back.analyteNameInFile(8), Value("1e999"));
    EXPECT_EQ(back.setUseCoName, Value("1e999"));
    // setPrePrompt is taken from s, so the rebuilt bytes can match the saved file only if every
    // other value read back as it was saved.
    back.setPrePrompt = s.setPrePrompt;
    EXPECT_EQ(files::defaultFileBytes(back), saved);
}
