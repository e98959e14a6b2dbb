#include "files/DefaultFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "core/IsotopeNames.h"
#include "core/MasterSettings.h"
#include "core/Store.h"
#include "files/ItemReader.h"
#include "files/TextFile.h"
#include "files/UserText.h"
#include "platform/Platform.h"
#include "runtime/NumberRules.h"
#include "runtime/RunTimeError.h"
#include "runtime/VbText.h"

namespace zelkor::files {

namespace {

// ---- building blocks of the layout table -------------------------------------------------------

DefaultItem fixedItem(Value v) {
    DefaultItem item;
    item.fixed = std::move(v);
    return item;
}

// A key text: the reader checks that the line carries it.
DefaultItem key(std::string text) {
    DefaultItem item = fixedItem(Value(std::move(text)));
    item.checked = true;
    return item;
}

// A fixed text the reader drops unread (a header sentence, a spare item, a filler).
DefaultItem dropped(std::string text) {
    return fixedItem(Value(std::move(text)));
}

ValueRule anyValue() {
    return {};
}

ValueRule number() {
    ValueRule r;
    r.number = true;
    return r;
}

ValueRule atLeast(double lo) {
    ValueRule r = number();
    r.lo = lo;
    return r;
}

ValueRule whole(double lo, double hi) {
    ValueRule r = number();
    r.whole = true;
    r.lo = lo;
    r.hi = hi;
    return r;
}

ValueRule oneOf(std::initializer_list<int> values) {
    ValueRule r = whole(std::min(values), std::max(values));
    r.only.assign(values);
    return r;
}

DefaultItem setting(Value SettingsArea::*member, std::string name, ValueRule rule) {
    DefaultItem item;
    item.get = [member](const SettingsArea& s) { return s.*member; };
    item.set = [member](SettingsArea& s, const Value& v) { s.*member = v; };
    item.name = std::move(name);
    item.rule = std::move(rule);
    return item;
}

std::string indexed(const char* name, long i) {
    return std::string(name) + "(" + std::to_string(i) + ")";
}

template <long Hi>
DefaultItem element(VbArray<Value, Hi> SettingsArea::*array, const char* name, long index,
                    ValueRule rule) {
    DefaultItem item;
    item.get = [array, index](const SettingsArea& s) { return (s.*array)(index); };
    item.set = [array, index](SettingsArea& s, const Value& v) { (s.*array)(index) = v; };
    item.name = indexed(name, index);
    item.rule = std::move(rule);
    return item;
}

// A value written on save but skipped on reading, so the setting keeps what it held.
DefaultItem writeOnly(Value SettingsArea::*member) {
    DefaultItem item;
    item.get = [member](const SettingsArea& s) { return s.*member; };
    return item;
}

using Line = DefaultLine;

Line line(std::string name, std::initializer_list<DefaultItem> items) {
    return Line{std::vector<DefaultItem>(items), false, std::move(name)};
}

std::string trimmed(const std::string& text) {
    const std::size_t b = text.find_first_not_of(' ');
    const std::size_t e = text.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
}

Line keyed(Value SettingsArea::*member, const char* keyText, ValueRule rule) {
    const std::string name = trimmed(keyText);
    return line(name, {setting(member, name, std::move(rule)), key(keyText)});
}

// A value and its uncertainty, both numbers.
Line pair(Value SettingsArea::*value, Value SettingsArea::*error, const char* keyText) {
    return line(keyText, {setting(value, keyText, number()),
                          setting(error, std::string(keyText) + "er", number()), key(keyText)});
}

// Every item names a setting; `&Store::x` is the settings member x, which Store inherits. Each
// setting takes what the window that sets it can store: a check box 0 or 1, an option group the
// indices of its buttons, a choice list the indices of its entries, a number box any number (the
// signal-start boxes one of at least 1), a text box any value. A setting that only the file
// carries, or whose window keeps what a file brought, takes any number.
// Where the line of an analyte slot stands in the file, and what it holds, for messages.
int slotLineNumber(int slot) {
    return 145 + slot;
}

std::string slotLineName(int slot) {
    std::string name = "analyte slot " + std::to_string(slot);
    if (const char* isotope = slotIsotope(slot)) name += ", " + std::string(isotope);
    return name;
}

std::vector<DefaultLine> buildLayout() {
    std::vector<Line> t;
    t.reserve(defaultFileLineCount);

    // Header: an empty text and a sentence each; the sentence of line 3 is the version item.
    t.push_back(line("header", {dropped(""), dropped("This file contains personal defaults for "
                                                     "Zelkor data reduction program.")}));
    t.push_back(
        line("header", {dropped(""), dropped("This file must be in the directory that is "
                                             "specified in file: 'start_path_Zelkor.txt'.")}));
    t.push_back(
        line("version", {dropped(""), dropped("Version 2.0. The structure of this file is "
                                              "compatible only with Zelkor version 2.0.")}));

    t.push_back(keyed(&Store::Method, "Method", oneOf({1, 3})));
    t.push_back(keyed(&Store::setCSVisoLINE, "setCSVisoLINE", number()));
    t.push_back(keyed(&Store::setCSVdatLINE, "setCSVdatLINE", number()));
    t.push_back(keyed(&Store::setCSVfirstCOL, "setCSVfirstCOL", number()));
    t.push_back(keyed(&Store::setTXTisoLINE, "setTXTisoLINE", number()));
    t.push_back(keyed(&Store::setTXTdatLINE, "setTXTdatLINE", number()));
    t.push_back(keyed(&Store::setTXTfirstCOL, "setTXTfirstCOL", number()));
    t.push_back(keyed(&Store::setXLisoLINE, "setXLisoLINE", number()));
    t.push_back(keyed(&Store::setXLdatLINE, "setXLdatLINE", number()));
    t.push_back(keyed(&Store::setXLfirstCOL, "setXLfirstCOL", number()));
    t.push_back(keyed(&Store::setUseCoName, "setUseCoName", anyValue()));
    t.push_back(keyed(&Store::setUseCoIsoLINE, "setUseCoIsoLINE", number()));
    t.push_back(keyed(&Store::setUseCoDatLINE, "setUseCoDatLINE", number()));
    t.push_back(keyed(&Store::setUseCoFirstCOL, "setUseCoFirstCOL", number()));
    t.push_back(keyed(&Store::setUseTaName, "setUseTaName", anyValue()));
    t.push_back(keyed(&Store::setUseTaIsoLINE, "setUseTaIsoLINE", number()));
    t.push_back(keyed(&Store::setUseTaDatLINE, "setUseTaDatLINE", number()));
    t.push_back(keyed(&Store::setUseTaFirstCOL, "setUseTaFirstCOL", number()));
    t.push_back(keyed(&Store::setBrowse, "setBrowse", whole(0, 1)));
    t.push_back(keyed(&Store::setSerialNo1, "setSerialNo1", whole(0, 2)));
    t.push_back(keyed(&Store::setSerialNo2, "setSerialNo2", number()));
    t.push_back(keyed(&Store::setSerialNo3, "setSerialNo3", number()));
    t.push_back(keyed(&Store::setAgeErr, "setAgeErr", whole(0, 1)));
    for (long k = 0; k <= 10; ++k)
        t.push_back(line(indexed("setMineral", k),
                         {element(&Store::setMineral, "setMineral", k, anyValue()),
                          key(indexed("setMineral", k))}));
    t.push_back(keyed(&Store::setSTDabbr, "setSTDabbr", anyValue()));
    t.push_back(pair(&Store::Hg8_4, &Store::Hg8_4er, "Hg8_4"));
    t.push_back(pair(&Store::Hg9_4, &Store::Hg9_4er, "Hg9_4"));
    t.push_back(pair(&Store::Hg0_4, &Store::Hg0_4er, "Hg0_4"));
    t.push_back(pair(&Store::Hg1_4, &Store::Hg1_4er, "Hg1_4"));
    t.push_back(pair(&Store::Hg2_4, &Store::Hg2_4er, "Hg2_4"));
    t.push_back(pair(&Store::Pb6_4, &Store::Pb6_4er, "Pb6_4"));
    t.push_back(pair(&Store::Pb7_4, &Store::Pb7_4er, "Pb7_4"));
    t.push_back(pair(&Store::Pb8_4, &Store::Pb8_4er, "Pb8_4"));
    t.push_back(pair(&Store::UU8_5, &Store::UU8_5er, "UU8_5"));
    t.push_back(keyed(&Store::setFusion, "setFusion", number()));
    t.push_back(keyed(&Store::col_BL, "col_BL", number()));
    t.push_back(keyed(&Store::col_YE, "col_YE", number()));
    t.push_back(keyed(&Store::setLinear, "setLinear", whole(0, 1)));
    t.push_back(keyed(&Store::setLinearRatios, "setLinearRatios", whole(0, 1)));
    t.push_back(keyed(&Store::setCPS, "setCPS", whole(0, 1)));
    // These keys end with a blank, as files in use carry them.
    t.push_back(keyed(&Store::set_68, "set_68 ", whole(0, 1)));
    t.push_back(keyed(&Store::set_75, "set_75 ", whole(0, 1)));
    t.push_back(keyed(&Store::set_082, "set_082 ", whole(0, 1)));
    t.push_back(keyed(&Store::set_382, "set_382 ", whole(0, 1)));
    t.push_back(keyed(&Store::set_76, "set_76 ", whole(0, 1)));
    t.push_back(keyed(&Store::set_R6, "set_R6 ", whole(0, 1)));
    t.push_back(keyed(&Store::set_R7, "set_R7 ", whole(0, 1)));
    t.push_back(keyed(&Store::setShowM_Tz, "setShowM_Tz", whole(0, 1)));
    t.push_back(keyed(&Store::setShowSkew, "setShowSkew", whole(0, 1)));
    t.push_back(keyed(&Store::setShowEPE, "setShowEPE", whole(0, 1)));
    t.push_back(keyed(&Store::setLinReg, "setLinReg", whole(0, 1)));
    t.push_back(keyed(&Store::setConc, "setConc", whole(0, 1)));
    t.push_back(keyed(&Store::setAge, "setAge", whole(0, 1)));
    t.push_back(keyed(&Store::setXYnorm, "setXYnorm", whole(0, 1)));
    t.push_back(keyed(&Store::setXYcorr, "setXYcorr - reserve, not used", number()));
    t.push_back(keyed(&Store::setFormer, "setFormer", whole(0, 1)));
    t.push_back(keyed(&Store::setConcordia, "setConcordia", whole(0, 1)));
    t.push_back(keyed(&Store::setBzz_Prompt, "setBzz_Prompt", whole(0, 1)));
    t.push_back(keyed(&Store::setZizzRange, "setZizzRange", number()));
    t.push_back(keyed(&Store::setZizzType, "setZizzType", whole(0, 1)));
    t.push_back(keyed(&Store::setBzzPlot, "setBzzPlot", whole(-1, 1)));
    t.push_back(keyed(&Store::setBzzMethod, "setBzzMethod", whole(0, 1)));
    t.push_back(keyed(&Store::setMinMaxBL, "setMinMaxBL", whole(0, 1)));
    t.push_back(keyed(&Store::setMinMax, "setMinMax", whole(0, 1)));
    t.push_back(keyed(&Store::setOL_68, "setOL_68", whole(0, 1)));
    t.push_back(keyed(&Store::setOL_75, "setOL_75", whole(0, 1)));
    t.push_back(keyed(&Store::setOL_082, "setOL_082", whole(0, 1)));
    t.push_back(keyed(&Store::setOL_382, "setOL_382", whole(0, 1)));
    t.push_back(keyed(&Store::setOL_76, "setOL_76", whole(0, 1)));
    t.push_back(keyed(&Store::setOL_method, "setOL_method", whole(0, 1)));
    t.push_back(keyed(&Store::setOL_SD, "setOL_SD", number()));
    t.push_back(keyed(&Store::setGrubbsProb, "setGrubbsProb", whole(0, 1)));
    t.push_back(keyed(&Store::setGrubbsIter, "setGrubbsIter", number()));
    t.push_back(keyed(&Store::rejup, "rejup", whole(0, 1)));
    t.push_back(keyed(&Store::setHg_corr, "setHg_corr", whole(0, 1)));
    t.push_back(keyed(&Store::setHgSignalI, "setHgSignalI", whole(0, 1)));
    t.push_back(keyed(&Store::setHgSignalN, "setHgSignalN", number()));
    t.push_back(keyed(&Store::setComm_Pb, "setComm_Pb", whole(0, 3)));
    t.push_back(keyed(&Store::set235_Calc, "set235_Calc", whole(0, 2)));
    t.push_back(keyed(&Store::setTzero, "setTzero", whole(0, 2)));
    t.push_back(keyed(&Store::setDelay, "setDelay", number()));
    t.push_back(keyed(&Store::setErr_times, "setErr_times", number()));
    t.push_back(keyed(&Store::setTzerEr, "setTzerEr", whole(0, 1)));
    t.push_back(keyed(&Store::setComments, "setComments ", anyValue()));
    t.push_back(keyed(&Store::expWhat, "expWhat", whole(0, 3)));
    for (long k = 0; k <= 22; ++k)
        t.push_back(line(indexed("expItem", k), {element(&Store::expItem, "expItem", k, anyValue()),
                                                 key(indexed("expItem", k))}));
    t.push_back(keyed(&Store::expLud, "expLud", whole(0, 1)));
    t.push_back(keyed(&Store::expRho, "expRho", whole(0, 1)));
    t.push_back(keyed(&Store::expSave, "expSave", whole(0, 1)));
    t.push_back(keyed(&Store::expEXT1, "expEXT1", anyValue()));
    t.push_back(keyed(&Store::expEXT2, "expEXT2", anyValue()));
    t.push_back(keyed(&Store::setMaxiWin, "setMaxiWin", whole(0, 2)));
    t.push_back(keyed(&Store::setCSVtime, "setCSVtime", number()));
    t.push_back(keyed(&Store::setTXTtime, "setTXTtime", number()));
    t.push_back(keyed(&Store::setXLtime, "setXLtime", number()));
    t.push_back(keyed(&Store::setUseCoTime, "setUseCoTime", number()));
    t.push_back(keyed(&Store::setUseTaTime, "setUseTaTime", number()));
    // The prompt is saved but not taken back: a loaded file leaves the current choice alone.
    Line prompt = line("setPrePrompt", {writeOnly(&Store::setPrePrompt), key("setPrePrompt")});
    prompt.readWhole = true;
    t.push_back(std::move(prompt));
    t.push_back(keyed(&Store::setPreSelSec, "setPreSelSec", whole(0, 1)));
    t.push_back(keyed(&Store::setPreSelAbs, "setPreSelAbs", whole(0, 1)));
    t.push_back(keyed(&Store::setPreSelB1, "setPreSelB1", number()));
    t.push_back(keyed(&Store::setPreSelB2, "setPreSelB2", number()));
    t.push_back(keyed(&Store::setPreSel1, "setPreSel1", number()));
    t.push_back(keyed(&Store::setPreSel2, "setPreSel2", number()));
    t.push_back(keyed(&Store::setPreSelD, "setPreSelD", number()));
    t.push_back(keyed(&Store::setPreSelL, "setPreSelL", number()));
    t.push_back(keyed(&Store::setSig1, "setSig1", anyValue()));
    t.push_back(keyed(&Store::setSig2, "setSig2", atLeast(1)));
    t.push_back(keyed(&Store::setSig3, "setSig3", atLeast(1)));
    t.push_back(keyed(&Store::setSig4, "setSig4", atLeast(1)));
    // Analyte slots: name in files, label, dwell time, voltage flag and three spare texts.
    for (long slot = 1; slot <= 20; ++slot) {
        Line l = line(slotLineName(static_cast<int>(slot)),
                      {element(&Store::analyteNameInFile, "analyteNameInFile", slot, anyValue()),
                       element(&Store::analyteAbbr, "analyteAbbr", slot, anyValue()),
                       element(&Store::dwellTime, "dwellTime", slot, number()),
                       element(&Store::voltFlag, "voltFlag", slot, whole(0, 1)), dropped(""),
                       dropped(""), dropped("")});
        l.slot = static_cast<int>(slot);
        t.push_back(std::move(l));
    }
    t.push_back(keyed(&Store::setMilliV, "setMilliV", number()));
    // The import window keeps a factor typed as it stands when it is not a number in full.
    t.push_back(keyed(&Store::setVoltFactor, "setVoltFactor", anyValue()));
    for (long i = 0; i <= 9; ++i)
        t.push_back(
            line(indexed("ratioName", i), {element(&Store::ratioName, "ratioName", i, anyValue()),
                                           key(indexed("ratioName", i))}));
    for (long k = 1; k <= 10; ++k) {
        // Ratio 1 has a fifth, hidden method that a file may carry.
        const std::string keyText = indexed("setUserAver", k) + ", " + indexed("setDec", k);
        t.push_back(
            line(keyText, {element(&Store::setUserAver, "setUserAver", k, whole(0, k == 1 ? 5 : 4)),
                           element(&Store::setDec, "setDec", k, whole(0, 1e9)), key(keyText)}));
    }
    // The two export column lists: entry 0 with its key, then rows of ten led by their offset.
    auto exportList = [&t](auto list, const char* name) {
        t.push_back(
            line(indexed(name, 0), {element(list, name, 0, number()), key(indexed(name, 0))}));
        for (long j = 0; j <= 29; ++j) {
            // The row's first item is its offset in the list, checked as a key is.
            DefaultItem offset = fixedItem(Value(10 * j));
            offset.checked = true;
            Line row =
                line(indexed(name, 10 * j + 1) + " to " + indexed(name, 10 * j + 10), {offset});
            for (long i = 1; i <= 10; ++i)
                row.items.push_back(element(list, name, 10 * j + i, number()));
            t.push_back(std::move(row));
        }
    };
    exportList(&Store::Expo, "Expo");
    exportList(&Store::ExpoST, "ExpoST");
    t.push_back(keyed(&Store::set75_Ratio, "set75_Ratio", whole(0, 1)));
    t.push_back(keyed(&Store::setLoD, "setLoD", whole(0, 1)));
    t.push_back(keyed(&Store::setDriftEr, "setDriftEr", whole(0, 1)));
    t.push_back(keyed(&Store::setFixEr, "setFixEr", number()));
    t.push_back(keyed(&Store::setRefine, "setRefine", whole(0, 1)));
    for (long i = 0; i <= 11; ++i)
        t.push_back(line(indexed("setCritName", i),
                         {element(&Store::setCritName, "setCritName", i, anyValue()),
                          key(indexed("setCritName", i))}));
    for (long i = 0; i <= 7; ++i)
        t.push_back(line(indexed("setCritThres", i),
                         {element(&Store::setCritThres, "setCritThres", i, number()),
                          element(&Store::setCritText, "setCritText", i, anyValue()),
                          key(indexed("setCritThres", i))}));
    t.push_back(keyed(&Store::setDecOut, "setDecOut", number()));
    while (t.size() < static_cast<std::size_t>(defaultFileLineCount))
        t.push_back(line("r", {fixedItem(Value(0)), dropped("r")}));
    return t;
}

// ---- writing -----------------------------------------------------------------------------------

// A number in the program's general form when that reads back to the same value, otherwise in
// the shortest form that does, so that a setting survives a save and a load unchanged.
std::string exactNumber(double x) {
    std::string text = vb::generalNumber(x);
    double back = 0.0;
    if (vb::parseNumber(text, back) && back == x) return text;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x);
    text.assign(buf, res.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

void appendItem(std::string& out, const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Empty:
            break;
        case Value::Kind::Number:
            out += exactNumber(v.number());
            break;
        case Value::Kind::Logical:
            out += v.logical() ? "#TRUE#" : "#FALSE#";
            break;
        case Value::Kind::Text:
            out += '"';
            out += cleanUserText(v.text());
            out += '"';
            break;
    }
}

}  // namespace

const char* slotIsotope(int slot) {
    const KnownIsotope* iso = isotopeOfSlot(slot);
    return iso != nullptr ? iso->label : nullptr;
}

const std::vector<DefaultLine>& defaultFileLayout() {
    static const std::vector<DefaultLine> layout = buildLayout();
    return layout;
}

namespace {

// The default file's text before its conversion to the code page.
std::string defaultFileText(const SettingsArea& settings) {
    std::string text;
    text.reserve(8192);
    for (const DefaultLine& l : defaultFileLayout()) {
        bool first = true;
        for (const DefaultItem& item : l.items) {
            if (!first) text += ',';
            first = false;
            appendItem(text, item.get ? item.get(settings) : item.fixed);
        }
        text += "\r\n";
    }
    return text;
}

constexpr CodePageRefusal cannotHold{.notDone = "The default file was not saved",
                                     .holder = "A default file",
                                     .besides = "",
                                     .remedy = "Change the text in the settings and save again."};

}  // namespace

std::string defaultFileTextMisfit(std::string_view text) {
    if (text.find('"') != std::string_view::npos)
        return "a default file holds each text between double quotes, so a text cannot hold one";
    if (text.find_first_of("\t\r\n") != std::string_view::npos)
        return "a default file cannot hold a TAB or a line break within a text";
    const std::size_t misfit = vb::cp1252Misfit(text);
    if (misfit != std::string_view::npos)
        return "a default file holds Windows Western characters only (code page 1252), not '" +
               std::string(characterAt(text, misfit)) + "'";
    return "";
}

namespace {

// The first settings text the file cannot hold as it stands: "the text '...' of <setting> cannot
// be stored in it as it stands: <why>"; empty when there is none.
std::string textMisfit(const SettingsArea& settings) {
    for (const DefaultLine& l : defaultFileLayout()) {
        for (const DefaultItem& item : l.items) {
            if (!item.get) continue;
            const Value v = item.get(settings);
            if (!v.isText()) continue;
            const std::string why = defaultFileTextMisfit(v.text());
            if (!why.empty())
                return "the text '" + v.text() + "' of " + item.name +
                       " cannot be stored in it as it stands: " + why + ".";
        }
    }
    return "";
}

}  // namespace

std::string defaultFileBytes(const SettingsArea& settings) {
    return vb::utf8ToCp1252(defaultFileText(settings));
}

bool Save_Defaults(const ProgramArea& prog, const SettingsArea& settings,
                   platform::Platform& platform, const std::string& path) {
    using platform::Answer;
    using platform::Buttons;
    using platform::Icon;
    auto fail = [&] {
        platform.msgBox("Error occurred while trying to save file, please retry.",
                        prog.programTitle, Icon::Exclamation);
        return false;
    };
    // Settings texts are quoted items; one that the file would hold altered is refused before the
    // user is asked about the file: a name saved as another than typed no longer names its column.
    std::string bytes;
    std::string misfit;
    try {
        if (const std::string text = textMisfit(settings); !text.empty()) {
            platform.msgBox("The default file was not saved: " + text +
                                " Change the text in the settings and save again.",
                            prog.programTitle, Icon::Exclamation);
            return false;
        }
        if (!toSettingsCodePage(defaultFileText(settings), "\"\r\n", bytes, misfit)) {
            platform.msgBox(cannotHoldText(cannotHold, "the text", misfit), prog.programTitle,
                            Icon::Exclamation);
            return false;
        }
    } catch (const RunTimeError&) {
        return fail();  // a setting that has no text form (not a number)
    }
    if (fileExists(path)) {
        if (platform.msgBox("Overwrite existing file?", prog.programTitle, Icon::Question,
                            Buttons::YesNo) != Answer::Yes)
            return false;
    }
    if (!writeFileAtomic(path, bytes)) return fail();
    return true;
}

namespace {

const char* const refusalText =
    "\rThis default file does not fit to the current Zelkor version. It is damages or it was "
    "created by an other version.\r\rTake a template default file from Zelkor homepage and place "
    "it in the directory: 'C:\\Zelkor-Defaults'";

std::string loadFailureText(const std::string& path) {
    return "Error occurred while trying to load file: '" + path +
           "'\r\rThe default file is missing or cannot be read. The settings keep their values.";
}

// The rows of an open master file are computed and given as its column titles, units and header
// state (the averaging methods, the error forms, the analytes of the user ratios, the integration
// of the slices); a default file read meanwhile cannot change that, or the next row would not fit
// its columns. Those settings stay as the record states them, and the load says which (or its
// caller does, with what else it keeps).
std::vector<std::string> keepStatedSettings(Store& s) {
    const auto conflicts = mst::settingConflicts(s, mst::settingsInForce(s));
    if (conflicts.empty()) return conflicts;
    mst::restoreStatedSettings(s, s);
    const Value fusion = mst::settingsStated(s).fusion;
    if (!fusion.isEmpty() && mst::integrationOf(s.setFusion) != mst::integrationOf(fusion))
        s.setFusion = fusion;
    return conflicts;
}

void sayStatedSettingsKept(const Store& s, platform::Platform& platform,
                           const std::vector<std::string>& conflicts) {
    if (conflicts.empty()) return;
    platform.msgBox(
        mst::conflictMessage("The default file is loaded, but the open master file " + s.mstName +
                                 " states these settings in its column titles, units and header, "
                                 "and every row of a column is computed and given alike. They "
                                 "stay as the master file states them:",
                             conflicts),
        s.programTitle, platform::Icon::Exclamation);
}

std::string quoted(const Value& v) {
    return "'" + v.toText() + "'";
}

// The leading name of a key: what stands before a blank, a comma or a comment.
std::string keyName(const std::string& text) {
    std::size_t b = 0;
    while (b < text.size() && text[b] == ' ') ++b;
    std::string name;
    for (std::size_t i = b; i < text.size(); ++i) {
        const char c = text[i];
        const bool part = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '_' || c == '(' || c == ')';
        if (!part) break;
        name += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return name;
}

// A fixed item the reader compares: a key by its name, a list row's offset by its number.
bool fixedAgrees(const Value& read, const Value& layout) {
    if (layout.isText()) return read.isText() && sameKey(read.text(), layout.text());
    double x = 0.0;
    if (read.isNumber()) return read.number() == layout.number();
    return read.isText() && vb::parseNumber(read.text(), x) && x == layout.number();
}

// Why a file cannot be taken: the words, and whether they are those of a file of another kind or
// version (which the version message leads) or of a damaged value.
struct Refusal {
    enum class Kind { Version, OtherVersion, Damaged } kind;
    std::string what;  // empty for a refused version, which the version message says alone
};

Refusal otherVersion(std::string what) {
    return {Refusal::Kind::OtherVersion, std::move(what)};
}

Refusal damaged(std::string what) {
    return {Refusal::Kind::Damaged, std::move(what)};
}

// The text of a quoted item as the file holds it, without the quotes around it.
std::string quotedText(std::string written) {
    if (!written.empty() && written.front() == '"') written.erase(0, 1);
    if (!written.empty() && written.back() == '"') written.pop_back();
    return written;
}

std::string lineText(int line) {
    return "Line " + std::to_string(line);
}

// Why the label of a slot line does not fit the slot, following "Line N holds the label '...'": a
// label of another isotope is that isotope's line out of its place; a label that names none says
// nothing of the line, and the message says what the slot's label names. In slot 20 an isotope's
// label is refused only beside that isotope's line without a label, which the message names.
std::string labelMisfit(int slot, const Value& label, const std::string& lineName) {
    const std::string belongs = " where the line of \"" + lineName + "\" belongs";
    const KnownIsotope* own = isotopeOfSlot(slot);
    const KnownIsotope* named = isotopeNamedBy(label.toText());
    if (own == nullptr && named != nullptr && slot == 20)
        return belongs + ", while line " + std::to_string(slotLineNumber(named->slot)) +
               ", the line of \"" + slotLineName(named->slot) +
               "\", holds no label: the two lines may be exchanged. Give that line its label ("
               "\"" +
               named->label + "\") in the file, or remove the label of line " +
               std::to_string(slotLineNumber(20)) + ".";
    if (own == nullptr || named != nullptr) return belongs + ".";
    const KnownIsotope& iso = *own;
    const std::string e(iso.element), m(iso.mass);
    return ", not a name the program knows an isotope by," + belongs + ": its label names " +
           iso.label + " (as " + iso.label + ", " + e + m + ", " + e + "-" + m + " or " + m +
           ", for example) or is empty.";
}

// Reads every value of the file, checked, before any setting changes. Each line must hold the
// items of its layout line and carry its key: a file of another kind, or a line with an item too
// many or too few, or lines swapped, would put every value after it into another setting.
std::optional<Refusal> readValues(ItemReader& in,
                                  std::vector<std::pair<const DefaultItem*, Value>>& values) {
    const std::vector<DefaultLine>& layout = defaultFileLayout();
    std::size_t n = 0;
    SlotLabels labels;
    try {
        for (; n < layout.size(); ++n) {
            const DefaultLine& l = layout[n];
            const std::string belongs = " where the line of \"" + l.name + "\" belongs.";
            if (l.readWhole) {
                // Read whole and dropped, but still the line of its key.
                ItemReader whole(in.readLine());
                const int at = in.lastLine();
                Value read;
                try {
                    whole.readItem();
                    if (whole.itemFollows()) read = whole.readItem();
                } catch (const RunTimeError&) {
                }
                if (!fixedAgrees(read, l.items.back().fixed))
                    return otherVersion(lineText(at) + " holds " + quoted(read) + belongs);
                continue;
            }
            // An item too many, where the key or the line's end should stand.
            auto moreItems = [&] {
                return otherVersion(lineText(in.lastLine()) +
                                    " holds more items than the line of \"" + l.name +
                                    "\" (a number written with a decimal comma makes two).");
            };
            Value item;
            for (std::size_t i = 0; i < l.items.size(); ++i) {
                if (i > 0 && !in.itemFollows())
                    return otherVersion(lineText(in.lastLine()) +
                                        " holds fewer items than the line of \"" + l.name + "\".");
                item = in.readItem();
                const DefaultItem& expected = l.items[i];
                // A quotation mark within a text ends it early: the text as it stands is one the
                // file cannot hold, never the shorter one before the mark.
                if (in.lastItemCut() && (expected.set || expected.checked)) {
                    const Value written(quotedText(in.lastItemAsWritten()));
                    return damaged(lineText(in.lastLine()) + ": the text " + quoted(written) +
                                   (expected.set ? " of " + expected.name : std::string()) +
                                   " cannot be taken as it stands: " +
                                   defaultFileTextMisfit(written.text()) + ".");
                }
                if (expected.checked && !fixedAgrees(item, expected.fixed))
                    return in.itemFollows() ? moreItems()
                                            : otherVersion(lineText(in.lastLine()) + " holds " +
                                                           quoted(item) + belongs);
                if (!expected.set) continue;
                // A text the writer would refuse is refused here too: the window and a save
                // then never meet a setting they cannot hold.
                if (item.isText()) {
                    const std::string why = defaultFileTextMisfit(item.text());
                    if (!why.empty())
                        return damaged(lineText(in.lastLine()) + ": the text " + quoted(item) +
                                       " of " + expected.name +
                                       " cannot be taken as it stands: " + why + ".");
                }
                if (!expected.rule.accepts(item))
                    return damaged(lineText(in.lastLine()) + ": " + expected.name + " must be " +
                                   expected.rule.expected() + ", not " + quoted(item) + ".");
                // Slot lines carry no key; the label of a known isotope's slot tells them apart.
                if (l.slot > 0 && i == 1) labels[static_cast<std::size_t>(l.slot)] = item;
                if (l.slot > 0 && i == 1 && !slotLabelFits(l.slot, labels))
                    return otherVersion(lineText(in.lastLine()) + " holds the label " +
                                        quoted(item) + labelMisfit(l.slot, item, l.name));
                values.emplace_back(&expected, expected.rule.taken(item));
            }
            if (in.itemFollows()) return moreItems();
            // The last item of line 3 is the version text.
            if (n == 2 && item.toText().compare(0, 11, "Version D0.") == 0)
                return Refusal{Refusal::Kind::Version, ""};
        }
    } catch (const RunTimeError& e) {
        if (e.code() == RunTimeCode::InputPastEnd)
            return otherVersion("The file ends before line " + std::to_string(n + 1) +
                                ", the line of \"" + layout[n].name + "\".");
        return damaged(lineText(in.lastLine()) + " holds a number beyond the range of numbers.");
    }
    return std::nullopt;
}

}  // namespace

bool ValueRule::accepts(const Value& v) const {
    if (!number || v.isBlank()) return true;
    double x = 0.0;
    if (v.isNumber())
        x = v.number();
    else if (!v.isText() || !vb::parseNumber(v.text(), x))
        return false;
    if (whole && x != std::floor(x)) return false;
    if (x < lo || x > hi) return false;
    return only.empty() || std::find(only.begin(), only.end(), x) != only.end();
}

Value ValueRule::taken(const Value& v) const {
    if (!number || !v.isText()) return v;
    if (v.isBlank()) return Value();
    double x = 0.0;
    return vb::parseNumber(v.text(), x) ? Value(x) : v;
}

std::string ValueRule::expected() const {
    if (!number) return "any value";
    auto text = [](double x) { return vb::generalNumber(x); };
    if (!only.empty()) {
        std::string out;
        for (std::size_t i = 0; i < only.size(); ++i) {
            if (i > 0) out += i + 1 == only.size() ? " or " : ", ";
            out += std::to_string(only[i]);
        }
        return out;
    }
    if (whole && hi - lo == 1) return text(lo) + " or " + text(hi);
    if (whole && hi < 1e9) return "a whole number from " + text(lo) + " to " + text(hi);
    if (whole) return "a whole number of at least " + text(lo);
    if (lo > -1e300) return "a number of at least " + text(lo);
    return "a number";
}

bool sameKey(const std::string& read, const std::string& layout) {
    return keyName(read) == keyName(layout);
}

SlotLabels slotLabels(const SettingsArea& settings) {
    SlotLabels labels;
    for (int slot = 1; slot <= 20; ++slot) labels[slot] = settings.analyteAbbr(slot);
    return labels;
}

bool slotLabelFits(int slot, const SlotLabels& labels) {
    const Value& label = labels[static_cast<std::size_t>(slot)];
    if (label.isBlank()) return true;
    const KnownIsotope* own = isotopeOfSlot(slot);
    // A mass number written bare (206) names its isotope as the quoted "206" does.
    if (!label.isText() && !label.isNumber()) return own == nullptr;
    const std::string name = label.toText();
    if (own != nullptr) return labelNamesIsotope(name, *own);
    if (slot != 20) return true;
    // Earlier versions kept whatever label slot 20 was given, "Pb206" among them.
    const KnownIsotope* named = isotopeNamedBy(name);
    return named == nullptr || !labels[static_cast<std::size_t>(named->slot)].isBlank();
}

bool Load_Defaults(Store& s, platform::Platform& platform, const std::string& path,
                   const std::string& previousName, KeptForRecord* kept) {
    auto refuse = [&](const std::string& text, const std::string& title) {
        platform.msgBox(text, title, platform::Icon::Exclamation);
        s.defaultFileName = previousName;
        return false;
    };
    auto refuseFor = [&](const Refusal& r) {
        if (r.kind == Refusal::Kind::Version) return refuse(refusalText, "");
        if (r.kind == Refusal::Kind::OtherVersion)
            return refuse(std::string(refusalText) + "\r\r" + r.what, "");
        return refuse("Error occurred while trying to load file: '" + path + "'\r\r" + r.what +
                          "\r\rThe settings keep their values.",
                      s.programTitle);
    };

    std::string bytes;
    if (!readFileBytes(path, bytes)) return refuse(loadFailureText(path), s.programTitle);
    // The program writes its default files in the 8-bit code page; an editor may have saved one
    // as UTF-8.
    std::string text, encoding;
    if (!settingsFileText(bytes, text, encoding)) return refuseFor(damaged(encoding));
    ItemReader in(std::move(text));

    std::vector<std::pair<const DefaultItem*, Value>> values;
    values.reserve(1000);
    if (auto refusal = readValues(in, values)) return refuseFor(*refusal);

    for (auto& [it, v] : values) it->set(s, v);
    if (kept) {
        kept->said = s;
        kept->stated = keepStatedSettings(s);
    } else {
        sayStatedSettingsKept(s, platform, keepStatedSettings(s));
    }
    s.commPbOn = numberOrZero(s.setComm_Pb) > 0 ? 1 : 0;
    s.newFileOpened = 0;
    s.linScale = false;
    return true;
}

}  // namespace zelkor::files
