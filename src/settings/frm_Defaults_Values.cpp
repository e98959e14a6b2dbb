// The defaults window's loading from the settings, its Apply, and the handlers of its pages.

#include <string>
#include <utility>

#include "core/Numerics.h"
#include "forms/Color.h"
#include "runtime/VbText.h"
#include "settings/ColumnSettingsGuard.h"
#include "settings/SaveRequest.h"
#include "settings/frm_Defaults.h"

namespace zelkor::settings {

namespace {

// Builds the decimal text of each integer from `from` to `to`, both included; (1, 5) gives "1" to
// "5", and `from` greater than `to` gives an empty list.
std::vector<std::string> numberEntries(int from, int to) {
    std::vector<std::string> entries;
    for (int i = from; i <= to; ++i) entries.push_back(std::to_string(i));
    return entries;
}

// A swatch shows a colour setting; a swatch the user did not change leaves the setting as it was.
void loadColor(forms::PictureBox& swatch, const Value& setting) {
    // The stored number is cast straight to a colour, so the swatch shows exactly the stored
    // value.
    swatch.BackColor = static_cast<forms::Color>(settingNumber(setting));
}

// Writes back only when the shown colour differs from the stored one, so an untouched swatch
// leaves the setting's Value object as it was, not a copy of it turned into a double.
void takeColor(Value& setting, const forms::PictureBox& swatch) {
    const auto shown = static_cast<forms::Color>(swatch.BackColor);
    if (shown != static_cast<forms::Color>(settingNumber(setting)))
        setting = static_cast<double>(shown);
}

// The text and the setting of each number box of the window, page by page.
struct NumberBinding {
    // Member pointers let Form_Load and Take_New_Values walk one table with a single loop each, so
    // a row added to a table is both loaded and applied, and a box left out of every table is
    // neither.
    forms::TextBox frm_Defaults::*box;
    Value Store::*setting;
};

// Each row pairs a text box with the Store setting it shows; the loops load and take the rows in
// this order.
const NumberBinding numberBoxes[] = {
    {&frm_Defaults::txtSig2, &Store::setSig2},
    {&frm_Defaults::txtSig3, &Store::setSig3},
    {&frm_Defaults::txtSig4, &Store::setSig4},
    {&frm_Defaults::txtPreB1, &Store::setPreSelB1},
    {&frm_Defaults::txtPreB2, &Store::setPreSelB2},
    {&frm_Defaults::txtPre1, &Store::setPreSel1},
    {&frm_Defaults::txtPre2, &Store::setPreSel2},
    {&frm_Defaults::txtPreD, &Store::setPreSelD},
    {&frm_Defaults::txtPreL, &Store::setPreSelL},
    {&frm_Defaults::txtZizzRange, &Store::setZizzRange},
    {&frm_Defaults::txtOL_SD, &Store::setOL_SD},
    {&frm_Defaults::txtGrubbsProc, &Store::setGrubbsIter},
    {&frm_Defaults::txtDelay, &Store::setDelay},
    {&frm_Defaults::txtU8_5, &Store::UU8_5},
    {&frm_Defaults::txtErrProc, &Store::setFixEr},
    {&frm_Defaults::txtHg8_4, &Store::Hg8_4},
    {&frm_Defaults::txtHg9_4, &Store::Hg9_4},
    {&frm_Defaults::txtHg0_4, &Store::Hg0_4},
    {&frm_Defaults::txtHg1_4, &Store::Hg1_4},
    {&frm_Defaults::txtHg2_4, &Store::Hg2_4},
    {&frm_Defaults::txtHg8_4er, &Store::Hg8_4er},
    {&frm_Defaults::txtHg9_4er, &Store::Hg9_4er},
    {&frm_Defaults::txtHg0_4er, &Store::Hg0_4er},
    {&frm_Defaults::txtHg1_4er, &Store::Hg1_4er},
    {&frm_Defaults::txtHg2_4er, &Store::Hg2_4er},
    {&frm_Defaults::txtHgLaser, &Store::setHgSignalN},
    {&frm_Defaults::txtPb6_4, &Store::Pb6_4},
    {&frm_Defaults::txtPb7_4, &Store::Pb7_4},
    {&frm_Defaults::txtPb8_4, &Store::Pb8_4},
    {&frm_Defaults::txtPb6_4er, &Store::Pb6_4er},
    {&frm_Defaults::txtPb7_4er, &Store::Pb7_4er},
    {&frm_Defaults::txtPb8_4er, &Store::Pb8_4er},
};

// Same pattern as NumberBinding, for check boxes.
struct CheckBinding {
    forms::CheckBox frm_Defaults::*box;
    Value Store::*setting;
};

const CheckBinding checkBoxes[] = {
    {&frm_Defaults::chk_LinReg, &Store::setLinReg},
    {&frm_Defaults::chk68, &Store::set_68},
    {&frm_Defaults::chk75, &Store::set_75},
    {&frm_Defaults::chk82, &Store::set_082},
    {&frm_Defaults::chkUTh, &Store::set_382},
    {&frm_Defaults::chkPbPb, &Store::set_76},
    {&frm_Defaults::chkRatio6, &Store::set_R6},
    {&frm_Defaults::chkRatio7, &Store::set_R7},
    {&frm_Defaults::chkConc, &Store::setConc},
    {&frm_Defaults::chkAge, &Store::setAge},
    {&frm_Defaults::chkXYnorm, &Store::setXYnorm},
    {&frm_Defaults::chkFormer, &Store::setFormer},
    {&frm_Defaults::chkM_Tz, &Store::setShowM_Tz},
    {&frm_Defaults::chkSkew, &Store::setShowSkew},
    {&frm_Defaults::chkEPE, &Store::setShowEPE},
    {&frm_Defaults::chkSelRefine, &Store::setRefine},
    {&frm_Defaults::chkBzzPrompt_UP, &Store::setBzz_Prompt},
    {&frm_Defaults::chkMinMaxBL, &Store::setMinMaxBL},
    {&frm_Defaults::chkMinMax, &Store::setMinMax},
    {&frm_Defaults::chkOL68, &Store::setOL_68},
    {&frm_Defaults::chkOL75, &Store::setOL_75},
    {&frm_Defaults::chkOL82, &Store::setOL_082},
    {&frm_Defaults::chkOLUTh, &Store::setOL_382},
    {&frm_Defaults::chkOLPbPb, &Store::setOL_76},
    {&frm_Defaults::chkRejectPrompt, &Store::rejup},
    {&frm_Defaults::chkHgCorr1, &Store::setHg_corr},
    {&frm_Defaults::chkHgSignalIncr, &Store::setHgSignalI},
};

// Same pattern, for option-button groups; the setting holds which button of the group is chosen.
struct OptionBinding {
    settings::OptionGroup frm_Defaults::*group;
    Value Store::*setting;
};

const OptionBinding optionGroups[] = {
    {&frm_Defaults::optCPS, &Store::setCPS},
    {&frm_Defaults::optLin, &Store::setLinear},
    {&frm_Defaults::optDim, &Store::setPreSelSec},
    {&frm_Defaults::optAbs, &Store::setPreSelAbs},
    {&frm_Defaults::optOneStep, &Store::setOL_method},
    {&frm_Defaults::optGrubbs, &Store::setGrubbsProb},
    {&frm_Defaults::optTzero, &Store::setTzero},
    {&frm_Defaults::optTzErr, &Store::setTzerEr},
    {&frm_Defaults::optLoD, &Store::setLoD},
    {&frm_Defaults::opt75R, &Store::set75_Ratio},
    {&frm_Defaults::optErrPoly, &Store::setDriftEr},
    {&frm_Defaults::optPb, &Store::setComm_Pb},
};

// The averaging method Apply takes from a ratio row: the hidden fifth method of row 1 is never
// stored; a method no button stands for stays, and so does one the user left as loaded.
Value methodTaken(OptionGroup& row, const Value& setting) {
    // Traced: loaded 2, user picks 3, gives 3; user leaves 2 gives the setting unchanged; picking
    // the fifth gives 0; a result of 0 or 6 from selectedOption keeps the setting.
    const int method = selectedOption(row);
    if (method == 5) return 0;
    if (method >= 1 && method <= 4 && method != loadedOption(row, setting)) return method;
    return setting;
}

// The values comboBzzPlot stands for: Wetherill 0 and Tera-Wasserburg 1, or Tera-Wasserburg
// alone when the data have no 235U.
int bzzPlotValue(const forms::ComboBox& list) {
    // No selection gives -1, which takeSelectionPage treats as "no change" through its plot >= 0
    // test.
    if (list.ListIndex < 0) return -1;
    // With a single entry the list holds only Tera-Wasserburg, so index 0 maps to 1; with two
    // entries the index is the value itself.
    return list.ListCount() == 1 ? 1 : list.ListIndex;
}

}  // namespace

// The three binding tables are loaded before the page loaders, and that order is needed:
// loadSelectionPage reads the buttons of optDim, optAbs and optOneStep, which the optionGroups
// loop has just set from the settings.
void frm_Defaults::Form_Load() {
    // The caption carries the default file's name, so the user sees which file the values come
    // from.
    Caption = "Defaults for the U/Pb data reduction  ---  Default File: " + s.defaultFileName;
    for (const auto& b : numberBoxes) loadText(this->*b.box, s.*b.setting);
    for (const auto& b : checkBoxes) loadCheck(this->*b.box, s.*b.setting);
    for (const auto& g : optionGroups) loadOption(this->*g.group, s.*g.setting);
    loadDisplayPage();
    loadSelectionPage();
    loadRatiosPage();
    loadCorrectionsPage();
    fillStandardsGrid(false);
    loadText(txtComments, s.setComments);
}

void frm_Defaults::loadDisplayPage() {
    // The captions pair ratio names 0 with 1 and 2 with 3, the same names loadRatiosPage puts in
    // comboRatio(0) to (3).
    chkRatio6.Caption = s.ratioName(0).toText() + " / " + s.ratioName(1).toText();
    chkRatio7.Caption = s.ratioName(2).toText() + " / " + s.ratioName(3).toText();
    // Any stored value other than 1 shows unchecked; takeDisplayPage writes back only 1 or 0.
    chkShowAverages.Value = s.showAverages == 1 ? 1 : 0;
    chkMaxiW.Value = 0;
    // A stored 2 means "maximized"; any other value unchecks, and takeDisplayPage writes 2 or 0
    // back.
    if (s.setMaxiWin.equals(2)) chkMaxiW.Value = 1;
    fillList(comboFusionDef, numberEntries(1, 5));
    // The same offset 1 is passed to takeChangedListIndex in takeDisplayPage and
    // columnSettingsKept, so loading and taking agree on the mapping.
    loadListIndex(comboFusionDef, s.setFusion, 1);
    loadColor(pictBLank, s.col_BL);
    loadColor(pictSignal, s.col_YE);
    loadOption(optConcordia, s.setConcordia);
    // Without 235U only the Tera-Wasserburg button (index 1) can hold, so it is forced on and
    // Wetherill (index 0) disabled whatever was stored.
    if (s.idxU235 == 0) {
        optConcordia(1).Value = true;
        optConcordia(0).Enabled = false;
    }
    fillList(comboMineral, {"zircon", "monacite", "sphene", "rutil", "xenotime", "allanite",
                            "perovskite", "other"});
    // The mineral list always opens at its first entry; no setting is read for it here.
    comboMineral.ListIndex = 0;
}

void frm_Defaults::loadSelectionPage() {
    // Cleared first, so a second load does not append the analytes again.
    comboAnalytes.Clear();
    // Only the slots 1 to 15 whose dispIso value is positive are offered.
    for (int j = 1; j <= 15; ++j)
        if (s.dispIso(j) > 0) comboAnalytes.AddItem(s.dispIsoName(j));
    comboAnalytes.Text = s.setSig1.toText();
    fillList(comboBzz, {"%", "data"});
    loadListIndex(comboBzz, s.setZizzType);
    fillList(comboBzzMethod, {"RMS", "Skewness"});
    loadListIndex(comboBzzMethod, s.setBzzMethod);
    // The stored plot is preselected, so that an Apply keeps it unless the user picks another.
    if (s.idxU235 != 0) {
        fillList(comboBzzPlot, {"Wetherill", "Tera-Wasserburg"});
        loadListIndex(comboBzzPlot, s.setBzzPlot);
    } else {
        fillList(comboBzzPlot, {"Tera-Wasserburg"});
        comboBzzPlot.ListIndex = 0;
    }
    // The fields follow the loaded buttons as their clicks set them.
    optDim_Click(selectedOption(optDim) == 1 ? 1 : 0);
    optAbs_Click(selectedOption(optAbs) == 1 ? 1 : 0);
    optOneStep_Click(selectedOption(optOneStep) == 1 ? 1 : 0);
}

void frm_Defaults::loadRatiosPage() {
    // The analyte names are built once and shared by all ten ratio lists.
    const auto names = analyteNames(s);
    for (int i = 0; i <= 9; ++i) {
        fillList(comboRatio(i), names);
        comboRatio(i).Text = s.ratioName(i).toText();
    }
    for (int k = 1; k <= 10; ++k) {
        loadOption(optUser(k), s.setUserAver(k));
        // Each of the ten rows offers 0 to 8 decimals.
        fillList(comboDec(k), numberEntries(0, 8));
        loadListIndex(comboDec(k), s.setDec(k));
    }
}

void frm_Defaults::loadCorrectionsPage() {
    loadOption(opt235_38, s.set235_Calc);
    // Both alternatives are enabled first, so a disable left over from an earlier state does not
    // survive the reload.
    opt235_38(1).Enabled = true;
    opt235_38(2).Enabled = true;
    // Only a stored numeric zero counts; a non-number value never disables a button.
    auto calculated = [](const Value& v) { return v.isNumber() && v.number() == 0; };
    if (calculated(s.calcU235)) opt235_38(2).Enabled = false;
    if (calculated(s.calcU238)) opt235_38(1).Enabled = false;
    txtPbAge.Text = s.commPbAge.toText();
}

bool frm_Defaults::Take_New_Values(const forms::CommandButton& pressed) {
    // Every check runs before anything is written to s, so each early false return leaves the
    // settings unchanged.
    if (!standardsAccepted(pressed)) return false;
    // Only a typed criterion is checked: one the default file brought, and the user left, stays as
    // it was read, as every untouched value does.
    const std::pair<forms::TextBox*, const Value*> criteria[] = {
        {&txtSig2, &s.setSig2}, {&txtSig3, &s.setSig3}, {&txtSig4, &s.setSig4}};
    for (const auto& [box, setting] : criteria) {
        // Traced: stored "3", shown "3", skips the check; typed "0.5" or "-2" gives a value below
        // 1, so the message is shown and nothing is applied.
        if (box->Text() != setting->toText() && vb::Val(box->Text) < 1) {
            prog.platform.msgBox(
                "Type positive numbers for the automatic detection of signal "
                "start.",
                "", platform::Icon::Exclamation);
            return false;
        }
    }
    // The column preview runs before takeRatiosPage, whose writes go straight into s, so a refusal
    // here also leaves s untouched.
    if (!columnSettingsKept()) return false;
    takeRatiosPage();
    for (const auto& b : numberBoxes) takeNumber(s.*b.setting, this->*b.box);
    for (const auto& b : checkBoxes) takeCheck(s.*b.setting, this->*b.box);
    for (const auto& g : optionGroups) takeOption(s.*g.setting, this->*g.group);
    takeDisplayPage();
    takeSelectionPage();
    takeCorrectionsPage();
    takeStandardsGrid();
    // The comment text is taken after every other value, just before any save.
    takeText(s.setComments, txtComments.Text);

    saveDefaultsWhenRequested(prog);
    // The time-selection window recomputes its analysis with the new settings when it comes
    // back to the front, which the unloading of this window brings about.
    s.reductionDone = false;
    // Unload comes after reductionDone is cleared, so the window that returns to the front finds
    // the flag already reset.
    Unload();
    return true;
}

void frm_Defaults::takeRatiosPage() {
    for (int i = 0; i <= 9; ++i) {
        // The typed name is stored first and then read back, so the lookup below matches the
        // stored form of the name.
        takeText(s.ratioName(i), comboRatio(i).Text);
        const std::string name = s.ratioName(i).toText();
        // The loop does not break, so with duplicate names the last matching analyte wins; with no
        // match, ratioAnalyteIndex keeps its old value.
        for (int j = 1; j <= s.nAnalytes; ++j)
            if (s.analyteName(j) == name) s.ratioAnalyteIndex(i) = j;
    }
    for (int k = 1; k <= 10; ++k) {
        s.setUserAver(k) = methodTaken(optUser(k), s.setUserAver(k));
        takeChangedListIndex(s.setDec(k), comboDec(k));
    }
}

// Builds a copy of the settings in force with the proposed column values, without touching s;
// acceptColumnSettings decides on that copy whether Apply may go on.
bool frm_Defaults::columnSettingsKept() {
    mst::ColumnSettings taken = mst::settingsInForce(s);
    for (int k = 1; k <= 10; ++k)
        taken.userAver[static_cast<std::size_t>(k)] = methodTaken(optUser(k), s.setUserAver(k));
    for (int i = 0; i <= 9; ++i)
        takeText(taken.ratioName[static_cast<std::size_t>(i)], comboRatio(i).Text);
    takeOption(taken.tzerEr, optTzErr);
    takeOption(taken.lod, optLoD);
    takeChangedListIndex(taken.fusion, comboFusionDef, 1);
    return acceptColumnSettings(prog, taken);
}

void frm_Defaults::takeDisplayPage() {
    s.showAverages = chkShowAverages.Value == 1 ? 1 : 0;
    s.setMaxiWin = chkMaxiW.Value == 1 ? 2 : 0;
    takeChangedListIndex(s.setFusion, comboFusionDef, 1);
    takeColor(s.col_BL, pictBLank);
    takeColor(s.col_YE, pictSignal);
    takeOption(s.setConcordia, optConcordia);
}

void frm_Defaults::takeSelectionPage() {
    takeText(s.setSig1, comboAnalytes.Text);
    takeChangedListIndex(s.setZizzType, comboBzz);
    takeChangedListIndex(s.setBzzMethod, comboBzzMethod);
    // With one entry (no 235U) asLoaded is false, so a stored 0 becomes 1; with two entries,
    // leaving the loaded index writes nothing, even when the stored value differs from the one
    // that index maps to.
    const int plot = bzzPlotValue(comboBzzPlot);
    const bool asLoaded = comboBzzPlot.ListCount() > 1 &&
                          comboBzzPlot.ListIndex == loadedListIndex(comboBzzPlot, s.setBzzPlot);
    if (plot >= 0 && !asLoaded && !s.setBzzPlot.equals(plot)) s.setBzzPlot = plot;
}

void frm_Defaults::takeCorrectionsPage() {
    takeOption(s.set235_Calc, opt235_38);
    // Derived from setComm_Pb, which the optionGroups loop has already taken; takeCorrectionsPage
    // therefore has to run after that loop.
    s.commPbOn = settingNumber(s.setComm_Pb) > 0 ? 1 : 0;
    // The age is stored as typed text, with no check of its value.
    s.commPbAge = std::string(txtPbAge.Text);
}

void frm_Defaults::cmdApply_Click() {
    Take_New_Values(cmdApply);
}

void frm_Defaults::cmdSaveAs_Click() {
    // The save request comes before Take_New_Values, whose saveDefaultsWhenRequested runs near its
    // end.
    requestSave(s);
    Take_New_Values(cmdSaveAs);
}

void frm_Defaults::cmdCancel_Click() {
    // Nothing is written to s; only Apply and Save As take values.
    Unload();
}

// ---- handlers of the pages -----------------------------------------------------------------

void frm_Defaults::cmdCol7_Click() {
    // Only the swatches change; the colours reach the settings on Apply, through takeColor,
    // because they differ from the stored ones.
    pictBLank.BackColor = forms::RGB(192, 255, 255);
    pictSignal.BackColor = forms::RGB(255, 255, 225);
}

void frm_Defaults::chooseSwatchColor(forms::PictureBox& swatch) {
    // A cancelled chooser leaves the swatch as it was.
    if (auto chosen = prog.platform.chooseColor(swatch.BackColor)) swatch.BackColor = *chosen;
}

void frm_Defaults::pictBLank_Click() {
    chooseSwatchColor(pictBLank);
}

void frm_Defaults::pictSignal_Click() {
    chooseSwatchColor(pictSignal);
}

void frm_Defaults::optDim_Click(int index) {
    // Index 0 gives time slices, any other index seconds; all four unit labels change together.
    const char* unit = index == 0 ? "time slice" : "second";
    for (int i = 0; i <= 3; ++i) lblDim(i).Caption = unit;
}

void frm_Defaults::optAbs_Click(int index) {
    // Index 0 enables the absolute from/until fields and disables the relative after/start/length
    // ones, any other index the reverse; lblDim(0) is in neither list and stays as it is.
    const bool absolute = index == 0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lblFrom, &lblUntil, &lblDim(1),
                                                                    &txtPre1, &txtPre2})
        c->Enabled = absolute;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &lblAfter, &lblStart, &lblLength, &lblDim(2), &lblDim(3), &txtPreD, &txtPreL})
        c->Enabled = !absolute;
}

