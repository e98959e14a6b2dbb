#include "files/DefaultFile.h"

#include <charconv>
#include <string>
#include <utility>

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

DefaultItem key(std::string text) {
    return fixedItem(Value(std::move(text)));
}

DefaultItem setting(Value SettingsArea::*member) {
    DefaultItem item;
    item.get = [member](const SettingsArea& s) { return s.*member; };
    item.set = [member](SettingsArea& s, const Value& v) { s.*member = v; };
    return item;
}

template <long Hi>
DefaultItem element(VbArray<Value, Hi> SettingsArea::*array, long index) {
    DefaultItem item;
    item.get = [array, index](const SettingsArea& s) { return (s.*array)(index); };
    item.set = [array, index](SettingsArea& s, const Value& v) { (s.*array)(index) = v; };
    return item;
}

// A value written on save but skipped on reading, so the setting keeps what it held.
DefaultItem writeOnly(Value SettingsArea::*member) {
    DefaultItem item;
    item.get = [member](const SettingsArea& s) { return s.*member; };
    return item;
}

std::string indexed(const char* name, long i) {
    return std::string(name) + "(" + std::to_string(i) + ")";
}

using Line = DefaultLine;

Line line(std::initializer_list<DefaultItem> items) {
    return Line{std::vector<DefaultItem>(items)};
}

Line keyed(Value SettingsArea::*member, const char* keyText) {
    return line({setting(member), key(keyText)});
}

Line pair(Value SettingsArea::*value, Value SettingsArea::*error, const char* keyText) {
    return line({setting(value), setting(error), key(keyText)});
}

