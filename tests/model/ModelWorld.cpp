#include "model/ModelWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "core/SliceAxis.h"
#include "drift/frm_Regress.h"
#include "filelist/frm_FileList.h"
#include "filelist/frm_FileMatrix.h"
#include "files/DefaultFile.h"
#include "files/ExportFile.h"
#include "files/MasterFile.h"
#include "files/StandardsFile.h"
#include "files/TextFile.h"
#include "forms/ControlArray.h"
#include "forms/Controls.h"
#include "forms/Grid.h"
#include "import/frm_Missing_UPb.h"
#include "runtime/NumberRules.h"
#include "runtime/VbText.h"
#include "settings/frm1_Settings.h"
#include "settings/frm_DefPref.h"
#include "settings/frm_Defaults.h"
#include "settings/frm_InputForm.h"
#include "support/DeliveredSettings.h"
#include "timeselect/AnalysisExport.h"
#include "timeselect/StartUp.h"
#include "timeselect/frm2_UP.h"
#include "timeselect/frmHelp1.h"

namespace zelkor::model {

using zelkor::filelist::frm_FileList;

using zelkor::drift::frm_Regress;

using zelkor::settings::frm1_Settings;
using zelkor::settings::frm_Defaults;
using zelkor::settings::frm_DefPref;
using zelkor::settings::frm_InputForm;

using zelkor::import::frm_Missing_UPb;

using zelkor::files::Save_Master;

using zelkor::timeselect::AnalysisExport;
using zelkor::timeselect::buildAnalysisExport;
using zelkor::timeselect::frm2_UP;
using zelkor::timeselect::frmHelp1;
using zelkor::timeselect::Set_Start_Values;

// ---- The desktop ------------------------------------------------------------------------------

void CountingHost::formUnloaded(forms::Form& f) {
    if (m_last == &f) m_last = nullptr;
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), &f), m_pending.end());
    m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), &f), m_waiting.end());
}

void CountingHost::formActivated(forms::Form& form) {
    ++activations;
    if (&form != m_last) ++frontChanges;
    m_last = &form;
    if (echo) m_pending.push_back(&form);
}

void CountingHost::displayRequested(forms::Form& form) {
    // A desktop shows what an event left only after the event: a click that comes within a double
    // click's interval finds the window still waiting.
    m_waiting.push_back(&form);
}

void CountingHost::settle() {
    for (forms::Form* f : m_waiting) f->displayed();
    m_waiting.clear();
    while (!m_pending.empty() && activations <= runaway) {
        forms::Form* f = m_pending.front();
        m_pending.erase(m_pending.begin());
        if (f->Visible()) f->activate();
    }
    m_pending.clear();
}

// ---- The user's hands --------------------------------------------------------------------------

bool Hands::reachable(const forms::Form& f) {
    return f.loaded() && f.Visible() && f.Enabled();
}

bool Hands::reachable(const forms::Control& c) {
    const forms::Control* at = &c;
    while (at) {
        if (!at->Visible() || !at->Enabled()) return false;
        forms::Container& in = at->parent();
        if (auto* page = dynamic_cast<forms::TabPage*>(&in)) {
            // A control on a page of a tab strip is there while that page is in front.
            if (page->strip().Tab() != page->index()) return false;
            at = &page->strip();
        } else {
            at = in.asControl();
        }
    }
    return reachable(c.form());
}

bool Hands::reachable(const forms::Menu& m) {
    for (const forms::Menu* at = &m; at; at = at->parentMenu())
        if (!at->Visible() || !at->Enabled() || at->Caption() == "-") return false;
    return reachable(m.form());
}

// A point in twips from the control's top left corner lies on it.
bool Hands::onControl(const forms::Control& c, float x, float y) {
    return x >= 0 && y >= 0 && x <= c.Width() && y <= c.Height();
}

void Hands::need(bool reached, const forms::Form& f, const std::string& what) {
    if (reached) return;
    faults.push_back("the model pressed " + what + " of " + f.name() +
                     ", which no user can reach (hidden or disabled, or its window not shown)");
    throw Unreachable{};
}

void Hands::click(forms::Control& c) {
    need(reachable(c), c.form(), c.name());
    c.click();
}

void Hands::choose(forms::Menu& m) {
    need(reachable(m), m.form(), "the menu entry " + m.name());
    m.click();
}

void Hands::choose(forms::ListControl& list, int index) {
    need(reachable(list), list.form(), list.name());
    list.select(index);
}

void Hands::edit(forms::TextBox& box, const std::string& text) {
    need(reachable(box) && !box.Locked(), box.form(), box.name());
    box.edit(text);
}

void Hands::type(forms::TextBox& box, const std::string& text) {
    need(reachable(box) && !box.Locked(), box.form(), box.name());
    box.type(text);
}

void Hands::pressKey(forms::Control& c, int ascii) {
    need(reachable(c), c.form(), c.name());
    c.keyPress(ascii);
}

void Hands::mouseDown(forms::Control& c, int button, int shift, float x, float y) {
    need(reachable(c) && onControl(c, x, y), c.form(), c.name());
    c.mouseDown(button, shift, x, y);
}

void Hands::mouseUp(forms::Control& c, int button, int shift, float x, float y) {
    need(reachable(c) && onControl(c, x, y), c.form(), c.name());
    c.mouseUp(button, shift, x, y);
}

void Hands::clickCell(forms::Grid& grid, int r, int c) {
    need(reachable(grid), grid.form(), grid.name());
    grid.clickCell(r, c);
}

void Hands::dblClickCell(forms::Grid& grid, int r, int c) {
    need(reachable(grid), grid.form(), grid.name());
    grid.dblClickCell(r, c);
}

void Hands::showPageOf(forms::Control& c) {
    std::vector<forms::TabPage*> pages;
    for (forms::Control* at = &c; at;) {
        forms::Container& in = at->parent();
        auto* page = dynamic_cast<forms::TabPage*>(&in);
        if (page) pages.push_back(page);
        at = page ? &page->strip() : in.asControl();
    }
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        forms::TabStrip& strip = (*page)->strip();
        if (strip.Tab() == (*page)->index()) continue;
        need(reachable(strip), strip.form(), strip.name());
        strip.selectTab((*page)->index());
    }
}

void Hands::front(forms::Form& f) {
    need(f.loaded() && f.Visible(), f, "the window");
    f.activate();
}

void Hands::closeBox(forms::Form& f) {
    need(f.loaded() && f.Visible() && f.ControlBox(), f, "the close box");
    f.close();
}

// ---- Generated files --------------------------------------------------------------------------

namespace {

const char* const heads[] = {"U238", "U235", "Th232", "Pb208", "Pb207", "Pb206", "Pb204", "Hg202"};

// ---- Worlds with mercury and common lead
// Every third seed's files also carry 202Hg, and their 204 signal holds 204Hg besides common lead
// of 0 to 3 % of their 206Pb (by file), which the common-lead correction of those worlds removes.
constexpr int plainAnalytes = 7, leadedAnalytes = 8;

bool leadedSeed(std::uint32_t seed) {
    return seed % 3 == 0;
}

int analyteCount(bool leaded) {
    return leaded ? leadedAnalytes : plainAnalytes;
}

// The 204 and 202Hg signals of file n of a leaded world: 30 cps of 204Hg (202Hg/204Hg 4.3464)
// and the common lead's 204 beside a 206 signal of pb206.
void leadedSignals(int n, double pb206, double& pb204, double& hg202) {
    const double hg204 = 30, common = 0.01 * (n % 4);
    pb204 = hg204 + common * pb206 / 18.7;
    hg202 = hg204 * 4.3464;
}

// ----

// Counts of analyte j (index into heads) at slice i of file n: each file has its own lead levels,
// so its 206/238 and 207/206 differ from every other file's.
std::string countText(int n, int i, int j, bool leaded = false) {
    double signal[] = {100000, 725, 30000, 1500, 250 + 9.0 * n, 5000 + 400.0 * n, 20, 0};
    if (leaded) leadedSignals(n, signal[5], signal[6], signal[7]);
    const double ripple = 1 + 0.02 * std::sin(1.7 * i + j + n);
    return std::to_string(10 + (i > 10 ? signal[j] * ripple : 0));
}

// The columns of a raw file in the order they stand: 206Pb and 208Pb change places in a permuted
// file, as in a file from another instrument method.
std::vector<int> columnOrder(bool permuted, bool leaded = false) {
    std::vector<int> order =
        permuted ? std::vector<int>{0, 1, 2, 5, 4, 3, 6} : std::vector<int>{0, 1, 2, 3, 4, 5, 6};
    if (leaded) order.push_back(7);
    return order;
}

std::string rawText(int n, int slices, bool has207, bool permuted = false, bool leaded = false) {
    const std::vector<int> order = columnOrder(permuted, leaded);
    std::string f = "generated\r\nTime";
    for (int j : order)
        if (has207 || j != 4) f += std::string(",") + heads[j];
    f += "\r\n";
    for (int i = 1; i <= slices; ++i) {
        f += std::to_string(0.25 * i);
        for (int j : order)
            if (has207 || j != 4) f += "," + countText(n, i, j, leaded);
        f += "\r\n";
    }
    return f;
}

// The same analysis as a table copied from a spreadsheet: tabs between the cells, the time
// column first.
std::string pastedText(int n, int slices, bool leaded = false) {
    std::string f = "Time";
    for (int j = 0; j < analyteCount(leaded); ++j) f += std::string("\t") + heads[j];
    f += "\r\n";
    for (int i = 1; i <= slices; ++i) {
        f += std::to_string(0.25 * i);
        for (int j = 0; j < analyteCount(leaded); ++j) f += "\t" + countText(n, i, j, leaded);
        f += "\r\n";
    }
    return f;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string();
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t at; (at = line.find('\t', start)) != std::string::npos; start = at + 1)
        fields.push_back(line.substr(start, at - start));
    if (start < line.size()) fields.push_back(line.substr(start));
    return fields;
}

std::vector<std::string> splitLinesAny(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            if (!cur.empty()) lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// "2 to 9" -> 2, 9.
bool parseInterval(const std::string& text, int& from, int& until) {
    std::istringstream in(text);
    std::string to;
    return static_cast<bool>(in >> from >> to >> until) && to == "to";
}

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using type = C;
};

// A master file as its text says: the row count of its second line and the cells of the rows
// behind the 13 header lines (nFiles -1 when there is no count).
struct MasterText {
    int nFiles = -1;
    std::vector<std::vector<std::string>> rows;
};

MasterText readMasterText(const std::string& path) {
    MasterText m;
    std::vector<std::string> lines;
    const std::string text = vb::fileTextToUtf8(readBytes(path));
    for (std::size_t start = 0, end; start < text.size(); start = end + 2) {
        end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    if (lines.size() < 2) return m;
    const std::vector<std::string> counts = splitTabs(lines[1]);
    if (counts.size() < 2 || counts[0] != "No. of files:") return m;
    m.nFiles = static_cast<int>(vb::Val(counts[1]));
    for (int r = 1; r <= m.nFiles; ++r) {
        const std::size_t at = static_cast<std::size_t>(12 + r);
        m.rows.push_back(at < lines.size() ? splitTabs(lines[at]) : std::vector<std::string>());
    }
    return m;
}

// A press on the count-rate plot: by the user's hands, or (none) by the checker on the window of
// its own reduction, which it never shows.
void pressPlot(Hands* hands, frm2_UP& w, int button, int shift, float x) {
    if (hands)
        hands->mouseDown(w.pict1, button, shift, x, 0);
    else
        w.pict1.mouseDown(button, shift, x, 0);
}

// The four presses on the count-rate plot that mark the blank and the signal interval.
void pressSelection(Hands* hands, frm2_UP& w, long nSlices, const Selection& sel) {
    auto press = [&](int button, int shift, int slice) {
        const double x = sliceToX(slice, nSlices, w.pict1.Width());
        pressPlot(hands, w, button, shift, static_cast<float>(x));
    };
    press(1, 1, sel.blkStart);
    press(2, 1, sel.blkEnd);
    press(1, 0, sel.sigStart);
    press(2, 0, sel.sigEnd);
}

std::string key(const std::string& name, const Selection& sel) {
    return name + "|" + std::to_string(sel.blkStart) + "-" + std::to_string(sel.blkEnd) + "|" +
           std::to_string(sel.sigStart) + "-" + std::to_string(sel.sigEnd) +
           (sel.mark > 0 ? "|alt " + std::to_string(sel.mark) : std::string());
}

// An ALT + left press on the count-rate plot at a slice.
void pressMark(Hands* hands, frm2_UP& w, long nSlices, int slice) {
    const double x = sliceToX(slice, nSlices, w.pict1.Width());
    pressPlot(hands, w, 1, 4, static_cast<float>(x));
}

// A complete selection whose blank lies before its signal.
bool blankBeforeSignal(const Store& s) {
    if (s.blkStart.isBlank() || s.blkEnd.isBlank() || s.sigStart.isBlank() || s.sigEnd.isBlank())
        return false;
    return vb::Val(s.blkEnd.toText()) < vb::Val(s.sigStart.toText());
}

// A press the reduction refuses: a left press inside the blank (the signal would start on it) or
// a SHIFT + right press inside the signal (the blank would reach into it).
void pressRefused(ModelWorld& w) {
    const int blkStart = static_cast<int>(vb::Val(w.s.blkStart.toText()));
    const int blkEnd = static_cast<int>(vb::Val(w.s.blkEnd.toText()));
    const int sigStart = static_cast<int>(vb::Val(w.s.sigStart.toText()));
    const int sigEnd = static_cast<int>(vb::Val(w.s.sigEnd.toText()));
    // A slice a scripted case picks says itself where it lies.
    const bool inBlank = w.nextPick != 0 ? w.nextPick <= blkEnd
                                         : std::uniform_int_distribution<int>(0, 1)(w.rng) == 0;
    const int slice = inBlank ? w.pickBetween(blkStart, blkEnd) : w.pickBetween(sigStart, sigEnd);
    const double x = sliceToX(slice, w.s.nSlices, w.up()->pict1.Width());
    w.hands.mouseDown(w.up()->pict1, inBlank ? 1 : 2, inBlank ? 0 : 1, static_cast<float>(x), 0);
}

// Cells of a master row that follow from the file and its selection alone, whatever the phase:
// the measured ratios and the user ratios (the count rates are compared under their analytes'
// titles).
std::vector<int> measuredColumns() {
    std::vector<int> cols = {mst::mr68,    mst::mr68Err, mst::mr75,
                             mst::mr75Err, mst::mr76,    mst::mr76Err};
    for (int j = 1; j <= 5; ++j) {
        cols.push_back(mst::userRatioCol(j));
        cols.push_back(mst::userRatioErrCol(j));
    }
    return cols;
}

}  // namespace

ModelWorld::ModelWorld(std::uint32_t seed) : rng(seed) {
    Set_Start_Values(s, ZELKOR_PROGRAM_DIR);
    test::loadDeliveredSettings(s, fake);
    leadedWorld(seed);
    s.progVersion = "2.07";
    s.seqDataDir = dir.path() + "/";
    s.lastDataDir = dir.path();
    s.defaultsDir = std::string(ZELKOR_SOURCE_DIR) + "/data/defaults";
    files::Load_Standards(s, s, fake);
    for (int j = 1; j <= s.nStd; ++j) m_tableKnown.insert(s.stdName(j));
    prog.errorTitle = s.programTitle;
    prog.setHost(&host);
    writeFiles();
    prog.form<frm1_Settings>().Show();
    snapshot();
}

void ModelWorld::leadedWorld(std::uint32_t seed) {
    leaded = leadedSeed(seed);
    if (!leaded) return;
    // The mercury correction, and the common-lead correction by fixed ratios or by the model's
    // at a fixed age (the model at each analysis's own age takes the last sample's age while
    // standards are processed, which no fresh reduction can know).
    s.setHg_corr = 1;
    s.setComm_Pb = (seed / 3) % 2 == 0 ? 1 : 3;
    // Half of them start with "204Pb based correction" unticked, so that their standards enter
    // the drift factors as measured until the box is ticked.
    s.commPbOn = (seed / 6) % 2 == 0 ? 1 : 0;
}

ModelWorld::~ModelWorld() {
    prog.setHost(nullptr);
}

