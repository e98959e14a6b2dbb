// "Open master file" on a master of 1972 processed rows whose data files (13 kB each, 26 MB) the
// master file records by their bytes alone, as a version did before the figures read were kept,
// and whose line ends were converted since (copied between systems): every file is the row's own
// and is recorded anew. The opening reads the master file and each data file once, and the first
// row's file as data.
// Target: within 3 times the instructions of the version that named such files as other files
// without reading them (callgrind, Release: 0.161 G there; 9.11 G when each file was reduced
// again and read twice). Measure one opening with
//   valgrind --tool=callgrind --toggle-collect='*openTheMasterAgain*'
//     bin/bench_master_opening_bench --benchmark_min_time=0.001

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/MasterColumns.h"
#include "files/MasterFile.h"
#include "runtime/VbText.h"
#include "sequence/SequenceFixture.h"
#include "support/TempDir.h"

using namespace zelkor;

namespace {

constexpr int rows = 1972;

// 142 slices of seven analytes, the ablation from slice 11: 13 kB, as a long sequence holds.
std::string longFile() {
    const char* heads[] = {"U238", "U235", "Th232", "Pb208", "Pb207", "Pb206", "Pb204"};
    const double signal[] = {100000, 725, 30000, 1500, 250, 5250, 20};
    std::string f = "generated\r\nTime";
    for (const char* h : heads) f += std::string(",") + h;
    f += "\r\n";
    for (int i = 1; i <= 142; ++i) {
        f += std::to_string(0.25 * i);
        for (int j = 0; j < 7; ++j)
            f += "," + std::to_string(
                           10 + (i >= 11 ? signal[j] * (1 + 0.02 * std::sin(1.7 * i + j)) : 0));
        f += "\r\n";
    }
    return f;
}

struct LongSequence : test::SequenceFixture {
    // The sequence written and its first row saved through the window; every other row takes
    // that row's results (their files are the same), and the master file is written as the
    // version that kept the files' bytes alone wrote it; then the files' line ends are converted.
    LongSequence() {
        loadSettings();
        std::vector<std::string> types(rows);
        for (int r = 1; r <= rows; r += 10) types[static_cast<std::size_t>(r - 1)] = "STD";
        writeSequence(types);
        const std::string bytes = longFile();
        for (int r = 1; r <= rows; ++r) dir.write(fileNameOf(r), bytes);
        openMaster();
        selectAndReduce(2, 9, 15, 135);
        up().cmdTarolEs(1).click();
        for (int r = 2; r <= rows; ++r) {
            for (int c = mst::remark; c <= s.mstLastCol; ++c) s.mstMatrix(c, r) = s.mstMatrix(c, 1);
            DataSource d = s.rowSource.at(1);
            d.file = fileNameOf(r);
            s.rowSource[r] = d;
        }
        s.nFilesDone = rows;
        s.nStdDone = s.nStdFiles;
        files::Save_Master(s, fake, masterPath, 1);
        std::string written = test::fileBytes(masterPath);
        const std::size_t head = written.find("Data files of the rows:");
        std::string older = written.substr(0, head);
        for (const std::string& line : vb::splitLines(written.substr(head)))
            if (!line.empty()) older += line.substr(0, line.rfind('\t')) + "\r\n";
        dir.write("seq.mst", older);
        std::string converted;
        for (char c : bytes)
            if (c != '\r') converted += c;
        for (int r = 1; r <= rows; ++r) dir.write(fileNameOf(r), converted);
    }
};

// One opening, by itself, for callgrind to count.
[[gnu::noinline]] void openTheMasterAgain(LongSequence& q) {
    q.fake.openAnswers.push_back(q.masterPath);
    q.up().cmdOpen_Click();
}

void BM_OpeningAMasterWhoseFilesLineEndsWereConverted(benchmark::State& state) {
    auto q = std::make_unique<LongSequence>();
    for (auto _ : state) {
        q->fake.messages.clear();
        openTheMasterAgain(*q);
    }
    state.counters["master kB"] = static_cast<double>(test::fileBytes(q->masterPath).size()) / 1e3;
    state.counters["data kB"] =
        static_cast<double>(test::fileBytes(q->dir.file(q->fileNameOf(1))).size()) / 1e3;
    // Every file told as its row's, none named as another.
    if (!q->fake.messages.empty()) state.SkipWithError(q->fake.lastMessage().c_str());
}
BENCHMARK(BM_OpeningAMasterWhoseFilesLineEndsWereConverted)->Unit(benchmark::kMillisecond);

}  // namespace
