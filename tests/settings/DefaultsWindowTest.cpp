/*
 * Tests of the defaults window, driven through the program's form registry against the settings
 * store `s`. Each test opens the window with `open()`, works its controls, then presses Apply,
 * Cancel or Save As and checks the store, the serialized settings bytes, the standards table or
 * the recorded platform dialogs. Whether Apply was accepted is read from whether the window is
 * still loaded afterwards. A Save As refused by validation is parked in `s.tmpV2` and carried out
 * by the next Apply that passes.
 */
#include <gtest/gtest.h>

#include <string>

#include "forms/Color.h"
#include "settings/SaveRequest.h"
#include "settings/SettingsFixture.h"
#include "settings/frm_Defaults.h"
#include "timeselect/frm2_UP.h"

using zelkor::settings::frm_Defaults;
using zelkor::settings::saveRequestText;

using zelkor::files::Save_Defaults;
using zelkor::files::standardsFileBytes;

using zelkor::timeselect::frm2_UP;

using namespace zelkor;
using platform::Icon;
using test::fileBytes;

namespace {

// `isOpen()` is false once Apply or Cancel has unloaded the window; the tests read an accepted
// Apply from a closed window and a refused one from an open window.
class DefaultsWindow : public test::SettingsFixture {
protected:
    frm_Defaults& open() {
        auto& w = prog.form<frm_Defaults>();
        w.Show();
        return w;
    }
    bool isOpen() const { return prog.loadedForm<frm_Defaults>() != nullptr; }
};

// Settings that differ from the delivered file in every kind of control.
void varySettings(Store& s) {
    s.setFusion = 3;
    s.setOL_method = 0;
    s.setComm_Pb = 3;
    s.setTzero = 2;
    s.setDelay = 4;
    s.setDec(4) = 7;
    s.setUserAver(2) = 3;
    s.setConcordia = 1;
    s.setBzzPlot = 1;
    s.setZizzType = 1;
    s.setBzzMethod = 1;
    s.setMaxiWin = 2;
    s.setPreSelAbs = 0;
    s.setPreSelSec = 0;
    s.col_BL = 255;
    s.setCPS = 1;
    s.set_R6 = 1;
    s.Hg8_4 = 0.1 + 0.2;  // no short text reads back to this number
    s.setComments = "Lab 2, zircon";
    s.ratioName(3) = "Zr91";
    s.setSig1 = "206Pb";
}

}  // namespace

TEST_F(DefaultsWindow, ApplyTakesBackEverySettingUnchanged) {
    // The first round runs on the delivered settings, which must equal the delivered file byte for
    // byte; the second runs on `varySettings`. Both rounds require Apply to leave the settings
    // bytes and the standards table unchanged.
    for (bool varied : {false, true}) {
        if (varied) varySettings(s);
        // Taken after varying, so the comparison is against exactly what the window was opened on.
        const std::string before = settingsBytes();
        const std::string table = standardsFileBytes(s);
        if (!varied) EXPECT_EQ(before, deliveredDefaults);
        open().cmdApply.click();
        EXPECT_FALSE(isOpen());
        EXPECT_TRUE(messagesBesidesRatioWarnings().empty()) << platform.lastMessage();
        EXPECT_EQ(settingsBytes(), before) << (varied ? "varied" : "delivered");
        EXPECT_EQ(standardsFileBytes(s), table);
    }
    // Saved, the file holds the same bytes.
    const std::string path = dir.file("again.def");
    // The saved file must equal `settingsBytes()`, so the in-memory comparisons above also stand
    // for what a saved file holds.
    ASSERT_TRUE(Save_Defaults(s, s, platform, path));
    EXPECT_EQ(fileBytes(dir.file("again.def")), settingsBytes());
}