// Every item names a setting; `&Store::x` is the settings member x, which Store inherits.
std::vector<DefaultLine> buildLayout() {
    std::vector<Line> t;
    t.reserve(defaultFileLineCount);

    // Header: an empty text and a sentence each; the sentence of line 3 is the version item.
    t.push_back(line(
        {key(""), key("This file contains personal defaults for Zelkor data reduction program.")}));
    t.push_back(line({key(""), key("This file must be in the directory that is specified in file: "
                                   "'start_path_Zelkor.txt'.")}));
    t.push_back(line({key(""), key("Version 2.0. The structure of this file is compatible only "
                                   "with Zelkor version 2.0.")}));

    t.push_back(keyed(&Store::Method, "Method"));
    t.push_back(keyed(&Store::setCSVisoLINE, "setCSVisoLINE"));
    t.push_back(keyed(&Store::setCSVdatLINE, "setCSVdatLINE"));
    t.push_back(keyed(&Store::setCSVfirstCOL, "setCSVfirstCOL"));
    t.push_back(keyed(&Store::setTXTisoLINE, "setTXTisoLINE"));
    t.push_back(keyed(&Store::setTXTdatLINE, "setTXTdatLINE"));
    t.push_back(keyed(&Store::setTXTfirstCOL, "setTXTfirstCOL"));
    t.push_back(keyed(&Store::setXLisoLINE, "setXLisoLINE"));
    t.push_back(keyed(&Store::setXLdatLINE, "setXLdatLINE"));
    t.push_back(keyed(&Store::setXLfirstCOL, "setXLfirstCOL"));
    t.push_back(keyed(&Store::setUseCoName, "setUseCoName"));
    t.push_back(keyed(&Store::setUseCoIsoLINE, "setUseCoIsoLINE"));
    t.push_back(keyed(&Store::setUseCoDatLINE, "setUseCoDatLINE"));
    t.push_back(keyed(&Store::setUseCoFirstCOL, "setUseCoFirstCOL"));
    t.push_back(keyed(&Store::setUseTaName, "setUseTaName"));
    t.push_back(keyed(&Store::setUseTaIsoLINE, "setUseTaIsoLINE"));
    t.push_back(keyed(&Store::setUseTaDatLINE, "setUseTaDatLINE"));
    t.push_back(keyed(&Store::setUseTaFirstCOL, "setUseTaFirstCOL"));
    t.push_back(keyed(&Store::setBrowse, "setBrowse"));
    t.push_back(keyed(&Store::setSerialNo1, "setSerialNo1"));
    t.push_back(keyed(&Store::setSerialNo2, "setSerialNo2"));
    t.push_back(keyed(&Store::setSerialNo3, "setSerialNo3"));
    t.push_back(keyed(&Store::setAgeErr, "setAgeErr"));
    for (long k = 0; k <= 10; ++k)
        t.push_back(line({element(&Store::setMineral, k), key(indexed("setMineral", k))}));
    t.push_back(keyed(&Store::setSTDabbr, "setSTDabbr"));
    t.push_back(pair(&Store::Hg8_4, &Store::Hg8_4er, "Hg8_4"));
    t.push_back(pair(&Store::Hg9_4, &Store::Hg9_4er, "Hg9_4"));
    t.push_back(pair(&Store::Hg0_4, &Store::Hg0_4er, "Hg0_4"));
    t.push_back(pair(&Store::Hg1_4, &Store::Hg1_4er, "Hg1_4"));
    t.push_back(pair(&Store::Hg2_4, &Store::Hg2_4er, "Hg2_4"));
    t.push_back(pair(&Store::Pb6_4, &Store::Pb6_4er, "Pb6_4"));
    t.push_back(pair(&Store::Pb7_4, &Store::Pb7_4er, "Pb7_4"));
    t.push_back(pair(&Store::Pb8_4, &Store::Pb8_4er, "Pb8_4"));
    t.push_back(pair(&Store::UU8_5, &Store::UU8_5er, "UU8_5"));
    t.push_back(keyed(&Store::setFusion, "setFusion"));
    t.push_back(keyed(&Store::col_BL, "col_BL"));
    t.push_back(keyed(&Store::col_YE, "col_YE"));
    t.push_back(keyed(&Store::setLinear, "setLinear"));
    t.push_back(keyed(&Store::setLinearRatios, "setLinearRatios"));
    t.push_back(keyed(&Store::setCPS, "setCPS"));
    // These keys end with a blank, as files in use carry them.
    t.push_back(keyed(&Store::set_68, "set_68 "));
    t.push_back(keyed(&Store::set_75, "set_75 "));
    t.push_back(keyed(&Store::set_082, "set_082 "));
    t.push_back(keyed(&Store::set_382, "set_382 "));
    t.push_back(keyed(&Store::set_76, "set_76 "));
    t.push_back(keyed(&Store::set_R6, "set_R6 "));
    t.push_back(keyed(&Store::set_R7, "set_R7 "));
    t.push_back(keyed(&Store::setShowM_Tz, "setShowM_Tz"));
    t.push_back(keyed(&Store::setShowSkew, "setShowSkew"));
    t.push_back(keyed(&Store::setShowEPE, "setShowEPE"));
    t.push_back(keyed(&Store::setLinReg, "setLinReg"));
    t.push_back(keyed(&Store::setConc, "setConc"));
    t.push_back(keyed(&Store::setAge, "setAge"));
    t.push_back(keyed(&Store::setXYnorm, "setXYnorm"));
    t.push_back(keyed(&Store::setXYcorr, "setXYcorr - reserve, not used"));
    t.push_back(keyed(&Store::setFormer, "setFormer"));
    t.push_back(keyed(&Store::setConcordia, "setConcordia"));
    t.push_back(keyed(&Store::setBzz_Prompt, "setBzz_Prompt"));
    t.push_back(keyed(&Store::setZizzRange, "setZizzRange"));
    t.push_back(keyed(&Store::setZizzType, "setZizzType"));
    t.push_back(keyed(&Store::setBzzPlot, "setBzzPlot"));
    t.push_back(keyed(&Store::setBzzMethod, "setBzzMethod"));
    t.push_back(keyed(&Store::setMinMaxBL, "setMinMaxBL"));
    t.push_back(keyed(&Store::setMinMax, "setMinMax"));
    t.push_back(keyed(&Store::setOL_68, "setOL_68"));
    t.push_back(keyed(&Store::setOL_75, "setOL_75"));
    t.push_back(keyed(&Store::setOL_082, "setOL_082"));
    t.push_back(keyed(&Store::setOL_382, "setOL_382"));
    t.push_back(keyed(&Store::setOL_76, "setOL_76"));
    t.push_back(keyed(&Store::setOL_method, "setOL_method"));
    t.push_back(keyed(&Store::setOL_SD, "setOL_SD"));
    t.push_back(keyed(&Store::setGrubbsProb, "setGrubbsProb"));
    t.push_back(keyed(&Store::setGrubbsIter, "setGrubbsIter"));
    t.push_back(keyed(&Store::rejup, "rejup"));
    t.push_back(keyed(&Store::setHg_corr, "setHg_corr"));
    t.push_back(keyed(&Store::setHgSignalI, "setHgSignalI"));
    t.push_back(keyed(&Store::setHgSignalN, "setHgSignalN"));
    t.push_back(keyed(&Store::setComm_Pb, "setComm_Pb"));
    t.push_back(keyed(&Store::set235_Calc, "set235_Calc"));
    t.push_back(keyed(&Store::setTzero, "setTzero"));
    t.push_back(keyed(&Store::setDelay, "setDelay"));
    t.push_back(keyed(&Store::setErr_times, "setErr_times"));
    t.push_back(keyed(&Store::setTzerEr, "setTzerEr"));
    t.push_back(keyed(&Store::setComments, "setComments "));
    t.push_back(keyed(&Store::expWhat, "expWhat"));
    for (long k = 0; k <= 22; ++k)
        t.push_back(line({element(&Store::expItem, k), key(indexed("expItem", k))}));
    t.push_back(keyed(&Store::expLud, "expLud"));
    t.push_back(keyed(&Store::expRho, "expRho"));
    t.push_back(keyed(&Store::expSave, "expSave"));
    t.push_back(keyed(&Store::expEXT1, "expEXT1"));
    t.push_back(keyed(&Store::expEXT2, "expEXT2"));
    t.push_back(keyed(&Store::setMaxiWin, "setMaxiWin"));
    t.push_back(keyed(&Store::setCSVtime, "setCSVtime"));
    t.push_back(keyed(&Store::setTXTtime, "setTXTtime"));
    t.push_back(keyed(&Store::setXLtime, "setXLtime"));
    t.push_back(keyed(&Store::setUseCoTime, "setUseCoTime"));
    t.push_back(keyed(&Store::setUseTaTime, "setUseTaTime"));
    // The prompt is saved but not taken back: a loaded file leaves the current choice alone.
    Line prompt = line({writeOnly(&Store::setPrePrompt), key("setPrePrompt")});
    prompt.readWhole = true;
    t.push_back(std::move(prompt));
    t.push_back(keyed(&Store::setPreSelSec, "setPreSelSec"));
    t.push_back(keyed(&Store::setPreSelAbs, "setPreSelAbs"));
    t.push_back(keyed(&Store::setPreSelB1, "setPreSelB1"));
    t.push_back(keyed(&Store::setPreSelB2, "setPreSelB2"));
    t.push_back(keyed(&Store::setPreSel1, "setPreSel1"));
    t.push_back(keyed(&Store::setPreSel2, "setPreSel2"));
    t.push_back(keyed(&Store::setPreSelD, "setPreSelD"));
    t.push_back(keyed(&Store::setPreSelL, "setPreSelL"));
    t.push_back(keyed(&Store::setSig1, "setSig1"));
    t.push_back(keyed(&Store::setSig2, "setSig2"));
    t.push_back(keyed(&Store::setSig3, "setSig3"));
    t.push_back(keyed(&Store::setSig4, "setSig4"));
    // Analyte slots: name in files, label, dwell time, voltage flag and three spare texts.
    for (long slot = 1; slot <= 20; ++slot)
        t.push_back(line({element(&Store::analyteNameInFile, slot),
                          element(&Store::analyteAbbr, slot), element(&Store::dwellTime, slot),
                          element(&Store::voltFlag, slot), key(""), key(""), key("")}));
    t.push_back(keyed(&Store::setMilliV, "setMilliV"));
    t.push_back(keyed(&Store::setVoltFactor, "setVoltFactor"));
    for (long i = 0; i <= 9; ++i)
        t.push_back(line({element(&Store::ratioName, i), key(indexed("ratioName", i))}));
    for (long k = 1; k <= 10; ++k)
        t.push_back(line({element(&Store::setUserAver, k), element(&Store::setDec, k),
                          key(indexed("setUserAver", k) + ", " + indexed("setDec", k))}));
    // The two export column lists: entry 0 with its key, then rows of ten led by their offset.
    auto exportList = [&t](auto list, const char* name) {
        t.push_back(line({element(list, 0), key(indexed(name, 0))}));
        for (long j = 0; j <= 29; ++j) {
            Line row = line({fixedItem(Value(10 * j))});
            for (long i = 1; i <= 10; ++i) row.items.push_back(element(list, 10 * j + i));
            t.push_back(std::move(row));
        }
    };
    exportList(&Store::Expo, "Expo");
    exportList(&Store::ExpoST, "ExpoST");
    t.push_back(keyed(&Store::set75_Ratio, "set75_Ratio"));
    t.push_back(keyed(&Store::setLoD, "setLoD"));
    t.push_back(keyed(&Store::setDriftEr, "setDriftEr"));
    t.push_back(keyed(&Store::setFixEr, "setFixEr"));
    t.push_back(keyed(&Store::setRefine, "setRefine"));
    for (long i = 0; i <= 11; ++i)
        t.push_back(line({element(&Store::setCritName, i), key(indexed("setCritName", i))}));
    for (long i = 0; i <= 7; ++i)
        t.push_back(line({element(&Store::setCritThres, i), element(&Store::setCritText, i),
                          key(indexed("setCritThres", i))}));
    t.push_back(keyed(&Store::setDecOut, "setDecOut"));
    while (t.size() < static_cast<std::size_t>(defaultFileLineCount))
        t.push_back(line({fixedItem(Value(0)), key("r")}));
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
    // user is asked about the file.
    std::string bytes;
    std::string misfit;
    try {
        if (!toCodePage(defaultFileText(settings), "\"\r\n", bytes, misfit)) {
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
           "'\r\rThe default file is missing, incomplete or damaged. The settings keep their "
           "values.";
}

// The rows of an open master file record their intervals in slices integrated as its header
// states; a default file read meanwhile cannot change that, or the next row would count its
// slices otherwise than the rows before it.
void keepStatedIntegration(Store& s, platform::Platform& platform) {
    mst::ColumnSettings loaded = mst::settingsStated(s);
    loaded.fusion = s.setFusion;
    const auto conflicts = mst::settingConflicts(s, loaded);
    if (conflicts.empty()) return;
    s.setFusion = mst::settingsStated(s).fusion;
    platform.msgBox(
        mst::conflictMessage("The default file is loaded, but the open master file " + s.mstName +
                                 " states this setting in its header, and every row "
                                 "is selected and computed alike. It stays as the "
                                 "master file states it:",
                             conflicts),
        s.programTitle, platform::Icon::Exclamation);
}

}  // namespace

bool Load_Defaults(Store& s, platform::Platform& platform, const std::string& path,
                   const std::string& previousName) {
    auto fail = [&] {
        platform.msgBox(loadFailureText(path), s.programTitle, platform::Icon::Exclamation);
        s.defaultFileName = previousName;
        return false;
    };

    // The program writes its default files in the 8-bit code page and reads them back the same
    // way, whatever bytes they hold.
    std::string text;
    if (!readFileCp1252(path, text)) return fail();
    ItemReader in(std::move(text));

    // Every value is read and checked before any setting changes. Each line must hold the items
    // of its layout line: a file of another kind, or a line with an item too many or too few,
    // would move every later value.
    std::vector<std::pair<const DefaultItem*, Value>> values;
    values.reserve(1000);
    try {
        const std::vector<DefaultLine>& layout = defaultFileLayout();
        for (std::size_t n = 0; n < layout.size(); ++n) {
            const DefaultLine& l = layout[n];
            if (l.readWhole) {
                in.readLine();
                continue;
            }
            Value item;
            for (std::size_t i = 0; i < l.items.size(); ++i) {
                if (i > 0 && !in.itemFollows()) return fail();
                item = in.readItem();
                // A text the settings would later read as a number out of range damages the file
                // as an unquoted one does.
                double unused = 0.0;
                bool outOfRange = false;
                if (item.isText() && !vb::parseNumber(item.text(), unused, &outOfRange) &&
                    outOfRange)
                    return fail();
                if (l.items[i].set) values.emplace_back(&l.items[i], item);
            }
            if (in.itemFollows()) return fail();
            // The last item of line 3 is the version text.
            if (n == 2 && item.toText().compare(0, 11, "Version D0.") == 0) {
                platform.msgBox(refusalText, "", platform::Icon::Exclamation);
                s.defaultFileName = previousName;
                return false;
            }
        }
    } catch (const RunTimeError&) {
        return fail();  // the file ends before its last line
    }

    for (auto& [it, v] : values) it->set(s, v);
    keepStatedIntegration(s, platform);
    s.commPbOn = numberOrZero(s.setComm_Pb) > 0 ? 1 : 0;
    s.newFileOpened = 0;
    s.linScale = false;
    return true;
}

}  // namespace zelkor::files
