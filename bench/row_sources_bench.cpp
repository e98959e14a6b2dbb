// The opening of a master file compares every saved row's data file with what the record keeps of
// it: 1972 rows of files of 13 kB (26 MB), as a long sequence holds.
// Cases (state.range(0)):
//   0  every file as recorded: each one is read and hashed (what any check of the bytes needs);
//   1  every file another analysis, of another size, the record keeping the figures they read to:
//      each one is read and read as data, for a copy in other bytes reads to the same figures;
//   2  as 1, the record keeping only the bytes (written before the figures were kept), its rows
//      holding no result: no file is read (a row with figures has its file read once, to tell
//      converted line ends or its figures; master_opening_bench);
//   3  every file as recorded, the record keeping only the bytes: each one is read and hashed, as
//      in 0 (the figures are taken once, when a row is next saved, not at every opening).
// Targets (warm page cache): case 2 under 10 ms (it read and hashed every file, 56 ms, before
// the size was asked first); cases 0 and 3 under 100 ms, within 5 % of each other; case 1 under
// 300 ms.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "core/Store.h"
#include "files/FileIdentity.h"
#include "import/DataSources.h"
#include "import/RawDataReaders.h"
#include "sequence/RowReduction.h"
#include "support/TempDir.h"

using namespace zelkor;

namespace {

constexpr int rows = 1972;

// A raw file of 160 slices and seven analytes, about 13 kB; `n` gives each file its own figures.
std::string rawFile(int n) {
    std::string f = "generated\r\nTime,U238,U235,Th232,Pb208,Pb207,Pb206,Pb204\r\n";
    for (int i = 1; i <= 160; ++i) {
        f += std::to_string(0.25 * i);
        for (int j = 0; j < 7; ++j) f += "," + std::to_string(1000.0 * (j + 1) + 7.0 * n + i);
        f += "\r\n";
    }
    return f;
}

struct Sequence {
    test::TempDir dir;
    std::map<int, DataSource> recorded;
};

std::unique_ptr<Sequence> sequence(bool otherFiles, bool withFigures) {
    auto q = std::make_unique<Sequence>();
    const import::RawLayout layout{2, 3, 2, 1};
    for (int r = 1; r <= rows; ++r) {
        const std::string name = "Run" + std::to_string(r) + ".csv";
        const std::string bytes = rawFile(r);
        DataSource d;
        d.file = name;
        d.bytes = static_cast<long long>(bytes.size());
        d.hash = files::contentHash(bytes);
        import::AnalysisTable table;
        std::string error;
        if (withFigures && import::parseRawData(bytes, ',', layout, table, error))
            d.figures = import::figuresHash(table);
        d.layout = "csv";
        d.namesLine = layout.iso;
        d.dataLine = layout.dat;
        d.firstColumn = layout.first;
        d.timeColumn = layout.time;
        q->recorded[r] = d;
        q->dir.write(name, otherFiles ? rawFile(r + 100000) + "\r\n" : bytes);
    }
    return q;
}

void BM_OpeningChecksRowSources(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const auto q = sequence(kind == 1 || kind == 2, kind == 0 || kind == 1);
    auto s = std::make_unique<Store>();
    s->mstDataDir = q->dir.path() + "/";
    s->mstName = "seq.mst";
    s->setCSVisoLINE = 2;
    s->setCSVdatLINE = 3;
    s->setCSVfirstCOL = 2;
    s->setCSVtime = 1;
    s->setFusion = 1;
    for (auto _ : state) {
        state.PauseTiming();
        s->rowSource = q->recorded;
        state.ResumeTiming();
        import::checkRowSources(*s, *s, *s, [&](int r, std::string bytes) {
            return sequence::fileOfRowFigures(*s, *s, *s, *s, r, std::move(bytes));
    });
}
}  // namespace
BENCHMARK(BM_OpeningChecksRowSources)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