// A default file may hold values its controls cannot show (more decimals than the list offers, a
// check-box value other than 0 or 1, a signal-start criterion below 1). Apply without a change
// writes each back as it was read, and refuses none of them.
TEST_F(DefaultsWindow, ApplyWithoutAChangeKeepsValuesTheControlsCannotShow) {
    // Mixes text where numbers are expected ("2", "1", "yes") with numbers outside their lists or
    // check-box ranges; `odd` is reapplied before every opening.
    const auto odd = [](Store& s) {
        s.setDec(2) = 12;
        s.setDec(6) = -3;
        s.setLinReg = -1;
        s.setHg_corr = 5;
        s.setXYnorm = "yes";
        s.setZizzType = 4;
        s.setBzzPlot = 9;
        s.setUserAver(3) = "2";
        s.setOL_method = "1";
        s.setSig3 = 0.5;
    };
    // An integer, a fraction and a negative fusion value, each checked in its own round with the
    // same odd values around it.
    for (const Value& fusion : {Value(9), Value(2.5), Value(-1)}) {
        odd(s);
        s.setFusion = fusion;
        const std::string before = settingsBytes();
        open().cmdApply.click();
        EXPECT_FALSE(isOpen()) << platform.lastMessage();
        EXPECT_EQ(settingsBytes(), before) << fusion.toText();
    }
    // What the user does change is taken as ever.
    odd(s);
    auto& w = open();
    w.comboDec(2).select(3);
    w.chk_LinReg.click();
    w.cmdApply.click();
    EXPECT_EQ(s.setDec(2), Value(3));
    EXPECT_EQ(s.setLinReg, Value(1));
    EXPECT_EQ(s.setHg_corr, Value(5));
}

TEST_F(DefaultsWindow, LoadingShowsTheSettings) {
    varySettings(s);
    s.calcU235 = 0;  // the 235U column of the current file was calculated
    auto& w = open();
    EXPECT_EQ(w.Caption(),
              "Defaults for the U/Pb data reduction  ---  Default File: Zelkor-defaults.def");
    EXPECT_EQ(w.comboFusionDef.Text(), "3");
    EXPECT_TRUE(w.optOneStep(0).Value());
    // `setOL_method` 0 selects `optOneStep(0)`, which enables the SD box and disables the Grubbs
    // box.
    EXPECT_TRUE(w.txtOL_SD.Enabled());
    EXPECT_FALSE(w.txtGrubbsProc.Enabled());
    EXPECT_TRUE(w.optPb(3).Value());
    EXPECT_TRUE(w.optTzero(2).Value());
    EXPECT_EQ(w.comboDec(4).ListIndex(), 7);
    EXPECT_TRUE(w.optUser(2)(3).Value());
    EXPECT_EQ(w.chkMaxiW.Value(), 1);
    EXPECT_EQ(w.comboBzzPlot.Text(), "Tera-Wasserburg");
    EXPECT_TRUE(w.txtPre1.Enabled());
    EXPECT_FALSE(w.txtPreD.Enabled());
    EXPECT_EQ(w.lblDim(2).Caption(), "time slice");
    EXPECT_EQ(w.pictBLank.BackColor(), 255);
    EXPECT_EQ(w.chkRatio6.Caption(), "Pb208 / Pb206");
    // The name set by `ratioName(3)` reaches the second ratio caption as its denominator.
    EXPECT_EQ(w.chkRatio7.Caption(), "Pb206 / Zr91");
    EXPECT_EQ(w.comboRatio(0).ListCount(), 9);
    EXPECT_FALSE(w.opt235_38(2).Enabled());
    EXPECT_TRUE(w.opt235_38(1).Enabled());
    EXPECT_EQ(w.txtComments.Text(), "Lab 2, zircon");
    EXPECT_EQ(w.FlexGrid_STD.TextMatrix(1, 1), s.stdName(1));
    EXPECT_EQ(w.FlexGrid_STD.TextMatrix(1, 0), s.stdName(0));
}

