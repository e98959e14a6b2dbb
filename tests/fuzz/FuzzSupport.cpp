/*
 * Shared machinery of the fuzz harnesses: a per-process scratch directory for input files, a store
 * and fake platform kept from input to input, loading of the delivered tables and default file,
 * and byte snapshots of store state. The snapshots, analysisState and masterState, are taken
 * before a read or load and compared after a refusal to prove that nothing changed.
 * loadMasterSoundly chains these steps: it writes the bytes to scratch, snapshots, loads, then
 * checks the messages and the state. Every check goes through require, whose abort makes the
 * fuzzer keep the input.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/Program.h"
#include "core/Store.h"
#include "files/DefaultFile.h"
#include "files/MasterFile.h"
#include "files/StatTables.h"
#include "settings/frm1_Settings.h"
#include "support/FakePlatform.h"

namespace zelkor::fuzz {

using zelkor::files::Load_Master;

// Success returns at once; a failure prints the promise and aborts, which libFuzzer records as a
// crash.
void require(bool ok, const char* promise) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

const std::string& scratchDir() {
    // Never destroyed: the exit handler that removes the directory still needs its name.
    static const std::string& dir = *new std::string([] {
        // In memory where the system offers it: the writers flush every file they replace to
        // the disk, which would otherwise take most of the time of an input.
        std::error_code ec;
        // /dev/shm is tested with an error code, so a missing directory falls back to the
        // temporary directory instead of throwing.
        const std::filesystem::path shm = "/dev/shm";
        const auto base =
            (std::filesystem::is_directory(shm, ec) ? shm
                                                    : std::filesystem::temp_directory_path()) /
            ("zelkor-fuzz-" + std::to_string(::getpid()));
        // The process id in the name keeps fuzzing processes running side by side from sharing or
        // removing each other's files.
        std::filesystem::create_directories(base);
        // Registered inside the one-time initializer, so the handler is added once; it calls
        // scratchDir() again, which by then returns the finished name.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchDir(), ec);
        });
        return base.string();
    }());
    return dir;
}

// Only the title and the messages are reset here; every other field of the store carries over from
// the previous input, so a harness must set whatever it depends on.
Session session() {
    static Store& s = *new Store;
    static test::FakePlatform& platform = *new test::FakePlatform;
    s.programTitle = "Zelkor";
    platform.messages.clear();
    return {s, platform};
}

void loadDeliveredSettings(Store& s, test::FakePlatform& platform) {
    s.programTitle = "Zelkor";
    s.Method = 1;
    s.edition = 1;
    s.appPath = std::string(ZELKOR_SOURCE_DIR) + "/data/program";
    files::Load_Grubbs(s, s, platform);
    files::Load_Student(s, s, platform);
    files::Load_Median(s, s, platform);
    files::Load_Defaults(s, platform,
                         std::string(ZELKOR_SOURCE_DIR) + "/data/defaults/Zelkor-defaults.def", "");
    // Any message from the loads above means a delivered file failed, and the run stops before any
    // input is judged.
    require(platform.messages.empty(), "the delivered settings load");
}

// Members initialize in declaration order (s, platform, prog), so Program receives a store and
// platform that already exist.
ProgramSession::ProgramSession(const std::function<void(Store&)>& settings)
    : s(*new Store), prog(*new Program(s, platform)) {
    loadDeliveredSettings(s, platform);
    s.setFormer = 0;
    // Applied after the delivered load so the harness's settings override it, and before Show so
    // the start window sees them.
    settings(s);
    prog.form<settings::frm1_Settings>().Show();
}

std::string writeScratch(const std::string& name, std::string_view bytes) {
    const std::string path = scratchDir() + "/" + name;
    // trunc makes each input replace the file of the same name left by the previous one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

namespace {

template <class T>
void append(std::string& out, const T& v) {
    // Raw object bytes, comparable only within one process and build.
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void append(std::string& out, const std::string& v) {
    // The length prefix keeps "ab"+"c" and "a"+"bc" from producing the same snapshot.
    append(out, v.size());
    out += v;
}

void append(std::string& out, const Value& v) {
    // The kind prefix separates the number 1 from the text "1"; std::to_string keeps six decimals,
    // so numbers that differ only below that produce the same snapshot.
    append(out, static_cast<int>(v.kind()));
    append(out, v.kind() == Value::Kind::Number ? std::to_string(v.number()) : v.toText());
}

}  // namespace

std::string analysisState(const Store& s) {
    std::string out;
    for (int v : {s.nSlices, s.nAnalytes, s.hasTime, s.beamStart, s.idxHg198, s.idxHg199,
                  s.idxHg200, s.idxHg201, s.idxHg202, s.idxPb204, s.idxPb206, s.idxPb207,
                  s.idxPb208, s.idxTh232, s.idxU235, s.idxU238, s.idxHgRef, s.massHgRef})
        append(out, v);
    append(out, s.dataReadFlag);
    append(out, s.dataFileName);
    append(out, s.fileStructureText);
    for (long j = 1; j <= 100; ++j) append(out, s.analyteName(j));
    for (long p = 1; p <= 15; ++p) {
        append(out, s.dispIso(p));
        append(out, s.dispIsoName(p));
        append(out, s.aliasPending(p));
        append(out, s.analyteAbbr(p));
    }
    // A read writes its slices from the first on: the first ones show any partial write.
    for (long i = 1; i <= 64; ++i) {
        append(out, s.sliceTime(i));
        for (long j = 1; j <= 100; ++j) append(out, s.rawSignal(i, j));
    }
    return out;
}

void masterSession(Store& s, Input& in) {
    s.progVersion = "2.07";
    s.nFixCols = 103;
    s.mstName = "0-run.mst";
    // An empty input gives byte() == 0, so the count is 0; otherwise it is 0 to 7.
    s.nAnalytes = static_cast<int>(in.byte() % 8);
}

std::string masterState(const Store& s) {
    std::string out;
    // Fields are joined by "|", not by length prefixes, so a text holding "|" can shift the
    // boundaries.
    for (int v : {s.nFiles, s.nFilesDone, s.nStdFiles, s.nStdDone, s.nMultiProc, s.mstPhase,
                  s.mstLastCol, s.nStdTypes})
        out += std::to_string(v) + "|";
    for (const Value* v : {&s.setSig1, &s.setSig2, &s.setSig3, &s.setSig4, &s.sensU, &s.sensTh,
                           &s.sensPb, &s.setFusion, &s.setAgeErr})
        out += v->toText() + "|";
    for (long i = 1; i <= 3; ++i) out += s.aaDiff(i).toText() + s.mswd(i).toText() + "|";
    for (long l = 1; l <= 10; ++l)
        for (long k = 1; k <= 10; ++k) out += s.mstHeader(k, l) + "|";
    // Columns 0 through 400 inclusive, over 17 rows (0 to 16) for the matrix below.
    for (long c = 0; c <= 400; ++c) out += s.mstUnits(c) + "|";
    for (long r = 0; r <= 16; ++r)
        for (long c = 0; c <= 400; ++c) out += s.mstMatrix(c, r).toText() + "|";
    out += s.driftMethodText;
    return out;
}

bool loadMasterSoundly(Store& s, test::FakePlatform& platform, std::string_view bytes) {
    const std::string path = writeScratch("a.mst", bytes);
    // Taken before the load, since a refused load must match it exactly.
    const std::string before = masterState(s);
    if (!Load_Master(s, platform, path)) {
        require(platform.messages.size() == 1, "a refused load shows one message");
        require(masterState(s) == before, "a refused load leaves the sequence as it was");
        return false;
    }
    // A load that succeeds speaks only of what it found in the record: 207Pb/206Pb age errors of
    // an earlier version brought to the level their unit states, for information. Rows of an
    // older meaning, and factors an earlier version fitted to standards with their common lead,
    // are the opening of the sequence's to name, once their data files can be asked.
    int warnings = 0, notes = 0;
    for (const platform::MessageBox& m : platform.messages) {
        require(m.title == s.programTitle && !m.text.empty(),
                "a load that succeeds says what it found under the program's title");
        warnings += m.icon == platform::Icon::Exclamation ? 1 : 0;
        notes += m.icon == platform::Icon::Information ? 1 : 0;
    }
    // A message with any other icon leaves the sum below the count and fails here.
    require(warnings + notes == static_cast<int>(platform.messages.size()),
            "a load that succeeds asks nothing and reports no failure");
    require(warnings == 0, "a load that succeeds warns of nothing");
    require(notes <= 1, "a load that succeeds says each thing it found once");
    require(s.mstPhase >= 0 && s.mstPhase <= 3, "the phase is 0 to 3");
    return true;
}

void requireSoundAnalysis(const Store& s, int minAnalytes) {
    require(s.nSlices >= 1 && s.nSlices <= 6000, "a read analysis has 1 to 6000 slices");
    require(s.nAnalytes >= minAnalytes && s.nAnalytes <= 100,
            "a read analysis has its columns within the arrays");
    for (long i = 1; i <= s.nSlices; ++i) {
        for (long j = 1; j <= s.nAnalytes; ++j)
            require(std::isfinite(s.rawSignal(i, j)), "count rates are finite");
        // Slice times are checked only when the analysis has a time column.
        if (s.hasTime == 1)
            require(s.sliceTime(i).isNumber() && std::isfinite(s.sliceTime(i).number()),
                    "slice times are finite numbers");
    }
    // Each role may be 0 as well as a column number up to nAnalytes.
    for (int c : {s.idxHg198, s.idxHg199, s.idxHg200, s.idxHg201, s.idxHg202, s.idxPb204,
                  s.idxPb206, s.idxPb207, s.idxPb208, s.idxTh232, s.idxU235, s.idxU238})
        require(c >= 0 && c <= s.nAnalytes, "isotope roles lie within the columns");
    for (long p = 1; p <= 15; ++p)
        require(p == 8 || (s.dispIso(p) >= 0 && s.dispIso(p) <= s.nAnalytes),
                "display positions lie within the columns");
}

}  // namespace zelkor::fuzz
