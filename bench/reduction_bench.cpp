// Speed of one full reduction of an analysis, as every mouse selection on the time-selection
// window runs it (the plots, which draw nothing here, excluded).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "core/Program.h"
#include "core/Store.h"
#include "files/StatTables.h"
#include "support/FakePlatform.h"
#include "timeselect/frm2_UP.h"

using zelkor::files::Load_Grubbs;
using zelkor::files::Load_Median;
using zelkor::files::Load_Student;

using zelkor::timeselect::frm2_UP;

using namespace zelkor;

namespace {

// Reproducible noise without the standard library's distributions.
class Noise {
public:
    double uniform() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(m_state >> 11) / 9007199254740992.0;
    }
    // Approximately normal with mean 0 and standard deviation 1.
    double normal() {
        double sum = 0;
        for (int i = 0; i < 12; ++i) sum += uniform();
        return sum - 6;
    }

private:
    std::uint64_t m_state = 42;
};

struct Bench {
    Store s;
    test::FakePlatform fake;
    Program prog{s, fake};
    frm2_UP* up = nullptr;

    Bench(int slices, int analytes) {
        s.appPath = ZELKOR_PROGRAM_DIR;
        Load_Student(s, s, fake);
        Load_Grubbs(s, s, fake);
        Load_Median(s, s, fake);
        s.programTitle = "Zelkor";
        s.Method = 1;
        s.edition = 1;
        s.nSlices = slices;
        s.nAnalytes = analytes;
        s.idxU238 = 1, s.idxU235 = 2, s.idxTh232 = 3, s.idxPb208 = 4, s.idxPb207 = 5;
        s.idxPb206 = 6, s.idxPb204 = 7;
        const char* names[] = {"", "238U", "235U", "232Th", "208Pb", "207Pb", "206Pb", "204Pb"};
        for (int p = 1; p <= 7; ++p) {
            s.dispIso(p) = p;
            s.dispIsoName(p) = names[p];
            s.dwellTime(p) = 0.01;
        }
        for (int p = 9; p <= 15 && p - 1 <= analytes; ++p) s.dispIso(p) = p - 1;
        for (int k = 0; k <= 9; ++k) s.ratioAnalyteIndex(k) = k % 2 == 0 ? 8 + k / 2 : 6;

        // Blank in the first 15 % of the slices, then a slowly fractionating signal.
        const int blankEnd = slices * 15 / 100;
        Noise noise;
        for (int i = 1; i <= slices; ++i) {
            const double drift = 1 + 0.1 * i / slices;
            for (int j = 1; j <= analytes; ++j) {
                const double level = j == 1 ? 100000 : j == 6 ? 5000 * drift : 500.0 + 37 * j;
                const double mean = 20 + (i > blankEnd ? level : 0);
                s.rawSignal(i, j) = mean + std::sqrt(mean) * noise.normal();
            }
        }
        s.UU8_5 = 137.88;
        s.set235_Calc = 0;
        s.setMinMaxBL = 0;
        s.setMinMax = 0;
        s.setOL_method = 1;
        s.setOL_SD = 2;
        s.rejup = 1;
        for (Value* sw : {&s.setOL_68, &s.setOL_75, &s.setOL_082, &s.setOL_382, &s.setOL_76})
            *sw = 1;
        for (int k = 1; k <= 10; ++k) s.setUserAver(k) = k % 4 + 1;
        s.setTzero = 0;
        s.setGrubbsProb = 0;
        s.setGrubbsIter = 10;
        s.setSig1 = "238U";
        s.setSig2 = 1000;
        s.setSig3 = 3;
        s.setSig4 = 1;
        s.blkStart = 2;
        s.blkEnd = blankEnd - 1;
        s.nBlkSlices = blankEnd - 2;
        s.sigStart = blankEnd + 5;
        s.sigEnd = slices - 2;
        s.nSigSlices = slices - 2 - (blankEnd + 5) + 1;
        up = &prog.form<frm2_UP>();
        up->txtSD.Text = "2";
    }

    void run() {
        s.corrStage = 1;
        s.beamStart = 0;
        up->A__ACTION_director();
    }
};

void BM_A__ACTION_director(benchmark::State& state) {
    auto bench =
        std::make_unique<Bench>(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench->run();
    if (!bench->fake.messages.empty()) state.SkipWithError(bench->fake.lastMessage().c_str());
    for (auto _ : state) {
        bench->run();
        benchmark::DoNotOptimize(bench->s.meanRej(1));
    }
}
// Targets: 6000 x 100 under 15 ms and at most 18 times the 600 x 12 case; time linear in the
// slices (6000 x 12 at most 3.3 times 2000 x 12).
BENCHMARK(BM_A__ACTION_director)
    ->Args({600, 12})
    ->Args({2000, 12})
    ->Args({6000, 12})
    ->Args({6000, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One mouse press on the count-rate plot end to end: the selection, the reduction, the redraw of
// the plots and labels (no display). Targets: under 16 ms for a 600-slice analysis, one frame;
// under 12 ms at 6000 slices.
void BM_MousePress(benchmark::State& state) {
    auto bench = std::make_unique<Bench>(static_cast<int>(state.range(0)), 12);
    Store& s = bench->s;
    frm2_UP& up = *bench->up;
    s.newFileOpened = 1;
    const float slice = up.pict1.Width / static_cast<float>(s.nSlices);
    auto press = [&](int button, int shift, double at) {
        up.pict1.mouseDown(button, shift, static_cast<float>(at * slice), 0);
    };
    press(1, 1, 2);
    press(2, 1, s.nSlices * 0.14);
    press(2, 0, s.nSlices - 2);
    press(1, 0, s.nSlices * 0.2);
    if (!bench->fake.messages.empty()) state.SkipWithError(bench->fake.lastMessage().c_str());
    int k = 0;
    for (auto _ : state) {
        press(1, 0, s.nSlices * 0.2 + (k++ % 2));
        benchmark::DoNotOptimize(s.meanRej(1));
    }
}
BENCHMARK(BM_MousePress)->Arg(600)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace
