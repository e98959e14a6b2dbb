/*
 * Drives the export-preferences form through the fixture's program and fake platform. It checks
 * that the form's controls write their settings only on Apply or OK, and that Cancel or the close
 * box leave settingsBytes() as it was. Answers to message boxes and save dialogs are queued in
 * platform.answers and platform.saveAnswers before the click that asks for them. The
 * selected-export designer tests first call masterLoaded(), then startDesign(), and compare whole
 * Expo lists before and after. A last test drives the drag-and-drop bench form on its own store,
 * platform and program.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MasterColumns.h"
#include "settings/SettingsFixture.h"
#include "settings/frm_DefPref.h"
#include "settings/frm_fregoli.h"

using zelkor::settings::frm_DefPref;
using zelkor::settings::frm_fregoli;

using namespace zelkor;
using platform::Answer;
using test::fileBytes;

namespace {

// open() shows the form and returns it; isOpen() tells whether the program still holds the form
// loaded, which is how the tests see that Apply, OK, Cancel or the close box unloaded it.
class ExportPreferences : public test::SettingsFixture {
protected:
    frm_DefPref& open() {
        auto& w = prog.form<frm_DefPref>();
        w.Show();
        return w;
    }
    bool isOpen() const { return prog.loadedForm<frm_DefPref>() != nullptr; }

    // A master record of 20 analytes whose column c is titled "title c".
    void masterLoaded() {
        // Sequential mode with analytes is what enables the designer; titles for columns 0 to 400
        // give every listed column a known caption, e.g. column 7 reads "title 7".
        s.seqMode = true;
        s.nAnalytes = 20;
        for (int c = 0; c <= 400; ++c) s.mstMatrix(c, 0) = "title " + std::to_string(c);
    }
    // Opens tab 2 and confirms the Yes/No question cmdSelEx asks before it clears the former
    // selection; the Yes must be queued before the click, or the question finds no answer.
    frm_DefPref& startDesign() {
        auto& w = open();
        w.SSTab1.selectTab(2);
        platform.answers = {Answer::Yes};
        w.cmdSelEx.click();
        return w;
    }
    // Drags List1's selected title (all columns) onto List2 (the selected export); a negative
    // index selects nothing, so the tests can drop with no selection.
    static void dropTitle(frm_DefPref& w, int listIndex) {
        if (listIndex >= 0) w.List1.select(listIndex);
        w.List1.mouseDown(forms::vbLeftButton, 0, 100, 400);
        w.List2.dropHere(100, 100);
    }
    // Inclusive range, so expo(0, 400) returns 401 values and whole designs can be compared at
    // once.
    std::vector<Value> expo(int from, int to) const {
        std::vector<Value> v;
        for (int k = from; k <= to; ++k) v.push_back(s.Expo(k));
        return v;
    }
};

}  // namespace

TEST_F(ExportPreferences, ApplyTakesBackEverySettingUnchanged) {
    // 0.1 + 0.2 is not exactly 0.3 in binary, so a round trip through a text box that reformatted
    // the number would change the stored bytes.
    s.setCritThres(3) = 0.1 + 0.2;
    s.expLud = 1;
    const std::string before = settingsBytes();
    open().cmdApply.click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(settingsBytes(), before);
    // Apply must not mark a reduction as done.
    EXPECT_FALSE(s.reductionDone);
}

TEST_F(ExportPreferences, ControlsReachTheirSettings) {
    auto& w = open();
    EXPECT_EQ(w.comboErr.Text(), "2x");
    EXPECT_EQ(w.ComboCrit(6).Text(), "Th232");
    EXPECT_EQ(w.ComboCrit(6).ListCount(), 9);
    // Numeric boxes take their leading number: "1.5e3" is 1500, "none" is 0 and "12abc" is 12, as
    // the checks below show.
    w.txtCritThres(0).edit("1.5e3");
    w.txtCritThres(1).edit("none");
    w.txtCritThres(2).edit("12abc");
    w.txtCritText(7).edit("odd");
    w.ComboCrit(11).edit("Lu175");
    w.optOUT(3).click();
    // Combo index 0 is stored as setErr_times 1, and option 0 as setAgeErr 0.
    w.comboErr.select(0);
    w.optErrAs(0).click();
    w.comboDecOut.select(4);
    // The click toggles the box from its loaded state, which leaves expRho at 0 here.
    w.chkRHO.click();
    w.optPasteSave(0).click();
    w.txtEXTEN1.edit(".sel");
    w.cmdApply.click();
    EXPECT_EQ(s.setCritThres(0), Value(1500));
    EXPECT_EQ(s.setCritThres(1), Value(0));
    EXPECT_EQ(s.setCritThres(2), Value(12));
    EXPECT_EQ(s.setCritText(7), Value("odd"));
    EXPECT_EQ(s.setCritName(11), Value("Lu175"));
    EXPECT_EQ(s.expWhat, Value(3));
    EXPECT_EQ(s.setErr_times, Value(1));
    EXPECT_EQ(s.setAgeErr, Value(0));
    EXPECT_EQ(s.setDecOut, Value(4));
    EXPECT_EQ(s.expRho, Value(0));
    EXPECT_EQ(s.expSave, Value(0));
    EXPECT_EQ(s.expEXT1, Value(".sel"));
    // On reopening, expWhat is read back into the option buttons, so option 3 is the one set.
    EXPECT_TRUE(open().optOUT(3).Value());
}

// Any extension is taken, the one an older default file holds ("txt") included: the export's
// save refuses the paths it must not replace, whatever extension proposed them.
TEST_F(ExportPreferences, AnyExtensionIsTaken) {
    struct Case {
        const char* typed;
        bool second;  // typed into the Isoplot box
    };
    // The empty text is one of the cases: it is stored as empty, and no message is shown.
    const Case cases[] = {{"txt", false},    {"MST", true},         {".csv", false},
                          {"iso.txt", true}, {"export.txt", false}, {"", false}};
    for (const Case& c : cases) {
        platform.messages.clear();
        auto& w = open();
        (c.second ? w.txtEXTEN2 : w.txtEXTEN1).edit(c.typed);
        w.optOUT(2).click();
        w.cmdApply.click();
        ASSERT_FALSE(isOpen()) << c.typed;
        EXPECT_EQ(c.second ? s.expEXT2 : s.expEXT1, Value(c.typed)) << c.typed;
        EXPECT_EQ(s.expWhat, Value(2)) << c.typed;
        EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage();
        // Resetting expWhat lets the next case show that its own Apply stored 2 again.
        s.expWhat = 0;
    }

    // The designer's OK takes the extension with the design.
    masterLoaded();
    auto& w = open();
    w.txtEXTEN1.edit("txt");
    w.SSTab1.selectTab(2);
    platform.answers = {Answer::Yes};
    w.cmdSelEx.click();
    // List1 starts at column 1, so index 3 is column 4 and Expo(1) becomes 4; OK saves the default
    // file, so a path is queued first.
    dropTitle(w, 3);
    platform.saveAnswers = {dir.file("design.def")};
    w.cmdOKSel.click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(s.expEXT1, Value("txt"));
    EXPECT_EQ(s.Expo(1), Value(4));
}

TEST_F(ExportPreferences, StoredValuesWithoutAControlKeepOrComeInRange) {
    // expWhat 7 matches no option button (selectedOption gives -1) and Apply keeps it.
    // setErr_times 0 and setDecOut 12 are shown as "1x" and "8", and Apply stores those shown
    // values.
    s.expWhat = 7;
    s.expLud = 2;
    s.setErr_times = 0;
    s.setDecOut = 12;
    auto& w = open();
    EXPECT_EQ(settings::selectedOption(w.optOUT), -1);
    EXPECT_EQ(w.comboErr.Text(), "1x");
    EXPECT_EQ(w.comboDecOut.Text(), "8");
    w.cmdApply.click();
    EXPECT_EQ(s.expWhat, Value(7));
    EXPECT_EQ(s.expLud, Value(2));
    EXPECT_EQ(s.setErr_times, Value(1));
    EXPECT_EQ(s.setDecOut, Value(8));
}

TEST_F(ExportPreferences, CancelLeavesEverySetting) {
    const std::string before = settingsBytes();
    auto& w = open();
    w.optOUT(2).click();
    w.txtCritThres(4).edit("9");
    w.txtEXTEN2.edit("x");
    w.comboErr.select(2);
    // Edits on several tabs are all dropped by Cancel.
    w.cmdCancel.click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(settingsBytes(), before);
}

TEST_F(ExportPreferences, SaveDefaultsWritesTheChosenFile) {
    // The save dialog is cancelled (nullopt), and the form then asks once whether to overwrite the
    // existing file; No leaves that file with its delivered bytes, while expWhat 1 is still taken.
    platform.saveAnswers = {std::nullopt};
    platform.answers = {Answer::No};
    auto& w = open();
    w.optOUT(1).click();
    w.cmdSaveAs.click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(s.expWhat, Value(1));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Overwrite existing file?");
    EXPECT_EQ(fileBytes(s.defaultFilePath), deliveredDefaults);

    // Saving under another name writes all settings there and records that name, while
    // defaultFilePath and the name the dialog proposes stay the defaults file.
    platform.saveAnswers = {dir.file("other.def")};
    open().cmdSaveAs.click();
    EXPECT_EQ(fileBytes(dir.file("other.def")), settingsBytes());
    EXPECT_EQ(s.defaultFileName, "other.def");
    EXPECT_EQ(s.defaultFilePath, dir.file("Zelkor-defaults.def"));
    EXPECT_EQ(platform.saveDialogs.back().fileName, dir.file("Zelkor-defaults.def"));
}

TEST_F(ExportPreferences, TheAdviceMessage) {
    // The expected text holds its "\r" line breaks exactly as shown.
    open().cmsWaszTipp.click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].title, "A practical advice");
    EXPECT_EQ(platform.messages[0].text,
              "\rIf you are in a developing, experimental phase, when the list of analytes are "
              "frequently changed it is practical to export the results by the 'Full export' "
              "option.\r\r");
}

// ---- the selected-export designer ---------------------------------------------------------

TEST_F(ExportPreferences, TheDesignerWorksOnlyInSequentialProcessing) {
    // Outside sequential mode the designer button and List3 are disabled and List3 is empty.
    auto& w = open();
    EXPECT_FALSE(w.cmdSelEx.Enabled());
    EXPECT_FALSE(w.List3.Enabled());
    EXPECT_EQ(w.List3.ListCount(), 0);
    w.cmdCancel.click();

    masterLoaded();
    auto& seq = open();
    EXPECT_TRUE(seq.cmdSelEx.Enabled());
    // The delivered list: columns 2 to 8, 11 to 14, 46 to 49, 52 to 54, 71 to 73.
    ASSERT_EQ(seq.List3.ListCount(), 21);
    // 7 + 4 + 4 + 3 + 3 = 21 entries, the first being column 2 and the last column 73.
    EXPECT_EQ(seq.List3.List(0), "title 2");
    EXPECT_EQ(seq.List3.List(20), "title 73");
}

TEST_F(ExportPreferences, ADesignStartsOnlyAfterYes) {
    masterLoaded();
    // The snapshot lets the test show that answering No changes no position.
    const auto former = expo(0, 400);
    auto& w = open();
    platform.answers = {Answer::No};
    w.cmdSelEx.click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(platform.messages[0].text,
              "In this case you will delete the former selection.\r\rAre you sure?\r\r(If you "
              "want to use the former selection, do not save the new one, jusr re-load the "
              "default file.)\r\r");
    EXPECT_FALSE(w.pictSel.Visible());
    EXPECT_TRUE(w.cmdApply.Enabled());
    EXPECT_EQ(expo(0, 400), former);

    platform.answers = {Answer::Yes};
    w.cmdSelEx.click();
    EXPECT_TRUE(w.pictSel.Visible());
    EXPECT_FALSE(w.cmdApply.Enabled());
    EXPECT_FALSE(w.cmdSaveAs.Enabled());
    EXPECT_FALSE(w.cmdCancel.Enabled());
    // With 20 analytes List1 holds columns 1 to 187, index i showing column i + 1 (index 6 is
    // "title 7").
    ASSERT_EQ(w.lastColumn(), 187);
    EXPECT_EQ(w.List1.ListCount(), 187);
    EXPECT_EQ(w.List1.List(6), "title 7");
    // Yes empties positions 1 to 187, while ExpoBackup keeps the former list (position 1 held
    // column 2) for Cancel.
    EXPECT_EQ(expo(1, 187), std::vector<Value>(187));
    EXPECT_EQ(s.ExpoBackup(1), Value(2));
}

TEST_F(ExportPreferences, DropsRemovalsAddAllAndClear) {
    masterLoaded();
    auto& w = startDesign();
    // Index 6 is column 7; dropping it three times fills positions 1 to 3 with duplicates and
    // leaves position 4 empty.
    for (int i = 0; i < 3; ++i) dropTitle(w, 6);
    EXPECT_EQ(expo(1, 4), (std::vector<Value>{7, 7, 7, Value()}));
    EXPECT_EQ(w.lblAllSel.Caption(), "3");
    EXPECT_EQ(w.List2.List(2), "title 7");

    w.List2.mouseDown(forms::vbRightButton, 0, 10, 10);  // nothing selected: nothing removed
    EXPECT_EQ(w.List2.ListCount(), 3);

    // Add all puts columns 1 to 187 in order, so position 187 holds 187.
    w.cmdAddAll.click();
    EXPECT_EQ(w.lblAllSel.Caption(), "187");
    EXPECT_EQ(s.Expo(187), Value(187));
    w.List2.select(0);
    w.List2.mouseDown(forms::vbLeftButton, 0, 10, 10);  // other buttons only select
    EXPECT_EQ(w.List2.ListCount(), 187);
    // The right button removes the selected row 0, and later positions shift up: position 1
    // becomes 2, position 186 becomes 187 and position 187 becomes empty.
    w.List2.mouseDown(forms::vbRightButton, 0, 10, 10);
    EXPECT_EQ(w.List2.ListCount(), 186);
    EXPECT_EQ(s.Expo(1), Value(2));
    EXPECT_EQ(s.Expo(186), Value(187));
    EXPECT_EQ(s.Expo(187), Value());
    EXPECT_EQ(w.lblAllSel.Caption(), "186");

    // Clear empties List2 and positions 1 to 187, and blanks the count label.
    w.cmdClear.click();
    EXPECT_EQ(w.List2.ListCount(), 0);
    EXPECT_EQ(expo(1, 187), std::vector<Value>(187));
    EXPECT_EQ(w.lblAllSel.Caption(), "");
}

TEST_F(ExportPreferences, EmptyDropsAndDropsBeyondTheLastPositionAreRefused) {
    masterLoaded();
    auto& w = startDesign();
    dropTitle(w, -1);  // nothing selected in the list of all columns
    EXPECT_EQ(w.List2.ListCount(), 0);
    EXPECT_EQ(s.Expo(1), Value());
    const std::size_t before = platform.messages.size();
    // 400 drops of index 2 (column 3) fill every position with no message; the 401st is refused
    // with one message that names 400 as the limit.
    for (int i = 0; i < 400; ++i) dropTitle(w, 2);
    EXPECT_EQ(w.List2.ListCount(), 400);
    EXPECT_EQ(s.Expo(400), Value(3));
    EXPECT_EQ(platform.messages.size(), before);
    dropTitle(w, 2);
    EXPECT_EQ(w.List2.ListCount(), 400);
    ASSERT_EQ(platform.messages.size(), before + 1);
    EXPECT_EQ(platform.messages.back().text,
              "The selected export holds 400 columns, the most it can hold.");
}

TEST_F(ExportPreferences, CancelAndTheCloseBoxRestoreTheFormerList) {
    masterLoaded();
    // A gap at 23 before the filled 25 means the comparison below holds only if the restore puts
    // back empty positions where they were.
    s.Expo(25) = 90;  // an empty position among filled ones
    s.Expo(23) = Value();
    const auto former = expo(0, 400);
    // Both the designer's Cancel and the close box restore the list and unload the form;
    // ExpoBackup(2) is empty afterwards.
    for (bool closeBox : {false, true}) {
        auto& w = startDesign();
        w.cmdAddAll.click();
        if (closeBox)
            w.close();
        else
            w.cmdCancel2.click();
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(expo(0, 400), former);
        EXPECT_EQ(s.ExpoBackup(2), Value());
    }
}

TEST_F(ExportPreferences, OkKeepsTheDesignAndSavesTheDefaultFile) {
    masterLoaded();
    // Position 0 is emptied to show that OK stores 0 there.
    s.Expo(0) = Value();
    auto& w = startDesign();
    // Indexes 0, 4 and 2 are columns 1, 5 and 3, stored at positions 1 to 3 in drop order.
    for (int index : {0, 4, 2}) dropTitle(w, index);
    platform.saveAnswers = {dir.file("design.def")};
    w.cmdOKSel.click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(expo(0, 4), (std::vector<Value>{0, 1, 5, 3, Value()}));
    EXPECT_EQ(fileBytes(dir.file("design.def")), settingsBytes());
    // The reopened form lists the saved design in List3 by title, so row 1 is "title 5".
    auto& again = open();
    ASSERT_EQ(again.List3.ListCount(), 3);
    EXPECT_EQ(again.List3.List(1), "title 5");
}

// The designer lists the open record's columns, not those of the file read last; an OK whose unit
// change the open master refuses takes nothing, and Cancel gives the former list back.
TEST_F(ExportPreferences, TheDesignFollowsTheOpenRecordAndARefusedOkTakesNothing) {
    const char* const names[] = {"U238", "U235", "Th232", "Pb208", "Pb207", "Pb206", "Pb204"};
    s.seqMode = true;
    s.nFixCols = 103;
    s.nAnalytes = 7;
    for (int k = 1; k <= 7; ++k) s.analyteName(k) = names[k - 1];
    s.setErr_times = 2;
    s.setAgeErr = 0;
    // Titles and units are built for a record of 7 analytes, up to mst::recordEnd.
    for (int c = 0; c <= mst::recordEnd(s); ++c) {
        s.mstMatrix(c, 0) = mst::columnTitle(s, c);
        s.mstUnits(c) = mst::columnUnit(s, c).value_or("");
    }
    s.nFiles = 3;
    s.mstName = "seq.mst";
    s.fileListMode = 1;
    s.nAnalytes = 4;  // a file with fewer analytes was read last
    s.Expo(1) = 5;
    s.Expo(2) = 6;
    const auto former = expo(0, 400);

    auto& w = startDesign();
    // 135 columns follow from the 7-analyte record, not from the 4 analytes of the file read last;
    // the last one is "sdBLK Pb204".
    ASSERT_EQ(w.List1.ListCount(), 135);
    EXPECT_EQ(w.List1.List(134), "sdBLK Pb204");
    dropTitle(w, 134);
    // Changing the error multiplier while this master is open makes OK refuse with one "Nothing is
    // applied" message; the designer stays shown and setErr_times keeps 2.
    w.comboErr.ListIndex = 0;
    platform.messages.clear();
    w.cmdOKSel.click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.lastMessage().find("Nothing is applied"), std::string::npos);
    EXPECT_TRUE(w.pictSel.Visible());
    EXPECT_TRUE(s.setErr_times.equals(2));
    w.cmdCancel2.click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(expo(0, 400), former);
}

// ---- the drag-and-drop bench --------------------------------------------------------------

TEST(DragDropBench, DroppedTitlesAndTheirPositions) {
    // The bench runs on its own store, fake platform and program, outside the settings fixture.
    Store s;
    test::FakePlatform platform;
    Program prog{s, platform};
    auto& w = prog.form<frm_fregoli>();
    w.Show();
    EXPECT_EQ(w.List1.List(2), "harmadik");
    EXPECT_EQ(w.MSHFlexGrid1.TextMatrix(1, 1), "kukac");
    // With nothing dropped, OK shows "0" in Label4 and Label5 and leaves Label3 empty; after two
    // drops Label4 reads "2".
    w.cmdOK.click();
    EXPECT_EQ(w.Label4.Caption(), "0");
    EXPECT_EQ(w.Label5.Caption(), "0");
    EXPECT_EQ(w.Label3.Caption(), "");
    for (int index : {2, 0}) {
        w.List1.select(index);
        w.List1.mouseDown(forms::vbLeftButton, 0, 100, 300);
        w.List2.dropHere(50, 50);
    }
    EXPECT_EQ(w.Label1.Caption(), "0");
    // Command1 fills the slots from 6 on with the dropped items' list index plus one, in drop
    // order: index 2 gives "3" and index 0 gives "1", and slot 8 stays empty.
    w.Command1.click();
    EXPECT_EQ(w.lblSlot(6).Caption(), "3");
    EXPECT_EQ(w.lblSlot(7).Caption(), "1");
    EXPECT_EQ(w.lblSlot(8).Caption(), "");
    w.cmdOK.click();
    EXPECT_EQ(w.Label3.Caption(), "elso");
    EXPECT_EQ(w.Label4.Caption(), "2");

    // Dropping cell (1, 1) on the grid adds a third row whose column 0 holds that cell's text.
    w.MSHFlexGrid1.clickCell(1, 1);
    w.MSHFlexGrid1.dropHere(10, 10);
    EXPECT_EQ(w.MSHFlexGrid1.Rows(), 3);
    EXPECT_EQ(w.MSHFlexGrid1.TextMatrix(2, 0), "kukac");

    // After Clear, Command1 leaves slot 6 empty.
    w.cmdClear.click();
    EXPECT_EQ(w.List2.ListCount(), 0);
    w.Command1.click();
    EXPECT_EQ(w.lblSlot(6).Caption(), "");
}
