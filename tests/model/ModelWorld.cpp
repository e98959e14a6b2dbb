#include "model/ModelWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/MasterColumns.h"
#include "core/SliceAxis.h"
#include "drift/frm_Regress.h"
#include "filelist/frm_FileList.h"
#include "filelist/frm_FileMatrix.h"
#include "files/MasterFile.h"
#include "import/frm_Missing_UPb.h"
#include "runtime/VbText.h"
#include "settings/frm1_Settings.h"
#include "settings/frm_DefPref.h"
#include "settings/frm_Defaults.h"
#include "support/DeliveredSettings.h"
#include "timeselect/AnalysisExport.h"
#include "timeselect/StartUp.h"
#include "timeselect/frm2_UP.h"
#include "timeselect/frmHelp1.h"

namespace zelkor::model {

using zelkor::filelist::frm_FileList;

using zelkor::drift::frm_Regress;

using zelkor::settings::frm1_Settings;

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
}

void CountingHost::formActivated(forms::Form& form) {
    ++activations;
    if (&form != m_last) ++frontChanges;
    m_last = &form;
    if (echo) m_pending.push_back(&form);
}

void CountingHost::settle() {
    while (!m_pending.empty() && activations <= runaway) {
        forms::Form* f = m_pending.front();
        m_pending.erase(m_pending.begin());
        if (f->Visible()) f->activate();
    }
    m_pending.clear();
}

// ---- Generated files --------------------------------------------------------------------------