TEST_F(DefaultsWindow, ControlsReachTheirSettings) {
    s.setMaxiWin = 1;
    s.setTzero = 7;        // no button stands for it
    s.setUserAver(1) = 5;  // the hidden fifth method
    s.ratioAnalyteIndex(5) = 4;
    auto& w = open();
    EXPECT_EQ(w.chkMaxiW.Value(), 0);
    // `setTzero` 7 has no button, so no option is selected; Apply must then leave it at 7.
    EXPECT_EQ(settings::selectedOption(w.optTzero), -1);
    EXPECT_TRUE(w.optUser(1)(5).Value());
    w.optOneStep(0).click();
    // Entries are read as numbers where possible: "12abc" gives 12, "1,5" gives 1 for
    // `setHgSignalN`, and "n.a." gives 0.
    w.txtOL_SD.edit("12abc");
    w.txtHgLaser.edit("1,5");
    w.txtZizzRange.edit("n.a.");
    // List index 4 stores fusion value 5, one above the index.
    w.comboFusionDef.select(4);
    w.comboRatio(0).Text = "Pb206";
    w.comboRatio(5).Text = "Th999";
    // The common-Pb option sets `setComm_Pb` to 2 and `commPbOn` to 1, and the age is stored as
    // the typed text "1000".
    w.optPb(2).click();
    w.txtPbAge.edit("1000");
    w.chkShowAverages.click();
    w.comboDec(3).select(8);
    w.cmdApply.click();
    EXPECT_EQ(s.setOL_SD, Value(12));
    EXPECT_EQ(s.setOL_method, Value(0));
    EXPECT_EQ(s.setHgSignalN, Value(1));
    EXPECT_EQ(s.setZizzRange, Value(0));
    EXPECT_EQ(s.setFusion, Value(5));
    EXPECT_EQ(s.setMaxiWin, Value(0));
    EXPECT_EQ(s.setTzero, Value(7));
    EXPECT_EQ(s.setUserAver(1), Value(0));
    EXPECT_EQ(s.ratioAnalyteIndex(0), 3);
    EXPECT_EQ(s.ratioAnalyteIndex(5), 4);  // no analyte of that name: the former column stays
    EXPECT_EQ(s.setComm_Pb, Value(2));
    EXPECT_EQ(s.commPbOn, 1);
    EXPECT_EQ(s.commPbAge, Value("1000"));
    EXPECT_EQ(s.showAverages, 1);
    EXPECT_EQ(s.setDec(3), Value(8));
    // Apply clears `reductionDone`, so a later export has to reduce again.
    EXPECT_FALSE(s.reductionDone);
}

TEST_F(DefaultsWindow, SwatchColoursTakeEffectOnlyOnApply) {
    const Value blank = s.col_BL, signal = s.col_YE;
    auto& w = open();
    // The preset recolours only the swatch; Cancel must leave both colour settings as they were.
    w.cmdCol7.click();
    EXPECT_EQ(w.pictBLank.BackColor(), forms::RGB(192, 255, 255));
    w.cmdCancel.click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(s.col_BL, blank);
    EXPECT_EQ(s.col_YE, signal);

    auto& again = open();
    // The first answer cancels the blank picker and the second feeds the signal picker. `cmdCol7`
    // then overwrites both swatches, so Apply stores the preset pair rather than 0x123456.
    platform.colorAnswers = {std::nullopt, 0x123456};
    again.pictBLank.click();  // cancelled: the swatch keeps its colour
    EXPECT_EQ(again.pictBLank.BackColor(), static_cast<long>(blank.toDouble()));
    again.pictSignal.click();
    again.cmdCol7.click();
    again.cmdApply.click();
    EXPECT_EQ(s.col_BL, Value(static_cast<double>(forms::RGB(192, 255, 255))));
    EXPECT_EQ(s.col_YE, Value(static_cast<double>(forms::RGB(255, 255, 225))));
}

TEST_F(DefaultsWindow, WithoutA235UColumnTheConcordiaIsTeraWasserburg) {
    // With no 235U column, the first concordia option is disabled and the plot list has one entry;
    // Apply forces both settings to 1.
    s.idxU235 = 0;
    s.setConcordia = 0;
    s.setBzzPlot = 0;
    auto& w = open();
    EXPECT_FALSE(w.optConcordia(0).Enabled());
    ASSERT_EQ(w.comboBzzPlot.ListCount(), 1);
    EXPECT_EQ(w.comboBzzPlot.ListIndex(), 0);
    w.cmdApply.click();
    EXPECT_EQ(s.setConcordia, Value(1));
    EXPECT_EQ(s.setBzzPlot, Value(1));
}

