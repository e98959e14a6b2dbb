// The record work of a sequence on a loaded master file: the delivered example analysis, reduced
// once, is stored as a result row (or as a rejected one) into rows the input names, the row step
// and the counters run over the record, and "Process all" runs over it. Whatever cells the file
// holds, a stored row is in the master file as the record holds it, a row that is not stored
// leaves the record and its counters as they were, with one message, the counters count rows of
// the record, and the row step lands on a row of the phase's kind or stays.
//
// Input: the number of actions (first byte, 0 to 7), two bytes per action, then the master file.

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "core/MasterColumns.h"
#include "core/Program.h"
#include "core/Store.h"
#include "files/MasterFile.h"
#include "files/UserText.h"
#include "import/RawDataReaders.h"
#include "runtime/VbText.h"
#include "sequence/BulkProcessing.h"
#include "sequence/SaveRow.h"
#include "support/FakePlatform.h"
#include "timeselect/frm2_UP.h"

using zelkor::files::cleanUserText;
using zelkor::files::Load_Master;

using zelkor::sequence::BulkSteps;
using zelkor::sequence::isStandardRow;
using zelkor::sequence::processAll;
using zelkor::sequence::recountDone;
using zelkor::sequence::RowInputs;
using zelkor::sequence::RowStore;
using zelkor::sequence::stepRow;
using zelkor::sequence::storeResultRow;

using zelkor::timeselect::frm2_UP;

using namespace zelkor;

namespace {

// The delivered tables and settings and the example analysis opened and reduced with the
// pre-defined selection, as the time-selection window shows it.
struct Session : fuzz::ProgramSession {
    Session()
        : ProgramSession([](Store& s) {
              s.progVersion = "2.07";
              s.setXLisoLINE = 2;
              s.setXLdatLINE = 3;
              s.setXLfirstCOL = 2;
              s.setPrePrompt = 1;
              s.hgIsoFixed = 202;
          }) {
        s.dataFilePath =
            std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/" + import::exampleDataFileName;
        prog.form<frm2_UP>().Open_Manager();
        fuzz::require(platform.messages.empty() && s.reductionDone,
                      "the example analysis is reduced");
        s.seqMode = true;
        s.mstName = "0-run.mst";
    }
};

// A cell as the master file holds it.
std::string written(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Number:
            return vb::generalNumber(v.number());
        case Value::Kind::Text:
            return cleanUserText(v.text());
        case Value::Kind::Logical:
            return v.logical() ? "True" : "False";
        default:
            return {};
    }
}

std::vector<std::string> rowOf(const Store& s, int r, int lastCol) {
    std::vector<std::string> row;
    for (int c = 0; c <= lastCol; ++c) row.push_back(written(s.mstMatrix(c, r)));
    return row;
}

int lastRecordRow(const Store& s) {
    return s.nFiles + std::max(s.nMultiProc, 0);
}

// Stores the analysis in row curRow and holds the promises of a save.
bool storeSoundly(Store& s, test::FakePlatform& platform, bool rejected) {
    const int row = s.curRow;
    const bool inRecord = row >= 1 && row <= 2000;
    const int widest = 400;
    const std::vector<std::string> before =
        inRecord ? rowOf(s, row, widest) : std::vector<std::string>();
    const int filesDone = s.nFilesDone, stdDone = s.nStdDone;
    const auto messages = platform.messages.size();
    RowInputs in;
    in.processed = platform.clock;
    if (!storeResultRow(s, platform, in, rejected)) {
        fuzz::require(platform.messages.size() == messages + 1,
                      "a row not stored shows one message");
        fuzz::require(!inRecord || rowOf(s, row, widest) == before,
                      "a row not stored leaves the record as it was");
        fuzz::require(s.nFilesDone == filesDone && s.nStdDone == stdDone,
                      "a row not stored leaves the counters as they were");
        return false;
    }
    fuzz::require(platform.messages.size() == messages, "a stored row shows no message");
    fuzz::require(s.nFilesDone >= 0 && s.nFilesDone <= s.nFiles && s.nStdDone >= 0 &&
                      s.nStdDone <= s.nFilesDone,
                  "the counters count rows of the record");
    static Store& t = *new Store;  // made once: a store is large
    fuzz::require(Load_Master(t, platform, s.mstPath), "a master file the record work wrote loads");
    fuzz::require(t.nFilesDone == s.nFilesDone && t.nStdDone == s.nStdDone,
                  "the file holds the counters of the record");
    if (row <= lastRecordRow(s))
        fuzz::require(rowOf(t, row, s.mstLastCol) == rowOf(s, row, s.mstLastCol),
                      "a stored row is in the file as the record holds it");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session& session = *new Session;
    Store& s = session.s;
    test::FakePlatform& platform = session.platform;
    fuzz::Input in(data, size);
    struct Action {
        unsigned what, arg;
    };
    std::vector<Action> actions(in.byte() % 8);
    for (Action& a : actions) a = {in.byte(), in.byte()};

    platform.messages.clear();
    platform.answers.clear();
    if (!fuzz::loadMasterSoundly(s, platform, in.rest())) return 0;
    s.mstPath = fuzz::scratchDir() + "/seq.mst";
    s.curRow = 1;

    for (const Action& a : actions) {
        platform.messages.clear();
        const int rows = lastRecordRow(s);
        switch (a.what % 4) {
            case 0:  // "Save" of the row the input names (also beyond the record's rows)
                s.curRow = static_cast<int>(a.arg & 0x7F) % (rows + 2);
                storeSoundly(s, platform, (a.arg & 0x80) != 0);
                break;
            case 1: {  // the row step from a row, forward or back
                const int from = static_cast<int>(a.arg & 0x7F) % (s.nFiles + 2);
                const int to = stepRow(s, from, (a.arg & 0x80) ? -1 : 1);
                const bool wantStandard = s.mstPhase == 1 || s.mstPhase == 2;
                fuzz::require(to == from || (to >= 1 && to <= s.nFiles &&
                                             isStandardRow(s, to) == wantStandard),
                              "the row step lands on a row of the phase's kind or stays");
                break;
            }
            case 2:
                recountDone(s);
                fuzz::require(s.nFilesDone >= 0 && s.nFilesDone <= std::max(s.nFiles, 0) &&
                                  s.nStdDone >= 0 && s.nStdDone <= s.nFilesDone,
                              "the counters count rows of the record");
                break;
            case 3: {  // "Process all standards" or "... samples", answered Yes
                platform.answers.push_back(platform::Answer::Yes);
                s.curRow = static_cast<int>(a.arg >> 1) % (s.nFiles + 1);
                BulkSteps steps;
                steps.openForSaving = [&s](int row) { s.curRow = row; };
                steps.rowFileRead = [] { return true; };
                steps.rowReportedError = [] { return std::string(); };
                steps.storeOnScreen = [&] {
                    return storeSoundly(s, platform, false) ? RowStore{RowStore::stored}
                                                            : RowStore{};
                };
                steps.openRow = [&s](int row) { s.curRow = row; };
                steps.showBusy = [](bool) {};
                steps.showStatus = [] {};
                processAll(s, s, platform, (a.arg & 1) != 0, steps);
                break;
            }
        }
    }
    return 0;
}
