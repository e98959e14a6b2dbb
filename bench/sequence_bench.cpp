// Saving one analysis into the largest master file: the result row built and committed, the
// counters recounted and the 2000-row x 400-column file rewritten atomically, as every "Save and
// open next" of a long sequence does. Target: under 100 ms.

#include <benchmark/benchmark.h>

#include <string>

#include "core/MasterColumns.h"
#include "support/LargeRecord.h"
#include "support/TempDir.h"
#include "support/TimeSelectionFixture.h"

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

}  // namespace