void frm_Defaults::optOneStep_Click(int index) {
    // Index 1 (Grubbs) enables the probability buttons and the iteration box and disables the SD
    // box; any other index does the reverse.
    const bool grubbs = index == 1;
    txtOL_SD.Enabled = !grubbs;
    optGrubbs(0).Enabled = grubbs;
    optGrubbs(1).Enabled = grubbs;
    txtGrubbsProc.Enabled = grubbs;
}

void frm_Defaults::cmdSelectionGuide_Click() {
    // The guide opens at a fixed corner; a click on it hides it again.
    pictSelectionGuide.Move(120, 120);
    pictSelectionGuide.Visible = true;
}

void frm_Defaults::pictSelectionGuide_Click() {
    pictSelectionGuide.Visible = false;
}

void frm_Defaults::pictTz_Click() {
    // The small and the big pictures swap on each click, so exactly one of them is visible.
    pictTz.Visible = false;
    pictTzBig.Visible = true;
}

void frm_Defaults::pictTzBig_Click() {
    pictTzBig.Visible = false;
    pictTz.Visible = true;
}

void frm_Defaults::help(const std::string& title, const std::string& text) {
    // The text comes first and the title second, the reverse of help's own parameters.
    prog.platform.msgBox(text, title, platform::Icon::Exclamation);
}

