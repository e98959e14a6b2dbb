// The import customization window's loading, its Apply, the example file and its raw text.

#include <cmath>
#include <string>
#include <vector>

#include "files/DefaultFile.h"
#include "files/ExportFile.h"
#include "files/TextFile.h"
#include "import/DataFileChoice.h"
#include "runtime/VbText.h"
#include "settings/ColumnSettingsGuard.h"
#include "settings/SaveRequest.h"
#include "settings/frm_InputForm.h"

namespace zelkor::settings {

using files::fileExists;
using files::joinPath;
using import::chooseDataFile;

namespace {

// One layout box: its setting and what the checks of Apply ask of it.
struct LayoutBox {
    forms::TextBox frm_InputForm::*box;
    Value SettingsArea::*setting;
    enum Role { Extension, NameLine, DataLine, FirstColumn, TimeColumn } role;
    bool registered;  // CSV, TXT or XL: the checks of Apply cover only these
};

using F = frm_InputForm;
const LayoutBox layoutBoxes[] = {
    {&F::txtCSViso, &Store::setCSVisoLINE, LayoutBox::NameLine, true},
    {&F::txtCSVdat, &Store::setCSVdatLINE, LayoutBox::DataLine, true},
    {&F::txtCSVfirst, &Store::setCSVfirstCOL, LayoutBox::FirstColumn, true},
    {&F::txtCSVtime, &Store::setCSVtime, LayoutBox::TimeColumn, true},
    {&F::txtTXTiso, &Store::setTXTisoLINE, LayoutBox::NameLine, true},
    {&F::txtTXTdat, &Store::setTXTdatLINE, LayoutBox::DataLine, true},
    {&F::txtTXTfirst, &Store::setTXTfirstCOL, LayoutBox::FirstColumn, true},
    {&F::txtTXTtime, &Store::setTXTtime, LayoutBox::TimeColumn, true},
    {&F::txtXLiso, &Store::setXLisoLINE, LayoutBox::NameLine, true},
    {&F::txtXLdat, &Store::setXLdatLINE, LayoutBox::DataLine, true},
    {&F::txtXLfirst, &Store::setXLfirstCOL, LayoutBox::FirstColumn, true},
    {&F::txtXLtime, &Store::setXLtime, LayoutBox::TimeColumn, true},
    {&F::txtCommaName, &Store::setUseCoName, LayoutBox::Extension, false},
    {&F::txtCommaIso, &Store::setUseCoIsoLINE, LayoutBox::NameLine, false},
    {&F::txtCommaDat, &Store::setUseCoDatLINE, LayoutBox::DataLine, false},
    {&F::txtCommaFirst, &Store::setUseCoFirstCOL, LayoutBox::FirstColumn, false},
    {&F::txtCommaTime, &Store::setUseCoTime, LayoutBox::TimeColumn, false},
    {&F::txtTabName, &Store::setUseTaName, LayoutBox::Extension, false},
    {&F::txtTabIso, &Store::setUseTaIsoLINE, LayoutBox::NameLine, false},
    {&F::txtTabDat, &Store::setUseTaDatLINE, LayoutBox::DataLine, false},
    {&F::txtTabFirst, &Store::setUseTaFirstCOL, LayoutBox::FirstColumn, false},
    {&F::txtTabTime, &Store::setUseTaTime, LayoutBox::TimeColumn, false},
};

constexpr int fixedSlots[] = {1, 2, 3, 4, 5, 6, 7, 8, 16, 17, 18, 19};

// What a text box of the window holds, for a message: "the head typed for 206Pb".
std::string slotWords(int k) {
    if (const char* isotope = files::slotIsotope(k))
        return std::string("the head typed for ") + isotope;
    return "the head typed in row " + std::to_string(k - 8) + " of the further analytes";
}

// Why a text typed in the window would be saved as another than typed, in words for the user; empty
// when the default file holds it as it stands. A head between quotation marks is typed to match a
// data file that quotes its heads: the way on is the data file without them.
std::string typedTextRefusal(const std::string& what, const std::string& text, bool head) {
    const std::string why = files::defaultFileTextMisfit(text);
    if (why.empty()) return "";
    std::string message = "The text '" + text + "', " + what +
                          ", cannot be stored in a default file as it stands: " + why + ".";
    if (head && text.find('"') != std::string::npos)
        message +=
            "\r\rA data file whose heads are written between quotation marks has them as part of "
            "its heads, so that no isotope is recognised in it. Remove the quotation marks from "
            "the data file (a text editor's Replace does it), and type the heads here without "
            "them.";
    else
        message += " Change the text, please.";
    return message;
}

// A line or column number: the number typed, which the checks of Apply made a whole one; an
// untouched box leaves the setting as it was.
void takeWholeNumber(Value& setting, const forms::TextBox& box) {
    const std::string text = box.Text;
    if (text == setting.toText()) return;
    setting = std::trunc(vb::Val(text));
}

// What a layout box stands for, for a message: "the first data line of the CSV files".
std::string layoutWords(const LayoutBox& b, std::size_t index) {
    static const char* const roles[] = {"", "the line of analyte names", "the first data line",
                                        "the column of the first analyte", "the time column"};
    static const char* const formats[] = {"the CSV files", "the TXT files", "the XL files",
                                          "the comma-separated files of your own extension",
                                          "the TAB-separated files of your own extension"};
    // Four boxes for each registered format, then five (the extension first) for each other.
    const std::size_t format = index < 12 ? index / 4 : 3 + (index - 12) / 5;
    return std::string(roles[b.role]) + " of " + formats[format];
}

// Why a line or column number typed in a layout box cannot be taken, in words for the user; empty
// when it can. Lines and columns are counted from 1, a time column of 0 says there is none.
std::string layoutNumberRefusal(const std::string& what, const std::string& text, bool time) {
    double v = 0;
    const char* expected = time ? "a whole number of 0 or more (0: the files have no time column)"
                                : "a whole number of 1 or more";
    if (vb::parseNumber(text, v) && v == std::trunc(v) && v >= (time ? 0 : 1)) return "";
    return "The number typed for " + what + ", '" + text + "', is not taken: it must be " +
           expected + ".";
}

// Why a dwell time typed in milliseconds cannot be taken; empty when it can.
std::string dwellRefusal(int k, const std::string& text) {
    double ms = 0;
    const bool number = vb::parseNumber(text, ms);
    if (number && ms >= 0) return "";
    std::string message = "The dwell time typed for " + std::string(files::slotIsotope(k)) + ", '" +
                          text +
                          "', is not taken: it must be a number of milliseconds, 0 "
                          "or more";
    std::string pointed = text;
    for (char& c : pointed)
        if (c == ',') c = '.';
    double unused = 0;
    if (!number && pointed != text && vb::parseNumber(pointed, unused))
        message += ", written with a decimal point (" + pointed + ")";
    return message + ".";
}

std::string dwellText(const Value& seconds) {
    return vb::generalNumber(settingNumber(seconds) * 1000);
}

}  // namespace

void frm_InputForm::Form_Load() {
    Caption = "Customize Import  ---  Default File: " + s.defaultFileName;
    // A missing icon file leaves the window's icon as it is; loading goes on.
    if (s.Method.equals(1)) {
        const std::string icon = joinPath(s.appPath, "Z-11.evi");
        if (fileExists(icon)) Icon = icon;
    }
    for (const auto& b : layoutBoxes) loadText(this->*b.box, s.*b.setting);
    loadOption(optBrowse, s.setBrowse);
    fillUserAnalyteLists();
    for (int k : fixedSlots) {
        loadText(txtIName(k), s.analyteNameInFile(k));
        txtDwe(k).Text = dwellText(s.dwellTime(k));
    }
    for (int k = userSlotFirst; k <= userSlotLast; ++k) {
        comboIName(k).Text = s.analyteNameInFile(k).toText();
        loadText(txtIText(k), s.analyteAbbr(k));
    }
    for (int k = 1; k <= 7; ++k) loadCheck(chkVolt(k), s.voltFlag(k));
    loadText(txtVoltFactor, s.setVoltFactor);
    optVolt(1).Value = true;
    if (s.setMilliV.equals(1000)) optVolt(0).Value = true;
    // The user rows take the colours in which the time-selection window shows those analytes.
    for (int k = userSlotFirst; k <= userSlotLast; ++k) {
        const forms::Color colour = prog.analyteColour(k);
        lblStatus(k).ForeColor = colour;
        comboIName(k).ForeColor = colour;
        txtIText(k).ForeColor = colour;
    }
    SSTab1.Tab = 1;
}

void frm_InputForm::fillUserAnalyteLists() {
    const auto names = analyteNames(s);
    for (int k = userSlotFirst; k <= userSlotLast; ++k) {
        // Refilling a list keeps the name typed or chosen in it.
        const std::string text = comboIName(k).Text;
        fillList(comboIName(k), names);
        comboIName(k).Text = text;
    }
}

void frm_InputForm::cmdOpen_Click() {
    s.fileStructureText = 1;
    pictShowStruct.Visible = false;
    platform::FileDialog dlg;
    if (!chooseDataFile(prog, dlg)) return;
    prog.openDataFile();
    Show();
    fillUserAnalyteLists();
}

void frm_InputForm::cmdShowStruct_Click() {
    pictShowStruct.Move(120, 360, 13095, 7455);
    pictShowStruct.Visible = true;
    // Until a read has captured a file's text the view stays empty. Tabs show as black squares.
    std::string text = s.fileStructureText.isText() ? s.fileStructureText.text() : "";
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        if (c == '\t')
            shown += "\xE2\x96\xA0";
        else if (c == '\r')
            shown += '\n';
        else
            shown += c;
    }
    Label65.Caption = shown;
}

