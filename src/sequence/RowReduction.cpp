#include "sequence/RowReduction.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AnalysisOwner.h"
#include "core/MasterColumns.h"
#include "core/MasterSettings.h"
#include "core/Store.h"
#include "files/MeasuredFactors.h"
#include "files/TextFile.h"
#include "forms/WindowManager.h"
#include "import/AnalysisCompletion.h"
#include "import/DataSources.h"
#include "import/RawDataReaders.h"
#include "platform/Platform.h"
#include "reduction/ReductionSteps.h"
#include "reduction/ResultPanel.h"
#include "runtime/NumberRules.h"
#include "runtime/VbText.h"
#include "sequence/ResultRow.h"

namespace zelkor::sequence {

namespace {

// What a reduction in a store of its own says goes nowhere: the user sees only what it means for
// the row. The first message is kept to say why a reduction gave nothing.
class QuietPlatform : public platform::Platform {
public:
    platform::Answer msgBox(const platform::MessageBox& box) override {
        if (first.empty()) first = box.text;
        return box.buttons == platform::Buttons::YesNo ? platform::Answer::No
                                                       : platform::Answer::OK;
    }
    std::optional<std::string> openFile(const platform::FileDialog&) override { return {}; }
    std::optional<std::string> saveFile(const platform::FileDialog&) override { return {}; }
    std::optional<long> chooseColor(long) override { return {}; }
    void clipboardClear() override {}
    void clipboardSetText(const std::string&) override {}
    std::string clipboardText() override { return {}; }
    bool shellOpen(const std::string&) override { return false; }
    platform::DateTime now() override { return {}; }
    std::optional<platform::DateTime> fileModified(const std::string&) override { return {}; }