TEST_F(DefaultsWindow, SignalStartCriteriaBelowOneAreRefused) {
    const std::string before = settingsBytes();
    // Three texts in three boxes make nine rounds. Each round also edits `txtOL_SD`, so the byte
    // check after the loop shows that a refused Apply stores none of the window's values.
    for (const char* text : {"0.5", "none", "0"}) {
        for (int box = 0; box < 3; ++box) {
            auto& w = open();
            forms::TextBox* boxes[] = {&w.txtSig2, &w.txtSig3, &w.txtSig4};
            boxes[box]->edit(text);
            w.txtOL_SD.edit("9");
            w.cmdApply.click();
            EXPECT_TRUE(isOpen());
            ASSERT_FALSE(platform.messages.empty());
            EXPECT_EQ(platform.messages.back().text,
                      "Type positive numbers for the automatic detection of signal start.");
            EXPECT_EQ(platform.messages.back().title, "");
            EXPECT_EQ(platform.messages.back().icon, Icon::Exclamation);
            platform.messages.clear();
            w.cmdCancel.click();
        }
    }
    EXPECT_EQ(settingsBytes(), before);
    // A criterion of 1 is the smallest entry shown to pass.
    auto& w = open();
    w.txtSig3.edit("1");
    w.cmdApply.click();
    EXPECT_FALSE(isOpen());
}

TEST_F(DefaultsWindow, ARefusedSaveIsDoneByTheNextApplyThatPasses) {
    auto& w = open();
    // Save As with an invalid criterion opens no dialog; the request is left in `s.tmpV2` as
    // `saveRequestText`.
    w.txtSig2.edit("0");
    w.cmdSaveAs.click();
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(s.tmpV2, Value(saveRequestText));
    EXPECT_TRUE(platform.saveDialogs.empty());

    w.txtSig2.edit("2000");
    platform.saveAnswers = {dir.file("my.def")};
    // The passing Apply opens the parked save dialog, writes the chosen file and empties `tmpV2`.
    w.cmdApply.click();
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    const auto& dlg = platform.saveDialogs[0];
    EXPECT_EQ(dlg.filter, "Default Files (*.def)|*.def|All Files (*.*)|*.*|");
    EXPECT_EQ(dlg.filterIndex, 1);
    EXPECT_EQ(dlg.initialDir, s.appPath);
    EXPECT_EQ(dlg.fileName, dir.file("Zelkor-defaults.def"));
    EXPECT_EQ(s.tmpV2, Value(""));
    EXPECT_EQ(s.setSig2, Value(2000));
    EXPECT_EQ(fileBytes(dir.file("my.def")), settingsBytes());
    // After the save, `defaultFileName` follows the chosen file, which the caption shows, while
    // `defaultFilePath` keeps the delivered file.
    EXPECT_EQ(s.defaultFileName, "my.def");
    EXPECT_EQ(s.defaultFilePath, dir.file("Zelkor-defaults.def"));
    EXPECT_EQ(open().Caption(), "Defaults for the U/Pb data reduction  ---  Default File: my.def");
}

TEST_F(DefaultsWindow, ACancelledSaveDialogOffersTheCurrentFile) {
    // Answering No to the overwrite question closes the window; no other message appears and the
    // default file keeps its delivered bytes.
    platform.answers = {platform::Answer::No};
    open().cmdSaveAs.click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(messagesBesidesRatioWarnings(), std::vector<std::string>{"Overwrite existing file?"});
    EXPECT_EQ(fileBytes(s.defaultFilePath), deliveredDefaults);
}

TEST_F(DefaultsWindow, ApplyMakesTheTimeSelectionWindowRecompute) {
    auto& up = prog.form<frm2_UP>();
    up.Show();
    // With a reduction marked done behind it, Apply must hand the focus back to the time-selection
    // window.
    s.reductionDone = true;
    auto& w = open();
    EXPECT_EQ(prog.activeForm(), &w);
    w.cmdApply.click();
    EXPECT_EQ(prog.activeForm(), &up);
}