void ModelWorld::writeFiles() {
    int n = 0;
    auto add = [&](const std::string& name, int slices, bool readable, bool has207,
                   bool permuted = false) {
        ++n;
        RawFile f{name, slices, readable, has207, 0, permuted, n};
        if (readable) {
            dir.write(name, rawText(n, slices, has207, permuted, leaded));
            f.pb206AtSlice20 = std::stod(countText(n, 20, 5));
        } else {
            dir.write(name, "nothing useful\r\n");
        }
        files.push_back(f);
    };
    // Master A: five primary standards between four samples; master B has a standard without
    // 207Pb; master L has 26 rows, names with "é" and a file whose analyte columns stand in
    // another order.
    for (int r = 1; r <= 9; ++r) add("A0" + std::to_string(r) + ".csv", 40, true, true);
    for (int r = 1; r <= 5; ++r) add("B0" + std::to_string(r) + ".csv", 40, true, r != 3);
    add("C01.csv", 30, true, true);
    add("C02.csv", 40, true, true);
    add("bad.csv", 0, false, true);
    add("no207.csv", 40, true, false);
    add("Probe \u0159 A01.csv", 40, true, true);  // "ř": outside the master file's code page
    const std::vector<std::string> namesL = [] {
        std::vector<std::string> names;
        for (int r = 1; r <= 26; ++r) {
            const std::string no = (r < 10 ? "0" : "") + std::to_string(r);
            // The standards (every fourth row) carry the primary standard's abbreviation.
            const std::string mark = (r - 1) % 4 == 0 ? " 91500" : "";
            names.push_back(r == 4    ? "Zirkon \u00e9 L" + no + ".csv"
                            : r == 13 ? "Std \u00e9 L" + no + mark + ".csv"
                            : r == 5  ? "L" + no + " perm" + mark + ".csv"
                                      : "L" + no + mark + ".csv");
        }
        return names;
    }();
    for (std::size_t r = 0; r < namesL.size(); ++r) add(namesL[r], 40, true, true, r == 4);

    // The master files are the same in every world of a kind; they are made once.
    static std::map<bool, std::vector<std::string>> made;
    if (!made.count(leaded))
        made[leaded] = [this, &namesL] {
            auto record = std::make_unique<Store>();
            Store& m = *record;
            auto make = [&](const std::vector<std::string>& names,
                            const std::vector<bool>& standard) {
                const int rows = static_cast<int>(names.size());
                Set_Start_Values(m, ZELKOR_PROGRAM_DIR);
                test::loadDeliveredSettings(m, fake);
                m.progVersion = "2.07";
                m.mstPrimaryStd = "91500";
                m.nFixCols = 103;
                m.nAnalytes = analyteCount(leaded);
                for (int k = 1; k <= m.nAnalytes; ++k) m.analyteName(k) = heads[k - 1];
                m.nFiles = rows;
                m.nStdFiles = 0;
                for (int c = 0; c <= mst::recordEnd(m); ++c) {
                    m.mstMatrix(c, 0) = mst::columnTitle(m, c);
                    m.mstUnits(c) = mst::columnUnit(m, c).value_or("");
                }
                for (int r = 1; r <= rows; ++r) {
                    const bool isStd = standard[static_cast<std::size_t>(r - 1)];
                    for (int c = 0; c <= mst::recordEnd(m); ++c) m.mstMatrix(c, r) = Value();
                    m.mstMatrix(mst::fileName, r) = names[static_cast<std::size_t>(r - 1)];
                    m.mstMatrix(mst::fileNo, r) = r;
                    m.mstMatrix(mst::rowType, r) = isStd ? "STD" : "";
                    if (isStd) {
                        m.mstMatrix(mst::rowStdName, r) = "91500";
                        ++m.nStdFiles;
                    }
                }
                m.fileListMode = 1;
                // Each under a name of its own: the record would not write again over a file
                // of its own that was removed since.
                const std::string path = dir.file("made" + std::to_string(rows) + ".mst");
                Save_Master(m, fake, path);
                const std::string bytes = readBytes(path);
                std::filesystem::remove(path);
                return bytes;
            };
            auto numbered = [](const std::string& prefix, int rows) {
                std::vector<std::string> names;
                for (int r = 1; r <= rows; ++r)
                    names.push_back(prefix + std::to_string(r) + ".csv");
                return names;
            };
            // Standards on odd rows in A and B, on every fourth row in L.
            auto every = [](int rows, int step) {
                std::vector<bool> s;
                for (int r = 1; r <= rows; ++r) s.push_back((r - 1) % step == 0);
                return s;
            };
            return std::vector<std::string>{make(numbered("A0", 9), every(9, 2)),
                                            make(numbered("B0", 5), every(5, 2)),
                                            make(namesL, every(26, 4))};
        }();
    const std::vector<std::string>& masters = made[leaded];
    masterA = dir.write("seqA.mst", masters[0]);
    masterB = dir.write("seqB.mst", masters[1]);
    masterL = dir.write("seqL.mst", masters[2]);
    m_masterRows[masterA] = 9;
    m_masterRows[masterB] = 5;
    m_masterRows[masterL] = 26;
    secondaryWorld();
    fake.messages.clear();
}

// ---- A master with secondary standards
// Master S over the files of master A: the primary standard 91500 on rows 1, 5 and 9, the
// secondary materials Plesovice (rows 2, 7) and GJ-1 (rows 4, 8), samples between them; its header
// line 6 names all three, as a master made by the file list does.
void ModelWorld::secondaryWorld() {
    static std::map<bool, std::string> made;
    if (!made.count(leaded)) {
        auto record = std::make_unique<Store>();
        Store& m = *record;
        Set_Start_Values(m, ZELKOR_PROGRAM_DIR);
        test::loadDeliveredSettings(m, fake);
        m.progVersion = "2.07";
        m.nFixCols = 103;
        m.nAnalytes = analyteCount(leaded);
        for (int k = 1; k <= m.nAnalytes; ++k) m.analyteName(k) = heads[k - 1];
        const char* const line6[] = {"Standard types:3", "91500", "Plesovice", "GJ-1"};
        for (int k = 0; k < 4; ++k) m.mstHeader(k + 1, 6) = line6[k];
        m.mstPrimaryStd = "91500";
        const std::pair<const char*, const char*> kinds[] = {
            {"STD", "91500"},      {"St_2", "Plesovice"}, {"", ""},
            {"St_3", "GJ-1"},      {"STD", "91500"},      {"", ""},
            {"St_2", "Plesovice"}, {"St_3", "GJ-1"},      {"STD", "91500"}};
        m.nFiles = 9;
        m.nStdFiles = 0;
        for (int c = 0; c <= mst::recordEnd(m); ++c) {
            m.mstMatrix(c, 0) = mst::columnTitle(m, c);
            m.mstUnits(c) = mst::columnUnit(m, c).value_or("");
        }
        for (int r = 1; r <= m.nFiles; ++r) {
            const auto& [type, material] = kinds[r - 1];
            m.mstMatrix(mst::fileName, r) = "A0" + std::to_string(r) + ".csv";
            m.mstMatrix(mst::fileNo, r) = r;
            m.mstMatrix(mst::rowType, r) = std::string(type);
            m.mstMatrix(mst::rowStdName, r) = std::string(material);
            if (std::string(type) == "STD") ++m.nStdFiles;
        }
        m.fileListMode = 1;
        const std::string path = dir.file("made.mst");
        Save_Master(m, fake, path);
        made[leaded] = readBytes(path);
        std::filesystem::remove(path);
    }
    masterS = dir.write("seqS.mst", made[leaded]);
    m_masterRows[masterS] = 9;
}

const RawFile& ModelWorld::file(const std::string& name) const {
    for (const RawFile& f : files)
        if (f.name == name) return f;
    throw std::out_of_range("no generated file " + name);
}

const RawFile& ModelWorld::pickFile() {
    return files[std::uniform_int_distribution<std::size_t>(0, files.size() - 1)(rng)];
}

std::string ModelWorld::freshMasterName() {
    static int counter = 0;
    return dir.file("saved" + std::to_string(++counter) + ".mst");
}

frm2_UP* ModelWorld::up() const {
    return prog.loadedForm<frm2_UP>();
}

frm1_Settings* ModelWorld::start() const {
    return prog.loadedForm<frm1_Settings>();
}

template <class F>
F* ModelWorld::shown() const {
    F* f = prog.loadedForm<F>();
    return f && f->Visible() ? f : nullptr;
}

Selection ModelWorld::pickSelection(int slices) {
    const int blk[][2] = {{2, 9}, {3, 8}};
    const int sigFrom[] = {13, 15};
    const int sigEndBack[] = {2, 6};
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const int b = pick(2);
    return {blk[b][0], blk[b][1], sigFrom[pick(2)], slices - sigEndBack[pick(2)]};
}