    std::string first;
};

bool contains(const std::string& t, const char* part) {
    return t.find(part) != std::string::npos;
}

// The outlier rejection the row states it was reduced with ("Critical analyte ratios rejected by
// iterative Grubbs tests,  Blank cps Min-Max rejected" ...); a text it does not know leaves the
// settings as they are.
void takeRowRejection(const std::string& stated, SettingsArea& set) {
    if (contains(stated, "iterative Grubbs tests")) {
        set.rejup = 1;
        set.setOL_method = 1;
    } else if (contains(stated, " s.d. test")) {
        set.rejup = 1;
        set.setOL_method = 0;
    } else if (stated.rfind("All analyte ratios are used", 0) == 0) {
        set.rejup = 0;
    } else {
        return;
    }
    set.setMinMaxBL = contains(stated, "Blank cps Min-Max rejected") ? 1 : 0;
    set.setMinMax = contains(stated, "Analyte signal cps Min-Max rejected") ? 1 : 0;
}

// The mercury isotope the row names ("yes / isotope used: 202Hg") as the reference, where the
// file has it; the reader's choice otherwise.
void takeRowMercury(const std::string& stated, AnalysisArea& an) {
    const std::pair<int, int> mercury[] = {{198, an.idxHg198},
                                           {199, an.idxHg199},
                                           {200, an.idxHg200},
                                           {201, an.idxHg201},
                                           {202, an.idxHg202}};
    for (const auto& [mass, column] : mercury) {
        if (column > 0 && contains(stated, (std::to_string(mass) + "Hg").c_str())) {
            an.massHgRef = mass;
            an.idxHgRef = column;
        }
    }
}

// A slice number of the row's selection, 0 when the cell holds none.
long sliceOf(const Value& cell) {
    double v = 0;
    if (!vb::parseNumber(cell.toText(), v) || v < 1 || v > 1e6 || v != static_cast<long>(v))
        return 0;
    return static_cast<long>(v);
}

}  // namespace

files::RowReading reduceRowAgain(const ProgramArea& prog, const SettingsArea& settings,
                                 const StatTablesArea& tables, const MasterArea& master, int row,
                                 std::optional<std::string> bytes) {
    files::RowReading out;
    const std::string name = master.mstMatrix(mst::fileName, row).toText();
    const std::string path = prog.mstDataDir + name;
    if (name.empty() || !files::fileExists(path)) {
        out.why = "its data file is not in the folder of the master file";
        return out;
    }
    const import::RawReader reader = import::rawReaderFor(settings, path);
    if (reader == import::RawReader::None) {
        out.why = "no registered layout reads its data file";
        return out;
    }

    // The row's analysis in a store of its own, with the settings the record states and the
    // corrections and rejection the row names.
    auto scratch = std::make_unique<Store>();
    Store& r = *scratch;
    static_cast<ProgramArea&>(r) = prog;
    static_cast<SettingsArea&>(r) = settings;
    static_cast<StatTablesArea&>(r) = tables;
    std::string error;
    if (!(bytes ? import::readRawData(r, reader, path, std::move(*bytes), error)
                : import::readRawData(r, reader, path, error))) {
        out.why = "its data file cannot be read (" + error + ")";
        return out;
    }
    if (const std::string missing = import::missingIsotopes(r); !missing.empty()) {
        out.why = "its data file lacks " + missing;
        return out;
    }
    const std::string leadNote = master.mstMatrix(mst::pbCorrNote, row).toText();
    const std::string hgNote = master.mstMatrix(mst::hgCorrNote, row).toText();
    takeRowRejection(master.mstMatrix(mst::rejMethod, row).toText(), r);
    const bool leadRemoved = leadNote == mst::commonLeadRemovedNote;
    r.commPbOn = leadRemoved ? 1 : 0;
    if (leadRemoved && !(strictNumber(r.setComm_Pb) > 0)) r.setComm_Pb = 1;
    r.setHg_corr = hgNote.rfind("yes", 0) == 0 ? 1 : 0;
    // Its ratios are averaged, and a Tzero ratio's error formed, as the record's titles state
    // (an older interval title states the band's one sigma, in which its half-widths are given
    // back), and its user ratios are those its titles name; the settings in memory count only
    // where the titles state nothing.
    const mst::ColumnSettings stated = mst::settingsStated(master);
    for (int k = 1; k <= 10; ++k)
        if (const Value& m = stated.userAver[static_cast<std::size_t>(k)]; !m.isEmpty())
            r.setUserAver(k) = m;
    for (int i = 0; i <= 9; ++i)
        if (const Value& n = stated.ratioName[static_cast<std::size_t>(i)]; !n.isEmpty())
            r.ratioName(i) = n;
    if (!stated.tzerEr.isEmpty()) r.setTzerEr = stated.tzerEr;

    const long b0 = sliceOf(master.mstMatrix(mst::blkFrom, row)),
               b1 = sliceOf(master.mstMatrix(mst::blkUntil, row)),
               s0 = sliceOf(master.mstMatrix(mst::selFrom, row)),
               s1 = sliceOf(master.mstMatrix(mst::selUntil, row));
    if (b0 == 0 || s0 == 0 || b1 < b0 + 3 || s1 < s0 + 3 || b1 > r.nSlices || s1 > r.nSlices) {
        out.why = "the selection it holds does not lie within the " + std::to_string(r.nSlices) +
                  " time slices of its data file";
        return out;
    }

    QuietPlatform quiet;
    const auto noResult = [&] {
        out.why = "its data file, reduced again with its selection, gives no result" +
                  (quiet.first.empty() ? std::string() : " (" + quiet.first + ")");
        return out;
    };
    try {
        import::completeAnalysis(r, r);
        takeRowMercury(hgNote, r);
        r.blkStart = static_cast<double>(b0);
        r.blkEnd = static_cast<double>(b1);
        r.sigStart = static_cast<double>(s0);
        r.sigEnd = static_cast<double>(s1);
        r.nBlkSlices = static_cast<double>(b1 - b0 + 1);
        r.nSigSlices = static_cast<double>(s1 - s0 + 1);
        r.beamStart = static_cast<int>(sliceOf(master.mstMatrix(mst::signalOnSlice, row)));
        r.mstPhase = 1;
        r.curRow = 0;
        r.corrStage = 1;
        forms::WindowManager wm(quiet);
        reduction::ResultPanel panel(wm, quiet);
        panel.txtSD.Text = r.setOL_SD.toText();
        reduction::reduce(r, panel.view);
        if (panel.view.messagesShown > 0 || r.corrStage != 2 || !r.adoptedValue(1).isNumber())
            return noResult();
        const int slots[] = {1, 2, 3, 5};
        for (std::size_t g = 0; g < 4; ++g) {
            const int k = slots[g];
            const auto number = [](const Value& v) { return v.isNumber() ? v.number() : 0.0; };
            out.figures.measured[g] = number(r.measuredValue(k));
            out.figures.corrected[g] = number(r.adoptedValue(k));
            if (strictNumber(r.setUserAver(k)) == 4)
                out.figures.bandHalfPct[g] = number(r.tzeroCIpct(k));
            // As a save writes them (the row's own columns).
            const int decimals = static_cast<int>(strictNumber(r.setDec(k))) + 1;
            const auto rounded = [](const Value& v, int d) {
                return v.isNumber() ? Value(vb::Round(v.number(), d)) : v;
            };
            out.figures.presentValue[g] = rounded(r.measuredValue(k), decimals);
            out.figures.presentErr[g] = rounded(r.measuredErr(k), 2);
        }
    } catch (const std::exception&) {
        return noResult();
    }
    // Every figure the row takes of its file, to tell it is the row's own: where they cannot be
    // formed, no row was saved from this reduction.
    try {
        out.figures.cells = fileFigureCells(r, mst::recordAnalytes(master));
    } catch (const std::exception&) {
        return noResult();
    }
    // The user ratios as a save writes them; a ratio that cannot be given leaves its cells as the
    // row holds them, the ratios above stand.
    try {
        std::vector<Value> cells(static_cast<std::size_t>(mst::userRatioErrCol(5)) + 1);
        writeUserRatios(r, r, r, cells);
        for (std::size_t c = 0; c < out.figures.userCells.size(); ++c)
            out.figures.userCells[c] = cells[static_cast<std::size_t>(mst::userRatio1) + c];
    } catch (const std::exception&) {
        out.figures.userCells = {};
    }
    out.read = true;
    analysisRead(r, path, name);
    out.source = import::analysisSourceForRow(r);
    return out;
}

std::optional<DataSource> fileOfRowFigures(const ProgramArea& prog, const SettingsArea& settings,
                                           const StatTablesArea& tables, const MasterArea& master,
                                           int row, std::string bytes) {
    // A row without a measured ratio has nothing to compare: no file is reduced for it.
    bool held = false;
    for (int col : {mst::mr68, mst::mr75, mst::mr82, mst::mr76})
        held = held || vb::Val(master.mstMatrix(col, row).toText()) > 0;
    if (!held) return std::nullopt;
    files::RowReading reading =
        reduceRowAgain(prog, settings, tables, master, row, std::move(bytes));
    if (!reading.read || !files::rowHoldsFigures(master, row, reading.figures)) return std::nullopt;
    return std::move(reading.source);
}

std::vector<files::OpeningNote> settleOlderMeanings(MasterArea& master, const ProgramArea& prog,
                                                    const SettingsArea& settings,
                                                    const StatTablesArea& tables,
                                                    const RestateStandards& restate) {
    files::OlderMeanings found = files::bringOlderMeanings(master);
    const std::vector<int> rows = files::rowsForTheirFiles(master);
    if (!rows.empty()) {
        std::map<int, files::RowReading> readings;
        for (int r : rows) readings[r] = reduceRowAgain(prog, settings, tables, master, r);
        const std::vector<int> titles = found.titlesBrought;
        // A standard under the stored correction takes the ratios as measured only with the
        // figures formed from them: where those cannot be formed, it keeps what it held.
        std::map<int, std::vector<Value>> held;
        for (int r : rows)
            for (int c = 0; c <= master.mstLastCol; ++c) held[r].push_back(master.mstMatrix(c, r));
        found = files::bringByDataFiles(master, readings);
        if (found.titlesBrought.empty()) found.titlesBrought = titles;
        if (!found.factorRowsBrought.empty() && !restate(found.factorRowsBrought)) {
            for (int r : found.factorRowsBrought) {
                for (int c = 0; c <= master.mstLastCol; ++c)
                    master.mstMatrix(c, r) = held[r][static_cast<std::size_t>(c)];
                master.rowSource.erase(r);
            }
            found.factorRowsBrought.clear();
        }
    }
    std::vector<files::OpeningNote> notes;
    notes.push_back({files::olderMeaningsText(master, found), found.refusesCorrection()
                                                                  ? platform::Icon::Exclamation
                                                                  : platform::Icon::Information});
    // What the files left to the cells: factors fitted to standards as measured, though they were
    // reduced without their common lead.
    if (!found.refusesResults())
        notes.push_back(
            {files::measuredFactorsText(master, prog.mstName), platform::Icon::Exclamation});
    return notes;
}

}  // namespace zelkor::sequence
