// Saving one analysis into the largest master file: the result row built and committed, the
// counters recounted and the 2000-row x 400-column file rewritten atomically, as every "Save and
// open next" of a long sequence does. Target: under 100 ms.
// Saving one analysis into a sequence of 1972 rows of seven analytes, every row recording the file
// it was read from with the layout the analysis was read with: the check that the row agrees with
// the record's other rows costs next to nothing where they agree. Target: within 0.5 % of the
// instructions of the same save without that check (callgrind, Release, storeRow inclusive).
// A row of an earlier version's master reduced again from its data file at opening, as each of
// its standards saved with the common-lead correction is. Target: under 10 ms a row, so a master
// of a few hundred such standards opens within seconds.
// A row saved into a master file this program opened for work, as "Save and open next" does: on a
// file server every call on a file costs a round trip, so what counts is their number (the look
// at the master file before the write, the new file, the locks that move onto it, the rename, and
// the look at the row's data file). Counted with
//   strace -f -e trace=%file,%desc bin/bench_sequence_bench
//       --benchmark_filter='BM_SaveRowOfMasterOpenHere/iterations:N$'
// for N = 1 and N = 11, a tenth of the difference in calls. Target: at most 26 calls a save (19 on
// the master's files), one more than before the master file itself was locked (25).

#include <benchmark/benchmark.h>

#include <string>

#include "core/DataSource.h"
#include "core/MasterColumns.h"
#include "sequence/RowReduction.h"
#include "sequence/SequenceFixture.h"
#include "support/DeliveredSettings.h"
#include "support/LargeRecord.h"
#include "support/TempDir.h"
#include "support/TimeSelectionFixture.h"
#include "timeselect/StartUp.h"

using namespace zelkor;

namespace {

void BM_SaveRowInto2000x400Master(benchmark::State& state) {
    test::TimeSelectionFixture f;
    test::TempDir dir;
    test::fillLargeRecord(f.s, 2000, 73);  // columns 0 to 399 in every row
    f.analysis(60, 11);
    f.select(2, 9, 15, 55);
    f.s.mstPhase = 1;
    f.s.mstPath = dir.file("large.mst");
    f.s.curRow = 1001;
    // The analysis stands for the file of the row it is saved into.
    const std::string name = f.s.mstMatrix(mst::fileName, f.s.curRow).toText();
    f.ownAnalysis(f.s.mstDataDir + name, name);
    f.up().A__ACTION_director();
    f.s.fileListMode = 1;
    // The filler writes every column of every row, the corrected ones too. The first save empties
    // those, as a sequence before its correction holds them; the timed saves are those of the
    // normal case. Target: no slower than before a save emptied the corrected columns.
    if (!f.up().storeRow()) state.SkipWithError(f.fake.lastMessage().c_str());
    for (auto _ : state) {
        if (!f.up().storeRow()) state.SkipWithError(f.fake.lastMessage().c_str());
    }
}
BENCHMARK(BM_SaveRowInto2000x400Master)->Unit(benchmark::kMillisecond);

void BM_SaveRowAmongRowsThatRecordTheirFiles(benchmark::State& state) {
    test::TimeSelectionFixture f;
    test::TempDir dir;
    test::fillLargeRecord(f.s, 1972, 7);
    f.analysis(60, 11);
    f.select(2, 9, 15, 55);
    f.s.mstPhase = 1;
    f.s.mstPath = dir.file("sequence.mst");
    f.s.curRow = 1001;
    DataSource csv;
    csv.layout = "csv";
    csv.namesLine = 2;
    csv.dataLine = 3;
    csv.firstColumn = 2;
    csv.timeColumn = 1;
    for (int r = 1; r <= f.s.nFiles; ++r) {
        DataSource& d = f.s.rowSource[r] = csv;
        d.file = f.s.mstMatrix(mst::fileName, r).toText();
        d.bytes = 40000 + r;
        d.hash = "0123456789abcdef";
        d.figures = "fedcba9876543210";
    }
    const std::string name = f.s.mstMatrix(mst::fileName, f.s.curRow).toText();
    f.ownAnalysis(f.s.mstDataDir + name, name);
    f.s.analysisSource = csv;
    f.s.analysisSource.file = name;
    f.s.analysisSource.path = f.s.analysisPath;
    f.up().A__ACTION_director();
    f.s.fileListMode = 1;
    if (!f.up().storeRow()) state.SkipWithError(f.fake.lastMessage().c_str());
    for (auto _ : state) {
        if (!f.up().storeRow()) state.SkipWithError(f.fake.lastMessage().c_str());
    }
}
BENCHMARK(BM_SaveRowAmongRowsThatRecordTheirFiles)->Unit(benchmark::kMillisecond);

void BM_ReduceRowAgainFromItsFile(benchmark::State& state) {
    Store s;
    test::FakePlatform fake;
    test::TempDir dir;
    timeselect::Set_Start_Values(s, ZELKOR_PROGRAM_DIR);
    test::loadDeliveredSettings(s, fake);
    // 40 slices of seven isotopes and a mercury one, the ablation from slice 11.
    std::string f = "generated\r\nTime,U238,U235,Th232,Pb208,Pb207,Pb206,Pb204,Hg202\r\n";
    const double signal[] = {200000, 1450, 80000, 3000, 2700, 36000, 20, 170};
    for (int i = 1; i <= 40; ++i) {
        f += std::to_string(0.25 * i);
        for (int j = 0; j < 8; ++j) {
            f += ',';
            f += std::to_string(10 + (i > 10 ? signal[j] * (1 + 0.01 * ((i + j) % 5)) : 0));
        }
        f += "\r\n";
    }
    dir.write("Run11.csv", f);
    s.mstDataDir = dir.path() + "/";
    s.setHg_corr = 1;
    s.setComm_Pb = 1;
    s.nFiles = 1;
    const std::pair<int, const char*> row[] = {
        {mst::fileName, "Run11.csv"},
        {mst::blkFrom, "2"},
        {mst::blkUntil, "9"},
        {mst::selFrom, "15"},
        {mst::selUntil, "38"},
        {mst::signalOnSlice, "11"},
        {mst::hgCorrNote, "yes / isotope used: 202Hg"},
        {mst::pbCorrNote, mst::commonLeadRemovedNote},
        {mst::rejMethod, "Critical analyte ratios rejected by iterative Grubbs tests"}};
    for (const auto& [col, text] : row) s.mstMatrix(col, 1) = text;
    for (auto _ : state) {
        const files::RowReading again = sequence::reduceRowAgain(s, s, s, s, 1);
        if (!again.read) state.SkipWithError(again.why.c_str());
        benchmark::DoNotOptimize(again);
    }
}
BENCHMARK(BM_ReduceRowAgainFromItsFile)->Unit(benchmark::kMillisecond);

void BM_SaveRowOfMasterOpenHere(benchmark::State& state) {
    test::SequenceFixture f;
    f.loadSettings();
    f.writeSequence({"STD", "", "STD", ""});
    // Opened as the user does, at its first row; the analysis of that row is saved over and over.
    f.openMaster();
    if (f.s.mstPath != f.masterPath) state.SkipWithError(f.fake.lastMessage().c_str());
    f.selectAndReduce();
    for (auto _ : state) {
        if (!f.up().storeRow()) state.SkipWithError(f.fake.lastMessage().c_str());
    }
}
BENCHMARK(BM_SaveRowOfMasterOpenHere)->Iterations(1);
BENCHMARK(BM_SaveRowOfMasterOpenHere)->Iterations(11);

}  // namespace