int ModelWorld::pickBetween(int lo, int hi) {
    if (nextPick != 0) return std::exchange(nextPick, 0);
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

void ModelWorld::selectByMouse(const Selection& sel) {
    pressSelection(&hands, *up(), s.nSlices, sel);
}

// ---- The reference ------------------------------------------------------------------------------

std::string RowContext::key() const {
    std::string k;
    for (int slot : {1, 2, 3, 5}) k += std::to_string(method[slot]);
    k += "|" + std::to_string(tzeroErr) + std::to_string(errTimes) + std::to_string(ageErrMa);
    if (commonLead > 0) k += "|lead" + std::to_string(commonLead) + (leadRemoved ? "" : "u");
    for (const std::string& f : factors) k += "|" + f;
    return k;
}

namespace {

// The averaging method a ratio title names, or `otherwise`.
int methodOfTitle(const std::string& title, int otherwise) {
    if (title.find("AMoR") != std::string::npos) return 2;
    if (title.find("MEDoR") != std::string::npos) return 3;
    if (title.find("Tzero") != std::string::npos) return 4;
    if (title.find("RoMa") != std::string::npos) return 1;
    return otherwise;
}

int settingNumber(const Value& v, int otherwise) {
    return v.isNumber() ? static_cast<int>(v.number()) : otherwise;
}

// The columns a drift correction fills or that follow from its factors: the ages and
// discordances, the corrected ratios and the common-lead corrected ratios and ages.
std::vector<int> correctedColumns() {
    std::vector<int> cols;
    for (int c = mst::ageFcr68; c <= mst::discII; ++c) cols.push_back(c);
    for (int c = mst::fcr68; c <= mst::rhoFcr; ++c) cols.push_back(c);
    for (int c = mst::ccr68; c <= mst::rhoCcr; ++c) cols.push_back(c);
    for (int c = mst::ageCcr68; c <= mst::discIIc; ++c) cols.push_back(c);
    return cols;
}

// Digits behind the decimal point of a number's text ("1.2E-05" counts 6).
int decimalsOf(const std::string& text) {
    const std::size_t dot = text.find('.');
    const std::size_t e = text.find_first_of("Ee");
    int d = 0;
    if (dot != std::string::npos)
        d = static_cast<int>((e == std::string::npos ? text.size() : e) - dot - 1);
    if (e != std::string::npos) d -= std::atoi(text.c_str() + e + 1);
    return d;
}

// A cell of the record and the text its file holds: the same text, or the same number.
bool sameCell(const std::string& a, const std::string& b) {
    double x = 0, y = 0;
    return a == b || (vb::parseNumber(a, x) && vb::parseNumber(b, y) && x == y);
}

// The slack of an age error formed from a ratio and its relative error (%) as a row states them,
// each rounded to its decimals. A decay age's error grows with the ratio's error faster than in
// proportion (without bound as the error nears 100 %: the lower ratio nears 0), so half a unit of
// each is carried through the age's own error. A 207/206 age's error is propagated at the age
// found for the ratio, a step of 0.1 Ma: the ratio's error times (e^(l238 t) - 1) over the slope
// of the ratio with the age, besides the decay constants' small terms. So it moves with the ratio
// and its error in proportion, and with the age at the rate that quotient changes (near a tenth
// of a per mille per step at 2.6 Ga, more at young ages); a rounded ratio that falls into another
// step than the unrounded one (the row's age and the fresh one tell) moves it by that rate.
// Infinite where the lowered ratio leaves no age.
double ageErrorSlack(double ageErr, bool decayAge, const std::string& ratioText,
                     const std::string& errText, double rowAgeMa = 0, double freshAgeMa = 0,
                     bool errInMa = true) {
    double r = 0, e = 0;
    if (!vb::parseNumber(ratioText, r) || !vb::parseNumber(errText, e) || !(e > 0)) return 0;
    const double he = 0.5 * std::pow(10.0, -decimalsOf(errText));
    const double hr = 0.5 * std::pow(10.0, -decimalsOf(ratioText));
    if (!decayAge) {
        // The one-sigma error per unit of the ratio's absolute error at age t (Ma), in Ma or in
        // per cent of the age as the row states it.
        const auto perRatioErr = [errInMa](double t, double ratio) {
            constexpr double l238 = 1.55125e-4, l235 = 9.8485e-4, u85 = 137.88;  // per Ma
            const double e8 = std::exp(l238 * t);
            const double slope = l235 * std::exp(l235 * t) / u85 - l238 * ratio * e8;
            const double ma = (e8 - 1) / std::fabs(slope);
            return errInMa ? ma : ma / t;
        };
        if (!(rowAgeMa > 0) || !(freshAgeMa > 0)) return std::fabs(ageErr) * (he / e + hr / r);
        const double fresh = r * e * perRatioErr(freshAgeMa, r);
        if (!(fresh > 0) || !std::isfinite(fresh)) return std::fabs(ageErr) * (he / e + hr / r);
        double worst = 0;
        for (double dr : {-hr, hr})
            for (double de : {-he, he}) {
                const double row = (r + dr) * (e + de) * perRatioErr(rowAgeMa, r + dr);
                worst = std::max(worst, std::fabs(row / fresh - 1));
            }
        return std::fabs(ageErr) * worst;
    }
    // The age error in units of 1/lambda: the age of the ratio less that of the ratio lowered by
    // its error.
    const auto spread = [](double ratio, double errPct) {
        const double lowered = 1 + ratio - ratio * errPct / 100;
        return lowered > 0 ? std::log1p(ratio) - std::log(lowered) : HUGE_VAL;
    };
    const double stated = spread(r, e);
    if (!(stated > 0) || std::isinf(stated)) return 0;
    double worst = 0;
    for (double dr : {-hr, hr})
        for (double de : {-he, he})
            worst = std::max(worst, std::fabs(spread(r + dr, e + de) / stated - 1));
    return std::fabs(ageErr) * worst;
}

// Two texts of one value rounded to their own decimals (the drift window and a save round
// differently, and the drift window divides the stored, rounded measured ratio): equal within two
// units of the coarser last digit. Texts that are not numbers
// agree only as they stand.
bool agree(const std::string& a, const std::string& b, double slack = 0) {
    if (a == b) return true;
    // A value that cannot be given: the drift window leaves it empty, a save writes 0 or "n. c.".
    auto none = [](const std::string& t) { return t == "0" || t == "n. c." || t == "n.c."; };
    if ((a.empty() && none(b)) || (none(a) && b.empty())) return true;
    double x = 0, y = 0;
    if (!vb::parseNumber(a, x) || !vb::parseNumber(b, y)) return false;
    const int d = std::min(decimalsOf(a), decimalsOf(b));
    return std::fabs(x - y) <= 2.0001 * std::pow(10.0, -d) + slack;
}

}  // namespace

RowContext ModelWorld::settingsContext() const {
    RowContext c;
    for (int slot : {1, 2, 3, 5}) c.method[slot] = settingNumber(s.setUserAver(slot), 4);
    c.tzeroErr = settingNumber(s.setTzerEr, 0);
    c.errTimes = settingNumber(s.setErr_times, 2);
    c.ageErrMa = settingNumber(s.setAgeErr, 0) == 1 ? 1 : 0;
    if (leaded) c.commonLead = settingNumber(s.setComm_Pb, 0);
    if (leaded) c.leadRemoved = settingNumber(s.commPbOn, 1) > 0 ? 1 : 0;
    return c;
}

void RowContext::takeLeadNote(const std::string& note) {
    // A row saved with the box unticked says "no"; ticked, or disabled for want of a positive
    // 204 signal, the reduction with the box ticked gives it.
    leadRemoved = note == "no" ? 0 : 1;
}

RowContext ModelWorld::recordContext(int r) const {
    RowContext c = settingsContext();
    const int cols[] = {0, mst::mr68, mst::mr75, mst::mr82, 0, mst::mr76};
    for (int slot : {1, 2, 3, 5})
        c.method[slot] = methodOfTitle(s.mstMatrix(cols[slot], 0).toText(), c.method[slot]);
    const std::string errTitle = s.mstMatrix(mst::mr68Err, 0).toText();
    if (errTitle.find("parallel intercept") != std::string::npos) c.tzeroErr = 0;
    if (errTitle.find("95% C.I.") != std::string::npos) c.tzeroErr = 1;
    const std::string unit = s.mstUnits(mst::ageFcr68Err);
    const std::size_t pm = unit.find("\u00b1");
    if (pm != std::string::npos && pm + 2 < unit.size() && unit[pm + 2] >= '1' &&
        unit[pm + 2] <= '9')
        c.errTimes = unit[pm + 2] - '0';
    if (!unit.empty()) c.ageErrMa = unit.find("[Ma]") != std::string::npos ? 1 : 0;
    if (r > 0 && leaded) c.takeLeadNote(s.mstMatrix(mst::pbCorrNote, r).toText());
    if (r > 0 && !s.mstMatrix(mst::ff68, r).isBlank())
        for (int col = mst::ff68; col <= mst::ff76Err; ++col)
            c.factors.push_back(s.mstMatrix(col, r).toText());
    return c;
}

const Reference& ModelWorld::reference(const std::string& name, const Selection& sel,
                                       const RowContext& context) {
    const std::string k = key(name, sel) + "|" + context.key();
    // The files are alike in every world, so one reduction serves every run of the process.
    static std::map<std::string, Reference> references;
    auto found = references.find(k);
    if (found != references.end()) return found->second;
    Reference& out = references[k];
    const RawFile& raw = file(name);
    if (!raw.readable || !raw.has207) return out;

    auto ref = std::make_unique<Store>();
    Store& r = *ref;
    test::FakePlatform platform;
    platform.clock = fake.clock;
    Program refProg(r, platform);
    Set_Start_Values(r, ZELKOR_PROGRAM_DIR);
    test::loadDeliveredSettings(r, platform);
    r.progVersion = s.progVersion;
    r.defaultsDir = s.defaultsDir;
    files::Load_Standards(r, r, platform);
    for (int slot : {1, 2, 3, 5}) r.setUserAver(slot) = context.method[slot];
    r.setTzerEr = context.tzeroErr;
    r.setErr_times = context.errTimes;
    r.setAgeErr = context.ageErrMa;
    if (context.commonLead > 0) {
        r.setHg_corr = 1;
        r.setComm_Pb = context.commonLead;
        r.commPbOn = context.leadRemoved;
    }
    r.dataFilePath = dir.file(name);
    r.dataFileName = name;
    auto& w = refProg.form<frm2_UP>();
    w.Open_Manager();
    if (r.nSlices != raw.slices) return out;
    const bool corrected = !context.factors.empty();
    r.nFixCols = 103;
    r.curRow = 1;
    r.mstMatrix(mst::fileName, 1) = name;
    if (corrected) {
        // The correction's factors stand in the row; the nominal values' uncertainties are those
        // of the primary standard.
        r.mstPhase = 3;
        for (int c = mst::ff68; c <= mst::ff76Err; ++c)
            r.mstMatrix(c, 1) = context.factors[static_cast<std::size_t>(c - mst::ff68)];
        for (int j = 1; j <= r.nStd; ++j) {
            if (r.stdName(j) != "91500") continue;
            const std::pair<Value Store::*, double> refErr[] = {
                {&Store::refErr68, vb::Val(r.std68Err(j)) * 100 / vb::Val(r.std68(j))},
                {&Store::refErr75, vb::Val(r.std75Err(j)) * 100 / vb::Val(r.std75(j))},
                {&Store::refErr82, vb::Val(r.std82Err(j)) * 100 / vb::Val(r.std82(j))},
                {&Store::refErr76, vb::Val(r.std76Err(j)) * 100 / vb::Val(r.std76(j))}};
            for (const auto& [member, value] : refErr) r.*member = value;
        }
    }
    pressSelection(nullptr, w, r.nSlices, sel);
    if (sel.mark > 0) pressMark(nullptr, w, r.nSlices, sel.mark);
    if (!r.reductionDone) return out;
    // What a row or a line names is what was reduced only when the presses of that selection
    // are taken as they stand and the reduction ran on them.
    const std::string pressed = r.blkStart.toText() + "-" + r.blkEnd.toText() + "|" +
                                r.sigStart.toText() + "-" + r.sigEnd.toText();
    if (pressed != std::to_string(sel.blkStart) + "-" + std::to_string(sel.blkEnd) + "|" +
                       std::to_string(sel.sigStart) + "-" + std::to_string(sel.sigEnd) ||
        r.analysisReducedLoad != r.analysisLoad) {
        out.selectionRefused = true;
        out.reducedSelection = pressed;
        return out;
    }
    for (int slot : {1, 2, 3, 5}) out.shown[slot] = leadingNumber(r.adoptedValue(slot));
    try {
        if (!corrected) r.mstPhase = 1;
        const std::vector<Value> row = w.buildResultRow(false);
        auto text = [&](int c) { return row[static_cast<std::size_t>(c)].toText(); };
        for (int c : measuredColumns()) out.rowCells[c] = text(c);
        if (corrected)
            for (int c : correctedColumns()) out.correctedCells[c] = text(c);
        const int nA = w.resultAnalyteCount();
        for (int i = 1; i <= nA; ++i) {
            const std::string& analyte = r.analyteName(i);
            out.byTitle[analyte] = text(mst::lastFixed + 1 + i);
            out.byTitle["rse " + analyte] = text(mst::lastFixed + 2 + nA + i);
            out.byTitle["BLK " + analyte] = text(mst::lastFixed + 3 + 2 * nA + i);
            out.byTitle["sdBLK " + analyte] = text(mst::lastFixed + 4 + 3 * nA + i);
        }
        r.mstPhase = 1;
        const AnalysisExport lines =
            buildAnalysisExport(r, w.lblOM.Caption, w.txtSD.Text, platform.now());
        out.exportFields = splitTabs(lines.data);
        out.reduced = true;
    } catch (const std::exception&) {
        out.reduced = false;
    }
    return out;
}

// ---- Another import layout
// A default file whose ".csv" files' first data line is another (3 <-> 4), loaded while a master
// is open: its rows' layout stays. Without an open master the model's files would be read one line
// late, which its references do not follow.
namespace {

bool layoutLoadPossible(ModelWorld& w) {
    return mst::masterOpen(w.s);
}

// Writes the default file `name` of the settings in force, `setting` given `value` in it; the
// setting in force stays.
std::optional<std::string> defaultFileWith(ModelWorld& w, const char* name, Value& setting,
                                           const Value& value) {
    const std::string path = w.pathOf(name);
    std::filesystem::remove(path);
    const Value kept = setting;
    setting = value;
    const bool written = files::Save_Defaults(w.s, w.s, w.fake, path);
    setting = kept;
    if (!written) return std::nullopt;
    return path;
}

// Writes the default file of the settings in force with the other first data line.
std::optional<std::string> otherLayoutFile(ModelWorld& w) {
    return defaultFileWith(w, "other-layout.def", w.s.setCSVdatLINE,
                           zelkor::numberOrZero(w.s.setCSVdatLINE) == 4 ? 3 : 4);
}

// A default file of the settings in force, or of another averaging method for 206Pb/238U, loaded
// under an open analysis: loading one switches the common-lead correction on wherever it names a
// correction, a box the user unticked included, and the analysis on screen follows the settings
// it brings. Its integration and layout are those in force, so the model's files read alike.
std::optional<std::string> settingsFile(ModelWorld& w, bool otherMethod) {
    Value& method = w.s.setUserAver(1);
    if (!otherMethod) return defaultFileWith(w, "in-force.def", method, method);
    const int now = static_cast<int>(zelkor::numberOrZero(method));
    return defaultFileWith(w, "other-method.def", method,
                           (now + std::uniform_int_distribution<int>(0, 2)(w.rng)) % 4 + 1);
}

// A cell of the standards' table typed over: a click on the cell opens its editor, the text
// there is cleared and the new one typed key by key, then committed with Enter.
void typeIntoCell(ModelWorld& w, frm_Defaults& d, int col, const std::string& text) {
    w.hands.showPageOf(d.FlexGrid_STD);
    w.hands.clickCell(d.FlexGrid_STD, 1, col);
    w.hands.edit(d.txtCell, "");
    w.hands.type(d.txtCell, text);
    w.hands.pressKey(d.txtCell, 13);
}

// The open master, whose rows know their layout, opened again after the first data line was
// changed in Customize Import outside the sequence: a table pasted on the start window goes on
// as individual processing, the layout is changed there, and the master is opened again from
// the time-selection window that "Next Step" shows.
bool reopenPossible(ModelWorld& w) {
    const frm1_Settings* start = w.shown<frm1_Settings>();
    return start && Hands::reachable(start->cmdPaste1) && Hands::reachable(start->mnuImport) &&
           mst::masterOpen(w.s) && !w.s.rowSource.empty() && !w.s.mstPath.empty() &&
           w.s.mstPath == w.s.mstDataDir + files::stripPath(w.s.mstPath);
}

// The first data line of the ".csv" layout typed into Customize Import and applied.
void applyFirstDataLine(ModelWorld& w, const std::string& line) {
    w.hands.choose(w.start()->mnuImport);
    if (auto* import = w.shown<frm_InputForm>()) {
        w.hands.showPageOf(import->txtCSVdat);
        w.hands.edit(import->txtCSVdat, line);
        w.hands.click(import->cmdApply);
        if (w.shown<frm_InputForm>()) w.hands.click(import->cmdCancel);
    }
}

void reopenAfterLayoutChange(ModelWorld& w) {
    const std::string master = w.s.mstPath;
    const std::string line = w.s.setCSVdatLINE.toText();
    w.hands.click(w.start()->cmdPaste1);
    applyFirstDataLine(w, zelkor::numberOrZero(w.s.setCSVdatLINE) == 4 ? "3" : "4");
    // "Next Step", then the time-selection window's "Open master file": its button where the
    // window shows it, else its File menu.
    if (frm1_Settings* start = w.shown<frm1_Settings>(); start && Hands::reachable(start->cmdOK1))
        w.hands.click(start->cmdOK1);
    if (frm2_UP* up = w.up(); up && up->Visible()) {
        w.nextOpen(master);
        if (Hands::reachable(up->cmdOpen))
            w.hands.click(up->cmdOpen);
        else if (Hands::reachable(up->mnuFile1(0)))
            w.hands.choose(up->mnuFile1(0));
    }
    if (w.s.mstPath == master && mst::masterOpen(w.s) && w.s.seqMode.isTrue()) return;
    // Where the master could not be opened again, the user puts the layout back as it was.
    if (frm2_UP* up = w.up(); up && Hands::reachable(up->cmdBack)) w.hands.click(up->cmdBack);
    if (frm1_Settings* start = w.shown<frm1_Settings>();
        start && Hands::reachable(start->mnuImport))
        applyFirstDataLine(w, line);
}

}  // namespace

// ---- Other writers
// A second program on the same folder: the settings delivered, with the mercury and common-lead
// switches of this world, so that what it saves is what a fresh reduction of its files gives.
struct ModelWorld::OtherProgram {
    Store s;
    test::FakePlatform fake;
    Program prog{s, fake};
};

std::unique_ptr<ModelWorld::OtherProgram> ModelWorld::openOtherProgram() {
    auto other = std::make_unique<OtherProgram>();
    Store& o = other->s;
    Set_Start_Values(o, ZELKOR_PROGRAM_DIR);
    test::loadDeliveredSettings(o, other->fake);
    o.progVersion = s.progVersion;
    o.seqDataDir = s.seqDataDir;
    o.lastDataDir = s.lastDataDir;
    o.defaultsDir = s.defaultsDir;
    files::Load_Standards(o, o, other->fake);
    if (leaded) {
        o.setHg_corr = 1;
        o.setComm_Pb = s.setComm_Pb;
        o.commPbOn = s.commPbOn;
    }
    other->fake.clock = fake.clock;
    // Whatever it asks is answered Yes: it works on the master though this program has it open.
    for (int i = 0; i < 12; ++i) other->fake.answers.push_back(platform::Answer::Yes);
    // It starts as the program does, with its start window, and opens the master there.
    auto& start = other->prog.form<frm1_Settings>();
    start.Show();
    other->fake.openAnswers.push_back(s.mstPath);
    hands.click(start.cmdOpenMaster);
    auto* w = other->prog.loadedForm<frm2_UP>();
    if (!w || !w->Visible() || other->s.mstPath != s.mstPath || other->s.nSlices <= 20)
        return nullptr;
    pressSelection(&hands, *w, other->s.nSlices, pickSelection(static_cast<int>(other->s.nSlices)));
    return other;
}

namespace {

// The open master of this world is a file on disk.
bool masterOnDisk(ModelWorld& w) {
    return !w.s.mstName.empty() && !w.s.mstPath.empty() && files::fileExists(w.s.mstPath);
}

// The other program saves the row it opened.
void otherSavesARow(ModelWorld& w) {
    const auto other = w.openOtherProgram();
    if (!other) return;
    auto& up = other->prog.form<frm2_UP>();
    if (Hands::reachable(up.cmdTarolEs(1))) w.hands.click(up.cmdTarolEs(1));
}

// The other program processes every standard and, once they are all done, saves the correction.
void otherCorrects(ModelWorld& w) {
    const auto other = w.openOtherProgram();
    if (!other) return;
    auto& up = other->prog.form<frm2_UP>();
    if (Hands::reachable(up.cmdProcStd)) w.hands.click(up.cmdProcStd);
    if (other->s.mstPhase != 2 || !Hands::reachable(up.cmdInterpolation)) return;
    w.hands.click(up.cmdInterpolation);
    auto* d = other->prog.loadedForm<frm_Regress>();
    for (int k = 0; k <= 3 && d && d->Visible(); ++k) {
        if (!Hands::reachable(d->optIsoPL[k])) continue;
        w.hands.click(d->optIsoPL[k]);
        w.hands.click(d->optInt[0]);
        w.hands.click(d->cmdInterpolate2);
    }
    if (d && d == other->prog.loadedForm<frm_Regress>() && Hands::reachable(d->cmdSave))
        w.hands.click(d->cmdSave);
}

// An editor changes the remark of a row that has none, and saves the file in place.
void editByHand(ModelWorld& w) {
    std::string bytes = readBytes(w.s.mstPath);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < bytes.size(); start = end + 2) {
        end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
    }
    std::vector<std::size_t> free;
    for (std::size_t i = 13; i < lines.size(); ++i) {
        const std::vector<std::string> f = splitTabs(lines[i]);
        if (f.size() > mst::remark && f[mst::remark].empty() && !f[mst::fileName].empty())
            free.push_back(i);
    }
    if (free.empty()) return;
    const std::size_t at =
        free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(w.rng)];
    std::vector<std::string> f = splitTabs(lines[at]);
    f[mst::remark] = "seen by hand";
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i) line += (i ? "\t" : "") + f[i];
    lines[at] = line;
    bytes.clear();
    for (const std::string& l : lines) bytes += l + "\r\n";
    std::ofstream(w.s.mstPath, std::ios::binary | std::ios::trunc) << bytes;
}

// Another master's bytes copied over the open one.
void replaceByAnother(ModelWorld& w) {
    std::vector<std::string> others;
    for (const auto& e : std::filesystem::directory_iterator(w.dir.path()))
        if (e.path().extension() == ".mst" && e.path().string() != w.s.mstPath)
            others.push_back(e.path().string());
    if (others.empty()) return;
    std::sort(others.begin(), others.end());
    const std::string from =
        others[std::uniform_int_distribution<std::size_t>(0, others.size() - 1)(w.rng)];
    std::ofstream(w.s.mstPath, std::ios::binary | std::ios::trunc) << readBytes(from);
}

}  // namespace

// ---- Actions
// --------------------------------------------------------------------------------------