namespace {

const char* const heads[] = {"U238", "U235", "Th232", "Pb208", "Pb207", "Pb206", "Pb204"};

// Counts of analyte j (index into heads) at slice i of file n: each file has its own lead levels,
// so its 206/238 and 207/206 differ from every other file's.
std::string countText(int n, int i, int j) {
    const double signal[] = {100000, 725, 30000, 1500, 250 + 9.0 * n, 5000 + 400.0 * n, 20};
    const double ripple = 1 + 0.02 * std::sin(1.7 * i + j + n);
    return std::to_string(10 + (i > 10 ? signal[j] * ripple : 0));
}

std::string rawText(int n, int slices, bool has207) {
    std::string f = "generated\r\nTime";
    for (int j = 0; j < 7; ++j)
        if (has207 || j != 4) f += std::string(",") + heads[j];
    f += "\r\n";
    for (int i = 1; i <= slices; ++i) {
        f += std::to_string(0.25 * i);
        for (int j = 0; j < 7; ++j)
            if (has207 || j != 4) f += "," + countText(n, i, j);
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

bool isClickable(const forms::Control& c) {
    const forms::Control* at = &c;
    while (at) {
        if (!at->Visible() || !at->Enabled()) return false;
        at = at->parent().asControl();
    }
    return true;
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

// The four presses on the count-rate plot that mark the blank and the signal interval.
void pressSelection(frm2_UP& w, long nSlices, const Selection& sel) {
    auto press = [&](int button, int shift, int slice) {
        const double x = sliceToX(slice, nSlices, w.pict1.Width());
        w.pict1.mouseDown(button, shift, static_cast<float>(x), 0);
    };
    press(1, 1, sel.blkStart);
    press(2, 1, sel.blkEnd);
    press(1, 0, sel.sigStart);
    press(2, 0, sel.sigEnd);
}

std::string key(const std::string& name, const Selection& sel) {
    return name + "|" + std::to_string(sel.blkStart) + "-" + std::to_string(sel.blkEnd) + "|" +
           std::to_string(sel.sigStart) + "-" + std::to_string(sel.sigEnd);
}

// Cells of a master row that follow from the file and its selection alone (the measured ratios
// and the mean count rates), whatever the phase.
std::vector<int> measuredColumns(int nAnalytes) {
    std::vector<int> cols = {mst::mr68,    mst::mr68Err, mst::mr75,
                             mst::mr75Err, mst::mr76,    mst::mr76Err};
    for (int i = 1; i <= nAnalytes; ++i) cols.push_back(mst::lastFixed + 1 + i);
    return cols;
}

}  // namespace

ModelWorld::ModelWorld(std::uint32_t seed) : rng(seed) {
    Set_Start_Values(s, ZELKOR_PROGRAM_DIR);
    test::loadDeliveredSettings(s, fake);
    s.progVersion = "2.07";
    s.seqDataDir = dir.path() + "/";
    s.lastDataDir = dir.path();
    s.defaultsDir = std::string(ZELKOR_SOURCE_DIR) + "/data/defaults";
    prog.errorTitle = s.programTitle;
    prog.setHost(&host);
    writeFiles();
    prog.form<frm1_Settings>().Show();
    snapshot();
}

ModelWorld::~ModelWorld() {
    prog.setHost(nullptr);
}

void ModelWorld::writeFiles() {
    int n = 0;
    auto add = [&](const std::string& name, int slices, bool readable, bool has207) {
        ++n;
        RawFile f{name, slices, readable, has207, 0};
        if (readable) {
            dir.write(name, rawText(n, slices, has207));
            f.pb206AtSlice20 = std::stod(countText(n, 20, 5));
        } else {
            dir.write(name, "nothing useful\r\n");
        }
        files.push_back(f);
    };
    // Master A: five primary standards between four samples; master B has a standard without
    // 207Pb.
    static const char* const typesA[] = {"STD", "", "STD", "", "STD", "", "STD", "", "STD"};
    static const char* const typesB[] = {"STD", "", "STD", "", "STD"};
    for (int r = 1; r <= 9; ++r) add("A0" + std::to_string(r) + ".csv", 40, true, true);
    for (int r = 1; r <= 5; ++r) add("B0" + std::to_string(r) + ".csv", 40, true, r != 3);
    add("C01.csv", 30, true, true);
    add("C02.csv", 40, true, true);
    add("bad.csv", 0, false, true);
    add("no207.csv", 40, true, false);

    // The two master files are the same in every world; they are made once.
    static const auto masters = [this] {
        auto record = std::make_unique<Store>();
        Store& m = *record;
        auto make = [&](const char* const* types, int rows, const std::string& prefix) {
            Set_Start_Values(m, ZELKOR_PROGRAM_DIR);
            test::loadDeliveredSettings(m, fake);
            m.progVersion = "2.07";
            m.mstPrimaryStd = "91500";
            m.nFixCols = 103;
            m.nAnalytes = 7;
            m.nFiles = rows;
            m.nStdFiles = 0;
            for (int c = 0; c <= mst::recordEnd(m); ++c) m.mstMatrix(c, 0) = mst::columnTitle(m, c);
            for (int r = 1; r <= rows; ++r) {
                const std::string type = types[r - 1];
                for (int c = 0; c <= mst::recordEnd(m); ++c) m.mstMatrix(c, r) = Value();
                m.mstMatrix(mst::fileName, r) = prefix + std::to_string(r) + ".csv";
                m.mstMatrix(mst::fileNo, r) = r;
                m.mstMatrix(mst::rowType, r) = type;
                if (type == "STD") {
                    m.mstMatrix(mst::rowStdName, r) = "91500";
                    ++m.nStdFiles;
                }
            }
            m.fileListMode = 1;
            const std::string path = dir.file("made.mst");
            Save_Master(m, fake, path);
            const std::string bytes = readBytes(path);
            std::filesystem::remove(path);
            return bytes;
        };
        return std::make_pair(make(typesA, 9, "A0"), make(typesB, 5, "B0"));
    }();
    masterA = dir.write("seqA.mst", masters.first);
    masterB = dir.write("seqB.mst", masters.second);
    m_masterRows[masterA] = 9;
    m_masterRows[masterB] = 5;
    fake.messages.clear();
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

void ModelWorld::selectByMouse(const Selection& sel) {
    pressSelection(*up(), s.nSlices, sel);
}

// ---- The reference ------------------------------------------------------------------------------

const Reference& ModelWorld::reference(const std::string& name, const Selection& sel) {
    const std::string k = key(name, sel);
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
    r.dataFilePath = dir.file(name);
    r.dataFileName = name;
    auto& w = refProg.form<frm2_UP>();
    w.Open_Manager();
    if (r.nSlices != raw.slices) return out;
    pressSelection(w, r.nSlices, sel);
    if (!r.reductionDone) return out;
    try {
        r.nFixCols = 103;
        r.curRow = 1;
        r.mstPhase = 1;
        r.mstMatrix(mst::fileName, 1) = name;
        const std::vector<Value> row = w.buildResultRow(false);
        for (int c : measuredColumns(w.resultAnalyteCount()))
            out.rowCells[c] = row[static_cast<std::size_t>(c)].toText();
        const AnalysisExport lines =
            buildAnalysisExport(r, w.lblOM.Caption, w.txtSD.Text, platform.now());
        out.exportFields = splitTabs(lines.data);
        out.reduced = true;
    } catch (const std::exception&) {
        out.reduced = false;
    }
    return out;
}

// ---- Actions
// --------------------------------------------------------------------------------------

const std::vector<ModelWorld::Action>& ModelWorld::actions() {
    using W = ModelWorld;
    // A control of window F while F is shown.
    auto onShown = [](auto member) {
        return [member](W& w) {
            using F = typename MemberOf<decltype(member)>::type;
            F* f = w.shown<F>();
            return f && isClickable(f->*member);
        };
    };
    auto upShown = [](W& w) { return w.up() && w.up()->Visible(); };
    auto tarol = [](int i) {
        return
            [i](W& w) { return w.up() && w.up()->Visible() && isClickable(w.up()->cmdTarolEs(i)); };
    };
    auto mnu = [](int i) {
        return [i](W& w) {
            return w.up() && w.up()->Visible() && w.up()->mnuFile1(i).Enabled() &&
                   w.up()->mnuFile1(i).Visible();
        };
    };
    auto pickMaster = [](W& w) {
        return std::uniform_int_distribution<int>(0, 1)(w.rng) ? w.masterA : w.masterB;
    };
    static const std::vector<Action> all = {
        // The start window.
        {"start: Individual processing", onShown(&frm1_Settings::cmdIndividual),
         [](W& w) { w.start()->cmdIndividual.click(); }},
        {"start: Browse", onShown(&frm1_Settings::cmdChooseUP),
         [](W& w) {
             w.nextOpen(w.pathOf(w.pickFile().name));
             w.start()->cmdChooseUP.click();
         }},
        {"start: Next Step", onShown(&frm1_Settings::cmdOK1),
         [](W& w) { w.start()->cmdOK1.click(); }},
        {"start: Create a master file", onShown(&frm1_Settings::cmdCreate),
         [](W& w) { w.start()->cmdCreate.click(); }},
        {"start: Open master file", onShown(&frm1_Settings::cmdOpenMaster),
         [pickMaster](W& w) {
             w.nextOpen(pickMaster(w));
             w.start()->cmdOpenMaster.click();
         }},
        {"start: File > Open data file",
         [](W& w) {
             auto* f = w.shown<frm1_Settings>();
             return f && f->mnuFile(0).Visible() && f->mnuFile(0).Enabled();
         },
         [](W& w) {
             w.nextOpen(w.pathOf(w.pickFile().name));
             w.start()->mnuFile(0).click();
         }},
        {"start: File > Save master file as",
         [](W& w) {
             auto* f = w.shown<frm1_Settings>();
             return f && f->mnuFile(3).Visible() && f->mnuFile(3).Enabled();
         },
         [](W& w) {
             w.fake.saveAnswers.push_back(w.freshMasterName());
             w.start()->mnuFile(3).click();
         }},
        // The time-selection window.
        {"up: select",
         [](W& w) {
             return w.up() && w.up()->Visible() && w.s.nSlices > 20 && isClickable(w.up()->pict1);
         },
         [](W& w) { w.selectByMouse(w.pickSelection(w.s.nSlices)); }},
        {"up: Open data file", onShown(&frm2_UP::cmdNewFile),
         [](W& w) {
             w.nextOpen(w.pathOf(w.pickFile().name));
             w.up()->cmdNewFile.click();
         }},
        {"up: Show Start window", onShown(&frm2_UP::cmdBack),
         [](W& w) { w.up()->cmdBack.click(); }},
        {"up: Save and open previous", tarol(0), [](W& w) { w.up()->cmdTarolEs(0).click(); }},
        {"up: Save and open next", tarol(1), [](W& w) { w.up()->cmdTarolEs(1).click(); }},
        {"up: Save in a new line", tarol(2), [](W& w) { w.up()->cmdTarolEs(2).click(); }},
        {"up: comment OK", onShown(&frm2_UP::cmdOK), [](W& w) { w.up()->cmdOK.click(); }},
        {"up: Add remark", onShown(&frm2_UP::cmdRemark), [](W& w) { w.up()->cmdRemark.click(); }},
        {"up: Save remark", onShown(&frm2_UP::cmdSaveRemark),
         [](W& w) { w.up()->cmdSaveRemark.click(); }},
        {"up: Useless", onShown(&frm2_UP::cmdUseless), [](W& w) { w.up()->cmdUseless.click(); }},
        {"up: Open next", onShown(&frm2_UP::cmdOpenNext),
         [](W& w) { w.up()->cmdOpenNext.click(); }},
        {"up: Open previous", onShown(&frm2_UP::cmdOpenPrev),
         [](W& w) { w.up()->cmdOpenPrev.click(); }},
        {"up: Process all standards", onShown(&frm2_UP::cmdProcStd),
         [](W& w) {
             w.fake.answers.push_front(platform::Answer::Yes);
             w.up()->cmdProcStd.click();
         }},
        {"up: Process all samples", onShown(&frm2_UP::cmdProcSamp),
         [](W& w) {
             w.fake.answers.push_front(platform::Answer::Yes);
             w.up()->cmdProcSamp.click();
         }},
        {"up: start the correction", onShown(&frm2_UP::cmdInterpolation),
         [](W& w) { w.up()->cmdInterpolation.click(); }},
        {"up: Append SUMMARY file", onShown(&frm2_UP::cmdApp),
         [](W& w) { w.up()->cmdApp.click(); }},
        {"up: Copy results", onShown(&frm2_UP::cmdCopy), [](W& w) { w.up()->cmdCopy.click(); }},
        {"up: Table", onShown(&frm2_UP::cmdShowTab), [](W& w) { w.up()->cmdShowTab.click(); }},
        {"up: Open master file", onShown(&frm2_UP::cmdOpen),
         [pickMaster](W& w) {
             w.nextOpen(pickMaster(w));
             w.up()->cmdOpen.click();
         }},
        {"up: File > Create a master file", mnu(1), [](W& w) { w.up()->mnuFile1(1).click(); }},
        {"up: File > Save master file as", mnu(2),
         [](W& w) {
             w.fake.saveAnswers.push_back(w.freshMasterName());
             w.up()->mnuFile1(2).click();
         }},
        {"up: Export > Preferences for Export", upShown,
         [](W& w) { w.up()->mnuExport2(2).click(); }},
        {"up: Defaults > Show defaults", upShown, [](W& w) { w.up()->mnuDefault(1).click(); }},
        // The file list.
        {"list: Close", onShown(&frm_FileList::cmdClose),
         [](W& w) { w.shown<frm_FileList>()->cmdClose.click(); }},
        {"list: list a folder", onShown(&frm_FileList::cmdOpen),
         [](W& w) {
             w.nextOpen(w.pathOf("A01.csv"));
             w.shown<frm_FileList>()->cmdOpen.click();
         }},
        {"list: rejection matrix", onShown(&frm_FileList::cmdRejMatrix),
         [](W& w) { w.shown<frm_FileList>()->cmdRejMatrix.click(); }},
        // The drift and fractionation correction.
        {"drift: accept every ratio and Save",
         [](W& w) { return w.shown<frm_Regress>() != nullptr; },
         [](W& w) {
             auto* d = w.shown<frm_Regress>();
             for (int k = 0; k <= 3 && d == w.shown<frm_Regress>(); ++k) {
                 d->optIsoPL[k].click();
                 d->optInt[0].click();
                 d->cmdInterpolate2.click();
             }
             if (d == w.shown<frm_Regress>() && isClickable(d->cmdSave)) d->cmdSave.click();
         }},
        {"drift: Close", onShown(&frm_Regress::cmdClose),
         [](W& w) { w.shown<frm_Regress>()->cmdClose.click(); }},
        {"missing isotopes: Calculation is not possible", onShown(&frm_Missing_UPb::cmdSorry),
         [](W& w) { w.shown<frm_Missing_UPb>()->cmdSorry.click(); }},
        // Any window shown can be brought to the front by a click on it.
        {"bring another window to the front", [](W& w) { return w.prog.visibleForms().size() > 1; },
         [](W& w) {
             const auto& shownForms = w.prog.visibleForms();
             const std::size_t pick =
                 std::uniform_int_distribution<std::size_t>(0, shownForms.size() - 2)(w.rng);
             w.prog.dispatch([&] { shownForms[pick]->activate(); });
         }},
        // Dialog-like windows are closed by their close box.
        {"close the window in front",
         [](W& w) {
             forms::Form* f = w.prog.activeForm();
             return f && f != w.up() && f != w.start();
         },
         [](W& w) { w.prog.activeForm()->close(); }},
    };
    return all;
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
        a.run(*this);
        host.settle();
        fake.answers.clear();
        fake.openAnswers.clear();
        fake.saveAnswers.clear();
        return check();
    }
    return {"no action named " + name};
}

std::vector<std::string> ModelWorld::randomStep() {
    // Opening a master file reads the whole record; it is chosen less often than the rest.
    std::vector<const Action*> possible;
    for (const Action& a : actions()) {
        if (!a.possible(*this)) continue;
        const bool opensMaster = std::string(a.name).find("Open master file") != std::string::npos;
        for (int n = opensMaster ? 1 : 4; n > 0; --n) possible.push_back(&a);
    }
    if (possible.empty()) return {"no action is possible"};
    const Action& a =
        *possible[std::uniform_int_distribution<std::size_t>(0, possible.size() - 1)(rng)];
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
//                       (ARefusedReadKeepsTheResultsOnScreen)
//   unowned-results     figures computed while no file's data is in memory, after a refused read
//                       (LeavesNothingOfTheRefusedFileBehindTheLabel)
//   rows-lost           a master file saved with fewer rows (ClosingTheFileListKeepsTheOpenMaster)
//   empty-master        a master file written without rows (SaveMasterAsNeedsASequence, ...While
//                       ANewFileListWaits, ...AfterAFolderWasListed)
//   false-saved         a stop message claims saved rows (BulkProcessingSaysOnlyWhatItSaved)
//   panel-lock          the comment panel leaves a save enabled (CommentPanelLocksTheSaves)
//   activations         an action runs away with activations (ActivationEndsWithoutAWindow...)
//   master-disk         a saved master file differs from the record (no known fault)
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
    m_summaryBefore = readBytes(dir.file("0_summary"));
    m_clipboardBefore = fake.clipboard;
    m_messagesBefore = fake.messages.size();
    m_shownBefore = shownResults();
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
    checkRows(problems);
    checkExports(problems);
    checkLabelAndResults(problems);
    checkMasterFiles(problems);
    checkActivations(problems);
    checkMessages(problems);
    snapshot();
    return problems;
}

const RawFile* ModelWorld::fileInMemory() const {
    if (s.nSlices < 20 || s.idxPb206 <= 0) return nullptr;
    const double v = s.rawSignal(20, s.idxPb206);
    for (const RawFile& f : files)
        if (f.readable && f.slices == s.nSlices && std::fabs(f.pb206AtSlice20 - v) < 1e-6)
            return &f;
    return nullptr;
}

void ModelWorld::checkRows(std::vector<std::string>& problems) {
    const int last = s.nFiles + (s.nMultiProc > 0 ? s.nMultiProc + 1 : 0);
    for (int r = 1; r <= last && r <= 2000; ++r) {
        // A row rejected as useless keeps the values it had; only its count rates are new.
        if (s.mstMatrix(mst::mr68, r).isBlank() || s.mstMatrix(mst::selFrom, r).isBlank() ||
            s.mstMatrix(mst::remark, r).toText() == "rejected")
            continue;
        // A row of an extra selection carries its comment behind the file name.
        const std::string cell = s.mstMatrix(mst::fileName, r).toText();
        const RawFile* raw = nullptr;
        for (const RawFile& f : files)
            if (cell.rfind(f.name, 0) == 0) raw = &f;
        if (!raw) continue;
        auto slice = [&](int c) { return static_cast<int>(vb::Val(s.mstMatrix(c, r).toText())); };
        const Selection sel{slice(mst::blkFrom), slice(mst::blkUntil), slice(mst::selFrom),
                            slice(mst::selUntil)};
        const Reference& ref = reference(raw->name, sel);
        const std::string where =
            "row " + std::to_string(r) + " (" + cell + ", selection " + key(raw->name, sel) + ")";
        if (!ref.reduced) {
            report(problems, "row-unreducible",
                   where + " holds results, but its file cannot be reduced");
            continue;
        }
        for (const auto& [c, text] : ref.rowCells) {
            const std::string stored = s.mstMatrix(c, r).toText();
            if (stored != text) {
                report(problems, "row",
                       where + " column " + std::to_string(c) + " holds " + stored +
                           ", a fresh reduction of its file gives " + text);
                break;
            }
        }
    }
}

void ModelWorld::checkExports(std::vector<std::string>& problems) {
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
            const Reference& ref = reference(raw->name, sel);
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
    if (fake.clipboard != m_clipboardBefore) checkLines(fake.clipboard, "clipboard");
}

void ModelWorld::checkLabelAndResults(std::vector<std::string>& problems) {
    frm2_UP* w = up();
    if (!w || !w->Visible()) return;
    const RawFile* mem = fileInMemory();
    const std::string label = w->lblmicsoda.Caption();
    if (mem && !label.empty() && label != "  " + mem->name + "  ")
        report(problems, "label",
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
            report(problems, "unowned-results",
                   "the result grid changed to figures while no file's data is in memory");
    }
    if (!complete && !keptAfterARefusedRead) {
        const std::string t = firstFigure(w, 1);
        if (!t.empty())
            report(problems, "stale-results",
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
        // The rows a master file had are never lost by saving it again.
        auto had = m_masterRows.find(path);
        if (had != m_masterRows.end() && had->second > back.nFiles)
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
                const std::string a = s.mstMatrix(c, r).toText();
                const std::string b =
                    c < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(c)] : "";
                if (a != b && vb::Val(a) != vb::Val(b)) {
                    report(problems, "master-disk",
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

}  // namespace zelkor::model