void frm_Defaults::cmdWaszAverage_Click() {
    help("Selection of the averaging method",
         "Note that the four methods yield different results. Choose the averaging method "
         "according to the selected analytes and the analytical technique.\r\r"
         "At the calculation of 'mean of ratios' the average will not include the rejected time "
         "slices.\r\r"
         "Typically the median is the less sensitive to the outliers, but consider, that in case "
         "of many zero values (close to the detection limit) the median results in a systematic "
         "positive bias.\r\r"
         "Study the 'Selection guide' for more details.\r\r");
}

void frm_Defaults::cmdWaszIterative_Click() {
    help("Iterative outlier test",
         "The iterative outlier tests checks the probability of the most extreme data.\r\r"
         "If it fails the Grubbs test (by the given probablity level) then it is rejected and the "
         "mean, st.dev., slope and intercept values are re-calculated, and the most extreme value "
         "is tested again.\r\r"
         "User can set a limit for the number of iterative cycles by giving a maximum percent of "
         "the total data.\r\r");
}

void frm_Defaults::cmdWaszUran_recalc_Click() {
    help("Not measured U signal",
         "By loading a data file that does not contain one of the U signals the missing U "
         "isotope will be automatically calculated.\r\r"
         "These options can not be saved into the Default file.\r\r");
}

void frm_Defaults::cmdWaszUserSelected_Click() {
    help("Warning about the necessity of opening a proper data file",
         "\rThe time-resolved isotope ratio plot shows the first two user selected analyte "
         "ratios (coloured ones).\r\r" +
             std::string(100, '-') +
             "\r\rThe roll-down combo lists of analyte names are correct only if a proper data "
             "file is already loaded.\r\r"
             "Thus before customizing the analyte ratios you should open an arbitrary data file, "
             "which represents the structure of the files that will be processed in the future.");
}

void frm_Defaults::Command1_Click() {
    // Val reads the number at the start of the text; the label then shows the three model ratios
    // from s, right after Stacey_Kramers and without waiting for Apply.
    const Value age = vb::Val(txtPbAge.Text);
    Stacey_Kramers(s, age);
    Label17.Caption = vb::generalNumber(s.modelPb64) + "   " + vb::generalNumber(s.modelPb74) +
                      "   " + vb::generalNumber(s.modelPb84);
}

}  // namespace zelkor::settings