const std::vector<ModelWorld::Action>& ModelWorld::actions() {
    using W = ModelWorld;
    // A control of window F while F is shown.
    auto onShown = [](auto member) {
        return [member](W& w) {
            using F = typename MemberOf<decltype(member)>::type;
            F* f = w.shown<F>();
            return f && Hands::reachable(f->*member);
        };
    };
    // Each ratio with the straight line, "Interpolate now", while the drift window stays shown.
    // A list's item chosen at random, as a click in its drop-down does.
    static const auto chooseAny = [](W& w, forms::ComboBox& combo) {
        if (combo.ListCount() < 1) return;
        w.hands.choose(combo, std::uniform_int_distribution<int>(0, combo.ListCount() - 1)(w.rng));
    };
    static const auto acceptEveryRatio = [](W& w, frm_Regress* d) {
        for (int k = 0; k <= 3 && d == w.shown<frm_Regress>(); ++k) {
            // A ratio the primary standard gives no value for is not offered.
            if (!Hands::reachable(d->optIsoPL[k])) continue;
            w.hands.click(d->optIsoPL[k]);
            w.hands.click(d->optInt[0]);
            w.hands.click(d->cmdInterpolate2);
        }
    };
    auto tarol = [](int i) {
        return [i](W& w) {
            return w.up() && w.up()->Visible() && Hands::reachable(w.up()->cmdTarolEs(i));
        };
    };
    // Entry i of a menu of the start window or of the time-selection window, while it is shown.
    auto startMenu = [](forms::ControlArray<forms::Menu> frm1_Settings::*menu, int i) {
        return [menu, i](W& w) {
            frm1_Settings* f = w.shown<frm1_Settings>();
            return f && Hands::reachable((f->*menu)(i));
        };
    };
    auto upMenu = [](forms::ControlArray<forms::Menu> frm2_UP::*menu, int i) {
        return [menu, i](W& w) {
            frm2_UP* f = w.up();
            return f && f->Visible() && Hands::reachable((f->*menu)(i));
        };
    };
    auto mnu = [upMenu](int i) { return upMenu(&frm2_UP::mnuFile1, i); };
    auto pickMaster = [](W& w) {
        const int pick = std::uniform_int_distribution<int>(0, 5)(w.rng);
        return pick < 2 ? w.masterA : pick < 4 ? w.masterB : pick < 5 ? w.masterL : w.masterS;
    };
    // An export of the file list: the clipboard then holds the export, not one analysis.
    auto listExport = [](forms::CommandButton frm_FileList::*button) {
        return [button](W& w) {
            w.m_listExported = true;
            w.hands.click(w.shown<frm_FileList>()->*button);
        };
    };
    auto defaults = [](W& w) { return w.shown<frm_Defaults>(); };
    // A default file of the settings in force, or of another method, chosen on the start window
    // or in the time-selection window's Defaults menu.
    auto loadSettings = [](bool fromStartWindow, bool otherMethod) {
        return [fromStartWindow, otherMethod](W& w) {
            const auto path = settingsFile(w, otherMethod);
            if (!path) return;
            w.nextOpen(*path);
            if (fromStartWindow)
                w.hands.click(w.start()->cmdChooseSET);
            else
                w.hands.choose(w.up()->mnuDefault(0));
        };
    };
    static const std::vector<Action> listed = {
        // The start window.
        {"start: Individual processing", onShown(&frm1_Settings::cmdIndividual),
         [](W& w) { w.hands.click(w.start()->cmdIndividual); }},
        {"start: Browse", onShown(&frm1_Settings::cmdChooseUP),
         [](W& w) {
             w.nextOpen(w.pathOf(w.pickFile().name));
             w.hands.click(w.start()->cmdChooseUP);
         }},
        {"start: Next Step", onShown(&frm1_Settings::cmdOK1),
         [](W& w) { w.hands.click(w.start()->cmdOK1); }},
        {"start: Create a master file", onShown(&frm1_Settings::cmdCreate),
         [](W& w) { w.hands.click(w.start()->cmdCreate); }},
        {"start: Open master file", onShown(&frm1_Settings::cmdOpenMaster),
         [pickMaster](W& w) {
             w.nextOpen(pickMaster(w));
             w.hands.click(w.start()->cmdOpenMaster);
         },
         // Opening a master file reads the whole record: chosen less often than the rest.
         0.25},
        {"start: File > Open data file", startMenu(&frm1_Settings::mnuFile, 0),
         [](W& w) {
             w.nextOpen(w.pathOf(w.pickFile().name));
             w.hands.choose(w.start()->mnuFile(0));
         }},
        {"start: Paste", onShown(&frm1_Settings::cmdPaste1),
         [](W& w) {
             // A table of a generated file, or (now and then) text that is no table.
             const RawFile& f = w.pickFile();
             const bool table = f.readable && std::uniform_int_distribution<int>(0, 3)(w.rng) > 0;
             w.fake.clipboard =
                 table ? pastedText(f.number, f.slices, w.leaded) : "nothing useful\r\n";
             w.m_clipboardBefore = w.fake.clipboard;
             w.hands.click(w.start()->cmdPaste1);
         }},
        // A default file that integrates the slices otherwise than the settings in force: loaded
        // under an open master, the master's integration stays.
        {"start: Load a default file of another integration", onShown(&frm1_Settings::cmdChooseSET),
         [](W& w) {
             const auto path = defaultFileWith(w, "other-integration.def", w.s.setFusion,
                                               zelkor::numberOrZero(w.s.setFusion) == 2 ? 1 : 2);
             if (!path) return;
             w.nextOpen(*path);
             w.hands.click(w.start()->cmdChooseSET);
         }},
        {"start: Load a default file of another layout",
         [](W& w) {
             return w.shown<frm1_Settings>() && Hands::reachable(w.start()->cmdChooseSET) &&
                    layoutLoadPossible(w);
         },
         [](W& w) {
             if (const auto path = otherLayoutFile(w)) {
                 w.nextOpen(*path);
                 w.hands.click(w.start()->cmdChooseSET);
             }
         }},
        // Only while the master on disk is as this program left it: its rows' layout comes back
        // from that file.
        {"start: reopen the master after a layout change",
         [](W& w) { return reopenPossible(w) && !w.m_outside.count(w.s.mstPath); },
         [](W& w) {
             const RawFile* f = &w.pickFile();
             while (!f->readable) f = &w.pickFile();
             w.fake.clipboard = pastedText(f->number, f->slices, w.leaded);
             w.m_clipboardBefore = w.fake.clipboard;
             reopenAfterLayoutChange(w);
         }},
        {"start: Load a default file of the settings in force",
         onShown(&frm1_Settings::cmdChooseSET), loadSettings(true, false)},
        {"start: Load a default file of another averaging method for 206Pb/238U",
         onShown(&frm1_Settings::cmdChooseSET), loadSettings(true, true)},
        {"start: Customize Import",
         [](W& w) {
             frm1_Settings* f = w.shown<frm1_Settings>();
             return f && Hands::reachable(f->mnuImport);
         },
         [](W& w) { w.hands.choose(w.start()->mnuImport); }},
        {"start: Defaults", startMenu(&frm1_Settings::mnuDefault, 1),
         [](W& w) { w.hands.choose(w.start()->mnuDefault(1)); }},
        {"start: File > Save master file as", startMenu(&frm1_Settings::mnuFile, 3),
         [](W& w) {
             w.fake.saveAnswers.push_back(w.freshMasterName());
             w.hands.choose(w.start()->mnuFile(3));
         }},
        // The time-selection window.
        {"up: select",
         [](W& w) {
             return w.up() && w.up()->Visible() && w.s.nSlices > 20 &&
                    Hands::reachable(w.up()->pict1);
         },
         [](W& w) { w.selectByMouse(w.pickSelection(w.s.nSlices)); }},
        {"up: ALT mark a slice",
         [](W& w) {
             return w.up() && w.up()->Visible() && w.s.nSlices > 20 &&
                    Hands::reachable(w.up()->pict1);
         },
         [](W& w) {
             // Inside the signal interval, or (now and then) in the blank or before the signal.
             const int slice = w.pickBetween(3, w.s.nSlices - 3);
             if (const RawFile* f = w.fileInMemory()) w.m_marks[f->name].insert(slice);
             pressMark(&w.hands, *w.up(), w.s.nSlices, slice);
         }},
        {"up: a refused press (a signal start inside the blank, a blank end inside the signal)",
         [](W& w) {
             return w.up() && w.up()->Visible() && w.s.nSlices > 20 &&
                    Hands::reachable(w.up()->pict1) && blankBeforeSignal(w.s);
         },
         pressRefused},
        // "Apply prompt" while the defaults hold a placement every file refuses (its signal
        // starts after its end), or unticked again.
        {"up: tick or untick Apply prompt (a refused placement)", onShown(&frm2_UP::chkPrePrompt),
         [](W& w) {
             if (w.up()->chkPrePrompt.Value == 0) {
                 w.s.setPreSelSec = 0;
                 w.s.setPreSelAbs = 0;
                 w.s.setPreSelB1 = 2;
                 w.s.setPreSelB2 = 20;
                 w.s.setPreSel1 = 35;
                 w.s.setPreSel2 = 20;
             }
             w.hands.click(w.up()->chkPrePrompt);
         }},
        // "204Pb based correction" of a world with common lead, ticked or unticked as a user does:
        // the box, then its mouse-up.
        {"up: tick or untick 204Pb based correction",
         [](W& w) {
             return w.leaded && w.up() && w.up()->Visible() &&
                    Hands::reachable(w.up()->chkCommLead);
         },
         [](W& w) {
             w.hands.click(w.up()->chkCommLead);
             w.hands.mouseUp(w.up()->chkCommLead, forms::vbLeftButton, 0, 0, 0);
         }},
        {"up: Open data file (the list)", onShown(&frm2_UP::cmdOpenSeq),
         [](W& w) { w.hands.click(w.up()->cmdOpenSeq); }},
        {"up: click a row on the status strip",
         [](W& w) {
             return w.up() && w.up()->Visible() && w.s.nFiles >= 1 &&
                    Hands::reachable(w.up()->pictStatus);
         },
         [](W& w) {
             const int r = w.pickBetween(1, w.s.nFiles);
             w.m_chosenRow = r;
             const float x =
                 static_cast<float>((r - 0.5) / w.s.nFiles * w.up()->pictStatus.Width());
             w.hands.mouseDown(w.up()->pictStatus, 1, 0, x, 0);
         }},
        {"up: Open data file", onShown(&frm2_UP::cmdNewFile),
         [](W& w) {
             w.nextOpen(w.pathOf(w.pickFile().name));
             w.hands.click(w.up()->cmdNewFile);
         }},
        {"up: Show Start window", onShown(&frm2_UP::cmdBack),
         [](W& w) { w.hands.click(w.up()->cmdBack); }},
        {"up: Save and open previous", tarol(0),
         [](W& w) { w.hands.click(w.up()->cmdTarolEs(0)); }},
        {"up: Save and open next", tarol(1), [](W& w) { w.hands.click(w.up()->cmdTarolEs(1)); }},
        {"up: double-click Save and open next", tarol(1),
         [](W& w) {
             // The second click of a double click arrives once the first one's event is over.
             w.m_doubleClicked = true;
             w.m_rowsBefore.clear();
             // The record's width, not the width the analysis in memory would give it: the
             // file the first click opens may have fewer analytes.
             w.m_rowsWidth = std::max(mst::recordEnd(w.s), mst::recordLastCol(w.s));
             for (int r = 0; r <= w.s.nFiles + w.s.nMultiProc + 1 && r <= 2000; ++r)
                 w.m_rowsBefore.push_back(w.rowText(r, w.m_rowsWidth));
             w.prog.dispatch([&] { w.hands.click(w.up()->cmdTarolEs(1)); });
             if (w.up() && Hands::reachable(w.up()->cmdTarolEs(1)))
                 w.prog.dispatch([&] { w.hands.click(w.up()->cmdTarolEs(1)); });
         }},
        {"up: Save in a new line", tarol(2), [](W& w) { w.hands.click(w.up()->cmdTarolEs(2)); }},
        {"up: comment OK", onShown(&frm2_UP::cmdOK), [](W& w) { w.hands.click(w.up()->cmdOK); }},
        {"up: Add remark", onShown(&frm2_UP::cmdRemark),
         [](W& w) { w.hands.click(w.up()->cmdRemark); }},
        {"up: Save remark", onShown(&frm2_UP::cmdSaveRemark),
         [](W& w) { w.hands.click(w.up()->cmdSaveRemark); }},
        {"up: Useless", onShown(&frm2_UP::cmdUseless),
         [](W& w) { w.hands.click(w.up()->cmdUseless); }},
        {"up: Open next", onShown(&frm2_UP::cmdOpenNext),
         [](W& w) { w.hands.click(w.up()->cmdOpenNext); }},
        {"up: Open previous", onShown(&frm2_UP::cmdOpenPrev),
         [](W& w) { w.hands.click(w.up()->cmdOpenPrev); }},
        {"up: Process all standards", onShown(&frm2_UP::cmdProcStd),
         [](W& w) {
             w.fake.answers.push_front(platform::Answer::Yes);
             w.hands.click(w.up()->cmdProcStd);
         }},
        {"up: Process all samples", onShown(&frm2_UP::cmdProcSamp),
         [](W& w) {
             w.fake.answers.push_front(platform::Answer::Yes);
             w.hands.click(w.up()->cmdProcSamp);
         }},
        {"up: start the correction", onShown(&frm2_UP::cmdInterpolation),
         [](W& w) { w.hands.click(w.up()->cmdInterpolation); }},
        {"up: Append SUMMARY file", onShown(&frm2_UP::cmdApp),
         [](W& w) { w.hands.click(w.up()->cmdApp); }},
        {"up: Copy results", onShown(&frm2_UP::cmdCopy),
         [](W& w) { w.hands.click(w.up()->cmdCopy); }},
        {"up: Table", onShown(&frm2_UP::cmdShowTab),
         [](W& w) { w.hands.click(w.up()->cmdShowTab); }},
        {"up: Open master file", onShown(&frm2_UP::cmdOpen),
         [pickMaster](W& w) {
             w.nextOpen(pickMaster(w));
             w.hands.click(w.up()->cmdOpen);
         },
         // Opening a master file reads the whole record: chosen less often than the rest.
         0.25},
        {"up: File > Create a master file", mnu(1),
         [](W& w) { w.hands.choose(w.up()->mnuFile1(1)); }},
        {"up: File > Save master file as", mnu(2),
         [](W& w) {
             w.fake.saveAnswers.push_back(w.freshMasterName());
             w.hands.choose(w.up()->mnuFile1(2));
         }},
        {"up: Export > Preferences for Export", upMenu(&frm2_UP::mnuExport2, 2),
         [](W& w) { w.hands.choose(w.up()->mnuExport2(2)); }},
        {"up: Defaults > Load a default file of another layout",
         [loadMenu = upMenu(&frm2_UP::mnuDefault, 0)](W& w) {
             return loadMenu(w) && layoutLoadPossible(w);
         },
         [](W& w) {
             if (const auto path = otherLayoutFile(w)) {
                 w.nextOpen(*path);
                 w.hands.choose(w.up()->mnuDefault(0));
             }
         }},
        {"up: Defaults > Load a default file of the settings in force",
         upMenu(&frm2_UP::mnuDefault, 0), loadSettings(false, false)},
        {"up: Defaults > Load a default file of another averaging method for 206Pb/238U",
         upMenu(&frm2_UP::mnuDefault, 0), loadSettings(false, true)},
        {"up: Defaults > Show defaults", upMenu(&frm2_UP::mnuDefault, 1),
         [](W& w) { w.hands.choose(w.up()->mnuDefault(1)); }},
        // The open master read again, as a message about a file changed on disk suggests.
        {"up: Open master file (the open one again)",
         [](W& w) {
             return w.up() && w.up()->Visible() && Hands::reachable(w.up()->cmdOpen) &&
                    !w.s.mstName.empty() && files::fileExists(w.s.mstPath);
         },
         [](W& w) {
             w.nextOpen(w.s.mstPath);
             w.hands.click(w.up()->cmdOpen);
         },
         0.25},
        // Other writers on the open master, now and then: each leaves the master to be opened
        // again before this program saves into it.
        {"outside: another program saves a row of the open master", masterOnDisk, otherSavesARow,
         0.05},
        {"outside: another program processes the standards and saves the correction",
         [](W& w) { return masterOnDisk(w) && w.s.mstPhase < 3; }, otherCorrects, 0.05},
        {"outside: the open master edited by hand", masterOnDisk, editByHand, 0.02},
        {"outside: the open master replaced by another master", masterOnDisk, replaceByAnother,
         0.02},
        {"outside: the open master removed", masterOnDisk,
         [](W& w) {
             w.m_removed[w.s.mstPath] = readBytes(w.s.mstPath);
             std::filesystem::remove(w.s.mstPath);
         },
         0.02},
        // A removed master is put back from a copy, as it was when removed.
        {"outside: a removed master put back",
         [](W& w) {
             for (const auto& [path, bytes] : w.m_removed)
                 if (!std::filesystem::exists(path)) return true;
             return false;
         },
         [](W& w) {
             for (const auto& [path, bytes] : w.m_removed)
                 if (!std::filesystem::exists(path)) {
                     std::ofstream(path, std::ios::binary) << bytes;
                     return;
                 }
         },
         0.1},
        {"disk: the next action's writes fail",
         [](W& w) { return !w.failNextWrites && w.up() && w.up()->Visible(); },
         [](W& w) { w.failNextWrites = true; }},
        // The settings windows.
        {"defaults: another averaging method for 206Pb/238U", defaults,
         [](W& w) {
             const int m = std::uniform_int_distribution<int>(1, 4)(w.rng);
             forms::OptionButton& option = w.shown<frm_Defaults>()->optUser(1)(m);
             w.hands.showPageOf(option);
             w.hands.click(option);
         }},
        // The integration of time slices: refused while an open master states another one.
        {"defaults: another integration of time slices", defaults,
         [](W& w) {
             const int k = std::uniform_int_distribution<int>(0, 4)(w.rng);
             forms::ComboBox& combo = w.shown<frm_Defaults>()->comboFusionDef;
             w.hands.showPageOf(combo);
             w.hands.choose(combo, k);
         }},
        {"defaults: Add new standard", defaults,
         [](W& w) {
             forms::CommandButton& add = w.shown<frm_Defaults>()->cmdAddNewStd;
             w.hands.showPageOf(add);
             w.hands.click(add);
         }},
        {"defaults: rename a standard to a used name",
         [](W& w) { return w.shown<frm_Defaults>() && w.s.nStd >= 2; },
         [](W& w) {
             // Typed into column 2's name cell and committed with Enter, which the editor refuses.
             auto* d = w.shown<frm_Defaults>();
             typeIntoCell(w, *d, 2, d->FlexGrid_STD.cellText(1, 1));
         }},
        {"defaults: rename the primary standard of the open master and Apply",
         [](W& w) {
             return w.shown<frm_Defaults>() && mst::recordInProcess(w.s) &&
                    files::standardColumn(w.s, w.s.mstPrimaryStd) != 0;
         },
         [](W& w) {
             auto* d = w.shown<frm_Defaults>();
             const int j = files::standardColumn(w.s, w.s.mstPrimaryStd);
             typeIntoCell(w, *d, j, w.s.mstPrimaryStd + "-Z");
             w.hands.click(d->cmdApply);
         }},
        {"defaults: Apply", defaults,
         [](W& w) { w.hands.click(w.shown<frm_Defaults>()->cmdApply); }},
        {"defaults: Cancel", defaults,
         [](W& w) { w.hands.click(w.shown<frm_Defaults>()->cmdCancel); }},
        {"preferences: another error form", [](W& w) { return w.shown<frm_DefPref>() != nullptr; },
         [](W& w) {
             auto* p = w.shown<frm_DefPref>();
             w.hands.showPageOf(p->comboErr);
             w.hands.choose(p->comboErr, std::uniform_int_distribution<int>(0, 2)(w.rng));
             w.hands.click(p->optErrAs(std::uniform_int_distribution<int>(0, 1)(w.rng)));
         }},
        {"preferences: Apply", [](W& w) { return w.shown<frm_DefPref>() != nullptr; },
         [](W& w) { w.hands.click(w.shown<frm_DefPref>()->cmdApply); }},
        {"import: Apply", [](W& w) { return w.shown<frm_InputForm>() != nullptr; },
         [](W& w) { w.hands.click(w.shown<frm_InputForm>()->cmdApply); }},
        {"import: Cancel", [](W& w) { return w.shown<frm_InputForm>() != nullptr; },
         [](W& w) { w.hands.click(w.shown<frm_InputForm>()->cmdCancel); }},
        // The file list.
        {"list: Quick export", onShown(&frm_FileList::cmdExpQuick),
         listExport(&frm_FileList::cmdExpQuick)},
        {"list: Full export", onShown(&frm_FileList::cmdExpSel),
         listExport(&frm_FileList::cmdExpSel)},
        {"list: Selected export", onShown(&frm_FileList::cmdExpSel2),
         listExport(&frm_FileList::cmdExpSel2)},
        {"list: order by file time", onShown(&frm_FileList::cmdReOrd_Time),
         [](W& w) { w.hands.click(w.shown<frm_FileList>()->cmdReOrd_Time); }},
        {"list: Save the new master file", onShown(&frm_FileList::cmdSave),
         [](W& w) {
             w.fake.answers.push_front(platform::Answer::Yes);
             w.fake.saveAnswers.push_back(w.freshMasterName());
             w.hands.click(w.shown<frm_FileList>()->cmdSave);
         }},
        {"list: Close", onShown(&frm_FileList::cmdClose),
         [](W& w) { w.hands.click(w.shown<frm_FileList>()->cmdClose); }},
        {"list: list a folder", onShown(&frm_FileList::cmdOpen),
         [](W& w) {
             w.nextOpen(w.pathOf("A01.csv"));
             w.hands.click(w.shown<frm_FileList>()->cmdOpen);
         }},
        {"list: double-click a row",
         [](W& w) {
             auto* f = w.shown<frm_FileList>();
             return f && w.s.fileListMode == 1 && w.s.nFiles >= 1 && Hands::reachable(f->FlexGrid2);
         },
         [](W& w) {
             const int r = w.pickBetween(1, w.s.nFiles);
             w.m_chosenRow = r;
             w.hands.dblClickCell(w.shown<frm_FileList>()->FlexGrid2, r + 1, 0);
         }},
        {"list: rejection matrix", onShown(&frm_FileList::cmdRejMatrix),
         [](W& w) { w.hands.click(w.shown<frm_FileList>()->cmdRejMatrix); }},
        // The drift and fractionation correction.
        {"drift: accept every ratio and Save",
         [](W& w) { return w.shown<frm_Regress>() != nullptr; },
         [](W& w) {
             auto* d = w.shown<frm_Regress>();
             acceptEveryRatio(w, d);
             if (d == w.shown<frm_Regress>() && Hands::reachable(d->cmdSave)) {
                 w.m_driftSaved = true;
                 const int phase = w.s.mstPhase;
                 w.hands.click(d->cmdSave);
                 if (phase != 3 && w.s.mstPhase == 3) ++w.correctionsSaved;
             }
         }},
        // The correction left waiting in the record while the user goes on elsewhere.
        {"drift: accept every ratio", [](W& w) { return w.shown<frm_Regress>() != nullptr; },
         [](W& w) { acceptEveryRatio(w, w.shown<frm_Regress>()); }},
        {"drift: Close", onShown(&frm_Regress::cmdClose),
         [](W& w) { w.hands.click(w.shown<frm_Regress>()->cmdClose); }},
        // The choosers of the standards the fits rest on, any time: before, between and after
        // the acceptances.
        {"drift: choose an interpolation basis", onShown(&frm_Regress::comboInterBasedOn),
         [](W& w) { chooseAny(w, w.shown<frm_Regress>()->comboInterBasedOn); }},
        {"drift: choose a first secondary standard", onShown(&frm_Regress::comboSecStd),
         [](W& w) { chooseAny(w, w.shown<frm_Regress>()->comboSecStd); }},
        {"drift: choose a second secondary standard", onShown(&frm_Regress::comboSecStd2),
         [](W& w) { chooseAny(w, w.shown<frm_Regress>()->comboSecStd2); }},
        {"missing isotopes: Calculation is not possible", onShown(&frm_Missing_UPb::cmdSorry),
         [](W& w) { w.hands.click(w.shown<frm_Missing_UPb>()->cmdSorry); }},
        // Any window shown can be brought to the front by a click on it.
        {"bring another window to the front", [](W& w) { return w.prog.visibleForms().size() > 1; },
         [](W& w) {
             const auto& shownForms = w.prog.visibleForms();
             const std::size_t pick =
                 std::uniform_int_distribution<std::size_t>(0, shownForms.size() - 2)(w.rng);
             w.prog.dispatch([&] { w.hands.front(*shownForms[pick]); });
         }},
        // Dialog-like windows are closed by their close box.
        {"close the window in front",
         [](W& w) {
             forms::Form* f = w.prog.activeForm();
             return f && f != w.up() && f != w.start() && f->ControlBox();
         },
         [](W& w) { w.hands.closeBox(*w.prog.activeForm()); }},
    };
    // The settings windows and the default files change what the sequence rests on; taken as
    // often as the work on the sequence, they keep the walk from its samples phase.
    // The steps of the way to a saved correction (every standard processed, the correction
    // started, its ratios accepted and saved) are taken more often than the rest, and a failing
    // write less, so that the walk still reaches the samples phase among everything else.
    static const std::map<std::string, double> toACorrection = {
        {"up: Process all standards", 2},
        {"up: start the correction", 3},
        {"drift: accept every ratio and Save", 3},
        {"disk: the next action's writes fail", 0.5},
    };
    static const std::vector<Action> all = [] {
        std::vector<Action> weighed = listed;
        for (Action& a : weighed) {
            const std::string name = a.name;
            const bool settings =
                name.rfind("defaults:", 0) == 0 || name.rfind("preferences:", 0) == 0 ||
                name.rfind("import:", 0) == 0 || name.find("default file") != std::string::npos ||
                name.find("Customize Import") != std::string::npos ||
                name.find("Defaults") != std::string::npos ||
                name.find("Preferences for Export") != std::string::npos;
            if (settings) a.weight = 0.25;
            const auto way = toACorrection.find(name);
            if (way != toACorrection.end()) a.weight = way->second;
        }
        return weighed;
    }();
    return all;
}

