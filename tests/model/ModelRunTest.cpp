// Random walks through the windows with fixed seeds: every action a user can take where the
// program is, the checks after each. ZELKOR_MODEL_SEEDS (first-last or a count) and
// ZELKOR_MODEL_ACTIONS (per seed) make the run longer.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "model/ModelWorld.h"

namespace zelkor::model {
namespace {

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// "first-last", or a count of seeds from 1.
void seedRange(std::uint32_t& first, std::uint32_t& last) {
    first = 1;
    last = 3;
    const char* v = std::getenv("ZELKOR_MODEL_SEEDS");
    if (!v || !*v) return;
    const std::string text = v;
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        last = static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10));
    } else {
        first = static_cast<std::uint32_t>(std::strtoul(text.substr(0, dash).c_str(), nullptr, 10));
        last = static_cast<std::uint32_t>(std::strtoul(text.substr(dash + 1).c_str(), nullptr, 10));
    }
}

std::string trailOf(const ModelWorld& w) {
    std::string t;
    const std::size_t from = w.trail.size() > 25 ? w.trail.size() - 25 : 0;
    for (std::size_t i = from; i < w.trail.size(); ++i)
        t += "  " + std::to_string(i + 1) + ". " + w.trail[i] + "\n";
    return t;
}

TEST(ModelRun, RandomActionsKeepEveryAnalysisUnderItsOwnFile) {
    std::uint32_t first = 1, last = 3;
    seedRange(first, last);
    const long perSeed = envNumber("ZELKOR_MODEL_ACTIONS", 80);
    long total = 0, corrections = 0;
    std::map<std::string, long> counts;
    for (const ModelWorld::Action& a : ModelWorld::actions()) counts[a.name] = 0;
    const auto began = std::chrono::steady_clock::now();
    for (std::uint32_t seed = first; seed <= last; ++seed) {
        ModelWorld w(seed);
        // Every other seed runs on a desktop without a window manager, once activation is mended.
        const auto& known = knownFaults();
        w.host.echo =
            seed % 2 == 0 && std::find(known.begin(), known.end(), "activations") == known.end();
        for (long n = 0; n < perSeed && !w.prog.ended(); ++n) {
            const std::vector<std::string> problems = w.randomStep();
            ++total;
            if (!problems.empty()) {
                std::string all;
                for (const std::string& p : problems) all += "  " + p + "\n";
                ADD_FAILURE() << "seed " << seed << ", action " << n + 1 << " (" << w.lastAction
                              << "):\n"
                              << all << "after:\n"
                              << trailOf(w);
                break;
            }
        }
        for (const auto& [name, n] : w.counts) counts[name] += n;
        corrections += w.correctionsSaved;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("model run: %ld actions in %.1f s (%.0f per second)\n", total, seconds,
                total / (seconds > 0 ? seconds : 1));
    // The walk reaches the samples phase often enough to check what rests on a correction.
    std::printf(
        "  corrections saved: %ld (%.0f per million actions)\n", corrections,
        total > 0 ? 1e6 * static_cast<double>(corrections) / static_cast<double>(total) : 0.0);
    // What ran, so that an action the worlds never reach shows as 0.
    for (const auto& [name, n] : counts) std::printf("  %7ld  %s\n", n, name.c_str());
}

}  // namespace
}  // namespace zelkor::model
