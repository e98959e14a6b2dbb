/*
 * Checks how the time-selection window's option controls answer user input. Each test builds its
 * own fixture, drives controls of up() through simulated key presses, clicks and mouse events,
 * then inspects the shared settings store s, the fake platform's recorded messages, dialogs and
 * opened documents, and the forms loaded in prog. Reduced prepares an analysis whose reduction has
 * already run, so that a test can tell through reductionDone whether a control started a
 * recomputation.
 */
#include <gtest/gtest.h>

#include <string>

#include "filelist/frm_FileList.h"
#include "settings/frm_DefPref.h"
#include "settings/frm_Defaults.h"
#include "settings/frm_InputForm.h"
#include "support/TempDir.h"
#include "support/TimeSelectionFixture.h"
#include "timeselect/frmHelp1.h"

namespace zelkor::test {

using zelkor::filelist::frm_FileList;

using zelkor::settings::frm_Defaults;
using zelkor::settings::frm_DefPref;
using zelkor::settings::frm_InputForm;

using zelkor::timeselect::frmHelp1;

namespace {

// The user types a text into the box and presses the given key.
void type(forms::TextBox& box, const std::string& text, int key) {
    // Text is set before the key press so that the key handler sees the finished contents.
    box.Text = text;
    box.keyPress(key);
}

// The user clicks a box that the reduction may have disabled for this file: the click toggles the
// box, then its MouseUp runs.
void clickBox(forms::CheckBox& box) {
    box.Enabled = true;
    box.click();
    box.mouseUp(forms::vbLeftButton, 0, 0, 0);
}

// A reduced analysis whose reruns the tests watch through reductionDone.
struct Reduced : TimeSelectionFixture {
    Reduced() {
        // Builds an analysis, selects its intervals and runs A__ACTION_director, so that a
        // reduction exists before any test acts.
        analysis(40, 15, 10);
        select(2, 12, 20, 39);
        up().A__ACTION_director();
        // Cleared so that only reruns caused by the test's own actions set the flag.
        s.reductionDone = false;
    }
    // Reads and resets the flag, so each call reports only the reruns since the previous call; a
    // bare call discards earlier ones.
    bool rerun() {
        const bool done = s.reductionDone;
        s.reductionDone = false;
        return done;
    }
};

}  // namespace

TEST(WindowOptions, YMaximumTakesOnlyAPositiveNumberOnEnter) {
    TimeSelectionFixture f;
    auto& up = f.up();
    // Key 13 is Enter. A refused "0" gives one message with an empty title and the exclamation
    // icon, clears the box and keeps the focus there.
    type(up.txtYMaxInp, "0", 13);
    ASSERT_EQ(f.fake.messages.size(), 1u);
    EXPECT_EQ(f.fake.messages[0].text, "The entered value is not a positive number!");
    EXPECT_EQ(f.fake.messages[0].title, "");
    EXPECT_EQ(f.fake.messages[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(up.txtYMaxInp.Text(), "");
    EXPECT_TRUE(up.txtYMaxInp.hasFocus());

    // "1e999" is too large for a double and is refused like the negative and the non-numeric
    // entry; each refusal adds one message, so 1 + 3 = 4.
    for (const char* refused : {"-5", "abc", "1e999"}) {
        type(up.txtYMaxInp, refused, 13);
        EXPECT_EQ(f.fake.lastMessage(), "The entered value is not a positive number!") << refused;
    }
    EXPECT_EQ(f.fake.messages.size(), 4u);

    type(up.txtYMaxInp, "2.5e6", 'x');  // no Enter: nothing happens
    // Without Enter, yMaxCps keeps its initial 0.
    EXPECT_EQ(f.s.yMaxCps, 0.0);
    EXPECT_TRUE(up.txtYMaxInp.Visible);

    // "2.5e6" is read as 2500000. The entry box and lblXNew hide, lblMaxCps shows the value
    // without exponent or decimals, and the message count stays at 4.
    type(up.txtYMaxInp, "2.5e6", 13);
    EXPECT_EQ(f.s.yMaxCps, 2500000.0);
    EXPECT_FALSE(up.txtYMaxInp.Visible);
    EXPECT_FALSE(up.lblXNew.Visible);
    EXPECT_TRUE(up.lblMaxCps.Visible);
    EXPECT_EQ(up.lblMaxCps.Caption(), "2500000");
    EXPECT_EQ(f.fake.messages.size(), 4u);
}

TEST(WindowOptions, CommonLeadBoxClearedWithoutMercuryCorrectionChangesNothing) {
    Reduced f;
    auto& up = f.up();
    // Common lead on, mercury correction off, box checked; the rerun() call discards any flag left
    // from this setup.
    f.s.commPbOn = 1;
    up.chkHgCorr.Value = 0;
    up.chkCommLead.Value = 1;
    f.rerun();

    // With the correction off, clearing the box leaves commPbOn at 1 and starts no rerun. Checking
    // it again also keeps commPbOn at 1, but recomputes.
    clickBox(up.chkCommLead);
    EXPECT_EQ(up.chkCommLead.Value, 0);
    EXPECT_EQ(f.s.commPbOn, 1);
    EXPECT_FALSE(f.rerun());

    clickBox(up.chkCommLead);
    EXPECT_EQ(f.s.commPbOn, 1);
    EXPECT_TRUE(f.rerun());

    // With the mercury correction on, clearing the box switches the correction off.
    up.chkHgCorr.Value = 1;
    up.chkCommLead.Value = 1;
    clickBox(up.chkCommLead);
    EXPECT_EQ(f.s.commPbOn, 0);
    EXPECT_TRUE(f.rerun());
}

TEST(WindowOptions, MercuryBoxStoresItsSettingAndRecomputes) {
    Reduced f;
    auto& up = f.up();
    up.chkHgCorr.Value = 0;
    // From an unchecked box the first click stores 1 and the second 0; each click recomputes.
    for (int expected : {1, 0}) {
        clickBox(up.chkHgCorr);
        EXPECT_TRUE(f.s.setHg_corr.equals(expected));
        EXPECT_TRUE(f.rerun()) << expected;
    }
}

TEST(WindowOptions, DisplayTogglesFlipTheirSettingAndCaption) {
    TimeSelectionFixture f;
    auto& up = f.up();
    // The caption offers the next action: with the lines on, it reads OFF.
    up.cmdHorizLines.click();
    EXPECT_EQ(up.cmdHorizLines.Caption(), "Horiz. lines OFF");
    EXPECT_EQ(f.s.horizLinesOn, 1);
    up.cmdHorizLines.click();
    EXPECT_EQ(up.cmdHorizLines.Caption(), "Horiz. lines ON");
    EXPECT_EQ(f.s.horizLinesOn, 0);

    // cmdIsochron swaps setXYnorm between 1 and 0, and lblMidAge is shown only at 0.
    f.s.setXYnorm = 1;
    up.cmdIsochron.click();
    EXPECT_TRUE(f.s.setXYnorm.equals(0));
    EXPECT_TRUE(up.lblMidAge.Visible);
    up.cmdIsochron.click();
    EXPECT_TRUE(f.s.setXYnorm.equals(1));
    EXPECT_FALSE(up.lblMidAge.Visible);
    f.s.setXYnorm = 7;  // a value no press knows: nothing changes
    up.cmdIsochron.click();
    EXPECT_TRUE(f.s.setXYnorm.equals(7));

    f.s.setXYcorr = 0;
    // The caption names the state just set, not the next action.
    up.lblXYcorr.click();
    EXPECT_TRUE(f.s.setXYcorr.equals(1));
    EXPECT_EQ(up.lblXYcorr.Caption(), "Corrected fractionation");
    up.lblXYcorr.click();
    EXPECT_EQ(up.lblXYcorr.Caption(), "Uncorrected fractionation");

    up.optConcord(1).click();
    EXPECT_TRUE(f.s.setConcordia.equals(1));

    // The scale options: before any drawing the linear choice only changes the setting.
    f.s.Method = 1;
    f.s.yMaxPlot = 0;
    f.s.reductionDone = false;
    up.optLi.mouseUp(1, 0, 0, 0);
    EXPECT_TRUE(f.s.linScale);
    EXPECT_FALSE(f.s.reductionDone);
    // The label is made visible so that the test can see the logarithmic choice hide it; unlike
    // the linear choice, that choice also starts a rerun.
    up.lblMaxCps2.Visible = true;
    up.optLo.mouseUp(1, 0, 0, 0);
    EXPECT_FALSE(f.s.linScale);
    EXPECT_FALSE(up.lblMaxCps2.Visible);
    EXPECT_TRUE(f.s.reductionDone);
}

TEST(WindowOptions, ListsStoreTheChosenEntry) {
    TimeSelectionFixture f;
    auto& up = f.up();
    // A list that offers Tera-Wasserburg alone still stores its code, not its place.
    up.Combo7.Clear();
    up.Combo7.AddItem("Tera-Wasserburg");
    f.s.setBzzPlot = 0;
    up.Combo7.select(0);
    EXPECT_TRUE(f.s.setBzzPlot.equals(1));
    // Wetherill is inserted at position 0, so index 0 now stores 0. The stored code follows the
    // entry's text, not its index.
    up.Combo7.AddItem("Wetherill", 0);
    up.Combo7.select(0);
    EXPECT_TRUE(f.s.setBzzPlot.equals(0));

    up.Combo8.Clear();
    up.Combo8.AddItem("RMS");
    up.Combo8.AddItem("Skewness");
    up.Combo8.select(1);
    EXPECT_TRUE(f.s.setBzzMethod.equals(1));

    up.comboFusion.Clear();
    for (const char* n : {"1", "2", "3", "4", "5"}) up.comboFusion.AddItem(n);
    // Index 2 holds "3", and the value 3 is stored.
    up.comboFusion.select(2);
    EXPECT_TRUE(f.s.setFusion.equals(3));
}

TEST(WindowOptions, AnalyteNameChoosesItsColourOrOpensTheImportSettings) {
    Reduced f;
    auto& up = f.up();
    // Queues the answer of the fake colour dialog. A left click on analyte 3 gives the colour to
    // both its name and its average label, and recomputes.
    f.fake.colorAnswers.push_back(forms::RGB(10, 20, 30));
    up.lblQUOXiso(3).mouseDown(forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(up.lblQUOXiso(3).ForeColor, forms::RGB(10, 20, 30));
    EXPECT_EQ(up.lblAver(3).ForeColor, forms::RGB(10, 20, 30));
    EXPECT_TRUE(f.rerun());

    // Cancelled: the preset colour stays.
    up.lblQUOXiso(3).mouseDown(forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(up.lblQUOXiso(3).ForeColor, forms::RGB(10, 20, 30));

    // The right button opens frm_InputForm instead of the colour dialog.
    up.lblQUOXiso(3).mouseDown(forms::vbRightButton, 0, 0, 0);
    ASSERT_NE(f.prog.loadedForm<frm_InputForm>(), nullptr);
    EXPECT_TRUE(f.prog.loadedForm<frm_InputForm>()->Visible);
}

TEST(WindowOptions, MenusAndButtonsOpenTheirWindowsAndDocuments) {
    TimeSelectionFixture f;
    auto& up = f.up();
    // Documents are opened as appPath, a slash and the file name, in click order. hlp2(6) opens
    // nothing and shows no message.
    f.s.appPath = "/opt/zelkor";
    up.hlp2(1).click();
    up.hlp2(2).click();
    up.hlp2(6).click();  // nothing
    EXPECT_EQ(f.fake.shellOpened,
              (std::vector<std::string>{"/opt/zelkor/Zelkor-equations.pdf",
                                        "/opt/zelkor/Zelkor-introduction.pdf"}));
    EXPECT_TRUE(f.fake.messages.empty());
    up.hlp2(5).click();
    const auto* help = f.prog.loadedForm<frmHelp1>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->Visible);
    EXPECT_EQ(help->Label3.Caption(), frmHelp1::abbreviationText());
    // The close button must lie fully inside the help window.
    EXPECT_LE(help->cmdClose.Left + help->cmdClose.Width, help->Width);

    up.mnuExport2(2).click();
    EXPECT_TRUE(f.prog.loadedForm<frm_DefPref>()->Visible);
    up.mnuDefault(1).click();
    EXPECT_TRUE(f.prog.loadedForm<frm_Defaults>()->Visible);
    f.s.fileListMode = 0;
    // The button switches fileListMode from 0 to 2 and loads the file list.
    up.cmdShowTab.click();
    EXPECT_EQ(f.s.fileListMode, 2);
    EXPECT_NE(f.prog.loadedForm<frm_FileList>(), nullptr);
}

TEST(WindowOptions, LoadDefaultsMenuReadsTheChosenFile) {
    TimeSelectionFixture f;
    auto& up = f.up();
    // Reads real files from the source tree, located through the build's ZELKOR_SOURCE_DIR
    // definition.
    f.s.defaultsDir = std::string(ZELKOR_SOURCE_DIR) + "/data/defaults";
    f.s.defaultFileName = "before.def";
    up.mnuDefault(0).click();  // cancelled: nothing changes
    ASSERT_EQ(f.fake.openDialogs.size(), 1u);
    // The open dialog uses filter index 2 and starts in defaultsDir.
    EXPECT_EQ(f.fake.openDialogs[0].filterIndex, 2);
    EXPECT_EQ(f.fake.openDialogs[0].initialDir, f.s.defaultsDir);
    EXPECT_EQ(f.s.defaultFileName, "before.def");

    // The queued answer makes the dialog return this path. The name and the full path are stored
    // apart, and tmpV11 keeps the previous name.
    f.fake.openAnswers.push_back(f.s.defaultsDir + "/Zelkor-defaults.def");
    up.mnuDefault(0).click();
    EXPECT_TRUE(f.fake.messages.empty()) << f.fake.lastMessage();
    EXPECT_EQ(f.s.defaultFileName, "Zelkor-defaults.def");
    EXPECT_EQ(f.s.defaultFilePath, f.s.defaultsDir + "/Zelkor-defaults.def");
    EXPECT_EQ(up.lblDefa.Caption(), "Zelkor-defaults.def");
    EXPECT_TRUE(f.s.tmpV11.equals(std::string("before.def")));
}

TEST(WindowOptions, HelpNotesShowTheirFixedTexts) {
    TimeSelectionFixture f;
    auto& up = f.up();
    // The zero-data warning quotes this ratio, followed by " .".
    f.s.UU8_5 = 137.818;
    struct Case {
        forms::Control* control;
        bool dbl;
        const char* title;
        const char* contains;
    };
    const Case cases[] = {
        {&up.cmdWasXY, false, "What is on the X-Y plot?", "are are calculated as:\r206/238"},
        {&up.cmdWaszSzinek, false, "Color coding of the Status Indicator",
         "Black bar: actual file\r\r\rClick on STATUS INDICATOR opens a file."},
        {&up.cmdWaszZero, false, "Warning about the presence of zero data",
         "other isotope using 137.818 .\r\r"},
        {&up.lblCoP7, true, "What do the percentages indicate?", "\r\rn. c. = not calculated\r"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // dbl selects a double click, which only lblCoP7 needs. Every case must add a message with
        // its title, the exclamation icon and the expected fragment.
        c.dbl ? c.control->dblClick() : c.control->click();
        ASSERT_FALSE(f.fake.messages.empty());
        EXPECT_EQ(f.fake.messages.back().title, c.title);
        EXPECT_EQ(f.fake.messages.back().icon, platform::Icon::Exclamation);
        EXPECT_NE(f.fake.messages.back().text.find(c.contains), std::string::npos);
    }
    // Given no earlier messages, index 2 is the third case, the zero-data warning; its text holds
    // a line of 42 dashes between blank lines.
    EXPECT_NE(f.fake.messages[2].text.find("\r\r" + std::string(42, '-') + "\r\r"),
              std::string::npos);
}

}  // namespace zelkor::test