forms::Form* ModelWorld::windowOf(const std::string& action) {
    const auto is = [&](const char* prefix) { return action.rfind(prefix, 0) == 0; };
    if (is("start:")) return shown<frm1_Settings>();
    if (is("up:")) return up() && up()->Visible() ? up() : nullptr;
    if (is("drift:")) return shown<frm_Regress>();
    if (is("defaults:")) return shown<frm_Defaults>();
    if (is("preferences:")) return shown<frm_DefPref>();
    if (is("import:")) return shown<frm_InputForm>();
    if (is("list:")) return shown<frm_FileList>();
    if (is("missing isotopes:")) return shown<frm_Missing_UPb>();
    return nullptr;
}

bool ModelWorld::possible(const std::string& name) {
    for (const Action& a : actions())
        if (name == a.name) return a.possible(*this);
    return false;
}

std::vector<std::string> ModelWorld::act(const std::string& name) {
    for (const Action& a : actions()) {
        if (name != a.name) continue;
        lastAction = name;
        trail.push_back(name);
        host.reset();
        // A write that fails: a folder stands where each write puts its temporary file.
        const bool failing = failNextWrites && name.rfind("disk:", 0) != 0;
        if (failing) {
            for (const auto& e : std::filesystem::directory_iterator(dir.path()))
                if (e.path().extension() == ".mst") {
                    std::string log = e.path().string();
                    log.replace(log.size() - 4, 4, ".log");
                    m_blocked.push_back(files::temporaryPathFor(e.path().string()));
                    m_blocked.push_back(files::temporaryPathFor(log));
                }
            m_blocked.push_back(files::temporaryPathFor(dir.file("0_summary")));
            // A folder that holds a file cannot be cleared away as a stale temporary file.
            for (const std::string& b : m_blocked) {
                std::filesystem::create_directory(b);
                std::ofstream(b + "/keep") << "x";
            }
        }
        // A click on a control of a window behind brings that window to the front first, as on
        // a desktop; a control that its activation takes away is missed.
        forms::Form* target = windowOf(name);
        if (target && prog.activeForm() != target) {
            prog.dispatch([&] { hands.front(*target); });
            host.settle();
        }
        if (!target || a.possible(*this)) {
            try {
                a.run(*this);
            } catch (const Hands::Unreachable&) {
                // Recorded in hands.faults; the action stops where its user could not go on.
            }
            ++counts[name];
        }
        host.settle();
        if (failing) {
            for (const std::string& b : m_blocked) std::filesystem::remove_all(b);
            m_blocked.clear();
            failNextWrites = false;
            m_writesFailed = true;
        }
        fake.answers.clear();
        fake.openAnswers.clear();
        fake.saveAnswers.clear();
        std::vector<std::string> problems = check();
        // A press no user can make is the model's own fault: never a known one.
        for (const std::string& fault : hands.faults) problems.push_back("model-press: " + fault);
        hands.faults.clear();
        return problems;
    }
    return {"no action named " + name};
}

std::vector<std::string> ModelWorld::randomStep() {
    std::vector<const Action*> possible;
    std::vector<double> weights;
    for (const Action& a : actions()) {
        if (!a.possible(*this)) continue;
        possible.push_back(&a);
        weights.push_back(a.weight);
    }
    if (possible.empty()) return {"no action is possible"};
    const Action& a =
        *possible[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng)];
    // Questions on the way are answered Yes or No as the seed says; dialogs Cancel unless the
    // action answers them.
    const int answers = std::uniform_int_distribution<int>(0, 2)(rng);
    for (int i = 0; i < answers; ++i)
        fake.answers.push_back(std::uniform_int_distribution<int>(0, 1)(rng)
                                   ? platform::Answer::Yes
                                   : platform::Answer::No);
    return act(a.name);
}

// ---- Checks
// ---------------------------------------------------------------------------------------

// The checks and the faults that broke them (the scripted case that shows each is in
// HandOverCasesTest.cpp); the list below names those still broken until they are mended:
//   row                 a stored row differs from a fresh reduction of its file: the drift
//                       window's Save then the samples (DriftSaveThenTheSamples), a folder listed
//                       during a sequence (ListingAFolderLeavesNoRowToSaveInto), a row whose file
//                       was not read (NothingIsStoredForARowWhoseFileWasNotRead), a file opened
//                       after the drift window's Close (DriftWindowClosedAfterTheStartWindow...),
//                       a remark editor left open over another row (ARemarkEditorLeftOpen...), an
//                       extra row laid over uncounted cells (AnExtraRowStartsEmptyWhereverItIsLaid)
//   row-unreducible     a row stored for a file without 207Pb (MissingIsotopeStopInASequence...)
//   export              an exported line differs from a fresh reduction of the file it names
//                       (RefusedFileThenNextFileFromTheStartWindow)
//   export-unreducible  a line exported under a file without 207Pb (MissingIsotopeStopLeaves...)
//   label               the file label names another file than the one in memory (RefusedFile...,
//                       LeavingTheMissingIsotopeWindow.LeavesNothingOfTheRefusedFileBehindTheLabel)
//   stale-results       results shown without a complete selection (NoStaleResultsAfter...), but
//                       for those of the file still on screen after a refused read
//                       (ARefusedReadLeavesNoResultsOnScreen)
//   unowned-results     figures computed while no file's data is in memory, after a refused read
//                       (LeavesNothingOfTheRefusedFileBehindTheLabel)
//   rows-lost           a master file saved with fewer rows (ClosingTheFileListKeepsTheOpenMaster,
//                       OrderingAListLeftOpenKeepsTheRowsOfTheOpenMaster)
//   empty-master        a master file written without rows (SaveMasterAsNeedsASequence, ...While
//                       ANewFileListWaits, ...AfterAFolderWasListed)
//   false-saved         a stop message claims saved rows (BulkProcessingSaysOnlyWhatItSaved)
//   panel-lock          the comment panel leaves a save enabled (CommentPanelLocksTheSaves)
//   activations         an action runs away with activations (ActivationEndsWithoutAWindow...)
//   master-disk         a saved master file differs from the record (no known fault)
//   corrected           a drift-corrected ratio, age or error differs from a fresh reduction with
//                       the row's factors (no known fault)
//   lead-note           a row saying its common lead was not corrected holds a common-lead
//                       corrected ratio other than its fractionation-corrected one, or, refused
//                       for a 204 signal below 0, a common fraction (no known fault)
//   fcr-mr-ff           a corrected ratio is not its measured ratio over its factor (no known
//                       fault)
//   factor-basis        a standard's factor took another ratio than its window showed: its
//                       measured ratio where its common lead was removed (the factors fitted to
//                       the measured ratios of standards reduced with "204Pb based correction")
//   column-method       a row computed with another averaging method or age-error form than its
//                       column's title and unit state (AnotherMethodUnderAnOpenMaster...)
//   analyte-column      a count rate under another analyte's title (PermutedAnalyteColumns...)
//   std-table           a reference material without a name, or two with one name
//                       (CancelTakesTheAddedStandardBack, ARefusedStandardNameIsNotApplied)
//   std-used            the table lost a reference material the open master's standards use
//                       (one it lacked when the master was opened is named there instead)
//   concentration       a sensitivity is not what the primary standard's own count rates give,
//                       or a concentration is not its row's count rate over it
//   fitted-rows         a standard row changed after the correction was saved from it
//                       (AStandardAfterTheCorrection)
//   log                 the correction log names another analysis's analytes or date
//                       (TheLogNamesTheSequenceAfterAPaste)
//   log-missing         a master holding a correction has no log after its Save or opening
//   silent-failure      a write failed and nothing said so
//   double-save         a double click saved more than the row on screen (ADoubleClickSavesOneRow)
//   name-lost           a file name written as "?" (ANameOutsideTheCodePageIsNeverWritten...)
//   list-read           the time-selection window names and shows its file, and reduces what is in
//                       memory, while an ordering of a new file list read another file there
//                       (OrderingANewListLeavesNothingOfTheFileShownBehindIt)
//   pasted-under-window the time-selection window goes on showing a file's label and results while
//                       a table pasted on the start window is in memory
//                       (APasteLeavesNothingOfTheFileShownBehindTheStartWindow)
//   drift-void          the drift window shows figures of the correction (evaluation grids,
//                       improvement factor, sensitivities) or hides its numbered steps while a
//                       ratio is to be done (no known fault)
//   boxes               the time-selection window's correction boxes show another switch than the
//                       settings in force once it has reduced its analysis: a default file loaded
//                       under it (ADefaultFileUnderALeadedAnalysis)
//   outside-lost        a master file or log that another program, an editor or a copy left on
//                       disk is written over, or a removed master written again, by a save of
//                       this program that did not read it and said nothing of it
//                       (AnotherProgramsRowIsNotWrittenOver)
const std::vector<std::string>& knownFaults() {
    // ZELKOR_MODEL_KNOWN replaces the list ("none" for an empty one), to see what a run finds
    // with every check on.
    static const std::vector<std::string> faults = [] {
        std::vector<std::string> list;
        if (const char* env = std::getenv("ZELKOR_MODEL_KNOWN")) {
            list.clear();
            std::stringstream in(env);
            for (std::string item; std::getline(in, item, ',');)
                if (item != "none" && !item.empty()) list.push_back(item);
        }
        return list;
    }();
    return faults;
}

