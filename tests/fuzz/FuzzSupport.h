#pragma once

// What the fuzz harnesses share. Each harness defines LLVMFuzzerTestOneInput; libFuzzer drives it
// in a fuzzing build, ReplayMain.cpp feeds it the files of its corpus in the normal build. Besides
// what the sanitizers see, every harness checks the program's own promises about bad input and
// stops the run (abort) when one is broken, so that the fuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "support/FakePlatform.h"

namespace zelkor {
class Program;
struct Store;
}  // namespace zelkor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace zelkor::fuzz {

// Stops the run, naming the broken promise, when ok is false.
void require(bool ok, const char* promise);

// Writes bytes to a file of this process' scratch directory and returns its path.
std::string writeScratch(const std::string& name, std::string_view bytes);
// The scratch directory itself (created on first use, removed at exit).
const std::string& scratchDir();

// The store and platform a harness keeps from input to input, as one run of the program keeps its
// store (created once: a store is large). The platform's messages are cleared for each input.
struct Session {
    Store& s;
    test::FakePlatform& platform;
};
Session session();

// The program with its windows as start-up leaves it: the delivered tables and settings loaded,
// no former selection, the settings a harness needs set, and the start window shown. A harness
// that drives the windows keeps one from input to input (made with new, never destroyed).
struct ProgramSession {
    explicit ProgramSession(const std::function<void(Store&)>& settings);
    Store& s;
    test::FakePlatform platform;
    Program& prog;
};

// Takes settings off the front of an input; what is left is the file or text to read.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : m_data(reinterpret_cast<const char*>(data), size) {}
    // The next byte, 0 when the input is used up.
    unsigned byte() {
        if (m_data.empty()) return 0;
        const auto b = static_cast<unsigned char>(m_data.front());
        m_data.remove_prefix(1);
        return b;
    }
    std::string_view rest() const { return m_data; }

private:
    std::string_view m_data;
};

// The delivered statistical tables and default file, as start-up loads them (program directory
// data/program of the sources), for the U-Pb method of the laser edition.
void loadDeliveredSettings(Store& s, test::FakePlatform& platform);

// The data of the current analysis as the store holds them (counts, heads, the first slices, the
// isotope roles and display positions), to compare before and after a refused read.
std::string analysisState(const Store& s);

// Prepares the store for a master file of this program's version, with the analyte count of the
// data file read last taken from the input's next byte (0 to 7).
void masterSession(Store& s, Input& in);

// The sequence as the store holds it after a master file was loaded (counters, header-backed
// settings, header, units and the first record rows), to compare before and after a refused load.
std::string masterState(const Store& s);

// Takes a master file into the store. Refused, it must have shown one message and left the
// sequence as it was; taken, none, with a phase of 0 to 3. Returns whether it was taken.
bool loadMasterSoundly(Store& s, test::FakePlatform& platform, std::string_view bytes);

// A read that succeeded left an analysis the reduction can work on: counts within the arrays, at
// least one slice and one column, finite count rates and slice times, roles within the columns.
void requireSoundAnalysis(const Store& s, int minAnalytes);

}  // namespace zelkor::fuzz