void frm_InputForm::pictShowStruct_Click() {
    pictShowStruct.Visible = false;
}

void frm_InputForm::comboIName_Click(int Index) {
    txtIText(Index).Text = comboIName(Index).Text();
}

void frm_InputForm::cmdApply_Click() {
    Take_New_Values();
}

void frm_InputForm::cmdSave_Click() {
    requestSave(s);
    Take_New_Values();
}

void frm_InputForm::cmdCancel_Click() {
    s.fileStructureText = std::string();
    Unload();
}

bool frm_InputForm::Take_New_Values() {
    auto refuse = [this](const std::string& text) {
        prog.platform.msgBox(text, "", platform::Icon::Exclamation);
        return false;
    };
    s.fileStructureText = std::string();

    // Every text is saved as typed, or refused before anything is taken.
    struct Typed {
        std::string what, text;
        bool head;  // a head of the data files
    };
    std::vector<Typed> texts = {
        {"the extension of comma-separated files", txtCommaName.Text, false},
        {"the extension of tab-separated files", txtTabName.Text, false}};
    for (int k : fixedSlots) texts.push_back({slotWords(k), txtIName(k).Text, true});
    for (int k = userSlotFirst; k <= userSlotLast; ++k) {
        texts.push_back({slotWords(k), comboIName(k).Text, true});
        texts.push_back({"the label in row " + std::to_string(k - 8) + " of the further analytes",
                         txtIText(k).Text, false});
    }
    for (const auto& [what, text, head] : texts) {
        const std::string refusal = typedTextRefusal(what, text, head);
        if (refusal.empty()) continue;
        prog.platform.msgBox(refusal, "", platform::Icon::Exclamation);
        return false;
    }

    // The registered formats: the first data line follows the line of names, and every number
    // is a number above 0 (the time column may be 0: no time column).
    for (std::size_t f = 0; f < 3; ++f) {
        const auto& names = layoutBoxes[4 * f];
        const auto& data = layoutBoxes[4 * f + 1];
        if (vb::Val((this->*data.box).Text) <= vb::Val((this->*names.box).Text))
            return refuse("The RED numbers must be smaller than the BLUE ones.");
    }
    for (const auto& b : layoutBoxes) {
        if (!b.registered) continue;
        double v = 0;
        const bool numeric = vb::parseNumber((this->*b.box).Text, v);
        const bool bad = b.role == LayoutBox::TimeColumn ? v < 0 : v <= 0;
        if (!numeric || bad) return refuse("Some input values are not numeric or zero.");
    }
    // A number typed is taken as it stands or refused naming why: a line "2.7" is no line, and
    // the layouts of the user's own extensions read files as much as the registered ones. A box
    // left as loading filled it keeps its setting.
    for (std::size_t i = 0; i < std::size(layoutBoxes); ++i) {
        const LayoutBox& b = layoutBoxes[i];
        const std::string text = (this->*b.box).Text;
        if (b.role == LayoutBox::Extension || text == (s.*b.setting).toText()) continue;
        const std::string refusal =
            layoutNumberRefusal(layoutWords(b, i), text, b.role == LayoutBox::TimeColumn);
        if (!refusal.empty()) return refuse(refusal);
    }
    for (int k : fixedSlots) {
        const std::string dwell = txtDwe(k).Text;
        if (dwell == dwellText(s.dwellTime(k))) continue;
        const std::string refusal = dwellRefusal(k, dwell);
        if (!refusal.empty()) return refuse(refusal);
    }
    // The data files of an open master file are read with the layout its rows were read with.
    SettingsArea taken = s;
    for (const auto& b : layoutBoxes) {
        if (b.role == LayoutBox::Extension)
            takeText(taken.*b.setting, (this->*b.box).Text);
        else
            takeWholeNumber(taken.*b.setting, this->*b.box);
    }
    if (!acceptImportLayout(prog, taken)) return false;
    for (const auto& b : layoutBoxes) s.*b.setting = taken.*b.setting;
    s.setBrowse = optBrowse(0).Value ? 0 : 1;

    for (int k = userSlotFirst; k <= userSlotLast; ++k) {
        if (!comboIName(k).Text().empty() && txtIText(k).Text().empty()) {
            prog.platform.msgBox("Add abbreviation to the analyte " + comboIName(k).Text(), "",
                                 platform::Icon::Exclamation);
            return false;
        }
    }
    for (int k : fixedSlots) {
        takeText(s.analyteNameInFile(k), txtIName(k).Text);
        const std::string dwell = txtDwe(k).Text;
        double ms = 0;
        if (dwell != dwellText(s.dwellTime(k)) && vb::parseNumber(dwell, ms))
            s.dwellTime(k) = ms / 1000;
    }
    for (int k = userSlotFirst; k <= userSlotLast; ++k) {
        takeText(s.analyteNameInFile(k), comboIName(k).Text);
        takeText(s.analyteAbbr(k), txtIText(k).Text);
    }
    for (int k = 1; k <= 7; ++k) takeCheck(s.voltFlag(k), chkVolt(k));
    takeNumberText(s.setVoltFactor, txtVoltFactor.Text);
    s.setMilliV = optVolt(1).Value ? 1 : 1000;

    saveDefaultsWhenRequested(prog);
    Unload();
    return true;
}

}  // namespace zelkor::settings