void ModelWorld::report(std::vector<std::string>& problems, const std::string& fault,
                        const std::string& text) {
    const auto& known = knownFaults();
    if (!strict && std::find(known.begin(), known.end(), fault) != known.end()) {
        skipped.push_back(fault);
        return;
    }
    problems.push_back(fault + ": " + text);
}

void ModelWorld::snapshot() {
    m_masterBytes.clear();
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().extension() == ".mst")
            m_masterBytes[e.path().string()] = readBytes(e.path().string());
    m_pathBefore = s.mstPath;
    m_loadBefore = s.analysisLoad;
    m_recordWasOnDisk = failNextWrites && recordOnDisk();
    m_logBytes.clear();
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().extension() == ".log")
            m_logBytes[e.path().string()] = readBytes(e.path().string());
    m_summaryBefore = readBytes(dir.file("0_summary"));
    m_clipboardBefore = fake.clipboard;
    m_messagesBefore = fake.messages.size();
    m_shownBefore = shownResults();
    m_chosenRow = 0;
    m_rowBefore = s.curRow;
    m_phaseBefore = s.mstPhase;
}

std::string ModelWorld::shownResults() {
    frm2_UP* w = up();
    if (!w || !w->Visible() || !w->Grid_Out.Visible()) return {};
    std::string text = w->lblmicsoda.Caption();
    for (int r = 1; r < w->Grid_Out.Rows(); ++r)
        for (int c = 1; c < w->Grid_Out.Cols(); ++c) text += "\t" + w->Grid_Out.cellText(r, c);
    return text;
}

