#pragma once

// A sequence of standards and samples opened as a user opens it, with the steps that lead from it
// to the start window and back: the missing-isotope window of a file without 207Pb, a table
// pasted on the start window, "Next Step". Every step is pressed as a user presses it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SequenceFixture.h"
#include "files/DefaultFile.h"
#include "import/frm_Missing_UPb.h"
#include "settings/frm1_Settings.h"
#include "support/UserPress.h"

namespace zelkor::test {

struct MasterGuardsFixture : SequenceFixture, ::testing::Test {
    void SetUp() override {
        loadSettings();
        s.Method = 1;
        s.lastDataDir = dir.path();
    }

    settings::frm1_Settings& start() { return prog.form<settings::frm1_Settings>(); }

    // The sequence's master file with its units, as the file list writes them.
    void writeMaster(const std::vector<std::string>& types) {
        s.nFixCols = 103;
        s.nAnalytes = 7;
        for (int c = 0; c <= mst::recordEnd(s); ++c)
            if (auto unit = mst::columnUnit(s, c)) s.mstUnits(c) = *unit;
        writeSequence(types);
    }

    // "Open a master file" on the start window at first, "Open master file" on the
    // time-selection window once it shows a sequence.
    void openMasterAsUser() {
        fake.openAnswers.push_back(masterPath);
        if (up().Visible() && pressable(up().cmdOpen)) {
            PRESS(up().cmdOpen);
        } else {
            start().Show();
            PRESS(start().cmdOpenMaster);
            up().Move(0, 0, 19200, 12000);
        }
        ASSERT_EQ(s.mstPath, masterPath) << fake.lastMessage();
        ASSERT_TRUE(up().Visible());
    }

    // The row on screen reduced with the usual selection and saved with "Save and open next".
    void saveShownRow() {
        selectAndReduce();
        PRESS(up().cmdTarolEs(1));
    }

    // The row's data file without 207Pb: opening it brings the missing-isotope window.
    void dropLeadOf(int row) { dir.write(fileNameOf(row), withoutAnalyte(rawFile(row), "Pb207")); }

    // "Open next file" up to `row`, whose file lacks 207Pb, and the missing-isotope window's
    // "Calculation is not possible": the start window, the time-selection window still showing
    // the sequence behind it.
    void toStartWindowThroughMissingIsotopes(int row) {
        for (int n = 0; n < 6 && s.curRow != row; ++n) PRESS(up().cmdOpenNext);
        auto* missing = prog.loadedForm<import::frm_Missing_UPb>();
        ASSERT_TRUE(missing && missing->Visible());
        PRESS(missing->cmdSorry);
        ASSERT_TRUE(start().Visible());
    }

    // A table of one analysis pasted on the start window: it goes on as individual processing,
    // and "Next Step" is offered.
    void pasteOnStartWindow() {
        fake.clipboard = clipboardTableOf(rawFile(9));
        fake.messages.clear();
        PRESS(start().cmdPaste1);
        ASSERT_TRUE(fake.messages.empty()) << fake.lastMessage();
        ASSERT_TRUE(s.seqMode.isFalse());
        ASSERT_TRUE(pressable(start().cmdOK1));
        // The master is still the one loaded.
        ASSERT_EQ(s.mstPath, masterPath);
    }

    // "Next Step": the pasted table on the time-selection window.
    void nextStep() {
        PRESS(start().cmdOK1);
        ASSERT_TRUE(up().Visible());
        ASSERT_EQ(s.dataFileName, " pasted from clipboard ");
    }

    // A master of standards whose row 5 lacks 207Pb, its first row saved; "Open next" to row 5,
    // the missing-isotope window, a table pasted on the start window and "Next Step": the table
    // on the time-selection window, the master still loaded behind it.
    void toPastedTableOverMaster() {
        writeMaster({"STD", "", "STD", "", "STD", ""});
        dropLeadOf(5);
        openMasterAsUser();
        saveShownRow();
        toStartWindowThroughMissingIsotopes(5);
        pasteOnStartWindow();
        nextStep();
    }

    // The pasted table, and "Open next -->" back to a row of the master.
    void toMasterRowAfterAPaste() {
        toPastedTableOverMaster();
        PRESS(up().cmdOpenNext);
    }

    // File > "Open a master file" on the time-selection window, a data file chosen that is no
    // master file: refused, the record stays as it was, and the window goes on with its sequence.
    void failedMasterOpening() {
        fake.openAnswers.push_back(dir.file(fileNameOf(2)));
        PRESS(up().mnuFile1(0));
        ASSERT_EQ(s.mstPath, masterPath);
    }

    bool told(const std::string& words) const {
        for (const auto& m : fake.messages)
            if (m.text.find(words) != std::string::npos) return true;
        return false;
    }

    // The master file as it stands, its row `row`'s source read with the first data line `line`
    // (as an earlier version could store, or a hand).
    void rowReadWithDataLine(int row, char line) {
        std::string text = test::fileBytes(masterPath);
        const std::string name = fileNameOf(row);
        const std::size_t at = text.rfind(name);
        ASSERT_NE(at, std::string::npos);
        const std::size_t lineEnd = text.find("\r\n", at);
        std::string source = text.substr(at, lineEnd - at);
        const std::size_t csv = source.find("\tcsv\t");
        ASSERT_NE(csv, std::string::npos) << source;
        // The layout's numbers follow its name: names line, data line, first column, time column.
        const std::size_t data = source.find('\t', csv + 5) + 1;
        ASSERT_EQ(source.substr(data, 2), "3\t") << source;
        source[data] = line;
        text.replace(at, lineEnd - at, source);
        dir.write("seq.mst", text);
    }
};

}  // namespace zelkor::test