std::string ModelWorld::firstFigure(frm2_UP* w, int firstCol) {
    if (!w->Grid_Out.Visible()) return {};
    for (int r = 1; r < w->Grid_Out.Rows(); ++r)
        for (int c = firstCol; c < w->Grid_Out.Cols(); ++c) {
            const std::string& t = w->Grid_Out.cellText(r, c);
            if (std::any_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
                return t;
        }
    return {};
}

std::vector<std::string> ModelWorld::check() {
    std::vector<std::string> problems;
    // The age errors' unit as the open master's file states it; a record whose unit cell was
    // rewritten from the settings holds values of two forms under one unit.
    m_diskAgeUnit.clear();
    if (!s.mstPath.empty()) {
        const std::string text = vb::fileTextToUtf8(readBytes(s.mstPath));
        std::size_t at = 0;
        // The units stand in the twelfth line, above the titles.
        for (int line = 0; line < 11 && at != std::string::npos; ++line) {
            at = text.find("\r\n", at);
            if (at != std::string::npos) at += 2;
        }
        if (at != std::string::npos) {
            const std::vector<std::string> units =
                splitTabs(text.substr(at, text.find("\r\n", at) - at));
            if (units.size() > 6) m_diskAgeUnit = units[6];
        }
    }
    // Settings applied while a master is open; a copy saved under another name inherits them.
    if (!s.mstPath.empty()) {
        if ((lastAction == "defaults: Apply" || lastAction == "preferences: Apply") &&
            !m_pathBefore.empty())
            m_mixedMasters.insert(m_pathBefore);
        if (s.mstPath != m_pathBefore && m_mixedMasters.count(m_pathBefore) &&
            lastAction.find("Save master file as") != std::string::npos)
            m_mixedMasters.insert(s.mstPath);
    }
    if (isOutside(lastAction)) {
        recordOutsideWrites();
        snapshot();
        return problems;
    }
    m_outsidePending.clear();
    for (const auto& [path, state] : m_outside) m_outsidePending.insert(path);
    checkOutsideWrites(problems);
    noteOwnBytes();
    checkRows(problems);
    checkExports(problems);
    checkLabelAndResults(problems);
    checkMasterFiles(problems);
    checkActivations(problems);
    checkMessages(problems);
    checkLog(problems);
    checkStandardsTable(problems);
    checkStandardsInUse(problems);
    checkConcentrations(problems);
    checkFittedRows(problems);
    checkFailedWrites(problems);
    checkDoubleClick(problems);
    checkBoxes(problems);
    checkOpenedRow(problems);
    checkDriftVoid(problems);
    m_writesFailed = m_doubleClicked = m_listExported = m_driftSaved = false;
    snapshot();
    return problems;
}

bool ModelWorld::namesAFile(const frm2_UP* w) {
    // A window loaded again and not yet initialised names no file and shows no figure: its boxes
    // stand as designed.
    return w->lblmicsoda.Caption().find_first_not_of(' ') != std::string::npos;
}

void ModelWorld::checkBoxes(std::vector<std::string>& problems) {
    frm2_UP* w = up();
    if (!leaded || !w || !w->Visible() || !s.reductionDone || !s.analysisOwned ||
        s.analysisReducedLoad != s.analysisLoad || !namesAFile(w))
        return;
    const std::pair<const forms::CheckBox*, int> boxes[] = {
        {&w->chkHgCorr, settingNumber(s.setHg_corr, 0)}, {&w->chkCommLead, s.commPbOn > 0 ? 1 : 0}};
    for (const auto& [box, inForce] : boxes)
        if (box->Enabled() && static_cast<int>(box->Value) != inForce)
            report(problems, "boxes",
                   "\"" + box->Caption() + "\" shows " +
                       std::to_string(static_cast<int>(box->Value)) +
                       " while the setting in force is " + std::to_string(inForce));
}

const RawFile* ModelWorld::fileInMemory() const {
    if (s.nSlices < 20 || s.idxPb206 <= 0) return nullptr;
    const double v = s.rawSignal(20, s.idxPb206);
    for (const RawFile& f : files)
        if (f.readable && f.slices == s.nSlices && std::fabs(f.pb206AtSlice20 - v) < 1e-6)
            return &f;
    return nullptr;
}

namespace {

// The generated file a record cell names: a row of an extra selection carries its comment behind
// the file name.
const RawFile* fileNamedBy(const std::vector<RawFile>& files, const std::string& cell) {
    const RawFile* raw = nullptr;
    for (const RawFile& f : files)
        if (cell.rfind(f.name, 0) == 0 && (!raw || f.name.size() > raw->name.size())) raw = &f;
    return raw;
}

// The context without the factors: what the titles and units state.
std::string statedKey(RowContext c) {
    c.factors.clear();
    c.leadRemoved = 1;  // each row states its own
    return c.key();
}

}  // namespace

void ModelWorld::checkRows(std::vector<std::string>& problems) {
    const int last = s.nFiles + (s.nMultiProc > 0 ? s.nMultiProc + 1 : 0);
    for (int r = 1; r <= last && r <= 2000; ++r) {
        // A row rejected as useless keeps the values it had; only its count rates are new.
        if (s.mstMatrix(mst::mr68, r).isBlank() || s.mstMatrix(mst::selFrom, r).isBlank() ||
            s.mstMatrix(mst::remark, r).toText() == "rejected")
            continue;
        const std::string cell = s.mstMatrix(mst::fileName, r).toText();
        const RawFile* raw = fileNamedBy(files, cell);
        if (!raw) continue;
        auto slice = [&](int c) { return static_cast<int>(vb::Val(s.mstMatrix(c, r).toText())); };
        const Selection sel{slice(mst::blkFrom), slice(mst::blkUntil), slice(mst::selFrom),
                            slice(mst::selUntil)};
        // Listing a folder closes the open master: the rows it leaves behind are no master's
        // any more (a new master file is written from the list), while the record's units are
        // the new list's already; their ages are not compared under those units.
        RowContext context = recordContext(r);
        if (s.mstPhase == 0 && s.mstName.empty()) context.factors.clear();
        checkAnalysis(
            problems,
            "row " + std::to_string(r) + " (" + cell + ", selection " + key(raw->name, sel) + ")",
            *raw, sel, context, [&](int c) { return s.mstMatrix(c, r).toText(); },
            [&](int c) { return s.mstMatrix(c, 0).toText(); }, limits::columns);
    }
}

void ModelWorld::checkAnalysis(std::vector<std::string>& problems, const std::string& where,
                               const RawFile& raw, const Selection& sel, const RowContext& context,
                               const std::function<std::string(int)>& cell,
                               const std::function<std::string(int)>& title, int lastColumn) {
    const Reference& ref = referenceWithMarks(raw.name, sel, context, [&](const Reference& r) {
        int differing = 0;
        for (const auto& [c, text] : r.rowCells) differing += cell(c) != text ? 1 : 0;
        return differing;
    });
    if (ref.selectionRefused) {
        report(problems, "row-selection",
               where + " holds results, but the reduction refuses its selection (its presses " +
                   "leave " + ref.reducedSelection + "): its figures rest on other slices");
        return;
    }
    if (!ref.reduced) {
        report(problems, "row-unreducible",
               where + " holds results, but its file cannot be reduced");
        return;
    }
    // Values computed with a setting other than the one the titles and units state, or in a
    // master whose settings were applied anew while it was open.
    const bool otherSettings = statedKey(settingsContext()) != statedKey(context) ||
                               m_mixedMasters.count(s.mstPath) > 0 ||
                               (!m_diskAgeUnit.empty() && m_diskAgeUnit != s.mstUnits(6));
    auto differs = [&](const char* fault, int c, const std::string& stored,
                       const std::string& fresh) {
        report(problems, otherSettings ? "column-method" : fault,
               where + " column " + std::to_string(c) + " (" + title(c) + ") holds " + stored +
                   ", a fresh reduction of its file gives " + fresh);
    };
    for (const auto& [c, text] : ref.rowCells) {
        if (cell(c) != text) {
            differs("row", c, cell(c), text);
            return;
        }
    }
    // Every count rate, its error and its blank under the title of its own analyte.
    for (int c = mst::lastFixed + 1; c <= lastColumn; ++c) {
        const auto found = ref.byTitle.find(title(c));
        if (found != ref.byTitle.end() && cell(c) != found->second) {
            report(problems, "analyte-column",
                   where + " column " + std::to_string(c) + " (" + title(c) + ") holds " + cell(c) +
                       ", a fresh reduction of its file gives " + found->second);
            return;
        }
    }
    if (context.factors.empty() || cell(mst::fcr68).empty()) return;
    // The drift window fills the corrected ratios and ages of the standards (not the common-lead
    // corrected ones); a save in the samples phase fills them all.
    const bool standardRow = cell(mst::rowType).rfind("S", 0) == 0;
    for (const auto& [c, text] : ref.correctedCells) {
        // A standard's common-lead corrected figures of the drift window are formed from its
        // row's rounded common fractions; the check of what its factors took looks at them.
        if (standardRow &&
            ((c >= mst::ccr68 && c <= mst::rhoCcr) || (c >= mst::ageCcr68 && c <= mst::discIIc)))
            continue;
        // A corrected ratio of the drift window is the stored, rounded measured ratio over its
        // factor: that rounding grows by the factor's inverse.
        double slack = 0, factor = 0;
        const int k = (c - mst::fcr68) / 2;
        if (c >= mst::fcr68 && c <= mst::fcr76 && (c - mst::fcr68) % 2 == 0 &&
            vb::parseNumber(context.factors[static_cast<std::size_t>(2 * k)], factor) && factor > 0)
            slack = 0.5 * std::pow(10.0, -decimalsOf(cell(mst::mr68 + 2 * k))) / factor;
        // Its age errors are formed from the stored corrected ratio and its error: they carry
        // the rounding of both.
        double ageErr = 0;
        const int a = (c - mst::ageFcr68Err) / 2;
        if (c >= mst::ageFcr68Err && c <= mst::ageFcr76Err && (c - mst::ageFcr68Err) % 2 == 0 &&
            vb::parseNumber(cell(c), ageErr)) {
            // The age the error was propagated at, the row's and the fresh one.
            double rowAge = 0, freshAge = 0;
            const auto freshAgeCell = ref.correctedCells.find(c - 1);
            vb::parseNumber(cell(c - 1), rowAge);
            if (freshAgeCell != ref.correctedCells.end())
                vb::parseNumber(freshAgeCell->second, freshAge);
            slack =
                ageErrorSlack(ageErr, a < 3, cell(mst::fcr68 + 2 * a), cell(mst::fcr68Err + 2 * a),
                              rowAge, freshAge, context.ageErrMa == 1);
        }
        if (!cell(c).empty() && !agree(cell(c), text, slack)) {
            differs("corrected", c, cell(c), text);
            return;
        }
    }
    // Each corrected ratio is its measured ratio divided by its factor, within the decimals
    // stored (207/235 is formed from the other two when so set).
    for (int k = 0; k < 4; ++k) {
        if (k == 1 && settingNumber(s.set75_Ratio, 0) == 1) continue;
        const std::string mr = cell(mst::mr68 + 2 * k), ff = cell(mst::ff68 + 2 * k),
                          fcr = cell(mst::fcr68 + 2 * k);
        double m = 0, f = 0, q = 0;
        if (!vb::parseNumber(mr, m) || !vb::parseNumber(ff, f) || !vb::parseNumber(fcr, q) ||
            f <= 0)
            continue;
        const double tol = 0.5 * std::pow(10.0, -decimalsOf(fcr)) +
                           0.5 * std::pow(10.0, -decimalsOf(mr)) / f +
                           0.5 * std::pow(10.0, -decimalsOf(ff)) * m / (f * f);
        if (std::fabs(q - m / f) > 1.0001 * tol) {
            report(problems, "fcr-mr-ff",
                   where + " column " + std::to_string(mst::fcr68 + 2 * k) + " holds " + fcr +
                       ", but its measured ratio " + mr + " / its factor " + ff + " is " +
                       vb::generalNumber(m / f));
            return;
        }
    }
    // A row that says its common lead was not corrected holds no corrected figure of another
    // state: its common-lead corrected ratios are its fractionation-corrected ones, and one whose
    // correction was refused for a 204 signal below 0 states no common fraction.
    const std::string note = cell(mst::pbCorrNote);
    for (int k = 0; k < 4 && note.rfind("no", 0) == 0; ++k) {
        const std::string ccr = cell(mst::ccr68 + 2 * k), fcr = cell(mst::fcr68 + 2 * k);
        if (!ccr.empty() && !fcr.empty() && ccr != fcr) {
            report(problems, "lead-note",
                   where + " says \"" + note + "\" but its column " +
                       std::to_string(mst::ccr68 + 2 * k) + " holds " + ccr + " beside " + fcr);
            return;
        }
    }
    if (note == "no / negative Hg corrected 204Pb cps")
        for (int c : {mst::f206Comm, mst::f207Comm, mst::f208Comm})
            if (cell(c) != "n.c.") {
                report(problems, "lead-note",
                       where + " says \"" + note + "\" but its column " + std::to_string(c) +
                           " holds the common fraction " + cell(c));
                return;
            }
    checkFactorBasis(problems, where, ref, cell);
}

void ModelWorld::checkFactorBasis(std::vector<std::string>& problems, const std::string& where,
                                  const Reference& ref,
                                  const std::function<std::string(int)>& cell) {
    if (cell(mst::rowType).rfind("S", 0) != 0) return;
    // What a standard's factor took, its corrected ratio times that factor: the ratio the window
    // showed for it, without its common lead when it was reduced so (then its row holds the
    // common-lead corrected ratio over the factor), as measured when not. Within the rounding of
    // the stored figures and of the row's common fractions: the drift window takes the measured
    // ratio times the radiogenic share (100 - f) % that a stated fraction f leaves, so half a unit
    // of f moves the ratio by half a unit over 100 - f, in each lead isotope of the ratio (0.13 %
    // for a 207/235 with 62.6 % common 207Pb); never less than 0.05 % in two isotopes.
    static const int slots[] = {1, 2, 3, 5};
    static const std::vector<int> fractionCols[] = {
        {mst::f206Comm}, {mst::f207Comm}, {mst::f208Comm}, {mst::f206Comm, mst::f207Comm}};
    for (int k = 0; k < 4; ++k) {
        if (k == 1 && settingNumber(s.set75_Ratio, 0) == 1) continue;
        const std::string ccr = cell(mst::ccr68 + 2 * k), fcr = cell(mst::fcr68 + 2 * k),
                          ffText = cell(mst::ff68 + 2 * k), mr = cell(mst::mr68 + 2 * k);
        const std::string& q = ccr.empty() ? fcr : ccr;
        double ratio = 0, ff = 0, measured = 0;
        const auto shown = ref.shown.find(slots[k]);
        if (shown == ref.shown.end() || !vb::parseNumber(q, ratio) ||
            !vb::parseNumber(ffText, ff) || !vb::parseNumber(mr, measured) || !(ff > 0) ||
            !(shown->second > 0))
            continue;
        const double taken = ratio * ff;
        double shareSlack = 0;
        if (!ccr.empty())
            for (int col : fractionCols[k]) {
                const std::string text = cell(col);
                double f = 0;
                if (vb::parseNumber(text, f))
                    shareSlack +=
                        f < 100 ? 0.5 * std::pow(10.0, -decimalsOf(text)) / (100 - f) : HUGE_VAL;
            }
        const double tol = std::max(0.0012, 0.0002 + shareSlack) * shown->second +
                           0.5 * std::pow(10.0, -decimalsOf(q)) * ff +
                           ratio * 0.5 * std::pow(10.0, -decimalsOf(ffText)) +
                           0.5 * std::pow(10.0, -decimalsOf(mr));
        if (std::fabs(taken - shown->second) > tol) {
            report(problems, "factor-basis",
                   where + ": its factor " + ffText + " took " + vb::generalNumber(taken) +
                       " (column " +
                       std::to_string((ccr.empty() ? mst::fcr68 : mst::ccr68) + 2 * k) + " " + q +
                       " times the factor), but the window showed " +
                       vb::generalNumber(shown->second) + " (" + cell(mst::pbCorrNote) + ")");
            return;
        }
    }
}

const Reference& ModelWorld::referenceWithMarks(
    const std::string& name, const Selection& sel, const RowContext& context,
    const std::function<int(const Reference&)>& differing) {
    const Reference& plain = reference(name, sel, context);
    int fewest = differing(plain);
    if (fewest == 0) return plain;
    // A mark rejects a slice of the analysis it was made on, and only inside its signal
    // interval: one made on another file, or left outside the interval, changes nothing. When
    // none gives what was stored, the closest is the one to report against: a mark moves most
    // cells, and the plain reduction would name a cell the mark explains.
    const Reference* closest = &plain;
    const auto marks = m_marks.find(name);
    if (marks == m_marks.end()) return plain;
    for (int mark : marks->second) {
        if (mark < sel.sigStart || mark > sel.sigEnd) continue;
        Selection marked = sel;
        marked.mark = mark;
        const Reference& withMark = reference(name, marked, context);
        if (!withMark.reduced) continue;
        const int n = differing(withMark);
        if (n == 0) return withMark;
        if (n < fewest) {
            fewest = n;
            closest = &withMark;
        }
    }
    return *closest;
}

void ModelWorld::checkExports(std::vector<std::string>& problems) {
    // A line holds what the window reduced: with the common lead removed where its "204Pb based
    // correction" box is ticked. Whether the box shows the switch in force is checked apart
    // (`boxes`).
    RowContext context = settingsContext();
    if (leaded && up() && namesAFile(up()))
        context.leadRemoved = static_cast<int>(up()->chkCommLead.Value) == 1 ? 1 : 0;
    auto checkLines = [&](const std::string& text, const char* where) {
        for (const std::string& line : splitLinesAny(text)) {
            const std::vector<std::string> fields = splitTabs(line);
            if (fields.size() < 8) continue;
            const RawFile* raw = nullptr;
            for (const RawFile& f : files)
                if (fields[0] == f.name) raw = &f;
            if (!raw) continue;
            Selection sel{};
            if (!parseInterval(fields[2], sel.blkStart, sel.blkEnd) ||
                !parseInterval(fields[3], sel.sigStart, sel.sigEnd)) {
                report(problems, "export",
                       std::string(where) + " line of " + raw->name + " without a selection");
                continue;
            }
            const Reference& ref =
                referenceWithMarks(raw->name, sel, context, [&](const Reference& r) {
                    int differing = 0;
                    for (std::size_t i = 7; i < fields.size() && i < r.exportFields.size(); ++i)
                        differing += fields[i] != r.exportFields[i] ? 1 : 0;
                    return differing;
                });
            if (ref.selectionRefused) {
                report(problems, "export-selection",
                       std::string(where) + " line of " + key(raw->name, sel) +
                           " names a selection the reduction refuses (its presses leave " +
                           ref.reducedSelection + "): its figures rest on other slices");
                continue;
            }
            if (!ref.reduced) {
                report(problems, "export-unreducible",
                       std::string(where) + " line of " + raw->name +
                           ", which cannot be reduced: " + line.substr(0, 120));
                continue;
            }
            // Past the name, date, intervals, methods, error factor and rejection: the values.
            for (std::size_t i = 7; i < fields.size() && i < ref.exportFields.size(); ++i) {
                if (fields[i] != ref.exportFields[i]) {
                    report(problems, "export",
                           std::string(where) + " line of " + key(raw->name, sel) + " field " +
                               std::to_string(i) + " is " + fields[i] +
                               ", a fresh reduction gives " + ref.exportFields[i]);
                    break;
                }
            }
        }
    };
    const std::string summary = readBytes(dir.file("0_summary"));
    if (summary.size() > m_summaryBefore.size())
        checkLines(vb::fileTextToUtf8(summary.substr(m_summaryBefore.size())), "summary");
    if (fake.clipboard == m_clipboardBefore) return;
    if (!m_listExported)
        checkLines(fake.clipboard, "clipboard");
    else if (fake.clipboard.rfind("Master file:", 0) == 0)
        checkFullExport(problems, fake.clipboard);
}

void ModelWorld::checkFullExport(std::vector<std::string>& problems, const std::string& text) {
    // A legend line, the titles, the units, then every row with all its columns.
    const std::vector<std::string> lines = splitLinesAny(text);
    if (lines.size() < 3) return;
    const std::vector<std::string> titles = splitTabs(lines[1]);
    for (std::size_t i = 3; i < lines.size(); ++i) {
        const std::vector<std::string> f = splitTabs(lines[i]);
        if (f.size() <= mst::lastFixed) continue;
        auto at = [&](int c) {
            return c < static_cast<int>(f.size()) ? f[static_cast<std::size_t>(c)] : std::string();
        };
        const RawFile* raw = fileNamedBy(files, at(mst::fileName));
        if (!raw || at(mst::mr68).empty() || at(mst::selFrom).empty() ||
            at(mst::remark) == "rejected")
            continue;
        auto slice = [&](int c) { return static_cast<int>(vb::Val(at(c))); };
        const Selection sel{slice(mst::blkFrom), slice(mst::blkUntil), slice(mst::selFrom),
                            slice(mst::selUntil)};
        RowContext context = recordContext(0);
        if (leaded) context.takeLeadNote(at(mst::pbCorrNote));
        if (!at(mst::ff68).empty())
            for (int c = mst::ff68; c <= mst::ff76Err; ++c) context.factors.push_back(at(c));
        checkAnalysis(
            problems, "full export line of " + at(mst::fileName), *raw, sel, context, at,
            [&](int c) {
                return c < static_cast<int>(titles.size()) ? titles[static_cast<std::size_t>(c)]
                                                           : std::string();
            },
            static_cast<int>(f.size()) - 1);
    }
}

void ModelWorld::checkLabelAndResults(std::vector<std::string>& problems) {
    // Ordering a new file list reads the sequence's first file into memory, owned by no file,
    // under the time-selection window, which goes on naming and showing its own file.
    if (s.analysisOwned)
        m_listRead = false;
    else if (lastAction.rfind("list:", 0) == 0 && s.analysisLoad != m_loadBefore)
        m_listRead = true;
    frm2_UP* w = up();
    if (!w || !w->Visible()) return;
    const RawFile* mem = fileInMemory();
    const std::string label = w->lblmicsoda.Caption();
    // A paste on the start window: the time-selection window goes on showing the file it showed
    // over the pasted table, and the paste's name over the next file.
    const bool pasted = s.dataFileName == " pasted from clipboard " ||
                        w->lblmicsoda.Caption() == "   pasted from clipboard   ";
    // A pasted table in memory is named by the paste's name (its figures are those of a file).
    const bool pasteShown = s.analysisOwned && s.analysisName == " pasted from clipboard " &&
                            label == "   pasted from clipboard   ";
    const bool mislabelled =
        mem && !label.empty() && label != "  " + mem->name + "  " && !pasteShown;
    if (mislabelled)
        report(problems,
               pasted       ? "pasted-under-window"
               : m_listRead ? "list-read"
                            : "label",
               "the window names \"" + label + "\" while the store holds " + mem->name);
    // Nothing may be shown as a result that was not computed from the file on screen with a
    // complete selection.
    const bool complete = !s.sigStart.isBlank() && !s.sigEnd.isBlank() && !s.blkStart.isBlank() &&
                          !s.blkEnd.isBlank();
    // A read the program refused leaves the analysis in memory to no file; the window keeps the
    // label and the results of the file it showed, which were checked when they were computed.
    const bool keptAfterARefusedRead =
        !s.analysisOwned && !m_shownBefore.empty() && shownResults() == m_shownBefore;
    // With no file's data in memory (a refused read emptied it) no action may compute new figures.
    if (!s.analysisOwned && !m_shownBefore.empty()) {
        const std::string shown = shownResults();
        if (shown != m_shownBefore && !firstFigure(w, 2).empty())
            report(problems, m_listRead ? "list-read" : "unowned-results",
                   "the result grid changed to figures while no file's data is in memory");
    }
    if (!complete && !keptAfterARefusedRead) {
        const std::string t = firstFigure(w, 1);
        if (!t.empty())
            report(problems,
                   pasted       ? "pasted-under-window"
                   : m_listRead ? "list-read"
                                : "stale-results",
                   "the result grid shows \"" + t + "\" with no complete selection on " +
                       (mem ? mem->name : std::string("?")));
    }
}

void ModelWorld::checkMasterFiles(std::vector<std::string>& problems) {
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        if (e.path().extension() != ".mst") continue;
        const std::string path = e.path().string();
        const std::string bytes = readBytes(path);
        auto before = m_masterBytes.find(path);
        if (before != m_masterBytes.end() && before->second == bytes) continue;

        const MasterText back = readMasterText(path);
        if (back.nFiles < 0) {
            report(problems, "master-disk", path + " was written but has no row count");
            continue;
        }
        if (back.nFiles == 0)
            report(problems, "empty-master", path + " was written without a single row");
        // The rows a master file had are never lost by saving it again. (A file another writer
        // left is checked as such: what this program wrote over it is lost whatever its rows.)
        auto had = m_masterRows.find(path);
        if (had != m_masterRows.end() && had->second > back.nFiles && !m_outsidePending.count(path))
            report(problems, "rows-lost",
                   path + " had " + std::to_string(had->second) + " rows, now " +
                       std::to_string(back.nFiles));
        m_masterRows[path] = back.nFiles;
        if (path != s.mstPath) continue;
        // The file just saved is the record in memory.
        if (back.nFiles != s.nFiles) {
            report(problems, "master-disk",
                   "the record has " + std::to_string(s.nFiles) + " rows, the file " +
                       std::to_string(back.nFiles));
            continue;
        }
        const int lastCol = mst::recordEnd(s);
        for (int r = 1; r <= s.nFiles; ++r) {
            const std::vector<std::string>& fields = back.rows[static_cast<std::size_t>(r - 1)];
            for (int c = 0; c <= lastCol; ++c) {
                const std::string a = fileCell(c, r);
                const std::string b =
                    c < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(c)] : "";
                if (!sameCell(a, b)) {
                    // A name the file's code page cannot hold comes back as "?".
                    const bool nameLost = c == mst::fileName && b.find('?') != std::string::npos;
                    report(problems, nameLost ? "name-lost" : "master-disk",
                           "row " + std::to_string(r) + " column " + std::to_string(c) +
                               ": record " + a + ", file " + b);
                    return;
                }
            }
        }
    }
}

void ModelWorld::checkActivations(std::vector<std::string>& problems) {
    if (host.activations > 100 || host.frontChanges > 8)
        report(problems, "activations",
               std::to_string(host.activations) + " activations, " +
                   std::to_string(host.frontChanges) + " changes of the window in front");
}

void ModelWorld::checkMessages(std::vector<std::string>& problems) {
    // A message that says rows were saved must follow a save that happened.
    for (std::size_t i = m_messagesBefore; i < fake.messages.size(); ++i) {
        const std::string& text = fake.messages[i].text;
        if (text.find("The rows before it are saved") == std::string::npos) continue;
        bool written = false;
        for (const auto& [path, bytes] : m_masterBytes)
            if (readBytes(path) != bytes) written = true;
        if (!written) report(problems, "false-saved", "\"" + text.substr(0, 80) + "\"");
    }
    // While the comment panel waits, nothing that saves or leaves the row is offered.
    if (frm2_UP* w = up(); w && w->Visible() && w->pictCommentNewLine.Visible()) {
        for (forms::Control* c : std::initializer_list<forms::Control*>{
                 &w->cmdTarolEs(0), &w->cmdTarolEs(1), &w->cmdTarolEs(2), &w->cmdRemark,
                 &w->cmdOpenNext, &w->cmdOpenPrev, &w->cmdUseless})
            if (c->Enabled()) {
                report(problems, "panel-lock",
                       c->name() + " is enabled while the comment panel is open");
                break;
            }
    }
}

namespace {

std::string logPathOf(const std::string& master) {
    return master.substr(0, master.size() - 4) + ".log";
}

// The record's analytes: the titles of its count-rate block.
std::string analyteTitles(const Store& s) {
    std::string names;
    for (int c = mst::lastFixed + 2; c <= limits::columns; ++c) {
        const std::string t = s.mstMatrix(c, 0).toText();
        if (t.empty()) break;
        names += t + "  ";
    }
    return names;
}

}  // namespace

void ModelWorld::checkLog(std::vector<std::string>& problems) {
    if (s.mstPath.empty() || s.mstPath.size() < 4) return;
    const std::string log = logPathOf(s.mstPath);
    const std::string bytes = readBytes(log);
    // A master whose correction is stored gets its log from the correction's Save or, when that
    // could not write it, from the next opening of the master, or a message says why not.
    const bool givesLog = lastAction.find("Open master file") != std::string::npos || m_driftSaved;
    if (bytes.empty() && givesLog && fake.messages.size() == m_messagesBefore) {
        const MasterText disk = readMasterText(s.mstPath);
        for (std::size_t r = 0; r < disk.rows.size() && r < 2; ++r)
            if (disk.rows[r].size() > mst::ff68 && !disk.rows[r][mst::ff68].empty()) {
                report(problems, "log-missing",
                       s.mstPath + " holds a correction, but there is no log beside it");
                return;
            }
        return;
    }
    auto before = m_logBytes.find(log);
    if (before != m_logBytes.end() && before->second == bytes) return;
    // The log just written names the sequence's analytes and the date of its data files.
    const std::vector<std::string> lines = splitLinesAny(vb::fileTextToUtf8(bytes));
    std::string date;
    if (const RawFile* raw = fileNamedBy(files, s.mstMatrix(mst::fileName, 1).toText()))
        if (const auto t = fake.fileModified(pathOf(raw->name))) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t->year % 10000, t->month % 100,
                          t->day % 100);
            date = buf;
        }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("Date of ICP measurements:", 0) == 0 &&
            lines[i] != "Date of ICP measurements:   " + date)
            report(problems, "log",
                   "the log says \"" + lines[i] + "\", the sequence's files are of " + date);
        if (lines[i].rfind("No. of time slices:", 0) == 0 && i + 1 < lines.size()) {
            const std::string expected = analyteTitles(s);
            std::string names = lines[i + 1];
            if (names + "  " != expected && names != expected)
                report(problems, "log",
                       "the log lists the analytes \"" + names + "\", the record " + expected);
        }
    }
}

void ModelWorld::checkStandardsTable(std::vector<std::string>& problems) {
    // While the editor is open the table is being edited.
    if (prog.loadedForm<frm_Defaults>()) return;
    for (int j = 1; j <= s.nStd; ++j) {
        if (s.stdName(j).empty() || s.stdAbbr(j).empty()) {
            report(problems, "std-table",
                   "the reference material of column " + std::to_string(j) +
                       " has no name or no abbreviation");
            return;
        }
        for (int k = 1; k < j; ++k)
            if (s.stdName(k) == s.stdName(j) || s.stdAbbr(k) == s.stdAbbr(j)) {
                report(problems, "std-table",
                       "columns " + std::to_string(k) + " and " + std::to_string(j) +
                           " of the reference materials have one name or abbreviation (" +
                           s.stdName(j) + ")");
                return;
            }
    }
}

void ModelWorld::checkStandardsInUse(std::vector<std::string>& problems) {
    // While the editor is open the table is being edited.
    if (prog.loadedForm<frm_Defaults>()) return;
    std::set<std::string> table;
    for (int j = 1; j <= s.nStd; ++j) table.insert(s.stdName(j));
    // The correction finds the nominal values of a master's standards by the names its rows
    // carry: no path that changes the table drops one the open master uses. A master opened with
    // a standard the table lacks says so at its opening, and the table never had it meanwhile.
    std::set<std::string> named;
    const std::size_t from = m_messagesBefore <= fake.messages.size() ? m_messagesBefore : 0;
    for (std::size_t i = from; i < fake.messages.size(); ++i) {
        const std::string& text = fake.messages[i].text;
        const std::size_t head = text.find("lacks these standards");
        const std::size_t first = text.find(":\r\r", head);
        const std::size_t last = text.find("\r\r", first + 3);
        if (head == std::string::npos || first == std::string::npos || last == std::string::npos)
            continue;
        std::istringstream list(text.substr(first + 3, last - first - 3));
        for (std::string line; std::getline(list, line, '\r');)
            if (line.size() > 3) named.insert(line.substr(3));
    }
    if (mst::recordInProcess(s)) {
        for (long i = 1; i <= s.nFiles; ++i) {
            const std::string type = s.mstMatrix(mst::rowType, i).toText();
            const std::string name = s.mstMatrix(mst::rowStdName, i).toText();
            if (type.rfind('S', 0) != 0 || name.empty() || !m_tableKnown.count(name) ||
                table.count(name) || named.count(name))
                continue;
            report(problems, "std-used",
                   "the open master's standard " + name + " (row " + std::to_string(i) +
                       ") is no longer in the table of reference materials");
            break;
        }
    }
    m_tableKnown = table;
}

void ModelWorld::checkConcentrations(std::vector<std::string>& problems) {
    // Once the correction is saved, each concentration is its row's own count rate, found under
    // the title of its isotope, over the sensitivity the primary standard's rows give.
    if (s.mstPhase != 3 || !mst::recordInProcess(s)) return;
    const std::vector<std::string> names = mst::recordAnalytes(s);
    const int n = static_cast<int>(names.size());
    const char* isotope[] = {"U238", "Th232", "Pb206"};
    const Value* sens[] = {&s.sensU, &s.sensTh, &s.sensPb};
    for (int e = 0; e < 3; ++e) {
        const auto at = std::find(names.begin(), names.end(), isotope[e]);
        if (at == names.end() || !sens[e]->isNumber()) continue;
        const int col = mst::recordAnalyteCol(mst::Block::countRate, n,
                                              static_cast<int>(at - names.begin()) + 1);
        double sum = 0;
        int count = 0;
        for (long i = 1; i <= s.nFiles; ++i) {
            if (s.mstMatrix(mst::rowType, i).toText() != "STD" ||
                s.mstMatrix(mst::remark, i).toText() == "rejected")
                continue;
            const int j = files::standardColumn(s, s.mstMatrix(mst::rowStdName, i).toText());
            const double ppm = j == 0 ? 0
                                      : vb::Val(e == 0   ? s.stdU(j)
                                                : e == 1 ? s.stdTh(j)
                                                         : s.stdPb(j));
            if (ppm == 0) continue;
            sum += vb::Val(s.mstMatrix(col, i).toText()) / ppm;
            ++count;
        }
        if (count == 0) continue;
        const double expected = vb::Round(sum / count, 0);
        if (std::fabs(sens[e]->number() - expected) > 1) {
            report(problems, "concentration",
                   std::string("the sensitivity of ") + isotope[e] + " is " + sens[e]->toText() +
                       ", its primary standard rows give " + vb::generalNumber(expected));
            return;
        }
        for (long i = 1; i <= s.nFiles; ++i) {
            const Value& ppm = s.mstMatrix(mst::ppmU + e, i);
            double stored = 0;
            if (!ppm.isNumber() && !vb::parseNumber(ppm.toText(), stored)) continue;
            if (ppm.isNumber()) stored = ppm.number();
            const double cps = vb::Val(s.mstMatrix(col, i).toText());
            const double want = vb::Round(cps / sens[e]->number(), 0);
            if (std::fabs(stored - want) <= std::max(1.0, 0.001 * want)) continue;
            report(problems, "concentration",
                   "row " + std::to_string(i) + " holds " + ppm.toText() + " ppm of " + isotope[e] +
                       ", its count rate " + vb::generalNumber(cps) + " gives " +
                       vb::generalNumber(want));
            return;
        }
    }
}

void ModelWorld::checkFittedRows(std::vector<std::string>& problems) {
    // The rows noted are those of the correction the record held: a record opened there again (it
    // holds what its file holds now, which another writer may have replaced), or one without a
    // saved correction (another master opened or created under that name), rests on none of them,
    // and a correction saved into it later rests on its own rows.
    if (!s.mstPath.empty() && (s.mstPhase != 3 || openedMaster())) m_fittedRows.erase(s.mstPath);
    if (s.mstPhase != 3 || !mst::recordInProcess(s) || s.edition == 4) return;
    auto& rows = m_fittedRows[s.mstPath];
    const int last = mst::recordLastCol(s);
    for (int r = 1; r <= s.nFiles && r <= 2000; ++r) {
        if (s.mstMatrix(mst::rowType, r).toText().rfind('S', 0) != 0) continue;
        std::string text;
        for (int c = 0; c <= last; ++c)
            if (c != mst::remark) text += fileCell(c, r) + "\t";
        const auto [at, first] = rows.emplace(r, text);
        if (first || at->second == text) continue;
        report(problems, "fitted-rows",
               "row " + std::to_string(r) + " (" + s.mstMatrix(mst::fileName, r).toText() +
                   "), a standard the saved correction was computed from, changed");
        at->second = text;
        return;
    }
}

bool ModelWorld::recordOnDisk() const {
    if (s.mstPath.empty()) return false;
    const MasterText disk = readMasterText(s.mstPath);
    if (disk.nFiles < 0 || disk.nFiles != s.nFiles) return false;
    for (int r = 1; r <= s.nFiles; ++r) {
        const std::vector<std::string>& fields = disk.rows[static_cast<std::size_t>(r - 1)];
        for (int c = 0; c <= mst::recordEnd(s); ++c) {
            const std::string b =
                c < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(c)] : "";
            if (!sameCell(fileCell(c, r), b)) return false;
        }
    }
    return true;
}

void ModelWorld::checkFailedWrites(std::vector<std::string>& problems) {
    // A save that could not write says so: a record that was its file's differs from it after
    // the action only with a message.
    if (!m_writesFailed || !m_recordWasOnDisk || s.mstPath != m_pathBefore) return;
    // A record no master owns (a new master file written but not opened, a listing) is saved by
    // nothing: a file list closed over it abandons its counters without writing.
    if (s.mstPhase == 0 && s.mstName.empty()) return;
    if (fake.messages.size() > m_messagesBefore) return;
    const auto before = m_masterBytes.find(s.mstPath);
    if (before == m_masterBytes.end() || before->second != readBytes(s.mstPath)) return;
    if (!recordOnDisk())
        report(problems, "silent-failure",
               "a write failed, the record differs from " + s.mstPath + ", and nothing said so");
}

std::string ModelWorld::fileCell(int c, int r) const {
    if (mst::beforeCorrection(s, s) && mst::correctionColumn(c)) return {};
    return s.mstMatrix(c, r).toText();
}

std::string ModelWorld::rowText(int r, int lastCol) const {
    std::string row;
    for (int c = 0; c <= lastCol; ++c) row += fileCell(c, r) + "\t";
    return row;
}

void ModelWorld::checkDoubleClick(std::vector<std::string>& problems) {
    if (!m_doubleClicked) return;
    // A double click saves the row on screen once; the second click finds no row shown yet.
    int changed = 0;
    for (std::size_t r = 1; r < m_rowsBefore.size(); ++r) {
        if (rowText(static_cast<int>(r), m_rowsWidth) != m_rowsBefore[r]) ++changed;
    }
    if (changed > 1)
        report(problems, "double-save",
               "a double click on \"Save and open next\" changed " + std::to_string(changed) +
                   " rows");
}

void ModelWorld::checkOpenedRow(std::vector<std::string>& problems) {
    if (m_chosenRow == 0) return;
    // The row chosen is opened at once, or nothing changes: the row pointer never stands on one
    // row while memory holds the file of another.
    const RawFile* inMemory = fileInMemory();
    const std::string rowFile = s.mstMatrix(mst::fileName, s.curRow).toText();
    if (s.curRow != m_rowBefore && inMemory && fileNamedBy(files, rowFile) != inMemory)
        report(problems, "opened-row",
               "row " + std::to_string(s.curRow) + " (" + rowFile + ") is current, but memory " +
                   "holds " + inMemory->name);
    // A primary standard opened after the correction was fitted to it says that a new save
    // leaves the correction as it is.
    if (m_phaseBefore != 3 || s.mstPhase != 3 || s.curRow != m_chosenRow ||
        s.mstMatrix(mst::rowType, s.curRow).toText() != "STD")
        return;
    for (std::size_t i = m_messagesBefore; i < fake.messages.size(); ++i)
        if (fake.messages[i].title == "Standard files only to view, not for computing.") return;
    report(problems, "fitted-standard",
           "row " + std::to_string(s.curRow) + ", a primary standard, was opened after the " +
               "correction without a word");
}

void ModelWorld::checkDriftVoid(std::vector<std::string>& problems) {
    // A ratio to be done has no factors, or factors of standards no longer in its fit: the window
    // shows the steps that lead to a correction and no figure of one.
    auto* d = prog.loadedForm<frm_Regress>();
    if (!d || s.mstPhase == 3 || !d->ratioToBeDone()) return;
    std::string shown;
    if (!d->pictSelectAnal.Visible) shown = "no numbered steps";
    for (const forms::Grid* g : {&d->grid_Sum, &d->grid_Sec, &d->grid_Sec2})
        for (int r = 1; r < g->rows() && shown.empty(); ++r)
            for (int c = 1; c < g->cols() && shown.empty(); ++c)
                if (!g->cellText(r, c).empty()) shown = g->name() + " holds " + g->cellText(r, c);
    // A sensitivity label reads "n. c." until a correction computes one.
    for (const forms::Label* l : {&d->lblMIF, &d->lblSensU, &d->lblSensTh, &d->lblSensPb}) {
        const std::string caption = l->Caption;
        if (shown.empty() && caption.find_first_of("0123456789") != std::string::npos)
            shown = l->name() + " reads " + caption;
    }
    if (!shown.empty())
        report(problems, "drift-void",
               "a ratio is to be done in the drift window, which shows " + shown);
}

void ModelWorld::recordOutsideWrites() {
    // What the outside left, file by file: this program has not read it.
    std::set<std::string> paths;
    for (const auto& [path, bytes] : m_masterBytes) paths.insert(path);
    for (const auto& [path, bytes] : m_logBytes) paths.insert(path);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        if (e.path().extension() == ".mst" || e.path().extension() == ".log")
            paths.insert(e.path().string());
    for (const std::string& path : paths) {
        const bool there = std::filesystem::exists(path);
        const std::string bytes = there ? readBytes(path) : std::string();
        const auto& before =
            path.size() > 4 && path.substr(path.size() - 4) == ".log" ? m_logBytes : m_masterBytes;
        const auto was = before.find(path);
        const bool existed = was != before.end();
        if (existed == there && (!there || was->second == bytes)) continue;
        // The bytes this program last read or wrote there, put back: a file is changed when its
        // bytes are, and nothing of another writer's stands there to be lost.
        if (const auto own = m_ownBytes.find(path);
            there && own != m_ownBytes.end() && own->second == bytes) {
            m_outside.erase(path);
            continue;
        }
        m_outside[path] = OutsideState{!there, bytes};
        // The rows and standards this program will find there are the other writer's.
        if (there && path.substr(path.size() - 4) == ".mst")
            m_masterRows[path] = std::max(readMasterText(path).nFiles, 0);
        m_fittedRows.erase(path);
    }
}

bool ModelWorld::openedMaster() const {
    const bool opened = lastAction.find("Open master file") != std::string::npos ||
                        lastAction.find("reopen the master") != std::string::npos;
    bool refused = false;
    for (std::size_t i = m_messagesBefore; i < fake.messages.size(); ++i)
        refused |=
            fake.messages[i].text.find("trying to load the master file") != std::string::npos;
    return opened && !refused && !s.mstPath.empty();
}

void ModelWorld::noteOwnBytes() {
    const bool opened = openedMaster();
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string path = e.path().string();
        const bool isLog = e.path().extension() == ".log";
        if (!isLog && e.path().extension() != ".mst") continue;
        const std::string bytes = readBytes(path);
        const auto& before = isLog ? m_logBytes : m_masterBytes;
        const auto was = before.find(path);
        const bool written = was == before.end() || was->second != bytes;
        if (written || (opened && (path == s.mstPath || path == logPathOf(s.mstPath))))
            m_ownBytes[path] = bytes;
    }
}

void ModelWorld::checkOutsideWrites(std::vector<std::string>& problems) {
    // An opening of the open master reads what the outside left there, and its log beside it.
    if (openedMaster()) {
        m_outside.erase(s.mstPath);
        m_outside.erase(logPathOf(s.mstPath));
    }
    for (auto at = m_outside.begin(); at != m_outside.end();) {
        const std::string& path = at->first;
        const bool there = std::filesystem::exists(path);
        if (at->second.removed != !there || (there && readBytes(path) != at->second.bytes)) {
            // Written over, or written again after its removal, by this program: only with a
            // message naming the file.
            const bool isLog = path.substr(path.size() - 4) == ".log";
            const std::string name = files::stripPath(path);
            const std::string master = isLog ? name.substr(0, name.size() - 4) + ".mst" : name;
            bool named = false;
            for (std::size_t i = m_messagesBefore; i < fake.messages.size(); ++i)
                named |= fake.messages[i].text.find(name) != std::string::npos ||
                         fake.messages[i].text.find(master) != std::string::npos;
            if (!named)
                report(problems, "outside-lost",
                       path +
                           (at->second.removed ? ", removed by another program, was written "
                                                 "again"
                                               : ", as another writer left it, was written over") +
                           " without a word");
            at = m_outside.erase(at);
            continue;
        }
        ++at;
    }
}

}  // namespace zelkor::model
